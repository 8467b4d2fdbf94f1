// Small text helpers of the folder code.
#pragma once
#include "ut/adesk.h"

// True when the narrow (UTF-8) text and the wide text are equal, case
// included; false when either is null.
bool stringEqualsW(const char* text, const ACHAR* wide);

// The last backslash in the text, or null (also for a null text).
const ACHAR* findLastBackslash(const ACHAR* text);
ACHAR* findLastBackslash(ACHAR* text);
