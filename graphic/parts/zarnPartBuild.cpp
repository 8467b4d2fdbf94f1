/*
 * Checks a part's inputs, converts them to drawing units, supplies the turned frames and circle
 * sections a mesh is built on, and passes the finished mesh to the part. A build runs
 * zarnCheckBuildInputs and zarnStartBuild first, then zarnSubdivide, whose line count goes through
 * zarnMeshFits before any vertex is added, and zarnHandOver near the end. Lengths are millimetres
 * until zarnStartBuild converts them. The section values outlive a build in a static store that
 * later builds draw on.
 */
#include "graphic/parts/zarnPartBuild.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "ed/commands.h"
#include "graphic/core/clUnit.h"
#include "graphic/recess/recessSettings.h"
#include "graphic/recess/recessSubdivision.h"
#include "ut/acutprint.h"

bool zarnCheckBuildInputs(clZarnRootGraphic4& part, const ACHAR* typeCode, bool usesSegments,
                          bool usesSecondFrame) {
    if (usesSegments) {
        const int n = part.getSegmentCount();
        if (n < 1 || n > kZarnMaxSegments) {
            acutPrintf(L"\n Part %ls not built: segment count %d is outside 1 to %d.\n", typeCode, n,
                       kZarnMaxSegments);
            return false;
        }
    }
    for (int i = 3; i <= 5; ++i) {
        const double v = part.getParam(i);
        // NaN compares false with everything and would slip past the bound alone, hence isfinite.
        // Exactly 1000000 is refused, while a negative value passes here.
        if (!std::isfinite(v) || v >= kZarnMaxDimensionMm) {
            acutPrintf(L"\n Part %ls not built: dimensions A, B and L must be finite and below "
                       L"1000000 mm.\n",
                       typeCode);
            return false;
        }
    }
    // The first triple stands before the second, so the loop bound of 3 or 6 decides which frames
    // are checked.
    const AcGePoint3d frame[6] = {part.origin(),       part.xAxisPoint(),       part.planePoint(),
                                  part.secondOrigin(), part.secondXAxisPoint(), part.secondPlanePoint()};
    for (int i = 0; i < (usesSecondFrame ? 6 : 3); ++i) {
        const AcGePoint3d& p = frame[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            acutPrintf(L"\n Part %ls not built: its frame points must be finite.\n", typeCode);
            return false;
        }
    }
    return true;
}

bool zarnListStaysPending(clZarnRootGraphic4& part) {
    const Adesk::Int16 flag = part.bodyFlag();
    return part.getEmitFlag() == 1 || flag == clZarnRootGraphic4::kDeferredPFace ||
           flag == clZarnRootGraphic4::kNoRepresentation;
}

bool zarnMeshFits(const ACHAR* typeCode, double vertices, bool pending) {
    // A list bound for the shell must also fit the part's buffer, so the smaller limit holds
    // there. The count arrives as a double so that a huge or infinite number of strokes still
    // compares correctly; NaN fails the comparison and is refused too.
    const int limit = pending ? kZarnMaxPFaceVertices
                              : std::min(kZarnMaxPFaceVertices, zarnShellBuffer::kCapacity);
    if (vertices <= limit) return true;
    acutPrintf(L"\n Part %ls not built: its mesh would need %.0f vertices, more than %d.\n", typeCode,
               std::isfinite(vertices) ? vertices : 1e300, limit);
    return false;
}

int zarnHandOver(clZarnRootGraphic4& part, const zarnPartMesh& mesh, bool pending) {
    if (pending) {
        zarnPendingList list;
        // A list that could not be built is dropped here, before the part is touched.
        if (!mesh.pfaceList(list)) return 0;
        part.setPendingList(std::move(list));
        return 1;
    }
    part.usePFaceRepresentation();
    ZarnPFace4& pface = part.pfaceMember();
    pface.setEdgeFlagsMode(1);
    mesh.createShell(pface);
    return 1;
}

void zarnWritePointKey(clZarnRootGraphic4& part, const ACHAR* key, const zarnPointList& points) {
    // The list is the key's store: one copy instead of an insertion per item.
    part.deleteKey(kZarnKeyedApp, key);
    if (zarnPointList* stored = part.keyedData().pointList(key)) *stored = points;
}

