// Data exchange with the standard parse and format rules, radio groups,
// check boxes, combo boxes (prefix search, selection, item data), missing
// controls, and the focus notifications a user's clicks send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "mfc/tests/mfcTestSupport.h"
#include "mfc/windowstate.h"

namespace {

constexpr UINT kDialog = 7100;
constexpr UINT kEdit = 100;
constexpr UINT kEdit2 = 101;
constexpr UINT kCheck = 102;
// Only the first id of a group goes to DDX_Radio. The other members are found through the
// template's order and its WS_GROUP marks.
constexpr UINT kGroupA0 = 110, kGroupA1 = 111, kGroupA2 = 112;
// The message map covers this group as a numeric range, so a button given an id between these
// bounds would report to OnRange as well.
constexpr UINT kGroupB0 = 120, kGroupB1 = 121;
constexpr UINT kDropList = 130;
constexpr UINT kDropDown = 131;
constexpr UINT kButton = 140;
constexpr UINT kReadOnly = 150;

// A dialog made straight from its template, with members the tests set.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(kDialog) {}
    double real = 0.0;
    int integer = 0;
    CString text;
    int check = 0;
    int radioA = 0;
    int radioB = 0;
    CString listText;
    int dropIndex = -1;
    CComboBox combo;
    // Three modes exchange the same edit under different parse rules, so only one may run at a
    // time. A test sets the mode before it calls UpdateData; otherwise the edit is treated as a
    // real number.
    enum Mode { kReal, kInt, kText, kChoices } mode = kReal;
    // The handlers append here in the order the notifications arrive, which lets a test compare
    // whole sequences.
    std::vector<std::wstring> notes;

protected:
    // Serves both directions: UpdateData(FALSE) writes the members into the controls and
    // UpdateData(TRUE) reads them back.
    void DoDataExchange(CDataExchange* pDX) override {
        switch (mode) {
        case kReal: DDX_Text(pDX, kEdit, real); break;
        case kInt: DDX_Text(pDX, kEdit, integer); break;
        case kText: DDX_Text(pDX, kEdit, text); break;
        case kChoices:
            DDX_Check(pDX, kCheck, check);
            DDX_Radio(pDX, kGroupA0, radioA);
            DDX_Radio(pDX, kGroupB0, radioB);
            // Binding comes before the DDX_CBIndex call on the same id, so that the index is
            // exchanged with a control already tied to the member.
            DDX_Control(pDX, kDropDown, combo);
            // Loading selects the first entry that begins with the text, and saving reads back the
            // full entry: "mit" goes in and "MITTE" comes out.
            DDX_CBString(pDX, kDropList, listText);
            DDX_CBIndex(pDX, kDropDown, dropIndex);
            break;
        }
    }
    // The note is taken before the text is looked at. Refilling an empty edit sends a change
    // notification too, so "killfocus" is the first note of such a sequence but not the last.
    afx_msg void OnEditKillFocus() {
        notes.push_back(L"killfocus");
        CString t;
        GetDlgItemText(kEdit, t);
        if (t.IsEmpty()) {
            // Refuses to let an empty edit go: the focus goes back.
            SetDlgItemText(kEdit, L"0.0");
            GotoDlgCtrl(GetDlgItem(kEdit));
        }
    }
    afx_msg void OnEditChange() { notes.push_back(L"change"); }
    afx_msg void OnButton() { notes.push_back(L"button"); }
    // Only group B is mapped to this handler, so clicks in group A leave no note.
    afx_msg void OnRange(UINT id) { notes.push_back(L"radio " + std::to_wstring(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
ON_EN_KILLFOCUS(kEdit, OnEditKillFocus)
ON_EN_CHANGE(kEdit, OnEditChange)
ON_BN_CLICKED(kButton, OnButton)
ON_CONTROL_RANGE(BN_CLICKED, kGroupB0, kGroupB1, OnRange)
END_MESSAGE_MAP()

class DataExchangeTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        resources = std::make_unique<MemoryResources>(L"ddxtest");
        // The order of the controls is part of the test. A radio group runs from one WS_GROUP
        // control to the next, so kGroupB0 ends group A and the drop-down list ends group B. The
        // static between kGroupA1 and kGroupA2 is there to show that it does not shift the radio
        // index.
        resources->add(dialogTemplate(
            kDialog, L"Exchange",
            {control(kEdit, L"EDIT", WS_TABSTOP | WS_GROUP), control(kEdit2, L"EDIT", WS_TABSTOP),
             control(kCheck, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP),
             control(kGroupA0, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP), control(kGroupA1, L"BUTTON", BS_AUTORADIOBUTTON),
             control(IDC_STATIC, L"STATIC", 0, L"inside group A"),
             control(kGroupA2, L"BUTTON", BS_AUTORADIOBUTTON),
             control(kGroupB0, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP), control(kGroupB1, L"BUTTON", BS_AUTORADIOBUTTON),
             control(kDropList, L"COMBOBOX", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP),
             control(kDropDown, L"COMBOBOX", CBS_DROPDOWN | WS_TABSTOP),
             control(kButton, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"Press"),
             control(kReadOnly, L"EDIT", ES_READONLY | WS_TABSTOP)}));
        // A fatal failure here skips the test body but still runs TearDown, which then finds an
        // empty driver; resetting that does nothing.
        ASSERT_TRUE(dialog.CreateFromTemplate(nullptr));
        driver = std::make_unique<CDialogDriver>(dialog);
    }
    void TearDown() override {
        driver.reset();
        dialog.DestroyWindow();
        resources.reset();
        HostFixture::TearDown();
    }
    // Gives null for a missing control and for one of another class. It looks the control up on
    // each call, which matters for kDropDown, whose object becomes the dialog's member once an
    // exchange has bound it.
    CComboBox* box(UINT id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

    std::unique_ptr<MemoryResources> resources;
    ExchangeDialog dialog;
    std::unique_ptr<CDialogDriver> driver;
};

TEST_F(DataExchangeTest, RealsShowWithFifteenSignificantDigits) {
    struct Case {
        double value;
        const wchar_t* shown;
    };
    // Trailing zeros and a bare decimal point are dropped, so 125.0 shows as "125". The last case
    // has eighteen digits: the first fifteen, 123456789012345, are followed by 678, which rounds
    // the last digit up to 6.
    const Case cases[] = {
        {125.0, L"125"},       {2.5, L"2.5"},         {0.1, L"0.1"},   {-3.0, L"-3"},
        {1e20, L"1e+20"},      {1.0 / 3.0, L"0.333333333333333"},      {0.0, L"0"},
        {123456789012345678.0, L"1.23456789012346e+17"},
    };
    dialog.mode = ExchangeDialog::kReal;
    for (const Case& c : cases) {
        dialog.real = c.value;
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(driver->text(kEdit), c.shown) << c.value;
    }
}

TEST_F(DataExchangeTest, RealsParseOrFailWithTheStandardMessage) {
    struct Case {
        const wchar_t* typed;
        bool ok;
        double value;
    };
    // Blanks around the number, a leading plus and a missing digit on one side of the point are
    // accepted. The whole text must be a finite decimal number, so trailing letters, a decimal
    // comma, hexadecimal, "inf", "nan" and the overflowing "1e999" are refused, as is an empty
    // edit.
    const Case cases[] = {
        {L"125", true, 125.0},  {L" 12.5 ", true, 12.5}, {L"1e3", true, 1000.0}, {L".5", true, 0.5},
        {L"-4.", true, -4.0},   {L"+2", true, 2.0},      {L"abc", false, 0},     {L"12abc", false, 0},
        {L"", false, 0},        {L"1,5", false, 0},      {L"inf", false, 0},     {L"nan", false, 0},
        {L"0x10", false, 0},    {L"1e", false, 0},       {L"1e999", false, 0},   {L"-", false, 0},
    };
    dialog.mode = ExchangeDialog::kReal;
    for (const Case& c : cases) {
        // Cleared for each case, so that the single message counted below belongs to the text just
        // typed.
        hostClearMessageBoxCalls();
        // A value that no case expects, so an untouched member can be told from one that was
        // written.
        dialog.real = -77.0;
        driver->type(kEdit, c.typed);
        EXPECT_EQ(dialog.UpdateData(TRUE) != FALSE, c.ok) << hostNarrow(c.typed);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(dialog.real, c.value) << hostNarrow(c.typed);
            EXPECT_TRUE(hostMessageBoxCalls().empty());
        } else {
            EXPECT_DOUBLE_EQ(dialog.real, -77.0) << "a failed exchange leaves the member";
            ASSERT_EQ(hostMessageBoxCalls().size(), 1u) << hostNarrow(c.typed);
            EXPECT_EQ(hostMessageBoxCalls()[0].text, L"Please enter a number.");
        }
    }
}

TEST_F(DataExchangeTest, IntegersParseOrFailWithTheStandardMessage) {
    struct Case {
        const wchar_t* typed;
        bool ok;
        int value;
    };
    // 2147483647 is the largest int and passes. One more fails instead of wrapping to a negative
    // number, and "4.2" fails instead of being cut to 4.
    const Case cases[] = {
        {L"42", true, 42},          {L" -7 ", true, -7},    {L"+3", true, 3},
        {L"2147483647", true, 2147483647},                  {L"4.2", false, 0},
        {L"2147483648", false, 0},  {L"99999999999999999999", false, 0},
        {L"", false, 0},            {L"12 3", false, 0},    {L"x", false, 0},
    };
    dialog.mode = ExchangeDialog::kInt;
    for (const Case& c : cases) {
        hostClearMessageBoxCalls();
        // No valid case expects -1, so finding it afterwards means the failed parse left the
        // member alone.
        dialog.integer = -1;
        driver->type(kEdit, c.typed);
        EXPECT_EQ(dialog.UpdateData(TRUE) != FALSE, c.ok) << hostNarrow(c.typed);
        EXPECT_EQ(dialog.integer, c.ok ? c.value : -1) << hostNarrow(c.typed);
        if (!c.ok) {
            ASSERT_EQ(hostMessageBoxCalls().size(), 1u);
            EXPECT_EQ(hostMessageBoxCalls()[0].text, L"Please enter an integer.");
        }
    }
    // The other direction, from member to edit: the digits come without a thousands separator.
    dialog.integer = 6000;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(driver->text(kEdit), L"6000");
}

TEST_F(DataExchangeTest, AFailedExchangePutsTheFocusOnTheControl) {
    dialog.mode = ExchangeDialog::kReal;
    // The focus starts on another control, so finding it on the edit afterwards shows that the
    // failed exchange moved it.
    driver->focus(kButton);
    dialog.SetDlgItemText(kEdit, L"drei");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(driver->focusId(), kEdit);
}

TEST_F(DataExchangeTest, TextsGoBothWays) {
    dialog.mode = ExchangeDialog::kText;
    dialog.text = L"Dämmung 8.99";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(driver->text(kEdit), L"Dämmung 8.99");
    // An empty edit is valid for a text member, while the real and integer exchanges refuse it.
    driver->type(kEdit, L"");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.text, L"");
}

TEST_F(DataExchangeTest, RadioGroupsAreKeptApartByWsGroup) {
    dialog.mode = ExchangeDialog::kChoices;
    // The member holds a position counted from zero within the group, not a control id: 2 stands
    // for kGroupA2, even though the static comes before that button.
    dialog.radioA = 2;
    dialog.radioB = 0;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(driver->check(kGroupA2), BST_CHECKED) << "the static inside the group does not count";
    EXPECT_EQ(driver->check(kGroupB0), BST_CHECKED);

    driver->click(kGroupA1);
    EXPECT_EQ(driver->check(kGroupA1), BST_CHECKED);
    EXPECT_EQ(driver->check(kGroupA2), BST_UNCHECKED);
    EXPECT_EQ(driver->check(kGroupB0), BST_CHECKED) << "another group is not touched";
    driver->click(kGroupB1);
    // Two radios have been clicked, but the one in group A has no handler, so only 121 is noted.
    const std::vector<std::wstring> notes = {L"radio 121"};
    EXPECT_EQ(dialog.notes, notes);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.radioA, 1);
    EXPECT_EQ(dialog.radioB, 1);
}

