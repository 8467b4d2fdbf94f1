// The record item helpers: padding, kinds, reading through text, the
// data-file mirror, refused chains and damaged dictionaries.
#include <gtest/gtest.h>

#include <cwchar>
#include "RaventoNew/clTempFileGen.h"
#include "RaventoNew/xrecordWriters.h"
#include "db/db.h"
#include "db/dbxrecord.h"
#include "outside/standin.h"
#include "prefsTestSupport.h"
#include "ut/acutprint.h"

namespace {

#define DICT L"ZRN_DICT"

// The temp file generator is dropped before and after the test body, so no test works with one
// left by another. TearDown runs in the reverse order of SetUp: the generator goes first, while
// the fixture's drawing environment still stands.
class XrecordItems : public PrefsDrawingFixture {
protected:
    void SetUp() override
    {
        PrefsDrawingFixture::SetUp();
        discardTempFileGen();
    }
    void TearDown() override
    {
        discardTempFileGen();
        PrefsDrawingFixture::TearDown();
    }
};

TEST_F(XrecordItems, PaddingKeepsEarlierEntriesAndFollowsTheWrittenKind)
{
    // Items count from 1, so item 5 written to a missing record gives five entries with the value
    // last. Gaps take the kind being written, 0 for a number and "" for a text. Entries already
    // there keep their own kind, and only the addressed one may change it.
    struct Case {
        const char* name;
        std::vector<Entry> before;
        int item;
        const wchar_t* value;
        int kind;
        std::vector<Entry> after;
    } cases[] = {
        {"NumberIntoMissingRecord", {}, 5, L"7.5", kItemKindNumber,
         {num(0), num(0), num(0), num(0), num(7.5)}},
        {"TextAfterOneNumber", {num(3)}, 3, L"abc", kItemKindText, {num(3), txt(L""), txt(L"abc")}},
        {"ReplacesTextByNumber", {txt(L"a"), txt(L"b")}, 1, L"12", kItemKindNumber, {num(12), txt(L"b")}},
        {"ReplacesNumberByText", {num(1), num(2)}, 2, L"x", kItemKindText, {num(1), txt(L"x")}},
        {"NonNumberTextIsZero", {}, 1, L"abc", kItemKindNumber, {num(0)}},
        {"NullTextIsEmpty", {}, 1, nullptr, kItemKindText, {txt(L"")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostNewDrawing();
        // An empty list stands for a record that does not exist, not for one without entries. The
        // writer then has to make the record itself.
        if (!c.before.empty())
            putRecord(L"ZRN_TESTREC", c.before);
        // The value is handed over as text whatever the kind: with the number kind L"7.5" is
        // stored as the real 7.5, and L"abc" becomes 0 and still counts as a success.
        EXPECT_EQ(writeXrecordItem(DICT, L"ZRN_TESTREC", c.item, c.value, c.kind), 1);
        EXPECT_EQ(record(L"ZRN_TESTREC"), c.after);
    }
}

TEST_F(XrecordItems, ReadersGoThroughText)
{
    putRecord(L"ZRN_TESTREC", {num(1.0), num(6000), num(2.5), num(0.126), txt(L"LAYER"), num(-3.7), num(1e300)});
    // A number's text form has two decimals and is filled with blanks on the right to eight
    // characters. The integer is cut toward zero, so 2.50 gives 2 and -3.70 gives -3. A text such
    // as LAYER reads as 0, yet the read returns true because the item exists.
    struct Case {
        int item;
        const wchar_t* text;
        int asInt;
        double asReal;
    } cases[] = {
        {1, L"1.00    ", 1, 1.0},
        {2, L"6000.00 ", 6000, 6000.0},
        {3, L"2.50    ", 2, 2.5},
        {4, L"0.13    ", 0, 0.13},  // rounded to two decimals on the way through text
        {5, L"LAYER", 0, 0.0},
        {6, L"-3.70   ", -3, -3.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ACHAR text[kItemTextSize];
        // The start values match none of the expected results, so a reader that returned true
        // without setting its output would fail.
        int i = -1;
        double r = -1;
        float f = -1;
        CString s;
        EXPECT_TRUE(readXrecordText(DICT, L"ZRN_TESTREC", c.item, text));
        EXPECT_STREQ(text, c.text);
        EXPECT_TRUE(readXrecordInt(DICT, L"ZRN_TESTREC", c.item, i));
        EXPECT_EQ(i, c.asInt);
        EXPECT_TRUE(readXrecordReal(DICT, L"ZRN_TESTREC", c.item, r));
        EXPECT_DOUBLE_EQ(r, c.asReal);
        EXPECT_TRUE(readXrecordFloat(DICT, L"ZRN_TESTREC", c.item, f));
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.asReal));
        EXPECT_TRUE(readXrecordString(DICT, L"ZRN_TESTREC", c.item, s));
        EXPECT_STREQ(s.GetString(), c.text);
    }
    // A huge number is cut at the readers' buffer, never overrun.
    ACHAR text[kItemTextSize + 8];
    // 1e300 with two decimals needs 304 characters. The eight extra places filled with # act as a
    // guard: the terminator must fall at kItemTextSize - 1, and the first place past the buffer
    // must still be #.
    std::wmemset(text, L'#', kItemTextSize + 8);
    EXPECT_TRUE(readXrecordText(DICT, L"ZRN_TESTREC", 7, text));
    EXPECT_EQ(std::wcslen(text), kItemTextSize - 1);
    EXPECT_EQ(text[kItemTextSize], L'#');
}

TEST_F(XrecordItems, MissingItemsGiveZeroOrEmptyAndFalse)
{
    putRecord(L"ZRN_TESTREC", {num(1), num(2), num(3)});
    hostClearTranscript();
    // The outputs start with old content to show that a failed read clears them instead of leaving
    // what the caller had.
    ACHAR text[kItemTextSize] = L"old";
    int i = 9;
    double r = 9;
    CString s(L"old");
    EXPECT_FALSE(readXrecordText(DICT, L"ZRN_TESTREC", 4, text));
    EXPECT_FALSE(readXrecordInt(DICT, L"ZRN_TESTREC", 4, i));
    // Item 0 lies before the first item and is treated like item 4 of a record with three: false,
    // and the output set to zero.
    EXPECT_FALSE(readXrecordReal(DICT, L"ZRN_TESTREC", 0, r));
    EXPECT_FALSE(readXrecordString(DICT, L"ZRN_MISSING", 1, s));
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(i, 0);
    EXPECT_EQ(r, 0.0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(printed(), "") << "a missing record or item is silent";

    // A missing dictionary is reported, always under the name ZRN_DICT.
    hostNewDrawing();
    EXPECT_FALSE(readXrecordInt(L"OTHER_DICT", L"ZRN_TESTREC", 1, i));
    EXPECT_NE(printed().find("readXrecord: cannot get dictionary ZRN_DICT, "), std::string::npos) << printed();
}

TEST_F(XrecordItems, AReadPassSeesWhatIsWrittenDuringIt)
{
    hostNewDrawing();  // no ZRN_DICT yet
    // The pass lives to the end of the test, so all reads and writes below fall inside it.
    // Whatever it keeps between reads must not outlive a write: not a missing dictionary, not a
    // missing record, not an old value.
    XrecordReadPass pass;
    double r = 7;
    hostClearTranscript();
    EXPECT_FALSE(readXrecordReal(DICT, L"ZRN_TESTREC", 1, r));
    EXPECT_FALSE(readXrecordReal(DICT, L"ZRN_TESTREC", 2, r));
    const std::string said = printed();
    const size_t first = said.find("readXrecord: cannot get dictionary");
    ASSERT_NE(first, std::string::npos) << said;
    // The search starts one character after the first hit, otherwise it would find the same
    // message again.
    EXPECT_NE(said.find("readXrecord: cannot get dictionary", first + 1), std::string::npos)
        << "each read says so, as without a pass";
    // A write to another record makes the dictionary; this one is still missing, quietly.
    EXPECT_EQ(writeXrecordInt(DICT, L"ZRN_OTHER", 1, 3), 1);
    hostClearTranscript();
    EXPECT_FALSE(readXrecordReal(DICT, L"ZRN_TESTREC", 1, r));
    EXPECT_EQ(printed(), "");
    // Written, padded, and read back within the same pass.
    EXPECT_EQ(storeXrecordItem(DICT, L"ZRN_TESTREC", 3, L"2.5", kItemKindNumber), 1);
    EXPECT_TRUE(readXrecordReal(DICT, L"ZRN_TESTREC", 3, r));
    EXPECT_EQ(r, 2.5);
    // Item 1 was missing a moment ago. Storing item 3 into the absent record made it {0, 0, 2.5},
    // so the item now exists and the read succeeds.
    EXPECT_TRUE(readXrecordReal(DICT, L"ZRN_TESTREC", 1, r)) << "the padding";
    EXPECT_EQ(storeXrecordItem(DICT, L"ZRN_TESTREC", 3, L"4", kItemKindNumber), 1);
    // A record remembered from the read before this write would still give 2.5 here.
    EXPECT_TRUE(readXrecordReal(DICT, L"ZRN_TESTREC", 3, r));
    EXPECT_EQ(r, 4.0);
    int i = 0;
    EXPECT_TRUE(readXrecordInt(DICT, L"ZRN_OTHER", 1, i));
    EXPECT_EQ(i, 3);
}

TEST_F(XrecordItems, LongTextsAreCutToTheReadersBuffer)
{
    std::wstring longText(400, L'x');
    EXPECT_EQ(writeXrecordText(DICT, L"ZRN_TESTREC", 1, longText.c_str()), 1);
    EXPECT_EQ(record(L"ZRN_TESTREC"), std::vector<Entry>{txt(longText)}) << "the record keeps it whole";
    CString s;
    EXPECT_TRUE(readXrecordString(DICT, L"ZRN_TESTREC", 1, s));
    // 255 characters and the terminator make 256; the remaining 145 of the 400 are dropped without
    // the read failing.
    EXPECT_EQ(s.GetLength(), 255);
    ACHAR small[8];
    // The size counts characters, not bytes. Eight places hold seven letters and the terminator.
    EXPECT_TRUE(readXrecordText(DICT, L"ZRN_TESTREC", 1, small, sizeof small / sizeof small[0]));
    EXPECT_STREQ(small, L"xxxxxxx");
}

TEST_F(XrecordItems, RefusedChainIsReportedAndTheRecordKept)
{
    putRecord(L"ZRN_TESTREC", {num(1)});
    hostClearTranscript();
    hostSetXrecordRefusal(true);
    // The two writers differ in what they tell the caller: writeXrecordInt returns 1 even though
    // the host refused the chain, while storeXrecordItem returns 0. Code that must know whether
    // the value was stored needs the second.
    EXPECT_EQ(writeXrecordInt(DICT, L"ZRN_TESTREC", 2, 5), 1);
    EXPECT_EQ(storeXrecordItem(DICT, L"ZRN_TESTREC", 2, L"5", kItemKindNumber), 0);
    hostSetXrecordRefusal(false);
    EXPECT_NE(printed().find("createXrecord: cannot setFromRbChain\n"), std::string::npos);
    // Item 2 would have lengthened the record. After the refusal it still has its single entry,
    // neither padded nor emptied.
    EXPECT_EQ(record(L"ZRN_TESTREC"), std::vector<Entry>{num(1)});
}

TEST_F(XrecordItems, DictionaryOfAnotherKindIsLeftAlone)
{
    // ZRN_DICT taken by an xrecord: no crash, a message, nothing lost.
    AcDbDictionary* named = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, AcDb::kForWrite);
    AcDbXrecord* squatter = new AcDbXrecord;
    AcDbObjectId id;
    named->setAt(L"ZRN_DICT", squatter, id);
    resbuf* rb = acutBuildList(1, L"keep", 0);
    squatter->setFromRbChain(*rb);
    // setFromRbChain copies the list, so the caller still owns the one it built and releases it
    // here.
    acutRelRb(rb);
    squatter->close();
    named->close();

    EXPECT_EQ(writeXrecordInt(DICT, L"ZRN_TESTREC", 1, 5), 1);
    int i = 7;
    EXPECT_FALSE(readXrecordInt(DICT, L"ZRN_TESTREC", 1, i));
    EXPECT_NE(printed().find("createXrecord: ZRN_DICT is no dictionary"), std::string::npos) << printed();
    AcDbObject* obj = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, AcDb::kForRead);
    ASSERT_EQ(named->getAt(L"ZRN_DICT", obj, AcDb::kForRead), Acad::eOk);
    named->close();
    resbuf* chain = nullptr;
    // rbChain hands out a new list that belongs to the caller. It stays valid after the object is
    // closed and is released at the end.
    AcDbXrecord::cast(obj)->rbChain(&chain);
    obj->close();
    ASSERT_NE(chain, nullptr);
    EXPECT_STREQ(chain->resval.rstring, L"keep");
    acutRelRb(chain);
}

TEST_F(XrecordItems, PaddedItemsOfRecordsWithDefaultsGetTheirOwnDefaults)
{
    // A single write far into a fresh record: nothing before it becomes "" or 0.
    writeXrecordInt(DICT, L"ZRN_MRVPARAMETER", 31, 1);
    // The vector counts from 0 and the items from 1, so r[30] is item 31, the one written.
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 31u);
    EXPECT_EQ(r[0], num(1));
    EXPECT_EQ(r[3], num(100));
    EXPECT_EQ(r[5], txt(L"LAYER_8.99.0.0.1")) << "the layer-name service's answer";
    EXPECT_EQ(r[7], txt(L"LAYER_8.99.0.0.2"));
    EXPECT_EQ(r[8], num(6000));
    EXPECT_EQ(r[12], txt(hostWiden(installRoot()) + L"\\COM\\SMP\\blo-roh\\mrv_v3x_usr.cdb"));
    // The kind comes from the record's own defaults, not from the value written: this gap is an
    // empty text although a number was stored.
    EXPECT_EQ(r[17], txt(L""));
    EXPECT_EQ(r[19], txt(L"00"));
    EXPECT_EQ(r[21], num(2));
    EXPECT_EQ(r[27], num(250));
    EXPECT_EQ(r[29], num(1)) << "Reserve1_Flag";
    EXPECT_EQ(r[30], num(1)) << "the written value";

