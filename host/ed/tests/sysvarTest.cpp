// The system-variable table: types and defaults, case-insensitive names,
// type checks on set, read-only variables and variables bound elsewhere.
#include <cmath>
#include <string>
#include <vector>

#include "ed/edreactor.h"
#include "ed/sysvar.h"
#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

// Variables are read with acedGetVar and written with acedSetVar, both passing a resbuf whose
// restype tells which union member holds the value. One group of cases checks the variables the
// host provides; another registers variables of its own and tries conversions and refusals on
// them. Further tests bind a variable to a getter and setter, and watch the notifications sent to
// an editor reactor. Text read from a variable belongs to the caller, who frees it with
// acutDelString.
class SysVars : public HostFixture {};

// Every variable the suite reads or sets, with its type. Where the platform
// layer itself keeps the value, the default too; the drawing and view
// variables are bound by their families, which choose the value.
struct Default {
    const wchar_t* name;
    int type;
    // When false, only the type is checked, and the number, text or point in the row is not
    // compared. In the present table just CMDECHO, in two spellings, CMDACTIVE and FILEDIA have
    // their values compared.
    bool hostOwned;
    double number;        // shorts and reals
    const wchar_t* text;  // texts
    double point[3];
};

void PrintTo(const Default& d, std::ostream* os) { *os << hostNarrow(d.name); }

class SysVarDefaults : public SysVars, public ::testing::WithParamInterface<Default> {};

TEST_P(SysVarDefaults, HasItsTypeAndTheHostsDefault) {
    const Default& d = GetParam();
    resbuf rb{};
    ASSERT_EQ(acedGetVar(d.name, &rb), RTNORM) << hostNarrow(d.name);
    // Must stop the test on a mismatch, because the type decides which union member is read below;
    // a wrong one would treat a number as a string pointer.
    ASSERT_EQ(rb.restype, d.type) << hostNarrow(d.name);
    EXPECT_EQ(hostSysVarType(d.name), d.type);
    if (rb.restype == RTSTR) {
        if (d.hostOwned) {
            EXPECT_STREQ(rb.resval.rstring, d.text);
        }
        // The read handed over a copy, so it is freed whether or not its text was compared.
        acutDelString(rb.resval.rstring);
        return;
    }
    if (!d.hostOwned) return;
    switch (d.type) {
    case RTSHORT: EXPECT_EQ(rb.resval.rint, static_cast<short>(d.number)) << hostNarrow(d.name); break;
    case RTREAL: EXPECT_DOUBLE_EQ(rb.resval.rreal, d.number) << hostNarrow(d.name); break;
    default:
        // Reached by the two point types, RTPOINT and RT3DPOINT, which share the rpoint member.
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rb.resval.rpoint[i], d.point[i]) << hostNarrow(d.name);
    }
}

// Some names appear in two spellings, such as lunits and LUNITS, to show that lookup ignores case
// and that both reach a variable of the same type.
INSTANTIATE_TEST_SUITE_P(
    HostTable, SysVarDefaults,
    ::testing::Values(Default{L"lunits", RTSHORT, false, 2, nullptr, {}}, Default{L"LUNITS", RTSHORT, false, 2, nullptr, {}},
                      Default{L"insunits", RTSHORT, false, 4, nullptr, {}}, Default{L"InsUnits", RTSHORT, false, 4, nullptr, {}},
                      Default{L"cvport", RTSHORT, false, 2, nullptr, {}}, Default{L"SORTENTS", RTSHORT, false, 127, nullptr, {}},
                      Default{L"UCSICON", RTSHORT, false, 3, nullptr, {}}, Default{L"cmdecho", RTSHORT, true, 1, nullptr, {}},
                      Default{L"CMDECHO", RTSHORT, true, 1, nullptr, {}}, Default{L"CMDACTIVE", RTSHORT, true, 0, nullptr, {}},
                      Default{L"FILEDIA", RTSHORT, true, 0, nullptr, {}},
                      Default{L"TEXTSTYLE", RTSTR, false, 0, L"Standard", {}}, Default{L"TEXTSIZE", RTREAL, false, 2.5, nullptr, {}},
                      Default{L"CLAYER", RTSTR, false, 0, L"0", {}},
                      Default{L"DWGNAME", RTSTR, false, 0, L"Drawing1.dwg", {}}, Default{L"DWGPREFIX", RTSTR, false, 0, L"", {}},
                      Default{L"viewdir", RT3DPOINT, false, 0, nullptr, {0, 0, 1}},
                      Default{L"VIEWDIR", RT3DPOINT, false, 0, nullptr, {0, 0, 1}},
                      Default{L"VIEWSIZE", RTREAL, false, 297, nullptr, {}},
                      Default{L"SCREENSIZE", RTPOINT, false, 0, nullptr, {1280, 800, 0}}),
    [](const ::testing::TestParamInfo<Default>& info) { return paramName(info.param.name); });

