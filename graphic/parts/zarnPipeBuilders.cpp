/*
 * Builds the meshes of the sleeves PRC and PRE, the tube XTT and the rectangular parts PRW, PRX
 * and PRY. Each builder checks its inputs, starts the build, counts its vertices from the
 * subdivided edges and has that count accepted before it reserves or adds anything. Vertices are
 * added in fixed blocks, outline first and stroke pairs last, and the faces are then written by
 * computed number, so a change to a block must be carried into the count and into the numbers
 * after it. The hand-over follows, and the builders that write the point keys do so after it
 * succeeds.
 */
#include "graphic/parts/zarnPipeBuilders.h"

#include <cmath>

#include "graphic/core/clUnit.h"
#include "graphic/parts/zarnPartBuild.h"
#include "ut/acutprint.h"

namespace {

// The radial lines of a fan: 25 over a quarter circle from the start angle.
constexpr int kFanLines = 25;
// 25 lines enclose 24 steps, and 24 * pi/48 is the quarter circle.
constexpr double kFanStep = M_PI / 48.0;

// To be called after zarnMeshFits has accepted the count: lines may be HUGE_VAL, which has no int
// value.
int lineCount(const zarnStrokes& s) { return static_cast<int>(s.lines); }

// cos and sin of the angles of the two fans on one end face, start + k *
// kFanStep: fixed angles, worked out once.
struct FanAngles {
    double cosines[2][kFanLines], sines[2][kFanLines];
    FanAngles(double start1, double start2) {
        const double starts[2] = {start1, start2};
        for (int f = 0; f < 2; ++f)
            for (int k = 0; k < kFanLines; ++k) {
                const double angle = starts[f] + k * kFanStep;
                cosines[f][k] = std::cos(angle);
                sines[f][k] = std::sin(angle);
            }
    }
};
const FanAngles& fanAngles(bool fansOnFirstEnd) {
    // The two fans of a face are opposite quarters: 45 to 135 and 225 to 315 degrees on the first
    // end, 135 to 225 and 315 to 405 on the second.
    static const FanAngles onFirstEnd(M_PI / 4, 5 * M_PI / 4), onSecondEnd(3 * M_PI / 4, 7 * M_PI / 4);
    return fansOnFirstEnd ? onFirstEnd : onSecondEnd;
}

// One line per vertex pair from the given number to the end.
void linesFrom(zarnPartMesh& mesh, int first) {
    // From 11 with 14 vertices the lines are 11-12 and 13-14. The bound on v + 1 leaves out a last
    // vertex without a partner.
    for (int v = first; v + 1 <= mesh.vertexCount(); v += 2) mesh.line(v, v + 1);
}

// The sleeves and the rectangular parts have no representation of their
// own: their list always stays pending for the PFACE command.
int handOverPending(clZarnRootGraphic4& part, const zarnPartMesh& mesh) {
    // Cleared first, because zarnListStaysPending reads the part's body flag. The callers have
    // already tested their size against the pending limit, which leaves out the shell's buffer.
    part.clearRepresentation();
    return zarnHandOver(part, mesh, zarnListStaysPending(part));
}

void writeGripAndProf(clZarnRootGraphic4& part, const zarnPointList& grips, const zarnPointList& prof) {
    zarnWritePointKey(part, zarnKeys::kGrip, grips);
    zarnWritePointKey(part, zarnKeys::kProf, prof);
}

// The 20 vertices of two box outlines centred on the frame's z axis, the
// first with half sides inner, the second with half sides outer, each from
// z = 0 to z = -l: odd vertices on the start face, even ones on the end face.
void addDoubleOutline(zarnPartMesh& mesh, const clCoordFrame& f, double innerA, double innerB,
                      double outerA, double outerB, double l) {
    const double half[2][2] = {{innerA, innerB}, {outerA, outerB}};
    for (const auto& h : half) {
        const double a = h[0], b = h[1];
        // The fifth corner repeats the first to close the outline. Corner n of the inner outline
        // gets the numbers 2n - 1 and 2n, and the outer one ten more: (-a, b) is 5 and 6 inside,
        // 15 and 16 outside. The face tables of PRX rest on this order.
        const double corners[5][2] = {{a, -b}, {a, b}, {-a, b}, {-a, -b}, {a, -b}};
        for (const auto& c : corners) {
            mesh.add(f, c[0], c[1], 0);
            mesh.add(f, c[0], c[1], -l);
        }
    }
}

}  // namespace

