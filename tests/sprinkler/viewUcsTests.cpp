// The view and UCS guards through the host's VIEW, ZOOM and UCS commands,
// and the CUcs frame.
#include <gtest/gtest.h>

#include <cmath>

#include "common/CUcs.h"
#include "common/clDialogPickGuard.h"
#include "common/clAutoCadUCS.h"
#include "common/clTempCADViewport.h"
#include "db/db.h"
#include "ed/aced.h"
#include "ed/acedTrans.h"
#include "ed/selset.h"
#include "gi/giviewports.h"
#include "mfc/acadframe.h"
#include "mfc/cdialog.h"
#include "mfc/tests/mfcTestSupport.h"
#include "testing/dbFixture.h"

namespace {

// Scoped guards change the host's UCS, view or window states, and the tests compare the host
// before, within and after the scope. A guard saves the present state under a temporary name when
// it is built, and its destructor restores that state and removes the name. The inner braces
// therefore matter: the checks after them rely on the destructor having run. The last test needs
// no drawing and checks the CUcs frame's axes and point conversions by themselves.
class ViewUcs : public DbFixture {
protected:
    // The X axis is enough to see a turn about Z, which is the turn these tests make.
    static AcGeVector3d ucsX() {
        AcGePoint3d o;
        AcGeVector3d x, y;
        hostGetCurrentUcs(o, x, y);
        return x;
    }
};

TEST_F(ViewUcs, GuardsGetTheirOwnNamesAndPutTheUcsBack) {
    {
        // Both guards are alive together, so a shared name would let one overwrite the other's
        // saved UCS. They are destroyed in reverse order, the second before the first.
        clAutoCadUCS first(1), second(1);
        EXPECT_STRNE(first.temporaryName(), second.temporaryName());
        EXPECT_EQ(clAutoCadUCS::ucsExists(first.temporaryName()), 1);
        EXPECT_EQ(second.rotateBy(30, AcGeVector3d(0, 0, 1)), RTNORM);
        EXPECT_NEAR(ucsX().y, std::sin(M_PI / 6), 1e-12);
        const AcGeVector3d before = ucsX();
        // A zero axis gives no rotation: the call answers RTNONE and the UCS stays at the 30
        // degrees already set.
        EXPECT_EQ(second.rotateBy(30, AcGeVector3d(0, 0, 0)), RTNONE);
        EXPECT_TRUE(ucsX().isEqualTo(before));
    }
    EXPECT_TRUE(ucsX().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(hostNamedUcsNames().empty());
}

TEST_F(ViewUcs, GuardRestoresInItsViewportAndLeavesTheCurrentOne) {
    hostAddViewport(AcGeVector3d::kZAxis);  // number 3
    {
        clAutoCadUCS guard(1);
        guard.rotateBy(90, AcGeVector3d(0, 0, 1));
        // The current viewport changes while the guard for viewport 1 is alive, so its destructor
        // has to restore there and still leave 3 current.
        ASSERT_TRUE(hostSetCurrentViewport(3));
    }
    resbuf rb;
    ASSERT_EQ(acedGetVar(L"cvport", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 3);
    EXPECT_TRUE(ucsX().isEqualTo(AcGeVector3d::kXAxis));
}

TEST_F(ViewUcs, ZoomToASetCoversBothEntitiesAtTheScreensAspect) {
    const AcDbObjectId tall = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 1000, 0)));
    const AcDbObjectId wide = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 10, 0)));
    ads_name one, set;
    acdbGetAdsName(one, tall);
    {
        clTempCADViewport view(one, 1.0, 1);
        // The box is 10 x 1000. At 1280 x 800 a height of 1000 shows a width of 1600, so the
        // height decides.
        EXPECT_NEAR(hostCurrentViewport().viewSize, 1000.0, 1e-9);  // tall and narrow: its height
        EXPECT_NEAR(hostCurrentViewport().target.y, 500.0, 1e-9);
        ASSERT_EQ(acedSSAdd(one, nullptr, set), RTNORM);
        ads_name other;
        acdbGetAdsName(other, wide);
        acedSSAdd(other, set, set);
        view.setViewTo(set, 1.0);
        // Wide and flat: enlarged to the screen's 1280 x 800.
        EXPECT_NEAR(hostCurrentViewport().viewSize, 800.0 * 4000.0 / 1280.0, 1e-6);
        EXPECT_NEAR(hostCurrentViewport().target.x, 2000.0, 1e-9);
        // The test frees its own set here, so the count of 0 at the end also covers sets the guard
        // made.
        acedSSFree(set);
    }
    // The view comes back and the temporary one is gone.
    EXPECT_NEAR(hostCurrentViewport().viewSize, 297.0, 1e-9);
    EXPECT_TRUE(hostNamedViewNames().empty());
    EXPECT_EQ(hostLiveSelectionSets(), 0);
}

