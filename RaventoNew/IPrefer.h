// The preference service's interface chain IPrefer1 to IPrefer14: a binary
// contract with every client module. Each interface appends its slots after
// the ones it inherits; slot numbers (counted from 0, IUnknown's three and
// getVersionString first) never change. Numeric outputs are caller-owned
// doubles unless said; text outputs are caller-owned wide buffers of 256
// characters; the common outputs 1-15 of the parameter sets are
//   1-6 numbers, 7 text, 8-11 numbers, 12 text, 13-14 numbers, 15 text.
#pragma once
#include "RaventoNew/ZarnIUnknown.h"

// 6D3C2C70-0051-11D2-B697-05A154221E6E
constexpr IID IID_IPrefer1 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB6, 0x97, 0x05, 0xA1, 0x54, 0x22, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B567-03A154221E6E
constexpr IID IID_IPrefer2 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA1, 0x54, 0x22, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B567-03A232211E6E
constexpr IID IID_IPrefer3 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA2, 0x32, 0x21, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B567-03A244242E6E
constexpr IID IID_IPrefer4 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA2, 0x44, 0x24, 0x2E, 0x6E}};
// 6D3C2C70-0051-11D2-B567-03A341242E6E
constexpr IID IID_IPrefer5 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA3, 0x41, 0x24, 0x2E, 0x6E}};
// 6D3C2C70-0051-11D2-B465-03A447262E6E
constexpr IID IID_IPrefer6 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x65, 0x03, 0xA4, 0x47, 0x26, 0x2E, 0x6E}};
// 6D3C2C70-0051-11D2-B465-03A441312E6E
constexpr IID IID_IPrefer7 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x65, 0x03, 0xA4, 0x41, 0x31, 0x2E, 0x6E}};
// 6D3C2C70-0052-11D3-B465-03A441312E6E
constexpr IID IID_IPrefer8 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB4, 0x65, 0x03, 0xA4, 0x41, 0x31, 0x2E, 0x6E}};
// 6D3C2C70-0052-11D3-B665-04A441312E6E
constexpr IID IID_IPrefer9 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB6, 0x65, 0x04, 0xA4, 0x41, 0x31, 0x2E, 0x6E}};
// 6D3C2C70-0052-11D3-B777-05A541312E6E
constexpr IID IID_IPrefer10 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB7, 0x77, 0x05, 0xA5, 0x41, 0x31, 0x2E, 0x6E}};
// 6D3C2C70-0052-11D3-B727-07A671322E6E
constexpr IID IID_IPrefer11 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB7, 0x27, 0x07, 0xA6, 0x71, 0x32, 0x2E, 0x6E}};
// 6D3C2C70-0052-12D3-B828-01A271322E6E
constexpr IID IID_IPrefer12 = {0x6D3C2C70, 0x0052, 0x12D3, {0xB8, 0x28, 0x01, 0xA2, 0x71, 0x32, 0x2E, 0x6E}};
// 6D3C2C70-0052-12D3-B828-06A571352E6E
constexpr IID IID_IPrefer13 = {0x6D3C2C70, 0x0052, 0x12D3, {0xB8, 0x28, 0x06, 0xA5, 0x71, 0x35, 0x2E, 0x6E}};
// 6D3C2C70-0052-12D3-B238-02A671452E6E
constexpr IID IID_IPrefer14 = {0x6D3C2C70, 0x0052, 0x12D3, {0xB2, 0x38, 0x02, 0xA6, 0x71, 0x45, 0x2E, 0x6E}};

// Stands for the first fifteen parameters of every parameter set method, twelve numbers and three
// texts. It ends without a comma, so the caller of the macro adds one before p16. A change here
// alters the signature of all methods that use it, and with that the contract of their slots.
#define PREFER_COMMON_OUTPUTS                                                                        \
    double *p1, double *p2, double *p3, double *p4, double *p5, double *p6, ACHAR *p7, double *p8, \
        double *p9, double *p10, double *p11, ACHAR *p12, double *p13, double *p14, ACHAR *p15

// The method has to stay declared even if nobody calls it: it fills slot 4, and without it
// showDialog would move from slot 5 to slot 4 and every later method with it.
struct IPrefer1 : public ZarnIUnknown {
    // slot 4
    virtual int reservedMethod(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                               void*, void*, void*, void*, void*, void*, void*, void*, void*) = 0;
};

// The order of declaration gives the slots: getItemReal is 6, getItemFloat 7, getItemText 8,
// getItemInt 9 and getItemString 10. They need different names, because Visual C++ groups
// overloaded virtual functions and would number them in another order.
struct IPrefer2 : public IPrefer1 {
    // slot 5
    virtual int showDialog(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                           double* p20) = 0;
    // slots 6-10
    virtual int getItemReal(const ACHAR* dictionary, const ACHAR* record, int item, double* out) = 0;
    // The output is a four-byte float, not the double used by getItemReal.
    virtual int getItemFloat(const ACHAR* dictionary, const ACHAR* record, int item, float* out) = 0;
    // No buffer size is passed, so the caller must provide the full 256 characters whatever length
    // it expects.
    virtual int getItemText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out) = 0;
    virtual int getItemInt(const ACHAR* dictionary, const ACHAR* record, int item, int* out) = 0;
    // The output is an MFC class, not a plain buffer, so client and service must agree on the
    // layout of CString and on the heap it uses.
    virtual int getItemString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out) = 0;
    // slot 11
    virtual int getParameterSetV1(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                  double* p20) = 0;
};

