// clDialogPickGuard: while the user picks in the drawing, the listed dialog
// windows are hidden and the host's main window is enabled; afterwards the
// dialogs come back. The view is kept under a temporary name meanwhile and
// the temporary view is deleted at the end (the view itself is not restored).
#pragma once
#include "common/clTempCADViewport.h"
#include "mfc/afxcoll.h"
#include "mfc/cwnd.h"

class clDialogPickGuard : public CArray<CWnd*, CWnd*> {
public:
    explicit clDialogPickGuard(const CArray<CWnd*, CWnd*>& dialogs);
    ~clDialogPickGuard();
    clDialogPickGuard(const clDialogPickGuard&) = delete;
    clDialogPickGuard& operator=(const clDialogPickGuard&) = delete;

    // Shows the dialogs again and forgets them.
    void releaseDialogs();
    // 1: enable the main window, hide and disable every dialog, focus the
    // main window. 0: disable the main window, show every dialog, enable the
    // first and give it the focus. Nothing without dialogs or main window.
    void showDialogs(int hideForPicking);

private:
    clTempCADViewport m_view;
    CWnd* m_mainWnd;
};
