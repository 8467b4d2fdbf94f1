// The UCS, VIEW and ZOOM commands as module code runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "db/db.h"
#include "ed/acedTrans.h"
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ge/ge.h"
#include "gi/giviewports.h"
#include "testing/dbFixture.h"

namespace {

using ViewCommandsTest = DbFixture;

// Reads the current UCS back from the host instead of trusting the command's return code. The axes
// get a looser 1e-9 because several steps build on earlier rotations, and the label tells which
// step went wrong.
void expectUcs(const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y, const char* what) {
    AcGePoint3d uo;
    AcGeVector3d ux, uy;
    hostGetCurrentUcs(uo, ux, uy);
    EXPECT_TRUE(uo.isEqualTo(o, AcGeTol())) << what;
    AcGeTol tol;
    tol.setEqualVector(1e-9);
    EXPECT_TRUE(ux.isEqualTo(x, tol)) << what << " x " << ux.x << " " << ux.y << " " << ux.z;
    EXPECT_TRUE(uy.isEqualTo(y, tol)) << what << " y " << uy.x << " " << uy.y << " " << uy.z;
}

// One long session in which each command starts from the UCS the previous one left, so steps
// cannot be reordered or dropped without changing the expected values. Arguments are pairs of a
// type code and a value, ended by RTNONE.
TEST_F(ViewCommandsTest, UcsOptionsChangeTheCurrentUcs) {
    // Origin, a point on the X axis and a point on the Y side. X is px - o = (0, 3, 0), made unit;
    // Y is py - o = (-1, 0, 0).
    ads_point o = {1, 2, 3}, px = {1, 5, 3}, py = {0, 2, 3};
    ASSERT_EQ(acedCommand(RTSTR, L"._UCS", RTSTR, L"_3P", RT3DPOINT, o, RT3DPOINT, px, RT3DPOINT, py, RTNONE), RTNORM);
    expectUcs({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, "three points");
    // Points given to the next UCS command are in the new UCS.
    ads_point shift = {0, 0, 1};
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_o", RT3DPOINT, shift, RTNONE), RTNORM);
    expectUcs({1, 2, 4}, {0, 1, 0}, {-1, 0, 0}, "origin");
    // Names are matched without regard to case: saved as kept, looked up as Kept and restored as
    // KEPT.
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_s", RTSTR, L"kept", RTNONE), RTNORM);
    EXPECT_TRUE(hostNamedUcsExists(L"Kept"));
    ASSERT_EQ(acedCommand(RTSTR, L"._UCS", RTSTR, L"_World", RTNONE), RTNORM);
    expectUcs({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, "world");
    // The angle is in degrees, so world X turns onto world Y.
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_z", RTREAL, 90.0, RTNONE), RTNORM);
    expectUcs({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, "turned about Z");
    ads_point a = {0, 0, 0}, b = {1, 1, 0};  // an angle by two points: 45 degrees more
    // The direction from a to b is read in the current UCS, whose X axis already stands at 90
    // degrees. Adding 45 puts it at 135 degrees, which is (-s, s, 0).
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_z", RT3DPOINT, a, RT3DPOINT, b, RTNONE), RTNORM);
    const double s = std::sqrt(0.5);
    expectUcs({0, 0, 0}, {-s, s, 0}, {-s, -s, 0}, "turned by two points");
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_r", RTSTR, L"KEPT", RTNONE), RTNORM);
    expectUcs({1, 2, 4}, {0, 1, 0}, {-1, 0, 0}, "restored by name");
    // Previous undoes the restore just above and returns to the UCS turned by two points, not to
    // the one that was saved.
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_p", RTNONE), RTNORM);
    expectUcs({0, 0, 0}, {-s, s, 0}, {-s, -s, 0}, "previous");
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_d", RTSTR, L"kept", RTNONE), RTNORM);
    // Deleting the name makes a later restore fail, and the lookup below confirms that it is gone.
    EXPECT_NE(acedCommand(RTSTR, L"._ucs", RTSTR, L"_r", RTSTR, L"kept", RTNONE), RTNORM);
    EXPECT_FALSE(hostNamedUcsExists(L"kept"));
    // A view UCS lies across the screen: a front view gives X along X, Y along Z.
    hostCurrentViewport().direction = {0, -1, 0};
    // Going back to world first drops the turned axes of the earlier steps, so the view step is
    // checked from a known state.
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_w", RTNONE), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"._ucs", RTSTR, L"_v", RTNONE), RTNORM);
    expectUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, "view");
    // Three points on a line change nothing.
    ads_point q1 = {0, 0, 0}, q2 = {1, 0, 0}, q3 = {2, 0, 0};
    // The points span no plane. The command must report failure and leave the view UCS from the
    // step above in force.
    EXPECT_NE(acedCommand(RTSTR, L"._ucs", RTSTR, L"_3", RT3DPOINT, q1, RT3DPOINT, q2, RT3DPOINT, q3, RTNONE), RTNORM);
    expectUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, "collinear refused");
}

TEST_F(ViewCommandsTest, ZoomAndNamedViews) {
    hostSetScreenSize(AcGePoint2d(1000, 500));
    ads_point c = {10, 20, 0};
    // The number after the center is the view height in drawing units.
    ASSERT_EQ(acedCommand(RTSTR, L"._zoom", RTSTR, L"_c", RT3DPOINT, c, RTREAL, 50.0, RTNONE), RTNORM);
    EXPECT_TRUE(hostCurrentViewport().target.isEqualTo({10, 20, 0}));
    EXPECT_EQ(hostCurrentViewport().viewSize, 50.0);
    // A trailing x makes the number a magnification of the current view: 2x halves the height from
    // 50 to 25.
    ASSERT_EQ(acedCommand(RTSTR, L"._zoom", RTSTR, L"_c", RT3DPOINT, c, RTSTR, L"2x", RTNONE), RTNORM);
    EXPECT_EQ(hostCurrentViewport().viewSize, 25.0);
    // Saves the target (10, 20, 0) and the height 25, which the restore further down must bring
    // back. The name is listed in upper case but found again as typed.
    ASSERT_EQ(acedCommand(RTSTR, L"._VIEW", RTSTR, L"_S", RTSTR, L"here", RTNONE), RTNORM);
    EXPECT_EQ(hostNamedViewNames(), std::vector<std::wstring>{L"HERE"});
    // A wide window keeps its width on the 2:1 screen: height = 40 * 500 / 1000.
    ads_point w1 = {0, 0, 0}, w2 = {40, 4, 0};
    // The window is 40 by 4 and the screen only 2:1, so the width decides. Fitting its own height
    // of 4 would show a width of 8 and cut the window off.
    ASSERT_EQ(acedCommand(RTSTR, L"._zoom", RTSTR, L"_w", RT3DPOINT, w1, RT3DPOINT, w2, RTNONE), RTNORM);
    EXPECT_TRUE(hostCurrentViewport().target.isEqualTo({20, 2, 0}));
    EXPECT_NEAR(hostCurrentViewport().viewSize, 20.0, 1e-12);
    ASSERT_EQ(acedCommand(RTSTR, L"._VIEW", RTSTR, L"_R", RTSTR, L"here", RTNONE), RTNORM);
    EXPECT_TRUE(hostCurrentViewport().target.isEqualTo({10, 20, 0}));
    EXPECT_EQ(hostCurrentViewport().viewSize, 25.0);
    ASSERT_EQ(acedCommand(RTSTR, L"._VIEW", RTSTR, L"_D", RTSTR, L"here", RTNONE), RTNORM);
    EXPECT_NE(acedCommand(RTSTR, L"._VIEW", RTSTR, L"_R", RTSTR, L"here", RTNONE), RTNORM);
    // A negative height is refused, and the check below makes sure that the view keeps its 25.
    EXPECT_NE(acedCommand(RTSTR, L"._zoom", RTSTR, L"_c", RT3DPOINT, c, RTSTR, L"-3", RTNONE), RTNORM);
    EXPECT_EQ(hostCurrentViewport().viewSize, 25.0);
}

// A plain entity has no plane of its own, so converting from its object system must equal
// converting from world.
TEST_F(ViewCommandsTest, AnEntitysObjectSystemIsTheWorld) {
    AcDbEntity* ent = new AcDbEntity();
    AcDbObjectId id = appendEntity(ent);
    ASSERT_FALSE(id.isNull());
    // The UCS is moved and turned so that the conversion has a visible effect. (1, 2, 3) less the
    // origin is (-4, 2, 3); along X (0, 1, 0) that is 2 and along Y (-1, 0, 0) it is 4, giving (2,
    // 4, 3).
    ASSERT_TRUE(hostSetCurrentUcs({5, 0, 0}, {0, 1, 0}, {-1, 0, 0}));
    resbuf entity{}, ucs{};
    entity.restype = RTENAME;
    // acedTrans takes an entity by its ads name, so the object id has to be converted first.
    ASSERT_EQ(acdbGetAdsName(entity.resval.rlname, id), Acad::eOk);
    ucs.restype = RTSHORT;
    ucs.resval.rint = 1;
    ads_point p = {1, 2, 3}, out;
    ASSERT_EQ(acedTrans(p, &entity, &ucs, 0, out), RTNORM);
    EXPECT_TRUE(asPnt3d(out).isEqualTo({2, 4, 3}));
}

}  // namespace
