// The preference service as an outside client sees it: the slot list alone,
// declared here as any client module declares it, with the identifiers the
// service answers. Nothing of the module's own headers is used.
#pragma once
#include "mfc/cstring.h"
#include "mfc/dialogdriver.h"
#include "rx/rxdict.h"
#include "rx/rxservice.h"
#include "win/com.h"

namespace client {

// 6D3C2C70-0051-11D2-B567-03A154221E6E
constexpr IID IID_IPrefer2 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA1, 0x54, 0x22, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B567-03A232211E6E
constexpr IID IID_IPrefer3 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA2, 0x32, 0x21, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B465-03A447262E6E
constexpr IID IID_IPrefer6 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x65, 0x03, 0xA4, 0x47, 0x26, 0x2E, 0x6E}};
// 6D3C2C70-0052-11D3-B465-03A441312E6E
constexpr IID IID_IPrefer8 = {0x6D3C2C70, 0x0052, 0x11D3, {0xB4, 0x65, 0x03, 0xA4, 0x41, 0x31, 0x2E, 0x6E}};
// 6D3C2C70-0052-12D3-B238-02A671452E6E
constexpr IID IID_IPrefer14 = {0x6D3C2C70, 0x0052, 0x12D3, {0xB2, 0x38, 0x02, 0xA6, 0x71, 0x45, 0x2E, 0x6E}};
// An identifier of the graphic module's chain, which this service does not know.
constexpr IID IID_Foreign = {0x6D3C2C70, 0x0052, 0x11D3, {0xB5, 0x91, 0x00, 0xB0, 0x74, 0x34, 0x2E, 0x6E}};

// The first fifteen outputs shared by the dialog and parameter-set slots, in order. Numbers 7, 12
// and 15 are texts, the others doubles.
#define CLIENT_COMMON double*, double*, double*, double*, double*, double*, wchar_t*, double*, double*, \
                      double*, double*, wchar_t*, double*, double*, wchar_t*

// Slots 0-31 of the chain, in order.
struct Prefer : public IUnknown {
    // IUnknown takes vtable slots 0 to 2, so this is slot 3. Calls go by position alone:
    // inserting, removing or reordering a declaration would send every later call to the wrong
    // method without a compile error.
    virtual CString getVersionString() = 0;                                                   // 3
    // Has to stay declared even if no client calls it, because it holds slot 4 and keeps those
    // after it in place.
    virtual int reservedMethod(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                               void*, void*, void*, void*, void*, void*, void*, void*, void*, void*) = 0;  // 4
    // The five doubles after the common part are outputs 16 to 20. The longer variants below
    // continue the same numbering.
    virtual int showDialog(CLIENT_COMMON, double*, double*, double*, double*, double*) = 0;   // 5
    virtual int getItemReal(const wchar_t*, const wchar_t*, int, double*) = 0;                // 6
    virtual int getItemFloat(const wchar_t*, const wchar_t*, int, float*) = 0;                // 7
    virtual int getItemText(const wchar_t*, const wchar_t*, int, wchar_t*) = 0;               // 8
    virtual int getItemInt(const wchar_t*, const wchar_t*, int, int*) = 0;                    // 9
    virtual int getItemString(const wchar_t*, const wchar_t*, int, CString&) = 0;             // 10
    virtual int getParameterSetV1(CLIENT_COMMON, double*, double*, double*, double*, double*) = 0;  // 11
    virtual int getParameterSet(CLIENT_COMMON, double*) = 0;                                  // 12
    virtual int setDisplay2dParameter(int*) = 0;                                              // 13
    virtual int setParameter7(int*) = 0;                                                      // 14
    virtual int getPressureSettings(int*, int*, int*) = 0;                                    // 15
    virtual int showDialogExt(CLIENT_COMMON, double*, double*, double*, double*, double*, double*, double*,
                              double*) = 0;                                                   // 16
    virtual int getParameterSetDb(CLIENT_COMMON, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*) = 0;                             // 17
    virtual int getParameterSetExt(CLIENT_COMMON, double*, double*, double*, double*, double*, double*) = 0;  // 18
    virtual int getParameterSetFlags(CLIENT_COMMON, double*, double*, double*, double*) = 0;  // 19
    virtual void getInsulationLayerName(wchar_t*) = 0;                                        // 20
    virtual void getParameterText13(wchar_t*) = 0;                                            // 21
    virtual int getParameterSetV4(CLIENT_COMMON, double*) = 0;                                // 22
    virtual void getLayerNameItem8(wchar_t*) = 0;                                             // 23
    virtual void getUserDatabase(double*, wchar_t*) = 0;                                      // 24
    virtual void getDatabaseLayerDefaults(wchar_t*, wchar_t*) = 0;                            // 25
    virtual void setInsulationLayerName(const wchar_t*) = 0;                                  // 26
    virtual void getUserDatabaseFull(double*, wchar_t*, wchar_t*) = 0;                        // 27
    virtual int showDialogFull(CLIENT_COMMON, double*, double*, double*, double*, double*, double*, double*,
                               double*, double*, double*) = 0;                                // 28
    // The longest list: eleven doubles after the common fifteen, which makes 26 outputs and sets
    // the size of Outputs::n.
    virtual int getParameterSetDbFull(CLIENT_COMMON, double*, double*, double*, double*, double*, double*,
                                      double*, double*, double*, double*, double*) = 0;       // 29
    virtual void getLocalNetworkFlag(double*) = 0;                                            // 30
    virtual void setLocalNetworkFlag(double*) = 0;                                            // 31
};

