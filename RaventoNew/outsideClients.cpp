/*
 * Forwards requests for layer names, drawing settings, database paths, messages, dialogs and
 * version information to services in outside modules. Object services go through OutsideCall,
 * which creates the object, asks it for one interface and releases both at the end of the scope;
 * the settings and version services are plain functions looked up by name. Texts are copied while
 * the provider is still held. Paths make a round trip through PathExchange, since the provider
 * writes into the buffer it receives. The message functions that return a reference or pointer
 * keep their text in static storage.
 */
#include "RaventoNew/outsideClients.h"

#include <cwchar>
#include <vector>

#include "RaventoNew/clZarnServer.h"
#include "RaventoNew/ZarnIUnknown.h"
#include "win/com.h"

// The slot lists of the outside interfaces have external linkage on purpose:
// in an anonymous namespace the compiler may conclude that nothing can
// implement them and turn every call into a pure-virtual call.
namespace outside_slots {

// Module and service names the outside modules register.
#define LAYER_KEY_MODULE ACRX_T("zrn_mhflm")
#define LAYER_KEY_SERVICE ACRX_T("zrn_flm")
#define SETTINGS_MODULE ACRX_T("Qbx_Set_read")
#define SETTINGS_SERVICE ACRX_T("Qbx_Set_Service")
#define SETTINGS_FUNCTION ACRX_T("qbx_setread")
#define OLD_DATABASE_MODULE ACRX_T("mrv_olddb01")
#define OLD_DATABASE_SERVICE ACRX_T("Zarn_Olddatabase_Service")
#define MESSAGE_MODULE ACRX_T("mrv_msg01")
#define MESSAGE_SERVICE ACRX_T("Zarn_Message_Service")
#define LAYER_DIALOG_MODULE ACRX_T("mrv_layer01")
#define LAYER_DIALOG_SERVICE ACRX_T("mrv_Layer_DialogBox_Service")
#define VERSION_MODULE ACRX_T("qbx_version")
#define VERSION_SERVICE ACRX_T("Version_Service")

// The slots of the outside interfaces this module calls; slots it does not
// call are declared only to keep the ones after them in place.
#define RESERVED_SLOT(n) virtual int reservedSlot##n() = 0;

// 972BAF47-594D-49EA-86E4-01C21D0595CD
constexpr IID IID_ZrnFlm = {0x972BAF47, 0x594D, 0x49EA, {0x86, 0xE4, 0x01, 0xC2, 0x1D, 0x05, 0x95, 0xCD}};
// The numbers behind the methods are vtable positions, and the first one declared after the base
// is 4. The order of declaration is the contract with the provider: inserting, removing or moving
// a method makes the calls after it land in the wrong slot.
struct IZrnFlmSlots : ZarnIUnknown {
    virtual int requestLayerName(int mode, BSTR request, BSTR* answer) = 0;  // 4
};

// 6D3C2C70-0051-11D2-B297-00A024341E6E
constexpr IID IID_OldDatabase = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x97, 0x00, 0xA0, 0x24, 0x34, 0x1E, 0x6E}};
// 8D3C2C70-0071-21D2-B384-04A127411E3E
constexpr IID IID_OldDatabaseFolder = {0x8D3C2C70, 0x0071, 0x21D2, {0xB3, 0x84, 0x04, 0xA1, 0x27, 0x41, 0x1E, 0x3E}};
// The ten reserved entries fill positions 4 to 13, which puts the file picker at 14 and the
// confirmation at 15.
struct IOldDatabaseSlots : ZarnIUnknown {
    RESERVED_SLOT(04) RESERVED_SLOT(05) RESERVED_SLOT(06) RESERVED_SLOT(07) RESERVED_SLOT(08)
    RESERVED_SLOT(09) RESERVED_SLOT(10) RESERVED_SLOT(11) RESERVED_SLOT(12) RESERVED_SLOT(13)
    virtual void pickDatabaseFile(WCHAR* path) = 0;    // 14
    virtual int confirmDatabaseFile(WCHAR* path) = 0;  // 15
};
// Inherits positions 4 to 15 and continues with 17 fillers, 16 to 32, so that the folder picker
// lands on 33. It is requested under its own IID, not under that of the base.
struct IOldDatabaseFolderSlots : IOldDatabaseSlots {
    RESERVED_SLOT(16) RESERVED_SLOT(17) RESERVED_SLOT(18) RESERVED_SLOT(19) RESERVED_SLOT(20)
    RESERVED_SLOT(21) RESERVED_SLOT(22) RESERVED_SLOT(23) RESERVED_SLOT(24) RESERVED_SLOT(25)
    RESERVED_SLOT(26) RESERVED_SLOT(27) RESERVED_SLOT(28) RESERVED_SLOT(29) RESERVED_SLOT(30)
    RESERVED_SLOT(31) RESERVED_SLOT(32)
    virtual void pickDatabaseFolder(WCHAR* path) = 0;  // 33
};

