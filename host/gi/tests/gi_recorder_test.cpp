// The recorder and the host's draw of an entity: call order, the traits each
// call saw, the world-then-viewport fallback, abort and damaged shells.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gi/gi.h"

namespace {

// A drawable whose drawing is given by the test.
class ScriptedDrawable : public AcGiDrawable {
public:
    // By default the drawable records nothing and answers true, so the host goes on to no viewport
    // drawing; a test replaces only the callbacks it needs.
    std::function<bool(AcGiWorldDraw*)> world = [](AcGiWorldDraw*) { return true; };
    std::function<void(AcGiViewportDraw*)> viewport = [](AcGiViewportDraw*) {};
    std::function<void(AcGiDrawableTraits*)> attributes = [](AcGiDrawableTraits*) {};
    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override { return world(wd); }
    void viewportDraw(AcGiViewportDraw* vd) override { viewport(vd); }
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* t) override {
        attributes(t);
        // No flags are reported to the host; what matters is which setters the callback ran on the
        // traits.
        return 0;
    }
};

// The viewport list is process-wide, so it is reset on both sides of each test: before, so that
// numbering starts at the single top view 2, and after, so that views added here do not reach
// later tests.
class GiDrawTest : public ::testing::Test {
protected:
    void SetUp() override { hostResetViewports(); }
    void TearDown() override { hostResetViewports(); }
    GiRecorder rec;
};

