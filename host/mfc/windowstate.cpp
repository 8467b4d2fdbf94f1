/*
 * Keeps windows as a tree in memory and answers questions about them: which are alive, which has
 * the focus, which controls form a group. create() enters a window in the set of live windows, and
 * destroy() takes it and its children out again before their memory is freed. Many functions ask
 * isAlive() first, so a stale handle gives an empty answer. Focus changes travel through
 * notifyParent() to the parent's OnCommand; handlers there may move the focus or destroy windows,
 * so the state is checked again after such calls.
 */
#include "mfc/windowstate.h"

#include <algorithm>
#include <set>

#include "mfc/controls.h"

namespace afxwnd {
namespace {

// Holds the address of each window from create() to forget(). Looking up an address does not read
// through it, so isAlive() can be asked about a pointer whose window has been freed.
std::set<const HWND__*>& liveWindows() {
    static std::set<const HWND__*> live;
    return live;
}

HWND__* g_focus = nullptr;
// The window that has the focus but has not yet been told so.
HWND__* g_focusPending = nullptr;

HWND__::Kind kindOfClass(const std::wstring& cls) {
    std::wstring c = foldCase(cls);
    if (c == L"BUTTON") return HWND__::kButton;
    if (c == L"EDIT") return HWND__::kEdit;
    if (c == L"STATIC") return HWND__::kStatic;
    if (c == L"COMBOBOX") return HWND__::kComboBox;
    if (c == L"LISTBOX") return HWND__::kListBox;
    return HWND__::kWindow;
}

CWnd* makeObject(HWND__::Kind kind) {
    switch (kind) {
    case HWND__::kButton: return new CButton;
    case HWND__::kEdit: return new CEdit;
    case HWND__::kStatic: return new CStatic;
    case HWND__::kComboBox: return new CComboBox;
    case HWND__::kListBox: return new CListBox;
    default: return new CWnd;
    }
}

// Detaches a window and its children but frees nothing; destroy() does that afterwards. An
// object's m_hWnd is cleared only while it still names this window, so an object attached
// elsewhere keeps its handle.
void forget(HWND__* wnd) {
    for (auto& child : wnd->children) forget(child.get());
    if (g_focus == wnd) g_focus = nullptr;
    if (g_focusPending == wnd) g_focusPending = nullptr;
    if (wnd->owner && wnd->owner->m_hWnd == wnd) wnd->owner->m_hWnd = nullptr;
    if (wnd->made && wnd->made->m_hWnd == wnd) wnd->made->m_hWnd = nullptr;
    wnd->owner = nullptr;
    liveWindows().erase(wnd);
}

void notifyFocus(HWND__* wnd, bool gained) {
    UINT code;
    switch (wnd->kind) {
    case HWND__::kEdit: code = gained ? EN_SETFOCUS : EN_KILLFOCUS; break;
    case HWND__::kComboBox: code = gained ? CBN_SETFOCUS : CBN_KILLFOCUS; break;
    case HWND__::kListBox: code = gained ? LBN_SETFOCUS : LBN_KILLFOCUS; break;
    default: return;
    }
    notifyParent(wnd, code);
}

}  // namespace

HWND__* create(HWND__::Kind kind, HWND__* parent, UINT id, DWORD style, const std::wstring& text,
               const std::wstring& className) {
    auto wnd = std::make_unique<HWND__>();
    wnd->kind = kind;
    wnd->className = className;
    wnd->id = id;
    wnd->style = style;
    wnd->text = text;
    wnd->enabled = (style & WS_DISABLED) == 0;
    wnd->parent = parent;
    HWND__* raw = wnd.get();
    liveWindows().insert(raw);
    if (parent) parent->children.push_back(std::move(wnd));
    else wnd.release();  // a top-level window is freed by destroy()
    return raw;
}

HWND__* createControl(HWND__* parent, const std::wstring& className, UINT id, DWORD style,
                      const std::wstring& text) {
    HWND__::Kind kind = kindOfClass(className);
    // A combo box's template text is not its edit text; list boxes have none.
    bool keepsText = kind != HWND__::kComboBox && kind != HWND__::kListBox;
    HWND__* wnd = create(kind, parent, id, style, keepsText ? text : std::wstring(), className);
    wnd->made.reset(makeObject(kind));
    wnd->made->m_hWnd = wnd;
    wnd->owner = wnd->made.get();
    return wnd;
}

// Null or an already destroyed window is ignored. forget() has to run before the erase or delete,
// because it still reads the window and its children.
void destroy(HWND__* wnd) {
    if (!isAlive(wnd)) return;
    forget(wnd);
    if (HWND__* parent = wnd->parent) {
        auto& kids = parent->children;
        auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& p) { return p.get() == wnd; });
        if (it != kids.end()) kids.erase(it);  // frees the window
    } else {
        delete wnd;
    }
}

bool isAlive(const HWND__* wnd) { return wnd && liveWindows().count(wnd) != 0; }

std::vector<HWND__*> topLevelWindows() {
    std::vector<HWND__*> top;
    for (const HWND__* w : liveWindows())
        if (!w->parent) top.push_back(const_cast<HWND__*>(w));
    return top;
}

CWnd* ownerOf(const HWND__* wnd) { return isAlive(wnd) ? wnd->owner : nullptr; }

