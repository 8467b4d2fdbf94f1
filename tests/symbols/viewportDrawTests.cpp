// The view-dependent drawing of the parts: which views show a symbol, the
// polyface or nothing, the symbol height from the recess settings, the
// viewports that clip, and the views written by SVGOUT.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RaventoNew/xrecordItems.h"
#include "graphic/core/zarnModelSpace.h"
#include "symbolsFixture.h"

namespace {

// A part with a one-triangle polyface, drawn as the body unless asked.
void giveShell(clZarnRootGraphic4* part) {
    PFaceList list;
    list.point(0, 0, 0).point(700, 0, 0).point(0, 100, 0).text().face({1, 2, 3}).text();
    part->pfaceMember().CreateShell(list.get());
}

bool drewShell(const ViewDrawing& d) {
    for (const GiCall& c : d.others)
        if (c.kind == GiCallKind::kShell) return true;
    return false;
}

class ViewportDraw : public SymbolsTest {};

TEST_F(ViewportDraw, PrincipalViewsDrawSymbolsObliqueViewsThePolyface) {
    struct Case {
        const ACHAR* type;
        AcGeVector3d view;
        bool body;  // the part's representation is its body
        bool symbol, shell;
    };
    const Case cases[] = {
        {L"PRC", {1, -1, 1}, false, false, false},
        {L"PRC", {0, 0, 1}, false, false, false},
        {L"XRE", {1, -1, 1}, true, false, true},
        {L"XRW", {1, -1, 1}, false, false, true},
        {L"XRE", {0, 0, -1000}, true, true, false},  // from below: the Z view
        {L"XRX", {0, 1e-5, 1}, false, true, false},  // parallel within the host's 1e-4
        {L"XRX", {0, 1e-3, 1}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hostNarrow(c.type) + " " + std::to_string(c.view.y));
        PartPtr part = recessPart(c.type, 300, 200, 700, alongX());
        giveShell(part.get());
        if (c.body) part->useBodyRepresentation();
        else part->usePFaceRepresentation();
        const ViewDrawing d = drawIn(part.get(), viewAlong(c.view));
        EXPECT_EQ(!d.outlines.empty(), c.symbol);
        EXPECT_EQ(drewShell(d), c.shell);
        if (!c.symbol) {
            EXPECT_TRUE(d.cache.empty());
        }
    }
}

TEST_F(ViewportDraw, SymbolsAreLiftedByTheStoredHeightTowardTheCamera) {
    // A drawing opened after the module's load check has no settings.
    hostNewDrawing();
    PartPtr part = recessPart(L"XRE", 250, 0, 700, alongX());
    double h = -1;
    EXPECT_FALSE(readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, kRecessHeightItem, h));
    // A drawing without the height gets it as 0.0: its symbols lie flat.
    drawIn(part.get(), viewAlong({0, 0, 1}));
    ASSERT_TRUE(readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, kRecessHeightItem, h));
    EXPECT_EQ(h, 0.0);

    struct Case {
        AcGeVector3d view;
        AcGeVector3d lift;
    };
    const Case cases[] = {{{0, 0, 1}, {0, 0, 50}}, {{0, 0, -1}, {0, 0, -50}},
                          {{-1, 0, 0}, {-50, 0, 0}}, {{0, 1, 0}, {0, 50, 0}}};
    for (const Case& c : cases) {
        setSymbolHeight(0.0);
        const ViewDrawing flat = drawIn(part.get(), viewAlong(c.view));
        setSymbolHeight(50.0);
        const ViewDrawing lifted = drawIn(part.get(), viewAlong(c.view));
        ASSERT_EQ(lifted.strokes.size(), flat.strokes.size());
        ASSERT_EQ(lifted.cache.size(), flat.cache.size());
        ASSERT_FALSE(flat.cache.empty());
        for (size_t i = 0; i < flat.strokes.size(); ++i) {
            EXPECT_TRUE(lifted.strokes[i].from.isEqualTo(flat.strokes[i].from + c.lift));
            EXPECT_TRUE(lifted.strokes[i].to.isEqualTo(flat.strokes[i].to + c.lift));
        }
        // The cache holds the lifted ends, which the snaps find.
        for (size_t i = 0; i < flat.cache.size(); ++i)
            EXPECT_TRUE(lifted.cache[i].isEqualTo(flat.cache[i] + c.lift)) << i;
    }
}

