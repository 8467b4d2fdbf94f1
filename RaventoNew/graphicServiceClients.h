// The outside graphics services the settings pages notify when settings are
// applied, as this module sees them: the slot lists it calls.
#pragma once
#include "RaventoNew/ZarnIUnknown.h"

#define GRAPHIC_NOTIFY_MODULE ACRX_T("mrv_gr01")
#define GRAPHIC_NOTIFY_SERVICE ACRX_T("Zarn_Graphic_Service")

// 6D3C2C70-0052-11D3-B591-00B074342E6E
constexpr IID IID_IZarnGraphicNotify = {0x6D3C2C70, 0x0052, 0x11D3,
                                        {0xB5, 0x91, 0x00, 0xB0, 0x74, 0x34, 0x2E, 0x6E}};

// Slots 4-28 are not called from here; they only hold their places.
struct IZarnGraphicNotify : public ZarnIUnknown {
#define GRAPHIC_NOTIFY_UNUSED(n) virtual void unusedSlot##n() = 0;
    GRAPHIC_NOTIFY_UNUSED(04) GRAPHIC_NOTIFY_UNUSED(05) GRAPHIC_NOTIFY_UNUSED(06) GRAPHIC_NOTIFY_UNUSED(07)
    GRAPHIC_NOTIFY_UNUSED(08) GRAPHIC_NOTIFY_UNUSED(09) GRAPHIC_NOTIFY_UNUSED(10) GRAPHIC_NOTIFY_UNUSED(11)
    GRAPHIC_NOTIFY_UNUSED(12) GRAPHIC_NOTIFY_UNUSED(13) GRAPHIC_NOTIFY_UNUSED(14) GRAPHIC_NOTIFY_UNUSED(15)
    GRAPHIC_NOTIFY_UNUSED(16) GRAPHIC_NOTIFY_UNUSED(17) GRAPHIC_NOTIFY_UNUSED(18) GRAPHIC_NOTIFY_UNUSED(19)
    GRAPHIC_NOTIFY_UNUSED(20) GRAPHIC_NOTIFY_UNUSED(21) GRAPHIC_NOTIFY_UNUSED(22) GRAPHIC_NOTIFY_UNUSED(23)
    GRAPHIC_NOTIFY_UNUSED(24) GRAPHIC_NOTIFY_UNUSED(25)
    // slot 26: the display flag (G1).
    virtual int setDisplayFlag(int displayFlag) = 0;
    GRAPHIC_NOTIFY_UNUSED(27)
    // slot 28: items 30, 31 and 32 of the parameter record.
    virtual int setDisplayFlags(int first, int second, int third) = 0;
    // slot 29: the graphics display mode.
    virtual int setDisplayMode(int displayMode) = 0;
};

#define GRAPHIC2_NOTIFY_MODULE ACRX_T("mrv_gr02")
#define GRAPHIC2_NOTIFY_SERVICE ACRX_T("Zarn_Graphic2_Service")
// 6D3C2C70-0051-11D2-B584-00A343484E4E
constexpr IID IID_IZarnGraphic2Notify = {0x6D3C2C70, 0x0051, 0x11D2,
                                         {0xB5, 0x84, 0x00, 0xA3, 0x43, 0x48, 0x4E, 0x4E}};

struct IZarnGraphic2Notify : public ZarnIUnknown {
    GRAPHIC_NOTIFY_UNUSED(04) GRAPHIC_NOTIFY_UNUSED(05) GRAPHIC_NOTIFY_UNUSED(06) GRAPHIC_NOTIFY_UNUSED(07)
    GRAPHIC_NOTIFY_UNUSED(08) GRAPHIC_NOTIFY_UNUSED(09) GRAPHIC_NOTIFY_UNUSED(10) GRAPHIC_NOTIFY_UNUSED(11)
    GRAPHIC_NOTIFY_UNUSED(12) GRAPHIC_NOTIFY_UNUSED(13) GRAPHIC_NOTIFY_UNUSED(14) GRAPHIC_NOTIFY_UNUSED(15)
    GRAPHIC_NOTIFY_UNUSED(16) GRAPHIC_NOTIFY_UNUSED(17) GRAPHIC_NOTIFY_UNUSED(18) GRAPHIC_NOTIFY_UNUSED(19)
    GRAPHIC_NOTIFY_UNUSED(20) GRAPHIC_NOTIFY_UNUSED(21) GRAPHIC_NOTIFY_UNUSED(22) GRAPHIC_NOTIFY_UNUSED(23)
    GRAPHIC_NOTIFY_UNUSED(24) GRAPHIC_NOTIFY_UNUSED(25) GRAPHIC_NOTIFY_UNUSED(26) GRAPHIC_NOTIFY_UNUSED(27)
    // slot 28: the display flag (G1).
    virtual int setDisplayFlag(int displayFlag) = 0;
    GRAPHIC_NOTIFY_UNUSED(29) GRAPHIC_NOTIFY_UNUSED(30)
    // slot 31: items 30, 31 and 32 of the parameter record.
    virtual int setDisplayFlags(int first, int second, int third) = 0;
};
#undef GRAPHIC_NOTIFY_UNUSED

// Tells mrv_gr01 the display mode (only when notify is set). False when the
// service or its interface is missing; everything obtained is released.
bool notifyGraphicDisplayMode(bool notify, int displayMode);

// Tells mrv_gr01 (slots 26 and 28) and then mrv_gr02 (slots 28 and 31) the
// display flag and the three flags. False at the first service or interface
// that is missing (what was called before stays called); everything
// obtained is released.
bool notifyGraphicDatabaseFlags(int displayFlag, int first, int second, int third);
