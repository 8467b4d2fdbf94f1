// Stand-in of the second outside graphics service. Configuration:
// "mrv_gr02.answer.<slot>" (the slot's answer, default 1) and the keys every
// stand-in understands (outside/standin.h). Each call counts as
// "mrv_gr02.slot<n>", keeps its arguments in "mrv_gr02.slot<n>.args"
// ("1" or "1,0,0") and adds "<n>(<args>);" to "mrv_gr02.calls".
#include <string>

#include "outside/mrv_gr02/graphic2Slots.h"

namespace {

// Shared by all messages that reach acrxEntryPoint below.
StandinRegistration g_registration{GRAPHIC2_MODULE_NAME, GRAPHIC2_SERVICE_NAME};
// Its length is repeated as the 1 in the constructor; the two must change together.
const IID* const kIids[] = {&IID_IZarnGraphic2};

// Both display methods end here, so their counts, arguments and answers are filed under this
// module's name.
int recordCall(int slot, const std::wstring& args)
{
    return standinRecordCall(GRAPHIC2_MODULE_NAME, slot, args);
}

// The slot numbers differ from those of mrv_gr01: here 28 takes a single flag and 31 takes three,
// while there 28 is the one with three. Code copied between the two must have its recordCall
// numbers adapted.
class ZarnGraphic2 : public StandinObject<IZarnGraphic2> {
public:
    ZarnGraphic2() : StandinObject(GRAPHIC2_MODULE_NAME, kIids, 1) {}
    STANDIN_RESERVED_IMPL(04) STANDIN_RESERVED_IMPL(05) STANDIN_RESERVED_IMPL(06)
    STANDIN_RESERVED_IMPL(07) STANDIN_RESERVED_IMPL(08) STANDIN_RESERVED_IMPL(09)
    STANDIN_RESERVED_IMPL(10) STANDIN_RESERVED_IMPL(11) STANDIN_RESERVED_IMPL(12)
    STANDIN_RESERVED_IMPL(13) STANDIN_RESERVED_IMPL(14) STANDIN_RESERVED_IMPL(15)
    STANDIN_RESERVED_IMPL(16) STANDIN_RESERVED_IMPL(17) STANDIN_RESERVED_IMPL(18)
    STANDIN_RESERVED_IMPL(19) STANDIN_RESERVED_IMPL(20) STANDIN_RESERVED_IMPL(21)
    STANDIN_RESERVED_IMPL(22) STANDIN_RESERVED_IMPL(23) STANDIN_RESERVED_IMPL(24)
    STANDIN_RESERVED_IMPL(25) STANDIN_RESERVED_IMPL(26) STANDIN_RESERVED_IMPL(27)
    int setDisplayFlag(int displayFlag) override { return recordCall(28, std::to_wstring(displayFlag)); }
    STANDIN_RESERVED_IMPL(29) STANDIN_RESERVED_IMPL(30)
    int setDisplayFlags(int first, int second, int third) override
    {
        // The order first, second, third is part of the recorded text: 0, 1, 0 becomes "0,1,0".
        return recordCall(31, std::to_wstring(first) + L"," + std::to_wstring(second) + L"," +
                                  std::to_wstring(third));
    }
};

}  // namespace

// The name is looked up as text by the client, so it must stay the same. The caller holds the
// result and gives it up through Release.
ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance()
{
    return standinCreate<ZarnGraphic2>(GRAPHIC2_MODULE_NAME);
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
