// CWnd: a window of the headless dialog layer. Windows have ids, styles,
// texts, an enabled and a visible state and children in tab order, but
// nothing is ever painted; a test or a host script plays the user.
#pragma once
#include "mfc/cstring.h"
#include "mfc/msgmap.h"

class CDataExchange;

#ifndef LOWORD
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#endif
#ifndef MAKEWPARAM
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)(((WORD)(l)) | ((DWORD)((WORD)(h))) << 16))
#endif

class ARXHOST_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd;
    HWND GetSafeHwnd() const;
    operator HWND() const { return m_hWnd; }
    // The object attached to a window, or null.
    static CWnd* FromHandle(HWND wnd);
    static CWnd* FromHandlePermanent(HWND wnd) { return FromHandle(wnd); }

    BOOL Attach(HWND wnd);
    HWND Detach();
    // Makes this object receive the window's messages (DDX_Control does it).
    BOOL SubclassWindow(HWND wnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow();

    // Null when the window has no child of that id.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    BOOL IsWindow() const;

    BOOL EnableWindow(BOOL enable = TRUE);  // answers whether it was disabled
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);  // answers whether it was visible
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL DestroyWindow();

    // Nothing is drawn, so these only keep the calls valid.
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    void SetRedraw(BOOL redraw = TRUE);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // WM_COMMAND, WM_CLOSE, WM_CANCELMODE, WM_ENDSESSION and WM_HELP go
    // through the message map; other messages answer 0.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command or a control notification (wParam: id and code, lParam: the control).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification of this control reflected back to it; TRUE when handled.
    virtual BOOL OnChildNotify(UINT code);

    // The default handlers, for derived handlers to call.
    void OnClose();
    void OnDestroy();
    void OnCancelMode();
    void OnEndSession(BOOL ending);
    BOOL OnHelpInfo(HELPINFO* info);

protected:
    // What WM_CLOSE does when no handler takes it: dialogs cancel.
    virtual void DefaultClose();

    DECLARE_MESSAGE_MAP()
};
