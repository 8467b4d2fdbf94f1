// The database and the text page of the settings sheet driven headless
// through slot 5: their controls, the registry values and records they read
// and write, the graphics services told on apply, and the configuration
// files the text page exports and imports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cwchar>
#include <filesystem>
#include <fstream>

#include "ed/alerts.h"
#include "mfc/commondlg.h"
#include "mfc/dialogdriver.h"
#include "mfc/msgbox.h"
#include "mfc/resources.h"
#include "outside/standin.h"
#include "preferClientSlots.h"
#include "prefsTestSupport.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

using client::Outputs;

// Positions that activatePage takes. Both pages reuse control ids, so the active page decides what
// an id means: 3081 holds the database file on the first and a text setting on the second, and
// 8058 picks a folder on one and exports a file on the other.
enum { kDatabase = 3, kText = 4 };

class PreferPages : public PrefsSheetFixture {
protected:
    // Runs the settings sheet and lets the handler play the user while it is open. The result is 1
    // after an accepted OK and 0 after Cancel. An ASSERT inside a handler leaves just that lambda,
    // so the checks after the call still run. The outputs end with this call and are not checked.
    static int showDialog(HostDialogHandler handler)
    {
        Outputs o;
        return client::showPreferDialog(o, std::move(handler));
    }
    static void setRegistry(const wchar_t* key, const wchar_t* name, const wchar_t* value)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        // REG_SZ sizes are in bytes and include the terminator: L"1" is stored as (1 + 1) *
        // sizeof(wchar_t) bytes.
        RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    // The value and its stored size in bytes; empty and 0 when missing.
    static std::wstring registryValue(const wchar_t* name, DWORD* bytes = nullptr)
    {
        HKEY k = nullptr;
        wchar_t buffer[4096] = {0};
        // One character of the zeroed buffer is held back from the query, so a value stored
        // without a terminator still ends in a zero.
        DWORD size = sizeof(buffer) - sizeof(wchar_t);
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN\\MRV\\", 0, KEY_READ, &k) != ERROR_SUCCESS)
            return L"";
        DWORD type = 0;
        // On entry size is the room in the buffer, on success the stored byte count, which is what
        // the caller gets through bytes. A value too long for the buffer fails the query and reads
        // as empty.
        LONG rc = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(k);
        if (bytes)
            *bytes = rc == ERROR_SUCCESS ? size : 0;
        return rc == ERROR_SUCCESS ? buffer : L"";
    }
    std::wstring scratchPath(const char* name) const { return hostWiden(scratchDir() + "/" + name); }
};

TEST_F(PreferPages, DatabasePageInLocalModeKeepsWhatTheUserTypedAndWritesItsItems)
{
    int result = showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        EXPECT_FALSE(d.enabled(4858));
        EXPECT_EQ(d.check(4858), 0);
        EXPECT_TRUE(d.enabled(3082));
        EXPECT_TRUE(d.enabled(8058));
        EXPECT_EQ(d.count(4055), 5) << "the choices 4200-4204";
        EXPECT_EQ(d.curSel(4056), -1) << "the drawing has no MITTE";
        EXPECT_TRUE(d.type(3081, L"Z:\\typed.cdb"));
        // The folder picker refreshes the controls: the typed file stays.
        EXPECT_TRUE(d.click(8058));
        EXPECT_EQ(d.text(3081), CString(L"Z:\\typed.cdb"));
        EXPECT_TRUE(d.click(4851));
        EXPECT_TRUE(d.select(4055, 2));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(result, 1);
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    // record() gives a zero-based vector while the items are counted from 1, so item 13 is r[12]
    // and item 30 is r[29]. The size is asserted first because a shorter record would be indexed
    // past its end.
    ASSERT_GE(r.size(), 32u);
    EXPECT_EQ(r[12], txt(L"Z:\\typed.cdb"));
    EXPECT_EQ(r[13], num(2));
    EXPECT_EQ(r[29], num(0)) << "item 30 was on by default and clicked off";
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE1"), std::vector<Entry>{num(1)}) << "local mode";
    std::vector<Entry> db = record(L"ZRN_MRVPARAMETERDATABASE");
    ASSERT_GE(db.size(), 4u);
    EXPECT_EQ(db[1], txt(L"3")) << "no linetype in the drawing: the colour starts at 3";
    EXPECT_EQ(db[2], txt(L"Continuous")) << "nothing selected: the first listed linetype";
    // The whole string is compared, so the order of the calls, their arguments and the absence of
    // further calls are checked together.
    EXPECT_EQ(standinText(L"mrv_gr01.calls"), L"26(0);28(0,0,0);");
    EXPECT_EQ(standinText(L"mrv_gr02.calls"), L"28(0);31(0,0,0);");
}

