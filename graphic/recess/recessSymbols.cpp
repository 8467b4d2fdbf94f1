// The recess symbols: each view of each type is a face (outline segments and
// hatches in one coordinate plane of a part frame) or a round view (a circle
// of chords with two hatched quarter sectors).
#include "graphic/recess/recessSymbols.h"

#include <cmath>
#include <vector>

#include "gi/gidraw.h"
#include "graphic/core/clCoordFrame.h"
#include "graphic/recess/recessSubdivision.h"

namespace {

// The case tests of the views compare world vector components with this.
constexpr double kCaseThreshold = 0.01;
// A hatch draws at most this many rounds of strokes: a foreign or damaged
// recess settings record with a tiny distance would otherwise ask for
// millions of strokes in every drawing of the part.
constexpr double kMaxHatchRounds = 10000.0;
// The circle of a round view.
constexpr int kCircleChords = 24;

const double kPi = 3.14159265358979323846;

struct Pt2 {
    double a, b;
};

struct Segment {
    Pt2 from, to;
};

// The strokes of round i end at base + i * step * dir.
struct Ray {
    Pt2 base, dir;
};

// A hatch: the length divideRecessLength subdivides, the point every stroke
// shares, and the rays; each round draws one stroke per ray, in ray order.
struct Hatch {
    double length;
    Pt2 centre;
    std::vector<Ray> rays;
    bool towardCentre = false;  // strokes run from the ray to the centre
};

struct Face {
    std::vector<Segment> outline;
    std::vector<Hatch> hatches;
    bool hatchesFirst = false;
};

// One coordinate plane of a frame: (a, b) names a point of it.
class SymbolPlane {
public:
    enum Axes { kXY, kXZ, kYZ };
    SymbolPlane(const clCoordFrame& frame, Axes axes, double depth = 0.0)
        : m_frame(frame), m_axes(axes), m_depth(depth) {}

