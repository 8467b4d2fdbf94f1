// System variables: the host's table of named, typed settings.
#pragma once
#include <functional>
#include <string>
#include "ut/resbuf.h"

// Reads a variable into value (type and value; rbnext is not touched). A text
// is allocated with acutNewString and belongs to the caller. Names are
// case-insensitive. RTNORM, or RTERROR for an unknown name or no value.
ARXHOST_API int acedGetVar(const ACHAR* name, resbuf* value);
// Sets a variable. RTNORM, or RTERROR for an unknown name, a read-only
// variable or a value of the wrong type. Reals accept RTSHORT and RTLONG;
// RTSHORT accepts RTLONG within range; points accept 2D or 3D points.
ARXHOST_API int acedSetVar(const ACHAR* name, const resbuf* value);

// A variable that lives elsewhere (in the drawing, in the view) reads and
// writes through these. The value given to a setter has the variable's type.
typedef std::function<int(resbuf* out)> HostSysVarGetter;
typedef std::function<int(const resbuf* in)> HostSysVarSetter;

// Registers a variable, or re-binds an existing one (db and geo bind the
// drawing and view variables this way). type is RTSHORT, RTLONG, RTREAL,
// RTPOINT, RT3DPOINT or RTSTR; the default is a one-item chain of that type
// (copied) or null for the type's zero. Without a getter the host stores the
// value itself; without a setter the variable is read-only.
ARXHOST_API void hostRegisterSysVar(const ACHAR* name, int type, const resbuf* defaultValue,
                                    HostSysVarGetter getter = nullptr,
                                    HostSysVarSetter setter = nullptr, bool readOnly = false);
// Shorthands for stored variables with a default.
ARXHOST_API void hostRegisterSysVarShort(const ACHAR* name, short value, bool readOnly = false);
ARXHOST_API void hostRegisterSysVarReal(const ACHAR* name, double value, bool readOnly = false);
ARXHOST_API void hostRegisterSysVarText(const ACHAR* name, const ACHAR* value, bool readOnly = false);
ARXHOST_API void hostRegisterSysVarPoint(const ACHAR* name, int type, double x, double y, double z,
                                         bool readOnly = false);
ARXHOST_API bool hostSysVarExists(const ACHAR* name);
// The type of a variable, or 0 when unknown.
ARXHOST_API int hostSysVarType(const ACHAR* name);
// Puts every stored variable back to its default (the test fixture does this).
ARXHOST_API void hostResetSysVars();

// Convenience reads for the platform layer (the default when unknown).
ARXHOST_API short hostSysVarShort(const ACHAR* name, short fallback = 0);
ARXHOST_API double hostSysVarReal(const ACHAR* name, double fallback = 0.0);
ARXHOST_API std::wstring hostSysVarText(const ACHAR* name, const std::wstring& fallback = std::wstring());