int zarnBuildSleeve(clZarnRootGraphic4& part, bool fansOnFirstEnd, zarnPointList& grips,
                    zarnPointList& prof) {
    const ACHAR* code = fansOnFirstEnd ? L"PRE" : L"PRC";
    if (!zarnCheckBuildInputs(part, code, true)) return 0;
    zarnBuildStart start;
    // Two points from computeInsertPoints and the four quadrants.
    start.gripRoom = 6;
    // The axis vector, and for PRE the m + 1 points of ring 1 as well.
    start.profRoom = 1 + (fansOnFirstEnd ? 2 * part.getSegmentCount() + 1 : 0);
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    const int m = 2 * part.getSegmentCount();
    const double r = b.a / 2, l = b.l, t = b.t;
    const zarnStrokes hatch = zarnSubdivide(zarnStrokeSettings(), l);
    // Two rings of m + 1 vertex pairs, eight mark points, two fans of 25 pairs and four rows of
    // hatch pairs. With 8 segments m is 16, and 5 hatch lines give 68 + 8 + 100 + 40 = 216.
    const double vertices = 4.0 * (m + 1) + 8 + 4 * kFanLines + 8 * hatch.lines;
    if (!zarnMeshFits(code, vertices, true)) return 0;

    const clCoordFrame f1 = zarnRingFrame(b.f0, t);
    // F2 sits at end 2, so in its coordinates the part runs from z = 0 down to z = -l, and end 1
    // is at -l.
    const clCoordFrame f2 = zarnRaisedFrame(f1, l / 2);
    const zarnSections sec(m);
    zarnPartMesh mesh;
    mesh.reserve(static_cast<int>(vertices), 2 * m + 2 * kFanLines + 4 * lineCount(hatch));

    // Ring 1: the band at end 1.
    for (int i = 0; i <= m; ++i) {
        const double x = r * sec.cosines[i], y = r * sec.sines[i];
        const int v = mesh.add(f1, x, y, -l / 2);
        mesh.add(f1, x, y, -l / 2 + t);
        if (fansOnFirstEnd) prof.append(mesh.vertex(v));
    }
    zarnAppendQuadrants(f1, r, grips);
    // Ring 2: the band at end 2, and the four mark points on each of its edges.
    const int marks[4] = {m / 8, m / 2 + m / 8, m / 4 + m / 8, m / 4 + m / 8 + m / 2};
    // Filled in the order the sections come, not in the order of marks: for m = 16 the targets 2,
    // 10, 6, 14 are stored as 2, 6, 10, 14, which are the diagonals at 135, 225, 315 and 405
    // degrees.
    AcGePoint3d mark1[4], mark2[4];
    int marked = 0;
    for (int i = 0; i <= m; ++i) {
        const double x = r * sec.cosines[i], y = r * sec.sines[i];
        const int v = mesh.add(f2, x, y, 0);
        mesh.add(f2, x, y, -t);
        // With few steps two targets can coincide, as in 0, 1, 0, 1 for m = 2; the point is then
        // stored once per target. Each target is below m, so all four places are filled.
        for (int target : marks) {
            if (i != target || marked == 4) continue;
            mark1[marked] = mesh.vertex(v);
            mark2[marked] = mesh.vertex(v + 1);
            ++marked;
        }
    }
    // The marks take the eight numbers after the rings, and no face refers to them.
    for (int k = 0; k < 4; ++k) mesh.add(mark1[k]);
    for (int k = 0; k < 4; ++k) mesh.add(mark2[k]);
    // The fans on one end face: PRC on end 2, PRE on end 1.
    const double fanZ = fansOnFirstEnd ? -l : 0.0;
    // A point that comes again is placed once (the same numbers give the same point).
    const FanAngles& fans = fanAngles(fansOnFirstEnd);
    const AcGePoint3d fanCentre = f2.worldPoint(0, 0, fanZ);
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < kFanLines; ++k) {
            mesh.add(f2, r * fans.cosines[f][k], r * fans.sines[f][k], fanZ);
            mesh.add(fanCentre);
        }
    }
    // Hatch lines from the four quadrant lines of the mantle to the axis middle.
    const double dirs[4][2] = {{0, r}, {0, -r}, {-r, 0}, {r, 0}};
    // The middle between the ends, which is also the origin of F1.
    const AcGePoint3d axisMiddle = f2.worldPoint(0, 0, -l / 2);
    for (const auto& d : dirs) {
        for (int j = 0; j < lineCount(hatch); ++j) {
            // Strokes start at end 2 and advance towards end 1 by one step each.
            mesh.add(f2, d[0], d[1], -j * hatch.step);
            mesh.add(axisMiddle);
        }
    }

    const int c1 = 2 * (m + 1), c2 = 2 * (m + 1);
    // Each quad joins the pair of one section to the pair of the next, crossing over in the last
    // two numbers so that the outline does not twist. Stopping at c1 - 3 keeps ring 1 from being
    // joined to ring 2. For m = 16 the rings use i = 1 to 31 and 35 to 65.
    for (int i = 1; i <= c1 - 3; i += 2) mesh.quad(i, i + 1, i + 3, i + 2);
    for (int i = c1 + 1; i <= c1 + c2 - 3; i += 2) mesh.quad(i, i + 1, i + 3, i + 2);
    // Skips both rings and the eight marks; for m = 16 the first fan pair is 77 and 78.
    linesFrom(mesh, c1 + c2 + 9);

    if (!handOverPending(part, mesh)) return 0;
    writeGripAndProf(part, grips, prof);
    return 1;
}

