// The host UI library's colour combo box: its standard entries, recently
// used colours, and the colour dialog behind "Select Colour...".
#include <gtest/gtest.h>

#include <memory>

#include "mfc/acuicombo.h"
#include "mfc/tests/mfcTestSupport.h"

namespace {

// The constructor of ColourDialog and the template that SetUp adds both use this id, and the
// dialog can only be created when the two agree.
constexpr UINT kDialog = 7400;
// Base of three consecutive ids: 4041 is the colour box, 4042 the swatch box and 4043 a plain
// edit. The tests and the template reach the other two as kColour + 1 and kColour + 2.
constexpr UINT kColour = 4041;

AcCmColor aci(Adesk::UInt16 index) {
    AcCmColor c;
    c.setColorIndex(index);
    return c;
}

// An owner-drawn box that paints a swatch of its entry's colour (item
// data) in the left quarter and the name to its right.
class SwatchCombo : public CComboBox {
public:
    // The order of the drawing calls matters, because the recording test checks them by position:
    // background, focus frame, swatch, swatch border, name. Setting the background mode adds no
    // record of its own; it shows up as a property of the text call.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC dc;
        dc.Attach(dis->hDC);
        CRect all(dis->rcItem);
        bool selected = (dis->itemState & ODS_SELECTED) != 0;
        dc.FillSolidRect(&all, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        if (dis->itemState & ODS_FOCUS) dc.DrawFocusRect(&all);
        // itemID is unsigned, so the "no entry" value -1 only shows after the cast. Such a call
        // stops at the background, since there is neither item data nor a name to fetch.
        if (static_cast<int>(dis->itemID) >= 0) {
            // For an item 80 wide and 16 high the quarter runs from 0 to 20, and the inset of two
            // leaves 2 to 18. The name then starts at 20, two past the swatch.
            CRect swatch(all.left, all.top, all.left + all.Width() / 4, all.bottom);
            swatch.DeflateRect(2, 2);
            CBrush fill(static_cast<COLORREF>(dis->itemData));
            dc.FillRect(&swatch, &fill);
            CBrush black(RGB(0, 0, 0));
            dc.FrameRect(&swatch, &black);
            CString name;
            GetLBText(static_cast<int>(dis->itemID), name);
            dc.SetBkMode(TRANSPARENT);
            CRect text(swatch.right + 2, all.top, all.right, all.bottom);
            dc.DrawText(name, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        }
        // The device context belongs to the caller. Without the detach the destructor of CDC would
        // delete it.
        dc.Detach();
    }
};

class ColourDialog : public CDialog {
public:
    ColourDialog() : CDialog(kDialog) {}
    CAcUiTrueColorComboBox colours;
    SwatchCombo swatches;
    int changes = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Binding ties the member to the control in the dialog. The tests call the two members
        // directly, so they need one exchange to have run first.
        DDX_Control(pDX, kColour, colours);
        DDX_Control(pDX, kColour + 1, swatches);
    }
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
                                      {control(kColour, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP),
                                       control(kColour + 1, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED),
                                       control(kColour + 2, L"EDIT", 0)}));
        ASSERT_TRUE(dialog.CreateFromTemplate(nullptr));
        // Runs DoDataExchange once, which binds both combo members before a test touches them.
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        driver = std::make_unique<CDialogDriver>(dialog);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the driver works on the dialog, so it goes before the window
        // does.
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
    // Colour index 3 sits at position 4, so a position in the list is not a colour index.
    EXPECT_EQ(dialog.colours.FindItemByColor(aci(3)), 4);
    EXPECT_EQ(dialog.colours.FindItemByColor(aci(251)), -1);
    EXPECT_EQ(driver->item(kColour, 9), L"Select Colour...");
}

TEST_F(ColourComboTest, AColourWithoutAnEntryJoinsTheRecentlyUsedOnes) {
    dialog.colours.SetColor(aci(251));
    int at = dialog.colours.FindItemByColor(aci(251));
    // The ten standard entries occupy 0 to 9 with "Select Colour..." last. The new colour takes
    // place 9 and pushes that entry to 10.
    EXPECT_EQ(at, 9) << "before Select Colour...";
    EXPECT_EQ(dialog.colours.GetCurSel(), at);
    EXPECT_EQ(driver->text(kColour), L"Color 251");
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 251);
    EXPECT_EQ(dialog.colours.AddColorToMRU(aci(251)), at) << "only once";
    dialog.colours.SetColor(aci(5));
    // Index 5 already has an entry, so selecting it adds none: ten standard entries plus the one
    // for 251.
    EXPECT_EQ(dialog.colours.GetCount(), 11);
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 5);
}

TEST_F(ColourComboTest, SelectColourAsksTheColourDialog) {
    dialog.colours.SetColor(aci(2));
    // The answer is queued first because the pick on the next line asks for it before it returns.
    hostPushColorDialogCancel();
    ASSERT_TRUE(driver->select(kColour, dialog.colours.GetCount() - 1));
    EXPECT_EQ(dialog.colours.GetColor().colorIndex(), 2) << "a cancel keeps the colour";
    hostPushColorDialogAnswer(RGB(10, 20, 30));
    // The position is worked out afresh for each pick, because a colour that joins the list moves
    // the last entry.
    ASSERT_TRUE(driver->select(kColour, dialog.colours.GetCount() - 1));
    AcCmColor picked = dialog.colours.GetColor();
    EXPECT_TRUE(picked.isByColor());
    EXPECT_EQ(picked.red(), 10);
    EXPECT_EQ(driver->text(kColour), L"10,20,30");
    EXPECT_EQ(dialog.changes, 2) << "the page hears of each change";
}

TEST_F(ColourComboTest, OwnerDrawnEntriesDrawIntoARecording) {
    int red = dialog.swatches.AddString(L"Red");
    dialog.swatches.SetItemData(red, RGB(255, 0, 0));
    std::vector<HostDrawCall> calls = hostDrawItem(&dialog.swatches, red, ODS_SELECTED | ODS_FOCUS, CRect(0, 0, 80, 16));
    // Fatal on purpose, since the lines below index up to calls[4].
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, HostDrawCall::kFillRect);
    EXPECT_EQ(calls[0].color, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(calls[1].kind, HostDrawCall::kFocusRect);
    EXPECT_EQ(calls[2].color, RGB(255, 0, 0));
    EXPECT_EQ(calls[2].rect.left, 2);
    EXPECT_EQ(calls[2].rect.right, 18) << "a quarter of the width, inset by two";
    EXPECT_EQ(calls[3].kind, HostDrawCall::kFrameRect);
    EXPECT_EQ(calls[4].text, L"Red");
    EXPECT_EQ(calls[4].backgroundMode, TRANSPARENT);
    // The empty edit area draws only its background; other controls draw nothing.
    EXPECT_EQ(hostDrawItem(&dialog.swatches, -1, 0, CRect(0, 0, 80, 16)).size(), 1u);
    EXPECT_TRUE(hostDrawItem(dialog.GetDlgItem(kColour + 2), 0, 0, CRect(0, 0, 80, 16)).empty());
    EXPECT_TRUE(hostDrawItem(nullptr, 0, 0, CRect(0, 0, 80, 16)).empty());
}

}  // namespace
