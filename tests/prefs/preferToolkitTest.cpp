// The preferences module's toolkit: the colour picker's entries, drawing
// and custom colour, the keyed dictionary MRV_DICT1 (also through DXF), and
// the language-module check with a right, a wrong and a missing module.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "RaventoNew/CColourPickerCB.h"
#include "RaventoNew/clDictionary.h"
#include "RaventoNew/languageModule.h"
#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "mfc/commondlg.h"
#include "mfc/msgbox.h"
#include "mfc/tests/mfcTestSupport.h"
#include "testing/dbFixture.h"
#include "win/library.h"

namespace {

constexpr UINT kDialog = 7410;
constexpr UINT kPicker = 4041;

class PickerDialog : public CDialog {
public:
    PickerDialog() : CDialog(kDialog) {}
    CColourPickerCB picker;
    // A start value that is neither the selected black nor white, so a test can tell whether an
    // exchange wrote to it.
    COLORREF colour = 0x123456;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Has to come first: it attaches the picker to the combo box, and the colour exchange
        // after it works on the attached control.
        DDX_Control(pDX, kPicker, picker);
        DDX_ColourPicker(pDX, kPicker, colour);
    }
};

// Builds a real dialog window around the picker from a template held in memory. Creation needs the
// template, and the driver needs the created dialog, so SetUp keeps that order and TearDown
// reverses it.
class ColourPicker : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        resources = std::make_unique<MemoryResources>(L"picker");
        resources->add(dialogTemplate(
            kDialog, L"Picker", {control(kPicker, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP)}));
        ASSERT_TRUE(dialog.CreateFromTemplate(nullptr));
        // Runs DoDataExchange in the loading direction, so the picker is attached and filled
        // before a test looks at it.
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        driver = std::make_unique<CDialogDriver>(dialog);
    }
    void TearDown() override
    {
        // The driver works on the dialog and goes before the window. The dialog object is a member
        // and outlives TearDown, so its window is destroyed here, while the host still runs.
        driver.reset();
        dialog.DestroyWindow();
        resources.reset();
        HostFixture::TearDown();
    }
    std::unique_ptr<MemoryResources> resources;
    PickerDialog dialog;
    std::unique_ptr<CDialogDriver> driver;
};

TEST_F(ColourPicker, AttachingAddsElevenEntriesWithBlackSelected)
{
    EXPECT_EQ(dialog.picker.GetCount(), 11);
    EXPECT_EQ(dialog.picker.GetCurSel(), 0);
    EXPECT_EQ(driver->item(kPicker, 3), CString(L"Red"));
    // A COLORREF keeps red in the lowest byte: 0x0000FF is pure red, and 0x007FFF is red 255 with
    // green 127.
    EXPECT_EQ(dialog.picker.GetItemData(3), 0x0000FFu);
    EXPECT_EQ(dialog.picker.GetItemData(4), 0x007FFFu);
    EXPECT_EQ(driver->item(kPicker, 10), CString(L"Custom..."));
    EXPECT_EQ(dialog.colour, 0x123456u) << "loading leaves the colour";
    // Saving takes the colour of the selected entry, here entry 0, so black replaces the start
    // value.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.colour, 0x000000u);
}

TEST_F(ColourPicker, CustomAsksTheColourDialogAndKeepsWhiteOnCancel)
{
    // The answer is queued first because selecting the last entry opens the colour dialog at once.
    // Cancelled, the custom entry has the colour white.
    hostPushColorDialogCancel();
    ASSERT_TRUE(driver->select(kPicker, 10));
    EXPECT_EQ(dialog.picker.getSelectedColour(), 0xFFFFFFu);
    hostPushColorDialogAnswer(RGB(10, 20, 30));
    // Moves off the custom entry so that selecting it again is a new choice. Entry 0 opens no
    // dialog, which is why two calls are counted at the end and not three.
    ASSERT_TRUE(driver->select(kPicker, 0));
    ASSERT_TRUE(driver->select(kPicker, 10));
    EXPECT_EQ(dialog.picker.getSelectedColour(), RGB(10, 20, 30));
    EXPECT_EQ(hostColorDialogCalls().size(), 2u);
}

