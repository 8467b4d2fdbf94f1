// A provider built from the suite's protocol, for the client tests. It keeps
// its live objects countable through the stand-in counters
// "zarn_test_provider.created" and "zarn_test_provider.deleted";
// "zarn_test_provider.factory" = "null" makes CreateInstance answer null.
#include "outside/standin.h"
#include "tests/service/provider/testProviderSlots.h"

namespace {

// On the init message the host's packet is used to register the service name, and on unload that
// name is removed again. CreateInstance builds the objects behind the service. Construction and
// destruction are counted separately, so equal totals show that a client released what it took.
// The chain lists the base interface's id before the derived one, and its length is passed beside
// it as 2.
const IID* const kChain[] = {&IID_ITestService1, &IID_ITestService2};
ZarnServiceRegistration g_registration;

class TestServiceObject : public ZarnServiceObject<ITestService2> {
public:
    TestServiceObject() : ZarnServiceObject(kChain, 2, TEST_PROVIDER_VERSION)
    {
        standinCount(L"zarn_test_provider.created");
    }
    int answerFour() override { return 4; }
    int addNumbers(int a, int b) override { return a + b; }

protected:
    // Protected, so a client holding an interface pointer can neither delete the object nor place
    // one on the stack.
    ~TestServiceObject() override { standinCount(L"zarn_test_provider.deleted"); }
};

}  // namespace

ACRX_EXPORT_C ZarnIUnknown* CreateInstance()
{
    if (standinText(L"zarn_test_provider.factory") == L"null")
        return nullptr;
    return zarnCreateInstance<TestServiceObject>();
}

ACRX_EXPORT_C int testProviderSum(int a, int b) { return a + b; }

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        g_registration.registerService(pkt, TEST_PROVIDER_SERVICE);
        break;
    case AcRx::kUnloadAppMsg:
        g_registration.removeService(TEST_PROVIDER_SERVICE);
        break;
    case AcRx::kDependencyMsg:
    case AcRx::kNoDependencyMsg:
        g_registration.handleDependencyMessage(msg, pkt);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
