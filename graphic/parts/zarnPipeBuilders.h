// The builders of the six pipe parts: the circular sleeves PRC and PRE, the
// tube XTT and the rectangular parts PRW, PRX and PRY. Each places its
// vertices in frames of the part, writes them as a PFACE list and hands it
// over; the sleeves and the rectangular parts always leave it pending, XTT
// keeps the representation it was made with. 1 when the list was handed
// over, 0 otherwise (with the reason on the command line where there is one).
#pragma once
#include "graphic/core/clZarnRootGraphic4.h"

// PRC, or PRE (fans on its first end, the end-1 ring points in the profile).
int zarnBuildSleeve(clZarnRootGraphic4& part, bool fansOnFirstEnd, zarnPointList& gripPoints,
                    zarnPointList& profPoints);
int zarnBuildTube(clZarnRootGraphic4& part, zarnPointList& gripPoints, zarnPointList& profPoints);
int zarnBuildBoxOutline(clZarnRootGraphic4& part, zarnPointList& gripPoints,
                        zarnPointList& profPoints);
// PRX (two coincident outlines A x B x L, its fixed face set), or PRY (the
// inner outline inset by the wall, L + 4 mm long).
int zarnBuildDoubleOutline(clZarnRootGraphic4& part, bool isPrx, zarnPointList& gripPoints,
                           zarnPointList& profPoints);
