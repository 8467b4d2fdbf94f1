// The host UI library's colour combo box: its standard entries, recently
// used colours, and the colour dialog behind "Select Colour...".
#include <gtest/gtest.h>

#include <memory>

#include "mfc/acuicombo.h"
#include "mfc/tests/mfcTestSupport.h"

namespace {

constexpr UINT kDialog = 7400;
constexpr UINT kColour = 4041;

AcCmColor aci(Adesk::UInt16 index) {
    AcCmColor c;
    c.setColorIndex(index);
    return c;
}

class ColourDialog : public CDialog {
public:
    ColourDialog() : CDialog(kDialog) {}
    CAcUiTrueColorComboBox colours;
    int changes = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kColour, colours); }
    afx_msg void OnColourChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourDialog, CDialog)
ON_CBN_SELCHANGE(kColour, OnColourChange)
END_MESSAGE_MAP()

class ColourComboTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        resources = std::make_unique<MemoryResources>(L"colours");
        resources->add(dialogTemplate(kDialog, L"Colours",
                                      {control(kColour, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP)}));
        ASSERT_TRUE(dialog.CreateFromTemplate(nullptr));
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        driver = std::make_unique<CDialogDriver>(dialog);
    }
    void TearDown() override {
        driver.reset();
        dialog.DestroyWindow();
        resources.reset();
        HostFixture::TearDown();
    }
    std::unique_ptr<MemoryResources> resources;
    ColourDialog dialog;
    std::unique_ptr<CDialogDriver> driver;
};

TEST_F(ColourComboTest, AttachingFillsTheStandardColours) {
    EXPECT_EQ(dialog.GetDlgItem(kColour), &dialog.colours);
    EXPECT_EQ(dialog.colours.GetCount(), 10);
    EXPECT_EQ(driver->item(kColour, 4), L"Green");
    EXPECT_EQ(dialog.colours.FindItemByColor(aci(3)), 4);
    EXPECT_EQ(dialog.colours.FindItemByColor(aci(251)), -1);
    EXPECT_EQ(driver->item(kColour, 9), L"Select Colour...");
}

TEST_F(ColourComboTest, AColourWithoutAnEntryJoinsTheRecentlyUsedOnes) {
    dialog.colours.SetColor(aci(251));
    int at = dialog.colours.FindItemByColor(aci(251));
    EXPECT_EQ(at, 9) << "before Select Colour...";
    EXPECT_EQ(dialog.colours.GetCurSel(), at);
    EXPECT_EQ(driver->text(kColour), L"Color 251");
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 251);
    EXPECT_EQ(dialog.colours.AddColorToMRU(aci(251)), at) << "only once";
    dialog.colours.SetColor(aci(5));
    EXPECT_EQ(dialog.colours.GetCount(), 11);
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 5);
}

TEST_F(ColourComboTest, SelectColourAsksTheColourDialog) {
    dialog.colours.SetColor(aci(2));
    hostPushColorDialogCancel();
    ASSERT_TRUE(driver->select(kColour, dialog.colours.GetCount() - 1));
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 2) << "a cancel keeps the colour";
    hostPushColorDialogAnswer(RGB(10, 20, 30));
    ASSERT_TRUE(driver->select(kColour, dialog.colours.GetCount() - 1));
    AcCmColor picked = dialog.colours.GetColor();
    EXPECT_TRUE(picked.isByColor());
    EXPECT_EQ(picked.red(), 10);
    EXPECT_EQ(driver->text(kColour), L"10,20,30");
    EXPECT_EQ(dialog.changes, 2) << "the page hears of each change";
}

}  // namespace
