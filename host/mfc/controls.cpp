/*
 * Implements the button, edit, combo box and list box classes as thin views on the window record
 * behind their handle. Text, check state, selection and entries are kept in that record, so
 * methods fetch it with GetSafeHwnd and answer a default or an error value when there is no
 * window. Combo and list boxes share the item helpers at the top, which keep curSel pointing at
 * the same entry while others are inserted or deleted. Their selection and text search go through
 * afxwnd.
 */
#include "mfc/controls.h"

#include <cwchar>

#include "mfc/windowstate.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// Entries of combo and list boxes, shared by both classes.
int countOf(HWND w) { return w ? static_cast<int>(w->items.size()) : -1; }

// The kind has to be checked along with the style, since the same bit means different things: 0x2
// is LBS_SORT on a list box but CBS_DROPDOWN on a combo box.
bool sorted(HWND w) {
    return w && ((w->kind == HWND__::kComboBox && (w->style & CBS_SORT)) ||
                 (w->kind == HWND__::kListBox && (w->style & LBS_SORT)));
}

// Index -1 and an index equal to the count both append; anything else outside the list is refused
// with -1. The sort style is not looked at here, so InsertString can put an entry out of order.
int insertItem(HWND w, int index, LPCTSTR text) {
    if (!w) return -1;
    int n = countOf(w);
    if (index < -1 || index > n) return -1;
    HWND__::Item item;
    item.text = text ? text : L"";
    size_t at = index < 0 ? static_cast<size_t>(n) : static_cast<size_t>(index);
    w->items.insert(w->items.begin() + static_cast<long>(at), item);
    // The selected entry moves down when the new one lands at or before it: with entry 2 selected,
    // inserting at 1 or 2 makes it 3, and inserting at 3 leaves it. No selection, -1, is below any
    // position and stays.
    if (w->curSel >= static_cast<int>(at)) ++w->curSel;
    return static_cast<int>(at);
}

int addItem(HWND w, LPCTSTR text) {
    if (!w) return -1;
    if (!sorted(w)) return insertItem(w, -1, text);
    // Keys are compared with case folded, and "<=" steps past equal ones, so a new entry goes
    // after its equals: "b" added to "A", "B", "C" gets index 2. Callers need the returned index
    // to set item data.
    std::wstring key = afxwnd::foldCase(text ? text : L"");
    int at = 0;
    while (at < countOf(w) && afxwnd::foldCase(w->items[static_cast<size_t>(at)].text) <= key) ++at;
    return insertItem(w, at, text);
}

int deleteItem(HWND w, UINT index) {
    // The index is unsigned, so a negative value passed by a caller turns into a huge one and is
    // refused here too.
    if (!w || index >= w->items.size()) return -1;
    w->items.erase(w->items.begin() + static_cast<long>(index));
    int i = static_cast<int>(index);
    // Deleting the selected entry leaves nothing selected; deleting one before it moves the index
    // down, so selection 3 becomes 2 when entry 1 goes. The answer is the number of entries left.
    if (w->curSel == i) {
        w->curSel = -1;
    } else if (w->curSel > i) {
        --w->curSel;
    }
    return countOf(w);
}

void resetItems(HWND w) {
    if (!w) return;
    w->items.clear();
    w->curSel = -1;
    // A combo box also has a text of its own, which would otherwise keep showing a removed entry.
    if (w->kind == HWND__::kComboBox) w->text.clear();
}

// The pointer leads into the window's item vector and holds only until entries are added or
// removed.
const HWND__::Item* itemAt(HWND w, int index) {
    if (!w || index < 0 || index >= countOf(w)) return nullptr;
    return &w->items[static_cast<size_t>(index)];
}

// The answers below use -1 for CB_ERR and LB_ERR alike, 0 for CB_OKAY and LB_OKAY.
int copyItemText(HWND w, int index, LPTSTR text) {
    const HWND__::Item* item = itemAt(w, index);
    if (!item || !text) return -1;
    // The terminating null is copied too, so the caller's buffer needs room for the text length
    // plus one. The returned length, like that of itemTextLength, leaves the null out.
    wmemcpy(text, item->text.c_str(), item->text.size() + 1);
    return static_cast<int>(item->text.size());
}

void itemText(HWND w, int index, CString& text) {
    const HWND__::Item* item = itemAt(w, index);
    // A missing entry empties the caller's string, so no earlier text remains in it.
    text = item ? item->text.c_str() : L"";
}

int itemTextLength(HWND w, int index) {
    const HWND__::Item* item = itemAt(w, index);
    return item ? static_cast<int>(item->text.size()) : -1;
}

int findText(HWND w, int startAfter, LPCTSTR text, bool exact) {
    return afxwnd::findItem(w, startAfter, text ? text : L"", exact);
}

DWORD_PTR itemData(HWND w, int index) {
    const HWND__::Item* item = itemAt(w, index);
    // A missing entry answers with all bits set, which looks the same as an entry whose stored
    // data is -1.
    return item ? item->data : static_cast<DWORD_PTR>(-1);
}

