// The system-variable table: types and defaults, case-insensitive names,
// type checks on set, read-only variables and variables bound elsewhere.
#include <cmath>
#include <string>

#include "ed/sysvar.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

class SysVars : public HostFixture {};

struct Default {
    const wchar_t* name;
    int type;
    double number;       // shorts and reals
    const wchar_t* text; // texts
    double point[3];
};

class SysVarDefaults : public HostFixture, public ::testing::WithParamInterface<Default> {};

TEST_P(SysVarDefaults, ReadsTheDefaultWithItsType) {
    const Default& d = GetParam();
    resbuf rb{};
    ASSERT_EQ(acedGetVar(d.name, &rb), RTNORM) << hostNarrow(d.name);
    ASSERT_EQ(rb.restype, d.type) << hostNarrow(d.name);
    switch (d.type) {
    case RTSHORT: EXPECT_EQ(rb.resval.rint, static_cast<short>(d.number)); break;
    case RTREAL: EXPECT_DOUBLE_EQ(rb.resval.rreal, d.number); break;
    case RTSTR:
        EXPECT_STREQ(rb.resval.rstring, d.text);
        acutDelString(rb.resval.rstring);
        break;
    default:
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rb.resval.rpoint[i], d.point[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostTable, SysVarDefaults,
    ::testing::Values(Default{L"lunits", RTSHORT, 2, nullptr, {}}, Default{L"LUNITS", RTSHORT, 2, nullptr, {}},
                      Default{L"insunits", RTSHORT, 4, nullptr, {}}, Default{L"InsUnits", RTSHORT, 4, nullptr, {}},
                      Default{L"cvport", RTSHORT, 2, nullptr, {}}, Default{L"SORTENTS", RTSHORT, 96, nullptr, {}},
                      Default{L"UCSICON", RTSHORT, 3, nullptr, {}}, Default{L"cmdecho", RTSHORT, 1, nullptr, {}},
                      Default{L"CMDACTIVE", RTSHORT, 0, nullptr, {}},
                      Default{L"TEXTSTYLE", RTSTR, 0, L"Standard", {}}, Default{L"TEXTSIZE", RTREAL, 2.5, nullptr, {}},
                      Default{L"DWGNAME", RTSTR, 0, L"Drawing1.dwg", {}}, Default{L"DWGPREFIX", RTSTR, 0, L"", {}},
                      Default{L"viewdir", RT3DPOINT, 0, nullptr, {0, 0, 1}},
                      Default{L"VIEWDIR", RT3DPOINT, 0, nullptr, {0, 0, 1}},
                      Default{L"VIEWSIZE", RTREAL, 297, nullptr, {}},
                      Default{L"SCREENSIZE", RTPOINT, 0, nullptr, {1280, 800, 0}}));

TEST(SysVarLookup, UnknownOrMissingNamesFail) {
    resbuf rb{};
    rb.restype = 12345;
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
    EXPECT_EQ(rb.restype, 12345);  // untouched
    EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
    EXPECT_EQ(acedGetVar(L"", &rb), RTERROR);
    EXPECT_EQ(acedGetVar(L"lunits", nullptr), RTERROR);
    resbuf v{};
    v.restype = RTSHORT;
    EXPECT_EQ(acedSetVar(L"NOSUCHVAR", &v), RTERROR);
    EXPECT_EQ(acedSetVar(L"lunits", nullptr), RTERROR);
}

resbuf shortRb(short n) { resbuf r{}; r.restype = RTSHORT; r.resval.rint = n; return r; }
resbuf longRb(int n) { resbuf r{}; r.restype = RTLONG; r.resval.rlong = n; return r; }
resbuf realRb(double d) { resbuf r{}; r.restype = RTREAL; r.resval.rreal = d; return r; }
resbuf pointRb(int type, double x, double y, double z) {
    resbuf r{};
    r.restype = static_cast<short>(type);
    r.resval.rpoint[0] = x; r.resval.rpoint[1] = y; r.resval.rpoint[2] = z;
    return r;
}

struct SetCase {
    const char* what;
    const wchar_t* name;
    resbuf value;
    int rc;
    double readBack;  // the short or real read afterwards (or point x)
};

class SysVarSet : public HostFixture, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SysVarSet, SetsOrRefuses) {
    const SetCase& c = GetParam();
    EXPECT_EQ(acedSetVar(c.name, &c.value), c.rc) << c.what;
    resbuf rb{};
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM);
    if (rb.restype == RTSHORT) EXPECT_EQ(rb.resval.rint, static_cast<short>(c.readBack)) << c.what;
    else if (rb.restype == RTREAL) EXPECT_DOUBLE_EQ(rb.resval.rreal, c.readBack) << c.what;
    else if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    else EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], c.readBack) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SysVarSet,
    ::testing::Values(SetCase{"short", L"LUNITS", shortRb(4), RTNORM, 4},
                      SetCase{"short through a long", L"lunits", longRb(3), RTNORM, 3},
                      SetCase{"long out of range", L"lunits", longRb(70000), RTERROR, 2},
                      SetCase{"real into a short", L"lunits", realRb(3.0), RTERROR, 2},
                      SetCase{"real", L"textsize", realRb(3.5), RTNORM, 3.5},
                      SetCase{"short into a real", L"TEXTSIZE", shortRb(5), RTNORM, 5},
                      SetCase{"text into a real", L"TEXTSIZE", [] { resbuf r{}; r.restype = RTSTR; r.resval.rstring = const_cast<ACHAR*>(L"5"); return r; }(), RTERROR, 2.5},
                      SetCase{"null text", L"TEXTSTYLE", [] { resbuf r{}; r.restype = RTSTR; return r; }(), RTERROR, 0},
                      SetCase{"point into a short", L"cvport", pointRb(RTPOINT, 1, 2, 0), RTERROR, 2},
                      SetCase{"read-only CMDACTIVE", L"CMDACTIVE", shortRb(1), RTERROR, 0},
                      SetCase{"read-only VIEWSIZE", L"VIEWSIZE", realRb(10), RTERROR, 297},
                      SetCase{"read-only VIEWDIR", L"viewdir", pointRb(RT3DPOINT, 1, 0, 0), RTERROR, 0}));

