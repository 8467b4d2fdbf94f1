// Numbers read from text as the "C" locale reads them, whatever locale the
// process runs in: a module sharing the process may set LC_NUMERIC to one
// with a decimal comma, and "1.5" in a drawing or a data file must still be
// one and a half. Same answers and end pointers as strtod and wcstod.
#pragma once
#include "ut/adesk.h"

ARXHOST_API double hostStrToD(const char* text, char** end);
ARXHOST_API double hostWcsToD(const wchar_t* text, wchar_t** end);
