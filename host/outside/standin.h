// Shared support of the outside stand-in modules: a key/value configuration
// that tests set and the stand-ins read, and call counters that the
// stand-ins bump and tests read. Not a host feature: a real host has no
// such store. Keys are "<module>.<what>", e.g. "zrn_mhflm.answer".
//
// Keys every stand-in understands:
//   <module>.init = "fail"     acrxEntryPoint refuses the initialisation
//   <module>.service = "none"  the module loads but registers no service
//   <module>.interface = "none" QueryInterface answers only IUnknown
//   <module>.version            the version text (a default otherwise)
// Counters: "<module>.<operation>" for each call the module answered.
#pragma once
#include <string>
#include "ut/adesk.h"

ARXHOST_API void standinSet(const ACHAR* key, const ACHAR* value);
ARXHOST_API void standinSetInt(const ACHAR* key, long long value);
ARXHOST_API void standinUnset(const ACHAR* key);
ARXHOST_API bool standinHas(const ACHAR* key);
// The configured text, or the fallback when the key is not set.
ARXHOST_API std::wstring standinText(const ACHAR* key, const ACHAR* fallback = L"");
// The configured number (decimal), or the fallback when unset or not a number.
ARXHOST_API long long standinInt(const ACHAR* key, long long fallback = 0);
ARXHOST_API double standinReal(const ACHAR* key, double fallback = 0.0);

// Counts one call; answers the new count.
ARXHOST_API int standinCount(const ACHAR* name);
ARXHOST_API int standinCalls(const ACHAR* name);

// Forgets every setting and counter. The host's reset between tests runs it.
ARXHOST_API void standinReset();