TEST_F(GiDrawTest, CallsKeepTheirOrderAndTheTraitsTheySaw) {
    ScriptedDrawable d;
    // Runs before worldDraw, so the colour is recorded in the attributes phase and is still in
    // force when the world drawing starts.
    d.attributes = [](AcGiDrawableTraits* t) { t->setColor(3); };
    d.world = [](AcGiWorldDraw* wd) {
        AcGePoint3d line[2] = {{0, 0, 0}, {1, 0, 0}};
        wd->subEntityTraits().setSelectionMarker(1);
        wd->geometry().polyline(2, line);
        wd->subEntityTraits().setSelectionMarker(2);
        wd->subEntityTraits().setFillType(kAcGiFillAlways);
        wd->geometry().circle({0, 0, 0}, 5.0, AcGeVector3d::kZAxis);
        wd->subEntityTraits().setColor(1);
        // The arguments are centre, radius, normal, start vector, sweep angle and closure. The
        // recorded radius, start vector, sweep and closure are checked one by one at the end of
        // the test.
        wd->geometry().circularArc({0, 0, 0}, 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.5, kAcGiArcChord);
        return true;
    };
    EXPECT_TRUE(hostDrawEntity(&d, rec));

    struct Expect {
        GiCallKind kind;
        GiPhase phase;
        Adesk::UInt16 color;
        Adesk::LongPtr marker;
        AcGiFillType fill;
    };
    // Setter calls are recorded in the same sequence as geometry, and their own entry already
    // shows the new value: the first row has colour 3, the row for setColor(1) has colour 1. The
    // circle before that row keeps 3, which shows that a call holds a copy of the traits and not a
    // view of their latest state.
    const Expect expected[] = {
        {GiCallKind::kSetColor, GiPhase::kAttributes, 3, 0, kAcGiFillNever},
        {GiCallKind::kSetSelectionMarker, GiPhase::kWorldDraw, 3, 1, kAcGiFillNever},
        {GiCallKind::kPolyline, GiPhase::kWorldDraw, 3, 1, kAcGiFillNever},
        {GiCallKind::kSetSelectionMarker, GiPhase::kWorldDraw, 3, 2, kAcGiFillNever},
        {GiCallKind::kSetFillType, GiPhase::kWorldDraw, 3, 2, kAcGiFillAlways},
        {GiCallKind::kCircle, GiPhase::kWorldDraw, 3, 2, kAcGiFillAlways},
        {GiCallKind::kSetColor, GiPhase::kWorldDraw, 1, 2, kAcGiFillAlways},
        {GiCallKind::kCircularArc, GiPhase::kWorldDraw, 1, 2, kAcGiFillAlways},
    };
    // Must stop the test on a mismatch, because the loop below indexes the expected rows by the
    // recorded count.
    ASSERT_EQ(rec.calls().size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < rec.calls().size(); ++i) {
        const GiCall& c = rec.calls()[i];
        EXPECT_EQ(c.kind, expected[i].kind) << i << " " << giCallKindName(c.kind);
        EXPECT_EQ(c.phase, expected[i].phase) << i;
        EXPECT_EQ(c.traits.color, expected[i].color) << i;
        EXPECT_EQ(c.traits.selectionMarker, expected[i].marker) << i;
        EXPECT_EQ(c.traits.fillType, expected[i].fill) << i;
    }
    const GiCall& arc = rec.calls().back();
    EXPECT_EQ(arc.radius, 2.0);
    EXPECT_EQ(arc.sweepAngle, 1.5);
    EXPECT_EQ(arc.arcType, kAcGiArcChord);
    EXPECT_TRUE(arc.vector.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_EQ(rec.calls()[2].points.size(), 2u);
    // With no marker argument given to polyline, the recorded base marker is -1.
    EXPECT_EQ(rec.calls()[2].baseSubEntMarker, -1);
}

// Three viewports exist here: the default 2, then 3 and 4. A world drawing that answers true leads
// to no viewport calls, one that answers false to one call for each viewport.
TEST_F(GiDrawTest, ViewportDrawRunsPerViewportOnlyWhenWorldDrawAnswersFalse) {
    hostAddViewport({1, 0, 0});
    // The flag is set through the returned reference at once, since such a reference is valid only
    // until the list changes again.
    hostAddViewport({0, -1, 0}).frontClip = true;
    struct Case {
        bool worldAnswer;
        size_t viewportCalls;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 3}}) {
        GiRecorder r;
        ScriptedDrawable d;
        d.attributes = [](AcGiDrawableTraits* t) { t->setColor(5); };
        d.world = [&](AcGiWorldDraw* wd) {
            wd->subEntityTraits().setColor(1);  // must not leak into the viewport drawings
            return c.worldAnswer;
        };
        d.viewport = [](AcGiViewportDraw* vd) {
            AcGePoint3d cam, target;
            vd->viewport().getCameraLocation(cam);
            vd->viewport().getCameraTarget(target);
            Adesk::Boolean front, back;
            double f, b;
            vd->viewport().getFrontAndBackClipValues(front, back, f, b);
            AcGePoint3d pts[2] = {target, cam};
            // The marker carries the clip flag out of the callback into the record, where it can
            // be checked per viewport.
            vd->subEntityTraits().setSelectionMarker(front ? 99 : 7);
            vd->geometry().polyline(2, pts);
        };
        EXPECT_EQ(hostDrawEntity(&d, r), c.worldAnswer);
        std::vector<GiCall> geo = r.geometryCalls();
        ASSERT_EQ(geo.size(), c.viewportCalls);
        const AcGeVector3d dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}};
        for (size_t i = 0; i < geo.size(); ++i) {
            EXPECT_EQ(geo[i].phase, GiPhase::kViewportDraw);
            EXPECT_EQ(geo[i].viewportId, static_cast<Adesk::ULongPtr>(2 + i));
            EXPECT_EQ(geo[i].traits.color, 5) << "viewport drawing starts from the entity's attributes";
            // The camera stands at target + direction and the targets are at the origin, so the
            // second point minus the first is the viewport's direction at its full length.
            EXPECT_TRUE((geo[i].points[1] - geo[i].points[0]).isEqualTo(dirs[i])) << i;
            EXPECT_EQ(geo[i].traits.selectionMarker, i == 2 ? 99 : 7);
        }
    }
}

