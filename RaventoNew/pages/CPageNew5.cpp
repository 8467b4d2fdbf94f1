#include "RaventoNew/pages/CPageNew5.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "RaventoNew/graphicServiceClients.h"
#include "RaventoNew/installFolders.h"
#include "RaventoNew/outsideClients.h"
#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "common/dbTableHelpers.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/userRegistry.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/ddx.h"
#include "ut/acutprint.h"

namespace {

// These values belong to the Windows user, not to the drawing, so they hold for each drawing that
// user opens. The page only reads the network value, but reads and writes the two global ones.
#define NETWORK_KEY ACRX_T("Software\\ZARN\\Basis\\Network")
#define NETWORK_VALUE ACRX_T("ReadFromNet")
#define MRV_KEY ACRX_T("Software\\ZARN\\MRV\\")
#define GLOBAL_FLAG_VALUE ACRX_T("UserDBglobflag")
#define GLOBAL_FOLDER_VALUE ACRX_T("UserDBglob")

// The checks of items 26, 29, 30, 31 and 32, and those items' page defaults.
const int kFlagIds[5] = {IDC_PREFER_4849, IDC_PREFER_4850, IDC_PREFER_4851, IDC_PREFER_4852, IDC_PREFER_4853};
// The three arrays run in parallel with m_flags. Index 2, for example, ties check 4851 to item 30
// with default 1, so a new flag needs an entry in each array and a higher loop count.
const int kFlagItems[5] = {26, 29, 30, 31, 32};
const int kFlagDefaults[5] = {0, 0, 1, 0, 0};

// "1" in the registry: the installation runs from the network.
bool runsFromNetwork()
{
    // Only the exact text "1" counts. A failed read or another text, even "01", means no network
    // mode.
    CString value;
    return readRegistryString(HKEY_CURRENT_USER, NETWORK_KEY, NETWORK_VALUE, value) && value == L"1";
}

// The flag is stored as text, so it is parsed here. A failed read gives 0, and so does text that
// does not start with a number, so both count as switched off.
int registryInt(const ACHAR* key, const ACHAR* name)
{
    CString value;
    if (!readRegistryString(HKEY_CURRENT_USER, key, name, value))
        return 0;
    return static_cast<int>(std::wcstol(value, nullptr, 10));
}

// The pickers work on a buffer of kUserDatabasePathSize characters, so a
// longer path reaches them cut. When a picker gives back just what it was
// handed, the user kept the path: it stays whole.
CString keptOrPicked(const CString& typed, const std::wstring& handed, const ACHAR* picked)
{
    return handed == picked ? typed : CString(picked);
}

// BYBLOCK and BYLAYER stand in the linetype table but only refer to another object's linetype, so
// the combo leaves them out. Case is ignored, so "ByLayer" matches too.
bool isNamedByLayerOrBlock(const CString& name)
{
    return name.CompareNoCase(L"BYBLOCK") == 0 || name.CompareNoCase(L"BYLAYER") == 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CPageNew5, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew5, CPropertyPage)
    ON_EN_CHANGE(IDC_PREFER_3081, OnEditChange)
    ON_EN_CHANGE(IDC_PREFER_3082, OnEditChange)
    ON_BN_CLICKED(IDC_PREFER_8057, OnPickFile)
    ON_BN_CLICKED(IDC_PREFER_8058, OnPickFolder)
    ON_BN_CLICKED(IDC_PREFER_8069, OnInfo)
    ON_CBN_SELCHANGE(IDC_PREFER_4055, OnChoiceChange)
    ON_CBN_EDITCHANGE(IDC_PREFER_4055, OnChoiceChange)
    ON_CBN_EDITUPDATE(IDC_PREFER_4055, OnChoiceChange)
    ON_CBN_SELCHANGE(IDC_PREFER_4041, OnColourChange)
    ON_CBN_EDITCHANGE(IDC_PREFER_4041, OnColourEditChange)
    ON_CBN_SELCHANGE(IDC_PREFER_4056, OnLinetypeChange)
    ON_BN_CLICKED(IDC_PREFER_4846, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4849, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4850, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4851, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4852, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4853, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4854, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4855, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4856, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4857, OnFlagCheck)
    ON_BN_CLICKED(IDC_PREFER_4858, OnLocalCheck)
    ON_BN_CLICKED(IDC_PREFER_4859, OnGlobalCheck)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew5::CPageNew5()
    : clPreferPage(IDD_PREFER_DATABASE), m_choice(0), m_flag15(0), m_flags{0, 0, 0, 0, 0}, m_displayFlag(0),
      m_databaseFlag(0), m_graphicsFlag2(0), m_graphicsFlag3(0), m_LokalNetz_Flag(0), m_globalFlag(0),
      m_colour(L"3"), m_linetype(L"MITTE")
{
}

CPageNew5::~CPageNew5() = default;

// Tells whether the dialog has the global check at all. DDX_Check needs an existing control, so
// the exchange and the global folder code ask this first.
bool CPageNew5::hasGlobalControl() const
{
    return GetDlgItem(IDC_PREFER_4859) != nullptr;
}

void CPageNew5::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The first exchange, run by CPropertyPage::OnInitDialog, attaches m_colourCombo to its
    // window. The combo's methods can be used only after that.
    if (GetDlgItem(IDC_PREFER_4041))
        DDX_Control(pDX, IDC_PREFER_4041, m_colourCombo);
    DDX_Text(pDX, IDC_PREFER_3081, m_UserDataBaseFile);
    DDX_Text(pDX, IDC_PREFER_3082, m_UserDataBasePath);
    DDX_CBIndex(pDX, IDC_PREFER_4055, m_choice);
    DDX_Check(pDX, IDC_PREFER_4846, m_flag15);
    for (int i = 0; i < 5; ++i)
        DDX_Check(pDX, kFlagIds[i], m_flags[i]);
    DDX_Check(pDX, IDC_PREFER_4854, m_displayFlag);
    DDX_Check(pDX, IDC_PREFER_4855, m_databaseFlag);
    DDX_Check(pDX, IDC_PREFER_4856, m_graphicsFlag2);
    DDX_Check(pDX, IDC_PREFER_4857, m_graphicsFlag3);
    DDX_Check(pDX, IDC_PREFER_4858, m_LokalNetz_Flag);
    if (hasGlobalControl())
        DDX_Check(pDX, IDC_PREFER_4859, m_globalFlag);
}

