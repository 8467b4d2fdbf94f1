#include "gi/gidrawable.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)

Adesk::Boolean AcGiDrawable::worldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcGiDrawable::viewportDraw(AcGiViewportDraw*) {}
Adesk::UInt32 AcGiDrawable::setAttributes(AcGiDrawableTraits*) { return 0; }

// Host classes enter the class table when the platform library loads; parents
// are found by name, so the order across files does not matter.
namespace {
struct RegisterDrawable {
    RegisterDrawable() { AcGiDrawable::rxInit(); }
} g_registerDrawable;
}  // namespace
