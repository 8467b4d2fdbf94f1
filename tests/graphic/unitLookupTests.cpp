// Unit conversion against the outside settings module: configured, answering
// odd codes, and absent (the module cannot be loaded, defaults stand).
#include <gtest/gtest.h>

#include <string>

#include "graphic/core/clUnit.h"
#include "outside/standin.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

int settingsCalls() { return standinCalls(L"Qbx_Set_read.qbx_setread"); }

class UnitLookup : public HostFixture {};

struct ConversionCase {
    const char* name;
    long long unitCode;
    double mmIn, unitOut;  // mm2unit(mmIn) == unitOut, unit2mm(unitOut) == mmIn
};

TEST_F(UnitLookup, ConversionTable) {
    ASSERT_TRUE(loadModule(L"Qbx_Set_read"));
    const ConversionCase cases[] = {
        {"millimetres", 1, 250.0, 250.0},
        {"centimetres", 10, 250.0, 25.0},
        {"metres", 1000, 2500.0, 2.5},
        {"code 0 leaves values", 0, 250.0, 250.0},
        {"negative code leaves values", -10, 250.0, 250.0},
    };
    for (const auto& c : cases) {
        standinSetInt(L"Qbx_Set_read.unit", c.unitCode);
        clUnit* unit = getUnitInstance();
        double a = c.mmIn, b = c.mmIn;
        mm2unit(unit, 2, &a, &b);
        EXPECT_DOUBLE_EQ(a, c.unitOut) << c.name;
        EXPECT_DOUBLE_EQ(b, c.unitOut) << c.name;
        EXPECT_EQ(unit->m_unitCode, static_cast<int>(c.unitCode)) << c.name;
        double back = c.unitOut;
        unit2mm(unit, 1, &back);
        EXPECT_DOUBLE_EQ(back, c.mmIn) << c.name;
    }
}

TEST_F(UnitLookup, EveryConversionAsksAgain) {
    ASSERT_TRUE(loadModule(L"Qbx_Set_read"));
    standinSetInt(L"Qbx_Set_read.unit", 10);
    standinSet(L"Qbx_Set_read.scale", L"50");
    clUnit* unit = getUnitInstance();
    const int before = settingsCalls();
    double v = 100.0;
    mm2unit(unit, 1, &v);
    EXPECT_DOUBLE_EQ(unit->m_scale, 50.0);
    standinSetInt(L"Qbx_Set_read.unit", 100);
    mm2unit(unit, 1, &v);
    EXPECT_DOUBLE_EQ(v, 0.1);
    // Count 0 converts nothing but still refreshes the unit.
    double untouched = 7.0;
    mm2unit(unit, 0, &untouched);
    EXPECT_DOUBLE_EQ(untouched, 7.0);
    EXPECT_EQ(settingsCalls() - before, 3);
    // A null pointer among the values is passed over.
    double w = 300.0;
    mm2unit(unit, 2, static_cast<double*>(nullptr), &w);
    EXPECT_DOUBLE_EQ(w, 3.0);
}

TEST_F(UnitLookup, QueryUnitFillsBoth) {
    ASSERT_TRUE(loadModule(L"Qbx_Set_read"));
    standinSetInt(L"Qbx_Set_read.unit", 25);
    standinSet(L"Qbx_Set_read.scale", L"2.5");
    int code = 0;
    double scale = 0.0;
    EXPECT_EQ(queryUnit(&code, &scale), RTNORM);
    EXPECT_EQ(code, 25);
    EXPECT_DOUBLE_EQ(scale, 2.5);
    EXPECT_EQ(queryUnit(nullptr, nullptr), RTNORM);
}

TEST_F(UnitLookup, WithoutTheSettingsModule) {
    // The module's file is not loaded; the lookup tries to load it by its bare
    // name, which works here, so make it fail its initialisation.
    standinSet(L"Qbx_Set_read.init", L"fail");
    clearTranscript();
    int code = 0;
    double scale = 0.0;
    EXPECT_EQ(queryUnit(&code, &scale), RTNORM);
    EXPECT_EQ(code, 1);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_NE(transcript().find(L"Not loaded : Qbx_Set_read.arx."), std::wstring::npos);
    double v = 250.0;
    mm2unit(getUnitInstance(), 1, &v);
    EXPECT_DOUBLE_EQ(v, 250.0);
    EXPECT_EQ(getUnitInstance()->m_unitCode, 1);
    EXPECT_EQ(settingsCalls(), 0);
}

}  // namespace