// Outputs of a parameter-set slot: numbers by output number, the three texts apart.
struct Outputs {
    // Preset in every number, so a test can tell an output the service left alone from one it set
    // to zero.
    static constexpr double kUntouched = -12345.0;
    // Indexed by output number from 1 to 26. Element 0 is unused, and 7, 12 and 15 keep their
    // preset because those outputs are texts.
    double n[27];
    wchar_t t7[256], t12[256], t15[256];
    Outputs()
    {
        for (double& d : n)
            d = kUntouched;
        // Each text starts as "?" with its terminator, so an untouched text differs from one the
        // service emptied and can still be read as a string.
        t7[0] = t12[0] = t15[0] = L'?';
        t7[1] = t12[1] = t15[1] = 0;
    }
};
// Passes the arguments in the order of CLIENT_COMMON; the two macros have to be changed together.
// The argument is used many times, so give it a plain variable.
#define CLIENT_OUTPUTS(o) &o.n[1], &o.n[2], &o.n[3], &o.n[4], &o.n[5], &o.n[6], o.t7, &o.n[8], &o.n[9], \
                          &o.n[10], &o.n[11], o.t12, &o.n[13], &o.n[14], o.t15

// The signature under which the service's CreateInstance symbol is called. The symbol lookup gives
// an untyped address, so the compiler cannot check that the two agree.
typedef IUnknown* (*CreateFn)();

// A service object held as an outside module holds it: a dependency on the
// service while the object lives.
class HeldPrefer {
public:
    // When the service is not registered or its symbol is not found, m_object stays null. The
    // constructor reports nothing; callers notice it by object() or as() giving null.
    HeldPrefer()
    {
        m_record = AcRxService::cast(acrxServiceDictionary()->at(L"mrv_Prefer_Service"));
        auto factory = reinterpret_cast<CreateFn>(acrxGetServiceSymbolAddr(L"mrv_Prefer_Service", L"CreateInstance"));
        if (!m_record || !factory)
            return;
        // Registered before the factory runs, so the service already counts as in use when its
        // code is first called.
        m_record->addDependency();
        m_object = factory();
    }
    ~HeldPrefer()
    {
        if (m_object) {
            m_record->removeDependency();
            m_object->Release();
        }
    }
    // Lends the pointer without adding a reference. It is valid only while this holder lives, and
    // the caller must not release it.
    IUnknown* object() const { return m_object; }
    // The interface for a slot, released by the caller.
    client::Prefer* as(const IID& iid) const
    {
        void* p = nullptr;
        // Null means either that there is no service object or that the service does not answer
        // this identifier, as is expected for IID_Foreign.
        if (!m_object || m_object->QueryInterface(iid, &p) != S_OK)
            return nullptr;
        // QueryInterface gives an untyped pointer. The cast is right only because Prefer repeats
        // the service's slot order; nothing checks it at run time.
        return static_cast<client::Prefer*>(p);
    }

private:
    // Belongs to the service dictionary. The holder only adds and removes a dependency on it and
    // never deletes it.
    AcRxService* m_record = nullptr;
    IUnknown* m_object = nullptr;
};

// Slot 5 with the user played by the handler; the outputs land in o. -1 when
// the service gives no interface for it.
inline int showPreferDialog(Outputs& o, HostDialogHandler handler)
{
    // Queued before the call, because the dialog runs inside showDialog and needs its handler by
    // then.
    hostPushDialogHandler(std::move(handler));
    HeldPrefer held;
    Prefer* p = held.as(IID_IPrefer2);
    if (!p)
        return -1;
    // Outputs 1 to 15 come from the macro, 16 to 20 are the five doubles of slot 5. Elements 21 to
    // 26 are not passed and keep kUntouched.
    const int result = p->showDialog(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]);
    // Gives back the reference that as() obtained. The holder's own reference goes afterwards,
    // when held is destroyed on return.
    p->Release();
    return result;
}

}  // namespace client
