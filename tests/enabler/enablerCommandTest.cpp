// The loader in the host: ZARNEnabler reads the list of a loader folder made
// by the test, loads the listed modules from its module folder and brings
// the listed block drawings of its symbol folder into the drawing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "db/db.h"
#include "ed/aced.h"
#include "mfc/msgbox.h"
#include "rx/rx.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
namespace fs = std::filesystem;

class EnablerCommand : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        m_folder = fs::path(scratchDir()) / "Enabler";
        fs::create_directories(moduleFolder());
        fs::create_directories(m_folder / "Symbole");
        for (const char* m : {"rxprobe.arx", "rxprobe2.arx"})
            fs::create_symlink(fs::path(ZARN_MODULE_DIR) / m, moduleFolder() / m);
        fs::copy_file(fs::path(ZARN_SOURCE_DIR) / "samples/enabler/Symbole/Ventil.dxf", m_folder / "Symbole/Ventil.dxf");
        setEnv("ZARN_Enabler", m_folder.string());
        setEnv("ZARN_HOST_MODULE_PATH", std::string(ZARN_MODULE_DIR) + ":" + moduleFolder().string());
        ASSERT_TRUE(loadModule(L"Enabler"));
    }
    fs::path moduleFolder() const { return m_folder / "ArxFiles64_22"; }
    void writeList(const std::string& content) { std::ofstream(moduleFolder() / "ListABC.ini") << content; }
    // The loader folder as the command writes it, with the Windows separator it appends.
    std::wstring inFolder(const std::wstring& rest) const { return hostWiden(m_folder.string()) + L"\\" + rest; }

    AcDbObjectId block(const std::wstring& name) {
        AcDbObjectId id;
        AcDbBlockTable* table = nullptr;
        if (db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
        table->getAt(name.c_str(), id);
        table->close();
        return id;
    }
    int liveEntities(AcDbObjectId blockId) {
        AcDbBlockTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecordIterator* it = nullptr;
        int n = 0;
        rec->newIterator(it);
        for (; it && !it->done(); it->step()) ++n;
        delete it;
        rec->close();
        return n;
    }
    int cmdecho() {
        resbuf rb;
        return acedGetVar(L"cmdecho", &rb) == RTNORM ? rb.resval.rint : -1;
    }
    size_t at(const std::wstring& text) const { return transcript().find(text); }

    fs::path m_folder;
};

TEST_F(EnablerCommand, ListLoadsModulesAndPreloadsBlocksInItsOrder) {
    writeList("rxprobe.arx\n\n  #  Ventil  \nrxprobe2.arx\n");
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe"));
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe2"));
    size_t first = at(L"Loaded : " + inFolder(L"ArxFiles64_22\\rxprobe.arx."));
    size_t blockLine = at(L"Insert Block: " + inFolder(L"Symbole\\Ventil."));
    size_t second = at(L"Loaded : " + inFolder(L"ArxFiles64_22\\rxprobe2.arx."));
    ASSERT_NE(first, std::wstring::npos) << hostNarrow(transcript());
    ASSERT_NE(blockLine, std::wstring::npos) << hostNarrow(transcript());
    ASSERT_NE(second, std::wstring::npos);
    EXPECT_LT(first, blockLine);
    EXPECT_LT(blockLine, second);
    // Only the definition stays: four lines in the block, nothing in model space.
    ASSERT_FALSE(block(L"Ventil").isNull());
    EXPECT_EQ(liveEntities(block(L"Ventil")), 4);
    EXPECT_EQ(liveEntities(db()->modelSpaceId()), 0);
    EXPECT_EQ(cmdecho(), 0);

    // A second run loads again (the host answers for loaded modules) and
    // places and erases the block again, keeping one definition.
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    EXPECT_EQ(liveEntities(db()->modelSpaceId()), 0);
    EXPECT_EQ(liveEntities(block(L"Ventil")), 4);
}

