// The settings sheet driven headless through the dialog slots, as an outside
// client opens it: pages made when first shown, OK applying the opened pages,
// Cancel writing nothing, the pages' help, and the data file saved when the
// sheet goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include "db/dbdatabase.h"
#include "ed/alerts.h"
#include "mfc/dialogdriver.h"
#include "mfc/resources.h"
#include "outside/standin.h"
#include "rx/rxapp.h"
#include "preferClientSlots.h"
#include "prefsTestSupport.h"
#include "ut/acutprint.h"

namespace {

using client::HeldPrefer;
using client::Outputs;

// Sheet page indexes.
enum { kDisplay = 0, kInsulation = 1, kLengths = 2, kDatabase = 3, kText = 4, kPressure = 5 };

// The fixture adds two things to the loaded module: an empty help log before the test body, and
// one call that opens the sheet with a handler playing the user.
class PreferSheet : public PrefsSheetFixture {
protected:
    // The base SetUp has to come first, as it builds the host and loads the module. Clearing the
    // help log after it means that a later count of help calls covers the test's own calls.
    void SetUp() override
    {
        PrefsSheetFixture::SetUp();
        hostClearHelpCalls();
    }
    // The handler runs while the sheet is open, inside this call, so results, records and the data
    // file are checked after it returns. The tests get 1 back when OK ended the sheet and 0 when
    // Cancel did.
    static int showDialog(Outputs& o, HostDialogHandler handler)
    {
        return client::showPreferDialog(o, std::move(handler));
    }
};

TEST_F(PreferSheet, OkAppliesTheOpenedPagesAndReturnsTheStoredItems)
{
    // The file lists items 9, 23 and 1, out of numeric order and with a comment on top. The file
    // expected at the end has the same three entries in the same order with new values. Items 24
    // and 28 reach the drawing's record but are not added to the file.
    writeDataFile(" comment\nXRecNameMRV;9;MaxLength;\n6000;\nXRecNameMRV;23;DruckPN;\n5;\n"
                  "XRecNameMRV;1;Body;\n1;\n::");
    Outputs o;
    int result = showDialog(o, [](CDialogDriver& d) {
        EXPECT_EQ(d.title(), CString(L"Voreinstellungen"));
        EXPECT_EQ(d.activePage(), kDisplay);
        EXPECT_TRUE(d.click(2060));
        // A failing ASSERT in here returns from the handler lambda, not from the test body.
        ASSERT_TRUE(d.activatePage(kLengths));
        EXPECT_EQ(d.text(3081), CString(L"6000")) << "the page default, shown";
        // Id 3081 is the length edit on this page and the pressure value on the next, so the page
        // must be activated before the id is used.
        EXPECT_TRUE(d.type(3081, L"5000"));
        ASSERT_TRUE(d.activatePage(kPressure));
        // The stage radios run from 2059 for stage 1 to 2063 for stage 5. 2062 is therefore stage
        // 4, which is stored as item 23 and enables the value edit.
        EXPECT_TRUE(d.click(2062));
        EXPECT_TRUE(d.enabled(3081));
        EXPECT_TRUE(d.type(3081, L"16"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(o.n[1], 0) << "item 1 from the display page";
    // Output and item numbers differ: output 8 carries item 9, while output 6 carries item 19.
    EXPECT_EQ(o.n[8], 5000) << "item 9 from the lengths page";
    EXPECT_EQ(o.n[6], 1) << "the dialog list gives item 19, padded with its default";
    EXPECT_EQ(o.n[20], 0) << "G1";

    // Items count from 1 and the vector from 0, so item 9 is r[8]. The 16 typed on the pressure
    // page is item 24, at r[23]. Items 25 and 28 were not touched by the handler and come out as 3
    // and 250.
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 28u) << "the pressure and the lengths page write up to item 28";
    EXPECT_EQ(r[0], num(0));
    EXPECT_EQ(r[8], num(5000));
    EXPECT_EQ(r[22], num(4));
    EXPECT_EQ(r[23], num(16));
    EXPECT_EQ(r[24], num(3));
    EXPECT_EQ(r[27], num(250));
    EXPECT_FALSE(hasRecord(L"ZRN_MRVDRAPHICSPARAMETER")) << "the insulation page was never shown";

    // The sheet's destruction saved the image with the written values; the
    // comment stays.
    EXPECT_EQ(readDataFile(), " comment\nXRecNameMRV;9;MaxLength;\n5000;\nXRecNameMRV;23;DruckPN;\n4;\n"
                              "XRecNameMRV;1;Body;\n0;\n::");
}

TEST_F(PreferSheet, CancelWritesNothingAndLeavesTheDataFileAsItWas)
{
    writeDataFile(" comment\nXRecNameMRV;9;MaxLength;\n6000;\n::");
    Outputs o;
    // A value seeded by the caller shows whether a cancelled sheet touches the first outputs.
    o.n[3] = 77;
    int result = showDialog(o, [](CDialogDriver& d) {
        d.click(2060);
        d.activatePage(kLengths);
        d.type(3081, L"5000");
        // The close box must leave the sheet running, so the handler still has to end it with
        // Cancel.
        d.close();
        EXPECT_FALSE(d.ended()) << "the close box is ignored: only OK or Cancel end the sheet";
        d.cancel();
    });
    EXPECT_EQ(result, 0);
    for (int i = 16; i <= 20; ++i)
        EXPECT_EQ(o.n[i], 0.0) << "output " << i << " is cleared before the sheet opens";
    EXPECT_EQ(o.n[3], 77) << "outputs 1-15 are left as they were";
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETER"));
    EXPECT_EQ(readDataFile(), " comment\nXRecNameMRV;9;MaxLength;\n6000;\n::");
}

TEST_F(PreferSheet, HelpShowsTheActivePagesTopic)
{
    // The pressure page stands for a page without a topic. There, asking for help must make no
    // call at all, rather than one with an empty topic.
    struct Case {
        int page;
        const wchar_t* topic;  // null: no help
    } cases[] = {{kDisplay, L"Darstellungsart"}, {kInsulation, L"Daemmung"}, {kLengths, L"Parameter"},
                 {kPressure, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // SetUp cleared the log just once for the whole loop. Without this line the second page
        // would find two calls where one is expected.
        hostClearHelpCalls();
        Outputs o;
        showDialog(o, [&](CDialogDriver& d) {
            ASSERT_TRUE(d.activatePage(c.page));
            d.help();
            d.cancel();
        });
        // The null topic has to be handled before the checks below, which index the first call and
        // compare its topic.
        if (!c.topic) {
            EXPECT_TRUE(hostHelpCalls().empty());
            continue;
        }
        ASSERT_EQ(hostHelpCalls().size(), 1u);
        EXPECT_EQ(hostHelpCalls()[0].file, hostWiden(installRoot()) + L"\\WIN\\SMP\\mrv_v3x.hlp");
        EXPECT_EQ(hostHelpCalls()[0].topic, c.topic);
        EXPECT_EQ(hostHelpCalls()[0].cmd, 0);
    }
}

TEST_F(PreferSheet, PagesEnableTheirControlsByTheStoredValues)
{
    // The 25 entries are items 1 to 25. Those looked at below are item 1 = 1 (body on), item 5 = 4
    // (the insulation kind), item 6 = D (the layer), item 23 = 5 (the stage) and item 25 = 7 (the
    // class). No graphics record is put, which is why the mode radio falls back to 2.
    putRecord(L"ZRN_MRVPARAMETER", {num(1), num(0), num(1), num(100), num(4), txt(L"D"), num(1), txt(L"P"),
                                    num(6000), num(90), num(100), num(6), txt(L""), num(0), num(0), num(0),
                                    num(0), txt(L""), num(1), txt(L"00"), txt(L"A"), num(2), num(5), num(10),
                                    num(7)});
    Outputs o;
    showDialog(o, [](CDialogDriver& d) {
        // Display: the body on disables the block controls.
        for (UINT id : {2064u, 2065u, 1020u})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(2060);
        for (UINT id : {2064u, 2065u, 1020u})
            EXPECT_TRUE(d.enabled(id)) << id;

        // Insulation: kind 4 on opening leaves the thickness disabled; its radio enables it.
        d.activatePage(kInsulation);
        EXPECT_EQ(d.check(2064), 1);
        EXPECT_FALSE(d.enabled(3081));
        EXPECT_EQ(d.text(3082), CString(L"D"));
        EXPECT_EQ(d.check(2066), 1) << "graphics mode missing: 2";
        // 2064 is already checked when the page opens, so another radio is chosen first and the
        // second click is a real change.
        d.click(2061);
        d.click(2064);
        EXPECT_TRUE(d.enabled(3081));

        // Pressure: stage 5 enables the value; stage 1 disables it; class 7 checks nothing.
        d.activatePage(kPressure);
        EXPECT_EQ(d.check(2063), 1);
        EXPECT_TRUE(d.enabled(3081));
        for (UINT id : {2085u, 2086u, 2087u})
            EXPECT_EQ(d.check(id), 0) << id;
        d.click(2059);
        EXPECT_FALSE(d.enabled(3081));
        d.cancel();
    });
}

// OK writes the page's values first and then tells the graphics service of a changed mode. If the
// service cannot be had, the sheet stays open and the later Cancel gives 0, yet the written values
// are not taken back.
TEST_F(PreferSheet, InsulationApplyNeedsTheGraphicsService)
{
    struct Case {
        const char* name;
        bool serviceThere;
        int result;
        bool touched;
    } cases[] = {{"WithService", true, 1, true}, {"WithoutService", false, 0, true}, {"Untouched", true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing for each case keeps the records of the case before out of the entry counts
        // below.
        hostNewDrawing();
        if (hostIsModuleLoaded(L"mrv_gr01"))
            unloadModule(L"mrv_gr01");
        standinReset();
        if (!c.serviceThere)
            standinSet(L"mrv_gr01.service", L"none");
        Outputs o;
        int result = showDialog(o, [&](CDialogDriver& d) {
            d.activatePage(kInsulation);
            if (c.touched)
                d.click(2065);
            d.ok();
            if (!d.ended())
                d.cancel();  // the sheet stays open: the user leaves with Cancel
        });
        EXPECT_EQ(result, c.result);
        std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
        // The insulation page writes up to item 6, the layer name, so the record has six entries.
        ASSERT_EQ(r.size(), 6u) << "the values stay written either way";
        EXPECT_EQ(r[2], num(1));
        EXPECT_EQ(r[3], num(100));
        EXPECT_EQ(r[5], txt(L"LAYER_8.99.0.0.1"));
        // Radio 2065 stands for mode 1. Untouched, the page still writes its default mode 2, but
        // does not call the service.
        EXPECT_EQ(record(L"ZRN_MRVDRAPHICSPARAMETER"), (std::vector<Entry>{num(0), num(c.touched ? 1 : 2)}));
        // The service hears of the mode only when a control was used.
        EXPECT_EQ(standinCalls(L"mrv_gr01.slot29"), c.serviceThere && c.touched ? 1 : 0);
        if (c.serviceThere && c.touched) {
            EXPECT_EQ(standinText(L"mrv_gr01.slot29.args"), L"1");
        }
    }
}

// The layer chosen through the button is stored before the sheet ends, so the Cancel that follows
// does not take it back. Item 6 is the last one written, which makes six entries.
TEST_F(PreferSheet, LayerButtonWritesAtOnce)
{
    standinSet(L"zrn_mhflm.answer", L"DAEMM");
    Outputs o;
    showDialog(o, [](CDialogDriver& d) {
        d.activatePage(kInsulation);
        d.click(8057);
        EXPECT_EQ(d.text(3082), CString(L"DAEMM"));
        d.cancel();
    });
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5], txt(L"DAEMM"));
}

TEST_F(PreferSheet, ANumberEditRefusesText)
{
    Outputs o;
    int result = showDialog(o, [](CDialogDriver& d) {
        d.activatePage(kLengths);
        d.type(3081, L"abc");
        d.ok();
        // A refused number keeps the sheet open and stops OK before anything is stored: even the
        // display page, opened first, leaves no record.
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETER"));
}

TEST_F(PreferSheet, MissingTemplateMeansNoSheet)
{
    hostResourceRemoveTemplate(L"txtpack_de", 6125);
    Outputs o;
    // No dialog is expected to run, so no handler is queued and the slot is called directly.
    hostClearDialogHandlers();
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->showDialog(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]), 0);
    p->Release();
}

TEST_F(PreferSheet, ResourceSourceIsPutBackAfterEverySlot)
{
    // The MFC resource handle outlives the call. If the slot left it on txtpack_de, later resource
    // loads by other code would look there first.
    HINSTANCE before = AfxGetResourceHandle();
    Outputs o;
    showDialog(o, [](CDialogDriver& d) {
        EXPECT_EQ(hostResourceModuleName(AfxGetResourceHandle()), L"txtpack_de") << "the sheet's resources";
        d.cancel();
    });
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(PreferSheet, WithoutTheResourceModuleThereIsNoSheet)
{
    // Loaded again from an installation without the resource module.
    ASSERT_TRUE(unloadModule(L"mrv_preferNew01"));
    // The file is removed between unloading and loading, so that the module starts up without
    // finding it.
    std::filesystem::remove(installRoot() + "/ArxDll19_64/txtpack_de.dll");
    ASSERT_TRUE(loadModule(L"mrv_preferNew01"));
    Outputs o;
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->showDialog(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]), 0);
    p->Release();
}

TEST_F(PreferSheet, WithoutInstallationRootThereIsNoHelp)
{
    // The opening page does have a help topic, so the empty log comes from the removed variable,
    // which the help file's path depends on.
    setEnv("ZARN_CAD2000", std::nullopt);
    Outputs o;
    showDialog(o, [](CDialogDriver& d) {
        d.help();
        d.cancel();
    });
    EXPECT_TRUE(hostHelpCalls().empty());
}

TEST_F(PreferSheet, SavedValuesReachTheNextSessionsDrawings)
{
    writeDataFile("XRecNameMRV;9;MaxLength;\n6000;\nXRecNameMRV;28;MyMinLen;\n250;\n::");
    Outputs o;
    // OK must succeed here, since everything below reads what this session saved.
    ASSERT_EQ(showDialog(o, [](CDialogDriver& d) {
                  d.activatePage(kLengths);
                  d.type(3081, L"4500");
                  d.type(3085, L"300");
                  d.ok();
              }),
              1);
    // A new session reads the saved file; a fresh drawing imports from it.
    ASSERT_TRUE(unloadModule(L"mrv_preferNew01"));
    ASSERT_TRUE(loadModule(L"mrv_preferNew01"));
    // The old drawing's record holds the same new values. A fresh drawing has none, so 4500 and
    // 300 can only have come through the file.
    hostNewDrawing();
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer6);
    ASSERT_NE(p, nullptr);
    Outputs fresh;
    p->getParameterSetDb(CLIENT_OUTPUTS(fresh), &fresh.n[16], &fresh.n[17], &fresh.n[18], &fresh.n[19],
                         &fresh.n[20], &fresh.n[21], &fresh.n[22], &fresh.n[23], &fresh.n[24]);
    p->Release();
    EXPECT_EQ(fresh.n[8], 4500);
    // This list gives item 28 as output 19, whereas the extended dialog list gives it as output
    // 18.
    EXPECT_EQ(fresh.n[19], 300) << "item 28";
}

TEST_F(PreferSheet, ExtendedAndFullDialogListsAfterOk)
{
    std::vector<Entry> items(33, num(0));
    items[3] = num(100.126);  // comes back rounded through the readers' text
    items[6] = txt(L"");      // a text where a number belongs reads as 0
    items[7] = txt(L"PART");
    // Each of these items holds its own number, so an output filled from a neighbouring item shows
    // up at once.
    for (int item = 26; item <= 32; ++item)
        items[item - 1] = num(item);
    items[18] = num(7);
    putRecord(L"ZRN_MRVPARAMETER", items);
    putRecord(L"ZRN_MRVDRAPHICSPARAMETER", {num(1), num(2), num(3)});

    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer14);
    ASSERT_NE(p, nullptr);
    Outputs ext;
    // The handler is queued before the call because the sheet opens and ends inside it.
    hostPushDialogHandler([](CDialogDriver& d) { d.ok(); });
    EXPECT_EQ(p->showDialogExt(CLIENT_OUTPUTS(ext), &ext.n[16], &ext.n[17], &ext.n[18], &ext.n[19], &ext.n[20],
                               &ext.n[21], &ext.n[22], &ext.n[23]),
              1);
    EXPECT_DOUBLE_EQ(ext.n[4], 100.13);
    // Item 7 holds an empty text and would read as 0, so the 7 can only come from item 19.
    EXPECT_EQ(ext.n[6], 7) << "the dialog lists give item 19";
    EXPECT_STREQ(ext.t7, L"PART");
    for (int out = 16; out <= 22; ++out)
        EXPECT_EQ(ext.n[out], out + 10) << "items 26-32 as outputs 16-22";
    EXPECT_EQ(ext.n[23], 1) << "G1";

    Outputs full;
    hostPushDialogHandler([](CDialogDriver& d) { d.ok(); });
    EXPECT_EQ(p->showDialogFull(CLIENT_OUTPUTS(full), &full.n[16], &full.n[17], &full.n[18], &full.n[19],
                                &full.n[20], &full.n[21], &full.n[22], &full.n[23], &full.n[24], &full.n[25]),
              1);
    // G1 keeps output 23 in both lists; the full list adds G2 and G3 behind it.
    EXPECT_EQ(full.n[23], 1);
    EXPECT_EQ(full.n[24], 2) << "G2";
    EXPECT_EQ(full.n[25], 3) << "G3";

    // Cancelled, the extended list is left as it was.
    Outputs cancelled;
    hostPushDialogHandler([](CDialogDriver& d) { d.cancel(); });
    EXPECT_EQ(p->showDialogExt(CLIENT_OUTPUTS(cancelled), &cancelled.n[16], &cancelled.n[17], &cancelled.n[18],
                               &cancelled.n[19], &cancelled.n[20], &cancelled.n[21], &cancelled.n[22],
                               &cancelled.n[23]),
              0);
    // Unlike showDialog, which clears outputs 16 to 20 even when cancelled, this slot leaves all
    // its number outputs alone. Output 7 is a text, held in t7, and is not part of the number
    // check.
    for (int out = 1; out <= 23; ++out) {
        if (out != 7 && out != 12 && out != 15) {
            EXPECT_EQ(cancelled.n[out], Outputs::kUntouched) << "output " << out;
        }
    }
    p->Release();
}

}  // namespace
