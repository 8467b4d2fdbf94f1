/*
 * Searches the host's windows for the palette and holds it in one module-wide handle, its redraw
 * already switched off by the search callback that found it.
 */
#include "common/CDisableOPM.h"

#include <cwchar>

#include "mfc/acadframe.h"

namespace {

HWND g_palette = nullptr;

bool search()
{
    g_palette = nullptr;
    EnumWindows(findPropertiesWindow, 0);
    // EnumWindows covers top-level windows only, so a palette docked inside the main frame needs
    // this second search.
    if (!g_palette) {
        if (HWND frame = acedGetAcadFrame()->GetSafeHwnd())
            EnumChildWindows(frame, findPropertiesWindow, 0);
    }
    return g_palette != nullptr;
}

}  // namespace

BOOL CALLBACK findPropertiesWindow(HWND wnd, LPARAM)
{
    if (!IsWindowVisible(wnd))
        return TRUE;
    wchar_t title[256];
    if (GetWindowText(wnd, title, 256) <= 0)
        return TRUE;
    if (!wcsstr(title, L"Properties") || GetParent(wnd) != acedGetAcadFrame()->GetSafeHwnd())
        return TRUE;
    // This test changes the window, so it comes last, after the checks that only read.
    if (SendMessage(wnd, WM_SETREDRAW, 0, 0) != 0)
        return TRUE;
    g_palette = wnd;
    return FALSE;
}

CDisableOPM::CDisableOPM()
{
    search();
}

CDisableOPM::~CDisableOPM()
{
    if (g_palette) {
        SendMessage(g_palette, WM_SETREDRAW, 1, 0);
        g_palette = nullptr;
    }
}

bool CDisableOPM::setRedrawOff(int redraw)
{
    if (redraw == 0)
        return g_palette != nullptr || search();
    if (!g_palette)
        return true;
    if (SendMessage(g_palette, WM_SETREDRAW, 1, 0) == 0) {
        g_palette = nullptr;
        return true;
    }
    return false;
}
