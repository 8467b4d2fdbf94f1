// acedGetAcadFrame: the host's main window, which a module disables while
// its dialog is up and enables again while the user picks in the drawing.
#pragma once
#include "mfc/cwnd.h"

// The main window, made when first asked for (and again when a reset
// destroyed it); it starts enabled and visible.
ARXHOST_API CWnd* acedGetAcadFrame();