// A drawable drawn inside another (as a block draws its entities) gets the
// host's two calls, once per viewport from a world drawing and for the one
// view from a viewport drawing, with the camera in the coordinates of the
// pushed transform; the outer drawable's traits are as they were after it.
TEST_F(GiDrawTest, NestedDrawablesGetBothCallsSeenFromTheirCoordinates) {
    hostAddViewport({1, 0, 0});
    // Applied right to left: scale by 2, turn a quarter about Z, then move 100 along X. The inner
    // origin therefore lands at (100, 0, 0) in the world.
    const AcGeMatrix3d place = AcGeMatrix3d::translation({100, 0, 0}) *
                               AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0);
    ScriptedDrawable inner;
    inner.attributes = [](AcGiDrawableTraits* t) { t->setColor(5); };
    inner.world = [](AcGiWorldDraw*) { return false; };
    inner.viewport = [](AcGiViewportDraw* vd) {
        // The view direction and the eye z of the origin, from inside.
        AcGePoint3d cam, target;
        vd->viewport().getCameraLocation(cam);
        vd->viewport().getCameraTarget(target);
        AcGeMatrix3d toEye;
        vd->viewport().getWorldToEyeTransform(toEye);
        // The direction is normalised because the scale of 2 makes the camera distance 0.5 when
        // measured from inside. The third point is mapped to eye coordinates to show which space
        // the transform starts from.
        AcGePoint3d pts[3] = {target, target + (cam - target).normal(), toEye * AcGePoint3d(0, 0, 1)};
        vd->geometry().polyline(3, pts);
    };
    for (bool fromViewport : {false, true}) {
        SCOPED_TRACE(fromViewport ? "from a viewport drawing" : "from a world drawing");
        ScriptedDrawable outer;
        outer.attributes = [](AcGiDrawableTraits* t) { t->setColor(3); };
        // Draws the inner object under the pushed transform. The draw answers false as the inner
        // worldDraw does, and the outer colour 3 must be back although the inner attributes set 5.
        auto drawInner = [&](AcGiGeometry& g, AcGiSubEntityTraits& t) {
            g.pushModelTransform(place);
            EXPECT_FALSE(g.draw(&inner));
            g.popModelTransform();
            EXPECT_EQ(t.color(), 3);
        };
        outer.world = [&](AcGiWorldDraw* wd) {
            if (!fromViewport) drawInner(wd->geometry(), wd->subEntityTraits());
            // Answering true in the world case keeps the outer viewport drawing from running;
            // answering false in the other case lets it run, and it then draws the inner object in
            // viewport 3 only.
            return !fromViewport;
        };
        outer.viewport = [&](AcGiViewportDraw* vd) {
            if (vd->viewport().viewportId() == 3) drawInner(vd->geometry(), vd->subEntityTraits());
        };
        GiRecorder r;
        hostDrawEntity(&outer, r);
        const std::vector<GiCall> geo = r.geometryCalls();
        const AcGeVector3d seen[] = {{0, 0, 1}, {0, -1, 0}};  // top, and side turned back by a quarter
        ASSERT_EQ(geo.size(), fromViewport ? 1u : 2u);
        for (size_t i = 0; i < geo.size(); ++i) {
            // From a viewport drawing the single result belongs to viewport 3, so it is compared
            // with the second expected view.
            const size_t view = fromViewport ? 1 : i;
            EXPECT_EQ(geo[i].phase, GiPhase::kViewportDraw);
            EXPECT_EQ(geo[i].viewportId, static_cast<Adesk::ULongPtr>(2 + view));
            EXPECT_EQ(geo[i].traits.color, 5);
            // The world target (0, 0, 0) taken back through the placement: minus 100 in X gives
            // (-100, 0, 0), the quarter turn back gives (0, 100, 0), and halving gives (0, 50, 0).
            EXPECT_TRUE(geo[i].points[0].isEqualTo(AcGePoint3d(0, 50, 0))) << i;
            EXPECT_TRUE((geo[i].points[1] - geo[i].points[0]).isEqualTo(seen[view])) << i;
            // The eye is the view's: the point one unit up inside is two up in the world.
            EXPECT_NEAR(geo[i].points[2].z, view == 0 ? 2.0 : 100.0, 1e-9) << i;
        }
    }
}

