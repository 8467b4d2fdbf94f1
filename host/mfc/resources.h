// Resources: dialog templates and string tables held by resource modules,
// the current resource handle (AfxGetResourceHandle/AfxSetResourceHandle),
// extension modules whose resources are searched after the current one,
// and a scoped switch that puts the previous handle back on every path.
//
// A resource module is a shared object exporting its resource section
// (mfc/ressection.h), or a module made in memory by a test or the host.
// Tests can take a template, a control or a string away from a module by
// its name; the lookups then miss it, as if the module never had it.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxconst.h"
#include "mfc/cstring.h"
#include "mfc/msgmap.h"

struct DialogTemplateControl {
    UINT id = 0;
    std::wstring className;
    DWORD style = 0;
    std::wstring text;
};

struct DialogTemplate {
    UINT id = 0;
    std::wstring caption;
    DWORD style = 0;
    std::vector<DialogTemplateControl> controls;
    // The module it came from (its name), for messages.
    std::wstring moduleName;
};

// The handle resources are taken from first. Null at start: the host
// program, which holds no resources.
ARXHOST_API HINSTANCE AfxGetResourceHandle();
ARXHOST_API void AfxSetResourceHandle(HINSTANCE resource);
ARXHOST_API HINSTANCE AfxGetInstanceHandle();

// Sets a resource handle for its lifetime and puts the previous one back
// when it ends, whichever way the scope is left.
class ARXHOST_API CAcModuleResourceOverride {
public:
    explicit CAcModuleResourceOverride(HINSTANCE resource);
    ~CAcModuleResourceOverride();
    CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
    CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

private:
    HINSTANCE m_previous;
};

// An extension module: its resources are searched after the current
// resource handle's, through the CDynLinkLibrary made for it.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};
// TRUE at the first call for a module (and at every later one).
ARXHOST_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Removes the module's CDynLinkLibrary objects from the search.
ARXHOST_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class ARXHOST_API CDynLinkLibrary : public CCmdTarget {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
    ~CDynLinkLibrary() override;
    HMODULE m_hModule;
    HMODULE m_hResource;
};

// Lookups: the current resource handle first, then the extension modules in
// the order they were added. Missing answers false.
ARXHOST_API bool hostFindDialogTemplate(UINT id, DialogTemplate& out);
ARXHOST_API bool hostFindString(UINT id, std::wstring& out);
// Lookups in one module only.
ARXHOST_API bool hostFindDialogTemplateIn(HINSTANCE module, UINT id, DialogTemplate& out);
ARXHOST_API bool hostFindStringIn(HINSTANCE module, UINT id, std::wstring& out);
// The module's resource name ("txtpack_de"); "" when it holds no resources.
ARXHOST_API std::wstring hostResourceModuleName(HINSTANCE module);

// Resource modules made in memory (tests, the host program).
ARXHOST_API HINSTANCE hostCreateResourceModule(const wchar_t* name);
ARXHOST_API void hostDeleteResourceModule(HINSTANCE module);
ARXHOST_API bool hostAddDialogTemplate(HINSTANCE module, const DialogTemplate& dialog);
ARXHOST_API bool hostAddString(HINSTANCE module, UINT id, const wchar_t* text);

// Takes resources away from the module of that name (loaded or not yet);
// hostResourceRestoreAll gives everything back.
ARXHOST_API void hostResourceRemoveTemplate(const wchar_t* moduleName, UINT templateId);
ARXHOST_API void hostResourceRemoveControl(const wchar_t* moduleName, UINT templateId, UINT controlId);
ARXHOST_API void hostResourceRemoveString(const wchar_t* moduleName, UINT stringId);
ARXHOST_API void hostResourceRestoreAll();
