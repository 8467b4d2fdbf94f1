// Showing entities to the user until they answer: the entities blink, or
// the outlines of point lists are drawn as transient vectors, until a pick,
// a button or (for the outlines) a key ends it. Nothing blinks while a
// script or dialog runs (CMDACTIVE 4 or 8): both answer false then.
#pragma once
#include <vector>
#include "db/dbid.h"
#include "ge/gearrays.h"

// A "z" key zooms ("._zoom" with an empty answer) and goes on; any other key
// ends too. The entities are left unhighlighted.
bool blinkUntilInput(const AcDbObjectIdArray& ids);
bool blinkPolylines(const std::vector<AcGePoint3dArray>& lists);
