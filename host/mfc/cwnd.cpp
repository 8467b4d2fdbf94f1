/*
 * Implements CWnd on top of window records kept by the afxwnd layer: text, style, enabled and
 * visible state live in the HWND__ record, and a CWnd holds just the handle. The record's owner
 * points back at the object that gets its messages; subclassing moves that pointer. Methods reach
 * the record through GetSafeHwnd, which gives null once the window is gone. Messages run
 * synchronously, from SendMessage to WindowProc, then to OnCommand, a message map entry or a
 * built-in default.
 */
#include "mfc/cwnd.h"

#include <cwchar>

#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "mfc/windowstate.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr) {}

// The handle may have died before this object, so isAlive has to come before any read through it.
// If another object has since subclassed the window, owner differs and is left alone. The made
// test keeps owner from pointing at this object while it is being destroyed.
CWnd::~CWnd() {
    if (afxwnd::isAlive(m_hWnd) && m_hWnd->owner == this) {
        // The window outlives this object: its messages go back to the
        // object the layer made for it, or nowhere.
        m_hWnd->owner = (m_hWnd->made && m_hWnd->made.get() != this) ? m_hWnd->made.get() : nullptr;
    }
    m_hWnd = nullptr;
}

// m_hWnd can outlast its window, so use this rather than the raw member before reading the record.
HWND CWnd::GetSafeHwnd() const { return afxwnd::isAlive(m_hWnd) ? m_hWnd : nullptr; }

CWnd* CWnd::FromHandle(HWND wnd) { return afxwnd::ownerOf(wnd); }

BOOL CWnd::Attach(HWND wnd) { return SubclassWindow(wnd); }

HWND CWnd::Detach() { return UnsubclassWindow(); }

// A dead handle is refused before anything changes, so the present binding survives a failure. The
// object that owned wnd before isn't told and keeps its m_hWnd; the owner tests in the destructor
// and in UnsubclassWindow stop it from taking the window away again.
BOOL CWnd::SubclassWindow(HWND wnd) {
    if (!afxwnd::isAlive(wnd)) return FALSE;
    if (m_hWnd && m_hWnd != wnd) UnsubclassWindow();
    m_hWnd = wnd;
    wnd->owner = this;
    // Runs after both links are set, so an override can already use the window.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    return SubclassWindow(afxwnd::findChild(parent->GetSafeHwnd(), id));
}

// Returns the live handle, or null if the window is gone. The window itself stays and goes back to
// the object the layer made for it, if there is one.
HWND CWnd::UnsubclassWindow() {
    HWND wnd = GetSafeHwnd();
    if (wnd && wnd->owner == this)
        wnd->owner = (wnd->made && wnd->made.get() != this) ? wnd->made.get() : nullptr;
    m_hWnd = nullptr;
    return wnd;
}

void CWnd::PreSubclassWindow() {}

// Gives the object that currently owns the control, so after SubclassDlgItem it is the subclassing
// object.
CWnd* CWnd::GetDlgItem(int id) const {
    return afxwnd::ownerOf(afxwnd::findChild(GetSafeHwnd(), static_cast<UINT>(id)));
}

int CWnd::GetDlgCtrlID() const {
    HWND w = GetSafeHwnd();
    return w ? static_cast<int>(w->id) : 0;
}

CWnd* CWnd::GetParent() const {
    HWND w = GetSafeHwnd();
    return w ? afxwnd::ownerOf(w->parent) : nullptr;
}

BOOL CWnd::IsWindow() const { return GetSafeHwnd() != nullptr; }

// Returns whether the window was disabled before, not whether the call worked: disabling an
// enabled window gives FALSE. A window that holds the focus loses it when disabled.
BOOL CWnd::EnableWindow(BOOL enable) {
    HWND w = GetSafeHwnd();
    if (!w) return FALSE;
    BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    if (!w->enabled && afxwnd::focus() == w) afxwnd::setFocus(nullptr);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    HWND w = GetSafeHwnd();
    return w && w->enabled;
}

// Returns the earlier visibility. Any command but SW_HIDE simply shows the window.
BOOL CWnd::ShowWindow(int cmdShow) {
    HWND w = GetSafeHwnd();
    if (!w) return FALSE;
    BOOL wasVisible = w->visible;
    w->visible = cmdShow != SW_HIDE;
    if (!w->visible && afxwnd::focus() == w) afxwnd::setFocus(nullptr);
    return wasVisible;
}

