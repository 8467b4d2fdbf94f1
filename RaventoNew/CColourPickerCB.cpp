/*
 * Fills a combo box with fixed colours plus a custom entry and draws each row as a colour swatch
 * with its name. The item data of an entry is the one place its colour is held: filling writes it,
 * the colour dialog replaces it for the custom entry, and drawing, getSelectedColour and the
 * dialog data exchange read it back.
 */
#include "RaventoNew/CColourPickerCB.h"

#include "mfc/commondlg.h"

namespace {

struct NamedColour {
    COLORREF colour;
    const wchar_t* name;
};

// The ten fixed entries, made once for the process.
const NamedColour* fixedColours()
{
    // A COLORREF holds blue, green and red from high byte to low: 0x007FFF is red 255, green 127,
    // blue 0, hence orange.
    static const NamedColour table[10] = {
        {0x000000, L"Black"}, {0xFFFFFF, L"White"}, {0x7F7F7F, L"Grey"},   {0x0000FF, L"Red"},
        {0x007FFF, L"Orange"}, {0x00FFFF, L"Yellow"}, {0x00FF00, L"Green"}, {0xFFFF00, L"Cyan"},
        {0xFF0000, L"Blue"},   {0xFF00FF, L"Fuchsia"},
    };
    return table;
}

const wchar_t* const kCustom = L"Custom...";
const COLORREF kCustomStart = 0xFFFFFF;

}  // namespace

IMPLEMENT_DYNAMIC(CColourPickerCB, CComboBox)

BEGIN_MESSAGE_MAP(CColourPickerCB, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CColourPickerCB::CColourPickerCB() = default;
CColourPickerCB::~CColourPickerCB() = default;

void CColourPickerCB::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    const NamedColour* table = fixedColours();
    for (int i = 0; i < 10; ++i) {
        // AddString returns the place the entry got, which differs from i if the control sorts its
        // list, so the colour is attached through that index.
        int entry = AddString(table[i].name);
        SetItemData(entry, table[i].colour);
    }
    int custom = AddString(kCustom);
    SetItemData(custom, kCustomStart);
    SetCurSel(0);
}

COLORREF CColourPickerCB::getSelectedColour() const
{
    int entry = GetCurSel();
    // Without a selection GetCurSel returns -1, which must not reach GetItemData.
    return entry >= 0 ? static_cast<COLORREF>(GetItemData(entry)) : 0;
}

void CColourPickerCB::OnSelChange()
{
    int entry = GetCurSel();
    if (entry < 0)
        return;
    CString text;
    GetLBText(entry, text);
    if (text != kCustom)
        return;
    // The dialog opens on the colour the entry holds now, so an earlier choice is offered again.
    // Cancel leaves it unchanged.
    CColorDialog dialog(static_cast<COLORREF>(GetItemData(entry)), 0, this);
    if (dialog.DoModal() == IDOK)
        SetItemData(entry, dialog.GetColor());
}

void CColourPickerCB::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (!drawItem)
        return;
    CDC dc;
    dc.Attach(drawItem->hDC);
    RECT rect = drawItem->rcItem;
    RECT swatch = rect;
    // The swatch takes the left quarter of the row: 50 of 200 pixels.
    swatch.right = rect.left + (rect.right - rect.left) / 4;
    bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF background = GetSysColor(COLOR_WINDOW);
    if (selected) {
        // Inverting also sets the unused top byte, so the mask clears it: black 0x000000 becomes
        // 0xFFFFFF, white.
        textColour = (~GetSysColor(COLOR_WINDOWTEXT)) & 0xFFFFFF;
        background = GetSysColor(COLOR_HIGHLIGHT);
    }
    dc.FillSolidRect(&rect, background);
    dc.SetTextColor(textColour);
    dc.SetBkColor(background);
    if (drawItem->itemState & ODS_FOCUS)
        dc.DrawFocusRect(&rect);
    int entry = static_cast<int>(drawItem->itemID);
    // An empty box can ask for item -1; then only background and focus are drawn.
    if (entry >= 0 && entry < GetCount()) {
        CString name;
        GetLBText(entry, name);
        RECT textRect = rect;
        textRect.left = swatch.right + 2;
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(name, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        RECT inner = {swatch.left + 2, swatch.top + 2, swatch.right - 2, swatch.bottom - 2};
        bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
        dc.FillSolidRect(&inner, disabled ? GetSysColor(COLOR_INACTIVECAPTIONTEXT)
                                          : static_cast<COLORREF>(GetItemData(entry)));
        CBrush black(0x000000);
        dc.FrameRect(&inner, &black);
    }
    // The device context belongs to the caller. Without the detach, the CDC destructor would
    // delete it.
    dc.Detach();
}

void DDX_ColourPicker(CDataExchange* pDX, int controlId, COLORREF& colour)
{
    if (!pDX || !pDX->m_bSaveAndValidate || !pDX->m_pDlgWnd)
        return;
    CComboBox* box = static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(controlId));
    if (!box)
        return;
    int entry = box->GetCurSel();
    // With nothing selected the caller's colour stays as it was, whereas getSelectedColour gives
    // black.
    if (entry >= 0)
        colour = static_cast<COLORREF>(box->GetItemData(entry));
}
