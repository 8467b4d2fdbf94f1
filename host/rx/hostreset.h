// Not a host feature: the platform layer's reset between tests. Each family
// that keeps process-wide state (recordings, the input queue, system
// variables, a fresh drawing) adds a hook; the test fixture runs them all.
#pragma once
#include <functional>
#include "ut/adesk.h"

// Hooks run in the order they were added. The name identifies a hook: adding
// a name again replaces that hook.
ARXHOST_API void hostAddResetHook(const ACHAR* name, std::function<void()> hook);
ARXHOST_API void hostRemoveResetHook(const ACHAR* name);
ARXHOST_API void hostRunResetHooks();