// A window counts as visible only if its parents up to the top are too. Without a live window the
// loop never runs, hence the second handle test at the end.
BOOL CWnd::IsWindowVisible() const {
    for (HWND w = GetSafeHwnd(); w; w = w->parent)
        if (!w->visible) return FALSE;
    return GetSafeHwnd() != nullptr;
}

void CWnd::SetWindowText(LPCTSTR text) {
    HWND w = GetSafeHwnd();
    if (!w) return;
    std::wstring t = text ? text : L"";
    if (w->kind == HWND__::kComboBox && afxwnd::isDropList(w)) {
        // A drop-down list shows only its entries: a text that is one
        // selects it, any other changes nothing.
        int found = afxwnd::findItem(w, -1, t, true);
        if (found >= 0) afxwnd::setCurSel(w, found);
        return;
    }
    w->text = t;
    // Keeps the selection in step with the new text, so it doesn't stay on an entry that no longer
    // matches.
    if (w->kind == HWND__::kComboBox) w->curSel = afxwnd::findItem(w, -1, t, true);
    // Setting an edit's text from code sends EN_CHANGE, as the system does.
    if (w->kind == HWND__::kEdit) afxwnd::notifyParent(w, EN_CHANGE);
}

void CWnd::GetWindowText(CString& text) const {
    HWND w = GetSafeHwnd();
    text = w ? w->text.c_str() : L"";
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    if (!buffer || maxCount <= 0) return 0;
    HWND w = GetSafeHwnd();
    std::wstring t = w ? w->text : std::wstring();
    // maxCount includes the terminator: "Hello" with maxCount 4 copies 3 characters, stores "Hel"
    // and returns 3.
    size_t n = std::min(t.size(), static_cast<size_t>(maxCount - 1));
    wmemcpy(buffer, t.c_str(), n);
    buffer[n] = L'\0';
    return static_cast<int>(n);
}

int CWnd::GetWindowTextLength() const {
    HWND w = GetSafeHwnd();
    return w ? static_cast<int>(w->text.size()) : 0;
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves, since afterwards the former holder can't be found.
    CWnd* previous = GetFocus();
    HWND w = GetSafeHwnd();
    if (w) afxwnd::setFocus(w);
    return previous;
}

CWnd* CWnd::GetFocus() { return afxwnd::ownerOf(afxwnd::focus()); }

DWORD CWnd::GetStyle() const {
    HWND w = GetSafeHwnd();
    if (!w) return 0;
    // EnableWindow and ShowWindow change the flags and not the stored style, so both bits are
    // dropped and rebuilt from the flags.
    DWORD s = w->style & ~(WS_DISABLED | WS_VISIBLE);
    if (!w->enabled) s |= WS_DISABLED;
    if (w->visible) s |= WS_VISIBLE;
    return s;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    HWND w = GetSafeHwnd();
    if (!w) return FALSE;
    DWORD before = w->style;
    // Removal comes before adding, so a bit named in both ends up set. The tests below follow the
    // same order for the enabled and visible flags.
    w->style = (w->style & ~remove) | add;
    if (remove & WS_DISABLED) w->enabled = true;
    if (add & WS_DISABLED) w->enabled = false;
    if (remove & WS_VISIBLE) w->visible = false;
    if (add & WS_VISIBLE) w->visible = true;
    return before != w->style;
}

BOOL CWnd::DestroyWindow() {
    HWND w = GetSafeHwnd();
    if (!w) return FALSE;
    // Sent while the window still exists, so a handler can read its controls. It goes to the
    // owner, which may be a different object from this one; a window without an owner is destroyed
    // silently.
    if (w->owner) w->owner->SendMessage(WM_DESTROY);
    afxwnd::destroy(w);
    return TRUE;
}

void CWnd::Invalidate(BOOL) {}
void CWnd::UpdateWindow() {}
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw ? 1 : 0); }

