// The drawing contexts the host hands to AcGiDrawable::worldDraw and
// viewportDraw.
#pragma once
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

class AcDbDatabase;

// Reached through AcGiCommonDraw::context(). It answers for the drawing as a whole, not for one
// entity or view.
class ARXHOST_API AcGiContext : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiContext);
    virtual Adesk::Boolean isPsOut() const = 0;
    virtual Adesk::Boolean isPlotGeneration() const = 0;
    virtual AcDbDatabase* database() const = 0;
    virtual bool isBoundaryClipping() const = 0;
};

class ARXHOST_API AcGiCommonDraw : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiCommonDraw);
    virtual AcGiRegenType regenType() const = 0;
    // True when the host wants the drawing to stop.
    virtual Adesk::Boolean regenAbort() const = 0;
    // A const method that hands out a writable object: traits set through it apply to the geometry
    // drawn afterwards, not to what was drawn before.
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    // The geometry seen through its common base, so that code shared by world and viewport drawing
    // need not know which context it was given.
    virtual AcGiGeometry* rawGeometry() const = 0;
    virtual Adesk::Boolean isDragging() const = 0;
    virtual AcGiContext* context() = 0;
    virtual Adesk::UInt32 numberOfIsolines() const = 0;
    virtual double deviation(int type, const AcGePoint3d& p) const = 0;
};

class ARXHOST_API AcGiWorldDraw : public AcGiCommonDraw {
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldDraw);
    virtual AcGiWorldGeometry& geometry() const = 0;
};

class ARXHOST_API AcGiViewportDraw : public AcGiCommonDraw {
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportDraw);
    virtual AcGiViewport& viewport() const = 0;
    // Adds the eye coordinate calls to the common geometry, which is why this context has its own
    // geometry type.
    virtual AcGiViewportGeometry& geometry() const = 0;
    virtual Adesk::UInt32 sequenceNumber() const = 0;
    virtual Adesk::Boolean isValidId(Adesk::ULongPtr acadWindowId) const = 0;
    virtual AcDbObjectId viewportObjectId() const = 0;
};