zarnStrokeSettings::zarnStrokeSettings() {
    // The order of divideRecessLength: the unit, then the two items.
    double scale = 1.0;
    queryUnit(&unitCode, &scale);
    distanceMm = readRecessReal(kRecessDistanceItem, kRecessDefaultDistance);
    minimumCount = readRecessReal(kRecessCountItem, kRecessDefaultCountReal);
}

zarnStrokes zarnSubdivide(const zarnStrokeSettings& settings, double length) {
    // As mm2unit and unit2mm convert, with the code read once for the build.
    const double code = static_cast<double>(convertingUnitCode(settings.unitCode));
    zarnStrokes s;
    double stepMm = 0.0;
    // The settings are in millimetres, so the length is multiplied by the code and the step
    // divided by it again: with a code of 10, a length of 5 is subdivided as 50 and a step of 25
    // comes back as 2.5.
    subdivideRecessLength(length * code, settings.distanceMm, settings.minimumCount, stepMm, s.count);
    s.step = stepMm / code;
    // Strokes are the j from 0 with j < count: 3.2 gives four (0 to 3), 4.0 also four, and 0.4
    // still one. A count that is not finite becomes HUGE_VAL, which zarnMeshFits refuses before it
    // can be cast to int.
    s.lines = std::isfinite(s.count) ? std::max(1.0, std::ceil(s.count)) : HUGE_VAL;
    return s;
}

clCoordFrame zarnFrameThrough(const clCoordFrame& f, const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                              const AcGePoint3d& planePoint) {
    AcGePoint3d o, x, p;
    f.toWorld(origin, o, 0);
    f.toWorld(xAxisPoint, x, 0);
    f.toWorld(planePoint, p, 0);
    return zarnFrameFromPoints(o, x, p);
}

clCoordFrame zarnRingFrame(const clCoordFrame& f0, double t) {
    AcGePoint3d o, x, z;
    f0.toWorld(AcGePoint3d(0, 0, 0), o, 0);
    f0.toWorld(AcGePoint3d(100, 0, 0), x, 0);
    f0.toWorld(AcGePoint3d(0, 0, 100), z, 0);
    // The third point lies on z0, so the new y axis runs along z0 and a circle drawn in the new xy
    // plane has its axis along y0.
    const clCoordFrame f1 = zarnFrameFromPoints(o, x, z);
    if (t == 0.0) return f1;
    AcGePoint3d moved;
    f1.toWorld(AcGePoint3d(-t, 0, 0), moved, 0);
    // The other two points can stay: moving the origin back along x0 leaves x ahead of it and z in
    // the same plane, so the axes do not turn.
    return zarnFrameFromPoints(moved, x, z);
}

clCoordFrame zarnShiftedFrame(const clCoordFrame& f0, double a) {
    return zarnFrameThrough(f0, AcGePoint3d(a, 0, 0), AcGePoint3d(a + 1000, 0, 0), AcGePoint3d(a, 100, 0));
}

clCoordFrame zarnRaisedFrame(const clCoordFrame& frame, double h) {
    return zarnFrameThrough(frame, AcGePoint3d(0, 0, h), AcGePoint3d(1000, 0, h), AcGePoint3d(0, 1000, h));
}