    writeXrecordText(DICT, L"ZRN_TEXTSETTINGS2002", 4, L"9");
    // Item 3 is the number 2.5 even though a text is written after it; plain padding would have
    // left three empty texts.
    EXPECT_EQ(record(L"ZRN_TEXTSETTINGS2002"),
              (std::vector<Entry>{txt(L"Default"), txt(L"QBX_ISOCP"), num(2.5), txt(L"9")}));
    writeXrecordText(DICT, L"ZRN_MRVPARAMETERDATABASE", 3, L"DASHED");
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE"), (std::vector<Entry>{num(1), txt(L"251"), txt(L"DASHED")}));
    // A record without a table pads plainly.
    writeXrecordText(DICT, L"ZRN_OTHER", 2, L"x");
    EXPECT_EQ(record(L"ZRN_OTHER"), (std::vector<Entry>{txt(L""), txt(L"x")}));
}

TEST_F(XrecordItems, WritesToAliasedRecordsAreMirroredWhenTheFileListsThem)
{
    // Each entry is two lines: a heading with the record's alias, the item number and a name, then
    // the value. The line with :: closes the file. XRecNameMRV stands for ZRN_MRVPARAMETER,
    // XRecNameTS for ZRN_TEXTSETTINGS2002.
    writeDataFile("XRecNameMRV;9;MaxLength;\n5000;\nXRecNameMRV;4;Wdaem;\n100;\n"
                  "XRecNameMRVGraphics;2;Mode;\n2;\nXRecNameTS;1;Style;\nDefault;\n::");
    writeXrecordInt(DICT, L"ZRN_MRVPARAMETER", 9, 250);
    // The mirror's text depends on the writer: a real appears with six decimals as 100.000000, the
    // integer above as 250.
    writeXrecordReal(DICT, L"ZRN_MRVPARAMETER", 4, 100);
    writeXrecordInt(DICT, L"ZRN_MRVPARAMETER", 12, 8);          // not listed: no entry appears
    writeXrecordInt(DICT, L"ZRN_MRVDRAPHICSPARAMETER", 2, 1);
    // The blanks around the text do not reach the file, which shows Mine.
    writeXrecordText(DICT, L"ZRN_TEXTSETTINGS2002", 1, L"  Mine ");
    writeXrecordInt(DICT, L"ZRN_TESTREC", 9, 1);                // no alias
    // This comes after the write of 250 to the same item, so a mirrored default would show up as
    // 6000 in the file.
    writeDefaultItem(L"ZRN_MRVPARAMETER", 9, L"6000", kItemKindNumber);  // plain defaults are not mirrored
    savePrefData();
    EXPECT_EQ(readDataFile(), "XRecNameMRV;9;MaxLength;\n250;\nXRecNameMRV;4;Wdaem;\n100.000000;\n"
                              "XRecNameMRVGraphics;2;Mode;\n1;\nXRecNameTS;1;Style;\nMine;\n::");
}

}  // namespace