TEST_F(ViewUcs, PickGuardHidesTheDialogsAndShowsThemAgain) {
    MemoryResources resources(L"pickguard");
    resources.add(dialogTemplate(300, L"First", {control(1, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"OK")}));
    resources.add(dialogTemplate(301, L"Second", {control(1, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"OK")}));
    CDialog first(300), second(301);
    ASSERT_TRUE(first.CreateFromTemplate(nullptr));
    ASSERT_TRUE(second.CreateFromTemplate(nullptr));
    CWnd* main = acedGetAcadFrame();
    // Starting from a disabled frame shows that the guard puts back the earlier state and does not
    // simply enable the window.
    main->EnableWindow(FALSE);  // as while a dialog is up
    CArray<CWnd*, CWnd*> dialogs;
    dialogs.Add(&first);
    dialogs.Add(&second);
    {
        clDialogPickGuard guard(dialogs);
        EXPECT_TRUE(main->IsWindowEnabled());
        EXPECT_FALSE(first.IsWindowVisible());
        EXPECT_FALSE(second.IsWindowEnabled());
        EXPECT_EQ(hostNamedViewNames().size(), 1u);
    }
    EXPECT_FALSE(main->IsWindowEnabled());
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_TRUE(first.IsWindowEnabled());
    EXPECT_TRUE(hostNamedViewNames().empty());
    // The windows are destroyed while their CDialog objects still exist.
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST(CUcsFrame, AxesFromAZDirectionAndTheIdentity) {
    CUcs ucs;
    EXPECT_EQ(ucs.IsIdentity(), 1);
    AcGePoint3d plan;
    ucs.GetPlanOrigin(plan);
    EXPECT_TRUE(plan.isEqualTo(AcGePoint3d(0, 0, 1)));
    ucs.SetFromZAxis(AcGeVector3d(0, 0, 1));
    EXPECT_EQ(ucs.IsIdentity(), 1);
    // X is world Z cross the new Z: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Y is then Z cross X.
    ucs.SetFromZAxis(AcGeVector3d(1, 0, 0));
    AcGeVector3d x, y;
    ucs.GetXAxis(x);
    ucs.GetYAxis(y);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(y.isEqualTo(AcGeVector3d(0, 0, 1)));
    // World Z would give an X axis along Y here; crossing world Y with this direction gives about
    // (1, 0, -0.01).
    ucs.SetFromZAxis(AcGeVector3d(0.01, 0, 1));  // near Z: the world Y branch
    ucs.GetXAxis(x);
    EXPECT_GT(x.x, 0.99);
    AcGeMatrix3d m;
    // The identity test has no tolerance: even 1e-12 off the diagonal counts.
    m.entry[0][1] = 1e-12;
    ucs.SetMatrix(m);
    EXPECT_EQ(ucs.IsIdentity(), 0);
    CUcs frame;
    // Three points on one line fix no plane, so the frame is refused.
    EXPECT_EQ(frame.SetFromThreePoints(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)), 0);
    ASSERT_EQ(frame.SetFromThreePoints(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 1, 0), AcGePoint3d(4, 0, 0)), 1);
    AcGePoint3d local, world;
    frame.ToWorld(AcGePoint3d(1, 0, 0), world, false);
    // The origin is (5, 0, 0) and X points to the second point, so local (1, 0, 0) is (5, 0, 0) +
    // (0, 1, 0).
    EXPECT_TRUE(world.isEqualTo(AcGePoint3d(5, 1, 0)));
    frame.ToLocal(world, local, false);
    EXPECT_TRUE(local.isEqualTo(AcGePoint3d(1, 0, 0)));
}

}  // namespace
