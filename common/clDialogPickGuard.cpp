/*
 * Swaps input between a set of dialogs and the main window: construction hides the dialogs for
 * picking, destruction brings them back. The destructor's body runs before m_view is destroyed, so
 * the dialogs reappear before the temporary view is deleted.
 */
#include "common/clDialogPickGuard.h"

#include "mfc/acadframe.h"

clDialogPickGuard::clDialogPickGuard(const CArray<CWnd*, CWnd*>& dialogs) : m_view(0), m_mainWnd(acedGetAcadFrame()) {
    // The view is only kept so that it can be deleted at the end.
    m_view.setRestoreFlag(0);
    for (INT_PTR i = 0; i < dialogs.GetSize(); ++i) Add(dialogs.GetAt(i));
    showDialogs(1);
}

clDialogPickGuard::~clDialogPickGuard() { showDialogs(0); }

// Once the list is empty, showDialogs() returns at once, so the destructor does not show the
// dialogs or disable the main window a second time.
void clDialogPickGuard::releaseDialogs() {
    showDialogs(0);
    RemoveAll();
}

void clDialogPickGuard::showDialogs(int hideForPicking) {
    if (IsEmpty() || !m_mainWnd) return;
    if (hideForPicking) {
        m_mainWnd->EnableWindow(TRUE);
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            if (CWnd* dialog = GetAt(i)) {
                dialog->ShowWindow(SW_HIDE);
                dialog->EnableWindow(FALSE);
            }
        }
        m_mainWnd->SetFocus();
    } else {
        m_mainWnd->EnableWindow(FALSE);
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (CWnd* dialog = GetAt(i)) dialog->ShowWindow(SW_SHOW);
        if (CWnd* first = GetAt(0)) {
            first->EnableWindow(TRUE);
            first->SetFocus();
        }
    }
}
