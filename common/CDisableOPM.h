// Keeps the host's Properties palette from redrawing while a command
// changes many entities at once: the palette would otherwise repaint after
// every change. One palette window is held for the whole module, shared by
// all guards; the last guard to end switches its redraw back on.
#pragma once
#include "mfc/winenum.h"

class CDisableOPM {
public:
    // Forgets any palette held and looks for it again: among the top-level
    // windows, then among the children of the host's main window.
    CDisableOPM();
    virtual ~CDisableOPM();

    // redraw 0: true when a palette is held or the search finds one (its
    // redraw is off then). redraw 1: true when none is held; otherwise the
    // palette's redraw is switched on, and true (the palette forgotten) when
    // it answers 0, else false.
    bool setRedrawOff(int redraw);
};

// Window enumeration callback: a visible window with a title containing
// "Properties", whose parent is the host's main window and that answers 0 to
// switching its redraw off, is held and ends the search.
BOOL CALLBACK findPropertiesWindow(HWND wnd, LPARAM lParam);