TEST_F(SysVars, TextIsTheCallersCopy) {
    resbuf set{};
    set.restype = RTSTR;
    set.resval.rstring = const_cast<ACHAR*>(L"ISO");
    ASSERT_EQ(acedSetVar(L"textstyle", &set), RTNORM);
    resbuf a{}, b{};
    ASSERT_EQ(acedGetVar(L"TEXTSTYLE", &a), RTNORM);
    ASSERT_EQ(acedGetVar(L"TEXTSTYLE", &b), RTNORM);
    EXPECT_NE(a.resval.rstring, b.resval.rstring);
    EXPECT_STREQ(a.resval.rstring, L"ISO");
    acutDelString(a.resval.rstring);
    acutDelString(b.resval.rstring);
}

TEST_F(SysVars, ResetRestoresDefaults) {
    resbuf v = shortRb(0);
    ASSERT_EQ(acedSetVar(L"cmdecho", &v), RTNORM);
    hostResetSysVars();
    EXPECT_EQ(hostSysVarShort(L"CMDECHO"), 1);
}

TEST_F(SysVars, BoundElsewhereReadsAndWritesThroughItsOwner) {
    // As the database family binds a drawing variable.
    short stored = 6;
    int writes = 0;
    hostRegisterSysVar(
        L"RxTestUnits", RTSHORT, nullptr,
        [&](resbuf* out) {
            out->restype = RTSHORT;
            out->resval.rint = stored;
            return RTNORM;
        },
        [&](const resbuf* in) {
            ++writes;
            if (in->resval.rint < 0) return RTERROR;
            stored = in->resval.rint;
            return RTNORM;
        });
    EXPECT_EQ(hostSysVarShort(L"rxtestunits"), 6);
    resbuf v = longRb(9);  // converted to the variable's type before the owner sees it
    EXPECT_EQ(acedSetVar(L"RXTESTUNITS", &v), RTNORM);
    EXPECT_EQ(stored, 9);
    v = shortRb(-1);
    EXPECT_EQ(acedSetVar(L"RXTESTUNITS", &v), RTERROR);
    EXPECT_EQ(stored, 9);
    EXPECT_EQ(writes, 2);
    // Without a setter it is read-only.
    hostRegisterSysVar(L"RxTestUnits", RTSHORT, nullptr, [](resbuf* out) {
        out->restype = RTSHORT;
        out->resval.rint = 1;
        return RTNORM;
    });
    EXPECT_EQ(acedSetVar(L"RxTestUnits", &v), RTERROR);
    // A stored one with a default.
    hostRegisterSysVarPoint(L"RxTestDir", RT3DPOINT, 1, 2, 3);
    EXPECT_EQ(hostSysVarType(L"rxtestdir"), RT3DPOINT);
    resbuf p = pointRb(RTPOINT, 4, 5, 99);  // a 2D point sets z to 0
    EXPECT_EQ(acedSetVar(L"RxTestDir", &p), RTNORM);
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"RxTestDir", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rpoint[2], 0.0);
}

}  // namespace
