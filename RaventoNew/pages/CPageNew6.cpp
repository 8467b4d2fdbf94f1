#include "RaventoNew/pages/CPageNew6.h"

#include <charconv>
#include <string>

#include "RaventoNew/outsideClients.h"
#include "RaventoNew/pages/pageHelp.h"
#include "RaventoNew/pages/pageItems.h"
#include "common/dbTableHelpers.h"
#include "RaventoNew/preferResourceIds.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/textSettingsFile.h"
#include "RaventoNew/xrecordWriters.h"
#include "mfc/afxdlgs.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"

namespace {

const wchar_t* const kHeights[25] = {L"1.0",  L"1.5",  L"2.0",  L"2.5", L"3.0", L"4.0", L"4.5", L"5.0", L"6.0",
                                     L"7.0",  L"8.0",  L"9.0",  L"10.0", L"20.0", L"30.0", L"40.0", L"50.0",
                                     L"100",  L"150",  L"200",  L"250",  L"300",  L"350",  L"400",  L"450"};
// Counts from the start of kHeights, so a height inserted before "10.0" needs a higher number
// here.
const int kSecondHeights = 13;  // "1.0" to "10.0"
// Index i holds item i + 1, the same order as in m_items and in the stored record.
const wchar_t* const kPageDefaults[7] = {L"Default", L"QBX_ISOCP", L"2.5", L"1.", L"QBX_ISOCP", L"2.5", L"1."};
const wchar_t* const kFilter = L"CFG Files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
// Items 3, 4, 6 and 7 are numbers.
bool isNumberItem(int index) { return index == 2 || index == 3 || index == 5 || index == 6; }

// A page text as a number, without the process locale; 0 when it is none.
double numberOfText(const CString& text)
{
    // Reads the number at the start of the text and ignores what follows: "2.5 mm" gives 2.5. The
    // decimal sign is the point under every locale, so "2,5" gives 2. A number too large for a
    // double gives 0.
    CString trimmed = text;
    trimmed.Trim();
    std::string narrow;
    // A character outside ASCII becomes '?', which ends the number. Cutting it to one byte could
    // make a digit of it: U+0135 would turn into '5'.
    for (int i = 0; i < trimmed.GetLength(); ++i)
        narrow.push_back(trimmed[i] < 0x80 ? static_cast<char>(trimmed[i]) : '?');
    const char* first = narrow.data();
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over.
    if (!narrow.empty() && narrow[0] == '+')
        ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, narrow.data() + narrow.size(), value);
    return ec == std::errc() && end != first ? value : 0.0;
}

// Turns a stored entry into page text, whether it was stored as text or as a number. Number items
// get two decimals, left-aligned in eight places: 2.5 becomes "2.50" and four blanks, which
// numberOfText trims off again. Further decimals are rounded away in the shown text, and an apply
// stores what is shown.
CString entryText(const resbuf* rb, bool number)
{
    CString text;
    if (acutRbKind(rb->restype) == RbKind::Text) {
        if (!number)
            return rb->resval.rstring ? rb->resval.rstring : L"";
        text.Format(L"%-8.2lf", numberOfText(rb->resval.rstring ? rb->resval.rstring : L""));
        return text;
    }
    double value = 0.0;
    textSettingsEntryNumber(rb, value);
    if (number)
        text.Format(L"%-8.2lf", value);
    else
        text.Format(L"%lf", value);
    return text;
}

// Links the entry behind the tail and returns it as the new tail, which the caller passes in next
// time. A null tail means the chain is empty, and then head is set.
resbuf* appendEntry(resbuf*& head, resbuf* tail, resbuf* entry)
{
    if (tail)
        tail->rbnext = entry;
    else
        head = entry;
    return entry;
}

resbuf* textEntry(const wchar_t* text)
{
    resbuf* rb = acutNewRb(1);
    // The text is copied because acutRelRb frees an entry's string together with the entry.
    rb->resval.rstring = acutNewString(text ? text : L"");
    return rb;
}

// The record has no names, only positions, so all seven entries are written in order. The group
// codes are 1, 1, 40, 40, 1, 40, 40. The caller releases the chain.
resbuf* settingsChain(const CString items[7])
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < 7; ++i) {
        resbuf* rb = nullptr;
        if (isNumberItem(i)) {
            rb = acutNewRb(40);
            rb->resval.rreal = numberOfText(items[i]);
        } else {
            rb = textEntry(items[i]);
        }
        tail = appendEntry(head, tail, rb);
    }
    return head;
}

// An empty list gives a null chain, which OnImport uses to tell that there is nothing to store.
resbuf* listChain(const std::vector<std::wstring>& texts)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const std::wstring& t : texts)
        tail = appendEntry(head, tail, textEntry(t.c_str()));
    return head;
}

}  // namespace

