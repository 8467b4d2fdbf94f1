// mrv_preferNew01 loaded into the host: the service it registers, the object
// an outside client obtains through the slot list alone, and what the
// parameter-set slots leave in a fresh drawing.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include "preferClientSlots.h"
#include "prefsTestSupport.h"
#include "db/dbdatabase.h"
#include "outside/standin.h"
#include "rx/rxapp.h"
#include "rx/rxdict.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

using client::HeldPrefer;
using client::Outputs;

#define SERVICE L"mrv_Prefer_Service"

class PreferService : public PrefsDrawingFixture {
protected:
    void SetUp() override
    {
        PrefsDrawingFixture::SetUp();
        ASSERT_TRUE(loadModule(L"mrv_preferNew01"));
    }
    std::wstring userDatabaseFile() const
    {
        return installRootW() + L"\\COM\\SMP\\blo-roh\\mrv_v3x_usr.cdb";
    }
    std::wstring userDatabaseFolder() const
    {
        return installRootW() + L"\\COM\\SMP\\blo-roh\\DataBaseUser";
    }
    // ZRN_MRVPARAMETER items 1-33 with their defaults, as a fresh drawing gets them.
    std::vector<Entry> mrvDefaults() const
    {
        // Item n stands at index n - 1: the maximum length 6000 is item 9 at [8], the user
        // database file item 13 at [12]. A call builds a new vector, so tests may change their
        // copy, and the path follows the installation root of the moment.
        return {num(1),    num(0),   num(0),   num(100), num(1),  txt(L"LAYER_8.99.0.0.1"),
                num(1),    txt(L"LAYER_8.99.0.0.2"),     num(6000), num(90), num(100), num(6),
                txt(userDatabaseFile()), num(0), num(0),  num(0),  num(0),   txt(L""), num(1),
                txt(L"00"), txt(L"A"), num(2),  num(5),   num(10), num(3),   num(0),   num(0),
                num(250),  num(0),   num(1),   num(0),   num(0),  num(0)};
    }
    static std::vector<Entry> textSettingsDefaults()
    {
        return {txt(L"Default"), txt(L"QBX_ISOCP"), num(2.5), num(1), txt(L"QBX_ISOCP"), num(1), num(1)};
    }
    static std::vector<Entry> classicDefaults()
    {
        std::vector<Entry> e;
        for (const wchar_t* s : {L"L__TXT3", L"L__TXT3", L"L__TXT2", L"L__TXT2", L"L__3D_POSNR", L"L__3D_POSNR",
                                 L"L__3D_TRASSE", L"L__TXT10", L"L__TXT7", L"L__TXT5", L"L__TXT5", L"L__TXT7",
                                 L"L__TXT7"})
            e.push_back(txt(s));
        return e;
    }
    static std::vector<Entry> profDefaults()
    {
        std::vector<Entry> e;
        for (const wchar_t* s : {L"RH00A3dzuka50", L"RH00A3dzuka35", L"RH00A3dzuge50", L"RH00A3dbage50",
                                 L"RH00A3dzuko50", L"RH00A3dzude50", L"RH00A3dalte50", L"RH00A3dalte50",
                                 L"RH00A3dalte35", L"RH00A3dalte50", L"RH00A3dalte35", L"RH00A3dalte50",
                                 L"RH00A3dalte35"})
            e.push_back(txt(s));
        return e;
    }
    // Outputs 1-15 of a fresh drawing's parameter set.
    void expectCommonDefaults(const Outputs& o)
    {
        // The index is the output number; 0 is a filler, and 7 and 12 are texts checked below.
        // Outputs do not follow the item numbers: 1 to 5 are items 1 to 5, 6 to 14 are items 7 to
        // 15, and 15 is item 6. Output 8 is thus item 9, the 6000.
        const double expected[] = {0, 1, 0, 0, 100, 1, 1, 0, 6000, 90, 100, 6, 0, 0, 0};
        for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14})
            EXPECT_EQ(o.n[i], expected[i]) << "output " << i;
        EXPECT_STREQ(o.t7, L"LAYER_8.99.0.0.2");
        EXPECT_EQ(std::wstring(o.t12), userDatabaseFile());
        EXPECT_STREQ(o.t15, L"LAYER_8.99.0.0.1");
    }
};

