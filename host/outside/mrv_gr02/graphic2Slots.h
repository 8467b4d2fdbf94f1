// mrv_gr02: the second outside graphics service that the settings sheet
// notifies. Service "Zarn_Graphic2_Service". Slot 28 takes the display
// flag, slot 31 three flags; each answers 1 when it took the values.
#pragma once
#include "outside/outsideUnknown.h"
#include "outside/standinModule.h"

#define GRAPHIC2_MODULE_NAME ACRX_T("mrv_gr02")
#define GRAPHIC2_SERVICE_NAME ACRX_T("Zarn_Graphic2_Service")

// 6D3C2C70-0051-11D2-B584-00A343484E4E
constexpr IID IID_IZarnGraphic2 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x84, 0x00, 0xA3, 0x43, 0x48, 0x4E, 0x4E}};

struct IZarnGraphic2 : OutsideServiceUnknown {
    STANDIN_RESERVED_SLOT(04) STANDIN_RESERVED_SLOT(05) STANDIN_RESERVED_SLOT(06)
    STANDIN_RESERVED_SLOT(07) STANDIN_RESERVED_SLOT(08) STANDIN_RESERVED_SLOT(09)
    STANDIN_RESERVED_SLOT(10) STANDIN_RESERVED_SLOT(11) STANDIN_RESERVED_SLOT(12)
    STANDIN_RESERVED_SLOT(13) STANDIN_RESERVED_SLOT(14) STANDIN_RESERVED_SLOT(15)
    STANDIN_RESERVED_SLOT(16) STANDIN_RESERVED_SLOT(17) STANDIN_RESERVED_SLOT(18)
    STANDIN_RESERVED_SLOT(19) STANDIN_RESERVED_SLOT(20) STANDIN_RESERVED_SLOT(21)
    STANDIN_RESERVED_SLOT(22) STANDIN_RESERVED_SLOT(23) STANDIN_RESERVED_SLOT(24)
    STANDIN_RESERVED_SLOT(25) STANDIN_RESERVED_SLOT(26) STANDIN_RESERVED_SLOT(27)
    virtual int setDisplayFlag(int displayFlag) = 0;                    // 28
    STANDIN_RESERVED_SLOT(29) STANDIN_RESERVED_SLOT(30)
    virtual int setDisplayFlags(int first, int second, int third) = 0;  // 31
};
