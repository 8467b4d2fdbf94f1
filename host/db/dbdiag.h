// Not host features: what the database noticed that a real host would have
// treated as a programming error (an access check failed, an object left
// open), counted so tests can see it instead of a crash.
#pragma once
#include <string>

#include "ut/adesk.h"

// assertReadEnabled/assertWriteEnabled calls on an object in a database that
// was not open in the needed mode.
ARXHOST_API int hostDbAccessViolations();
ARXHOST_API void hostDbResetDiagnostics();

class AcDbDatabase;
// Objects of the database (the working one when null) that are open now, and
// their handles as text ("2A 2B").
ARXHOST_API int hostDbOpenObjectCount(AcDbDatabase* db = nullptr);
ARXHOST_API std::wstring hostDbOpenObjectHandles(AcDbDatabase* db = nullptr);