TEST_F(PreferService, RegistersItsServiceAndHandsOutTheObject)
{
    EXPECT_TRUE(acrxServiceIsRegistered(SERVICE));
    EXPECT_TRUE(hostIsAppMDIAware(L"mrv_preferNew01"));
    EXPECT_TRUE(hostIsAppUnlocked(L"mrv_preferNew01"));
    {
        // The block ends the holder's life before the last unload; while it lives the module
        // refuses to go.
        HeldPrefer held;
        ASSERT_NE(held.object(), nullptr);
        client::Prefer* p3 = held.as(client::IID_IPrefer3);
        client::Prefer* p14 = held.as(client::IID_IPrefer14);
        ASSERT_NE(p3, nullptr);
        EXPECT_EQ(static_cast<void*>(p3), static_cast<void*>(p14)) << "one object, one pointer";
        EXPECT_EQ(p3->getVersionString(), CString(L"Preferences Module\tVer 1.1\t30.06.2009 \t \t"));
        // A non-null start value shows that a refused QueryInterface clears the output pointer, as
        // COM requires.
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(held.object()->QueryInterface(client::IID_Foreign, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(p3->reservedMethod(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
        // Both as() calls handed out a reference of their own, even though the pointers are equal,
        // so two releases are due.
        p3->Release();
        p14->Release();
        // A client holding an object keeps the module loaded.
        EXPECT_FALSE(unloadModule(L"mrv_preferNew01"));
    }
    EXPECT_TRUE(unloadModule(L"mrv_preferNew01"));
    EXPECT_FALSE(acrxServiceIsRegistered(SERVICE));
}

TEST_F(PreferService, ParameterSetFillsAFreshDrawing)
{
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer3);
    ASSERT_NE(p, nullptr);
    Outputs o;
    EXPECT_EQ(p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]), 1);
    p->Release();
    expectCommonDefaults(o);
    EXPECT_EQ(o.n[16], 2) << "item 22";

    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), mrvDefaults()) << "items 1-33; the import mark 34 stays missing";
    EXPECT_EQ(record(L"ZRN_MRVDRAPHICSPARAMETER"), (std::vector<Entry>{num(0), num(0), num(0)}));
    EXPECT_EQ(record(L"ZRN_TEXTSETTINGS2002"), textSettingsDefaults());
    EXPECT_EQ(record(L"ZRN_TEXTLAYERCLASSIC2002"), classicDefaults());
    EXPECT_EQ(record(L"ZRN_TEXTLAYERPROF2002"), profDefaults());
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETERDATABASE"));
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETERDATABASE1"));
}

// The parameter sets read once are answered again while the drawing's
// records stand: a record changed behind the module's back, and the switch to
// another drawing and back, show at the next ask.
TEST_F(PreferService, ParameterSetsFollowTheRecordsOfTheWorkingDrawing)
{
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer8);
    ASSERT_NE(p, nullptr);
    // Asks through two slots and starts both times with new outputs, so a value kept for one slot
    // but stale for the other, or left over from an earlier ask, cannot pass. Output 17 of the
    // flag slot is item 30.
    auto ask = [p](const char* what, const wchar_t* layer, double display, double flag30) {
        SCOPED_TRACE(what);
        Outputs o;
        p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]);
        EXPECT_STREQ(o.t7, layer);
        EXPECT_EQ(o.n[16], display);
        Outputs f;
        p->getParameterSetFlags(CLIENT_OUTPUTS(f), &f.n[16], &f.n[17], &f.n[18], &f.n[19]);
        EXPECT_STREQ(f.t7, layer);
        EXPECT_EQ(f.n[17], flag30);
    };
    AcDbDatabase* first = acdbHostApplicationServices()->workingDatabase();
    ask("a fresh drawing", L"LAYER_8.99.0.0.2", 2, 1);
    ask("asked again", L"LAYER_8.99.0.0.2", 2, 1);

    std::vector<Entry> items = mrvDefaults();
    // Items 8, 22 and 30 change in the record itself, without a call on the module, so the next
    // ask has to notice that its kept answers no longer fit.
    items[7] = txt(L"USERLAYER");
    items[21] = num(7);
    items[29] = num(0);
    putRecord(L"ZRN_MRVPARAMETER", items);
    ask("the record rewritten", L"USERLAYER", 7, 0);

    // Owned by the test. The first drawing must be the working one again before the delete below,
    // or the host would be left pointing at a freed database.
    auto* second = new AcDbDatabase(true, false);
    acdbHostApplicationServices()->setWorkingDatabase(second);
    ask("another drawing", L"LAYER_8.99.0.0.2", 2, 1);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER")[7], txt(L"LAYER_8.99.0.0.2")) << "filled in the other drawing";
    acdbHostApplicationServices()->setWorkingDatabase(first);
    ask("the first drawing again", L"USERLAYER", 7, 0);
    delete second;
    p->Release();
}

