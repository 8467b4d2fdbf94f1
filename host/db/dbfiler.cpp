/*
 * Registers both filer interfaces' run-time classes during static initialization; the filing
 * itself is left to derived classes.
 */
#include "db/dbfiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDwgFiler, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDxfFiler, AcRxObject)

AcDbDwgFiler::~AcDbDwgFiler() = default;
AcDbDxfFiler::~AcDbDxfFiler() = default;

namespace {
struct RegisterFilers {
    RegisterFilers() {
        AcDbDwgFiler::rxInit();
        AcDbDxfFiler::rxInit();
    }
} g_registerFilers;
}  // namespace
