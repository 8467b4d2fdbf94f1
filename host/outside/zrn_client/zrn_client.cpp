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
#include "outside/outsideClient.h"
#include "outside/zrn_mhflm/zrnFlmSlots.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"

namespace {

#define CLIENT_GROUP ACRX_T("ZRN_CLIENT")

// Answers false when the prompt is cancelled and then leaves `answer` untouched. Enter alone
// counts as an answer and gives an empty text. The first argument, 1, allows spaces in the input.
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
    // A cancelled first prompt skips the second one.
    if (!ask(L"\nModule name: ", module) || !ask(L"\nService name: ", service))
        return;
    AcRxService* record = outsideServiceRecord(module, service);
    if (!record) {
        acutPrintf(L"\nService %s is not registered.\n", service.c_str());
        return;
    }
    OutsideHeldObject held(record, service);
    if (!held.get()) {
        acutPrintf(L"\nService %s gives no object.\n", service.c_str());
        return;
    }
    OutsideServiceUnknown* unknown = nullptr;
    // IUnknown is enough here because the version text sits in the slots that every service object
    // starts with, so this works for services whose own interface is unknown to the client.
    if (held.get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)) != S_OK || !unknown) {
        acutPrintf(L"\nService %s refuses IUnknown.\n", service.c_str());
        return;
    }
    // The text is held by value, so it can still be printed after Release gives back the reference
    // that QueryInterface added.
    const CString version = unknown->getVersionString();
    unknown->Release();
    acutPrintf(L"\nService %s: %s\n", service.c_str(), version.GetString());
}

void setReadCommand()
{
    if (!outsideServiceRecord(QBX_SET_MODULE, QBX_SET_SERVICE)) {
        acutPrintf(L"\nService %s is not registered.\n", QBX_SET_SERVICE);
        return;
    }
    // The symbol is looked up through the service, so the record has to be present first. The
    // compiler cannot check this cast: QbxSetReadFn must match the exported function exactly.
    auto read = reinterpret_cast<QbxSetReadFn>(acrxGetServiceSymbolAddr(QBX_SET_SERVICE, QBX_SET_READ_SYMBOL));
    if (!read) {
        acutPrintf(L"\n%s not found.\n", QBX_SET_READ_SYMBOL);
        return;
    }
    // Both start at zero, so a function that writes nothing prints scale 0, unit 0.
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
    AcRxService* record = outsideServiceRecord(ZRN_FLM_MODULE, ZRN_FLM_SERVICE);
    OutsideHeldObject held(record, ZRN_FLM_SERVICE);
    IZrnFlm* flm = nullptr;
    // The order of the tests matters: the object is checked before the call through it, and the
    // pointer after it.
    if (!held.get() || held.get()->QueryInterface(IID_IZrnFlm, reinterpret_cast<void**>(&flm)) != S_OK || !flm) {
        acutPrintf(L"\nService %s is not available.\n", ZRN_FLM_SERVICE);
        return;
    }
    // A key of K1 gives "id=K1;createonly=1;".
    const std::wstring request = L"id=" + key + L";createonly=1;";
    // The client owns both strings: it frees the request after the call, and the answer, which the
    // service allocates, after printing it. SysFreeString accepts null, so a missing answer needs
    // no test.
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
        // The commands point to functions in this module, so they must be gone before its code is
        // unloaded. Removing the group takes all three at once.
        acedRegCmds()->removeGroup(CLIENT_GROUP);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