TEST_F(PreferService, VersionOneFillsItems1To27AndRewritesTheLayer)
{
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer2);
    ASSERT_NE(p, nullptr);
    Outputs o;
    EXPECT_EQ(p->getParameterSetV1(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]), 1);
    expectCommonDefaults(o);
    // These outputs start at kUntouched, so finding it again shows that the slot wrote nothing
    // there; of the five extra outputs output 20 alone is set.
    for (int i = 16; i <= 19; ++i)
        EXPECT_EQ(o.n[i], Outputs::kUntouched) << "output " << i;
    EXPECT_EQ(o.n[20], 0) << "G1";
    std::vector<Entry> items = mrvDefaults();
    // Items 28 to 33 do not belong to this version's set and must be missing, not present with
    // defaults.
    items.resize(27);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), items);
    EXPECT_EQ(record(L"ZRN_TEXTLAYERPROF2002"), profDefaults());

    // A user's layer in item 8 is replaced on the next call; the layer list
    // with its item 1 present stays as it is.
    putRecord(L"ZRN_TEXTLAYERCLASSIC2002", {txt(L"MINE")});
    std::vector<Entry> mine = items;
    mine[7] = txt(L"USERLAYER");
    putRecord(L"ZRN_MRVPARAMETER", mine);
    // The answer differs from the default layer so that the rewritten item 8 can be told from one
    // merely filled with its default.
    standinSet(L"zrn_mhflm.answer", L"SERVICE_LAYER");
    Outputs again;
    p->getParameterSetV1(CLIENT_OUTPUTS(again), &again.n[16], &again.n[17], &again.n[18], &again.n[19],
                         &again.n[20]);
    p->Release();
    EXPECT_STREQ(again.t7, L"SERVICE_LAYER");
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER")[7], txt(L"SERVICE_LAYER"));
    EXPECT_EQ(record(L"ZRN_TEXTLAYERCLASSIC2002"), std::vector<Entry>{txt(L"MINE")});
}