TEST_F(ColourPicker, EntryDrawsItsSwatchAndName)
{
    // The draw order is background, focus frame, text, swatch, swatch frame. In the 80 wide area a
    // quarter is 20: the text starts at 20 + 2 = 22, and the swatch is inset by 2 on both sides,
    // from 2 to 18.
    std::vector<HostDrawCall> calls = hostDrawItem(&dialog.picker, 3, ODS_SELECTED | ODS_FOCUS, CRect(0, 0, 80, 16));
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].color, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(calls[1].kind, HostDrawCall::kFocusRect);
    EXPECT_EQ(calls[2].text, L"Red");
    EXPECT_EQ(calls[2].rect.left, 22) << "two pixels right of the quarter-width swatch";
    EXPECT_EQ(calls[2].backgroundMode, TRANSPARENT);
    EXPECT_EQ(calls[3].color, 0x0000FFu);
    EXPECT_EQ(calls[3].rect.left, 2);
    EXPECT_EQ(calls[3].rect.right, 18);
    EXPECT_EQ(calls[4].kind, HostDrawCall::kFrameRect);
    EXPECT_EQ(calls[4].color, 0x000000u);
    // The empty edit area gets only its background.
    EXPECT_EQ(hostDrawItem(&dialog.picker, -1, 0, CRect(0, 0, 80, 16)).size(), 1u);
}

class KeyedDictionary : public DbFixture {};

TEST_F(KeyedDictionary, EntriesRoundTripAlsoThroughDxf)
{
    clDictionary* store = clDictionary::getDictionaryInstance();
    ASSERT_EQ(store, clDictionary::getDictionaryInstance());
    store->setEntryInt(L"count", 42);
    store->setEntryDouble(L"length", 12.5);
    store->setEntryFloat(L"ratio", 0.25f);
    // Longer than the reader's 512 characters, so the read must cut it: 511 characters and the
    // terminator come back.
    store->setEntryString(L"name", CString(std::wstring(600, L'n').c_str()));
    store->setEntryText(L"name2", L"first");
    store->setEntryText(L"name2", L"second");  // replaces the entry
    std::wstring file = hostWiden(scratchDir()) + L"/keyed.dxf";
    ASSERT_EQ(hostSaveDrawing(file.c_str(), db()), Acad::eOk);
    // The reads below go through the same store object, but against the drawing loaded from the
    // file. A store that held on to the old drawing's dictionary would fail here.
    ASSERT_EQ(hostOpenDrawing(file.c_str()), Acad::eOk);

    // The variables start with values other than the stored ones, so a getter that returns 1
    // without writing is noticed.
    int count = 0;
    double length = 0;
    float ratio = 0;
    CString name;
    ACHAR text[64];
    EXPECT_EQ(store->getEntryInt(L"count", count), 1);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(store->getEntryDouble(L"length", length), 1);
    EXPECT_EQ(length, 12.5);
    EXPECT_EQ(store->getEntryFloat(L"ratio", ratio), 1);
    EXPECT_EQ(ratio, 0.25f);
    EXPECT_EQ(store->getEntryString(L"name", name), 1);
    EXPECT_EQ(name.GetLength(), 511) << "read through 512 characters";
    EXPECT_EQ(store->getEntryText(L"name2", text, 64), 1);
    EXPECT_STREQ(text, L"second");
    // An unknown key also empties the buffer, so the "second" from the read before must not
    // remain. A null key is answered with 0 as well.
    EXPECT_EQ(store->getEntryText(L"unknown", text, 64), 0);
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(store->getEntryText(nullptr, text, 64), 0);
}

class LanguageModule : public HostFixture {};

TEST_F(LanguageModule, OnlyAModuleWithTheSuitesMarkIsALanguageModule)
{
    unsigned int out = 0;
    HMODULE right = LoadLibraryW(hostWiden(std::string(ZARN_MODULE_DIR) + "/txtpack_de.dll").c_str());
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(zarnIsLanguageDLL(right, &out));
    FreeLibrary(right);
    // A module without DIIMain answers false without a message.
    HMODULE wrong = LoadLibraryW(hostWiden(std::string(ZARN_MODULE_DIR) + "/rxprobe.arx").c_str());
    ASSERT_NE(wrong, nullptr);
    EXPECT_FALSE(zarnIsLanguageDLL(wrong, &out));
    FreeLibrary(wrong);
    // Must be checked before the null call, which does raise a message. Here it shows that both
    // loaded modules were judged silently.
    EXPECT_TRUE(hostMessageBoxCalls().empty());
    EXPECT_FALSE(zarnIsLanguageDLL(nullptr, &out));
    ASSERT_EQ(hostMessageBoxCalls().size(), 1u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text, L"hInstance");
}

}  // namespace
