// The eleven part classes as the module knows them: by type code and class
// name, registered and deleted together.
#pragma once
#include "ut/adesk.h"

struct zarnPartClassName {
    const ACHAR* typeCode;
    const ACHAR* className;
    void (*rxInit)();
    void (*rxUninit)();
};

// In the order of registration: XRC, XRX, XRY, XRW, XRE, XTT, PRC, PRX, PRY,
// PRW, PRE.
extern const zarnPartClassName kZarnPartClasses[11];

// The class name of a type code, null for a code that is not a part's.
const ACHAR* zarnPartClassOf(const ACHAR* typeCode);

// Registers the eleven classes in the order above; the base part must be
// registered before.
void registerPartClasses();
// Deletes the eleven classes in the opposite order (before the base part).
void deletePartClasses();
