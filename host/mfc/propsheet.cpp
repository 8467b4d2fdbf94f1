/*
 * Runs a property sheet and its pages without a screen. DoModal builds the sheet window and its
 * buttons, shows the start page, lets hostRunModal drive the sheet and then destroys the windows.
 * Pages get their windows when first activated, and OK, Apply and Cancel reach only pages that
 * have one. A page can veto being left, applied or cancelled through its virtual methods.
 * EndDialog just sets a flag and a result, so the windows last until DoModal cleans up.
 */
#include "mfc/propsheet.h"

#include <algorithm>

#include "mfc/dialogdriver.h"
#include "mfc/windowstate.h"
#include "ut/acutprint.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
END_MESSAGE_MAP()

// ---- CPropertyPage -------------------------------------------------------

CPropertyPage::CPropertyPage() : CPropertyPage(0u, 0u) {}

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId, nullptr), m_psp(), m_pSheet(nullptr), m_bModified(FALSE),
      m_bFirstSetActive(true), m_captionId(captionId) {
    m_psp.dwSize = sizeof(m_psp);
    m_psp.pszTemplate = MAKEINTRESOURCE(templateId);
}

// Leaves the sheet's list, so that the sheet keeps no pointer to a destroyed page.
CPropertyPage::~CPropertyPage() {
    if (m_pSheet) m_pSheet->RemovePage(this);
}

BOOL CPropertyPage::OnInitDialog() { return CDialog::OnInitDialog(); }

BOOL CPropertyPage::OnSetActive() {
    // The first activation follows directly after OnInitDialog and skips the transfer. Later ones
    // refill the controls from the members.
    if (m_bFirstSetActive) m_bFirstSetActive = false;
    else UpdateData(FALSE);
    return TRUE;
}

// Moves the controls into the members; a failed transfer returns FALSE, which keeps the page
// active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Does not read the controls itself. It relies on OnKillActive having run, either when the user
// left the page or at the start of pressOk.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
    m_bModified = changed;
    if (m_pSheet) m_pSheet->UpdateApplyButton();
}

void CPropertyPage::CancelToClose() {
    if (m_pSheet) m_pSheet->CancelToClose();
}

// The sources are tried in order: an explicit title, the caption string resource, the caption held
// in m_templateCaption, then the template looked up afresh. If none applies the caption is empty.
CString CPropertyPage::GetCaption() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
    CString caption;
    if (m_captionId && caption.LoadString(m_captionId)) return caption;
    if (!m_templateCaption.empty()) return CString(m_templateCaption.c_str());
    DialogTemplate t;
    if (hostFindDialogTemplate(m_templateId, t)) return CString(t.caption.c_str());
    return CString();
}

bool CPropertyPage::IsCreated() const { return GetSafeHwnd() != nullptr; }

// ---- CPropertySheet ------------------------------------------------------

