// The host's viewports: a process-wide list of model-space views, one of them
// current (the system variable cvport). A headless host has no windows, so a
// view is only its numbers: target, direction, size and clipping. The list
// starts (and resets) as one top view, number 2.
#pragma once
#include <vector>

#include "ge/gemat3d.h"
#include "ge/gevec2d.h"

struct ARXHOST_API HostViewport {
    short number = 2;
    // The point looked at; the display system's origin and the view centre.
    AcGePoint3d target;
    // From the target toward the camera (VIEWDIR); the camera stands at
    // target + direction. Any length but zero.
    AcGeVector3d direction = AcGeVector3d::kZAxis;
    double viewSize = 297.0;  // height of the view in drawing units (VIEWSIZE)
    bool perspective = false;
    double lensLength = 50.0;
    bool frontClip = false, backClip = false;
    double frontClipValue = 0.0, backClipValue = 0.0;  // eye z values

    AcGePoint3d cameraLocation() const { return target + direction; }
    // Display (eye) coordinates: origin at the target, Z along the unit view
    // direction, X = Z.perpVector() (so a view that is not along Z keeps
    // world Z upward), Y = Z x X.
    AcGeMatrix3d eyeToWorld() const;
    AcGeMatrix3d worldToEye() const;
};

// The list and the current one. References stay valid until the list changes
// (hostAddViewport, hostResetViewports).
ARXHOST_API std::vector<HostViewport>& hostViewports();
ARXHOST_API HostViewport& hostCurrentViewport();
// Makes the viewport with that number current; false when there is none.
ARXHOST_API bool hostSetCurrentViewport(short number);
// Adds a viewport with the next free number and answers it.
ARXHOST_API HostViewport& hostAddViewport(const AcGeVector3d& direction);
// Back to the single top view; the screen size back to its default.
ARXHOST_API void hostResetViewports();

// The screen size in pixels (SCREENSIZE).
ARXHOST_API AcGePoint2d hostScreenSize();
ARXHOST_API void hostSetScreenSize(const AcGePoint2d& size);