zarnSections::zarnSections(int steps) : m(steps) {
    struct Kept {
        int m = 0;
        std::shared_ptr<const std::vector<double>> values;
    };
    static std::array<Kept, 4> kept;  // the latest first
    static_assert(kZarnMaxSegments < INT_MAX / 4, "2 (m + 1) values fit an int");
    // An unused slot has no values, so the pointer is tested as well as the count.
    auto found = std::find_if(kept.begin(), kept.end(), [this](const Kept& k) { return k.values && k.m == m; });
    if (found == kept.end()) {
        const size_t n = static_cast<size_t>(m + 1);
        auto values = std::make_shared<std::vector<double>>(2 * n);
        // The division needs m above zero, which a segment count of at least 1 gives.
        const double step = 2.0 * M_PI / m;
        for (int i = 0; i <= m; ++i) {
            const double angle = M_PI / 2.0 + i * step;
            (*values)[static_cast<size_t>(i)] = std::cos(angle);
            (*values)[n + static_cast<size_t>(i)] = std::sin(angle);
        }
        // Each use moves its slot to the front, so the last slot is the one unused for longest and
        // is overwritten.
        found = kept.end() - 1;
        found->m = m;
        found->values = std::move(values);
    }
    // With 8, 16, 24 and 32 kept, asking for 24 leaves the order 24, 8, 16, 32.
    std::rotate(kept.begin(), found, found + 1);
    // This share keeps the two raw pointers valid even after the slot is overwritten for another
    // count.
    m_values = kept.front().values;
    cosines = m_values->data();
    sines = cosines + (m + 1);
}

bool zarnStartBuild(clZarnRootGraphic4& part, const zarnBuildStart& start, zarnPointList& gripPoints,
                    zarnPointList& profPoints, zarnBuildFrame& out) {
    (void)part.getParam(2);
    double a = part.getParam(3), b = part.getParam(4), l = part.getParam(5) + start.extraLengthMm;
    double t = start.wallMm;
    // Emptied before computeInsertPoints, because the points it contributes come first in the
    // lists and must survive.
    gripPoints.setLogicalLength(0);
    profPoints.setLogicalLength(0);
    gripPoints.setPhysicalLength(start.gripRoom);
    profPoints.setPhysicalLength(start.profRoom);
    if (part.computeInsertPoints() == 0) return false;
    if (start.setsWorldUcs) acedCommand(RTSTR, L"._UCS", RTSTR, L"_World", RTNONE);
    AcGePoint3d auxA, auxB;
    if (!out.f0.rebuildFromThreePointsWithAxes(part.origin(), part.xAxisPoint(), part.planePoint(),
                                                auxA, auxB)) {
        acutPrintf(L"%ls", start.collinearMessage);
        return false;
    }
    mm2unit(getUnitInstance(), 4, &a, &b, &l, &t);
    // Written as a negated test so that NaN is refused as well. Here l already contains the extra
    // length, so it does not tell whether L itself was above zero.
    if (!(a > 0.0 && b > 0.0 && l > 0.0)) {
        if (start.saysDimensions) acutPrintf(L"(A <= 0. || B <= 0. || L <= 0.)\n");
        return false;
    }
    out.a = a;
    out.b = b;
    out.l = l;
    out.t = t;
    return true;
}

void zarnAddTubeWall(zarnPartMesh& mesh, const clCoordFrame& frame, const zarnSections& sec, double r,
                     double q, double l, zarnPointList& prof) {
    // Taken from the current count, so the wall can follow vertices already in the mesh. For m = 8
    // it adds 45 vertices and 32 quads.
    const int first = mesh.vertexCount() + 1;
    for (int i = 0; i <= sec.m; ++i) {
        const double c = sec.cosines[i], s = sec.sines[i];
        const int v = mesh.add(frame, r * c, r * s, -l / 2);
        mesh.add(frame, r * c, r * s, l / 2);
        mesh.add(frame, q * c, q * s, l / 2);
        mesh.add(frame, q * c, q * s, -l / 2);
        mesh.add(mesh.vertex(v));
        prof.append(mesh.vertex(v));
    }
    for (int k = 0; k < sec.m; ++k)
        for (int j = 0; j < 4; ++j) {
            // Edge j of section k is joined to the same edge five numbers on: with first = 1, k =
            // 1 and j = 3 the quad is 9, 10, 15, 14.
            const int a = first + 5 * k + j;
            mesh.quad(a, a + 1, a + 6, a + 5);
        }
}

void zarnAppendQuadrants(const clCoordFrame& frame, double r, zarnPointList& points) {
    const double q[4][2] = {{0, -r}, {0, r}, {-r, 0}, {r, 0}};
    for (const auto& p : q) {
        AcGePoint3d w;
        frame.toWorld(AcGePoint3d(p[0], p[1], 0), w, 0);
        points.append(w);
    }
}
