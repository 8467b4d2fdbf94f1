// Stand-in of the layer dialog module. Configuration: "mrv_layer01.answer"
// (slot 5's answer, default 1). Slot 5 keeps its numbers in
// "mrv_layer01.last_a" and "mrv_layer01.last_b" and whether the pointers came
// through in "mrv_layer01.last_pointers" ("11" both set, "00" none).
#include "outside/mrv_layer01/layerDialogSlots.h"

namespace {

StandinRegistration g_registration{LAYER_DIALOG_MODULE_NAME, LAYER_DIALOG_SERVICE_NAME};
const IID* const kIids[] = {&IID_ILayerDialog1, &IID_ILayerDialog2};

class LayerDialog : public StandinObject<ILayerDialog2> {
public:
    LayerDialog() : StandinObject(LAYER_DIALOG_MODULE_NAME, kIids, 2) {}
    STANDIN_RESERVED_IMPL(04)
    int showLayerDialogFor(void* first, void* second, int a, int b) override
    {
        standinBump(module(), L"slot5");
        standinSetInt(L"mrv_layer01.last_a", a);
        standinSetInt(L"mrv_layer01.last_b", b);
        const std::wstring pointers = std::wstring(first ? L"1" : L"0") + (second ? L"1" : L"0");
        standinSet(L"mrv_layer01.last_pointers", pointers.c_str());
        return static_cast<int>(standinInt(L"mrv_layer01.answer", 1));
    }
    void showPlainLayerDialog() override { standinBump(module(), L"slot6"); }
};

}  // namespace

ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance()
{
    return standinCreate<LayerDialog>(LAYER_DIALOG_MODULE_NAME);
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
