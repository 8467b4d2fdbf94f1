// Crossings of the host's curves (lines, polylines with bulges, arcs,
// circles) by intersectWith, and acdbInters of two lines.
#include <gtest/gtest.h>

#include <cmath>

#include "db/dbcurves.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbucs.h"
#include "testing/dbFixture.h"

namespace {

struct CrossCase {
    const char* name;
    int first, second;  // curve kinds below
    AcDb::Intersect type;
    int crossings;
};

// 0 the line (-10,0)-(10,0); 1 the circle at the origin of radius 5; 2 the
// upper half arc of radius 5; 3 the short line (12,-1)-(12,1); 4 a polyline
// from (-5,-5) to (5,-5) with bulge 1 (a lower half circle of radius 5
// round the origin) and on to (5,5); 5 a line above the plane crossing it
// at (0,-5).
AcDbEntity* curve(int kind) {
    switch (kind) {
    case 0: return new AcDbLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0));
    case 1: return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
    case 2: return new AcDbArc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5, 0, M_PI);
    case 3: return new AcDbLine(AcGePoint3d(12, -1, 0), AcGePoint3d(12, 1, 0));
    case 4: {
        auto* p = new AcDbPolyline();
        p->addVertexAt(0, AcGePoint2d(-5, 0), 1.0);
        p->addVertexAt(1, AcGePoint2d(5, 0));
        p->addVertexAt(2, AcGePoint2d(5, 5));
        return p;
    }
    default: return new AcDbLine(AcGePoint3d(0, -5, -3), AcGePoint3d(0, -5, 3));
    }
}

class CurveCrossings : public DbFixture, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CurveCrossings, CountAsDrawn) {
    AcDbEntity* a = curve(GetParam().first);
    AcDbEntity* b = curve(GetParam().second);
    AcGePoint3dArray points;
    EXPECT_EQ(a->intersectWith(b, GetParam().type, points), Acad::eOk);
    EXPECT_EQ(points.length(), GetParam().crossings);
    for (int i = 0; i < points.length(); ++i) EXPECT_TRUE(std::isfinite(points[i].x));
    delete a;
    delete b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveCrossings,
    ::testing::Values(CrossCase{"lineCircle", 0, 1, AcDb::kOnBothOperands, 2},
                      CrossCase{"lineArcEnds", 0, 2, AcDb::kOnBothOperands, 2},
                      CrossCase{"shortLineMisses", 0, 3, AcDb::kOnBothOperands, 0},
                      CrossCase{"shortLineExtended", 0, 3, AcDb::kExtendArg, 0},
                      CrossCase{"firstLineExtended", 0, 3, AcDb::kExtendThis, 1},
                      CrossCase{"circleArc", 1, 2, AcDb::kOnBothOperands, 0},  // the same circle: no single crossing
                      // The bulge's two ends; (5, 0), where the straight segment starts, once.
                      CrossCase{"lineBulge", 0, 4, AcDb::kOnBothOperands, 2},
                      CrossCase{"throughThePlane", 4, 5, AcDb::kOnBothOperands, 1},
                      CrossCase{"arcLineExtended", 2, 3, AcDb::kExtendBoth, 0},
                      CrossCase{"circleShortLine", 1, 3, AcDb::kExtendArg, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Inters, BoundedAndUnboundedCrossings) {
    ads_point a1 = {0, 0, 0}, a2 = {10, 0, 0}, b1 = {5, -5, 0}, b2 = {5, -1, 0}, r;
    EXPECT_EQ(acdbInters(a1, a2, b1, b2, 1, r), RTNONE);
    ASSERT_EQ(acdbInters(a1, a2, b1, b2, 0, r), RTNORM);
    EXPECT_DOUBLE_EQ(r[X], 5);
    EXPECT_DOUBLE_EQ(r[Y], 0);
    ads_point c1 = {0, 1, 0}, c2 = {10, 1, 0};
    EXPECT_EQ(acdbInters(a1, a2, c1, c2, 0, r), RTNONE);  // parallel
    ads_point d1 = {5, 0, 1}, d2 = {5, 1, 1};
    EXPECT_EQ(acdbInters(a1, a2, d1, d2, 0, r), RTNONE);  // skew
    EXPECT_EQ(acdbInters(a1, a1, b1, b2, 0, r), RTERROR);
    ads_point e1 = {10, -3, 0}, e2 = {10, 3, 0};
    EXPECT_EQ(acdbInters(a1, a2, e1, e2, 1, r), RTNORM);  // at an end
}

}  // namespace