// Both arguments are finished decisions, worked out by the callers. Without network mode they pass
// (true, false): the folder is editable and the local check is greyed. In network mode they pass
// (false, true), and (true, true) once the local check is set.
void CPageNew5::enableFolderControls(bool folder, bool local)
{
    if (CWnd* edit = GetDlgItem(IDC_PREFER_3082))
        edit->EnableWindow(folder);
    if (CWnd* button = GetDlgItem(IDC_PREFER_8058))
        button->EnableWindow(folder);
    if (CWnd* check = GetDlgItem(IDC_PREFER_4858))
        check->EnableWindow(local);
}

BOOL CPageNew5::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_UserDataBaseFile = pageItemText(REC_MRVPARAMETER, 13, defaultUserDatabaseFile().c_str());
    m_choice = pageItemInt(REC_MRVPARAMETER, 14, 0);
    m_flag15 = pageItemInt(REC_MRVPARAMETER, 15, 0);
    // Each flag falls back to its own default, so a drawing without these items shows only the
    // check of item 30 as set.
    for (int i = 0; i < 5; ++i)
        m_flags[i] = pageItemInt(REC_MRVPARAMETER, kFlagItems[i], kFlagDefaults[i]);
    m_displayFlag = pageItemInt(REC_MRVGRAPHICS, 1, 0);
    m_graphicsFlag2 = pageItemInt(REC_MRVGRAPHICS, 2, 0);
    m_graphicsFlag3 = pageItemInt(REC_MRVGRAPHICS, 3, 0);
    m_databaseFlag = pageItemInt(REC_MRVDATABASE, 1, 1);
    // The default "251" lasts only when item 3, the linetype, can be read. If that read fails, the
    // colour becomes "3", whatever item 2 holds.
    m_colour = pageItemText(REC_MRVDATABASE, 2, L"251");
    CString linetype;
    if (readXrecordString(ZRN_DICT_NAME, REC_MRVDATABASE, 3, linetype)) {
        m_linetype = linetype;
    } else {
        // A drawing without a linetype has never had its colour set either.
        m_colour = L"3";
        m_linetype = L"MITTE";
    }
    m_UserDataBasePath = pageItemText(REC_MRVDATABASE, 4, defaultUserDatabaseFolder().c_str());
    acutPrintf(L"\n ### m_UserDataBasePath %s", (const wchar_t*)m_UserDataBasePath);

    if (CComboBox* choices = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4055))) {
        choices->ResetContent();
        // Item 14 stores a position in this combo and not a text, so a change to the range of
        // string ids changes what the numbers in existing drawings select.
        for (UINT id = IDS_PREFER_CHOICE_FIRST; id <= IDS_PREFER_CHOICE_LAST; ++id) {
            CString text;
            if (text.LoadString(id))
                choices->AddString(text);
        }
        choices->SetCurSel(m_choice);
    }
    if (CComboBox* linetypes = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4056))) {
        linetypes->ResetContent();
        std::vector<CString> names;
        getLinetypeNames(names);
        for (const CString& name : names)
            if (!name.IsEmpty() && !isNamedByLayerOrBlock(name))
                linetypes->AddString(name);
        // The selection is cleared first, so a stored linetype without a match in the list leaves
        // the combo with nothing selected.
        linetypes->SetCurSel(-1);
        linetypes->SelectString(-1, m_linetype);
    }
    if (GetDlgItem(IDC_PREFER_4041)) {
        AcCmColor colour;
        // m_colour holds the colour index as text, so "251" becomes index 251. A colour that is
        // not yet among the entries is added to the combo instead of selected.
        colour.setColorIndex(static_cast<Adesk::UInt16>(std::wcstol(m_colour, nullptr, 10)));
        int entry = m_colourCombo.FindItemByColor(colour);
        if (entry >= 0)
            m_colourCombo.SetCurSel(entry);
        else
            m_colourCombo.AddColorToMRU(colour);
    }

    bool network = runsFromNetwork();
    enableFolderControls(!network, network);
    // The item is the inverse of the check: 0 means the local folder is used, and the default 1
    // leaves the check clear. Outside network mode the check stays clear whatever is stored.
    int local = pageItemInt(REC_MRVDATABASE1, 1, 1);
    CheckDlgButton(IDC_PREFER_4858, 0);
    m_LokalNetz_Flag = 0;
    if (network && local == 0) {
        enableFolderControls(true, true);
        CheckDlgButton(IDC_PREFER_4858, 1);
        // The member is set along with the button, because the UpdateData(FALSE) below writes the
        // members to the checks and would clear a button set alone.
        m_LokalNetz_Flag = 1;
    }
    // This has to follow the reading of item 4, since the registry's global folder takes the place
    // of the drawing's folder in m_UserDataBasePath.
    if (registryInt(MRV_KEY, GLOBAL_FLAG_VALUE) != 0 && hasGlobalControl()) {
        CheckDlgButton(IDC_PREFER_4859, 1);
        m_globalFlag = 1;
        readRegistryString(HKEY_CURRENT_USER, MRV_KEY, GLOBAL_FOLDER_VALUE, m_UserDataBasePath);
    }
    UpdateData(FALSE);
    // Filling the edits can fire EN_CHANGE and mark the page as modified, so the mark is cleared
    // last.
    SetModified(FALSE);
    return TRUE;
}