// getParameterSet takes sixteen outputs against the twenty of getParameterSetV1, which keeps its
// slot 11 beside it.
struct IPrefer3 : public IPrefer2 {
    // slots 12-13
    virtual int getParameterSet(PREFER_COMMON_OUTPUTS, double* p16) = 0;
    // The value is passed by address, so a caller needs an int variable and cannot pass a literal.
    virtual int setDisplay2dParameter(int* value) = 0;
};

// Even a single new method gets an interface of its own. A second method added here would take
// slot 15 and push getPressureSettings to 16, where existing clients would call the wrong
// function.
struct IPrefer4 : public IPrefer3 {
    // slot 14
    virtual int setParameter7(int* value) = 0;
};

// All three outputs are ints, an exception to the doubles used for most numbers in the chain.
struct IPrefer5 : public IPrefer4 {
    // slot 15
    virtual int getPressureSettings(int* druckPN, int* valuePN, int* druckDB) = 0;
};

// showDialogExt has 15 + 8 = 23 outputs. It stands beside showDialog with its 20 because the older
// signature cannot grow.
struct IPrefer6 : public IPrefer5 {
    // slots 16-17
    virtual int showDialogExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                              double* p20, double* p21, double* p22, double* p23) = 0;
    // Takes 24 outputs, one more than showDialogExt.
    virtual int getParameterSetDb(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                  double* p20, double* p21, double* p22, double* p23, double* p24) = 0;
};

// The output count does not rise along the chain: this method takes 21, fewer than the 24 of
// getParameterSetDb before it.
struct IPrefer7 : public IPrefer6 {
    // slot 18
    virtual int getParameterSetExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                   double* p20, double* p21) = 0;
};

struct IPrefer8 : public IPrefer7 {
    // slots 19-20
    virtual int getParameterSetFlags(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18,
                                     double* p19) = 0;
    // There is no return value, so the caller gets no status, only what is in its buffer.
    virtual void getInsulationLayerName(ACHAR* out) = 0;
};

struct IPrefer9 : public IPrefer8 {
    // slot 21
    virtual void getParameterText13(ACHAR* out) = 0;
};

// getParameterSetV4 has the same parameter list as getParameterSet in slot 12. The types cannot
// reveal a mix-up of the two; only the slot tells them apart.
struct IPrefer10 : public IPrefer9 {
    // slots 22-23
    virtual int getParameterSetV4(PREFER_COMMON_OUTPUTS, double* p16) = 0;
    virtual void getLayerNameItem8(ACHAR* out) = 0;
};

// The flag is a double like the other numbers, so the caller must provide eight bytes, not a bool
// or an int.
struct IPrefer11 : public IPrefer10 {
    // slot 24
    virtual void getUserDatabase(double* flag, ACHAR* folder) = 0;
};

struct IPrefer12 : public IPrefer11 {
    // slots 25-26
    virtual void getDatabaseLayerDefaults(ACHAR* color, ACHAR* lineType) = 0;
    // The counterpart of getInsulationLayerName in slot 20. A client that only reads the name
    // needs IPrefer8, one that sets it needs IPrefer12.
    virtual void setInsulationLayerName(const ACHAR* name) = 0;
};

// getUserDatabaseFull adds the file to the flag and folder of getUserDatabase, which stays in slot
// 24 for older clients.
struct IPrefer13 : public IPrefer12 {
    // slots 27-29
    virtual void getUserDatabaseFull(double* flag, ACHAR* folder, ACHAR* file) = 0;
    virtual int showDialogFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                               double* p20, double* p21, double* p22, double* p23, double* p24,
                               double* p25) = 0;
    // The longest list of the chain, 15 + 11 = 26 outputs, one more than showDialogFull.
    virtual int getParameterSetDbFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18,
                                      double* p19, double* p20, double* p21, double* p22, double* p23,
                                      double* p24, double* p25, double* p26) = 0;
};

// With slots 30 and 31 the table has 32 entries, the four base slots included. Further methods
// belong in a new interface after this one, with an id of its own.
struct IPrefer14 : public IPrefer13 {
    // slots 30-31
    virtual void getLocalNetworkFlag(double* flag) = 0;
    // The flag goes in by address, as a double, just as getLocalNetworkFlag hands it out.
    virtual void setLocalNetworkFlag(double* flag) = 0;
};

// The chain, oldest first, as QueryInterface compares it.
extern const IID* const kPreferInterfaceChain[14];