TEST_F(PreferService, DatabaseSetImportsOnceFromTheDataFile)
{
    // An entry is a heading with section, item number and name, then the value on its own line; ::
    // ends the file. The headings count items from 1, so 9 is the item found at [8] of the record.
    writeDataFile("XRecNameMRV;9;MaxLength;\n5000;\n"
                  "XRecNameMRV;11;PartLength;\n250;\n"
                  "XRecNameMRV;19;Classic;\n0;\n"
                  "XRecNameMRV;21;Sonderfeld;\nB;\n"
                  "XRecNameMRVGraphics;1;Reserve4_Flag;\n1;\n"
                  "XRecNameMRVDATABASE;2;Color;\n7;\n::");
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer6);
    ASSERT_NE(p, nullptr);
    Outputs o;
    EXPECT_EQ(p->getParameterSetDb(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20],
                                   &o.n[21], &o.n[22], &o.n[23], &o.n[24]),
              1);
    EXPECT_EQ(o.n[8], 5000) << "MaxLength from the data file";
    EXPECT_EQ(o.n[10], 100) << "the part length is never imported";
    EXPECT_EQ(o.n[6], 0) << "Classic is written as item 7 too";
    // Outputs 16 to 24 run through the tail in order: output 19 is item 28 with 250, output 21 is
    // item 30 with 1, and output 24 is the first graphics item, 1 from the data file.
    const double tail[] = {2, 0, 0, 250, 0, 1, 0, 0, 1};  // items 22, 26-32, G1
    for (int i = 16; i <= 24; ++i)
        EXPECT_EQ(o.n[i], tail[i - 16]) << "output " << i;

    EXPECT_STREQ(o.t15, L"0") << "the import takes item 6 from the file or \"0\"";
    std::vector<Entry> items = mrvDefaults();
    // The changes against the defaults are what the import brought: item 6 falls to "0" because
    // the file has no entry for it, items 9, 19 and 21 take their values from it, and item 7
    // follows item 19.
    items[5] = txt(L"0");
    items[6] = num(0);
    items[8] = num(5000);
    items[18] = num(0);
    items[20] = txt(L"B");
    items.push_back(num(1));  // item 34: imported
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), items) << "item 30 keeps its default 1 through the import";
    EXPECT_EQ(record(L"ZRN_MRVDRAPHICSPARAMETER"), (std::vector<Entry>{num(1), num(0), num(0)}));
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE"),
              (std::vector<Entry>{num(1), txt(L"7"), txt(L"MITTE"), txt(userDatabaseFolder())}));

    // The import runs once: a later call keeps what the drawing holds.
    std::vector<Entry> changed = record(L"ZRN_MRVPARAMETER");
    // The file still says 5000. Since the mark in item 34 is part of the rewritten record, 1234
    // surviving shows that the file was not applied again.
    changed[8] = num(1234);
    putRecord(L"ZRN_MRVPARAMETER", changed);
    Outputs again;
    p->getParameterSetDb(CLIENT_OUTPUTS(again), &again.n[16], &again.n[17], &again.n[18], &again.n[19],
                         &again.n[20], &again.n[21], &again.n[22], &again.n[23], &again.n[24]);
    p->Release();
    EXPECT_EQ(again.n[8], 1234);
    // The filling itself never writes into the data file.
    EXPECT_EQ(readDataFile().find("5000;"), readDataFile().find("XRecNameMRV;9;MaxLength;\n") + 25);
}

TEST_F(PreferService, FlagSetLeavesOutput16Alone)
{
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer8);
    ASSERT_NE(p, nullptr);
    // The record holds two items that differ from the defaults; the slot must keep them and append
    // items 3 to 33.
    putRecord(L"ZRN_MRVPARAMETER", {num(0), num(1)});
    Outputs o;
    EXPECT_EQ(p->getParameterSetFlags(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19]), 1);
    p->Release();
    EXPECT_EQ(o.n[1], 0);
    EXPECT_EQ(o.n[2], 1);
    EXPECT_EQ(o.n[16], Outputs::kUntouched);
    EXPECT_EQ(o.n[17], 1) << "item 30";
    EXPECT_EQ(o.n[18], 0);
    EXPECT_EQ(o.n[19], 0);
    std::vector<Entry> items = mrvDefaults();
    items[0] = num(0);
    items[1] = num(1);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), items);
}

TEST_F(PreferService, WithoutLayerServiceTheLayersAreZero)
{
    // The record does not exist yet, so items 6 and 8 have to be filled now, without a service to
    // name the layers.
    standinSet(L"zrn_mhflm.service", L"none");
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer3);
    ASSERT_NE(p, nullptr);
    Outputs o;
    p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]);
    p->Release();
    EXPECT_STREQ(o.t7, L"0");
    EXPECT_STREQ(o.t15, L"0");
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[5], txt(L"0"));
    EXPECT_EQ(r[7], txt(L"0"));
}

