/*
 * Fills a combo box with the standard colours and a picker entry after them, keeping the packed
 * colour of an entry in its item data. SetColor goes through AddColorToMRU, which finds or inserts
 * the entry, and then records the colour in m_color and its index in m_lastSel. A selection change
 * reaches OnChildNotify, which either updates that pair from the chosen entry or runs the colour
 * dialog and passes the picked colour to SetColor.
 */
#include "mfc/acuicombo.h"

#include "mfc/commondlg.h"

IMPLEMENT_DYNAMIC(CAcUiTrueColorComboBox, CComboBox)

namespace {

// The item data of the "Select Colour..." entry: no colour packs to it.
constexpr DWORD_PTR kPickerData = 0xFFFFFFFFFFull;

struct StandardColour {
    Adesk::UInt16 index;
    const wchar_t* name;
};
const StandardColour kStandard[] = {
    {0, L"ByBlock"}, {256, L"ByLayer"}, {1, L"Red"},     {2, L"Yellow"}, {3, L"Green"},
    {4, L"Cyan"},    {5, L"Blue"},      {6, L"Magenta"}, {7, L"White"},
};

AcCmColor fromIndex(Adesk::UInt16 index) {
    AcCmColor c;
    c.setColorIndex(index);
    return c;
}

CString nameOf(const AcCmColor& c) {
    CString name;
    if (c.isByColor()) {
        name.Format(L"%d,%d,%d", c.red(), c.green(), c.blue());
        return name;
    }
    for (const StandardColour& s : kStandard)
        if (c == fromIndex(s.index)) return CString(s.name);
    name.Format(L"Color %d", static_cast<int>(c.colorIndex()));
    return name;
}

}  // namespace

CAcUiTrueColorComboBox::CAcUiTrueColorComboBox() : m_lastSel(-1) { m_color.setColorIndex(7); }

void CAcUiTrueColorComboBox::PreSubclassWindow() {
    CComboBox::PreSubclassWindow();
    fill();
}

void CAcUiTrueColorComboBox::fill() {
    // Both PreSubclassWindow and AddColorToMRU call this, so the count check keeps a second call
    // from adding the entries twice.
    if (!GetSafeHwnd() || GetCount() > 0) return;
    for (const StandardColour& s : kStandard) {
        // The item data goes to the index AddString returns, which in a sorted box need not be the
        // last one.
        int i = AddString(s.name);
        SetItemData(i, fromIndex(s.index).color());
    }
    SetItemData(AddString(L"Select Colour..."), kPickerData);
}

int CAcUiTrueColorComboBox::pickerIndex() const {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == kPickerData) return i;
    return -1;
}

int CAcUiTrueColorComboBox::FindItemByColor(const AcCmColor& color) const {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == color.color()) return i;
    return -1;
}

int CAcUiTrueColorComboBox::AddColorToMRU(const AcCmColor& color) {
    fill();
    int found = FindItemByColor(color);
    if (found >= 0) return found;
    // Inserting at the picker's own index pushes the picker down: with the nine standard colours
    // it sits at 9, so the first new colour becomes entry 9 and the picker entry 10.
    int picker = pickerIndex();
    int at = InsertString(picker, nameOf(color));
    if (at >= 0) SetItemData(at, color.color());
    return at;
}

void CAcUiTrueColorComboBox::SetColor(const AcCmColor& color) {
    int i = AddColorToMRU(color);
    // The colour is kept even when there is no window and the index is -1; GetColor then falls
    // back to it.
    m_color = color;
    SetCurSel(i);
    m_lastSel = i;
}

AcCmColor CAcUiTrueColorComboBox::GetColor() const {
    AcCmColor c;
    if (GetCurrentItemColor(c) == Acad::eOk) return c;
    return m_color;
}

Acad::ErrorStatus CAcUiTrueColorComboBox::GetCurrentItemColor(AcCmColor& color) const {
    int sel = GetCurSel();
    if (sel < 0 || GetItemData(sel) == kPickerData) return Acad::eInvalidIndex;
    AcCmColor c;
    if (c.setColor(static_cast<Adesk::UInt32>(GetItemData(sel))) != Acad::eOk) return Acad::eInvalidInput;
    color = c;
    return Acad::eOk;
}

BOOL CAcUiTrueColorComboBox::OnChildNotify(UINT code) {
    if (CComboBox::OnChildNotify(code)) return TRUE;
    if (code != CBN_SELCHANGE) return FALSE;
    int sel = GetCurSel();
    if (sel >= 0 && GetItemData(sel) == kPickerData) {
        CColorDialog dialog(RGB(m_color.red(), m_color.green(), m_color.blue()));
        if (dialog.DoModal() == IDOK) {
            AcCmColor picked;
            COLORREF rgb = dialog.GetColor();
            picked.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
            SetColor(picked);
        } else {
            // Choosing the picker entry did not touch m_lastSel, so it still names the entry
            // selected before.
            SetCurSel(m_lastSel);
        }
    } else {
        m_lastSel = sel;
        GetCurrentItemColor(m_color);
    }
    return FALSE;  // the parent hears of the change too
}
