/*
 * Counts the requests to apply layer table changes in one global counter, which a reset hook
 * registered at program start sets back to zero.
 */
#include "db/dbsymtb.h"
#include "rx/hostreset.h"

namespace {
int g_layerTableChanges = 0;
struct RegisterLayerChangeReset {
    RegisterLayerChangeReset() { hostAddResetHook(L"layer table changes", [] { g_layerTableChanges = 0; }); }
} g_registerLayerChangeReset;
}  // namespace

Acad::ErrorStatus applyCurDwgLayerTableChanges() {
    ++g_layerTableChanges;
    return Acad::eOk;
}

int hostLayerTableChangeCount() { return g_layerTableChanges; }
