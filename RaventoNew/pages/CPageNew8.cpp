/*
 * Edits three integers of REC_MRVPARAMETER: two chosen with radio groups and one typed. The radios
 * are not part of DoDataExchange: showRadioValue sets them when the page opens, and
 * checkedRadioValue reads them on a click and once more in OnApply. OnApply is the only place that
 * writes the items.
 */
#include "RaventoNew/pages/CPageNew8.h"

#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/ddx.h"

namespace {

// Each id array is paired by index with its value array: radio 2062 at index 3 stands for 4. The
// calls pass the group sizes 5 and 3 as plain numbers, so a new radio needs those changed too.
const UINT kStageIds[] = {IDC_PREFER_2059, IDC_PREFER_2060, IDC_PREFER_2061, IDC_PREFER_2062, IDC_PREFER_2063};
const int kStageValues[] = {1, 2, 3, 4, 5};
const UINT kClassIds[] = {IDC_PREFER_2085, IDC_PREFER_2086, IDC_PREFER_2087};
const int kClassValues[] = {1, 2, 3};

}  // namespace

IMPLEMENT_DYNCREATE(CPageNew8, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew8, CPropertyPage)
    ON_BN_CLICKED(IDC_PREFER_2059, OnStageRadio)
    ON_BN_CLICKED(IDC_PREFER_2060, OnStageRadio)
    ON_BN_CLICKED(IDC_PREFER_2061, OnStageRadio)
    ON_BN_CLICKED(IDC_PREFER_2062, OnStageRadio)
    ON_BN_CLICKED(IDC_PREFER_2063, OnStageRadio)
    ON_BN_CLICKED(IDC_PREFER_2085, OnClassRadio)
    ON_BN_CLICKED(IDC_PREFER_2086, OnClassRadio)
    ON_BN_CLICKED(IDC_PREFER_2087, OnClassRadio)
    ON_EN_CHANGE(IDC_PREFER_3081, OnValueChange)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew8::CPageNew8() : clPreferPage(IDD_PREFER_PRESSURE), m_DruckPN(5), m_ValuePN(10), m_DruckDB(3) {}

CPageNew8::~CPageNew8() = default;

void CPageNew8::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PREFER_3081, m_ValuePN);
}

BOOL CPageNew8::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_DruckPN = pageItemInt(REC_MRVPARAMETER, 23, 5);
    m_ValuePN = pageItemInt(REC_MRVPARAMETER, 24, 10);
    m_DruckDB = pageItemInt(REC_MRVPARAMETER, 25, 3);
    // A stored value outside a group's range leaves that group unchecked.
    showRadioValue(this, kStageIds, kStageValues, 5, m_DruckPN);
    showRadioValue(this, kClassIds, kClassValues, 3, m_DruckDB);
    if (CWnd* value = GetDlgItem(IDC_PREFER_3081))
        value->EnableWindow(m_DruckPN == 4 || m_DruckPN == 5);
    UpdateData(FALSE);
    // Filling the edit can fire OnValueChange, so the mark is cleared after UpdateData(FALSE).
    SetModified(FALSE);
    return TRUE;
}

void CPageNew8::OnStageRadio()
{
    m_DruckPN = checkedRadioValue(this, kStageIds, kStageValues, 5, m_DruckPN);
    if (CWnd* value = GetDlgItem(IDC_PREFER_3081))
        value->EnableWindow(IsDlgButtonChecked(IDC_PREFER_2062) ? TRUE : FALSE);
    SetModified(TRUE);
}

void CPageNew8::OnClassRadio()
{
    m_DruckDB = checkedRadioValue(this, kClassIds, kClassValues, 3, m_DruckDB);
    SetModified(TRUE);
}

void CPageNew8::OnValueChange()
{
    SetModified(TRUE);
}

// Reached through CPropertyPage::OnApply, so the items are already written when it runs.
void CPageNew8::OnOK()
{
    CPropertyPage::OnOK();
}

void CPageNew8::OnCancel()
{
    CPropertyPage::OnCancel();
}

BOOL CPageNew8::OnApply()
{
    // Text that is no integer stops the apply here, before an item is written.
    if (!UpdateData(TRUE))
        return FALSE;
    m_DruckPN = checkedRadioValue(this, kStageIds, kStageValues, 5, m_DruckPN);
    m_DruckDB = checkedRadioValue(this, kClassIds, kClassValues, 3, m_DruckDB);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 23, m_DruckPN);
    // Written even while the edit is disabled, because a disabled control still takes part in the
    // exchange. The number therefore survives a change of radio.
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 24, m_ValuePN);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 25, m_DruckDB);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

BOOL CPageNew8::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CPageNew8::showPageHelp()
{
    showPreferencePageHelp(ACRX_T("Daemmung"));
}

void CPageNew8::OnHelpCommand()
{
    showPageHelp();
}
