// The dialog driver plays the user of a modal dialog or sheet. DoModal
// does not block: it hands the dialog to the next handler a test queued
// (hostPushDialogHandler) or, when there is none, reads driver lines from
// the host's input queue (hostPopInput) until the dialog ends. A dialog
// still open when the handler returns or the input runs out is cancelled,
// with a message.
//
// The driver acts as a mouse user would: a click or a typing first moves
// the focus to the control (the control that had it gets its kill-focus
// notification), a disabled or hidden control cannot be used, and pressing
// a sheet button takes the focus from the page first.
//
// Driver lines (one action a line; ids are decimal control ids; page
// indexes count from 0; text runs to the end of the line, as typed):
//   dlg page <index>          activate a page of the sheet
//   dlg type <id> <text>      replace the text of an edit or an editable combo
//   dlg click <id>            click a button (checks toggle, radios check)
//   dlg select <id> <index>   select an entry of a combo or list box
//   dlg pick <id> <text>      select the entry with that text (whole text
//                             first, else the first entry it begins)
//   dlg focus <id>            move the focus to a control
//   dlg ok | dlg apply | dlg cancel | dlg help | dlg close
//   dlg show <id>             print the control's state on the command line
//   dlg answer <ok|cancel|yes|no|abort|retry|ignore>
//                             the answer of the next message box
//   dlg file <path>           the answer of the next file dialog
//   dlg file-cancel           the next file dialog is cancelled
//   dlg color <r> <g> <b>     the answer of the next colour dialog
//   dlg color-cancel          the next colour dialog is cancelled
// An action that cannot be done prints a message and the script goes on.
// A line that does not begin with "dlg" ends the dialog's part of the
// script: the dialog is cancelled and the line stays queued for what comes
// next; a "dlg" line that is no driver line is a script error and cancels
// the dialog too.
#pragma once
#include <functional>
#include <string>

#include "mfc/cdialog.h"

class ARXHOST_API CDialogDriver {
public:
    explicit CDialogDriver(CModalSite& site);

    // Actions: false (with a message) when they cannot be done.
    bool activatePage(int index);
    bool type(UINT id, const wchar_t* text);
    bool click(UINT id);
    bool select(UINT id, int index);
    bool pick(UINT id, const wchar_t* text);
    bool focus(UINT id);
    bool ok();
    bool apply();
    bool cancel();
    bool help();
    bool close();
    // Runs one driver line; false for a line that is no driver line.
    bool runLine(const std::wstring& line, bool* done = nullptr);

    // Reading the controls of the active page (or the dialog) back.
    bool exists(UINT id) const;
    CString text(UINT id) const;
    int check(UINT id) const;
    bool enabled(UINT id) const;
    bool visible(UINT id) const;
    int curSel(UINT id) const;
    int count(UINT id) const;
    CString item(UINT id, int index) const;
    // The id of the control with the focus, 0 for none.
    UINT focusId() const;
    // The sheet's or dialog's title, the active page (-1 for a dialog).
    CString title() const;
    int activePage() const;
    // The window the controls are on now, and the dialog or sheet.
    CWnd* controls() const;
    CWnd* window() const;
    // The sheet's own buttons (OK, Cancel, Apply, Help): their state.
    bool buttonEnabled(UINT id) const;
    CString buttonText(UINT id) const;
    bool ended() const;

private:
    HWND control(UINT id) const;
    HWND usable(UINT id, const wchar_t* action) const;
    CModalSite& m_site;
};

typedef std::function<void(CDialogDriver& driver)> HostDialogHandler;

// Queues a handler for the next DoModal (each DoModal takes one).
ARXHOST_API void hostPushDialogHandler(HostDialogHandler handler);
ARXHOST_API void hostClearDialogHandlers();
ARXHOST_API size_t hostPendingDialogHandlers();
// The driver of the innermost running dialog, or null.
ARXHOST_API CDialogDriver* hostActiveDialog();

// Runs a modal dialog until it ends (DoModal calls it).
ARXHOST_API void hostRunModal(CModalSite& site);
