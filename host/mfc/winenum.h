// The window functions a module calls on bare handles: enumerating the
// top-level windows and a window's children, reading titles and parents,
// sending messages. The host's main window carries a Properties palette
// child (title "Properties") that a test can take away and bring back.
#pragma once
#include "mfc/cwnd.h"

#ifndef CALLBACK
#define CALLBACK
#endif
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

// Calls proc for every top-level window until it answers FALSE.
ARXHOST_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// Calls proc for every window below parent, depth first in tab order, until
// it answers FALSE.
ARXHOST_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
ARXHOST_API int GetWindowText(HWND wnd, LPTSTR buffer, int maxCount);
ARXHOST_API HWND GetParent(HWND wnd);
// Visible when the window and all its parents are.
ARXHOST_API BOOL IsWindowVisible(HWND wnd);
// Goes to the window's object when it has one; WM_SETREDRAW sets the
// window's redraw state and answers 0; a dead window answers 0.
ARXHOST_API LRESULT SendMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// The Properties palette below the main window: made when present is true
// (and missing) with its redraw on, destroyed when false; answers it or
// null. There is none until a test asks, and the host reset takes it away.
ARXHOST_API HWND hostSetPropertiesPalette(bool present);
// Whether a live window draws (its last WM_SETREDRAW was not 0).
ARXHOST_API bool hostWindowRedraws(HWND wnd);