int zarnBuildTube(clZarnRootGraphic4& part, zarnPointList& grips, zarnPointList& prof) {
    if (!zarnCheckBuildInputs(part, L"XTT", true, true)) return 0;
    acutPrintf(L"\n xxxxxxxxxx clMrvSanmrvXTT = %lf %lf %lf", part.getParam(3), part.getParam(4),
               part.getParam(5) + kZarnExtraLengthMm);
    zarnBuildStart start;
    // A converted dimension not above zero then ends the build without a message from
    // zarnStartBuild.
    start.saysDimensions = false;
    start.gripRoom = 6;
    start.profRoom = 2 * part.getSegmentCount() + 2;
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    clCoordFrame g;
    AcGePoint3d auxA, auxB;
    // zarnStartBuild tests the first triple for collinear points, so the second is tested here.
    // The wall stands on F0, the hatch on this frame.
    if (!g.rebuildFromThreePointsWithAxes(part.secondOrigin(), part.secondXAxisPoint(),
                                          part.secondPlanePoint(), auxA, auxB)) {
        acutPrintf(L"Punkte sind kolinear.");
        return 0;
    }
    const int m = 2 * part.getSegmentCount();
    const double r = b.a / 2, l = b.l, t = b.t;
    const zarnStrokes hatch = zarnSubdivide(zarnStrokeSettings(), l);
    // Decided once and used for both the size check and the hand-over, so the limit tested belongs
    // to the place the list goes to.
    const bool pending = zarnListStaysPending(part);
    // Five vertices per section, and a pair per stroke on each of two sides: 8 segments and 5
    // strokes give 85 + 20 = 105.
    const double vertices = 5.0 * (m + 1) + 4 * hatch.lines;
    if (!zarnMeshFits(L"XTT", vertices, pending)) return 0;

    const clCoordFrame f1 = zarnRingFrame(b.f0, t);
    const zarnSections sec(m);
    zarnPartMesh mesh;
    mesh.reserve(static_cast<int>(vertices), 4 * m + 2 * lineCount(hatch));
    zarnAddTubeWall(mesh, f1, sec, r, r - t, l, prof);
    zarnAppendQuadrants(f1, r, grips);
    // In this frame the hatch runs from z = 0 to -l, unlike the wall, which is centred on its own
    // frame.
    const AcGePoint3d axisMiddle = g.worldPoint(0, 0, -l / 2);
    for (double x : {-r, r}) {
        for (int j = 0; j < lineCount(hatch); ++j) {
            mesh.add(g, x, 0, -j * hatch.step);
            mesh.add(axisMiddle);
        }
    }
    linesFrom(mesh, 5 * (m + 1) + 1);

    if (!zarnHandOver(part, mesh, pending)) return 0;
    writeGripAndProf(part, grips, prof);
    return 1;
}