// 6D3C2C70-0051-11D2-B395-01A164341E6E
constexpr IID IID_Message = {0x6D3C2C70, 0x0051, 0x11D2, {0xB3, 0x95, 0x01, 0xA1, 0x64, 0x34, 0x1E, 0x6E}};
// Position 14 has to be called before 16: getMessageText asks for a text only after the resource
// path was accepted.
struct IMessageSlots : ZarnIUnknown {
    RESERVED_SLOT(04) RESERVED_SLOT(05) RESERVED_SLOT(06) RESERVED_SLOT(07) RESERVED_SLOT(08)
    RESERVED_SLOT(09) RESERVED_SLOT(10) RESERVED_SLOT(11) RESERVED_SLOT(12) RESERVED_SLOT(13)
    virtual BOOL acceptResourceModule(const WCHAR* path) = 0;     // 14
    RESERVED_SLOT(15)
    virtual const WCHAR* messageText(unsigned int number) = 0;    // 16
};

// 6D3C2C70-0051-11D2-B297-00A054221E6E
constexpr IID IID_LayerDialogAt = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x97, 0x00, 0xA0, 0x54, 0x22, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B293-01A052621E6E
constexpr IID IID_LayerDialog = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x93, 0x01, 0xA0, 0x52, 0x62, 0x1E, 0x6E}};
struct ILayerDialogAtSlots : ZarnIUnknown {
    RESERVED_SLOT(04)
    virtual int layerDialogAt(void* first, void* second, int a, int b) = 0;  // 5
};
// Extends the list above by one position, yet the two are requested with different IIDs, so each
// caller must pair its slot type with the matching IID.
struct ILayerDialogSlots : ILayerDialogAtSlots {
    virtual void layerDialog() = 0;  // 6
};

}  // namespace outside_slots

namespace {

using namespace outside_slots;

// The casts from a looked-up symbol to these types are unchecked, so signature and parameter order
// must match the export. Here the scale comes first, while readScaleAndUnit takes the unit first.
typedef void (*SettingsReadFn)(double* scale, int* unit);
typedef void (*ShowVersionInfoFn)(void* window);
typedef void (*ShowVersionInfoInWndFn)(void* window, Adesk::Int64 value);
typedef void (*ReadHistoryFileFn)(void* window, Adesk::Int64 value);

// Copies at most size - 1 characters and terminates (nothing for size 0).
void copyBounded(ACHAR* destination, std::size_t size, const WCHAR* source, std::size_t sourceLength)
{
    if (!destination || size == 0)
        return;
    std::size_t n = source ? sourceLength : 0;
    // One place is kept for the terminator: with size 4 and a source of 6 characters, 3 are copied
    // and the terminator goes to index 3. A null source gives an empty string.
    if (n > size - 1)
        n = size - 1;
    if (n)
        std::wmemcpy(destination, source, n);
    destination[n] = L'\0';
}

void copyBounded(ACHAR* destination, std::size_t size, const WCHAR* source)
{
    // The scan stops after size characters, since more could not be copied anyway.
    copyBounded(destination, size, source, source ? wcsnlen(source, size) : 0);
}

// One object of an outside service, asked for one interface: releases the
// interface and the object (with its dependency) on every path.
template <class Slots>
class OutsideCall {
public:
    OutsideCall(const ACHAR* module, const ACHAR* service, REFIID iid) : m_server(module, service)
    {
        // Either step can fail. Without an object there is no query, and after a failed query the
        // slot pointer is reset, so the bool operator is the one test a caller needs before using
        // the arrow.
        m_object = m_server.createServiceObject();
        if (m_object && m_object->QueryInterface(iid, reinterpret_cast<void**>(&m_slots)) != S_OK)
            m_slots = nullptr;
    }
    ~OutsideCall()
    {
        // The interface goes first, while the object and its module are still held; m_server is
        // destroyed only after this body has run.
        if (m_slots)
            m_slots->Release();
        if (m_object)
            m_server.releaseServiceObject();
    }
    OutsideCall(const OutsideCall&) = delete;
    OutsideCall& operator=(const OutsideCall&) = delete;