    AcGePoint3d at(double a, double b) const {
        AcGePoint3d local;
        switch (m_axes) {
        case kXY: local.set(a, b, m_depth); break;
        case kXZ: local.set(a, m_depth, b); break;
        case kYZ: local.set(m_depth, a, b); break;
        }
        AcGePoint3d world;
        m_frame.toWorld(local, world, 0);
        return world;
    }
    AcGePoint3d at(const Pt2& p) const { return at(p.a, p.b); }

private:
    const clCoordFrame& m_frame;
    Axes m_axes;
    double m_depth;
};

AcGePoint3d worldOf(const clCoordFrame& f, double x, double y, double z) {
    AcGePoint3d w;
    f.toWorld(AcGePoint3d(x, y, z), w, 0);
    return w;
}

// The cross-section frame of a frame: local x along its z, y along its y.
clCoordFrame crossSectionOf(const clCoordFrame& f, const AcGePoint3d& origin) {
    return zarnFrameFromPoints(origin, worldOf(f, 0, 0, 100), worldOf(f, 0, 100, 0));
}

// The vector from the frame origin to the local point, as a world vector.
AcGeVector3d offsetOf(const clCoordFrame& f, const AcGePoint3d& origin, double x, double y,
                      double z) {
    return worldOf(f, x, y, z) - origin;
}

void subdivide(double length, double& step, double& count) {
    step = 0.0;
    count = 0.0;
    divideRecessLength(length, step, count);
    if (!(count <= kMaxHatchRounds)) count = kMaxHatchRounds;  // also a count that is no number
}

void drawHatch(recessSymbolPen& pen, const SymbolPlane& plane, const Hatch& h) {
    double step = 0.0, count = 0.0;
    subdivide(h.length, step, count);
    const AcGePoint3d centre = plane.at(h.centre);
    // The count is a real: rounds run for i = 0, 1, ... while i <= count.
    for (double i = 0.0; i <= count; i += 1.0)
        for (const Ray& r : h.rays) {
            const AcGePoint3d end = plane.at(r.base.a + i * step * r.dir.a, r.base.b + i * step * r.dir.b);
            if (h.towardCentre) pen.stroke(end, centre);
            else pen.stroke(centre, end);
        }
}

void drawFace(recessSymbolPen& pen, const SymbolPlane& plane, const Face& face) {
    if (face.hatchesFirst)
        for (const Hatch& h : face.hatches) drawHatch(pen, plane, h);
    for (const Segment& s : face.outline) pen.outline(plane.at(s.from), plane.at(s.to));
    if (!face.hatchesFirst)
        for (const Hatch& h : face.hatches) drawHatch(pen, plane, h);
}

// A circle of chords about the plane's (0, 0), markers in chord order, after
// two hatched quarter sectors from 45 to 135 and from 225 to 315 degrees whose
// radii are spaced by the subdivision of hatchLength.
void drawRound(recessSymbolPen& pen, const SymbolPlane& plane, double radius, double hatchLength) {
    double step = 0.0, count = 0.0;
    subdivide(hatchLength, step, count);
    const AcGePoint3d centre = plane.at(0.0, 0.0);
    for (double start : {kPi / 4.0, 5.0 * kPi / 4.0})
        for (double i = 0.0; i <= count; i += 1.0) {
            const double t = start + i * kPi / (2.0 * count);
            pen.stroke(plane.at(radius * std::cos(t), radius * std::sin(t)), centre);
        }
    const double chord = 2.0 * kPi / kCircleChords;
    for (int k = 0; k < kCircleChords; ++k)
        pen.outline(plane.at(radius * std::cos(k * chord), radius * std::sin(k * chord)),
                    plane.at(radius * std::cos((k + 1) * chord), radius * std::sin((k + 1) * chord)));
}

// Which world axis the view looks along for a type: the first non-zero
// component in the order given; -1 when all are zero.
int viewAxis(const AcGeVector3d& v, const int (&order)[3]) {
    for (int axis : order)
        if (v[axis] != 0.0) return axis;
    return -1;
}

// The closed outline through the corners, in their order.
std::vector<Segment> loop(std::initializer_list<Pt2> corners) {
    std::vector<Segment> out;
    const std::vector<Pt2> c(corners);
    for (size_t i = 0; i < c.size(); ++i) out.push_back({c[i], c[(i + 1) % c.size()]});
    return out;
}

// ---- XRE: diameter D and length L ----

Face xreSide(double D, double L) {
    Face f;
    f.outline = loop({{0, D / 2}, {0, -D / 2}, {L, -D / 2}, {L, D / 2}});
    f.outline.push_back({{0, D / 2}, {L, -D / 2}});
    f.outline.push_back({{0, -D / 2}, {L, D / 2}});
    f.hatches.push_back({L / 2, {L / 2, 0},
                         {{{L / 2, D / 2}, {1, 0}}, {{L / 2, -D / 2}, {1, 0}},
                          {{L / 2, D / 2}, {-1, 0}}, {{L / 2, -D / 2}, {-1, 0}}}});
    return f;
}

void drawXre(const recessSymbolInput& in, recessSymbolPen& pen, int axis) {
    const double D = in.a, L = in.l;
    const clCoordFrame p = zarnFrameFromPoints(in.g[0], in.g[1], in.g[2]);
    if (axis == 0) {
        const bool xz = std::fabs((in.g[2] - in.g[0]).x) >= kCaseThreshold;
        drawFace(pen, SymbolPlane(p, xz ? SymbolPlane::kXZ : SymbolPlane::kXY), xreSide(D, L));
    } else if (axis == 1) {
        const bool xy = std::fabs(offsetOf(p, in.g[0], 0, 0, L / 2).y) >= kCaseThreshold;
        drawFace(pen, SymbolPlane(p, xy ? SymbolPlane::kXY : SymbolPlane::kXZ), xreSide(D, L));
    } else {
        const clCoordFrame c = crossSectionOf(p, in.g[0]);
        drawRound(pen, SymbolPlane(c, SymbolPlane::kXY, -L / 2), D / 2, L / 2);
    }
}

// ---- XRC: diameter A and length L, its circle seen from the side ----

Face xrcSide(double A, double L) {
    Face f;
    f.outline = loop({{L, -A / 2}, {L, A / 2}, {0, A / 2}, {0, -A / 2}});
    f.hatches.push_back({A, {L / 2, 0}, {{{0, -A / 2}, {0, 1}}}});
    f.hatches.push_back({A, {L / 2, 0}, {{{L, -A / 2}, {0, 1}}}});
    return f;
}

// The plan of XRC and XRX: a rectangle of the length along a and the width
// along b, hatched from its two long sides to the centre before its outline
// (so the strokes carry marker 0).
Face planWithSideHatches(double length, double width) {
    Face f;
    f.hatchesFirst = true;
    f.hatches.push_back({length, {length / 2, 0}, {{{0, width / 2}, {1, 0}}}, true});
    f.hatches.push_back({length, {length / 2, 0}, {{{0, -width / 2}, {1, 0}}}, true});
    f.outline = {{{0, width / 2}, {length, width / 2}}, {{0, -width / 2}, {length, -width / 2}},
                 {{0, width / 2}, {0, -width / 2}}, {{length, width / 2}, {length, -width / 2}}};
    return f;
}

void drawXrc(const recessSymbolInput& in, recessSymbolPen& pen, int axis) {
    const double A = in.a, L = in.l;
    const clCoordFrame p = zarnFrameFromPoints(in.g[0], in.g[1], in.g[2]);
    // The level frame: its plane point at the height of the origin.
    const AcGePoint3d lifted = worldOf(p, 0, A / 2, A / 2);
    const clCoordFrame q = zarnFrameFromPoints(in.g[0], in.g[1], AcGePoint3d(lifted.x, lifted.y, in.g[0].z));
    bool round = false;
    if (axis == 0) round = std::fabs(offsetOf(q, in.g[0], 0, A / 2, 0).y) >= kCaseThreshold;
    else if (axis == 1) round = std::fabs((in.g[3] - in.g[0]).x) < kCaseThreshold;
    if (axis == 2) {
        drawFace(pen, SymbolPlane(q, SymbolPlane::kXY), planWithSideHatches(L, A));
    } else if (round) {
        const clCoordFrame cq = crossSectionOf(q, in.g[0]);
        drawRound(pen, SymbolPlane(cq, SymbolPlane::kXY, -L / 2), A / 2, A);
    } else {
        drawFace(pen, SymbolPlane(q, SymbolPlane::kXZ), xrcSide(A, L));
    }
}

// ---- XRX: A, B, L with diagonals and a bow-tie hatch ----

Face xrxEnd(double B, double L, bool yView) {
    Face f;
    const double b = B / 2, l = L / 2;
    if (!yView) {
        f.outline = loop({{b, l}, {-b, l}, {-b, -l}, {b, -l}});
        f.outline.push_back({{b, l}, {-b, -l}});
        f.outline.push_back({{-b, l}, {b, -l}});
        f.hatches.push_back({l, {0, 0},
                             {{{b, 0}, {0, 1}}, {{-b, 0}, {0, -1}}, {{-b, 0}, {0, 1}}, {{b, 0}, {0, -1}}}});
    } else {
        f.outline = loop({{b, l}, {b, -l}, {-b, -l}, {-b, l}});
        f.outline.push_back({{b, l}, {-b, -l}});
        f.outline.push_back({{b, -l}, {-b, l}});
        f.hatches.push_back({l, {0, 0},
                             {{{b, 0}, {0, 1}}, {{-b, 0}, {0, 1}}, {{b, 0}, {0, -1}}, {{-b, 0}, {0, -1}}}});
    }
    return f;
}

Face xrxSide(double A, double L, bool yView) {
    Face f;
    const double l = L / 2;
    if (!yView) {
        f.outline = loop({{0, l}, {A, l}, {A, -l}, {0, -l}});
        f.outline.push_back({{0, l}, {A, -l}});
        f.outline.push_back({{A, l}, {0, -l}});
        f.hatches.push_back({l, {A / 2, 0},
                             {{{0, 0}, {0, 1}}, {{0, 0}, {0, -1}}, {{A, 0}, {0, 1}}, {{A, 0}, {0, -1}}}});
    } else {
        f.outline = loop({{0, l}, {0, -l}, {A, -l}, {A, l}});
        f.outline.push_back({{0, l}, {A, -l}});
        f.outline.push_back({{0, -l}, {A, l}});
        f.hatches.push_back({l, {A / 2, 0},
                             {{{0, 0}, {0, 1}}, {{A, 0}, {0, 1}}, {{0, 0}, {0, -1}}, {{A, 0}, {0, -1}}}});
    }
    return f;
}

void drawXrx(const recessSymbolInput& in, recessSymbolPen& pen, int axis) {
    const double A = in.a, B = in.b, L = in.l;
    const clCoordFrame p = zarnFrameFromPoints(in.g[0], in.g[1], in.g[2]);
    if (axis == 0) {
        if (std::fabs((in.g[2] - in.g[0]).y) >= kCaseThreshold)
            drawFace(pen, SymbolPlane(p, SymbolPlane::kYZ), xrxEnd(B, L, false));
        else
            drawFace(pen, SymbolPlane(p, SymbolPlane::kXZ), xrxSide(A, L, false));
    } else if (axis == 1) {
        if (std::fabs((in.g[3] - in.g[0]).x) >= kCaseThreshold)
            drawFace(pen, SymbolPlane(p, SymbolPlane::kXZ), xrxSide(A, L, true));
        else
            drawFace(pen, SymbolPlane(p, SymbolPlane::kYZ), xrxEnd(B, L, true));
    } else {
        drawFace(pen, SymbolPlane(p, SymbolPlane::kXY), planWithSideHatches(A, B));
    }
}

// ---- XRY: A, B, L with a fan from one corner ----

Face xryEnd(double A, double B) {
    Face f;
    f.outline = loop({{B / 2, A / 2}, {-B / 2, A / 2}, {-B / 2, -A / 2}, {B / 2, -A / 2}});
    f.hatches.push_back({B, {B / 2, A / 2}, {{{B / 2, -A / 2}, {-1, 0}}}});
    return f;
}

Face xrySide(double A, double L) {
    Face f;
    f.outline = loop({{L, A / 2}, {L, -A / 2}, {0, -A / 2}, {0, A / 2}});
    f.hatches.push_back({L, {0, A / 2}, {{{L, -A / 2}, {-1, 0}}}});
    return f;
}

Face xryPlan(double B, double L) {
    Face f;
    f.outline = loop({{0, -B / 2}, {L, -B / 2}, {L, B / 2}, {0, B / 2}});
    f.hatches.push_back({L, {0, B / 2}, {{{0, -B / 2}, {1, 0}}}});
    return f;
}

void drawXry(const recessSymbolInput& in, recessSymbolPen& pen, int axis) {
    const double A = in.a, B = in.b, L = in.l;
    const clCoordFrame p = zarnFrameFromPoints(in.g[0], in.g[1], in.g[2]);
    bool end = false;
    if (axis == 0) end = std::fabs((in.g[2] - in.g[0]).y) >= kCaseThreshold;
    else if (axis == 1) end = std::fabs((in.g[3] - in.g[0]).x) < kCaseThreshold;
    if (axis == 2) drawFace(pen, SymbolPlane(p, SymbolPlane::kXY), xryPlan(B, L));
    else if (end) drawFace(pen, SymbolPlane(p, SymbolPlane::kYZ), xryEnd(A, B));
    else drawFace(pen, SymbolPlane(p, SymbolPlane::kXZ), xrySide(A, L));
}

// ---- XRW: A, B, L with two fans from a point inside one corner ----

// The face of width w (along a) and height h (along b), hatched on the two
// sides that meet at its corner (0, -h/2).
Face xrwFace(double w, double h) {
    Face f;
    f.outline = loop({{0, h / 2}, {0, -h / 2}, {w, -h / 2}, {w, h / 2}});
    const Pt2 q{w / 3, -h / 3};
    f.hatches.push_back({w, q, {{{0, -h / 2}, {1, 0}}}});
    f.hatches.push_back({h, q, {{{0, -h / 2}, {0, 1}}}});
    return f;
}

Face xrwEnd(double B, double L) {
    Face f;
    f.outline = loop({{B / 2, L / 2}, {B / 2, -L / 2}, {-B / 2, -L / 2}, {-B / 2, L / 2}});
    const Pt2 q{-B / 3, -L / 3};
    f.hatches.push_back({B, q, {{{B / 2, -L / 2}, {-1, 0}}}});
    f.hatches.push_back({L, q, {{{-B / 2, L / 2}, {0, -1}}}});
    return f;
}

void drawXrw(const recessSymbolInput& in, recessSymbolPen& pen, int axis) {
    const double A = in.a, B = in.b, L = in.l;
    const clCoordFrame p = zarnFrameFromPoints(in.g[0], in.g[1], in.g[2]);
    bool lengthFace = false;  // the face A x L, else A x B
    if (axis == 0) lengthFace = std::fabs(offsetOf(p, in.g[0], 0, 0, L / 2).y) >= kCaseThreshold;
    else if (axis == 1) lengthFace = std::fabs((in.g[2] - in.g[0]).x) < kCaseThreshold;
    if (axis == 2) drawFace(pen, SymbolPlane(p, SymbolPlane::kYZ), xrwEnd(B, L));
    else if (lengthFace) drawFace(pen, SymbolPlane(p, SymbolPlane::kXZ), xrwFace(A, L));
    else drawFace(pen, SymbolPlane(p, SymbolPlane::kXY), xrwFace(A, B));
}

}  // namespace

