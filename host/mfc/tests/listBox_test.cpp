// List boxes: entries, the case-insensitive searches they share with combo
// boxes, selection by the user with its notification, and data exchange.
#include <gtest/gtest.h>

#include <memory>

#include "mfc/tests/mfcTestSupport.h"

namespace {

constexpr UINT kDialog = 7500;
constexpr UINT kList = 10;

class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kDialog) {}
    CString chosen;
    int index = -1;
    int changes = 0;

protected:
    // Loading goes by text alone, while saving fills both the text and the index from the same
    // selection.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_LBString(pDX, kList, chosen);
        // The index only reads back what the text selected.
        if (pDX->m_bSaveAndValidate) DDX_LBIndex(pDX, kList, index);
    }
    afx_msg void OnListChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_LBN_SELCHANGE(kList, OnListChange)
END_MESSAGE_MAP()

class ListBoxTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        resources = std::make_unique<MemoryResources>(L"lists");
        // LBS_SORT makes the positions independent of the order of adding. The four names end up
        // as abzweig 0, Bogen 1, Muffe 2 and Strang 3, and the tests rely on these numbers.
        resources->add(dialogTemplate(kDialog, L"Lists", {control(kList, L"LISTBOX", LBS_SORT | WS_TABSTOP)}));
        ASSERT_TRUE(dialog.CreateFromTemplate(nullptr));
        // The control belongs to the dialog, so this pointer is only good until TearDown destroys
        // the window.
        list = dynamic_cast<CListBox*>(dialog.GetDlgItem(kList));
        ASSERT_NE(list, nullptr);
        for (const wchar_t* name : {L"Strang", L"abzweig", L"Bogen", L"Muffe"}) list->AddString(name);
        driver = std::make_unique<CDialogDriver>(dialog);
    }
    void TearDown() override {
        driver.reset();
        dialog.DestroyWindow();
        resources.reset();
        HostFixture::TearDown();
    }
    std::unique_ptr<MemoryResources> resources;
    ListDialog dialog;
    CListBox* list = nullptr;
    std::unique_ptr<CDialogDriver> driver;
};

TEST_F(ListBoxTest, SortedEntriesAndSearches) {
    CString first;
    list->GetText(0, first);
    EXPECT_EQ(first, L"abzweig");
    EXPECT_EQ(list->FindString(-1, L"B"), 1);
    EXPECT_EQ(list->FindStringExact(-1, L"MUFFE"), 2);
    // The search starts at 3, finds Strang, and goes on from the top to abzweig at 0.
    EXPECT_EQ(list->FindString(2, L"a"), 0) << "wraps around";
    EXPECT_EQ(list->SelectString(-1, L"str"), 3);
    EXPECT_EQ(list->GetTextLen(9), LB_ERR);
    EXPECT_EQ(list->DeleteString(9), LB_ERR);
}

TEST_F(ListBoxTest, TheUsersChoiceReachesThePageAndTheMembers) {
    dialog.chosen = L"bog";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(list->GetCurSel(), 1) << "loading selects by prefix";
    ASSERT_TRUE(driver->select(kList, 2));
    // Loading "bog" also moved the selection, but only the user's choice is counted.
    EXPECT_EQ(dialog.changes, 1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.chosen, L"Muffe");
    EXPECT_EQ(dialog.index, 2);
    // The last valid position is 3.
    EXPECT_FALSE(driver->select(kList, 4));
    EXPECT_FALSE(driver->type(kList, L"Muffe")) << "a list box takes no typing";
    dialog.chosen = L"nichts";
    // Muffe is still selected at this point, so the -1 below shows that loading an unknown text
    // clears the old selection. Saving with nothing selected still succeeds.
    dialog.UpdateData(FALSE);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.index, -1) << "a text without an entry leaves no selection";
}

}  // namespace
