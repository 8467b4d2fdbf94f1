/*
 * Answers handle-level window calls from the window tree that afxwnd keeps. A handle passed in is
 * tested with isAlive before its fields are read, so a stale one yields 0, FALSE or null.
 * Enumeration walks snapshots and tests each entry again, because a callback may destroy windows
 * on the way. The palette is looked up by id on each call, so no pointer to it is held here.
 */
#include "mfc/winenum.h"

#include <cwchar>

#include "mfc/acadframe.h"
#include "mfc/windowstate.h"
#include "rx/hostreset.h"

namespace {

const UINT kPaletteId = 0xE900;

// False means the callback stopped the walk; each level passes it up so that no further sibling is
// visited.
bool enumBelow(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    // A copy: the callback may destroy windows.
    std::vector<HWND> children;
    for (auto& child : parent->children) children.push_back(child.get());
    for (HWND child : children) {
        if (!afxwnd::isAlive(child)) continue;
        if (!proc(child, lParam)) return false;
        if (afxwnd::isAlive(child) && !enumBelow(child, proc, lParam)) return false;
    }
    return true;
}

HWND palette() {
    HWND frame = acedGetAcadFrame()->GetSafeHwnd();
    return frame ? afxwnd::findChild(frame, kPaletteId) : nullptr;
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    for (HWND w : afxwnd::topLevelWindows())
        if (afxwnd::isAlive(w) && !proc(w, lParam)) return TRUE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !afxwnd::isAlive(parent)) return FALSE;
    enumBelow(parent, proc, lParam);
    return TRUE;
}

int GetWindowText(HWND wnd, LPTSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = 0;
    if (!afxwnd::isAlive(wnd)) return 0;
    // One place is kept for the terminator: "Properties" with maxCount 4 gives "Pro" and answers
    // 3.
    size_t n = wnd->text.size() < static_cast<size_t>(maxCount - 1) ? wnd->text.size() : static_cast<size_t>(maxCount - 1);
    wmemcpy(buffer, wnd->text.c_str(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

HWND GetParent(HWND wnd) { return afxwnd::isAlive(wnd) ? wnd->parent : nullptr; }

BOOL IsWindowVisible(HWND wnd) {
    if (!afxwnd::isAlive(wnd)) return FALSE;
    for (HWND w = wnd; w; w = w->parent)
        if (!w->visible) return FALSE;
    return TRUE;
}

LRESULT SendMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!afxwnd::isAlive(wnd)) return 0;
    // With an owner, the message is left entirely to it and the redraw flag is not set here.
    if (CWnd* owner = afxwnd::ownerOf(wnd)) return owner->SendMessage(message, wParam, lParam);
    if (message == WM_SETREDRAW) wnd->redraw = wParam != 0;
    return 0;
}

HWND hostSetPropertiesPalette(bool present) {
    // The static's initializer runs once, so repeated calls add a single reset hook.
    static const bool hooked = (hostAddResetHook(L"propertiesPalette", [] { hostSetPropertiesPalette(false); }), true);
    (void)hooked;
    HWND found = palette();
    if (!present) {
        afxwnd::destroy(found);
        return nullptr;
    }
    if (!found) {
        HWND frame = acedGetAcadFrame()->GetSafeHwnd();
        if (!frame) return nullptr;
        found = afxwnd::create(HWND__::kWindow, frame, kPaletteId, WS_VISIBLE, L"Properties", L"AcPropertyPalette");
    }
    found->redraw = true;
    found->visible = true;
    return found;
}

bool hostWindowRedraws(HWND wnd) { return afxwnd::isAlive(wnd) && wnd->redraw; }
