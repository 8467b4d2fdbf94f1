/*
 * Registers entity classes with the host's runtime and removes them again, looking them up by name
 * so that a repeated call does no harm, and turns object handles into text.
 */
#include "Dbx/lutavexClasses.h"

#include "db/dbobject.h"

AcRxClass* sprRegisterClass(const ACHAR* className, AcRxPseudoConstructor constructor, const ACHAR* dxfName,
                            const ACHAR* appName) {
    if (AcRxClass* registered = acrxFindClass(className)) return registered;
    return newAcRxClass(className, L"AcDbEntity", kSprDwgVersion, kSprMaintenanceVersion, kSprProxyFlags,
                        constructor, dxfName, appName);
}

void sprDeleteClass(AcRxClass*& descriptor, const ACHAR* className) {
    AcRxClass* registered = acrxFindClass(className);
    if (registered) deleteAcRxClass(registered);
    descriptor = nullptr;
}

// The buffer belongs to the caller and needs room for 17 characters.
const ACHAR* sprHandleText(const AcDbObject* object, ACHAR* buffer) {
    buffer[0] = 0;
    const AcDbHandle handle = object->objectId().handle();
    if (!handle.isNull()) handle.getIntoAsciiBuffer(buffer);
    return buffer;
}