TEST(SysVarLookup, UnknownOrMissingNamesFail) {
    resbuf rb{};
    // A marker no real type uses here; finding it afterwards proves that a failed read leaves the
    // caller's buffer alone.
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

// The empty braces zero the whole resbuf, so the link to a next entry is null and the value stands
// alone. The helpers below rely on the same.
resbuf shortRb(short n) { resbuf r{}; r.restype = RTSHORT; r.resval.rint = n; return r; }
resbuf longRb(int n) { resbuf r{}; r.restype = RTLONG; r.resval.rlong = n; return r; }
resbuf realRb(double d) { resbuf r{}; r.restype = RTREAL; r.resval.rreal = d; return r; }
// Stores z even for the 2D type RTPOINT, which lets a test check that such a z is ignored.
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
    // For a refused set this is the value registered in SetUp, which must survive. It is not
    // compared for text variables.
    double readBack;  // the short or real read afterwards (or point x)
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.what; }

// The conversions on set, on variables of this test's own (the drawing and
// view variables are bound by their families).
class SysVarSet : public SysVars, public ::testing::WithParamInterface<SetCase> {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the variables are registered on a host that is
        // ready for the test.
        SysVars::SetUp();
        hostRegisterSysVarShort(L"RxTestShort", 2);
        hostRegisterSysVarReal(L"RxTestReal", 2.5);
        hostRegisterSysVarText(L"RxTestText", L"Standard");
        hostRegisterSysVarPoint(L"RxTestPoint", RT3DPOINT, 0, 0, 1);
        // The last argument makes the variable read-only, so the set of 10 is refused and 297 is
        // read back.
        hostRegisterSysVarReal(L"RxTestFixed", 297, true);
    }
};

TEST_P(SysVarSet, SetsOrRefuses) {
    const SetCase& c = GetParam();
    EXPECT_EQ(acedSetVar(c.name, &c.value), c.rc) << c.what;
    resbuf rb{};
    // Read after refusals as well as successes, since a refused set must not change the stored
    // value.
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM);
    if (rb.restype == RTSHORT) EXPECT_EQ(rb.resval.rint, static_cast<short>(c.readBack)) << c.what;
    else if (rb.restype == RTREAL) EXPECT_DOUBLE_EQ(rb.resval.rreal, c.readBack) << c.what;
    else if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    else EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], c.readBack) << c.what;
}

// A long is accepted for a short only if it fits: 3 does, while 70000 exceeds 32767 and would turn
// into 4464 if cut to 16 bits. A real is refused for a short even when it is whole, such as 3.0,
// but a short widens to a real, so 5 reads back as 5.0. Texts, points and numbers do not convert
// into each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysVarSet,
    ::testing::Values(SetCase{"short", L"RXTESTSHORT", shortRb(4), RTNORM, 4},
                      SetCase{"short through a long", L"rxtestshort", longRb(3), RTNORM, 3},
                      SetCase{"long out of range", L"RxTestShort", longRb(70000), RTERROR, 2},
                      SetCase{"real into a short", L"RxTestShort", realRb(3.0), RTERROR, 2},
                      SetCase{"real", L"rxtestreal", realRb(3.5), RTNORM, 3.5},
                      SetCase{"short into a real", L"RxTestReal", shortRb(5), RTNORM, 5},
                      SetCase{"text into a real", L"RxTestReal", [] { resbuf r{}; r.restype = RTSTR; r.resval.rstring = const_cast<ACHAR*>(L"5"); return r; }(), RTERROR, 2.5},
                      SetCase{"null text", L"RxTestText", [] { resbuf r{}; r.restype = RTSTR; return r; }(), RTERROR, 0},
                      SetCase{"point into a short", L"RxTestShort", pointRb(RTPOINT, 1, 2, 0), RTERROR, 2},
                      SetCase{"point", L"RxTestPoint", pointRb(RT3DPOINT, 7, 0, 0), RTNORM, 7},
                      SetCase{"real into a point", L"RxTestPoint", realRb(1), RTERROR, 0},
                      SetCase{"read-only CMDACTIVE", L"CMDACTIVE", shortRb(1), RTERROR, 0},
                      SetCase{"read-only", L"RxTestFixed", realRb(10), RTERROR, 297}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return paramName(info.param.what); });

