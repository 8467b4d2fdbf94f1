// The builders of the five recess parts: the circular XRC and XRE and the
// rectangular XRW, XRX and XRY. Each reads the installation's recess presets
// afresh and builds the closed form of its body when the sixth entry is 1,
// else the open form; the list is handed over as the part's representation
// asks (pending or the polyface shell). 1 when handed over, 0 otherwise.
#pragma once
#include "graphic/core/clZarnRootGraphic4.h"

// The three rectangular recesses differ in their faces and in the order of
// their grip and profile points.
enum class zarnRecessBox { kXRW, kXRX, kXRY };

int zarnBuildRecessXRC(clZarnRootGraphic4& part, zarnPointList& gripPoints, zarnPointList& profPoints);
int zarnBuildRecessXRE(clZarnRootGraphic4& part, zarnPointList& gripPoints, zarnPointList& profPoints);
int zarnBuildRecessBox(clZarnRootGraphic4& part, zarnRecessBox kind, zarnPointList& gripPoints,
                       zarnPointList& profPoints);

// True when the installation's presets choose the closed form. A preset
// file that cannot be read chooses the open form.
bool zarnRecessClosedForm();
