// acedTrans between world, UCS, display and object systems, and the view and
// UCS variables that follow the same state.
#include <gtest/gtest.h>

#include <cmath>

#include "ed/acedTrans.h"
#include "ed/sysvar.h"
#include "ge/ge.h"
#include "gi/giviewports.h"

namespace {

// Checks acedTrans against hand-worked points, then checks that the UCS and view variables report
// the same state the conversions use. The current UCS and the viewports are host-wide, so the
// fixture resets them before and after each test. A test sets the UCS or the viewport first, then
// describes the source and target systems in resbufs: a short for a numbered system, a 3D point
// for an extrusion direction, an entity name for an object. Later calls read whatever state is
// current at that moment, so the order of the steps within a test matters.
class AcedTransTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        hostResetUcs();
        hostResetViewports();
    }
    static resbuf code(short c) {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = c;
        return rb;
    }
    static resbuf extrusion(double x, double y, double z) {
        resbuf rb{};
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = x, rb.resval.rpoint[1] = y, rb.resval.rpoint[2] = z;
        return rb;
    }
    // An absolute distance of 1e-9 leaves room for rounding in chained conversions without hiding
    // a wrong axis or origin.
    static bool near(const ads_point a, const AcGePoint3d& b) { return asPnt3d(a).distanceTo(b) <= 1e-9; }
};

