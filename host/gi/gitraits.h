// AcGiSubEntityTraits: the attributes that apply to the geometry drawn after
// they are set (colour, layer, linetype, fill, selection marker ...).
// AcGiDrawableTraits adds nothing here; the host hands it to
// AcGiDrawable::setAttributes before it draws an entity.
#pragma once
#include "gi/gitypes.h"
#include "rx/rxobject.h"

class ARXHOST_API AcGiSubEntityTraits : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiSubEntityTraits);

    // A palette index 0-256 (0 by block, 256 by layer). The index and the
    // true colour are kept apart: each setter changes only its own value.
    virtual void setColor(Adesk::UInt16 color) = 0;
    virtual void setTrueColor(const AcCmColor& color) = 0;
    virtual void setLayer(AcDbObjectId layerId) = 0;
    virtual void setLineType(AcDbObjectId linetypeId) = 0;
    virtual void setSelectionMarker(Adesk::LongPtr marker) = 0;
    virtual void setFillType(AcGiFillType fillType) = 0;
    virtual void setLineWeight(AcDb::LineWeight weight) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    virtual void setThickness(double thickness) = 0;

    virtual Adesk::UInt16 color() const = 0;
    virtual AcCmColor trueColor() const = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual Adesk::LongPtr selectionMarker() const = 0;
    virtual AcGiFillType fillType() const = 0;
    virtual AcDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
};

class ARXHOST_API AcGiDrawableTraits : public AcGiSubEntityTraits {
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawableTraits);
};