    // Does not check for null: test the call object first.
    Slots* operator->() const { return m_slots; }
    explicit operator bool() const { return m_slots != nullptr; }

private:
    clZarnServer m_server;
    ZarnIUnknown* m_object = nullptr;
    Slots* m_slots = nullptr;
};

// The provider works on a buffer of the size the protocol promises it; only
// that much comes back to the caller, cut to the caller's size.
struct PathExchange {
    WCHAR buffer[kUserDatabasePathSize];
    PathExchange(const ACHAR* path, std::size_t size)
    {
        // At most size characters of the caller's path are read, and at most 263 of them are kept,
        // whatever larger size the caller has.
        copyBounded(buffer, kUserDatabasePathSize, path, path ? wcsnlen(path, size) : 0);
    }
    void giveBack(ACHAR* path, std::size_t size)
    {
        // Ends the text even if the provider filled all 264 places. Without it the scan in
        // copyBounded could run past the buffer when the caller's size is larger.
        buffer[kUserDatabasePathSize - 1] = L'\0';
        copyBounded(path, size, buffer);
    }
};

}  // namespace

int getLayerNameByKey(const ACHAR* key, ACHAR* out, std::size_t outSize)
{
    // Written before any check, so each early return below leaves "0" in the destination.
    copyBounded(out, outSize, L"0");
    if (!key || std::wcspbrk(key, L";=") != nullptr)
        return 0;
    // The key 8.99.0.0.1 becomes "id=8.99.0.0.1;createonly=1;".
    const std::wstring request = std::wstring(L"id=") + key + L";" + L"createonly=1;";

    OutsideCall<IZrnFlmSlots> call(LAYER_KEY_MODULE, LAYER_KEY_SERVICE, IID_ZrnFlm);
    if (!call)
        return 0;
    BSTR requestText = SysAllocString(request.c_str());
    BSTR answer = nullptr;
    const int status = call->requestLayerName(1, requestText, &answer);
    SysFreeString(requestText);
    // A missing answer leaves the "0" in place, whatever the status says.
    if (!answer)
        return 0;
    // The length comes from the BSTR itself instead of a search for the terminator. An answer with
    // a failing status still counts as an answer: the text is emptied but the result is 1.
    if (status == 0)
        copyBounded(out, outSize, answer, SysStringLen(answer));
    else
        copyBounded(out, outSize, L"");
    // The answer belongs to this side once the call returns, so it is freed here, after the copy.
    SysFreeString(answer);
    return 1;
}

int getLayerNameByKeyString(const ACHAR* key, CString& out)
{
    std::vector<ACHAR> buffer(kOutsideTextSize, L'\0');
    const int result = getLayerNameByKey(key, buffer.data(), buffer.size());
    out = buffer.data();
    return result;
}

int readScaleAndUnit(int* unit, double* scale)
{
    // The service writes into locals that already hold the defaults, so a missing service still
    // gives the caller 1.0 and 1, and either output pointer may be null.
    double s = 1.0;
    int u = 1;
    clZarnServer server(SETTINGS_MODULE, SETTINGS_SERVICE);
    auto read = reinterpret_cast<SettingsReadFn>(server.getServiceSymbol(SETTINGS_FUNCTION));
    if (read)
        read(&s, &u);
    if (unit)
        *unit = u;
    if (scale)
        *scale = s;
    return read ? 1 : 0;
}

void pickUserDatabaseFile(ACHAR* path, std::size_t size)
{
    if (!path || size == 0)
        return;
    OutsideCall<IOldDatabaseSlots> call(OLD_DATABASE_MODULE, OLD_DATABASE_SERVICE, IID_OldDatabase);
    if (!call)
        return;
    // The provider starts from the caller's present path; if it leaves the buffer alone, the same
    // text comes back, cut to 263 characters at most.
    PathExchange exchange(path, size);
    call->pickDatabaseFile(exchange.buffer);
    exchange.giveBack(path, size);
}