recessSymbolPen::recessSymbolPen(AcGiViewportDraw& vd, zarnPointList& segmentCache,
                                 Adesk::Int32& markerCounter)
    : m_vd(vd), m_cache(segmentCache), m_counter(markerCounter) {}

void recessSymbolPen::setLift(int axis, double amount) {
    m_lift.set(0.0, 0.0, 0.0);
    if (axis >= 0 && axis < 3) m_lift[axis] = amount;
}

void recessSymbolPen::outline(const AcGePoint3d& from, const AcGePoint3d& to) {
    m_vd.subEntityTraits().setSelectionMarker(m_counter++);
    draw(from, to, true);
}

void recessSymbolPen::stroke(const AcGePoint3d& from, const AcGePoint3d& to) { draw(from, to, false); }

void recessSymbolPen::draw(const AcGePoint3d& from, const AcGePoint3d& to, bool cached) {
    const AcGePoint3d pts[2] = {from + m_lift, to + m_lift};
    m_vd.geometry().polyline(2, pts, nullptr, -1);
    if (cached) {
        m_cache.append(pts[0]);
        m_cache.append(pts[1]);
    }
}

bool isRecessSymbolType(const std::wstring& t) {
    return t == L"XRE" || t == L"XRC" || t == L"XRX" || t == L"XRY" || t == L"XRW";
}

void drawRecessSymbol(const std::wstring& typeCode, const recessSymbolInput& in,
                      recessSymbolPen& pen) {
    static const int kXFirst[3] = {0, 1, 2};
    static const int kYFirst[3] = {1, 0, 2};
    const bool xFirst = typeCode == L"XRE" || typeCode == L"XRX";
    if (!xFirst && !isRecessSymbolType(typeCode)) return;
    const int axis = viewAxis(in.view, xFirst ? kXFirst : kYFirst);
    if (axis < 0) return;
    // The symbol is lifted along its view's axis toward the camera.
    pen.setLift(axis, in.view[axis] > 0.0 ? in.height : -in.height);
    if (typeCode == L"XRE") drawXre(in, pen, axis);
    else if (typeCode == L"XRX") drawXrx(in, pen, axis);
    else if (typeCode == L"XRC") drawXrc(in, pen, axis);
    else if (typeCode == L"XRY") drawXry(in, pen, axis);
    else drawXrw(in, pen, axis);
}
