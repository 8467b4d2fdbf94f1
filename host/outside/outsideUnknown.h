// The outside modules' own view of the suite's service protocol: the four
// slots every service object starts with. Outside modules are compiled
// against this and their slot lists only, never against a module's header,
// so a test that calls them through the suite's client checks the binary
// contract (slot order and signatures) from both sides.
#pragma once
#include "mfc/cstring.h"
#include "win/com.h"

struct OutsideServiceUnknown : public IUnknown {
    virtual CString getVersionString() = 0;  // slot 3
};

typedef OutsideServiceUnknown* (*OutsideCreateInstanceFn)();
