// AcGiViewport: what a viewport drawing may ask of the view it draws for.
// Eye coordinates: origin at the camera target, Z toward the camera, X and Y
// across the screen (the display system of acedTrans, code 2).
#pragma once
#include "ge/gemat3d.h"
#include "ge/gevec2d.h"
#include "rx/rxobject.h"

class ARXHOST_API AcGiViewport : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiViewport);

    virtual void getModelToEyeTransform(AcGeMatrix3d& m) const = 0;
    virtual void getEyeToModelTransform(AcGeMatrix3d& m) const = 0;
    virtual void getWorldToEyeTransform(AcGeMatrix3d& m) const = 0;
    virtual void getEyeToWorldTransform(AcGeMatrix3d& m) const = 0;
    virtual Adesk::Boolean isPerspective() const = 0;
    virtual void getCameraLocation(AcGePoint3d& location) const = 0;
    virtual void getCameraTarget(AcGePoint3d& target) const = 0;
    virtual void getCameraUpVector(AcGeVector3d& up) const = 0;
    // From the target toward the camera, unit length.
    virtual AcGeVector3d viewDir() const = 0;
    // The viewport's number (cvport).
    virtual Adesk::ULongPtr viewportId() const = 0;
    virtual Adesk::Int32 acadWindowId() const = 0;
    // Clipping planes as eye z values: the front plane keeps z <= front, the
    // back plane z >= back.
    virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                                     double& front, double& back) const = 0;
    virtual double linetypeScaleMultiplier() const = 0;
    // Drawing units per pixel, as the number of pixels in a unit square at p.
    virtual void getNumPixelsInUnitSquare(const AcGePoint3d& p, AcGePoint2d& area,
                                          bool includePerspective = true) const = 0;
};
