// What both entity classes of the sprinkler module share: the export of
// their members, the registration values they file under, and the
// application-name callback form their rxInit takes.
#pragma once
#include "rx/rxobject.h"

// The classes and all their members leave the module (see Dbx/CMakeLists.txt).
#define LUTAVEX_EXPORT __attribute__((visibility("default")))

// A host calls this when it saves in another format and wants another
// application text; this host never does, so the callback is only kept.
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);

constexpr int kSprDwgVersion = 31;
constexpr int kSprMaintenanceVersion = 125;
// Colour, layer, linetype, linetype scale, visibility and lineweight changes
// allowed on proxies; erasing, transforming and cloning them not.
constexpr int kSprProxyFlags = 0x17C;
// The record version both classes write.
constexpr Adesk::UInt32 kSprRecordVersion = 1;

// Registers a class unless it is registered already; answers its descriptor.
AcRxClass* sprRegisterClass(const ACHAR* className, AcRxPseudoConstructor constructor, const ACHAR* dxfName,
                            const ACHAR* appName);
// Deletes the class description and forgets the descriptor.
void sprDeleteClass(AcRxClass*& descriptor, const ACHAR* className);

class AcDbObject;
// The entity's handle in hexadecimal, empty for a null handle.
const ACHAR* sprHandleText(const AcDbObject* object, ACHAR* buffer);