TEST_F(EnablerCommand, DamagedListLosesNothingAndSaysWhatItSkipped) {
    AcDbObjectId line = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    writeList("  rxprobe.arx\n"                        // 1: the blanks stay in the path
              "..\\..\\modules\\rxprobe.arx\n"        // 2: leaves the module folder
              "#\n"                                    // 3: no block name
              "#..\\Ventil\n"                          // 4: leaves the symbol folder
              "#Ventil=C:\\x\n"                        // 5: read as an option by the insert
              + std::string(600, 'x') + "\n"           // 6: overlong
              "#Missing\n"                             // 7: no such drawing
              "\n# Ventil\n"                           // 9: good
              "rxprobe2.arx\n");                       // 10: good
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe2"));
    EXPECT_NE(at(L"Not loaded : " + inFolder(L"ArxFiles64_22\\  rxprobe.arx.")), std::wstring::npos)
        << hostNarrow(transcript());
    for (int skipped : {2, 3, 4, 5, 6})
        EXPECT_NE(at(L"Skipped line " + std::to_wstring(skipped) + L" of "), std::wstring::npos) << skipped;
    EXPECT_NE(at(L"Block not inserted: " + inFolder(L"Symbole\\Missing.")), std::wstring::npos);
    EXPECT_NE(at(L"Insert Block: " + inFolder(L"Symbole\\Ventil.")), std::wstring::npos);
    EXPECT_NE(at(L"Loaded : " + inFolder(L"ArxFiles64_22\\rxprobe2.arx.")), std::wstring::npos);
    EXPECT_EQ(at(L"Loaded : " + inFolder(L"ArxFiles64_22\\  rxprobe")), std::wstring::npos);
    // The failed insert erased nothing: the drawing's own line is still there.
    EXPECT_FALSE(line.isErased());
    EXPECT_EQ(liveEntities(db()->modelSpaceId()), 1);
    EXPECT_TRUE(block(L"Missing").isNull());
}

// Symbol drawings whose blocks contain themselves: the one that would make
// its own block contain itself is not pre-loaded; in the other the loop's
// references are kept as records that draw nothing.
TEST_F(EnablerCommand, BlocksThatContainThemselvesAreRefused) {
    auto insert = [](const std::string& name) {
        return "  0\nINSERT\n  8\n0\n  2\n" + name + "\n 10\n0\n 20\n0\n 30\n0\n";
    };
    auto file = [](const std::string& blockName, const std::string& content, const std::string& placed) {
        return "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\n" + blockName +
               "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + blockName + "\n" + content +
               "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + placed +
               "  0\nENDSEC\n  0\nEOF\n";
    };
    const std::string line = "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n";
    std::ofstream(m_folder / "Symbole/Schleife.dxf") << file("Schleife", line, insert("Schleife"));
    std::ofstream(m_folder / "Symbole/Kreis.dxf") << file("Ring", line + insert("Ring"), insert("Ring"));
    writeList("#Schleife\n#Kreis\n");
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    EXPECT_NE(at(L"Block not inserted: " + inFolder(L"Symbole\\Schleife.")), std::wstring::npos)
        << hostNarrow(transcript());
    EXPECT_TRUE(block(L"Schleife").isNull());
    EXPECT_NE(at(L"Insert Block: " + inFolder(L"Symbole\\Kreis.")), std::wstring::npos);
    EXPECT_NE(at(L"the block contains itself through this reference"), std::wstring::npos);
    EXPECT_EQ(liveEntities(block(L"Ring")), 2);
    EXPECT_EQ(liveEntities(db()->modelSpaceId()), 0);
}