int confirmUserDatabaseFile(ACHAR* path, std::size_t size)
{
    if (!path || size == 0)
        return 0;
    OutsideCall<IOldDatabaseSlots> call(OLD_DATABASE_MODULE, OLD_DATABASE_SERVICE, IID_OldDatabase);
    if (!call)
        return 0;
    PathExchange exchange(path, size);
    const int accepted = call->confirmDatabaseFile(exchange.buffer);
    // The buffer is copied back whether or not the path was accepted, so the caller's text can
    // change even when the result is 0.
    exchange.giveBack(path, size);
    return accepted;
}

void pickUserDatabaseFolder(ACHAR* path, std::size_t size)
{
    if (!path || size == 0)
        return;
    OutsideCall<IOldDatabaseFolderSlots> call(OLD_DATABASE_MODULE, OLD_DATABASE_SERVICE, IID_OldDatabaseFolder);
    if (!call)
        return;
    PathExchange exchange(path, size);
    // The provider is told no size; it gets the full 264 places of the exchange buffer, not the
    // caller's possibly smaller one.
    call->pickDatabaseFolder(exchange.buffer);
    exchange.giveBack(path, size);
}

CString getMessageText(unsigned int number, const ACHAR* resourceModulePath)
{
    OutsideCall<IMessageSlots> call(MESSAGE_MODULE, MESSAGE_SERVICE, IID_Message);
    if (!call)
        return CString();
    if (!call->acceptResourceModule(resourceModulePath ? resourceModulePath : L""))
        return CString();
    const WCHAR* text = call->messageText(number);
    if (!text)
        return CString();
    // The provider keeps ownership of its text. The CString takes its own copy before the call
    // object goes out of scope, with at most 1023 characters.
    return CString(text, static_cast<int>(wcsnlen(text, kOutsideTextSize - 1)));
}

CString& getMessageString(unsigned int number, const ACHAR* resourceModulePath)
{
    // Callers share this one object, so a reference kept from an earlier call shows the newest
    // text.
    static CString message;
    message = getMessageText(number, resourceModulePath);
    return message;
}

ACHAR* getMessageBuffer(unsigned int number, const ACHAR* resourceModulePath)
{
    static ACHAR message[kOutsideTextSize];
    const CString text = getMessageText(number, resourceModulePath);
    // Separate from the string in getMessageString, so the two forms do not overwrite each other.
    // The 1023 characters getMessageText allows fit with their terminator.
    copyBounded(message, kOutsideTextSize, text.GetString(), static_cast<std::size_t>(text.GetLength()));
    return message;
}

void showLayerDialog()
{
    OutsideCall<ILayerDialogSlots> call(LAYER_DIALOG_MODULE, LAYER_DIALOG_SERVICE, IID_LayerDialog);
    if (call)
        call->layerDialog();
}

int callLayerDialog(int flag, void* first, Adesk::Int64 unused, void* second, int a, int b)
{
    // Answers 1 without loading anything, so a result of 1 does not prove that a dialog was shown.
    if (flag == 0)
        return 1;
    return callLayerDialogAt(first, unused, second, a, b);
}

int callLayerDialogAt(void* first, Adesk::Int64 /*unused*/, void* second, int a, int b)
{
    OutsideCall<ILayerDialogAtSlots> call(LAYER_DIALOG_MODULE, LAYER_DIALOG_SERVICE, IID_LayerDialogAt);
    if (!call)
        return 0;
    return call->layerDialogAt(first, second, a, b);
}

namespace {

// The version service is loaded for one call only; the "acad" host unloads
// it again when this call loaded it.
template <class Fn, class... Args>
void callVersionFunction(const ACHAR* symbol, Args... args)
{
    clZarnServer server(VERSION_MODULE, VERSION_SERVICE);
    auto fn = reinterpret_cast<Fn>(server.getServiceSymbol(symbol));
    if (!fn)
        return;
    // The function lives in the module that the next line may unload, so it must have returned
    // first and its pointer must not be kept.
    fn(args...);
    server.unloadIfLoadedHere();
}

}  // namespace

void callShowVersionInfo(void* window)
{
    // The function type is named explicitly because only the argument types can be deduced; the
    // two have to agree.
    callVersionFunction<ShowVersionInfoFn>(ACRX_T("ShowVersionInfo"), window);
}

void callShowVersionInfoInWnd(void* window, Adesk::Int64 value)
{
    callVersionFunction<ShowVersionInfoInWndFn>(ACRX_T("ShowVersionInfoInWnd"), window, value);
}

void callReadHistoryFile(void* window, Adesk::Int64 value)
{
    callVersionFunction<ReadHistoryFileFn>(ACRX_T("ReadHistoryFile"), window, value);
}