int zarnBuildBoxOutline(clZarnRootGraphic4& part, zarnPointList& grips, zarnPointList& prof) {
    if (!zarnCheckBuildInputs(part, L"PRW", false)) return 0;
    zarnBuildFrame b;
    if (!zarnStartBuild(part, zarnBuildStart{}, grips, prof, b)) return 0;
    // The outline is narrowed by t in all, from x = 0 to w and h/2 to either side, while the
    // strokes below are laid out on the full A and B.
    const double A = b.a, B = b.b, L = b.l, w = A - b.t, h = B - b.t;
    // The six line groups: the length each subdivides, then P and Q of
    // stroke j as (x, y, z) = base + j * step * direction.
    struct Group {
        double length;
        double p[3], dir[3], q[3];
    };
    // Q is fixed within a group, so its strokes converge on one point. A group that subdivides a
    // third covers just the first third of its edge: with A = 300 and a step of 25, the first
    // group starts its strokes at x = 0, 25, 50 and 75.
    const Group groups[6] = {
        {A / 3, {0, -B / 2, 0}, {1, 0, 0}, {0, B / 2, 0}},
        {A, {0, -B / 2, 0}, {1, 0, 0}, {0, -B / 3, 0}},
        {L, {A, -B / 2, -L}, {0, 0, 1}, {A, -B / 3, -L}},
        {L / 3, {A, -B / 2, -L}, {0, 0, 1}, {A, B / 2, -L}},
        {A / 3, {0, -B / 2, -L}, {1, 0, 0}, {0, -B / 2, 0}},
        {A, {0, -B / 2, -L}, {1, 0, 0}, {0, -B / 2, -2 * L / 3}},
    };
    const zarnStrokeSettings settings;
    zarnStrokes strokes[6];
    // The ten outline vertices, then two per stroke. One infinite stroke count makes the whole sum
    // infinite, so the check below refuses it before the casts.
    double vertices = 10;
    for (int g = 0; g < 6; ++g) {
        strokes[g] = zarnSubdivide(settings, groups[g].length);
        vertices += 2 * strokes[g].lines;
    }
    if (!zarnMeshFits(L"PRW", vertices, true)) return 0;

    zarnPartMesh mesh;
    mesh.reserve(static_cast<int>(vertices), 16 + static_cast<int>(vertices / 2));
    const double corners[5][2] = {{w, -h / 2}, {w, h / 2}, {0, h / 2}, {0, -h / 2}, {w, -h / 2}};
    for (const auto& c : corners) {
        mesh.add(b.f0, c[0], c[1], 0);
        mesh.add(b.f0, c[0], c[1], -L);
    }
    for (int g = 0; g < 6; ++g) {
        const Group& gr = groups[g];
        const AcGePoint3d q = b.f0.worldPoint(gr.q[0], gr.q[1], gr.q[2]);
        for (int j = 0; j < lineCount(strokes[g]); ++j) {
            const double d = j * strokes[g].step;
            mesh.add(b.f0, gr.p[0] + d * gr.dir[0], gr.p[1] + d * gr.dir[1], gr.p[2] + d * gr.dir[2]);
            mesh.add(q);
        }
    }
    // Each pass outlines one side: i = 1 draws 1-2, 1-3, 3-4 and 2-4. At i = 7 the side ends on 9
    // and 10, the repeated first corner.
    for (int i = 1; i <= 7; i += 2) {
        mesh.line(i, i + 1);
        mesh.line(i, i + 2);
        mesh.line(i + 2, i + 3);
        mesh.line(i + 1, i + 3);
    }
    // The strokes begin after the ten outline vertices.
    linesFrom(mesh, 11);
    return handOverPending(part, mesh);
}