TEST_F(DataExchangeTest, AValueOutsideTheGroupChecksNoRadio) {
    dialog.mode = ExchangeDialog::kChoices;
    // The group has positions 0 to 2. These values lie below it, just past it and well past it,
    // and each reads back as -1, the value for no checked radio.
    for (int value : {-1, 3, 7}) {
        dialog.radioA = value;
        dialog.UpdateData(FALSE);
        for (UINT id : {kGroupA0, kGroupA1, kGroupA2}) EXPECT_EQ(driver->check(id), BST_UNCHECKED) << value;
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.radioA, -1);
    }
}

TEST_F(DataExchangeTest, ChecksToggleWhenClicked) {
    dialog.mode = ExchangeDialog::kChoices;
    dialog.check = 1;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(driver->check(kCheck), BST_CHECKED);
    // The auto check box flips its own state on a click, so no handler is needed to turn 1 into 0.
    driver->click(kCheck);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.check, 0);
}

TEST_F(DataExchangeTest, ComboBoxesSearchByCaseInsensitivePrefixAndWrapAround) {
    CComboBox* list = box(kDropList);
    ASSERT_NE(list, nullptr);
    for (const wchar_t* name : {L"Continuous", L"CENTER", L"Center2", L"DASHED", L"Dot", L"MITTE"})
        list->AddString(name);
    struct Case {
        int startAfter;
        const wchar_t* text;
        bool exact;
        int found;
    };
    // The search begins one past startAfter, wraps at the end and looks at the starting entry
    // last. "ce" after 2 passes 3, 4, 5 and 0 before it finds CENTER at 1, and an exact "center"
    // after 1 comes back round to 1. Starts outside the list, such as 99 and -5, search from the
    // top. An empty prefix fits the first entry.
    const Case cases[] = {
        {-1, L"ce", false, 1},      {1, L"ce", false, 2},        {2, L"ce", false, 1},
        {-1, L"center", true, 1},   {1, L"center", true, 1},     {-1, L"CENTER2", true, 2},
        {-1, L"cent", true, -1},    {-1, L"x", false, -1},       {-1, L"", false, 0},
        {99, L"d", false, 3},       {-5, L"mi", false, 5},       {5, L"continuous", false, 0},
    };
    for (const Case& c : cases) {
        int got = c.exact ? list->FindStringExact(c.startAfter, c.text) : list->FindString(c.startAfter, c.text);
        EXPECT_EQ(got, c.found) << hostNarrow(c.text) << " after " << c.startAfter;
    }
    EXPECT_EQ(list->SelectString(-1, L"mit"), 5);
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(driver->text(kDropList), L"MITTE");
    // Unlike SetCurSel with a bad index, a search that finds nothing does not clear the selection.
    EXPECT_EQ(list->SelectString(-1, L"nothing"), CB_ERR);
    EXPECT_EQ(list->GetCurSel(), 5) << "a failed search keeps the selection";
}

