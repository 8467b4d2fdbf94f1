// mrv_gr01: the first outside graphics service that the settings sheet
// notifies when display settings are applied. Service "Zarn_Graphic_Service".
// Slot 26 takes the display flag, slot 28 three flags, slot 29 the graphics
// display mode; each answers 1 when it took the value.
#pragma once
#include "outside/outsideUnknown.h"
#include "outside/standinModule.h"

#define GRAPHIC_MODULE_NAME ACRX_T("mrv_gr01")
#define GRAPHIC_SERVICE_NAME ACRX_T("Zarn_Graphic_Service")

// 6D3C2C70-0052-11D3-B591-00B074342E6E
constexpr IID IID_IZarnGraphic = {0x6D3C2C70, 0x0052, 0x11D3, {0xB5, 0x91, 0x00, 0xB0, 0x74, 0x34, 0x2E, 0x6E}};

struct IZarnGraphic : OutsideServiceUnknown {
    STANDIN_RESERVED_SLOT(04) STANDIN_RESERVED_SLOT(05) STANDIN_RESERVED_SLOT(06)
    STANDIN_RESERVED_SLOT(07) STANDIN_RESERVED_SLOT(08) STANDIN_RESERVED_SLOT(09)
    STANDIN_RESERVED_SLOT(10) STANDIN_RESERVED_SLOT(11) STANDIN_RESERVED_SLOT(12)
    STANDIN_RESERVED_SLOT(13) STANDIN_RESERVED_SLOT(14) STANDIN_RESERVED_SLOT(15)
    STANDIN_RESERVED_SLOT(16) STANDIN_RESERVED_SLOT(17) STANDIN_RESERVED_SLOT(18)
    STANDIN_RESERVED_SLOT(19) STANDIN_RESERVED_SLOT(20) STANDIN_RESERVED_SLOT(21)
    STANDIN_RESERVED_SLOT(22) STANDIN_RESERVED_SLOT(23) STANDIN_RESERVED_SLOT(24)
    STANDIN_RESERVED_SLOT(25)
    virtual int setDisplayFlag(int displayFlag) = 0;              // 26
    STANDIN_RESERVED_SLOT(27)
    virtual int setDisplayFlags(int first, int second, int third) = 0;  // 28
    virtual int setDisplayMode(int displayMode) = 0;              // 29
};