void CPageNew5::OnEditChange()
{
    SetModified(TRUE);
}

void CPageNew5::OnPickFile()
{
    // What the user typed is the picker's start, and stays when the pick is refused.
    UpdateData(TRUE);
    ACHAR path[kUserDatabasePathSize] = {0};
    copyTextBounded(path, kUserDatabasePathSize, m_UserDataBaseFile);
    const std::wstring handed = path;
    pickUserDatabaseFile(path, kUserDatabasePathSize);
    if (confirmUserDatabaseFile(path, kUserDatabasePathSize) != 0) {
        m_UserDataBaseFile = keptOrPicked(m_UserDataBaseFile, handed, path);
        UpdateData(FALSE);
        SetModified(TRUE);
    }
}

void CPageNew5::OnPickFolder()
{
    UpdateData(TRUE);
    ACHAR path[kUserDatabasePathSize] = {0};
    copyTextBounded(path, kUserDatabasePathSize, m_UserDataBasePath);
    const std::wstring handed = path;
    pickUserDatabaseFolder(path, kUserDatabasePathSize);
    m_UserDataBasePath = keptOrPicked(m_UserDataBasePath, handed, path);
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CPageNew5::OnInfo()
{
}

void CPageNew5::OnChoiceChange()
{
    if (CComboBox* choices = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4055)))
        m_choice = choices->GetCurSel();
    SetModified(TRUE);
}

