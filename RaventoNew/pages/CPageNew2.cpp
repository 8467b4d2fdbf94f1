/*
 * Edits the insulation settings and the graphics display mode. OnInitDialog reads the record items
 * into members and fills the controls; the handlers update members, enable or disable controls and
 * set m_changed together with the modified mark. OnApply collects the controls again, writes the
 * items and then tells the graphics service about the mode. The layer button is the exception,
 * because it stores its result straight away.
 */
#include "RaventoNew/pages/CPageNew2.h"

#include "RaventoNew/graphicServiceClients.h"
#include "RaventoNew/layerNames.h"
#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/ddx.h"

namespace {

// Radios of the insulation kind (item 5) and of the graphics display mode.
const UINT kKindIds[] = {IDC_PREFER_2063, IDC_PREFER_2060, IDC_PREFER_2061,
                         IDC_PREFER_2062, IDC_PREFER_2064, IDC_PREFER_2058};
// Paired by index with kKindIds: IDC_PREFER_2063 stands for 0 and IDC_PREFER_2058, last in the
// list, for 5. A new kind needs an entry in both arrays, a larger count in the calls that pass 6,
// a message map line and a place in enableKinds.
const int kKindValues[] = {0, 1, 2, 3, 4, 5};
// Paired with kModeValues in the same way, with the count 3 in its calls.
const UINT kModeIds[] = {IDC_PREFER_2059, IDC_PREFER_2065, IDC_PREFER_2066};
const int kModeValues[] = {0, 1, 2};

}  // namespace

IMPLEMENT_DYNCREATE(CPageNew2, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew2, CPropertyPage)
    ON_BN_CLICKED(IDC_PREFER_4846, OnInsulationCheck)
    ON_BN_CLICKED(IDC_PREFER_2063, OnThicknessKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2064, OnThicknessKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2060, OnKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2061, OnKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2062, OnKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2058, OnKindRadio)
    ON_BN_CLICKED(IDC_PREFER_2059, OnModeRadio)
    ON_BN_CLICKED(IDC_PREFER_2065, OnModeRadio)
    ON_BN_CLICKED(IDC_PREFER_2066, OnModeRadio)
    ON_EN_CHANGE(IDC_PREFER_3081, OnThicknessChange)
    ON_BN_CLICKED(IDC_PREFER_8057, OnAskLayer)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew2::CPageNew2()
    : clPreferPage(IDD_PREFER_INSULATION), m_daem(1), m_Wdaem(100.0), m_autom(1), m_graphicsMode(2),
      m_changed(false)
{
}

CPageNew2::~CPageNew2() = default;

void CPageNew2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREFER_4846, m_daem);
    // On the way back from the dialog a text that is not a number makes UpdateData fail, which
    // stops OnApply before it writes.
    DDX_Text(pDX, IDC_PREFER_3081, m_Wdaem);
    DDX_Text(pDX, IDC_PREFER_3082, m_layer);
}

BOOL CPageNew2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_daem = pageItemInt(REC_MRVPARAMETER, 3, 1);
    m_Wdaem = pageItemReal(REC_MRVPARAMETER, 4, 100.0);
    m_autom = pageItemInt(REC_MRVPARAMETER, 5, 1);
    m_graphicsMode = pageItemInt(REC_MRVGRAPHICS, 2, 2);
    // A stored layer name wins. Only when it cannot be read is the layer service asked, which may
    // answer "0"; that name is shown but not stored until the page is applied.
    CString layer;
    if (!readXrecordString(ZRN_DICT_NAME, REC_MRVPARAMETER, 6, layer))
        layer = layerNameFor(LAYER_KEY_INSULATION).c_str();
    m_layer = layer;
    showRadios();
    // Has to come before enableKinds, which reads the check box itself and not m_daem.
    UpdateData(FALSE);
    enableKinds();
    // The thickness is editable on opening only for kind 0.
    if (CWnd* thickness = GetDlgItem(IDC_PREFER_3081))
        thickness->EnableWindow(m_autom == 0);
    // Cleared last, because filling the thickness field above can raise its change notification,
    // and OnThicknessChange would leave the fresh page marked as changed.
    m_changed = false;
    SetModified(FALSE);
    return TRUE;
}

