// Property sheets and pages. Pages are added in order; a page's window is
// made from its template when the page is first shown. OK and Apply ask
// the active page to let go (OnKillActive, which validates its data) and
// then apply every page whose window was made, in page order (OnApply,
// whose base calls OnOK); a page that answers FALSE keeps the sheet open.
// Cancel asks the active page (OnQueryCancel) and resets every made page
// (OnReset, whose base calls OnCancel). Help sends the command IDHELP to
// the sheet and, when the sheet has no handler, to the active page.
#pragma once
#include <vector>

#include "mfc/cdialog.h"

class CPropertySheet;

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCTSTR pszTemplate;
    LPCTSTR pszTitle;
};

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    LPCTSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

// PressButton's buttons.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

class ARXHOST_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    ~CPropertyPage() override;

    PROPSHEETPAGE m_psp;

    BOOL OnInitDialog() override;
    // Loading the members again when shown once more (the first time,
    // OnInitDialog has done it).
    virtual BOOL OnSetActive();
    // Validates and saves the data; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // FALSE keeps the sheet open. The base calls OnOK.
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();

    // The caption the page's tab shows.
    CString GetCaption() const;
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // Whether the page's window has been made in this run of the sheet.
    bool IsCreated() const;

protected:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet;
    BOOL m_bModified;
    bool m_bFirstSetActive;
    UINT m_captionId;

    DECLARE_MESSAGE_MAP()
};

class ARXHOST_API CPropertySheet : public CWnd, public CModalSite {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCTSTR title, UINT style = 0);
    // Ends the sheet with this result (as the host's EndDialog).
    void EndDialog(int result);
    BOOL PressButton(int button);

    // IDOK or IDCANCEL (or what EndDialog was given); -1 when the sheet
    // could not be created (no pages, or a page's template is missing).
    virtual INT_PTR DoModal();
    // The base makes and shows the first page.
    virtual BOOL OnInitDialog();

    // CModalSite
    CWnd* ModalControlParent() override;
    CWnd* ModalWindow() override;
    bool ModalPress(UINT id) override;
    bool ModalActivatePage(int index) override;
    int ModalActivePageIndex() const override { return GetActiveIndex(); }
    void ModalClose() override;
    bool ModalEnded() const override;
    void ModalForceEnd() override;

    // Called by pages when their modified state changes.
    void UpdateApplyButton();
    void CancelToClose();

protected:
    void DefaultClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool createPage(CPropertyPage* page);
    bool pressOk(bool close);
    bool pressCancel();
    void pressHelp();
    void destroyPages();

    std::vector<CPropertyPage*> m_pages;
    int m_active;
    CString m_strCaption;
    bool m_ended;
    INT_PTR m_result;
    bool m_running;

    DECLARE_MESSAGE_MAP()
};
