// The preferences module's resource module txtpack_de: where it lies, its
// loading at DLL attach, and the switch of the current resource source that
// every service slot makes. The module carries no dialog templates or strings
// of its own.
#pragma once
#include "ut/adesk.h"
#include "win/wintypes.h"

constexpr int kArxDllDirSize = 516;

// ZARN_CAD2000, a backslash unless it ends with one, and "ArxDll19_64", in
// the buffer (a new malloc'ed buffer of 516 characters when none is given,
// which the caller frees). Null when the variable is unset; the buffer is
// unchanged then.
ACHAR* getArxDllDir(ACHAR* buffer);
// The folder above, "\" and "txtpack_de.dll" in one process-wide buffer
// (a bare "\txtpack_de.dll" without an installation root).
const ACHAR* getResourceDllPath();
// The folder above, "\" and "dockpanel_res01.dll" in its own buffer.
const ACHAR* getDockBarResourcePath();

// DLL attach: loads txtpack_de (only from an absolute folder under the
// installation root) or falls back to the module's own instance, and makes
// it the module's resource instance. Detach ends the extension module; the
// resource module stays loaded.
void attachPreferResources(HINSTANCE self);
void detachPreferResources();
HINSTANCE preferResourceInstance();
// Whether the resource module itself (not the fallback) is in use.
bool preferResourceModuleLoaded();

// Makes the module's resource instance the current resource source and puts
// the previous one back when it goes out of scope, on every path.
class PreferResourceScope {
public:
    PreferResourceScope();
    ~PreferResourceScope();
    PreferResourceScope(const PreferResourceScope&) = delete;
    PreferResourceScope& operator=(const PreferResourceScope&) = delete;

private:
    HINSTANCE m_previous;
};
