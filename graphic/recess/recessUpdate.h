// The recess update: after a recess part changed, its dimension texts, level
// texts, area and volume, and the label texts are brought up to date, and so
// are the annotation entities the part links by handle and role under
// "Besch" (single-line texts, paragraph texts and lines).
#pragma once
#include "ge/gepnt3d.h"
#include "graphic/recess/recessTexts.h"

class clZarnRootGraphic4;

// Modes of the update, by caller.
constexpr int kRecessUpdateGrip = 0;       // end of a grip stretch: level by the moved grip, label, area, volume
constexpr int kRecessUpdateLabel = 1;      // the service object: the label
constexpr int kRecessUpdateTransform = 2;  // the part's transformation: level by the vertical move, label

// Updates the part (open for write) and its linked entities. A mode other
// than the three changes nothing.
void updateAnnotations(clZarnRootGraphic4* part, int mode);

// Of the two given points and the first six grip points, the nearest pair in
// plan (z set to 0 for measuring): a := that given point, b := that grip
// point, both as given. Among equal distances the last pair in the order
// (first point with grips 1 to 6, then the second point) wins. 0 with a and
// b untouched when fewer than six grip points are given, else 1.
int computeRecessDistances(const AcGePoint3d* grips, int gripCount, const AcGePoint3d& first,
                           const AcGePoint3d& second, AcGePoint3d& a, AcGePoint3d& b);

// The area and volume texts of the selector and the dimensions in
// millimetres (empty texts for any other selector).
void recessAreaAndVolume(const std::wstring& selector, double d7, double d8, double d9, std::wstring& area,
                         std::wstring& volume);