int zarnBuildDoubleOutline(clZarnRootGraphic4& part, bool isPrx, zarnPointList& grips,
                           zarnPointList& prof) {
    const ACHAR* code = isPrx ? L"PRX" : L"PRY";
    if (!zarnCheckBuildInputs(part, code, false)) return 0;
    zarnBuildStart start;
    if (isPrx) {
        // PRX has the length L itself and no inset.
        start.extraLengthMm = 0.0;
        // With t = 0 the inner and outer outlines of PRX coincide, vertex 1 with 11 and so on.
        start.wallMm = 0.0;
        start.setsWorldUcs = true;
    }
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    const double A = b.a, B = b.b, L = b.l;
    // Puts the frame's origin in the middle of the section, so that the outlines and groups can be
    // written with plus and minus A/2 and B/2.
    const clCoordFrame f1 = zarnShiftedFrame(b.f0, A / 2);

    // The line groups: P of stroke j = base + j * step * direction, and Q.
    struct Group {
        int strokes;  // 0: subdivided A, 1: subdivided L'
        double p[3], dir[3], q[3];
    };
    // Strokes run from two opposite edges to the middle of each of three faces: the start face,
    // the side x = A/2 and the side y = B/2.
    const Group prxGroups[6] = {
        {0, {-A / 2, -B / 2, 0}, {1, 0, 0}, {0, 0, 0}},
        {0, {-A / 2, B / 2, 0}, {1, 0, 0}, {0, 0, 0}},
        {1, {A / 2, B / 2, 0}, {0, 0, -1}, {A / 2, 0, -L / 2}},
        {1, {A / 2, -B / 2, 0}, {0, 0, -1}, {A / 2, 0, -L / 2}},
        {1, {-A / 2, B / 2, 0}, {0, 0, -1}, {0, B / 2, -L / 2}},
        {1, {A / 2, B / 2, 0}, {0, 0, -1}, {0, B / 2, -L / 2}},
    };
    // The same three faces, but each is filled from one edge towards a corner on its far side.
    const Group pryGroups[3] = {
        {0, {-A / 2, -B / 2, 0}, {1, 0, 0}, {A / 2, B / 2, 0}},
        {1, {A / 2, -B / 2, 0}, {0, 0, -1}, {A / 2, B / 2, 0}},
        {1, {A / 2, B / 2, 0}, {0, 0, -1}, {-A / 2, B / 2, 0}},
    };
    const Group* groups = isPrx ? prxGroups : pryGroups;
    const int groupCount = isPrx ? 6 : 3;
    const zarnStrokeSettings settings;
    // Subdivided once per length, not per group; the order must match the index in Group::strokes.
    const zarnStrokes strokes[2] = {zarnSubdivide(settings, A), zarnSubdivide(settings, L)};
    double vertices = 20;
    // With 4 strokes on A and 6 on L, PRY comes to 20 + 2 * 16 = 52 vertices and PRX to 20 + 2 *
    // 32 = 84.
    for (int g = 0; g < groupCount; ++g) vertices += 2 * strokes[groups[g].strokes].lines;
    if (!zarnMeshFits(code, vertices, true)) return 0;

    zarnPartMesh mesh;
    // 37 is the number of outline faces of PRX (9 + 8 + 8 + 12); PRY needs 36.
    mesh.reserve(static_cast<int>(vertices), 37 + static_cast<int>(vertices / 2));
    addDoubleOutline(mesh, f1, (A - b.t) / 2, (B - b.t) / 2, A / 2, B / 2, L);
    for (int g = 0; g < groupCount; ++g) {
        const Group& gr = groups[g];
        const zarnStrokes& s = strokes[gr.strokes];
        const AcGePoint3d q = f1.worldPoint(gr.q[0], gr.q[1], gr.q[2]);
        for (int j = 0; j < lineCount(s); ++j) {
            const double d = j * s.step;
            mesh.add(f1, gr.p[0] + d * gr.dir[0], gr.p[1] + d * gr.dir[1], gr.p[2] + d * gr.dir[2]);
            mesh.add(q);
        }
    }
    if (isPrx) {
        for (int i = 1; i <= 17; i += 2) mesh.line(i, i + 1);
        // The first four quads fill the band between the outlines on the start face with odd
        // numbers, the other four the end face with even ones.
        const int quads[8][4] = {{1, 11, 13, 3}, {3, 13, 15, 5}, {5, 15, 17, 7}, {7, 17, 11, 1},
                                 {2, 12, 14, 4}, {4, 14, 16, 6}, {6, 16, 18, 8}, {8, 18, 12, 2}};
        for (const auto& q : quads) mesh.quad(q[0], q[1], q[2], q[3]);
        // Both diagonals of each of the four outer sides, written as a, b, a, b where line writes
        // a, b, b, a.
        const int crossed[8][2] = {{11, 14}, {12, 13}, {16, 17}, {18, 15},
                                   {13, 16}, {14, 15}, {11, 18}, {12, 17}};
        for (const auto& c : crossed) mesh.face(c[0], c[1], c[0], c[1]);
        const int edges[12][2] = {{11, 12}, {13, 14}, {15, 16}, {11, 13}, {13, 15}, {15, 17},
                                  {11, 17}, {12, 14}, {16, 14}, {16, 18}, {12, 18}, {12, 18}};
        for (const auto& e : edges) mesh.line(e[0], e[1]);
    } else {
        // Each pass frames the strip between two neighbouring pairs. At i = 9 that strip leads
        // from the closing pair of the inner outline, 9 and 10, to the first outer pair, 11 and
        // 12.
        for (int i = 1; i <= 17; i += 2) {
            mesh.line(i, i + 1);
            mesh.line(i + 1, i + 3);
            mesh.line(i + 3, i + 2);
            mesh.line(i, i + 2);
        }
    }
    // The strokes begin after the twenty vertices of the two outlines.
    linesFrom(mesh, 21);

    if (!handOverPending(part, mesh)) return 0;
    if (isPrx) writeGripAndProf(part, grips, prof);
    return 1;
}
