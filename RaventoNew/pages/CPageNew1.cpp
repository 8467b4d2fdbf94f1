/*
 * Lets the user choose the body representation and the block type. OnInitDialog loads both values
 * into members, showState draws the radios from them, the click handlers change a member and mark
 * the page as modified, and OnApply writes the members back. Until then a click changes nothing in
 * the stored record, so cancelling needs no undo.
 */
#include "RaventoNew/pages/CPageNew1.h"

#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/ddx.h"

IMPLEMENT_DYNCREATE(CPageNew1, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew1, CPropertyPage)
    ON_BN_CLICKED(IDC_PREFER_2059, OnBodyOn)
    ON_BN_CLICKED(IDC_PREFER_2060, OnBodyOff)
    ON_BN_CLICKED(IDC_PREFER_2064, OnBlockOn)
    ON_BN_CLICKED(IDC_PREFER_2065, OnBlockOff)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew1::CPageNew1() : clPreferPage(IDD_PREFER_DISPLAY), m_Body(1), m_BlockType(0) {}

CPageNew1::~CPageNew1() = default;

void CPageNew1::DoDataExchange(CDataExchange* pDX)
{
    // No control is bound to a member here; the radios are handled by showState and the click
    // handlers.
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CPageNew1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Items 1 and 2 are read with the same values the constructor sets, 1 and 0.
    m_Body = pageItemInt(REC_MRVPARAMETER, 1, 1);
    m_BlockType = pageItemInt(REC_MRVPARAMETER, 2, 0);
    showState();
    SetModified(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CPageNew1::showState()
{
    CheckDlgButton(IDC_PREFER_2059, m_Body == 1);
    CheckDlgButton(IDC_PREFER_2060, m_Body == 0);
    // Any non-zero block type shows as on: a stored 2 checks this radio and is written back as 2
    // unless a block radio is clicked.
    CheckDlgButton(IDC_PREFER_2064, m_BlockType != 0);
    CheckDlgButton(IDC_PREFER_2065, m_BlockType == 0);
    // The block controls are locked only at exactly 1, and showState has to run after each change
    // of m_Body to keep them in step.
    BOOL blockControls = m_Body == 1 ? FALSE : TRUE;
    for (int id : {IDC_PREFER_2064, IDC_PREFER_2065, IDC_PREFER_1020}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(blockControls);
    }
}

void CPageNew1::OnBodyOn()
{
    // The value is taken from the button's real state, so an unchecked button gives the opposite
    // choice.
    m_Body = IsDlgButtonChecked(IDC_PREFER_2059) ? 1 : 0;
    showState();
    SetModified(TRUE);
}

void CPageNew1::OnBodyOff()
{
    m_Body = IsDlgButtonChecked(IDC_PREFER_2060) ? 0 : 1;
    showState();
    SetModified(TRUE);
}

void CPageNew1::OnBlockOn()
{
    // No redraw is needed, since the enabling depends on m_Body alone.
    m_BlockType = IsDlgButtonChecked(IDC_PREFER_2064) ? 1 : 0;
    SetModified(TRUE);
}

void CPageNew1::OnBlockOff()
{
    m_BlockType = IsDlgButtonChecked(IDC_PREFER_2065) ? 0 : 1;
    SetModified(TRUE);
}

void CPageNew1::OnOK()
{
    CPropertyPage::OnOK();
}

void CPageNew1::OnCancel()
{
    CPropertyPage::OnCancel();
}

BOOL CPageNew1::OnApply()
{
    // Returning FALSE keeps the page modified and leaves the record untouched.
    if (!UpdateData(TRUE))
        return FALSE;
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 1, m_Body);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 2, m_BlockType);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

BOOL CPageNew1::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CPageNew1::showPageHelp()
{
    showPreferencePageHelp(ACRX_T("Darstellungsart"));
}

void CPageNew1::OnHelpCommand()
{
    showPageHelp();
}
