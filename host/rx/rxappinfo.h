// AcadAppInfo: an application's entry in the host's application registry,
// through which the host loads a module on demand; and the host's side of
// demand loading when a drawing names classes of a module not loaded.
//
// The entry lives under the key kHostApplicationsKey of HKEY_CURRENT_USER,
// in a key named after the application, with the values DESCRIPTION (text), LOADER (the module
// file) and LOADCTRLS (the load reasons).
#pragma once
#include <string>

#include "ut/adesk.h"

constexpr const wchar_t* kHostApplicationsKey = L"Software\\ZarnHost\\Applications";

namespace AcadApp {
enum LoadReasons {
    kOnProxyDetection = 0x01,
    kOnAutoCADStartup = 0x02,
    kOnCommandInvocation = 0x04,
    kOnLoadRequest = 0x08,
    kLoadDisabled = 0x10,
    kTransparentlyLoadable = 0x20,
};
enum ErrorStatus { eOk = 0, eInvalidKey = 1, eInvalidSubKey = 2, eKeyNotFound = 3, eOutOfMemory = 4,
                   eInvalidValue = 5, eValueNotFound = 6, eKeyExists = 7, eRegAccessDenied = 8 };
}  // namespace AcadApp

class ARXHOST_API AcadAppInfo {
public:
    AcadAppInfo() = default;
    const ACHAR* appName() const { return m_appName.c_str(); }
    void setAppName(const ACHAR* name) { m_appName = name ? name : L""; }
    const ACHAR* moduleName() const { return m_moduleName.c_str(); }
    void setModuleName(const ACHAR* name) { m_moduleName = name ? name : L""; }
    const ACHAR* appDesc() const { return m_appDesc.c_str(); }
    void setAppDesc(const ACHAR* desc) { m_appDesc = desc ? desc : L""; }
    AcadApp::LoadReasons loadReason() const { return m_reasons; }
    void setLoadReason(AcadApp::LoadReasons reasons) { m_reasons = reasons; }
    // Both flags are accepted as a host takes them; this host has one user
    // and always writes the description.
    AcadApp::ErrorStatus writeToRegistry(bool forAllUsers = false, bool writeAppDescription = false);
    // Reads the entry of appName(); eKeyNotFound when there is none.
    AcadApp::ErrorStatus readFromRegistry();
    AcadApp::ErrorStatus delFromRegistry();

private:
    std::wstring m_appName, m_moduleName, m_appDesc;
    AcadApp::LoadReasons m_reasons = AcadApp::kOnLoadRequest;
};

// The host's side, called while a drawing is read: the class's application
// text names the application up to its first '|'. When that application's
// entry asks for loading on proxy detection and it is not loaded yet, the
// module is loaded by the base name of its LOADER file (from the trusted
// module folders only, as every load). True when the module is loaded now.
ARXHOST_API bool hostDemandLoadForClassApp(const ACHAR* classAppName);
