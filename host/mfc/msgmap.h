// Message maps: each window class lists the notifications it handles in a
// static table that chains to its base class's table, so a page answers a
// control's notification with the handler its class declares.
#pragma once
#include "mfc/afxconst.h"
#include "mfc/cobject.h"

class CCmdTarget;
// The four handler shapes a table can hold. Handlers of derived classes are cast to these
// CCmdTarget pointers, so an entry may only be called on an object of the class whose map lists
// it, which holds when the search starts from the object's own GetMessageMap.
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CCmdTarget::*AFX_PMSG_U)(UINT);
typedef void (CCmdTarget::*AFX_PMSG_B)(BOOL);
typedef BOOL (CCmdTarget::*AFX_PMSG_HELP)(HELPINFO*);

// Tells the dispatcher which of the four pointers in an entry is filled. A new handler shape needs
// a value here, a pointer field, an afxMapEntry overload and a case in DispatchMessageEntry.
enum AfxSig { AfxSig_end = 0, AfxSig_vv, AfxSig_vu, AfxSig_vb, AfxSig_bHELPINFO };

// A notification reflected back to the control that sent it.
#define WM_REFLECT_COMMAND 0xBC11u

// One row of a map. Only the pointer that nSig names is set and the others are null, so nSig and
// the pointer must always be set together.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_REFLECT_COMMAND or a window message
    UINT nCode;     // notification code (WM_COMMAND and reflections)
    UINT nID;       // first control id
    UINT nLastID;   // last control id (ranges)
    AfxSig nSig;
    AFX_PMSG pfn;
    AFX_PMSG_U pfnU;
    AFX_PMSG_B pfnB;
    AFX_PMSG_HELP pfnHelp;
};

struct AFX_MSGMAP {
    // The base map is reached through a function, so it is built when first asked for and does not
    // depend on the order in which source files are initialised. Null marks the root.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The type of the handler pointer selects the overload, and the overload sets the matching nSig,
// so the macros need not name a signature.
inline AFX_MSGMAP_ENTRY afxMapEntry(UINT msg, UINT code, UINT id, UINT last, AFX_PMSG f) {
    return {msg, code, id, last, AfxSig_vv, f, nullptr, nullptr, nullptr};
}
inline AFX_MSGMAP_ENTRY afxMapEntry(UINT msg, UINT code, UINT id, UINT last, AFX_PMSG_U f) {
    return {msg, code, id, last, AfxSig_vu, nullptr, f, nullptr, nullptr};
}
inline AFX_MSGMAP_ENTRY afxMapEntry(UINT msg, UINT code, UINT id, UINT last, AFX_PMSG_B f) {
    return {msg, code, id, last, AfxSig_vb, nullptr, nullptr, f, nullptr};
}
inline AFX_MSGMAP_ENTRY afxMapEntry(UINT msg, UINT code, UINT id, UINT last, AFX_PMSG_HELP f) {
    return {msg, code, id, last, AfxSig_bHELPINFO, nullptr, nullptr, nullptr, f};
}
// Has to close every entry table, since the search stops only at AfxSig_end.
inline AFX_MSGMAP_ENTRY afxMapEnd() {
    return {0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr, nullptr};
}

class ARXHOST_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // The handler entry for a message, searched from this class to its bases.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    // Runs the handler of a command or control notification; FALSE when the
    // class has none.
    BOOL DispatchCommand(UINT message, UINT code, UINT id);
    // Runs a plain window-message handler (WM_CLOSE, WM_CANCELMODE ...).
    BOOL DispatchMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT id, WPARAM wParam, LPARAM lParam,
                              LRESULT* result);

protected:
    // The static form names the map of one fixed class, which is what a derived map links to. The
    // virtual form returns the map of the object's real class, where a search begins.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Leaves the access level at protected, so members declared after it in a class need their own
// access label.
#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const AFX_MSGMAP* GetThisMessageMap();    \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// Opens GetThisMessageMap and its entry table, which END_MESSAGE_MAP must close. The entry macros
// in between rely on the ThisClass typedef made here. baseClass must be a class with its own map
// or one inherited from CCmdTarget; naming a class further up would skip the handlers in between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                   \
        typedef theClass ThisClass __attribute__((unused));                            \
        typedef baseClass TheBaseClass;                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
        afxMapEnd()};                                                                  \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                            \
    }

// The code 0 equals BN_CLICKED, so this also catches a button click with that id. The static_cast
// makes a handler of the wrong shape a compile error.
#define ON_COMMAND(id, memberFxn) \
    afxMapEntry(WM_COMMAND, 0, (UINT)(id), (UINT)(id), static_cast<AFX_PMSG>(&ThisClass::memberFxn)),
// The handler receives the id, so that one method can tell the controls of the range apart.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    afxMapEntry(WM_COMMAND, 0, (UINT)(id), (UINT)(idLast), static_cast<AFX_PMSG_U>(&ThisClass::memberFxn)),
#define ON_CONTROL(code, id, memberFxn) \
    afxMapEntry(WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), static_cast<AFX_PMSG>(&ThisClass::memberFxn)),
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                      \
    afxMapEntry(WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), \
                static_cast<AFX_PMSG_U>(&ThisClass::memberFxn)),
// Ids stay 0, because the control handles its own notification and the search does not compare ids
// for it.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    afxMapEntry(WM_REFLECT_COMMAND, (UINT)(code), 0, 0, static_cast<AFX_PMSG>(&ThisClass::memberFxn)),

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// The window-message macros take no handler name: the class must declare a method with exactly the
// name used here.
#define ON_WM_CLOSE() afxMapEntry(WM_CLOSE, 0, 0, 0, static_cast<AFX_PMSG>(&ThisClass::OnClose)),
#define ON_WM_DESTROY() afxMapEntry(WM_DESTROY, 0, 0, 0, static_cast<AFX_PMSG>(&ThisClass::OnDestroy)),
#define ON_WM_CANCELMODE() \
    afxMapEntry(WM_CANCELMODE, 0, 0, 0, static_cast<AFX_PMSG>(&ThisClass::OnCancelMode)),
// The handler's BOOL is taken from the message's wParam.
#define ON_WM_ENDSESSION() \
    afxMapEntry(WM_ENDSESSION, 0, 0, 0, static_cast<AFX_PMSG_B>(&ThisClass::OnEndSession)),
#define ON_WM_HELPINFO() \
    afxMapEntry(WM_HELP, 0, 0, 0, static_cast<AFX_PMSG_HELP>(&ThisClass::OnHelpInfo)),
