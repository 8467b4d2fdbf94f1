#include "graphic/core/zarnPrefLookup.h"

#include "RaventoNew/clZarnServer.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "graphic/core/zarnPreferSlots.h"

namespace {

// Caller-owned outputs of a parameter set: numbers, and the three texts.
// The texts start empty rather than cleared whole: 24 KB to clear at every
// ask of every part built.
struct PreferOutputs {
    double n[20] = {};
    wchar_t layer[kPreferTextLength];   // output 7
    wchar_t path[kPreferTextLength];    // output 12
    wchar_t text15[kPreferTextLength];  // output 15
    PreferOutputs() { layer[0] = path[0] = text15[0] = L'\0'; }
};

// Asks the service object for one interface and runs call on it; every
// pointer obtained is released again.
template <class Interface, class Call>
bool withPreferInterface(const IID& iid, Call call) {
    clZarnServer server(kPreferModuleName, kPreferServiceName);
    ZarnIUnknown* object = server.createServiceObject();
    if (object == nullptr) return false;
    void* raw = nullptr;
    bool called = false;
    if (object->QueryInterface(iid, &raw) == S_OK && raw != nullptr) {
        Interface* itf = static_cast<Interface*>(static_cast<ZarnIUnknown*>(raw));
        call(itf);  // the parameter-set slots cannot fail; their outputs count
        called = true;
        itf->Release();
    }
    server.releaseServiceObject();
    return called;
}

// A number output truncated to a short; values a short cannot hold (or NaN)
// count as 0 rather than as undefined conversions.
Adesk::Int16 truncatedFlag(double value) {
    if (!(value > -32768.0 && value < 32768.0)) return 0;
    return static_cast<Adesk::Int16>(value);
}

}  // namespace

void readGraphicPrefs() {
    setGlobalLayer(L"0");
    setGlobalDisplay2d(2);
    if (isDirectMode()) return;
    PreferOutputs out;
    const bool ok = withPreferInterface<IPrefer3>(kIID_IPrefer3, [&out](IPrefer3* p) {
        return p->getParameterSet(&out.n[1], &out.n[2], &out.n[3], &out.n[4], &out.n[5], &out.n[6],
                                  out.layer, &out.n[8], &out.n[9], &out.n[10], &out.n[11], out.path,
                                  &out.n[13], &out.n[14], out.text15, &out.n[16]);
    });
    if (!ok) return;
    out.layer[kPreferTextLength - 1] = L'\0';
    setGlobalLayer(out.layer);
    setGlobalDisplay2d(truncatedFlag(out.n[16]));
}

void readExtraPrefs() {
    setExtraPrefFlags(1, 0, 0);
    if (isDirectMode()) return;
    PreferOutputs out;
    const bool ok = withPreferInterface<IPrefer8>(kIID_IPrefer8, [&out](IPrefer8* p) {
        return p->getParameterSetFlags(&out.n[1], &out.n[2], &out.n[3], &out.n[4], &out.n[5],
                                       &out.n[6], out.layer, &out.n[8], &out.n[9], &out.n[10],
                                       &out.n[11], out.path, &out.n[13], &out.n[14], out.text15,
                                       &out.n[16], &out.n[17], &out.n[18], &out.n[19]);
    });
    if (!ok) return;
    setExtraPrefFlags(truncatedFlag(out.n[17]), truncatedFlag(out.n[18]),
                      truncatedFlag(out.n[19]));
}
