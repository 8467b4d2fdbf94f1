/*
 * Shows five integers of the drawing's REC_MRVPARAMETER record in edit fields and writes them back
 * on apply. OnInitDialog loads the members and DoDataExchange moves them to and from the controls,
 * while typing only marks the page as modified. Storing happens in OnApply alone, so cancelling
 * has nothing to undo.
 */
#include "RaventoNew/pages/CPageNew4.h"

#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/ddx.h"

IMPLEMENT_DYNCREATE(CPageNew4, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew4, CPropertyPage)
    ON_EN_CHANGE(IDC_PREFER_3081, OnEditChange)
    ON_EN_CHANGE(IDC_PREFER_3082, OnEditChange)
    ON_EN_CHANGE(IDC_PREFER_3083, OnEditChange)
    ON_EN_CHANGE(IDC_PREFER_3084, OnEditChange)
    ON_EN_CHANGE(IDC_PREFER_3085, OnEditChange)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew4::CPageNew4()
    : clPreferPage(IDD_PREFER_LENGTHS), m_MaxLength(6000), m_MinLength(250), m_DrehWinkel(90),
      m_PartLength(100), m_SurfTab(6)
{
}

CPageNew4::~CPageNew4() = default;

void CPageNew4::DoDataExchange(CDataExchange* pDX)
{
    // The edit numbers do not follow the item numbers: 3081 to 3084 hold items 9 to 12, and 3085
    // holds item 28.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PREFER_3081, m_MaxLength);
    DDX_Text(pDX, IDC_PREFER_3085, m_MinLength);
    DDX_Text(pDX, IDC_PREFER_3082, m_DrehWinkel);
    DDX_Text(pDX, IDC_PREFER_3083, m_PartLength);
    DDX_Text(pDX, IDC_PREFER_3084, m_SurfTab);
}

BOOL CPageNew4::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_MaxLength = pageItemInt(REC_MRVPARAMETER, 9, 6000);
    m_MinLength = pageItemInt(REC_MRVPARAMETER, 28, 250);
    m_DrehWinkel = pageItemInt(REC_MRVPARAMETER, 10, 90);
    m_PartLength = pageItemInt(REC_MRVPARAMETER, 11, 100);
    m_SurfTab = pageItemInt(REC_MRVPARAMETER, 12, 6);
    UpdateData(FALSE);
    // Filling the edits can fire EN_CHANGE and so OnEditChange, which is why the mark is cleared
    // after UpdateData(FALSE).
    SetModified(FALSE);
    return TRUE;
}

void CPageNew4::OnEditChange()
{
    SetModified(TRUE);
}

// CPropertyPage::OnApply calls this, so on OK and on Apply it runs after the items are written.
void CPageNew4::OnOK()
{
    CPropertyPage::OnOK();
}

void CPageNew4::OnCancel()
{
    CPropertyPage::OnCancel();
}

BOOL CPageNew4::OnApply()
{
    // Text that is no integer fails the exchange, and then none of the five items is written.
    if (!UpdateData(TRUE))
        return FALSE;
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 9, m_MaxLength);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 10, m_DrehWinkel);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 11, m_PartLength);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 12, m_SurfTab);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 28, m_MinLength);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

BOOL CPageNew4::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CPageNew4::showPageHelp()
{
    showPreferencePageHelp(ACRX_T("Parameter"));
}

void CPageNew4::OnHelpCommand()
{
    showPageHelp();
}
