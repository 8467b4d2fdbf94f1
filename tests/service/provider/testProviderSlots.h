// The slot list of the test provider: a two-interface chain built on the
// suite's protocol, service "Zarn_Test_Service" of module zarn_test_provider.
#pragma once
#include "RaventoNew/ZarnIUnknown.h"

#define TEST_PROVIDER_MODULE ACRX_T("zarn_test_provider")
#define TEST_PROVIDER_SERVICE ACRX_T("Zarn_Test_Service")
#define TEST_PROVIDER_VERSION ACRX_T("Test Provider\tVer 1.0\t18.12.2026 \t \t")

// 1A2B3C4D-0001-11D2-B000-00A000000001
constexpr IID IID_ITestService1 = {0x1A2B3C4D, 0x0001, 0x11D2, {0xB0, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x01}};
// 1A2B3C4D-0001-11D2-B000-00A000000002
constexpr IID IID_ITestService2 = {0x1A2B3C4D, 0x0001, 0x11D2, {0xB0, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x02}};

struct ITestService1 : ZarnIUnknown {
    virtual int answerFour() = 0;  // 4
};
struct ITestService2 : ITestService1 {
    virtual int addNumbers(int a, int b) = 0;  // 5
};

// Plain exported function: a + b.
typedef int (*TestProviderSumFn)(int a, int b);
