// Stand-in of an outside client of the preference service mrv_Prefer_Service:
// it knows the service only by its slot list, as the suite's other modules
// do. Command (group "ZRN_PREFSCLIENT"):
//   ZRNPREFSFILL  fills the current drawing's preferences with the service's
//                 database parameter set (slot 17) and prints what came back
#include <cwchar>
#include <string>

#include "ed/commands.h"
#include "mfc/cstring.h"
#include "outside/outsideClient.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/com.h"

#define PREFS_CLIENT_GROUP ACRX_T("ZRN_PREFSCLIENT")
#define PREFER_MODULE ACRX_T("mrv_preferNew01")
#define PREFER_SERVICE ACRX_T("mrv_Prefer_Service")

// 6D3C2C70-0051-11D2-B465-03A447262E6E: the interface that brings slot 17.
constexpr IID IID_IPrefer6 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x65, 0x03, 0xA4, 0x47, 0x26, 0x2E, 0x6E}};

// Fifteen output parameters, types only, with texts at positions 7, 12 and 15. Several slots share
// this list, so a change to it alters the call signature of each of them.
#define COMMON_OUTPUTS double*, double*, double*, double*, double*, double*, wchar_t*, double*, double*, \
                       double*, double*, wchar_t*, double*, double*, wchar_t*

// Slots 0-17 of the preference service, in order. The slot list stands
// outside the anonymous namespace: a class only this file could derive from
// would let the compiler bind the calls to its pure slots.
struct IPreferSlots : public IUnknown {
    // IUnknown takes slots 0 to 2, so this is slot 3. Calls are bound by position in the table,
    // not by name: adding, removing or moving a declaration shifts those after it onto the wrong
    // functions.
    virtual CString getVersionString() = 0;                                                     // 3
    // Not called here; the declaration holds the place so that the later slots keep their numbers.
    virtual int reserved4(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                          void*, void*, void*, void*, void*, void*, void*, void*, void*) = 0;   // 4
    virtual int showDialog(COMMON_OUTPUTS, double*, double*, double*, double*, double*) = 0;    // 5
    virtual int getItemReal(const wchar_t*, const wchar_t*, int, double*) = 0;                  // 6
    virtual int getItemFloat(const wchar_t*, const wchar_t*, int, float*) = 0;                  // 7
    virtual int getItemText(const wchar_t*, const wchar_t*, int, wchar_t*) = 0;                 // 8
    virtual int getItemInt(const wchar_t*, const wchar_t*, int, int*) = 0;                      // 9
    virtual int getItemString(const wchar_t*, const wchar_t*, int, CString&) = 0;               // 10
    virtual int getParameterSetV1(COMMON_OUTPUTS, double*, double*, double*, double*, double*) = 0;  // 11
    virtual int getParameterSet(COMMON_OUTPUTS, double*) = 0;                                   // 12
    virtual int setDisplay2dParameter(int*) = 0;                                                // 13
    virtual int setParameter7(int*) = 0;                                                        // 14
    virtual int getPressureSettings(int*, int*, int*) = 0;                                      // 15
    virtual int showDialogExt(COMMON_OUTPUTS, double*, double*, double*, double*, double*, double*, double*,
                              double*) = 0;                                                     // 16
    // The fifteen common outputs are followed by nine more doubles, 24 pointers in all, which the
    // call in fillCommand has to match in order.
    virtual int getParameterSetDb(COMMON_OUTPUTS, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*) = 0;                               // 17
};

namespace {

// Goes from service record to object to interface, and each stage that fails prints its own
// message, so the output tells how far the command got.
void fillCommand()
{
    AcRxService* record = outsideServiceRecord(PREFER_MODULE, PREFER_SERVICE);
    // Both the record and the CreateInstance symbol have to be present before an object is asked
    // for.
    if (!record || !acrxGetServiceSymbolAddr(PREFER_SERVICE, L"CreateInstance")) {
        acutPrintf(L"\nService %s is not available.\n", PREFER_SERVICE);
        return;
    }
    // Declared at function level so that the holder outlives the interface pointer, which is
    // released further down.
    OutsideHeldObject object(record, PREFER_SERVICE);
    if (!object.get()) {
        acutPrintf(L"\nService %s gives no object.\n", PREFER_SERVICE);
        return;
    }
    void* slots = nullptr;
    // Slot 17 may only be called on an object that answers this interface id; an object without it
    // ends in the else branch instead of a call past its slots.
    if (object.get()->QueryInterface(IID_IPrefer6, &slots) == S_OK && slots) {
        // The void pointer is taken as the slot list without conversion, so the interface answered
        // must have exactly this layout.
        IPreferSlots* prefer = static_cast<IPreferSlots*>(slots);
        // The array has 25 elements so that an index equals the parameter's position counted from
        // 1: n[8] is the eighth output. Elements 0, 7, 12 and 15 stay unused, the last three
        // because texts stand at those positions.
        double n[25] = {0};
        // Zero-filled, as the numbers are, so an output the service leaves untouched prints as
        // empty text or 0.
        wchar_t layer[256] = {0}, database[256] = {0}, insulation[256] = {0};
        prefer->getParameterSetDb(&n[1], &n[2], &n[3], &n[4], &n[5], &n[6], layer, &n[8], &n[9], &n[10], &n[11],
                                  database, &n[13], &n[14], insulation, &n[16], &n[17], &n[18], &n[19], &n[20],
                                  &n[21], &n[22], &n[23], &n[24]);
        acutPrintf(L"\nPreferences: body %g, max length %g, min length %g, layer %s, insulation layer %s\n", n[1],
                   n[8], n[19], layer, insulation);
        // Gives back the reference that QueryInterface added; the holder's own reference is
        // separate.
        prefer->Release();
    } else {
        acutPrintf(L"\nService %s does not know slot 17.\n", PREFER_SERVICE);
    }
}

}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxRegisterAppMDIAware(pkt);
        // The packet is the module's application id. Without this call acrxUnloadModule refuses to
        // unload the module.
        acrxUnlockApplication(pkt);
        acedRegCmds()->addCommand(PREFS_CLIENT_GROUP, L"ZRNPREFSFILL", L"ZRNPREFSFILL", ACRX_CMD_MODAL, fillCommand);
        break;
    case AcRx::kUnloadAppMsg:
        // The command table holds a pointer to fillCommand, so the group has to go before the
        // module's code is unloaded.
        acedRegCmds()->removeGroup(PREFS_CLIENT_GROUP);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