IMPLEMENT_DYNCREATE(CPageNew6, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageNew6, CPropertyPage)
    ON_EN_CHANGE(IDC_PREFER_3081, OnChanged)
    ON_EN_CHANGE(IDC_PREFER_3082, OnChanged)
    ON_EN_CHANGE(IDC_PREFER_3083, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREFER_4055, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREFER_4057, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREFER_4058, OnChanged)
    ON_BN_CLICKED(IDC_PREFER_4850, OnChanged)
    ON_CBN_SELCHANGE(IDC_PREFER_4056, OnHeightSelect)
    ON_CBN_KILLFOCUS(IDC_PREFER_4056, OnHeightKillFocus)
    ON_CBN_KILLFOCUS(IDC_PREFER_4058, OnSecondHeightKillFocus)
    ON_EN_KILLFOCUS(IDC_PREFER_3082, OnFactorKillFocus)
    ON_EN_KILLFOCUS(IDC_PREFER_3083, OnSecondFactorKillFocus)
    ON_BN_CLICKED(IDC_PREFER_8057, OnImport)
    ON_BN_CLICKED(IDC_PREFER_8058, OnExport)
    ON_COMMAND(IDC_PREFER_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CPageNew6::CPageNew6()
    : clPreferPage(IDD_PREFER_TEXT), m_item16(0), m_item27(0), m_scaledHeight(0.0), m_scale(1.0), m_unit(1)
{
    for (int i = 0; i < 7; ++i)
        m_items[i] = kPageDefaults[i];
}

CPageNew6::~CPageNew6() = default;

void CPageNew6::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PREFER_3081, m_items[0]);
    DDX_CBString(pDX, IDC_PREFER_4055, m_items[1]);
    DDX_CBString(pDX, IDC_PREFER_4056, m_items[2]);
    DDX_Text(pDX, IDC_PREFER_3082, m_items[3]);
    DDX_CBString(pDX, IDC_PREFER_4057, m_items[4]);
    DDX_CBString(pDX, IDC_PREFER_4058, m_items[5]);
    DDX_Text(pDX, IDC_PREFER_3083, m_items[6]);
    // The height is derived and not stored, yet it takes part in the exchange in both directions.
    DDX_Text(pDX, IDC_PREFER_3084, m_scaledHeight);
    DDX_Check(pDX, IDC_PREFER_4850, m_item27);
}

void CPageNew6::recomputeScaledHeight()
{
    // Height text "2.5" with scale 50 and unit 10 gives 2.5 * 50 / 10 = 12.5. A unit of 0 or less
    // would make the division meaningless, so the last height stays.
    if (m_unit > 0)
        m_scaledHeight = numberOfText(m_items[2]) * m_scale / m_unit;
}

BOOL CPageNew6::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Set before the call so that a value readScaleAndUnit does not fill in leaves the height
    // unscaled.
    m_scale = 1.0;
    m_unit = 1;
    readScaleAndUnit(&m_unit, &m_scale);
    m_item16 = pageItemInt(REC_MRVPARAMETER, 16, 0);
    m_item27 = pageItemInt(REC_MRVPARAMETER, 27, 0);
    if (CComboBox* heights = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4056)))
        for (const wchar_t* h : kHeights)
            heights->AddString(h);
    if (CComboBox* heights = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4058)))
        for (int i = 0; i < kSecondHeights; ++i)
            heights->AddString(kHeights[i]);
    std::vector<CString> styles;
    getTextStyleNames(styles);
    for (int id : {IDC_PREFER_4055, IDC_PREFER_4057})
        if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (const CString& style : styles)
                combo->AddString(style);
    for (int i = 0; i < 7; ++i)
        m_items[i] = kPageDefaults[i];
    SetModified(FALSE);
    UpdateData(FALSE);

    resbuf* chain = nullptr;
    if (!readXrecord(ZRN_DICT_NAME, REC_TEXTSETTINGS, chain))
        return TRUE;  // the defaults stay shown and are not written
    int count = 0;
    // Entries are matched by position and those after the seventh are ignored. A shorter record
    // fills only the first items, and the others keep their defaults.
    for (const resbuf* rb = chain; rb && count < 7; rb = rb->rbnext, ++count)
        m_items[count] = entryText(rb, isNumberItem(count));
    acutRelRb(chain);
    if (count == 7)
        recomputeScaledHeight();
    UpdateData(FALSE);
    return TRUE;
}

void CPageNew6::OnChanged()
{
    SetModified(TRUE);
}

void CPageNew6::OnHeightSelect()
{
    UpdateData(TRUE);
    CComboBox* heights = static_cast<CComboBox*>(GetDlgItem(IDC_PREFER_4056));
    // When the selection message arrives, the combo's edit part still shows the old text, so the
    // new height is fetched from the list.
    int entry = heights ? heights->GetCurSel() : -1;
    if (entry >= 0 && heights->GetCount() > 1)
        heights->GetLBText(entry, m_items[2]);
    recomputeScaledHeight();
    UpdateData(FALSE);
    SetModified(TRUE);
}

