// Stand-in of the layer-name module. Configuration: "zrn_mhflm.answer" (the
// layer name; default "LAYER_" and the key), "zrn_mhflm.status" (default 0),
// "zrn_mhflm.noanswer" = "1" (no answer text). It keeps the last request in
// "zrn_mhflm.last_request" and the mode in "zrn_mhflm.last_mode".
#include "outside/standinModule.h"
#include "outside/zrn_mhflm/zrnFlmSlots.h"

namespace {

StandinRegistration g_registration{ZRN_FLM_MODULE, ZRN_FLM_SERVICE};
const IID* const kIids[] = {&IID_IZrnFlm};

class ZrnFlm : public StandinObject<IZrnFlm> {
public:
    ZrnFlm() : StandinObject(ZRN_FLM_MODULE, kIids, 1) {}
    // The request and mode are recorded before the answer pointer is checked, so a call refused
    // with 1 for a null pointer still leaves its trace.
    int layerByRequest(int mode, BSTR request, BSTR* answer) override
    {
        standinBump(module(), L"slot4");
        // SysStringLen gives the length held with the BSTR, and a null request is recorded as
        // empty text.
        const std::wstring text = request ? std::wstring(request, SysStringLen(request)) : std::wstring();
        standinSet(L"zrn_mhflm.last_request", text.c_str());
        standinSetInt(L"zrn_mhflm.last_mode", mode);
        if (!answer)
            return 1;
        *answer = nullptr;
        // No text does not mean failure here: the answer stays null while the configured status is
        // still returned.
        if (standinFlag(module(), L"noanswer", L"1"))
            return static_cast<int>(standinInt(L"zrn_mhflm.status", 0));
        std::wstring key;
        const size_t id = text.find(L"id=");
        // In "id=42;createonly=1;" the id is at 0 and the semicolon at 5, so 5 - 0 - 3 = 2
        // characters give "42". Without a semicolon the key runs to the end of the text.
        if (id != std::wstring::npos)
            key = text.substr(id + 3, text.find(L';', id) == std::wstring::npos ? std::wstring::npos
                                                                               : text.find(L';', id) - id - 3);
        // A request without "id=" leaves the key empty, which makes the default name just
        // "LAYER_".
        const std::wstring name = standinText(L"zrn_mhflm.answer", (L"LAYER_" + key).c_str());
        *answer = SysAllocString(name.c_str());
        return static_cast<int>(standinInt(L"zrn_mhflm.status", 0));
    }
};

}  // namespace

ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance() { return standinCreate<ZrnFlm>(ZRN_FLM_MODULE); }

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