void CPageNew5::OnColourChange()
{
    // Reads the whole page first, because the UpdateData(FALSE) below rewrites every exchanged
    // control and would otherwise throw away text typed elsewhere.
    UpdateData(TRUE);
    AcCmColor colour;
    // When the combo gives no colour for its current item, the control's own colour is used.
    // Either way m_colour gets the index as decimal text, such as "3".
    if (m_colourCombo.GetCurrentItemColor(colour) != Acad::eOk)
        colour = m_colourCombo.GetColor();
    m_colour.Format(L"%d", static_cast<int>(colour.colorIndex()));
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CPageNew5::OnColourEditChange()
{
}

// Only marks the page. m_linetype keeps its old value until OnApply reads the selection.
void CPageNew5::OnLinetypeChange()
{
    SetModified(TRUE);
}

void CPageNew5::OnFlagCheck()
{
    UpdateData(TRUE);
    SetModified(TRUE);
}

void CPageNew5::OnLocalCheck()
{
    UpdateData(TRUE);
    bool network = runsFromNetwork();
    // Sets the plain state of the mode first, then opens the folder controls as well if the local
    // check is set in network mode.
    enableFolderControls(!network, network);
    if (network && IsDlgButtonChecked(IDC_PREFER_4858))
        enableFolderControls(true, true);
    // In network mode the switch is stored at once.
    if (network)
        writeXrecordInt(ZRN_DICT_NAME, REC_MRVDATABASE1, 1, IsDlgButtonChecked(IDC_PREFER_4858) ? 0 : 1);
    UpdateData(FALSE);
    SetModified(TRUE);
}

// Switches the folder field between its two sources, replacing what was typed there. Clearing the
// check brings back the folder stored in the drawing, or the default folder if there is none.
void CPageNew5::OnGlobalCheck()
{
    if (!hasGlobalControl())
        return;
    UpdateData(TRUE);
    if (IsDlgButtonChecked(IDC_PREFER_4859))
        readRegistryString(HKEY_CURRENT_USER, MRV_KEY, GLOBAL_FOLDER_VALUE, m_UserDataBasePath);
    else
        m_UserDataBasePath = pageItemText(REC_MRVDATABASE, 4, defaultUserDatabaseFolder().c_str());
    UpdateData(FALSE);
    SetModified(TRUE);
}

// Stores the whole page and then passes the display flag and m_flags[2] to m_flags[4], which are
// items 30 to 32, to the graphics services. A failed exchange returns before anything is written.
BOOL CPageNew5::OnApply()
{
    if (!UpdateData(TRUE))
        return FALSE;
    SetModified(FALSE);
    writeXrecordString(ZRN_DICT_NAME, REC_MRVPARAMETER, 13, m_UserDataBaseFile);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 14, m_choice);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 15, m_flag15);
    for (int i = 0; i < 5; ++i)
        writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, kFlagItems[i], m_flags[i]);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVGRAPHICS, 1, m_displayFlag);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVGRAPHICS, 2, m_graphicsFlag2);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVGRAPHICS, 3, m_graphicsFlag3);
    // Inverted to match OnInitDialog: a set check is stored as 0, a clear one as 1.
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVDATABASE1, 1, m_LokalNetz_Flag ? 0 : 1);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVDATABASE, 1, m_databaseFlag);
    writeXrecordString(ZRN_DICT_NAME, REC_MRVDATABASE, 2, m_colour);
    if (CComboBox* linetypes = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4056))) {
        // With nothing selected the first entry is taken. With an empty list m_linetype keeps the
        // value it was loaded with.
        int entry = linetypes->GetCurSel();
        if (entry < 0 && linetypes->GetCount() > 0)
            entry = 0;
        if (entry >= 0)
            linetypes->GetLBText(entry, m_linetype);
    }
    writeXrecordString(ZRN_DICT_NAME, REC_MRVDATABASE, 3, m_linetype);
    // The folder goes to one place only. While the global check is on, item 4 of the drawing is
    // left alone, so OnGlobalCheck can bring it back when the check is cleared.
    if (hasGlobalControl()) {
        CString flag;
        flag.Format(L"%d", m_globalFlag);
        writeRegistryString(HKEY_CURRENT_USER, MRV_KEY, GLOBAL_FLAG_VALUE, flag);
        if (m_globalFlag)
            writeRegistryString(HKEY_CURRENT_USER, MRV_KEY, GLOBAL_FOLDER_VALUE, m_UserDataBasePath);
        else
            writeXrecordString(ZRN_DICT_NAME, REC_MRVDATABASE, 4, m_UserDataBasePath);
    }
    // Without the graphics services the values stay written and the sheet
    // stays open on OK.
    if (!notifyGraphicDatabaseFlags(m_displayFlag, m_flags[2], m_flags[3], m_flags[4]))
        return FALSE;
    UpdateData(FALSE);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

void CPageNew5::showPageHelp()
{
    showPreferencePageHelp(ACRX_T("Sonstige"));
}

void CPageNew5::OnHelpCommand()
{
    showPageHelp();
}