// Front plane at eye z 0, back plane at -1000; the view is the top view, so
// eye z is world z.
TEST_F(ViewportDraw, ClippingViewportsShowPartsCrossingTheFrontPlaneFlat) {
    setSymbolHeight(50.0);
    struct Case {
        bool front, back;
        double z0, z3;
        bool symbol, marker;
    };
    const Case cases[] = {
        {true, true, 100, 50, false, false},
        {true, true, 100, -50, true, false},
        {true, true, -50, 100, true, false},
        {true, true, -2000, -1500, false, false},
        {true, false, -500, -600, true, false},  // between the planes
        {false, true, 300, 300, true, true},     // back plane alone: marked
        {false, false, 300, 300, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.z0) + " " + std::to_string(c.z3));
        PartPtr part = recessPart(L"XRX", 300, 200, 700, alongX(c.z0, c.z3));
        HostViewport view = viewAlong({0, 0, 1});
        view.frontClip = c.front;
        view.backClip = c.back;
        view.frontClipValue = 0.0;
        view.backClipValue = -1000.0;
        const ViewDrawing d = drawIn(part.get(), view);
        EXPECT_EQ(!d.outlines.empty(), c.symbol);
        // A clipping view draws a built part (six "geo" points) without lift.
        const double lift = (c.front || c.back) ? 0.0 : 50.0;
        if (c.symbol) {
            EXPECT_DOUBLE_EQ(d.outlines.front().from.z, c.z0 + lift);
        }
        bool arc = false, ring = false;
        for (const GiCall& call : d.others) {
            if (call.kind == GiCallKind::kCircularArcThreePoint) {
                arc = true;
                EXPECT_EQ(call.arcType, kAcGiArcChord);
                EXPECT_EQ(call.traits.fillType, kAcGiFillAlways);
            }
            if (call.kind == GiCallKind::kPolyline && call.points.size() == 13) {
                ring = true;
                EXPECT_EQ(call.traits.fillType, kAcGiFillNever);
                // Half the marker's 100 mm across the part axis, 1 mm before it.
                EXPECT_NEAR(call.points[0].distanceTo(AcGePoint3d(-1, 0, c.z0)), 50.0, 1e-9);
                EXPECT_NEAR(call.points[0].x, -1.0, 1e-9);
            }
        }
        EXPECT_EQ(arc, c.marker);
        EXPECT_EQ(ring, c.marker);
    }
}

TEST_F(ViewportDraw, PartsTooShortForTheirSymbolDrawNothing) {
    // Five numeric parameters, or fewer than four "geo" points (also in a
    // clipping view, which reads the fourth).
    PartPtr fewParams(newPart());
    fewParams->setTypeCode(L"XRE");
    for (double v : {0.0, 0.0, 0.0, 250.0, 0.0}) fewParams->addParam(v);
    for (const AcGePoint3d& p : alongX()) fewParams->customXformPoints().append(p);
    PartPtr fewPoints = recessPart(L"XRX", 300, 200, 700, {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
    HostViewport clipping = viewAlong({0, 0, 1});
    clipping.frontClip = true;
    for (clZarnRootGraphic4* part : {fewParams.get(), fewPoints.get()}) {
        for (const HostViewport& view : {viewAlong({0, 0, 1}), clipping}) {
            const ViewDrawing d = drawIn(part, view);
            EXPECT_TRUE(d.outlines.empty() && d.strokes.empty() && d.others.empty());
            EXPECT_TRUE(d.cache.empty());
        }
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The SVG document's entity groups: per group, its <polyline>s and <line>s.
struct GroupCounts {
    int polylines = 0, lines = 0;
};
std::vector<GroupCounts> groupsOf(const std::string& svg) {
    std::vector<GroupCounts> out;
    for (size_t at = svg.find("<g id=\"entity-"); at != std::string::npos;) {
        const size_t next = svg.find("<g id=\"entity-", at + 1);
        const std::string group = svg.substr(at, next == std::string::npos ? std::string::npos : next - at);
        out.push_back({occurrences(group, "<polyline"), occurrences(group, "<line")});
        at = next;
    }
    return out;
}

// Built recess parts of the five types side by side in model space: the
// three principal views show a symbol of each, the oblique one their meshes.
TEST_F(ViewportDraw, SvgViewsShowSymbolsAlongTheAxesAndThePolyfaceObliquely) {
    const wchar_t* const types[] = {L"XRC", L"XRE", L"XRW", L"XRX", L"XRY"};
    double x = 0.0;
    for (const wchar_t* type : types) {
        PartPtr part(make<clZarnRootGraphic4>((std::wstring(L"clMrvSanmrv") + type).c_str()));
        ASSERT_TRUE(part);
        part->setTypeCode(type);
        for (double v : {0.0, 0.0, 0.0, 300.0, 200.0, 700.0}) part->addParam(v);
        part->setFramePoints(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 100, 0, 0), AcGePoint3d(x, 100, 0));
        ASSERT_EQ(part->buildGeometry(), 1) << hostNarrow(type);
        AcDbObjectId id;
        appendToModelSpace(part.get(), id);
        ASSERT_FALSE(id.isNull());
        part.release();  // the drawing owns it
        x += 1500.0;
    }
    for (const wchar_t* view : {L"Top", L"Front", L"Side", L"Iso"}) {
        SCOPED_TRACE(hostNarrow(view));
        const std::string path = scratchDir() + "/" + hostNarrow(view) + ".svg";
        EXPECT_EQ(runCommand(L"SVGOUT", {view, hostWiden(path)}), RTNORM);
        const std::vector<GroupCounts> groups = groupsOf(readFile(path));
        ASSERT_EQ(groups.size(), 5u);
        const bool oblique = std::wstring(view) == L"Iso";
        for (size_t i = 0; i < groups.size(); ++i) {
            // A symbol is at least four outline sides and a hatch.
            if (oblique) EXPECT_EQ(groups[i].polylines, 0) << i;
            else EXPECT_GT(groups[i].polylines, 5) << i;
            EXPECT_EQ(groups[i].lines > 0, oblique) << i;
        }
    }
}

}  // namespace
