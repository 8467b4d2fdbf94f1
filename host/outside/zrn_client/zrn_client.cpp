// Stand-in of an outside client module of the suite: it reaches services the
// way the suite's other modules do, compiled only against the slot lists.
// Commands (group "ZRN_CLIENT"):
//   ZRNSERVICEINFO  module name, service name: loads the module when missing,
//                   creates the service object and prints its version text
//   ZRNSETREAD      calls qbx_setread of Qbx_Set_Service and prints its answer
//   ZRNLAYERKEY     a key: asks slot 4 of zrn_flm for its layer name
#include <cwchar>
#include <cwctype>
#include <string>

#include "ed/commands.h"
#include "ed/input.h"
#include "outside/Qbx_Set_read/qbxSetSlots.h"
#include "outside/outsideUnknown.h"
#include "outside/zrn_mhflm/zrnFlmSlots.h"
#include "rx/rxapp.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"

namespace {

#define CLIENT_GROUP ACRX_T("ZRN_CLIENT")
// The providers declare their interfaces on their own; the sanitizer's
// run-time type check matches classes by name, which the binary contract
// does not promise.
#define CROSS_MODULE_CALL __attribute__((no_sanitize("vptr")))

bool isLoaded(const std::wstring& module)
{
    std::wstring wanted = module;
    if (wanted.size() < 4 || wanted.compare(wanted.size() - 4, 4, L".arx") != 0)
        wanted += L".arx";
    bool found = false;
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    for (int i = 0; apps && i < apps->length() && !found; ++i) {
        const ACHAR* entry = (*apps)[i];
        found = entry && wcscasecmp(entry, wanted.c_str()) == 0;
    }
    acrxFreeLoadedApps(apps);
    return found;
}

// The service record once its module is there (loaded here when missing).
AcRxService* findService(const std::wstring& module, const std::wstring& service)
{
    if (!module.empty() && !isLoaded(module) && !acrxLoadModule(module.c_str(), false, true))
        acutPrintf(L"\nModule %s could not be loaded.\n", module.c_str());
    AcRxDictionary* services = acrxServiceDictionary();
    return services ? AcRxService::cast(services->at(service.c_str())) : nullptr;
}

// A service object held with a dependency on its service, released on every path.
class HeldObject {
public:
    CROSS_MODULE_CALL HeldObject(AcRxService* record, const std::wstring& service) : m_record(record)
    {
        auto factory = reinterpret_cast<OutsideCreateInstanceFn>(
            acrxGetServiceSymbolAddr(service.c_str(), L"CreateInstance"));
        if (!record || !factory)
            return;
        record->addDependency();
        m_object = factory();
        if (!m_object)
            record->removeDependency();
    }
    CROSS_MODULE_CALL ~HeldObject()
    {
        if (m_object) {
            m_record->removeDependency();
            m_object->Release();
        }
    }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    OutsideServiceUnknown* get() const { return m_object; }

private:
    AcRxService* m_record;
    OutsideServiceUnknown* m_object = nullptr;
};

bool ask(const ACHAR* prompt, std::wstring& answer)
{
    ACHAR text[512] = {0};
    if (acedGetString(1, prompt, text, 512) != RTNORM)
        return false;
    answer = text;
    return true;
}

CROSS_MODULE_CALL void serviceInfoCommand()
{
    std::wstring module, service;
    if (!ask(L"\nModule name: ", module) || !ask(L"\nService name: ", service))
        return;
    AcRxService* record = findService(module, service);
    if (!record) {
        acutPrintf(L"\nService %s is not registered.\n", service.c_str());
        return;
    }
    HeldObject held(record, service);
    if (!held.get()) {
        acutPrintf(L"\nService %s gives no object.\n", service.c_str());
        return;
    }
    OutsideServiceUnknown* unknown = nullptr;
    if (held.get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)) != S_OK || !unknown) {
        acutPrintf(L"\nService %s refuses IUnknown.\n", service.c_str());
        return;
    }
    const CString version = unknown->getVersionString();
    unknown->Release();
    acutPrintf(L"\nService %s: %s\n", service.c_str(), version.GetString());
}

void setReadCommand()
{
    if (!findService(QBX_SET_MODULE, QBX_SET_SERVICE)) {
        acutPrintf(L"\nService %s is not registered.\n", QBX_SET_SERVICE);
        return;
    }
    auto read = reinterpret_cast<QbxSetReadFn>(acrxGetServiceSymbolAddr(QBX_SET_SERVICE, QBX_SET_READ_SYMBOL));
    if (!read) {
        acutPrintf(L"\n%s not found.\n", QBX_SET_READ_SYMBOL);
        return;
    }
    double scale = 0.0;
    int unit = 0;
    read(&scale, &unit);
    acutPrintf(L"\nqbx_setread: scale %g, unit %d\n", scale, unit);
}

CROSS_MODULE_CALL void layerKeyCommand()
{
    std::wstring key;
    if (!ask(L"\nLayer key: ", key))
        return;
    AcRxService* record = findService(ZRN_FLM_MODULE, ZRN_FLM_SERVICE);
    HeldObject held(record, ZRN_FLM_SERVICE);
    IZrnFlm* flm = nullptr;
    if (!held.get() || held.get()->QueryInterface(IID_IZrnFlm, reinterpret_cast<void**>(&flm)) != S_OK || !flm) {
        acutPrintf(L"\nService %s is not available.\n", ZRN_FLM_SERVICE);
        return;
    }
    const std::wstring request = L"id=" + key + L";createonly=1;";
    BSTR requestText = SysAllocString(request.c_str());
    BSTR answer = nullptr;
    const int status = flm->layerByRequest(1, requestText, &answer);
    SysFreeString(requestText);
    flm->Release();
    acutPrintf(L"\nLayer for %s: %s (status %d)\n", key.c_str(), answer ? answer : L"(none)", status);
    SysFreeString(answer);
}

}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNSERVICEINFO", L"ZRNSERVICEINFO", ACRX_CMD_MODAL,
                                  serviceInfoCommand);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNSETREAD", L"ZRNSETREAD", ACRX_CMD_MODAL, setReadCommand);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNLAYERKEY", L"ZRNLAYERKEY", ACRX_CMD_MODAL, layerKeyCommand);
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds()->removeGroup(CLIENT_GROUP);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
