// Stand-in of the first outside graphics service. Configuration:
// "mrv_gr01.answer.<slot>" (the slot's answer, default 1) and the keys every
// stand-in understands (outside/standin.h). Each call counts as
// "mrv_gr01.slot<n>", keeps its arguments in "mrv_gr01.slot<n>.args"
// ("1" or "1,0,0") and adds "<n>(<args>);" to "mrv_gr01.calls".
#include <string>

#include "outside/mrv_gr01/graphicSlots.h"

namespace {

// One record serves the whole module; acrxEntryPoint hands it on with each message.
StandinRegistration g_registration{GRAPHIC_MODULE_NAME, GRAPHIC_SERVICE_NAME};
// The constructor passes the number of entries by hand, so a new id here needs a higher count
// there.
const IID* const kIids[] = {&IID_IZarnGraphic};

// Adds the module name, so a slot method supplies just its number and its arguments as text. The
// result goes back to the caller as the slot's answer.
int recordCall(int slot, const std::wstring& args)
{
    return standinRecordCall(GRAPHIC_MODULE_NAME, slot, args);
}

// The interface's declaration order decides which slot a method fills, not the order of the
// overrides here. The number given to recordCall is separate and must be kept equal to that slot
// by hand.
class ZarnGraphic : public StandinObject<IZarnGraphic> {
public:
    ZarnGraphic() : StandinObject(GRAPHIC_MODULE_NAME, kIids, 1) {}
    STANDIN_RESERVED_IMPL(04) STANDIN_RESERVED_IMPL(05) STANDIN_RESERVED_IMPL(06)
    STANDIN_RESERVED_IMPL(07) STANDIN_RESERVED_IMPL(08) STANDIN_RESERVED_IMPL(09)
    STANDIN_RESERVED_IMPL(10) STANDIN_RESERVED_IMPL(11) STANDIN_RESERVED_IMPL(12)
    STANDIN_RESERVED_IMPL(13) STANDIN_RESERVED_IMPL(14) STANDIN_RESERVED_IMPL(15)
    STANDIN_RESERVED_IMPL(16) STANDIN_RESERVED_IMPL(17) STANDIN_RESERVED_IMPL(18)
    STANDIN_RESERVED_IMPL(19) STANDIN_RESERVED_IMPL(20) STANDIN_RESERVED_IMPL(21)
    STANDIN_RESERVED_IMPL(22) STANDIN_RESERVED_IMPL(23) STANDIN_RESERVED_IMPL(24)
    STANDIN_RESERVED_IMPL(25)
    int setDisplayFlag(int displayFlag) override { return recordCall(26, std::to_wstring(displayFlag)); }
    STANDIN_RESERVED_IMPL(27)
    int setDisplayFlags(int first, int second, int third) override
    {
        // Joined without spaces: 1, 0, 0 is recorded as "1,0,0", and the call list gains
        // "28(1,0,0);".
        return recordCall(28, std::to_wstring(first) + L"," + std::to_wstring(second) + L"," +
                                  std::to_wstring(third));
    }
    int setDisplayMode(int displayMode) override { return recordCall(29, std::to_wstring(displayMode)); }
};

}  // namespace

// OutsideHeldObject finds this function by its exact name, accepts null as failure and calls
// Release on the object when done.
ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance()
{
    return standinCreate<ZarnGraphic>(GRAPHIC_MODULE_NAME);
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