TEST_F(PreferPages, DatabasePageInNetworkModeFollowsTheLocalSwitchAndTheGlobalFolder)
{
    setRegistry(L"Software\\ZARN\\Basis\\Network", L"ReadFromNet", L"1");
    setRegistry(L"Software\\ZARN\\MRV\\", L"UserDBglobflag", L"1");
    setRegistry(L"Software\\ZARN\\MRV\\", L"UserDBglob", L"G:\\global");
    // The switch shows the reverse of this record: the stored 0 opens it checked, and the click
    // that clears it writes 1.
    putRecord(L"ZRN_MRVPARAMETERDATABASE1", {num(0)});
    // Items D1 and D2 alone are present. The missing D3 is what makes the page open with colour 3
    // in place of the stored 5.
    putRecord(L"ZRN_MRVPARAMETERDATABASE", {num(1), txt(L"5")});
    int result = showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        EXPECT_EQ(d.check(4858), 1);
        EXPECT_TRUE(d.enabled(4858));
        EXPECT_TRUE(d.enabled(3082));
        EXPECT_EQ(d.text(3082), CString(L"G:\\global"));
        EXPECT_EQ(d.check(4859), 1);
        // Unchecking the local switch stores it at once and locks the folder.
        EXPECT_TRUE(d.click(4858));
        EXPECT_FALSE(d.enabled(3082));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE1"), std::vector<Entry>{num(1)});
    std::vector<Entry> db = record(L"ZRN_MRVPARAMETERDATABASE");
    ASSERT_GE(db.size(), 3u);
    EXPECT_EQ(db[1], txt(L"3")) << "D2 without D3 opens as colour 3";
    EXPECT_LT(db.size(), 4u) << "with the global folder checked D4 is not written";
    DWORD bytes = 0;
    EXPECT_EQ(registryValue(L"UserDBglob", &bytes), L"G:\\global");
    EXPECT_EQ(bytes, (std::wcslen(L"G:\\global") + 1) * sizeof(wchar_t)) << "written with its terminator";
    EXPECT_EQ(registryValue(L"UserDBglobflag"), L"1");
}

// Folders and files of any length the file system takes: a global folder of
// the registry longer than the old read buffer, and paths typed longer than
// the pickers' buffers and confirmed there, come back whole.
TEST_F(PreferPages, DatabasePageKeepsPathsOfAnyLength)
{
    // The drive prefix takes three characters, hence length - 3 for the rest. 254 and 255 lie on
    // the edge of a 256-character buffer with its terminator, 300 and 1000 well beyond it.
    for (size_t length : {254u, 255u, 300u, 1000u}) {
        const std::wstring global = L"G:\\" + std::wstring(length - 3, L'g');
        setRegistry(L"Software\\ZARN\\MRV\\", L"UserDBglobflag", L"1");
        setRegistry(L"Software\\ZARN\\MRV\\", L"UserDBglob", global.c_str());
        showDialog([&](CDialogDriver& d) {
            ASSERT_TRUE(d.activatePage(kDatabase));
            EXPECT_EQ(d.text(3082), CString(global.c_str())) << length;
            EXPECT_TRUE(d.ok());
        });
        EXPECT_EQ(registryValue(L"UserDBglob"), global) << length;
    }
    const std::wstring file = L"Z:\\" + std::wstring(400, L'f') + L".cdb";
    const std::wstring folder = L"Z:\\" + std::wstring(400, L'd');
    // With the global flag off the folder belongs to the drawing and is checked below as item 4 of
    // the database record, not in the registry.
    setRegistry(L"Software\\ZARN\\MRV\\", L"UserDBglobflag", L"0");
    showDialog([&](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        EXPECT_TRUE(d.type(3081, file.c_str()));
        EXPECT_TRUE(d.click(8057));  // the picker gives back what it was handed, and accepts it
        EXPECT_EQ(d.text(3081), CString(file.c_str()));
        EXPECT_TRUE(d.type(3082, folder.c_str()));
        EXPECT_TRUE(d.click(8058));
        EXPECT_EQ(d.text(3082), CString(folder.c_str()));
        EXPECT_TRUE(d.ok());
    });
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_GE(r.size(), 13u);
    EXPECT_EQ(r[12], txt(file));
    std::vector<Entry> db = record(L"ZRN_MRVPARAMETERDATABASE");
    ASSERT_GE(db.size(), 4u);
    EXPECT_EQ(db[3], txt(folder));
    // A path the picker changes is the picker's.
    standinSet(L"mrv_olddb01.file", L"Z:\\picked.cdb");
    showDialog([&](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        EXPECT_TRUE(d.click(8057));
        EXPECT_EQ(d.text(3081), CString(L"Z:\\picked.cdb"));
        EXPECT_TRUE(d.cancel());
    });
}