// Looks at direct children only; when an id occurs twice, the first in child order wins.
HWND__* findChild(const HWND__* parent, UINT id) {
    if (!isAlive(parent)) return nullptr;
    for (const auto& child : parent->children)
        if (child->id == id) return child.get();
    return nullptr;
}

UINT buttonType(const HWND__* wnd) {
    return (wnd && wnd->kind == HWND__::kButton) ? (wnd->style & BS_TYPEMASK) : 0xFFFFu;
}
bool isRadio(const HWND__* wnd) {
    UINT t = buttonType(wnd);
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}
bool isAutoRadio(const HWND__* wnd) { return buttonType(wnd) == BS_AUTORADIOBUTTON; }
bool isDropList(const HWND__* wnd) {
    return wnd && wnd->kind == HWND__::kComboBox && (wnd->style & 0x3u) == CBS_DROPDOWNLIST;
}

// Walks back to the nearest WS_GROUP or the first child, then forward until the next WS_GROUP.
// With children A (WS_GROUP), B and C (WS_GROUP), groupOf(B) gives A and B, while groupFrom(B)
// gives B alone.
std::vector<HWND__*> groupOf(HWND__* wnd) {
    std::vector<HWND__*> group;
    if (!isAlive(wnd) || !wnd->parent) {
        if (wnd) group.push_back(wnd);
        return group;
    }
    auto& kids = wnd->parent->children;
    size_t at = 0;
    while (at < kids.size() && kids[at].get() != wnd) ++at;
    size_t first = at;
    while (first > 0 && !(kids[first]->style & WS_GROUP)) --first;
    group.push_back(kids[first].get());
    for (size_t i = first + 1; i < kids.size() && !(kids[i]->style & WS_GROUP); ++i)
        group.push_back(kids[i].get());
    return group;
}

std::vector<HWND__*> groupFrom(HWND__* first) {
    std::vector<HWND__*> group;
    if (!isAlive(first)) return group;
    group.push_back(first);
    if (!first->parent) return group;
    auto& kids = first->parent->children;
    size_t at = 0;
    while (at < kids.size() && kids[at].get() != first) ++at;
    for (size_t i = at + 1; i < kids.size() && !(kids[i]->style & WS_GROUP); ++i)
        group.push_back(kids[i].get());
    return group;
}

// The control's own object is asked first and can end the matter by returning true. Its handler
// may destroy the control or the parent, so both are checked again; w is built before that, while
// the control is still there.
void notifyParent(HWND__* control, UINT code) {
    if (!isAlive(control)) return;
    HWND__* parent = control->parent;
    WPARAM w = MAKEWPARAM(control->id, code);
    if (CWnd* self = control->owner) {
        if (self->OnChildNotify(code)) return;
    }
    if (!isAlive(control) || !isAlive(parent)) return;
    if (CWnd* target = parent->owner) target->OnCommand(w, reinterpret_cast<LPARAM>(control));
}

HWND__* focus() { return isAlive(g_focus) ? g_focus : nullptr; }

void setFocus(HWND__* wnd) {
    if (wnd && !isAlive(wnd)) return;
    HWND__* old = focus();
    if (old == wnd) return;
    // If A loses the focus to B and A's kill-focus handler moves it on to C, B is still pending:
    // the inner call tells C only, and the outer one then finds g_focus changed and stops. B gets
    // neither notice.
    bool oldWasTold = old && old != g_focusPending;
    g_focus = wnd;
    g_focusPending = wnd;
    if (old && oldWasTold) notifyFocus(old, false);
    // A kill-focus handler may have moved the focus on; then that move told it.
    if (g_focus != wnd || !wnd) return;
    g_focusPending = nullptr;
    notifyFocus(wnd, true);
}

std::wstring foldCase(const std::wstring& text) {
    std::wstring out(text);
    for (auto& ch : out) {
        if (ch >= L'a' && ch <= L'z') ch = static_cast<wchar_t>(ch - 32);
        // Latin-1 letters (umlauts and accents), except the division sign and y-diaeresis.
        else if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) ch = static_cast<wchar_t>(ch - 32);
    }
    return out;
}

// Searches from the item after startAfter, wraps round and tries startAfter itself last: with 3
// items and startAfter 1 the order is 2, 0, 1. A startAfter out of range begins at item 0. Without
// exact, an empty text matches the first item tried.
int findItem(const HWND__* box, int startAfter, const std::wstring& text, bool exact) {
    if (!isAlive(box)) return -1;
    int n = static_cast<int>(box->items.size());
    if (n == 0) return -1;
    std::wstring key = foldCase(text);
    int start = (startAfter < 0 || startAfter >= n) ? -1 : startAfter;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        std::wstring item = foldCase(box->items[static_cast<size_t>(i)].text);
        bool hit = exact ? item == key : item.compare(0, key.size(), key) == 0;
        if (hit) return i;
    }
    return -1;
}

// An index out of range clears the selection and returns -1. A combo box's text follows the
// selection, a list box's does not, and no notice goes to the parent.
int setCurSel(HWND__* box, int index) {
    if (!isAlive(box)) return -1;
    int n = static_cast<int>(box->items.size());
    if (index < 0 || index >= n) {
        box->curSel = -1;
        if (box->kind == HWND__::kComboBox) box->text.clear();
        return -1;
    }
    box->curSel = index;
    if (box->kind == HWND__::kComboBox) box->text = box->items[static_cast<size_t>(index)].text;
    return index;
}

}  // namespace afxwnd
