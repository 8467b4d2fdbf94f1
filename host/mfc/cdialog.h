// CDialog: a dialog built from a template of the current resource module.
// DoModal does not block: it runs the dialog driver (mfc/dialogdriver.h),
// which plays the user from a test's handler or from the host's input
// queue, and answers when the dialog ends.
#pragma once
#include "mfc/cwnd.h"
#include "mfc/resources.h"

// What the dialog driver needs of a running modal dialog or sheet.
class ARXHOST_API CModalSite {
public:
    // The window whose controls the user works on now (the dialog, or the
    // sheet's active page).
    virtual CWnd* ModalControlParent() = 0;
    // The dialog or sheet window itself.
    virtual CWnd* ModalWindow() = 0;
    // Presses a button of the dialog or sheet (IDOK, IDCANCEL, ID_APPLY_NOW,
    // IDHELP); false when the button is missing or disabled.
    virtual bool ModalPress(UINT id) = 0;
    // Sheets: activates a page (0-based); false when it cannot.
    virtual bool ModalActivatePage(int index);
    // Sheets: the active page (0-based); -1 for a dialog.
    virtual int ModalActivePageIndex() const;
    // The title bar's close box.
    virtual void ModalClose() = 0;
    virtual bool ModalEnded() const = 0;
    // Ends the dialog with IDCANCEL whatever it says (the script ran out).
    virtual void ModalForceEnd() = 0;

protected:
    ~CModalSite() = default;
};

class ARXHOST_API CDialog : public CWnd, public CModalSite {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could
    // not be created (a missing template: a message says which).
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;

    UINT m_nIDHelp;
    LPCTSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

    // Builds the window and its controls from the template, under a parent
    // window (null for a top-level dialog). FALSE when the template is
    // missing, with a message.
    BOOL CreateFromTemplate(HWND parent);
    UINT TemplateId() const { return m_templateId; }
    // The template's caption once created.
    const std::wstring& TemplateCaption() const { return m_templateCaption; }

    // CModalSite
    CWnd* ModalControlParent() override;
    CWnd* ModalWindow() override;
    bool ModalPress(UINT id) override;
    void ModalClose() override;
    bool ModalEnded() const override;
    void ModalForceEnd() override;

protected:
    void DefaultClose() override;
    UINT m_templateId;
    std::wstring m_templateCaption;
    bool m_ended;
    INT_PTR m_result;

    DECLARE_MESSAGE_MAP()
};

// Whether a template of that id can be had now; prints which one is missing.
ARXHOST_API bool afxCheckTemplate(UINT templateId);