TEST_F(DataExchangeTest, ComboBoxEntriesInsertDeleteAndCarryData) {
    CComboBox* list = box(kDropList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->AddString(L"a"), 0);
    EXPECT_EQ(list->AddString(L"c"), 1);
    EXPECT_EQ(list->InsertString(1, L"b"), 1);
    // With two entries added and one inserted, only positions up to the count are meaningful. 9 is
    // refused and the count stays at three.
    EXPECT_EQ(list->InsertString(9, L"z"), CB_ERR);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->SetItemData(2, 251), CB_OKAY);
    EXPECT_EQ(list->GetItemData(2), 251u);
    EXPECT_EQ(list->SetItemData(3, 1), CB_ERR);
    list->SetCurSel(2);
    // DeleteString returns the number of entries left. The selected "c" moves from 2 to 1, and the
    // selection moves with it.
    EXPECT_EQ(list->DeleteString(0), 2);
    EXPECT_EQ(list->GetCurSel(), 1) << "the selection follows its entry";
    CString t;
    list->GetLBText(1, t);
    EXPECT_EQ(t, L"c");
    // The string still holds "c" from the call above, so this shows that a bad index empties it.
    list->GetLBText(7, t);
    EXPECT_EQ(t, L"");
    EXPECT_EQ(list->GetLBTextLen(7), CB_ERR);
    // An index past the end reports an error and also clears the selection, which was 1 until now.
    EXPECT_EQ(list->SetCurSel(7), CB_ERR);
    EXPECT_EQ(list->GetCurSel(), -1);
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(DataExchangeTest, ComboExchangeSelectsByPrefixAndKeepsTypedText) {
    dialog.mode = ExchangeDialog::kChoices;
    CComboBox* list = box(kDropList);
    for (const wchar_t* name : {L"CONTINUOUS", L"MITTE", L"MITTE2"}) list->AddString(name);
    // Both MITTE and MITTE2 begin with this text, and the first of them, at 1, is selected.
    dialog.listText = L"mit";
    dialog.dropIndex = -1;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(list->GetCurSel(), 1);
    // The member control is now the dialog's control.
    EXPECT_EQ(dialog.GetDlgItem(kDropDown), &dialog.combo);
    // These entries are added only now because the member had no control behind it before the
    // exchange above bound it.
    dialog.combo.AddString(L"1.0");
    dialog.combo.AddString(L"2.5");
    driver->select(kDropDown, 1);
    EXPECT_EQ(driver->text(kDropDown), L"2.5");
    driver->type(kDropDown, L"3.7");
    EXPECT_EQ(dialog.combo.GetCurSel(), -1) << "typed text that is no entry leaves no selection";
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    // The member was loaded as "mit" and comes back as the full text of the selected entry.
    EXPECT_EQ(dialog.listText, L"MITTE");
    EXPECT_EQ(dialog.dropIndex, -1);
    EXPECT_FALSE(driver->type(kDropList, L"MITTE")) << "a drop-down list takes no typing";
    // Picking by text takes the whole text first, else the first it begins.
    EXPECT_TRUE(driver->pick(kDropList, L"mitte2"));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(driver->pick(kDropList, L"mitte"));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(driver->pick(kDropList, L"cont"));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_FALSE(driver->pick(kDropList, L"gestrichelt"));
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(DataExchangeTest, SortedComboBoxesKeepTheirEntriesInOrder) {
    // The template has no sorted box, so one is created in the live dialog. Its id 160 is used by
    // no other control here, and box() then finds it like the others.
    HWND sorted = afxwnd::createControl(dialog.GetSafeHwnd(), L"COMBOBOX", 160, CBS_DROPDOWNLIST | CBS_SORT, L"");
    ASSERT_NE(sorted, nullptr);
    CComboBox* list = box(160);
    for (const wchar_t* name : {L"b", L"D", L"a", L"C"}) list->AddString(name);
    std::vector<std::wstring> order;
    for (int i = 0; i < list->GetCount(); ++i) order.push_back(driver->item(160, i).str());
    // The order ignores case. By character code, "C" and "D" would come before "a" and "b".
    const std::vector<std::wstring> expected = {L"a", L"b", L"C", L"D"};
    EXPECT_EQ(order, expected);
}

TEST_F(DataExchangeTest, MissingControlsAreNullAndFailTheExchange) {
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dialog.GetDlgItem(kCheck)), nullptr) << "controls are of their class";
    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(kEdit)), nullptr);
    // Calls through a missing control do nothing.
    CEdit detached;
    // The edit was never attached to a window. Setting its text has no effect, and the calls below
    // answer FALSE and 0.
    detached.SetWindowText(L"x");
    EXPECT_FALSE(detached.EnableWindow(FALSE));
    EXPECT_EQ(detached.GetWindowTextLength(), 0);
    // This changes the stored template, so only a dialog created afterwards lacks the button. The
    // fixture's own dialog already exists, which is why the test makes a second one.
    hostResourceRemoveControl(L"ddxtest", kDialog, kGroupB0);
    ExchangeDialog without;
    without.mode = ExchangeDialog::kChoices;
    ASSERT_TRUE(without.CreateFromTemplate(nullptr));
    EXPECT_EQ(without.GetDlgItem(kGroupB0), nullptr);
    EXPECT_NE(without.GetDlgItem(kGroupB1), nullptr);
    // The check box and group A are exchanged first; the exchange then fails at the missing first
    // button of group B. That group cannot be reached through kGroupB1, although that button
    // exists.
    EXPECT_FALSE(without.UpdateData(FALSE));
    EXPECT_TRUE(transcriptHas(transcript(), L"no control 120"));
}

