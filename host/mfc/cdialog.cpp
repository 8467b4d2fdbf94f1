/*
 * Builds a dialog's window and controls from a numbered template and runs it to its end. DoModal
 * creates the window, calls OnInitDialog, hands over to hostRunModal and destroys the window
 * afterwards. A press through ModalPress is sent as WM_COMMAND, which the message map takes to
 * OnOK or OnCancel, and these call EndDialog. EndDialog only stores the result and sets m_ended,
 * so the window and its controls still exist until DoModal cleans up.
 */
#include "mfc/cdialog.h"

#include "mfc/controls.h"
#include "mfc/dialogdriver.h"
#include "mfc/windowstate.h"
#include "ut/acutprint.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

bool CModalSite::ModalActivatePage(int) { return false; }
int CModalSite::ModalActivePageIndex() const { return -1; }

bool afxCheckTemplate(UINT templateId) {
    DialogTemplate found;
    if (hostFindDialogTemplate(templateId, found)) return true;
    std::wstring where = hostResourceModuleName(AfxGetResourceHandle());
    acutPrintf(L"\nThe dialog template %u is missing from the resource module%s%s.\n", templateId,
               where.empty() ? L"" : L" ", where.c_str());
    return false;
}

CDialog::CDialog() : CDialog(0u, nullptr) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent),
      m_templateId(templateId), m_ended(false), m_result(-1) {}

// MAKEINTRESOURCE(130) has no bits above the low 16 and gives template id 130. A real string
// pointer leaves the id at 0, which CreateFromTemplate refuses.
CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_nIDHelp(0), m_lpszTemplateName(templateName), m_pParentWnd(parent), m_templateId(0),
      m_ended(false), m_result(-1) {
    // Templates are known by number only; a named template is never found.
    if (IS_INTRESOURCE(templateName)) m_templateId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
}

CDialog::~CDialog() {
    // The window points back to this object through its owner field, so it must not outlive it.
    if (GetSafeHwnd()) afxwnd::destroy(m_hWnd);
}

BOOL CDialog::CreateFromTemplate(HWND parent) {
    DialogTemplate t;
    if (m_templateId == 0 || !hostFindDialogTemplate(m_templateId, t)) {
        afxCheckTemplate(m_templateId);
        return FALSE;
    }
    // A window from an earlier creation goes before m_hWnd is overwritten. The template lookup
    // comes first, so a missing template leaves that window alone.
    if (GetSafeHwnd()) afxwnd::destroy(m_hWnd);
    HWND wnd = afxwnd::create(HWND__::kDialog, parent, m_templateId, t.style, t.caption, L"#32770");
    wnd->owner = this;
    m_hWnd = wnd;
    m_templateCaption = t.caption;
    for (const DialogTemplateControl& c : t.controls)
        afxwnd::createControl(wnd, c.className, c.id, c.style, c.text);
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    if (!CreateFromTemplate(nullptr)) return -1;
    // Reset for each run, so the same object can be shown again after it has ended.
    m_ended = false;
    m_result = -1;
    // As in MFC, FALSE from OnInitDialog means that it has set the focus itself.
    if (OnInitDialog()) {
        // The first control that takes the focus gets it.
        for (auto& child : m_hWnd->children) {
            if ((child->style & WS_TABSTOP) && child->enabled && child->visible) {
                afxwnd::setFocus(child.get());
                break;
            }
        }
    }
    // OnInitDialog may already have called EndDialog; then the driver does not run and that result
    // is returned.
    if (!m_ended) hostRunModal(*this);
    if (GetSafeHwnd()) DestroyWindow();
    return m_result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the data exchange fails, the dialog stays open and the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control && control->GetSafeHwnd()) afxwnd::setFocus(control->GetSafeHwnd());
}

namespace {

// The next (or previous) control in tab order that takes the focus.
void stepFocus(HWND dialog, int step) {
    if (!dialog || dialog->children.empty()) return;
    auto& kids = dialog->children;
    int n = static_cast<int>(kids.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)].get() == afxwnd::focus()) at = i;
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: with three
        // controls, the focus on 0 and step -1, -1 % 3 + 3 gives 2, the last one. At k == n the
        // search is back at its start.
        HWND c = kids[static_cast<size_t>(((at + step * k) % n + n) % n)].get();
        if ((c->style & WS_TABSTOP) && c->enabled && c->visible) {
            afxwnd::setFocus(c);
            return;
        }
    }
}

}  // namespace

void CDialog::NextDlgCtrl() const { stepFocus(GetSafeHwnd(), 1); }
void CDialog::PrevDlgCtrl() const { stepFocus(GetSafeHwnd(), -1); }

CWnd* CDialog::ModalControlParent() { return this; }
CWnd* CDialog::ModalWindow() { return this; }

bool CDialog::ModalPress(UINT id) {
    HWND button = afxwnd::findChild(GetSafeHwnd(), id);
    if (button && (!button->enabled || !button->visible)) return false;
    // OK and Cancel work even when the template has no such button. A true answer means that the
    // command was sent, not that the dialog ended.
    if (!button && id != IDOK && id != IDCANCEL) return false;
    // Clicking the button takes the focus from the control that had it.
    if (button) afxwnd::setFocus(button);
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

void CDialog::ModalClose() { SendMessage(WM_CLOSE); }
bool CDialog::ModalEnded() const { return m_ended; }

void CDialog::ModalForceEnd() {
    // OnCancel runs first so that an override can do its own work; if it declines to end the
    // dialog, EndDialog is called directly.
    if (!m_ended) OnCancel();
    if (!m_ended) EndDialog(IDCANCEL);
}

// Sending the command instead of calling OnCancel lets a derived class's message map entry for
// IDCANCEL see it.
void CDialog::DefaultClose() {
    // A dialog's close box is its Cancel button.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
