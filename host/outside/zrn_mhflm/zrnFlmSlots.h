// zrn_mhflm: the layer-name module. Service "zrn_flm"; slot 4 answers a
// layer name for a request "id=<key>;createonly=1;".
#pragma once
#include "outside/outsideUnknown.h"

#define ZRN_FLM_MODULE ACRX_T("zrn_mhflm")
#define ZRN_FLM_SERVICE ACRX_T("zrn_flm")

// 972BAF47-594D-49EA-86E4-01C21D0595CD
constexpr IID IID_IZrnFlm = {0x972BAF47, 0x594D, 0x49EA, {0x86, 0xE4, 0x01, 0xC2, 0x1D, 0x05, 0x95, 0xCD}};

struct IZrnFlm : OutsideServiceUnknown {
    // 4: mode 1 asks by request text; the answer is a new BSTR the caller
    // frees (null when there is none); 0 is success.
    virtual int layerByRequest(int mode, BSTR request, BSTR* answer) = 0;
};
