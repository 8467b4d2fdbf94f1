// mrv_msg01: the message-text module. Service "Zarn_Message_Service"; slot
// 14 takes the path of the caller's resource module and answers whether it
// accepts it, slot 16 answers the text of a message number (the module owns
// the text until the next call).
#pragma once
#include "outside/outsideUnknown.h"
#include "outside/standinModule.h"

#define MESSAGE_MODULE_NAME ACRX_T("mrv_msg01")
#define MESSAGE_SERVICE_NAME ACRX_T("Zarn_Message_Service")

// 6D3C2C70-0051-11D2-B395-01A164341E6E
constexpr IID IID_IZarnMessage = {0x6D3C2C70, 0x0051, 0x11D2, {0xB3, 0x95, 0x01, 0xA1, 0x64, 0x34, 0x1E, 0x6E}};

struct IZarnMessage : OutsideServiceUnknown {
    STANDIN_RESERVED_SLOT(04) STANDIN_RESERVED_SLOT(05) STANDIN_RESERVED_SLOT(06)
    STANDIN_RESERVED_SLOT(07) STANDIN_RESERVED_SLOT(08) STANDIN_RESERVED_SLOT(09)
    STANDIN_RESERVED_SLOT(10) STANDIN_RESERVED_SLOT(11) STANDIN_RESERVED_SLOT(12)
    STANDIN_RESERVED_SLOT(13)
    virtual BOOL useResourceModule(const WCHAR* path) = 0;   // 14
    STANDIN_RESERVED_SLOT(15)
    virtual const WCHAR* textOfMessage(unsigned int number) = 0;  // 16
};