TEST_F(GiDrawTest, AbortStopsRecordingAndSkipsViewports) {
    rec.setRegenAbort(true);
    ScriptedDrawable d;
    bool sawAbort = false, geometryAnswer = false, viewportRan = false;
    d.world = [&](AcGiWorldDraw* wd) {
        sawAbort = wd->regenAbort();
        AcGePoint3d p[2];
        geometryAnswer = wd->geometry().polyline(2, p);
        // False would normally start the viewport drawings, so their absence below is due to the
        // abort alone.
        return false;
    };
    d.viewport = [&](AcGiViewportDraw*) { viewportRan = true; };
    EXPECT_FALSE(hostDrawEntity(&d, rec));
    EXPECT_TRUE(sawAbort);
    // Under an abort the geometry call answers true, and nothing is recorded for it.
    EXPECT_TRUE(geometryAnswer);
    EXPECT_FALSE(viewportRan);
    EXPECT_TRUE(rec.geometryCalls().empty());
    // A null drawable is answered with false and not dereferenced.
    EXPECT_FALSE(hostDrawEntity(nullptr, rec));
}

TEST_F(GiDrawTest, ShellEdgeDataFollowsTheFaceList) {
    const AcGePoint3d pts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case {
        const char* name;
        std::vector<Adesk::Int32> faces;
        bool valid;
        int edges, faceCount;
    };
    // Each face is a count followed by that many vertex indices, and contributes as many edges as
    // its count. A negative count marks a hole whose size is the absolute value: 4 and -3 give 7
    // edges, and the hole adds to the face count. Counting stops at the first damaged face but
    // keeps the ones before it, so the list whose second count is 5 with two indices left still
    // has 3 edges and 1 face.
    const Case cases[] = {
        {"two triangles", {3, 0, 1, 2, 3, 0, 2, 3}, true, 6, 2},
        {"one quad", {4, 0, 1, 2, 3}, true, 4, 1},
        {"hole count is negative", {4, 0, 1, 2, 3, -3, 0, 1, 2}, true, 7, 2},
        {"count runs past the list", {3, 0, 1, 2, 5, 0, 1}, false, 3, 1},
        {"index beyond the vertices", {3, 0, 1, 9}, false, 0, 0},
        {"negative index", {3, 0, -1, 2}, false, 0, 0},
        {"zero count", {0, 3, 0, 1, 2}, false, 0, 0},
        {"empty", {}, true, 0, 0},
    };
    for (const auto& c : cases) {
        GiRecorder r;
        // Sixteen entries exceed the largest case of 7 edges, so the size check below proves that
        // the recorder copies one value per counted edge.
        std::vector<Adesk::UInt8> vis(16, 1);
        std::vector<Adesk::GsMarker> markers(16);
        for (size_t i = 0; i < markers.size(); ++i) markers[i] = static_cast<Adesk::GsMarker>(i + 10);
        AcGiEdgeData edges;
        edges.setVisibility(vis.data());
        edges.setSelectionMarkers(markers.data());
        r.worldDraw().geometry().shell(4, pts, static_cast<Adesk::UInt32>(c.faces.size()), c.faces.data(), &edges);
        ASSERT_EQ(r.calls().size(), 1u) << c.name;
        const GiCall& s = r.calls()[0];
        EXPECT_EQ(s.faceListValid, c.valid) << c.name;
        EXPECT_EQ(s.edgeCount, c.edges) << c.name;
        EXPECT_EQ(s.faceCount, c.faceCount) << c.name;
        EXPECT_EQ(s.edgeVisibility.size(), static_cast<size_t>(c.edges)) << c.name;
        if (c.edges > 0) {
            // Edge i carries marker i + 10, so the last of n edges carries n + 9; for 6 edges that
            // is 15.
            EXPECT_EQ(s.edgeMarkers.back(), c.edges + 9) << c.name;
        }
        // The list is kept whole even when it is invalid, including the part after the damage.
        EXPECT_EQ(s.faceList, c.faces) << c.name;
    }
    // No vertex array with a vertex count: recorded, not read.
    GiRecorder r;
    const Adesk::Int32 tri[] = {3, 0, 1, 2};
    r.worldDraw().geometry().shell(3, nullptr, 4, tri);
    EXPECT_FALSE(r.calls()[0].faceListValid);
    EXPECT_TRUE(r.calls()[0].points.empty());
}