// The index counts from 0, so item 3 is passed as 2. Only the member changes here: the caller's
// UpdateData(FALSE) puts "0.0" into the control.
void CPageNew6::takeNumberText(int controlId, int item)
{
    CWnd* control = GetDlgItem(controlId);
    if (!control)
        return;
    control->GetWindowText(m_items[item]);
    if (numberOfText(m_items[item]) == 0.0) {
        m_items[item] = L"0.0";
        control->SetFocus();
    }
}

void CPageNew6::OnHeightKillFocus()
{
    // Takes in the other controls first, since the UpdateData(FALSE) below rewrites the whole
    // page. The scaled height is computed in between, from the checked text.
    UpdateData(TRUE);
    takeNumberText(IDC_PREFER_4056, 2);
    recomputeScaledHeight();
    UpdateData(FALSE);
    SetModified(TRUE);
}

// The second height has no scaled counterpart on the page, so nothing is recomputed.
void CPageNew6::OnSecondHeightKillFocus()
{
    UpdateData(TRUE);
    takeNumberText(IDC_PREFER_4058, 5);
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CPageNew6::OnFactorKillFocus()
{
    UpdateData(TRUE);
    takeNumberText(IDC_PREFER_3082, 3);
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CPageNew6::OnSecondFactorKillFocus()
{
    UpdateData(TRUE);
    takeNumberText(IDC_PREFER_3083, 6);
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CPageNew6::writePage()
{
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 16, m_item16);
    writeXrecordInt(ZRN_DICT_NAME, REC_MRVPARAMETER, 27, m_item27);
    // The record is replaced whole; it is not mirrored in the data file.
    resbuf* chain = settingsChain(m_items);
    createXrecord(ZRN_DICT_NAME, REC_TEXTSETTINGS, chain);
    acutRelRb(chain);
}

BOOL CPageNew6::OnApply()
{
    if (!UpdateData(TRUE))
        return FALSE;
    SetModified(FALSE);
    writePage();
    return CPropertyPage::OnApply();
}

void CPageNew6::OnExport()
{
    // The page is applied first, also when the dialog is then cancelled.
    if (!UpdateData(TRUE))
        return;
    SetModified(FALSE);
    writePage();
    CFileDialog dialog(FALSE, L"*.cfg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    resbuf* lists[3] = {nullptr, nullptr, nullptr};
    // writePage has already run, so the REC_MRVPARAMETER chain read here carries the page's
    // current item 27.
    const ACHAR* records[3] = {REC_TEXTLAYERCLASSIC, REC_TEXTLAYERPROF, REC_MRVPARAMETER};
    for (int i = 0; i < 3; ++i)
        if (!readXrecord(ZRN_DICT_NAME, records[i], lists[i]))
            lists[i] = nullptr;
    // The settings are passed as the page's text, not as the numbers just stored.
    std::wstring settings[7];
    for (int i = 0; i < 7; ++i)
        settings[i] = (const wchar_t*)m_items[i];
    std::string bytes = formatTextSettingsFile(settings, lists[0], lists[1], lists[2]);
    for (resbuf* chain : lists)
        acutRelRb(chain);
    if (!writeTextSettingsFile(path, bytes)) {
        CString message;
        message.Format(L"Can't open file %s.", (const wchar_t*)path);
        AfxMessageBox(message, MB_OK);
    }
}

void CPageNew6::OnImport()
{
    CFileDialog dialog(TRUE, L"*.cfg", nullptr, OFN_HIDEREADONLY, kFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    TextSettingsImport in;
    std::wstring why;
    if (!readTextSettingsFile(path, in, &why)) {
        CString message;
        message.Format(L"Can't open file %s.\n%s.", (const wchar_t*)path, why.c_str());
        AfxMessageBox(message, MB_OK);
        return;
    }
    if (in.result == TextSettingsImport::kRefused)
        AfxMessageBox(in.problem.c_str(), MB_OK);
    if (in.result == TextSettingsImport::kNotASettingsFile || in.result == TextSettingsImport::kRefused)
        return;
    for (int i = 0; i < 7; ++i)
        m_items[i] = in.settings[i].c_str();
    UpdateData(FALSE);
    if (in.result == TextSettingsImport::kSettingsOnly)
        return;  // the settings wait for a later apply
    resbuf* settings = settingsChain(m_items);
    resbuf* classic = listChain(in.classic);
    resbuf* prof = listChain(in.prof);
    createXrecord(ZRN_DICT_NAME, REC_TEXTSETTINGS, settings);
    // A list the file leaves empty keeps the drawing's own.
    if (classic)
        createXrecord(ZRN_DICT_NAME, REC_TEXTLAYERCLASSIC, classic);
    if (prof)
        createXrecord(ZRN_DICT_NAME, REC_TEXTLAYERPROF, prof);
    acutRelRb(settings);
    acutRelRb(classic);
    acutRelRb(prof);
    recomputeScaledHeight();
    UpdateData(FALSE);
}

void CPageNew6::showPageHelp()
{
    showPreferencePageHelp(ACRX_T("Sonstige"));
}

void CPageNew6::OnHelpCommand()
{
    showPageHelp();
}
