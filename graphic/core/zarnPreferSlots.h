// The part of the preferences service's interface chain that the graphic
// module calls, seen from the caller's side: slot 12 of IPrefer3 and slot 19
// of IPrefer8. The slots before them keep their places with placeholders the
// module never calls; the chain's layout is the provider's binary contract.
#pragma once
#include "RaventoNew/ZarnIUnknown.h"

// 6D3C2C70-0051-11D2-B567-03A232211E6E
constexpr IID kIID_IPrefer3 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA2, 0x32, 0x21, 0x1E, 0x6E}};
// 6D3C2C70-0052-11D3-B465-03A441312E6E
constexpr IID kIID_IPrefer8 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB4, 0x65, 0x03, 0xA4, 0x41, 0x31, 0x2E, 0x6E}};

constexpr const ACHAR* kPreferModuleName = L"mrv_prefer01";
constexpr const ACHAR* kPreferServiceName = L"mrv_Prefer_Service";

// Text outputs of the parameter sets are caller-owned buffers that must hold
// the whole item (layer names, a folder path).
constexpr int kPreferTextLength = 2048;

// Slots 4 to 11, never called from here.
struct zarnPreferSlots4to11 : public ZarnIUnknown {
    virtual int reservedSlot4() = 0;
    virtual int reservedSlot5() = 0;
    virtual int reservedSlot6() = 0;
    virtual int reservedSlot7() = 0;
    virtual int reservedSlot8() = 0;
    virtual int reservedSlot9() = 0;
    virtual int reservedSlot10() = 0;
    virtual int reservedSlot11() = 0;
};

// Slot 12: the parameter set, outputs 1-15 of the common list and 16 the 2D
// display item. Outputs 7, 12 and 15 are texts, the others numbers.
struct IPrefer3 : public zarnPreferSlots4to11 {
    virtual int getParameterSet(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, wchar_t* o7, double* o8, double* o9, double* o10,
                                double* o11, wchar_t* o12, double* o13, double* o14,
                                wchar_t* o15, double* o16) = 0;
    virtual int reservedSlot13() = 0;
};

struct zarnPreferSlots14to18 : public IPrefer3 {
    virtual int reservedSlot14() = 0;
    virtual int reservedSlot15() = 0;
    virtual int reservedSlot16() = 0;
    virtual int reservedSlot17() = 0;
    virtual int reservedSlot18() = 0;
};

// Slot 19: the common list again, 16 untouched, 17-19 the three flags.
struct IPrefer8 : public zarnPreferSlots14to18 {
    virtual int getParameterSetFlags(double* o1, double* o2, double* o3, double* o4, double* o5,
                                     double* o6, wchar_t* o7, double* o8, double* o9, double* o10,
                                     double* o11, wchar_t* o12, double* o13, double* o14,
                                     wchar_t* o15, double* o16, double* o17, double* o18,
                                     double* o19) = 0;
    virtual int reservedSlot20() = 0;
};
