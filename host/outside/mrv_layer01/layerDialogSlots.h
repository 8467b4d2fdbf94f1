// mrv_layer01: the layer dialog module. Service
// "mrv_Layer_DialogBox_Service"; slot 5 shows the dialog for two caller
// pointers and two numbers and answers an int, slot 6 shows it plainly.
#pragma once
#include "outside/outsideUnknown.h"
#include "outside/standinModule.h"

#define LAYER_DIALOG_MODULE_NAME ACRX_T("mrv_layer01")
#define LAYER_DIALOG_SERVICE_NAME ACRX_T("mrv_Layer_DialogBox_Service")

// 6D3C2C70-0051-11D2-B297-00A054221E6E (slot 5)
constexpr IID IID_ILayerDialog1 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x97, 0x00, 0xA0, 0x54, 0x22, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B293-01A052621E6E (slot 6)
constexpr IID IID_ILayerDialog2 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x93, 0x01, 0xA0, 0x52, 0x62, 0x1E, 0x6E}};

struct ILayerDialog1 : OutsideServiceUnknown {
    STANDIN_RESERVED_SLOT(04)
    virtual int showLayerDialogFor(void* first, void* second, int a, int b) = 0;  // 5
};
struct ILayerDialog2 : ILayerDialog1 {
    virtual void showPlainLayerDialog() = 0;  // 6
};