TEST_F(DataExchangeTest, DisabledHiddenAndReadOnlyControlsCannotBeUsed) {
    dialog.GetDlgItem(kButton)->EnableWindow(FALSE);
    EXPECT_FALSE(driver->click(kButton));
    EXPECT_TRUE(dialog.notes.empty());
    // Enabling the button again and clicking it shows that the refusal came from its disabled
    // state and not from the id.
    dialog.GetDlgItem(kButton)->EnableWindow(TRUE);
    EXPECT_TRUE(driver->click(kButton));
    dialog.GetDlgItem(kEdit2)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(driver->type(kEdit2, L"1"));
    EXPECT_FALSE(driver->type(kReadOnly, L"1"));
    EXPECT_FALSE(driver->click(4711));
    EXPECT_FALSE(dialog.GetDlgItem(kEdit2)->IsWindowVisible());
}

TEST_F(DataExchangeTest, LeavingAControlSendsItsKillFocus) {
    dialog.mode = ExchangeDialog::kText;
    driver->type(kEdit, L"1");
    // Typing has already noted a change, which would otherwise head the list compared below.
    dialog.notes.clear();
    driver->click(kButton);
    // The edit holds "1", so the handler lets the focus go. Its note comes before the click's,
    // because the focus leaves the edit before the button reports.
    std::vector<std::wstring> expected = {L"killfocus", L"button"};
    EXPECT_EQ(dialog.notes, expected);
    EXPECT_EQ(driver->focusId(), kButton);

    // A kill-focus handler that takes the focus back keeps it.
    driver->type(kEdit, L"");
    dialog.notes.clear();
    driver->focus(kEdit2);
    EXPECT_EQ(driver->text(kEdit), L"0.0");
    EXPECT_EQ(driver->focusId(), kEdit);
    ASSERT_FALSE(dialog.notes.empty());
    // Only the first note is checked, since the handler's own "0.0" adds a change after it.
    EXPECT_EQ(dialog.notes.front(), L"killfocus");
}

TEST_F(DataExchangeTest, TypingSendsOneChangeAndSetTextSendsOneToo) {
    dialog.notes.clear();
    driver->type(kEdit, L"abc");
    dialog.SetDlgItemText(kEdit, L"def");
    long changes = std::count(dialog.notes.begin(), dialog.notes.end(), L"change");
    // One change comes from typing and one from SetDlgItemText. Typed text counts once as a whole,
    // not once per character.
    EXPECT_EQ(changes, 2);
}

}  // namespace
