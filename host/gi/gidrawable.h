// AcGiDrawable: what the host can draw. Database objects derive from it; the
// drawing contexts themselves are declared in gi/gi.h.
#pragma once
#include "rx/rxobject.h"

class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;

class ARXHOST_API AcGiDrawable : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawable);
    // Answers true when the world drawing is complete; false asks the host
    // for a viewport drawing per viewport.
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* wd);
    virtual void viewportDraw(AcGiViewportDraw* vd);
    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits);
};
