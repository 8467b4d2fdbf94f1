// The sprinkler module's entry points: the DLL hook that makes it an MFC
// extension module, the host's entry point that writes its demand-load
// entry and registers both entity classes, and the host glue exports.
#include <string>

#include "Dbx/clSprPipeCut.h"
#include "Dbx/zrnSprGrid.h"
#include "mfc/resources.h"
#include "rx/rx.h"
#include "rx/rxappinfo.h"
#include "win/environment.h"

namespace {

constexpr const ACHAR* kAppDescription = L"Z.A.R.N.Sprinkler";

AFX_EXTENSION_MODULE g_extension = {};
bool g_extensionReady = false;
HINSTANCE g_module = nullptr;

// The module's demand-load entry: application name the module file's base
// name, module name its full path with the extension "dbx", loaded on proxy
// detection and on request. The answer of the registry is not looked at.
void writeAppRegistryEntry() {
    wchar_t path[260] = L"";
    const DWORD length = GetModuleFileNameW(reinterpret_cast<HMODULE>(g_module), path, 260);
    if (length == 0 || length >= 260) return;
    const std::wstring file(path, length);
    const size_t slash = file.find_last_of(L"/\\");
    const std::wstring folder = slash == std::wstring::npos ? L"" : file.substr(0, slash + 1);
    std::wstring base = slash == std::wstring::npos ? file : file.substr(slash + 1);
    const size_t dot = base.rfind(L'.');
    if (dot != std::wstring::npos) base.erase(dot);
    const std::wstring loader = folder + base + L".dbx";
    AcadAppInfo info;
    info.setAppName(base.c_str());
    info.setModuleName(loader.c_str());
    info.setAppDesc(kAppDescription);
    info.setLoadReason(static_cast<AcadApp::LoadReasons>(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest));
    info.writeToRegistry(false, false);
}

}  // namespace

ACRX_EXPORT_C int DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        if (!g_extensionReady && AfxInitExtensionModule(g_extension, reinterpret_cast<HMODULE>(module))) {
            g_extensionReady = true;
            new CDynLinkLibrary(g_extension);
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        if (g_extensionReady) AfxTermExtensionModule(g_extension);
        g_extensionReady = false;
    }
    return 1;
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(pkt);
        acrxRegisterAppMDIAware(pkt);
        writeAppRegistryEntry();
        clSprPipeCut::rxInit();
        zrnSprGrid::rxInit();
        acrxBuildClassHierarchy();
        break;
    case AcRx::kUnloadAppMsg:
        clSprPipeCut::rxUninit();
        zrnSprGrid::rxUninit();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

// The entry point once more, under the name the host's unmapping asks for.
ACRX_EXPORT_C AcRx::AppRetCode LtxAllowUnmap(AcRx::AppMsgCode msg, void* pkt) { return acrxEntryPoint(msg, pkt); }

// The glue a host SDK's runtime asks of a module: this host reads the API
// version and creates no module object through it.
ACRX_EXPORT_C int odrxGetAPIVersion() { return 1; }
ACRX_EXPORT_C void* odrxCreateModuleObject() { return nullptr; }
ACRX_EXPORT_C int acrxGetApiVersion() { return 1; }