TEST_F(PreferService, WithoutInstallationRootNoDefaultPathIsWritten)
{
    // SetUp loaded the module while the variable was still there; the empty path shows that the
    // root is looked up when the record is filled, not kept from loading.
    setEnv("ZARN_CAD2000", std::nullopt);
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer3);
    ASSERT_NE(p, nullptr);
    Outputs o;
    p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]);
    p->Release();
    EXPECT_STREQ(o.t12, L"");
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    // The record still has its full length, since items are stored by position and dropping item
    // 13 would shift the twenty after it.
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(r[12], txt(L"")) << "only the placeholder the later items need";
    EXPECT_EQ(printed().find("\\blo-roh"), std::string::npos);
}

TEST_F(PreferService, AUsersPartLayerSurvivesOnlyTheVersionsThatKeepIt)
{
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // of this table. One signature hides the differing numbers of extra outputs the slots take.
    struct Case {
        const char* slot;
        bool keeps;
        void (*call)(client::Prefer*, Outputs&);
    } cases[] = {
        {"11", false, [](client::Prefer* p, Outputs& o) {
             p->getParameterSetV1(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]);
         }},
        {"12", true, [](client::Prefer* p, Outputs& o) { p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]); }},
        {"17", false, [](client::Prefer* p, Outputs& o) {
             p->getParameterSetDb(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20], &o.n[21],
                                  &o.n[22], &o.n[23], &o.n[24]);
         }},
        {"18", true, [](client::Prefer* p, Outputs& o) {
             p->getParameterSetExt(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20], &o.n[21]);
         }},
        {"19", true, [](client::Prefer* p, Outputs& o) {
             p->getParameterSetFlags(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // The call may write the record, so a case gets its own drawing and starts again from
        // USERLAYER.
        hostNewDrawing();
        std::vector<Entry> items = mrvDefaults();
        items[7] = txt(L"USERLAYER");
        // With item 34 present slot 17 does not import, so a replaced layer comes from the slot
        // itself and not from the data file.
        items.push_back(num(1));  // already imported
        putRecord(L"ZRN_MRVPARAMETER", items);
        HeldPrefer held;
        client::Prefer* p = held.as(client::IID_IPrefer8);
        ASSERT_NE(p, nullptr);
        Outputs o;
        c.call(p, o);
        p->Release();
        EXPECT_STREQ(o.t7, c.keeps ? L"USERLAYER" : L"LAYER_8.99.0.0.2");
        EXPECT_EQ(record(L"ZRN_MRVPARAMETER")[7], txt(c.keeps ? L"USERLAYER" : L"LAYER_8.99.0.0.2"));
    }
}

// ---- the single-item slots --------------------------------------------------

class PreferSingleItems : public PreferService {
protected:
    void SetUp() override
    {
        PreferService::SetUp();
        m_held.reset(new HeldPrefer);
        p = m_held->as(client::IID_IPrefer14);
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        // googletest runs TearDown even after a fatal failure in SetUp, when p may still be null.
        // Pointer and holder go before the base fixture is torn down, since a live object keeps
        // the module loaded.
        if (p)
            p->Release();
        m_held.reset();
        PreferService::TearDown();
    }
    static void setRegistry(const wchar_t* name, const wchar_t* value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN\\MRV\\", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    std::unique_ptr<HeldPrefer> m_held;
    client::Prefer* p = nullptr;
};

TEST_F(PreferSingleItems, ItemReadersAnswerWhetherTheItemExists)
{
    // Item 1 is read in several ways below: as an int it gives 2, as a float 2.5 and as text 2.50
    // padded with blanks to eight characters. Item 3 as a real is rounded to two places, 0.126 to
    // 0.13.
    putRecord(L"ZRN_TESTREC", {num(2.5), txt(L"abc"), num(0.126)});
    int i = -1;
    double r = -1;
    float f = -1;
    wchar_t text[256];
    CString s;
    EXPECT_EQ(p->getItemInt(L"ZRN_DICT", L"ZRN_TESTREC", 1, &i), 1);
    EXPECT_EQ(i, 2);
    // The record ends at item 3. The reader answers 0 and also sets the output to 0, so the 2 read
    // before does not linger.
    EXPECT_EQ(p->getItemInt(L"ZRN_DICT", L"ZRN_TESTREC", 4, &i), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(p->getItemReal(L"ZRN_DICT", L"ZRN_TESTREC", 3, &r), 1);
    EXPECT_DOUBLE_EQ(r, 0.13);
    EXPECT_EQ(p->getItemFloat(L"ZRN_DICT", L"ZRN_TESTREC", 1, &f), 1);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(p->getItemText(L"ZRN_DICT", L"ZRN_TESTREC", 1, text), 1);
    EXPECT_STREQ(text, L"2.50    ");
    EXPECT_EQ(p->getItemString(L"ZRN_DICT", L"ZRN_TESTREC", 2, s), 1);
    EXPECT_EQ(s, CString(L"abc"));
    // Null outputs are skipped, not written through.
    EXPECT_EQ(p->getItemInt(L"ZRN_DICT", L"ZRN_TESTREC", 1, nullptr), 1);
}

TEST_F(PreferSingleItems, WritesOnAFreshDrawingKeepEveryItemsDefault)
{
    // Writing item 22 into a missing record first fills items 1 to 21 with their defaults, because
    // an item's position is its number. Nothing is appended behind it, hence the resize to 22.
    int mode = 3;
    EXPECT_EQ(p->setDisplay2dParameter(&mode), 1);
    std::vector<Entry> expected = mrvDefaults();
    expected.resize(22);
    expected[21] = num(3);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), expected);

    // One write changes two items: 7 and 19 both go from 1 to 0.
    int seven = 0;
    EXPECT_EQ(p->setParameter7(&seven), 1);
    EXPECT_EQ(seven, 0);
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    EXPECT_EQ(r[6], num(0));
    EXPECT_EQ(r[18], num(0));

    int a = 0, b = 0, d = 0;
    // Reading can write as well: the record ended at item 22, and asking for items 23 to 25
    // appends their defaults 5, 10 and 3.
    EXPECT_EQ(p->getPressureSettings(&a, &b, &d), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER").size(), 25u);

    // This getter differs: a missing record reads as 1 and stays missing. Once a 0 has been
    // stored, it answers 0.
    double flag = -1;
    p->getLocalNetworkFlag(&flag);
    EXPECT_EQ(flag, 1.0) << "missing: 1";
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETERDATABASE1"));
    double zero = 0.0;
    p->setLocalNetworkFlag(&zero);
    p->getLocalNetworkFlag(&flag);
    EXPECT_EQ(flag, 0.0);
}

TEST_F(PreferSingleItems, LayerTexts)
{
    wchar_t text[256] = L"old";
    p->getInsulationLayerName(text);
    EXPECT_STREQ(text, L"");
    // The setter does not build up a missing record, unlike the getter for item 8 below, which
    // fills items 1 to 8.
    p->setInsulationLayerName(L"NEW");
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETER")) << "nothing written without item 6";

    standinSet(L"zrn_mhflm.answer", L"ROHR");
    p->getLayerNameItem8(text);
    EXPECT_STREQ(text, L"ROHR");
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[7], txt(L"ROHR"));
    EXPECT_EQ(r[5], txt(L"ROHR")) << "the padded item 6 takes the service's answer as its default";

    p->setInsulationLayerName(L"DAEMM");
    p->getInsulationLayerName(text);
    EXPECT_STREQ(text, L"DAEMM");
    p->getParameterText13(text);
    EXPECT_STREQ(text, L"");
}

TEST_F(PreferSingleItems, LongTextsAreCutToTheCallersBuffer)
{
    std::vector<Entry> items(6, num(0));
    items[5] = txt(std::wstring(600, L'L'));
    putRecord(L"ZRN_MRVPARAMETER", items);
    wchar_t text[260];
    // The array is four characters longer than the 256 the slot may use and is filled with a
    // marker, so an overrun would show at text[256] within the test's own memory. The 600
    // characters are cut to 255 plus the terminator.
    std::wmemset(text, L'#', 260);
    p->getInsulationLayerName(text);
    EXPECT_EQ(std::wcslen(text), 255u);
    EXPECT_EQ(text[256], L'#') << "never past the 256 characters of the buffer";
}

TEST_F(PreferSingleItems, UserDatabaseFolderFromTheDrawingOrTheRegistry)
{
    wchar_t color[256], lineType[256], folder[256], file[256];
    // Asking for the defaults also stores them, as items 1 to 3 of a record that was missing.
    p->getDatabaseLayerDefaults(color, lineType);
    EXPECT_STREQ(color, L"251");
    EXPECT_STREQ(lineType, L"MITTE");
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE"), (std::vector<Entry>{num(1), txt(L"251"), txt(L"MITTE")}));

    // With the flag at 1 the registry folder is handed out and nothing is added to the drawing;
    // back at 0, further down, the default folder is returned and written as item 4.
    setRegistry(L"UserDBglobflag", L"1");
    setRegistry(L"UserDBglob", L"G:\\Global\\DB");
    double flag = -1;
    p->getUserDatabaseFull(&flag, folder, file);
    EXPECT_EQ(flag, 1);
    EXPECT_STREQ(folder, L"G:\\Global\\DB");
    EXPECT_EQ(std::wstring(file), userDatabaseFile());
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE").size(), 3u) << "item 4 stays missing";
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETER")) << "the default file is not written";

    // A registry folder longer than the caller's buffer is cut there, like
    // every long text, not given as an empty folder.
    const std::wstring longFolder = L"G:\\" + std::wstring(300, L'g');
    setRegistry(L"UserDBglob", longFolder.c_str());
    p->getUserDatabaseFull(&flag, folder, file);
    EXPECT_EQ(std::wstring(folder), longFolder.substr(0, 255));

    setRegistry(L"UserDBglobflag", L"0");
    p->getUserDatabase(&flag, folder);
    EXPECT_EQ(std::wstring(folder), userDatabaseFolder());
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE").back(), txt(userDatabaseFolder()));
}

TEST_F(PreferSingleItems, VersionFourTakesMissingItemsFromTheDataFile)
{
    writeDataFile("XRecNameMRV;10;DrehWinkel;\n45;\nXRecNameMRV;11;PartLength;\n250;\n"
                  "XRecNameMRV;19;Classic;\n0;\nXRecNameMRVDATABASE;3;LineType;\nDASHED;\n::");
    // Items 1 to 8 exist, so the file supplies what is missing from 9 on. Item 7 starts as 1 and
    // is nevertheless overwritten, because Classic, filled in as item 19, is written there too.
    putRecord(L"ZRN_MRVPARAMETER", {num(1), num(0), num(0), num(100), num(1), txt(L"D"), num(1), txt(L"USER")});
    Outputs o;
    EXPECT_EQ(p->getParameterSetV4(CLIENT_OUTPUTS(o), &o.n[16]), 1);
    EXPECT_STREQ(o.t7, L"USER") << "an existing item 8 is kept";
    EXPECT_EQ(o.n[9], 45) << "item 10 from the file";
    EXPECT_EQ(o.n[10], 250) << "item 11 too: only the import skips it";
    EXPECT_EQ(o.n[16], 2);
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 33u) << "no import mark";
    EXPECT_EQ(r[6], num(0)) << "Classic from the file, written as item 7 too";
    EXPECT_EQ(r[18], num(0));
    // The graphics record gets its first item alone, where getParameterSet fills three.
    EXPECT_EQ(record(L"ZRN_MRVDRAPHICSPARAMETER"), std::vector<Entry>{num(0)}) << "G2 and G3 are not filled";
    EXPECT_EQ(record(L"ZRN_MRVPARAMETERDATABASE"),
              (std::vector<Entry>{num(1), txt(L"251"), txt(L"DASHED"), txt(userDatabaseFolder())}));
}

}  // namespace