TEST_F(PreferPages, DatabasePageWithoutTheSecondGraphicsServiceStaysOpen)
{
    standinSet(L"mrv_gr02.init", L"fail");
    int result = showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        // ok() reports that the button could be pressed, not that the sheet closed; ended() tells
        // that. The refused apply leaves the sheet open, and Cancel is what ends it with result 0.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "the apply answered 0";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(standinText(L"mrv_gr01.calls"), L"26(0);28(1,0,0);") << "the first service was told";
    // A refused apply is not rolled back, and the Cancel after it does not remove the record
    // either.
    EXPECT_TRUE(hasRecord(L"ZRN_MRVPARAMETERDATABASE")) << "what was written stays";
}

TEST_F(PreferPages, TextPageShowsTheScaledHeightAndTurnsNonNumbersIntoZero)
{
    // The scale turns the chosen height into the one shown in 3084: 2.5 * 50 = 125.
    standinSet(L"Qbx_Set_read.scale", L"50");
    int result = showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kText));
        EXPECT_EQ(d.text(3081), CString(L"Default"));
        EXPECT_EQ(d.text(3082), CString(L"1."));
        EXPECT_EQ(d.count(4056), 25);
        EXPECT_EQ(d.count(4058), 13);
        EXPECT_TRUE(d.pick(4056, L"2.5"));
        EXPECT_EQ(d.text(3084), CString(L"125"));
        EXPECT_TRUE(d.type(3082, L"abc"));
        // Moving the focus away brings the typed text to judgement: abc becomes 0.0 and the focus
        // is sent back to 3082. The zero is then accepted by OK and stored as item 4.
        EXPECT_TRUE(d.focus(3081));
        EXPECT_EQ(d.text(3082), CString(L"0.0"));
        EXPECT_EQ(d.focusId(), 3082u);
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record(L"ZRN_TEXTSETTINGS2002"),
              (std::vector<Entry>{txt(L"Default"), txt(L"QBX_ISOCP"), num(2.5), num(0), txt(L"QBX_ISOCP"), num(2.5),
                                  num(1)}));
}

TEST_F(PreferPages, ConfigurationFileRoundTripsAndDamagedFilesChangeNothing)
{
    putRecord(L"ZRN_TEXTSETTINGS2002",
              {txt(L"Plan"), txt(L"Standard"), num(3.5), num(0.8), txt(L"Standard"), num(2), num(1)});
    std::vector<Entry> classic, prof;
    // The lists run C0 to C12 and P0 to P12, except that the fifth entry of the second is empty.
    // An import that dropped empty lines would come back with 12 entries and fail the last check.
    for (int i = 0; i < 13; ++i) {
        classic.push_back(txt(L"C" + std::to_wstring(i)));
        prof.push_back(txt(i == 4 ? L"" : L"P" + std::to_wstring(i)));
    }
    putRecord(L"ZRN_TEXTLAYERCLASSIC2002", classic);
    putRecord(L"ZRN_TEXTLAYERPROF2002", prof);
    putRecord(L"ZRN_MRVPARAMETER", {num(1), txt(L"layer")});
    std::wstring file = scratchPath("texts.cfg");
    // Answers are queued before the sheet opens and taken in order, one for each file dialog.
    hostPushFileDialogAnswer(file.c_str());
    showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kText));
        // The file is written by the click itself, so the Cancel that follows does not take it
        // back.
        EXPECT_TRUE(d.click(8058));
        EXPECT_TRUE(d.cancel());
    });
    ASSERT_FALSE(hostFileDialogCalls().empty());
    // Another drawing's lists are replaced by the file's.
    putRecord(L"ZRN_TEXTSETTINGS2002", {txt(L"Other")});
    putRecord(L"ZRN_TEXTLAYERCLASSIC2002", {txt(L"x")});
    putRecord(L"ZRN_TEXTLAYERPROF2002", {txt(L"y")});
    std::wstring damaged = scratchPath("damaged.cfg");
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the sheet reads it. Its settings section has two lines where seven values
    // belong.
    std::ofstream(scratchDir() + "/damaged.cfg") << "ZRN_TEXTSETTINGS2002\nonly\nthree\n";
    hostPushFileDialogAnswer(damaged.c_str());
    hostPushFileDialogAnswer(scratchPath("missing.cfg").c_str());
    hostPushFileDialogAnswer(file.c_str());
    showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kText));
        EXPECT_TRUE(d.click(8057));  // damaged: nothing changes
        EXPECT_EQ(d.text(3081), CString(L"Other"));
        EXPECT_TRUE(d.click(8057));  // missing: a message
        EXPECT_TRUE(d.click(8057));
        // The import writes the three records at once: they are found below although the sheet is
        // cancelled.
        EXPECT_EQ(d.text(3081), CString(L"Plan"));
        EXPECT_TRUE(d.cancel());
    });
    // One message for three imports: the missing file is reported, the damaged one is passed over
    // silently.
    ASSERT_EQ(hostMessageBoxCalls().size(), 1u);
    EXPECT_NE(hostMessageBoxCalls()[0].text.find(L"missing.cfg"), std::wstring::npos);
    EXPECT_EQ(record(L"ZRN_TEXTSETTINGS2002"),
              (std::vector<Entry>{txt(L"Plan"), txt(L"Standard"), num(3.5), num(0.8), txt(L"Standard"), num(2),
                                  num(1)}));
    EXPECT_EQ(record(L"ZRN_TEXTLAYERCLASSIC2002"), classic);
    EXPECT_EQ(record(L"ZRN_TEXTLAYERPROF2002"), prof) << "13 entries, the parameter section not imported";
}