TEST_F(GiDrawTest, ModelTransformsComposeAndUnbalancedPopsAreHarmless) {
    AcGiWorldDraw& wd = rec.worldDraw();
    AcGePoint3d p[1] = {{1, 0, 0}};
    wd.geometry().pushModelTransform(AcGeMatrix3d::translation({10, 0, 0}));
    wd.geometry().pushModelTransform(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis));
    // The last pushed transform acts first: (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1,
    // 0).
    wd.geometry().polyline(1, p);
    wd.geometry().popModelTransform();
    wd.geometry().polyline(1, p);
    wd.geometry().popModelTransform();
    // The stack is already empty, so this pop must leave the identity in place, and the next point
    // stays at (1, 0, 0).
    wd.geometry().popModelTransform();  // one too many
    wd.geometry().polyline(1, p);
    std::vector<GiCall> geo = rec.geometryCalls();
    ASSERT_EQ(geo.size(), 3u);
    EXPECT_TRUE(geo[0].worldPoints()[0].isEqualTo({10, 1, 0}, AcGeTol()));
    EXPECT_TRUE(geo[1].worldPoints()[0].isEqualTo({11, 0, 0}));
    EXPECT_TRUE(geo[2].worldPoints()[0].isEqualTo({1, 0, 0}));
}

TEST_F(GiDrawTest, ViewportAnswersItsViewState) {
    HostViewport vp;
    vp.number = 4;
    vp.target = {1, 2, 3};
    // The length of 500 matters: viewDir answers the unit vector, while the camera location keeps
    // the full distance, 2 - 500 = -498 in Y.
    vp.direction = {0, -500, 0};
    vp.backClip = true;
    vp.backClipValue = -20;
    AcGiViewportDraw& vd = rec.viewportDraw(vp);
    EXPECT_EQ(vd.viewport().viewportId(), 4u);
    EXPECT_TRUE(vd.viewport().viewDir().isEqualTo({0, -1, 0}));
    AcGePoint3d cam;
    vd.viewport().getCameraLocation(cam);
    EXPECT_TRUE(cam.isEqualTo({1, -498, 3}));
    AcGeMatrix3d w2e;
    vd.viewport().getWorldToEyeTransform(w2e);
    // Front view: world X to the right, world Z up, eye z toward the camera.
    EXPECT_TRUE((w2e * AcGePoint3d(2, 2, 3)).isEqualTo({1, 0, 0}));
    EXPECT_TRUE((w2e * AcGePoint3d(1, 2, 4)).isEqualTo({0, 1, 0}));
    // One unit from the target toward the camera, which looks from negative Y, is eye z 1.
    EXPECT_TRUE((w2e * AcGePoint3d(1, 1, 3)).isEqualTo({0, 0, 1}));
    Adesk::Boolean f, b;
    double fv, bv;
    vd.viewport().getFrontAndBackClipValues(f, b, fv, bv);
    // Only the back plane was switched on, so the two flags must be reported independently.
    EXPECT_FALSE(f);
    EXPECT_TRUE(b);
    EXPECT_EQ(bv, -20.0);
}

}  // namespace
