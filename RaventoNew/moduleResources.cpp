/*
 * Finds the folder of the resource DLLs from an environment variable, loads the resource DLL when
 * the module attaches and lends its instance to MFC as the resource source for the length of a
 * scope. The functions share one ResourceState: attach fills it and detach clears the instance. A
 * scope opened outside that span leaves MFC's handle as it was.
 */
#include "RaventoNew/moduleResources.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include "RaventoNew/xrecordItems.h"
#include "mfc/resources.h"
#include "win/environment.h"
#include "win/library.h"

namespace {

// The language of the resource module is fixed when the module is built.
#define PREFER_RESOURCE_DLL ACRX_T("txtpack_de.dll")
#define PREFER_DOCKBAR_DLL ACRX_T("dockpanel_res01.dll")
#define PREFER_ARX_DLL_FOLDER ACRX_T("ArxDll19_64")

struct ResourceState {
    AFX_EXTENSION_MODULE extension = {FALSE, nullptr, nullptr};
    HINSTANCE resourceInstance = nullptr;
    bool resourceModuleLoaded = false;
    bool initialised = false;
};

ResourceState& state()
{
    // Built on the first call, so attach can use it whatever the order of static initialisation.
    static ResourceState s;
    return s;
}

std::wstring pathInArxDllDir(const ACHAR* file)
{
    // Zeroed because getArxDllDir leaves the buffer alone when it returns null.
    ACHAR folder[kArxDllDirSize] = {0};
    getArxDllDir(folder);
    return std::wstring(folder) + L"\\" + file;
}

}  // namespace

ACHAR* getArxDllDir(ACHAR* buffer)
{
    const wchar_t* root = _wgetenv(ACRX_T("ZARN_CAD2000"));
    if (!root || !*root)
        return nullptr;
    std::wstring folder = root;
    if (folder.back() != L'\\')
        folder += L'\\';
    folder += PREFER_ARX_DLL_FOLDER;
    if (!buffer) {
        buffer = static_cast<ACHAR*>(std::malloc(kArxDllDirSize * sizeof(ACHAR)));
        if (!buffer)
            return nullptr;
    }
    copyTextBounded(buffer, kArxDllDirSize, folder.c_str());
    return buffer;
}

const ACHAR* getResourceDllPath()
{
    static std::wstring path;
    path = pathInArxDllDir(PREFER_RESOURCE_DLL);
    return path.c_str();
}

const ACHAR* getDockBarResourcePath()
{
    static std::wstring path;
    path = pathInArxDllDir(PREFER_DOCKBAR_DLL);
    return path.c_str();
}

void attachPreferResources(HINSTANCE self)
{
    ResourceState& s = state();
    HINSTANCE chosen = nullptr;
    // Without an installation root the path would be relative: it is not tried.
    ACHAR folder[kArxDllDirSize] = {0};
    if (getArxDllDir(folder))
        chosen = LoadLibraryW(getResourceDllPath());
    s.resourceModuleLoaded = chosen != nullptr;
    if (!chosen)
        chosen = self;
    // A repeated attach keeps the instance chosen first, because the extension module is set up
    // only once until detach.
    if (!s.initialised && AfxInitExtensionModule(s.extension, chosen)) {
        s.initialised = true;
        s.resourceInstance = chosen;
        // The object enters MFC's own list of libraries and AfxTermExtensionModule removes it, so
        // no pointer is kept here.
        new CDynLinkLibrary(s.extension);
    }
}

void detachPreferResources()
{
    ResourceState& s = state();
    if (s.initialised)
        AfxTermExtensionModule(s.extension);
    s.initialised = false;
    s.resourceInstance = nullptr;
    // The resource module itself is never freed.
}

HINSTANCE preferResourceInstance()
{
    return state().resourceInstance;
}

bool preferResourceModuleLoaded()
{
    return state().resourceModuleLoaded;
}

PreferResourceScope::PreferResourceScope() : m_previous(AfxGetResourceHandle())
{
    if (HINSTANCE mine = preferResourceInstance())
        AfxSetResourceHandle(mine);
}

PreferResourceScope::~PreferResourceScope()
{
    AfxSetResourceHandle(m_previous);
}