int setItemData(HWND w, int index, DWORD_PTR data) {
    // itemAt serves as the range check only; it returns a const pointer, so the write goes through
    // the vector.
    if (!itemAt(w, index)) return -1;
    w->items[static_cast<size_t>(index)].data = data;
    return 0;
}

}  // namespace

CButton::CButton() = default;

int CButton::GetCheck() const {
    HWND w = GetSafeHwnd();
    return w ? w->check : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    HWND w = GetSafeHwnd();
    if (!w) return;
    UINT type = afxwnd::buttonType(w);
    // Only three-state buttons can hold the indeterminate state; on others 2 ends up as checked,
    // like any other non-zero value. The parent is not notified from here.
    bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    if (check == BST_UNCHECKED) w->check = BST_UNCHECKED;
    else if (check == BST_INDETERMINATE && threeState) w->check = BST_INDETERMINATE;
    else w->check = BST_CHECKED;
}

UINT CButton::GetState() const { return static_cast<UINT>(GetCheck()); }

UINT CButton::GetButtonStyle() const {
    HWND w = GetSafeHwnd();
    return w ? (w->style & 0xFFFFu) : 0;
}

void CButton::SetButtonStyle(UINT style, BOOL) {
    // The low 16 bits are the button's own style, and the high ones hold window styles such as
    // WS_VISIBLE and must survive: 0x50010003 with style 0x9 becomes 0x50010009.
    if (HWND w = GetSafeHwnd()) w->style = (w->style & ~0xFFFFu) | (style & 0xFFFFu);
}

CEdit::CEdit() = default;

void CEdit::SetSel(int start, int end, BOOL) {
    HWND w = GetSafeHwnd();
    if (!w) return;
    int n = static_cast<int>(w->text.size());
    if (start < 0) {  // -1 removes the selection
        w->selStart = w->selEnd = n;
        return;
    }
    // A negative end means the end of the text, so (0, -1) selects all of it. Both ends are
    // limited to the text before they are put in order: for five characters, (9, 2) becomes 2 to
    // 5.
    if (end < 0 || end > n) end = n;
    if (start > n) start = n;
    if (start > end) std::swap(start, end);
    w->selStart = start;
    w->selEnd = end;
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
    // The halves go through short so that 0xFFFF is read as -1 and keeps its special meaning in
    // the other SetSel.
    SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

DWORD CEdit::GetSel() const {
    int s = 0, e = 0;
    GetSel(s, e);
    // Start in the low word, end in the high word: 2 to 5 packs to 0x00050002. Positions above
    // 65535 do not fit; the two-integer form returns them whole.
    return static_cast<DWORD>((s & 0xFFFF) | ((e & 0xFFFF) << 16));
}

void CEdit::GetSel(int& start, int& end) const {
    HWND w = GetSafeHwnd();
    start = w ? w->selStart : 0;
    end = w ? w->selEnd : 0;
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    HWND w = GetSafeHwnd();
    if (!w) return;
    int n = static_cast<int>(w->text.size());
    // A selection that reaches past the present text is cut to its length, since replace would
    // throw on a start beyond the end.
    int s = std::min(w->selStart, n), e = std::min(w->selEnd, n);
    std::wstring t = text ? text : L"";
    // An empty selection makes this a plain insertion. Replacing 1 to 3 of "abcdef" with "X" gives
    // "aXdef" and puts the caret at 2. The text limit is not applied here.
    w->text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), t);
    w->selStart = w->selEnd = s + static_cast<int>(t.size());
    // Sent last, so the parent's handler already reads the new text and caret.
    afxwnd::notifyParent(w, EN_CHANGE);
}

void CEdit::Clear() { ReplaceSel(L""); }

void CEdit::LimitText(int maxChars) {
    // Zero is stored for "no limit", and GetLimitText reports that as 0x7FFFFFFE.
    if (HWND w = GetSafeHwnd()) w->limitText = maxChars > 0 ? maxChars : 0;
}

void CEdit::SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }

UINT CEdit::GetLimitText() const {
    HWND w = GetSafeHwnd();
    return w && w->limitText > 0 ? static_cast<UINT>(w->limitText) : 0x7FFFFFFEu;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    HWND w = GetSafeHwnd();
    // FALSE means only that there is no window; the former read-only state is not reported.
    if (!w) return FALSE;
    if (readOnly) w->style |= ES_READONLY;
    else w->style &= ~ES_READONLY;
    return TRUE;
}

CStatic::CStatic() = default;

CComboBox::CComboBox() = default;

int CComboBox::GetCount() const { return countOf(GetSafeHwnd()); }

int CComboBox::GetCurSel() const {
    HWND w = GetSafeHwnd();
    return w ? w->curSel : CB_ERR;
}

int CComboBox::SetCurSel(int select) { return afxwnd::setCurSel(GetSafeHwnd(), select); }