// The direction travels in the CDataExchange: TRUE moves control contents into members, FALSE the
// other way. DoDataExchange, empty here, is the place where a derived class lists its fields; the
// result is what the exchange reports afterwards.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Succeeded();
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (HWND w = afxwnd::findChild(GetSafeHwnd(), static_cast<UINT>(id)))
        if (w->kind == HWND__::kButton) w->check = static_cast<int>(check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    HWND w = afxwnd::findChild(GetSafeHwnd(), static_cast<UINT>(id));
    return (w && w->kind == HWND__::kButton) ? static_cast<UINT>(w->check) : 0;
}

// Works on direct children whose ids lie in the range, both ends included. With 10 to 12 and
// checkId 11, button 11 is checked and 10 and 12 are cleared; a checkId outside the range clears
// them all. Other kinds of buttons in the range are changed too, so keep their ids out of it.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    HWND self = GetSafeHwnd();
    if (!self) return;
    for (auto& child : self->children) {
        int id = static_cast<int>(child->id);
        if (child->kind == HWND__::kButton && id >= firstId && id <= lastId)
            child->check = id == checkId ? BST_CHECKED : BST_UNCHECKED;
    }
}

// Answers with the first checked button in child order, which need not be the lowest id; 0 means
// none.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    HWND self = GetSafeHwnd();
    if (!self) return 0;
    for (auto& child : self->children) {
        int id = static_cast<int>(child->id);
        if (child->kind == HWND__::kButton && id >= firstId && id <= lastId && child->check) return id;
    }
    return 0;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const {
    if (CWnd* item = GetDlgItem(id)) return item->GetWindowText(buffer, maxCount);
    if (buffer && maxCount > 0) buffer[0] = L'\0';
    return 0;
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    // Set first so that each early return reports failure; the 0 returned there could also be a
    // real value.
    if (translated) *translated = FALSE;
    CString text;
    if (!GetDlgItem(id)) return 0;
    GetDlgItemText(id, text);
    long long value = 0;
    if (!afxParseInteger(text, value)) return 0;
    if (!isSigned && value < 0) return 0;
    if (value > 0xFFFFFFFFLL || value < -0x80000000LL) return 0;
    if (translated) *translated = TRUE;
    // A negative value keeps its bits: "-5" read as signed returns 4294967291, which is -5 again
    // when cast to int. Read as unsigned it has already failed above.
    return static_cast<UINT>(value);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned) text.Format(L"%d", static_cast<int>(value));
    else text.Format(L"%u", value);
    SetDlgItemText(id, text);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return hostShowMessageBox(text, caption, type);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a live window a message is dropped with result 0; only WM_DESTROY still gets
    // through.
    if (!GetSafeHwnd() && message != WM_DESTROY) return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // No message queue: a posted message is handled at once.
    SendMessage(message, wParam, lParam);
    // The handler's own result is lost, and TRUE comes back even when no window took the message.
    return TRUE;
}

// Commands go to OnCommand before the map is searched for the message. For the rest a map entry
// comes first, so a WM_CLOSE handler replaces the OnClose call below; the defaults run only if no
// entry handled the message.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return OnCommand(wParam, lParam);
    LRESULT result = 0;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry && DispatchMessageEntry(entry, 0, wParam, lParam, &result)) return result;
    switch (message) {
    case WM_CLOSE: OnClose(); break;
    case WM_HELP: return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
    case WM_SETREDRAW: if (GetSafeHwnd()) m_hWnd->redraw = wParam != 0; break;
    default: break;
    }
    return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control or command id and the high word the notification code:
    // 0x03000065 is code 0x300 from id 101.
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    return DispatchCommand(WM_COMMAND, code, id);
}

// Offers a control its own notification through its own message map; the id is 0 because the
// control is the receiver.
BOOL CWnd::OnChildNotify(UINT code) { return DispatchCommand(WM_REFLECT_COMMAND, code, 0); }

// Closing ends in DestroyWindow by way of DefaultClose, so an override that doesn't call on keeps
// the window open.
void CWnd::OnClose() { DefaultClose(); }
void CWnd::OnDestroy() {}
void CWnd::OnCancelMode() {}
void CWnd::OnEndSession(BOOL) {}
BOOL CWnd::OnHelpInfo(HELPINFO*) { return FALSE; }

void CWnd::DefaultClose() { DestroyWindow(); }