TEST_F(SysVars, TextIsTheCallersCopy) {
    resbuf set{};
    set.restype = RTSTR;
    // The cast is needed because rstring is not const. This is a literal, so this resbuf must not
    // be given to acutDelString, unlike the two that are read below.
    set.resval.rstring = const_cast<ACHAR*>(L"ISO");
    hostRegisterSysVarText(L"RxTestText", L"Standard");
    ASSERT_EQ(acedSetVar(L"rxtesttext", &set), RTNORM);
    resbuf a{}, b{};
    ASSERT_EQ(acedGetVar(L"RXTESTTEXT", &a), RTNORM);
    ASSERT_EQ(acedGetVar(L"RxTestText", &b), RTNORM);
    // Two reads must give two separate strings; with a shared one, the second of the frees below
    // would release memory already freed.
    EXPECT_NE(a.resval.rstring, b.resval.rstring);
    EXPECT_STREQ(a.resval.rstring, L"ISO");
    acutDelString(a.resval.rstring);
    acutDelString(b.resval.rstring);
}

TEST_F(SysVars, ResetRestoresDefaults) {
    resbuf v = shortRb(0);
    ASSERT_EQ(acedSetVar(L"cmdecho", &v), RTNORM);
    hostResetSysVars();
    // Back from 0 to the default 1, read under another spelling than the one it was set with.
    EXPECT_EQ(hostSysVarShort(L"CMDECHO"), 1);
}

TEST_F(SysVars, BoundElsewhereReadsAndWritesThroughItsOwner) {
    // As the database family binds a drawing variable.
    short stored = 6;
    // Counts calls of the setter, including the one it refuses.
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
            // The owner may turn down a value of the right type. Here a negative one returns
            // RTERROR before stored is touched, and acedSetVar passes that code on.
            if (in->resval.rint < 0) return RTERROR;
            stored = in->resval.rint;
            return RTNORM;
        });
    EXPECT_EQ(hostSysVarShort(L"rxtestunits"), 6);
    // The setter reads rint, the short member, so it depends on this conversion from a long.
    resbuf v = longRb(9);  // converted to the variable's type before the owner sees it
    EXPECT_EQ(acedSetVar(L"RXTESTUNITS", &v), RTNORM);
    EXPECT_EQ(stored, 9);
    v = shortRb(-1);
    EXPECT_EQ(acedSetVar(L"RXTESTUNITS", &v), RTERROR);
    EXPECT_EQ(stored, 9);
    // Both sets reached the owner: 9 was stored, and -1 passed the type check and was refused by
    // the setter itself.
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
    // The 99 must be dropped, as a 2D point carries no z: the variable goes from 1,2,3 to 4,5,0.
    resbuf p = pointRb(RTPOINT, 4, 5, 99);  // a 2D point sets z to 0
    EXPECT_EQ(acedSetVar(L"RxTestDir", &p), RTNORM);
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"RxTestDir", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rpoint[2], 0.0);
}

}  // namespace

namespace {
// Both callbacks append to one list, so the test can check the order of the notices as well as
// their text. The outcome of a set is kept in the prefix, "changed" or "refused".
class SysVarWatcher : public AcEditorReactor {
public:
    std::vector<std::wstring> seen;
    void sysVarWillChange(const ACHAR* n) override { seen.push_back(std::wstring(L"will ") + n); }
    void sysVarChanged(const ACHAR* n, Adesk::Boolean ok) override {
        seen.push_back(std::wstring(ok ? L"changed " : L"refused ") + n);
    }
};

TEST_F(SysVars, SettingNotifiesTheEditor) {
    SysVarWatcher watcher;
    // The editor keeps a pointer to this local object, so it has to be removed before the test
    // returns. The checks in between are EXPECT, not ASSERT, because an ASSERT that failed would
    // return early and skip the removal.
    acedEditor->addReactor(&watcher);
    hostRegisterSysVarShort(L"RxTestShort", 2);
    resbuf v{};
    v.restype = RTSHORT;
    v.resval.rint = 5;
    EXPECT_EQ(acedSetVar(L"rxtestshort", &v), RTNORM);
    v.restype = RTREAL;  // a wrong type is refused before anyone hears of it
    EXPECT_EQ(acedSetVar(L"rxtestshort", &v), RTERROR);
    acedEditor->removeReactor(&watcher);
    // Two entries for two sets: the wrong type caused neither a "will" nor a "refused". The name
    // arrives as it was registered, RxTestShort, not in the lower case the caller used.
    EXPECT_EQ(watcher.seen, (std::vector<std::wstring>{L"will RxTestShort", L"changed RxTestShort"}));
}
}  // namespace
