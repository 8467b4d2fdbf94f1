// mrv_preferNew01 loaded into the host: the service it registers, the object
// an outside client obtains through the slot list alone, and what the
// parameter-set slots leave in a fresh drawing.
#include <gtest/gtest.h>

#include <cwchar>
#include "preferClientSlots.h"
#include "prefsTestSupport.h"
#include "outside/standin.h"
#include "rx/rxapp.h"
#include "rx/rxdict.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"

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
        HeldPrefer held;
        ASSERT_NE(held.object(), nullptr);
        client::Prefer* p3 = held.as(client::IID_IPrefer3);
        client::Prefer* p14 = held.as(client::IID_IPrefer14);
        ASSERT_NE(p3, nullptr);
        EXPECT_EQ(static_cast<void*>(p3), static_cast<void*>(p14)) << "one object, one pointer";
        EXPECT_EQ(p3->getVersionString(), CString(L"Preferences Module\tVer 1.1\t30.06.2009 \t \t"));
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(held.object()->QueryInterface(client::IID_Foreign, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(p3->reservedMethod(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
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

TEST_F(PreferService, VersionOneFillsItems1To27AndRewritesTheLayer)
{
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer2);
    ASSERT_NE(p, nullptr);
    Outputs o;
    EXPECT_EQ(p->getParameterSetV1(CLIENT_OUTPUTS(o), &o.n[16], &o.n[17], &o.n[18], &o.n[19], &o.n[20]), 1);
    expectCommonDefaults(o);
    for (int i = 16; i <= 19; ++i)
        EXPECT_EQ(o.n[i], Outputs::kUntouched) << "output " << i;
    EXPECT_EQ(o.n[20], 0) << "G1";
    std::vector<Entry> items = mrvDefaults();
    items.resize(27);
    EXPECT_EQ(record(L"ZRN_MRVPARAMETER"), items);
    EXPECT_EQ(record(L"ZRN_TEXTLAYERPROF2002"), profDefaults());

    // A user's layer in item 8 is replaced on the next call; the layer list
    // with its item 1 present stays as it is.
    putRecord(L"ZRN_TEXTLAYERCLASSIC2002", {txt(L"MINE")});
    std::vector<Entry> mine = items;
    mine[7] = txt(L"USERLAYER");
    putRecord(L"ZRN_MRVPARAMETER", mine);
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
    const double tail[] = {2, 0, 0, 250, 0, 1, 0, 0, 1};  // items 22, 26-32, G1
    for (int i = 16; i <= 24; ++i)
        EXPECT_EQ(o.n[i], tail[i - 16]) << "output " << i;

    EXPECT_STREQ(o.t15, L"0") << "the import takes item 6 from the file or \"0\"";
    std::vector<Entry> items = mrvDefaults();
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
    setEnv("ZARN_CAD2000", std::nullopt);
    HeldPrefer held;
    client::Prefer* p = held.as(client::IID_IPrefer3);
    ASSERT_NE(p, nullptr);
    Outputs o;
    p->getParameterSet(CLIENT_OUTPUTS(o), &o.n[16]);
    p->Release();
    EXPECT_STREQ(o.t12, L"");
    std::vector<Entry> r = record(L"ZRN_MRVPARAMETER");
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(r[12], txt(L"")) << "only the placeholder the later items need";
    EXPECT_EQ(printed().find("\\blo-roh"), std::string::npos);
}

}  // namespace