TEST_F(PreferPages, ImportOfAnOverlongValueOrOfAPipeChangesNothingAndSaysWhy)
{
    putRecord(L"ZRN_TEXTSETTINGS2002", {txt(L"Other")});
    putRecord(L"ZRN_TEXTLAYERCLASSIC2002", {txt(L"x")});
    // A layer name of 3000 characters; cut into pieces it would become three layers.
    std::ofstream(scratchDir() + "/long.cfg") << "ZRN_TEXTSETTINGS2002\nPlan\nS\n2.5\n1\nS\n2\n1\n"
                                                 "ZRN_TEXTLAYERCLASSIC2002\n"
                                              << std::string(3000, 'L') << "\nZRN_TEXTLAYERPROF2002\np\n";
    // Opening a pipe for reading waits for a writer, and this one has none, so an import that
    // opened it without looking at the file type would hang the test.
    ASSERT_EQ(::mkfifo((scratchDir() + "/pipe.cfg").c_str(), 0600), 0);
    hostPushFileDialogAnswer(scratchPath("long.cfg").c_str());
    hostPushFileDialogAnswer(scratchPath("pipe.cfg").c_str());
    showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kText));
        EXPECT_TRUE(d.click(8057));
        EXPECT_EQ(d.text(3081), CString(L"Other")) << "the page stays as it was";
        EXPECT_TRUE(d.click(8057));  // a pipe is refused at once, never waited on
        EXPECT_EQ(d.text(3081), CString(L"Other"));
        EXPECT_TRUE(d.cancel());
    });
    ASSERT_EQ(hostMessageBoxCalls().size(), 2u);
    EXPECT_NE(hostMessageBoxCalls()[0].text.find(L"Line 10 of the settings file holds a value of 3000 characters"),
              std::wstring::npos)
        << hostNarrow(hostMessageBoxCalls()[0].text);
    EXPECT_NE(hostMessageBoxCalls()[1].text.find(L"pipe.cfg: it is not a regular file"), std::wstring::npos)
        << hostNarrow(hostMessageBoxCalls()[1].text);
    // The settings section of long.cfg is well formed, yet its Plan is not stored: a bad value
    // further down stops the whole import.
    EXPECT_EQ(record(L"ZRN_TEXTSETTINGS2002"), std::vector<Entry>{txt(L"Other")});
    EXPECT_EQ(record(L"ZRN_TEXTLAYERCLASSIC2002"), std::vector<Entry>{txt(L"x")});
}

TEST_F(PreferPages, RefusedFilePickKeepsTheFileAndOnlyTheDatabasePageHasSheetHelp)
{
    standinSet(L"mrv_olddb01.file", L"Z:\\picked.cdb");
    standinSet(L"mrv_olddb01.accept", L"0");
    hostClearHelpCalls();
    showDialog([](CDialogDriver& d) {
        ASSERT_TRUE(d.activatePage(kDatabase));
        EXPECT_TRUE(d.type(3081, L"Z:\\mine.cdb"));
        EXPECT_TRUE(d.click(8057));
        EXPECT_EQ(d.text(3081), CString(L"Z:\\mine.cdb")) << "the confirmation answered 0";
        // help() answers true on both pages, so the number of recorded calls is what tells them
        // apart.
        EXPECT_TRUE(d.help());
        ASSERT_TRUE(d.activatePage(kText));
        EXPECT_TRUE(d.help());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(standinText(L"mrv_olddb01.last_path"), L"Z:\\picked.cdb") << "the pick's buffer went to the confirmation";
    ASSERT_EQ(hostHelpCalls().size(), 1u) << "the text page has no help from the sheet's button";
    EXPECT_EQ(hostHelpCalls()[0].topic, L"Sonstige");
}

}  // namespace