void CPageNew2::showRadios()
{
    showRadioValue(this, kKindIds, kKindValues, 6, m_autom);
    showRadioValue(this, kModeIds, kModeValues, 3, m_graphicsMode);
}

void CPageNew2::enableKinds()
{
    BOOL on = IsDlgButtonChecked(IDC_PREFER_4846) ? TRUE : FALSE;
    for (UINT id : {IDC_PREFER_2060, IDC_PREFER_2061, IDC_PREFER_2062, IDC_PREFER_2063, IDC_PREFER_2064,
                    IDC_PREFER_2058, IDC_PREFER_1020}) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    }
}

void CPageNew2::OnInsulationCheck()
{
    m_daem = IsDlgButtonChecked(IDC_PREFER_4846) ? 1 : 0;
    enableKinds();
    m_changed = true;
    SetModified(TRUE);
}

// Serves kinds 1, 2, 3 and 5. The thickness field is locked but keeps its text, and OnApply still
// stores that number.
void CPageNew2::OnKindRadio()
{
    m_autom = checkedRadioValue(this, kKindIds, kKindValues, 6, m_autom);
    if (CWnd* thickness = GetDlgItem(IDC_PREFER_3081))
        thickness->EnableWindow(FALSE);
    m_changed = true;
    SetModified(TRUE);
}

void CPageNew2::OnThicknessKindRadio()
{
    // Kinds 0 and 4 take a thickness.
    m_autom = checkedRadioValue(this, kKindIds, kKindValues, 6, m_autom);
    if (CWnd* thickness = GetDlgItem(IDC_PREFER_3081))
        thickness->EnableWindow(TRUE);
    m_changed = true;
    SetModified(TRUE);
}

void CPageNew2::OnModeRadio()
{
    m_graphicsMode = checkedRadioValue(this, kModeIds, kModeValues, 3, m_graphicsMode);
    m_changed = true;
    SetModified(TRUE);
}

void CPageNew2::OnThicknessChange()
{
    // The number is not parsed while the user types; m_Wdaem follows only when OnApply calls
    // UpdateData.
    m_changed = true;
    SetModified(TRUE);
}

void CPageNew2::OnAskLayer()
{
    // Written at once: the one write of this page before it is applied.
    std::wstring layer = layerNameFor(LAYER_KEY_INSULATION);
    // Cancelling the sheet does not take this write back.
    writeXrecordText(ZRN_DICT_NAME, REC_MRVPARAMETER, 6, layer.c_str());
    m_layer = layer.c_str();
    // Only the layer field is refreshed. UpdateData(FALSE) would also replace a thickness just
    // typed with the older m_Wdaem.
    SetDlgItemText(IDC_PREFER_3082, m_layer);
    m_changed = true;
    SetModified(TRUE);
}

void CPageNew2::OnOK()
{
    CPropertyPage::OnOK();
}

void CPageNew2::OnCancel()
{
    CPropertyPage::OnCancel();
}

BOOL CPageNew2::OnApply()
{
    // Nothing has been written yet at this point, so a bad entry leaves all five items as they
    // were.
    if (!UpdateData(TRUE))
        return FALSE;
    m_autom = checkedRadioValue(this, kKindIds, kKindValues, 6, m_autom);
    m_graphicsMode = checkedRadioValue(this, kModeIds, kModeValues, 3, m_graphicsMode);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 3, m_daem);
    writeXrecordReal(ZRN_DICT_NAME, REC_MRVPARAMETER, 4, m_Wdaem);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 5, m_autom);
    writeXrecordString(ZRN_DICT_NAME, REC_MRVPARAMETER, 6, m_layer);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVGRAPHICS, 2, m_graphicsMode);
    // Without the graphics service the values stay written and the page
    // stays modified: the sheet does not close on OK.
    if (!notifyGraphicDisplayMode(m_changed, m_graphicsMode))
        return FALSE;
    SetModified(FALSE);
    // Reset only after the graphics service has accepted the mode, so a repeated attempt after a
    // failure still passes m_changed as true.
    m_changed = false;
    return CPropertyPage::OnApply();
}

BOOL CPageNew2::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CPageNew2::showPageHelp()
{
    // The text is the help topic of this page and does not depend on the language of the resource
    // module.
    showPreferencePageHelp(ACRX_T("Daemmung"));
}

void CPageNew2::OnHelpCommand()
{
    showPageHelp();
}