CPropertySheet::CPropertySheet() : CPropertySheet(static_cast<LPCTSTR>(nullptr), nullptr, 0) {}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(static_cast<LPCTSTR>(nullptr), parent, selectPage) {
    m_strCaption.LoadString(captionId);
    m_psh.pszCaption = m_strCaption;
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_psh(), m_active(static_cast<int>(selectPage)), m_strCaption(caption), m_ended(false), m_result(-1),
      m_running(false) {
    m_psh.dwSize = sizeof(m_psh);
    m_psh.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    m_psh.nStartPage = selectPage;
    m_psh.pszCaption = m_strCaption;
}

CPropertySheet::~CPropertySheet() {
    // The sheet does not own its pages. Clearing the back pointer keeps a page that outlives the
    // sheet from calling into it.
    for (CPropertyPage* page : m_pages) page->m_pSheet = nullptr;
    if (GetSafeHwnd()) afxwnd::destroy(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    // Null and pages already in the list are ignored, so each page has a single index.
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
    page->m_pSheet = this;
    m_pages.push_back(page);
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    int index = GetPageIndex(page);
    if (index >= 0) RemovePage(index);
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (page->GetSafeHwnd()) afxwnd::destroy(page->m_hWnd);
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    // If the last page was active and is removed, the new last page takes over: with three pages
    // and index 2, removing page 2 leaves 1. An emptied sheet gets -1.
    if (m_active >= GetPageCount()) m_active = GetPageCount() - 1;
    if (m_running && !m_ended && m_active >= 0) {
        CPropertyPage* now = m_pages[static_cast<size_t>(m_active)];
        if (!now->IsCreated()) createPage(now);
        if (now->GetSafeHwnd()) now->m_hWnd->visible = true;
    }
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

int CPropertySheet::GetActiveIndex() const {
    if (m_pages.empty()) return -1;
    // The stored index can lie outside the list, for example a start page of 7 with three pages,
    // which reads as 2.
    return std::clamp(m_active, 0, GetPageCount() - 1);
}

// Builds the page's window hidden; the caller shows it and calls OnSetActive.
bool CPropertySheet::createPage(CPropertyPage* page) {
    if (!page->CreateFromTemplate(GetSafeHwnd())) return false;
    page->m_hWnd->id = 0;  // page windows are not dialog items of the sheet
    page->m_hWnd->visible = false;
    page->m_hWnd->text = page->GetCaption().str();
    // The window is new for each run of the sheet, so the first-activation state has to be set
    // again. Both flags are set before OnInitDialog so that a SetModified call made there is kept.
    page->m_bFirstSetActive = true;
    page->m_bModified = FALSE;
    page->OnInitDialog();
    // Checked again because OnInitDialog is the page's own code and may have destroyed the window.
    return page->GetSafeHwnd() != nullptr;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    // Before the sheet runs this only chooses the page DoModal will start with.
    if (!m_running) {
        m_active = index;
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    CPropertyPage* current = GetActivePage();
    CPropertyPage* next = m_pages[static_cast<size_t>(index)];
    if (current == next && next->IsCreated()) return TRUE;
    // The page being left may refuse, and then nothing has changed yet.
    if (current && current->IsCreated() && current != next && !current->OnKillActive()) return FALSE;
    // The new page is created before the old one is hidden, so a failure leaves the old page
    // showing and active.
    if (!next->IsCreated() && !createPage(next)) return FALSE;
    if (current && current->GetSafeHwnd()) current->m_hWnd->visible = false;
    // Set before OnSetActive, so a page asking the sheet there finds itself active.
    m_active = index;
    next->m_hWnd->visible = true;
    next->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(LPCTSTR title, UINT style) {
    m_strCaption = title;
    if (style & PSH_PROPTITLE) m_strCaption = CString(L"Properties for ") + m_strCaption;
    // pszCaption points to the string's text and must be taken again after each change of
    // m_strCaption.
    m_psh.pszCaption = m_strCaption;
    if (GetSafeHwnd()) m_hWnd->text = m_strCaption.str();
}

// Destroys nothing, so a handler that calls this can still use its controls until it returns.
void CPropertySheet::EndDialog(int result) {
    m_result = result;
    m_ended = true;
}

// TRUE means the button could be pressed, not that the sheet closed; a page may have refused.
BOOL CPropertySheet::PressButton(int button) {
    switch (button) {
    case PSBTN_OK: return ModalPress(IDOK);
    case PSBTN_CANCEL: return ModalPress(IDCANCEL);
    case PSBTN_APPLYNOW: return ModalPress(ID_APPLY_NOW);
    case PSBTN_HELP: return ModalPress(IDHELP);
    default: return FALSE;
    }
}

// Returns the value given to EndDialog, or -1 when the sheet is already running, has no pages,
// lacks a template or cannot show a page.
INT_PTR CPropertySheet::DoModal() {
    if (m_running) return -1;
    if (m_pages.empty()) {
        acutPrintf(L"\nThe property sheet has no pages.\n");
        return -1;
    }
    // The host builds every page's template up front: a missing one means
    // no sheet at all.
    for (CPropertyPage* page : m_pages)
        if (!afxCheckTemplate(page->TemplateId())) return -1;

    HWND wnd = afxwnd::create(HWND__::kDialog, nullptr, 0, 0, m_strCaption.str(), L"#32770");
    wnd->owner = this;
    m_hWnd = wnd;
    afxwnd::createControl(wnd, L"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, L"OK");
    afxwnd::createControl(wnd, L"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, L"Cancel");
    // Apply starts disabled and is enabled by SetModified. With PSH_NOAPPLYNOW the button does not
    // exist, so pressing it fails.
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        afxwnd::createControl(wnd, L"BUTTON", ID_APPLY_NOW, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
                              L"Apply");
    afxwnd::createControl(wnd, L"BUTTON", IDHELP, BS_PUSHBUTTON | WS_TABSTOP, L"Help");

    m_ended = false;
    m_result = -1;
    // Set before OnInitDialog, so that SetActivePage called from an override really switches pages
    // instead of just storing a start index.
    m_running = true;
    m_active = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
    for (CPropertyPage* page : m_pages) {
        page->m_pSheet = this;
        page->m_bModified = FALSE;
    }

    OnInitDialog();
    CPropertyPage* first = GetActivePage();
    if (!m_ended && first && !first->IsCreated()) {
        // A derived OnInitDialog that skipped the base still shows its first page.
        if (createPage(first)) {
            first->m_hWnd->visible = true;
            first->OnSetActive();
        }
    }
    if (!m_ended && (!first || !first->IsCreated())) EndDialog(-1);
    if (!m_ended) hostRunModal(*this);

    // Pages go before the sheet window that is their parent.
    destroyPages();
    if (GetSafeHwnd()) afxwnd::destroy(m_hWnd);
    m_running = false;
    return m_result;
}

BOOL CPropertySheet::OnInitDialog() {
    CPropertyPage* first = GetActivePage();
    if (first && !first->IsCreated() && createPage(first)) {
        first->m_hWnd->visible = true;
        first->OnSetActive();
    }
    return TRUE;
}

void CPropertySheet::destroyPages() {
    for (CPropertyPage* page : m_pages)
        if (page->GetSafeHwnd()) page->DestroyWindow();
}

void CPropertySheet::UpdateApplyButton() {
    HWND apply = afxwnd::findChild(GetSafeHwnd(), ID_APPLY_NOW);
    if (!apply) return;
    bool any = false;
    // One modified page is enough, so a page that resets its own flag does not disable Apply while
    // another still has changes.
    for (CPropertyPage* page : m_pages) any = any || (page->IsCreated() && page->m_bModified);
    apply->enabled = any;
}

// Used when changes can no longer be undone. With Cancel disabled, ModalPress refuses it.
void CPropertySheet::CancelToClose() {
    if (HWND ok = afxwnd::findChild(GetSafeHwnd(), IDOK)) ok->text = L"Close";
    if (HWND cancel = afxwnd::findChild(GetSafeHwnd(), IDCANCEL)) cancel->enabled = false;
}

// The result says whether the press was handled. A page's veto also returns true, and only a sheet
// that is not running or has ended gives false.
bool CPropertySheet::pressOk(bool close) {
    if (!m_running || m_ended) return false;
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive()) return true;
    // Pages apply in list order, and those before a refusing page stay applied. With pages A, B
    // and C, a refusal by B leaves A applied and C untouched. Pages never shown are skipped.
    for (CPropertyPage* page : m_pages) {
        if (!page->IsCreated()) continue;
        if (!page->OnApply()) return true;  // that page keeps the sheet open
        if (m_ended) return true;           // the page ended the sheet itself
    }
    if (close) {
        EndDialog(IDOK);
    } else if (active && active->IsCreated()) {
        // Apply keeps the page open, so it is activated again to match the OnKillActive above; the
        // base version refills the controls.
        active->OnSetActive();
    }
    // The applied pages count as unchanged, whatever showing them again sent.
    for (CPropertyPage* page : m_pages) page->m_bModified = FALSE;
    UpdateApplyButton();
    return true;
}

bool CPropertySheet::pressCancel() {
    if (!m_running || m_ended) return false;
    CPropertyPage* active = GetActivePage();
    // Only the active page is asked, but all created pages are reset afterwards.
    if (active && active->IsCreated() && !active->OnQueryCancel()) return true;
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated()) page->OnReset();
    EndDialog(IDCANCEL);
    return true;
}

// Help is passed to the active page as an IDHELP command, so the page's own message map answers
// it.
void CPropertySheet::pressHelp() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated())
        active->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Handlers in the sheet's message map come first and replace the built-in button actions
    // below.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (id) {
    case IDOK: pressOk(true); return TRUE;
    case IDCANCEL: pressCancel(); return TRUE;
    case ID_APPLY_NOW: pressOk(false); return TRUE;
    case IDHELP: pressHelp(); return TRUE;
    default: return FALSE;
    }
}

// Control ids are looked up on the active page, not on the sheet; null means there is no page
// window to search.
CWnd* CPropertySheet::ModalControlParent() {
    CPropertyPage* active = GetActivePage();
    return active && active->IsCreated() ? active : nullptr;
}

CWnd* CPropertySheet::ModalWindow() { return this; }

bool CPropertySheet::ModalPress(UINT id) {
    HWND button = afxwnd::findChild(GetSafeHwnd(), id);
    if (!button || !button->enabled || !button->visible) return false;
    // The focus moves before the command is sent, so a page control's kill-focus handler runs
    // before the page is applied or reset.
    afxwnd::setFocus(button);
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

bool CPropertySheet::ModalActivatePage(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    // Clicking a tab takes the focus from the page's control first.
    afxwnd::setFocus(nullptr);
    // The second test is needed because the new page's OnSetActive may itself switch to another
    // page.
    return SetActivePage(index) && GetActiveIndex() == index;
}

void CPropertySheet::ModalClose() { SendMessage(WM_CLOSE); }

bool CPropertySheet::ModalEnded() const { return m_ended; }

void CPropertySheet::ModalForceEnd() {
    // Cancelling normally comes first so that the pages get OnReset. If the active page refuses,
    // the sheet is ended anyway and no page is reset.
    if (!m_ended) pressCancel();
    if (!m_ended) EndDialog(IDCANCEL);
}

void CPropertySheet::DefaultClose() {
    // The command is sent directly and not through ModalPress, so closing works even after
    // CancelToClose has disabled the Cancel button.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