TEST_F(AcedTransTest, WorldUcsDisplayConversions) {
    // A UCS moved to (10, 0, 0) and turned a quarter about Z; a front view on (0, 0, 5).
    ASSERT_TRUE(hostSetCurrentUcs({10, 0, 0}, {0, 1, 0}, {-1, 0, 0}));
    // The direction points from the target towards the viewer and becomes the display Z axis. Here
    // display X is world X and display Y is world Z, so (3, 7, 6) less the target is (3, 7, 1),
    // which reads as (3, 1, -7).
    hostCurrentViewport().direction = {0, -1, 0};
    hostCurrentViewport().target = {0, 0, 5};
    struct Case {
        const char* name;
        resbuf from, to;
        AcGePoint3d in;
        int disp;
        AcGePoint3d out;
    };
    // With the displacement flag set only the axes apply: (1, 0, 0) in the UCS becomes (0, 1, 0),
    // without the origin (10, 0, 0) being added. The extrusions of length 5 and 2 show that only
    // their direction counts.
    const Case cases[] = {
        {"world to UCS", code(0), code(1), {10, 1, 0}, 0, {1, 0, 0}},
        {"UCS to world", code(1), code(0), {1, 0, 0}, 0, {10, 1, 0}},
        {"UCS to world, displacement", code(1), code(0), {1, 0, 0}, 1, {0, 1, 0}},
        {"world to display", code(0), code(2), {3, 7, 6}, 0, {3, 1, -7}},  // behind the target: z < 0
        {"display to world", code(2), code(0), {3, 1, -7}, 0, {3, 7, 6}},
        {"display to paper display", code(2), code(3), {1, 2, 3}, 0, {1, 2, 3}},
        {"world to world", code(0), code(0), {1, 2, 3}, 0, {1, 2, 3}},
        {"extrusion Z is the world", extrusion(0, 0, 5), code(0), {1, 2, 3}, 0, {1, 2, 3}},
        // Object system of +X: X axis = Z x X = (0, 1, 0), Y = (0, 0, 1).
        {"extrusion X to world", extrusion(1, 0, 0), code(0), {1, 2, 3}, 0, {3, 1, 2}},
        {"world to extrusion X", code(0), extrusion(2, 0, 0), {3, 1, 2}, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The output starts at a value that none of the cases expects, so a call that returns
        // RTNORM without writing a result still fails.
        ads_point in = {c.in.x, c.in.y, c.in.z}, out = {-1, -1, -1};
        ASSERT_EQ(acedTrans(in, &c.from, &c.to, c.disp, out), RTNORM) << c.name;
        EXPECT_TRUE(near(out, c.out)) << c.name << ": " << out[0] << " " << out[1] << " " << out[2];
    }
}

TEST_F(AcedTransTest, RoundTripsReturnThePoint) {
    // These axes are neither unit length nor perpendicular (their dot product is 1), yet the call
    // accepts them. The round trips below then need both directions to work from one consistent
    // frame.
    ASSERT_TRUE(hostSetCurrentUcs({1, -2, 3}, AcGeVector3d(1, 1, 0), AcGeVector3d(0, 1, 1)));
    hostCurrentViewport().direction = {1, -1, 1};
    hostCurrentViewport().target = {4, 4, 4};
    // Four systems give 16 ordered pairs, same-to-same included, each run as a point and as a
    // displacement. Code 3 is left out because it does not convert to or from world, as the next
    // test shows.
    const resbuf systems[] = {code(0), code(1), code(2), extrusion(0.3, -0.2, 0.9)};
    for (const auto& a : systems)
        for (const auto& b : systems)
            for (int disp = 0; disp <= 1; ++disp) {
                ads_point p = {12.5, -3.25, 7}, there, back;
                ASSERT_EQ(acedTrans(p, &a, &b, disp, there), RTNORM);
                ASSERT_EQ(acedTrans(there, &b, &a, disp, back), RTNORM);
                EXPECT_TRUE(near(back, asPnt3d(p))) << a.restype << " " << b.restype << " " << disp;
            }
    // The result may be the input array.
    ads_point p = {1, 2, 3};
    resbuf w = code(0), u = code(1);
    // Input and output share one array, so the conversion has to read all three coordinates before
    // it stores the first. The second call goes back the same way and must restore (1, 2, 3).
    ASSERT_EQ(acedTrans(p, &w, &u, 0, p), RTNORM);
    ASSERT_EQ(acedTrans(p, &u, &w, 0, p), RTNORM);
    EXPECT_TRUE(near(p, {1, 2, 3}));
}

TEST_F(AcedTransTest, RefusedArgumentsLeaveTheResult) {
    resbuf bad{};
    bad.restype = RTREAL;
    resbuf zeroExtrusion = extrusion(0, 0, 0), unknown = code(7), nullName{};
    // The value-initialized name stays zero, which makes this the null entity name; the 42 below
    // gives a name that is not null but matches no entity.
    nullName.restype = RTENAME;
    resbuf entity{};
    entity.restype = RTENAME;
    entity.resval.rlname[0] = 42;
    // The systems are held by pointer so that null can be a case. The resbufs they point to are
    // locals of the test and outlive the table.
    struct Case {
        const char* name;
        const resbuf* from;
        const resbuf* to;
        int expected;
    };
    resbuf w = code(0), u = code(1), ps = code(3), d = code(2);
    const Case cases[] = {
        {"null from", nullptr, &w, RTERROR},
        {"null to", &w, nullptr, RTERROR},
        {"real as a code", &bad, &w, RTERROR},
        {"code 7", &unknown, &w, RTERROR},
        {"zero extrusion", &zeroExtrusion, &w, RTERROR},
        {"null entity name", &nullName, &w, RTERROR},
        {"paper display from world", &w, &ps, RTERROR},
        {"paper display to UCS", &ps, &u, RTERROR},
        {"paper display to display", &ps, &d, RTNORM},
        {"entity name of nothing", &entity, &w, RTERROR},
    };
    for (const auto& c : cases) {
        ads_point in = {1, 2, 3}, out = {-7, -7, -7};
        EXPECT_EQ(acedTrans(in, c.from, c.to, 0, out), c.expected) << c.name;
        // A refused call must leave the caller's array as it was, hence the -7 values set before
        // the call. The one accepted case, code 3 to code 2, hands the point through unchanged.
        if (c.expected != RTNORM) {
            EXPECT_TRUE(near(out, {-7, -7, -7})) << c.name;
        } else {
            EXPECT_TRUE(near(out, {1, 2, 3})) << c.name;
        }
    }
    ads_point out;
    EXPECT_EQ(acedTrans(nullptr, &w, &u, 0, out), RTERROR);
}

TEST_F(AcedTransTest, CurrentUcsMatrixAndItsVariables) {
    AcGeMatrix3d m;
    // The axes are deliberately rough. X (0, 2, 0) becomes (0, 1, 0); Y (-3, 0.5, 0) loses its 0.5
    // along X and is scaled to (-1, 0, 0); Z then follows as X x Y = (0, 0, 1), whatever length
    // was passed in.
    m.setCoordSystem({5, 5, 0}, {0, 2, 0}, {-3, 0.5, 0}, {0, 0, 9});
    ASSERT_EQ(acedSetCurrentUCS(m), Acad::eOk);
    AcGeMatrix3d got;
    ASSERT_EQ(acedGetCurrentUCS(got), Acad::eOk);
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    got.getCoordSystem(o, x, y, z);
    EXPECT_TRUE(o.isEqualTo({5, 5, 0}));
    EXPECT_TRUE(x.isEqualTo({0, 1, 0}));
    EXPECT_TRUE(y.isEqualTo({-1, 0, 0}));  // made perpendicular and unit
    EXPECT_TRUE(z.isEqualTo({0, 0, 1}));

    resbuf rb{};
    // Variable names are matched without regard to case, so upper and lower case spellings are
    // mixed on purpose.
    ASSERT_EQ(acedGetVar(L"UCSORG", &rb), RTNORM);
    EXPECT_TRUE(near(rb.resval.rpoint, {5, 5, 0}));
    ASSERT_EQ(acedGetVar(L"ucsxdir", &rb), RTNORM);
    EXPECT_TRUE(near(rb.resval.rpoint, {0, 1, 0}));
    ASSERT_EQ(acedGetVar(L"WORLDUCS", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 0);
    // VIEWDIR is in UCS coordinates: the top view's (0, 0, 1) stays, a
    // side view's world X is the UCS's -Y.
    ASSERT_EQ(acedGetVar(L"VIEWDIR", &rb), RTNORM);
    EXPECT_TRUE(near(rb.resval.rpoint, {0, 0, 1}));
    // Only the viewport changes here, and the next read picks it up at once. The length is kept:
    // (3, 0, 0) dotted with the UCS Y axis (-1, 0, 0) gives -3, not -1.
    hostCurrentViewport().direction = {3, 0, 0};
    ASSERT_EQ(acedGetVar(L"viewdir", &rb), RTNORM);
    EXPECT_TRUE(near(rb.resval.rpoint, {0, -3, 0}));
    EXPECT_EQ(acedSetVar(L"VIEWDIR", &rb), RTERROR);  // read-only, as in a host

    // A degenerate matrix changes nothing.
    AcGeMatrix3d flat;
    // X and Y are parallel, so they span no plane. The origin differs from the current (5, 5, 0),
    // so the UCSORG read below would reveal a partly applied matrix.
    flat.setCoordSystem({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
    EXPECT_EQ(acedSetCurrentUCS(flat), Acad::eInvalidInput);
    ASSERT_EQ(acedGetVar(L"UCSORG", &rb), RTNORM);
    EXPECT_TRUE(near(rb.resval.rpoint, {5, 5, 0}));
}

TEST_F(AcedTransTest, ViewportVariables) {
    resbuf rb{};
    // After a reset the current viewport is number 2, so the one added next can be selected as
    // number 3.
    ASSERT_EQ(acedGetVar(L"cvport", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 2);
    HostViewport& side = hostAddViewport({1, 0, 0});
    side.viewSize = 50.0;
    resbuf three{};
    three.restype = RTSHORT;
    three.resval.rint = 3;
    ASSERT_EQ(acedSetVar(L"CVPORT", &three), RTNORM);
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rreal, 50.0);
    // The display system follows the current viewport.
    ads_point p = {0, 5, 7}, out;
    resbuf w{}, d{};
    w.restype = d.restype = RTSHORT;
    w.resval.rint = 0;
    d.resval.rint = 2;
    ASSERT_EQ(acedTrans(p, &w, &d, 0, out), RTNORM);
    EXPECT_TRUE(near(out, {5, 7, 0}));
    // Copying the accepted value keeps the type right, so the refusal can only come from 9 not
    // being a viewport number.
    resbuf nine = three;
    nine.resval.rint = 9;
    EXPECT_EQ(acedSetVar(L"cvport", &nine), RTERROR);
    resbuf screen{};
    screen.restype = RTPOINT;
    screen.resval.rpoint[0] = 800;
    screen.resval.rpoint[1] = 600;
    ASSERT_EQ(acedSetVar(L"SCREENSIZE", &screen), RTNORM);
    ASSERT_EQ(acedGetVar(L"SCREENSIZE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rpoint[0], 800.0);
    EXPECT_EQ(rb.resval.rpoint[1], 600.0);
    // The type and the height are still the accepted ones; the negative width alone causes the
    // refusal.
    screen.resval.rpoint[0] = -1;
    EXPECT_EQ(acedSetVar(L"SCREENSIZE", &screen), RTERROR);
}

}  // namespace
