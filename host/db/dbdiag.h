// Not host features: what the database noticed that a real host would have
// treated as a programming error (an access check failed, an object left
// open), counted so tests can see it instead of a crash.
#pragma once
#include "ut/adesk.h"

// assertReadEnabled/assertWriteEnabled calls on an object in a database that
// was not open in the needed mode.
ARXHOST_API int hostDbAccessViolations();
ARXHOST_API void hostDbResetDiagnostics();