TEST_F(EnablerCommand, MissingFolderOrListIsShownInAMessageBox) {
    setEnv("ZARN_Enabler", std::nullopt);
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    ASSERT_EQ(hostMessageBoxCalls().size(), 1u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text,
              L"Bitte booten Sie Ihren Rechner nach der Installation von ZARN-Enabler neu!");
    EXPECT_EQ(cmdecho(), 0);

    setEnv("ZARN_Enabler", m_folder.string());  // no list written
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    ASSERT_EQ(hostMessageBoxCalls().size(), 2u);
    EXPECT_EQ(hostMessageBoxCalls()[1].text, L"Can't open file " + inFolder(L"ArxFiles64_22\\ListABC.ini."));

    // A list path beyond its 519 characters is not opened.
    std::string deep = m_folder.string() + "/" + std::string(500, 'd');
    setEnv("ZARN_Enabler", deep);
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    ASSERT_EQ(hostMessageBoxCalls().size(), 3u);
    EXPECT_EQ(hostMessageBoxCalls()[2].text.rfind(L"Can't open file ", 0), 0u);
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
}

TEST_F(EnablerCommand, AnEmptyFolderSettingCountsAsUnset) {
    setEnv("ZARN_Enabler", "");
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    ASSERT_EQ(hostMessageBoxCalls().size(), 1u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text,
              L"Bitte booten Sie Ihren Rechner nach der Installation von ZARN-Enabler neu!");
}

// A list that is no regular file, or larger than a list may be, gives the
// message box at once: nothing waits on a pipe or reads without end.
TEST_F(EnablerCommand, AListNoListCouldBeIsShownInAMessageBoxAtOnce) {
    const fs::path list = moduleFolder() / "ListABC.ini";
    const struct {
        const char* what;
        std::function<void()> make;
        const wchar_t* why;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0); }, L"not a regular file"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", list); }, L"not a regular file"},
        {"larger than 1 MB",
         [&] {
             writeList("rxprobe.arx\n");
             fs::resize_file(list, (1u << 20) + 1);  // sparse
         },
         L"more than 1 MB, the most a list or settings file may hold"},
    };
    size_t boxes = 0;
    for (const auto& c : cases) {
        fs::remove(list);
        c.make();
        clearTranscript();
        ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM) << c.what;
        ASSERT_EQ(hostMessageBoxCalls().size(), ++boxes) << c.what;
        EXPECT_EQ(hostMessageBoxCalls().back().text, L"Can't open file " + inFolder(L"ArxFiles64_22\\ListABC.ini."));
        EXPECT_NE(at(c.why), std::wstring::npos) << c.what << ": " << hostNarrow(transcript());
        EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe")) << c.what;
    }
}

TEST_F(EnablerCommand, AByteOrderMarkIsNoPartOfTheFirstModuleAndFormFeedsAreShown) {
    writeList("\xEF\xBB\xBFrxprobe.arx\r\n\f\frxprobe2.arx\r\n");
    ASSERT_EQ(runCommand(L"ZARNEnabler"), RTNORM);
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe")) << hostNarrow(transcript());
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe2"));
    EXPECT_NE(at(L"Skipped line 2 of " + inFolder(L"ArxFiles64_22\\ListABC.ini") +
                 L": the line holds a control character: \"\\f\\frxprobe2.arx\"."),
              std::wstring::npos)
        << hostNarrow(transcript());
}

TEST_F(EnablerCommand, UnloadRemovesTheCommandAndLoadingAddsItAgain) {
    ASSERT_NE(acedRegCmds()->lookupGlobalCmd(L"ZARNEnabler"), nullptr);
    EXPECT_TRUE(acedRegCmds()->hasGroup(L"ZARNENABLER"));
    ASSERT_TRUE(unloadModule(L"Enabler"));
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"ZARNEnabler"), nullptr);
    EXPECT_FALSE(acedRegCmds()->hasGroup(L"ZARNENABLER"));
    ASSERT_TRUE(loadModule(L"Enabler"));
    EXPECT_NE(acedRegCmds()->lookupGlobalCmd(L"ZARNEnabler"), nullptr);
}

}  // namespace
