/*
 * Creates a class entry and stores it through the caller's descriptor, so repeated calls are
 * harmless while that entry is still registered.
 */
#include "graphic/core/zarnClassRegistration.h"

void zarnRegisterClass(AcRxClass*& descriptor, const ACHAR* className, const ACHAR* parentName,
                       int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName) {
    if (descriptor != nullptr) {
        AcRxClass* registered = acrxFindClass(className);
        if (registered == descriptor) return;
        if (registered != nullptr) acrx_abort(L"Class mismatch");
        // The entry went away (the class was deleted): register afresh.
    }
    // A null descriptor comes straight here, without a lookup of the name in the class dictionary.
    descriptor = newAcRxClass(className, parentName, kZarnDwgVersion, kZarnMaintenanceVersion,
                              proxyFlags, constructor, dxfName, kZarnClassAppName);
}