int CComboBox::AddString(LPCTSTR text) { return addItem(GetSafeHwnd(), text); }

int CComboBox::InsertString(int index, LPCTSTR text) { return insertItem(GetSafeHwnd(), index, text); }

int CComboBox::DeleteString(UINT index) { return deleteItem(GetSafeHwnd(), index); }

void CComboBox::ResetContent() { resetItems(GetSafeHwnd()); }

int CComboBox::GetLBText(int index, LPTSTR text) const { return copyItemText(GetSafeHwnd(), index, text); }

void CComboBox::GetLBText(int index, CString& text) const { itemText(GetSafeHwnd(), index, text); }

int CComboBox::GetLBTextLen(int index) const { return itemTextLength(GetSafeHwnd(), index); }

int CComboBox::FindString(int startAfter, LPCTSTR text) const {
    return findText(GetSafeHwnd(), startAfter, text, false);
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return findText(GetSafeHwnd(), startAfter, text, true);
}

int CComboBox::SelectString(int startAfter, LPCTSTR text) {
    int i = FindString(startAfter, text);
    if (i < 0) return CB_ERR;  // the selection stays as it was
    return SetCurSel(i);
}

DWORD_PTR CComboBox::GetItemData(int index) const { return itemData(GetSafeHwnd(), index); }

int CComboBox::SetItemData(int index, DWORD_PTR data) { return setItemData(GetSafeHwnd(), index, data); }

void* CComboBox::GetItemDataPtr(int index) const {
    const HWND__::Item* item = itemAt(GetSafeHwnd(), index);
    // A missing entry gives a pointer with all bits set, not null, so a null test does not catch
    // it.
    return item ? reinterpret_cast<void*>(item->data) : reinterpret_cast<void*>(static_cast<intptr_t>(-1));
}

int CComboBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}

BOOL CComboBox::LimitText(int maxChars) {
    HWND w = GetSafeHwnd();
    // A drop-down list has no edit field whose text could be limited.
    if (!w || afxwnd::isDropList(w)) return FALSE;
    w->limitText = maxChars > 0 ? maxChars : 0;
    return TRUE;
}

DWORD CComboBox::GetEditSel() const {
    HWND w = GetSafeHwnd();
    if (!w) return 0;
    return static_cast<DWORD>((w->selStart & 0xFFFF) | ((w->selEnd & 0xFFFF) << 16));
}

BOOL CComboBox::SetEditSel(int start, int end) {
    HWND w = GetSafeHwnd();
    if (!w || afxwnd::isDropList(w)) return FALSE;
    int n = static_cast<int>(w->text.size());
    // Each end is limited on its own, and a negative value means the end of the text: with five
    // characters, (0, -1) gives 0 to 5.
    w->selStart = start < 0 ? n : std::min(start, n);
    w->selEnd = end < 0 ? n : std::min(end, n);
    return TRUE;
}

// No list is ever dropped down, which is why GetDroppedState answers FALSE.
void CComboBox::ShowDropDown(BOOL) {}

BOOL CComboBox::GetDroppedState() const { return FALSE; }

// Nothing is painted, so the owner-draw calls have no work to do in these classes.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

CListBox::CListBox() = default;

int CListBox::GetCount() const { return countOf(GetSafeHwnd()); }

int CListBox::GetCurSel() const {
    HWND w = GetSafeHwnd();
    return w ? w->curSel : LB_ERR;
}

int CListBox::SetCurSel(int select) { return afxwnd::setCurSel(GetSafeHwnd(), select); }

// Shares addItem with the combo box, so the returned index is the sorted place when the list box
// has LBS_SORT.
int CListBox::AddString(LPCTSTR text) { return addItem(GetSafeHwnd(), text); }

int CListBox::InsertString(int index, LPCTSTR text) { return insertItem(GetSafeHwnd(), index, text); }

int CListBox::DeleteString(UINT index) { return deleteItem(GetSafeHwnd(), index); }

void CListBox::ResetContent() { resetItems(GetSafeHwnd()); }

int CListBox::GetText(int index, LPTSTR text) const { return copyItemText(GetSafeHwnd(), index, text); }

void CListBox::GetText(int index, CString& text) const { itemText(GetSafeHwnd(), index, text); }

int CListBox::GetTextLen(int index) const { return itemTextLength(GetSafeHwnd(), index); }

int CListBox::FindString(int startAfter, LPCTSTR text) const {
    return findText(GetSafeHwnd(), startAfter, text, false);
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return findText(GetSafeHwnd(), startAfter, text, true);
}

int CListBox::SelectString(int startAfter, LPCTSTR text) {
    int i = FindString(startAfter, text);
    // Nothing found leaves the present selection untouched.
    if (i < 0) return LB_ERR;
    return SetCurSel(i);
}

DWORD_PTR CListBox::GetItemData(int index) const { return itemData(GetSafeHwnd(), index); }

int CListBox::SetItemData(int index, DWORD_PTR data) { return setItemData(GetSafeHwnd(), index, data); }
