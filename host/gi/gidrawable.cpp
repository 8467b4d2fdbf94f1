#include "gi/gidrawable.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)

Adesk::Boolean AcGiDrawable::worldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcGiDrawable::viewportDraw(AcGiViewportDraw*) {}
Adesk::UInt32 AcGiDrawable::setAttributes(AcGiDrawableTraits*) { return 0; }
