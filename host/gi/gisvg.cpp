/*
 * Turns the geometry calls of a GiRecorder into one SVG text, seen along a chosen direction.
 * Builder::add projects each call through Projector to flat page coordinates and stores the result
 * as Shapes; Builder::document then measures them, fits a page around them and writes one group
 * per entity. Xlines and rays wait in a list of their own until the page size is known, because
 * their drawn length depends on it. Curves become short straight pieces before projection, so a
 * circle seen at a slant needs no special case.
 */
#include "gi/gisvg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>

#include "ge/gegbl.h"
#include "ut/acutprint.h"

namespace {

struct P2 {
    double x, y;
};

enum class ShapeKind { kLine, kPolyline, kPolygon, kFace, kText, kInfinite };

struct Shape {
    ShapeKind kind = ShapeKind::kPolyline;
    // Eye y grows upward and SVG y grows downward, hence the sign change. It is done once, in
    // Projector, so later code must not flip y again.
    std::vector<P2> pts;  // page coordinates: eye x, -eye y
    std::string color;
    // For kInfinite this flag has another meaning: true extends the line both ways from its first
    // point, false only forward.
    bool fill = false;
    std::wstring text;
    // Text only: the height, and the direction in radians, counterclockwise in eye coordinates
    // with y up.
    double size = 0.0, angle = 0.0;
    int entity = 0;
};

// Writes a number with at most 10 significant digits. std::to_chars ignores the locale, so the
// decimal sign is a point everywhere; a decimal comma would break the coordinate lists. NaN and
// infinity come out as 0, which keeps the XML readable but misplaces the point, so add() drops
// such points earlier.
std::string num(double v) {
    if (!std::isfinite(v) || v == 0.0) return "0";  // also no "-0"
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, 10);
    return std::string(buf, r.ptr);
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // The cast to unsigned matters: where char is signed, the bytes of a multibyte UTF-8
        // character are negative and would be dropped as control characters without it.
        default:
            // Control characters are not allowed in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
    return out;
}

// A true colour set by RGB wins over the colour index. Index 1 without a true colour gives
// "#ff0000"; an index with no case here, such as 30, gives black.
std::string colorOf(const GiTraitsState& t) {
    if (t.trueColor.isByColor()) {
        char buf[8];
        std::snprintf(buf, sizeof(buf), "#%02x%02x%02x", t.trueColor.red(), t.trueColor.green(), t.trueColor.blue());
        return buf;
    }
    switch (t.color) {
    case 1: return "#ff0000";
    case 2: return "#c8b400";  // yellow, darkened to show on white
    case 3: return "#00a000";
    case 4: return "#00a0a0";
    case 5: return "#0000ff";
    case 6: return "#c000c0";
    case 8: return "#808080";
    case 9: return "#c0c0c0";
    default: return "#000000";  // 7, by layer, by block and the rest
    }
}

class Projector {
public:
    explicit Projector(const AcGeVector3d& dir) {
        HostViewport vp;
        // A zero vector has no view direction, so it falls back to looking from +Z.
        vp.direction = dir.isZeroLength() ? AcGeVector3d::kZAxis : dir;
        m_w2e = vp.worldToEye();
    }
    P2 world(const AcGePoint3d& w) const {
        AcGePoint3d e = m_w2e * w;
        return {e.x, -e.y};
    }
    // For points that are in eye coordinates already: only the y flip remains, and applying m_w2e
    // would transform them twice.
    P2 eye(const AcGePoint3d& e) const { return {e.x, -e.y}; }
    AcGeVector3d eyeVector(const AcGeVector3d& w) const { return m_w2e * w; }

private:
    AcGeMatrix3d m_w2e;
};

bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Points of an arc about c from the unit u toward v by sweep.
std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& c, double r, const AcGeVector3d& u, const AcGeVector3d& v,
                                   double sweep) {
    std::vector<AcGePoint3d> pts;
    if (!std::isfinite(r) || !std::isfinite(sweep) || !finitePoint(c)) return pts;
    // One piece for each 5 degrees begun: a full circle gets about 72 pieces. The lower bound of 2
    // keeps a tiny sweep drawable, the upper bound of 720 limits the output for a sweep of many
    // turns.
    int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / (AcGe::kPi / 36.0)));
    pieces = std::clamp(pieces, 2, 720);
    // Both ends are included, so there is one point more than pieces. A negative sweep runs the
    // other way round.
    for (int i = 0; i <= pieces; ++i) {
        double a = sweep * i / pieces;
        pts.push_back(c + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    }
    return pts;
}

// Centre of the circle through three points; false when they are on a line.
bool circumcentre(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, AcGePoint3d& c) {
    // Works relative to p3. For (1,0), (0,1), (-1,0): a = (2,0), b = (1,1), a x b = (0,0,2), so d
    // = 8; the vector below is (8,0,0), and p3 + (1,0,0) gives the centre (0,0).
    AcGeVector3d a = p1 - p3, b = p2 - p3;
    AcGeVector3d axb = a.crossProduct(b);
    double d = 2.0 * axb.lengthSqrd();
    // Written as a negated test so that a NaN fails it too.
    if (!(d > 0.0) || !std::isfinite(d)) return false;
    AcGeVector3d num = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb);
    c = p3 + num / d;
    return finitePoint(c);
}

// Collects shapes, then writes them. document() appends the finished xlines and rays to m_shapes,
// so call it once, after the last add().
class Builder {
public:
    Builder(const AcGeVector3d& dir) : m_proj(dir) {}

    void add(const GiCall& c) {
        std::vector<AcGePoint3d> w = c.worldPoints();
        for (const auto& p : w)
            if (!finitePoint(p)) return;  // nothing sensible to show
        Shape s;
        s.color = colorOf(c.traits);
        s.entity = c.entity;
        // One flag decides for the whole call whether its points still need the world-to-eye
        // transform.
        const bool eye = c.kind == GiCallKind::kPolylineEye || c.kind == GiCallKind::kPolygonEye;
        auto project = [&](const std::vector<AcGePoint3d>& pts) {
            std::vector<P2> out;
            for (const auto& p : pts) out.push_back(eye ? m_proj.eye(p) : m_proj.world(p));
            return out;
        };
        switch (c.kind) {
        case GiCallKind::kPolyline:
        case GiCallKind::kPolylineEye:
            s.kind = ShapeKind::kPolyline;
            s.pts = project(w);
            break;
        case GiCallKind::kPolygon:
        case GiCallKind::kPolygonEye:
            s.kind = ShapeKind::kPolygon;
            s.fill = c.traits.fillType == kAcGiFillAlways;
            s.pts = project(w);
            break;
        case GiCallKind::kCircle: {
            AcGeVector3d n = c.modelTransform * c.normal;
            if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
            AcGeVector3d u = n.perpVector(), v = n.normal().crossProduct(u);
            // The scale of the model transform is read from the length of its transformed X axis,
            // which suits transforms that scale equally in all directions.
            double r = c.radius * (c.modelTransform * AcGeVector3d::kXAxis).length();
            s.kind = ShapeKind::kPolygon;
            s.fill = c.traits.fillType == kAcGiFillAlways;
            s.pts = project(arcPoints(w[0], r, u, v, 2.0 * AcGe::kPi));
            break;
        }
        case GiCallKind::kCircleThreePoint: {
            AcGePoint3d ctr;
            s.kind = ShapeKind::kPolygon;
            s.fill = c.traits.fillType == kAcGiFillAlways;
            // Points on a line have no circle; the three points themselves are drawn instead.
            if (!circumcentre(w[0], w[1], w[2], ctr)) {
                s.pts = project(w);
                break;
            }
            AcGeVector3d u = (w[0] - ctr).normal();
            AcGeVector3d n = (w[1] - w[0]).crossProduct(w[2] - w[1]).normal();
            s.pts = project(arcPoints(ctr, w[0].distanceTo(ctr), u, n.crossProduct(u), 2.0 * AcGe::kPi));
            break;
        }
        case GiCallKind::kCircularArc: {
            AcGeVector3d n = (c.modelTransform * c.normal).normal();
            if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
            AcGeVector3d start = c.modelTransform * c.vector;
            // Takes the part along n out of the start vector, so the arc stays in its plane. With
            // n = (0,0,1) and start = (3,0,4) this leaves (3,0,0), normalized to (1,0,0).
            AcGeVector3d u = (start - n * start.dotProduct(n)).normal();
            // A start vector that is zero or parallel to the normal gives no direction, so a
            // perpendicular one is picked.
            if (u.isZeroLength()) u = n.perpVector();
            double r = c.radius * (c.modelTransform * AcGeVector3d::kXAxis).length();
            addArc(s, c, w[0], project(arcPoints(w[0], r, u, n.crossProduct(u), c.sweepAngle)));
            return;
        }
        case GiCallKind::kCircularArcThreePoint: {
            AcGePoint3d ctr;
            if (!circumcentre(w[0], w[1], w[2], ctr)) {
                s.kind = ShapeKind::kPolyline;
                s.pts = project(w);
                break;
            }
            // The normal comes from the order of the points, which makes the arc run
            // counterclockwise about it from the first through the second to the third. The sweep
            // is therefore positive.
            AcGeVector3d n = (w[1] - w[0]).crossProduct(w[2] - w[1]).normal();
            AcGeVector3d u = (w[0] - ctr).normal(), v = n.crossProduct(u);
            AcGeVector3d e = w[2] - ctr;
            double sweep = std::atan2(e.dotProduct(v), e.dotProduct(u));
            // atan2 answers at most half a turn either way. For (1,0), (-1,0), (0,-1) it gives
            // -pi/2, and adding a full turn gives 3pi/2, the way that passes through (-1,0).
            if (sweep <= 0.0) sweep += 2.0 * AcGe::kPi;
            addArc(s, c, ctr, project(arcPoints(ctr, w[0].distanceTo(ctr), u, v, sweep)));
            return;
        }
        // Shells and meshes add several shapes themselves, with s as the template for colour and
        // entity, so they skip the push at the end.
        case GiCallKind::kShell: addShell(c, w, s); return;
        case GiCallKind::kMesh: addMesh(c, w, s); return;
        case GiCallKind::kText: {
            s.kind = ShapeKind::kText;
            s.pts = project(w);
            s.text = c.text;
            s.size = c.height;
            // The direction goes through the model transform and then the view, so the angle is
            // the one seen on the page.
            AcGeVector3d d = m_proj.eyeVector(c.modelTransform * c.vector);
            s.angle = std::atan2(d.y, d.x);
            break;
        }
        case GiCallKind::kXline:
        case GiCallKind::kRay: {
            s.kind = ShapeKind::kInfinite;
            s.pts = project(w);
            s.fill = c.kind == GiCallKind::kXline;  // both directions
            m_infinite.push_back(s);
            return;
        }
        default: return;
        }
        // Drops a circle whose radius was not finite: arcPoints answered no points, and element()
        // reads pts[0] of some kinds unchecked.
        if (!s.pts.empty()) m_shapes.push_back(s);
    }

    std::string document(const std::wstring& title) {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        auto grow = [&](const P2& p) {
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        };
        for (const auto& s : m_shapes)
            for (const auto& p : s.pts) grow(p);
        // Only the defining points of xlines and rays count for the page size; their drawn ends
        // are not known yet.
        for (const auto& s : m_infinite)
            for (const auto& p : s.pts) grow(p);
        if (!any) minX = minY = -1, maxX = maxY = 1;
        double w = maxX - minX, h = maxY - minY;
        // The floor of 1e-9 keeps w and h above zero when the whole drawing is a single point,
        // because both are divisors further down.
        double span = std::max({w, h, 1e-9});
        double margin = span * 0.05;
        // A drawing of 100 by 50 has span 100 and margin 5, which gives a page of 110 by 60.
        minX -= margin, minY -= margin, w += 2 * margin, h += 2 * margin;
        if (w < span * 0.1) minX -= (span * 0.1 - w) / 2, w = span * 0.1;
        if (h < span * 0.1) minY -= (span * 0.1 - h) / 2, h = span * 0.1;
        // Xlines and rays reach across the whole page.
        for (auto s : m_infinite) {
            if (s.pts.size() < 2) continue;
            double dx = s.pts[1].x - s.pts[0].x, dy = s.pts[1].y - s.pts[0].y, len = std::hypot(dx, dy);
            // An xline or ray seen end-on projects to a single point and has no direction on the
            // page, so it is left out.
            if (!(len > 0.0)) continue;
            // Counted in lengths of the direction vector. On a page of 110 by 60 with len 2, reach
            // is 170, so the line extends 340 units, past any edge since its first point lies on
            // the page.
            double reach = 2.0 * (w + h) / len;
            P2 far{s.pts[0].x + dx * reach, s.pts[0].y + dy * reach};
            P2 near = s.fill ? P2{s.pts[0].x - dx * reach, s.pts[0].y - dy * reach} : s.pts[0];
            s.kind = ShapeKind::kLine;
            s.pts = {near, far};
            m_shapes.push_back(s);
        }
        // The height follows the shape of the drawing: 110 by 60 gives about 436. The limits keep
        // very flat or very tall drawings usable, and preserveAspectRatio then centres the drawing
        // undistorted.
        const double pageW = 800.0, pageH = std::clamp(800.0 * h / w, 100.0, 4000.0);
        std::string out;
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(pageW) + "\" height=\"" +
               num(pageH) + "\" viewBox=\"" + num(minX) + " " + num(minY) + " " + num(w) + " " + num(h) +
               "\" preserveAspectRatio=\"xMidYMid meet\">\n";
        out += "<title>" + escape(hostNarrow(title)) + "</title>\n";
        // A stroke is one pixel of the page wide: in drawing units for viewers
        // that ignore vector-effect, and (where vector-effect is known, so is
        // @supports) one pixel of the screen, whatever the zoom.
        const double pixel = std::max(w / pageW, h / pageH);
        // A style rule outranks the stroke-width attribute written on each group, so the attribute
        // only counts where the rule is not applied.
        out += "<style>@supports (vector-effect: non-scaling-stroke) { g { stroke-width: 1px } }</style>\n";
        out += "<rect x=\"" + num(minX) + "\" y=\"" + num(minY) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
               "\" fill=\"#ffffff\"/>\n";
        // Xlines and rays were appended last and must return to their entity, because the loop
        // below opens a new group whenever the number changes; unsorted shapes would repeat group
        // ids. The stable sort keeps the existing order within an entity.
        std::stable_sort(m_shapes.begin(), m_shapes.end(),
                         [](const Shape& a, const Shape& b) { return a.entity < b.entity; });
        int open = -1;
        for (const auto& s : m_shapes) {
            if (s.entity != open) {
                if (open >= 0) out += "</g>\n";
                open = s.entity;
                out += "<g id=\"entity-" + std::to_string(open) + "\" fill=\"none\" stroke-width=\"" + num(pixel) +
                       "\">\n";
            }
            out += element(s);
        }
        if (open >= 0) out += "</g>\n";
        out += "</svg>\n";
        return out;
    }

private:
    void addArc(Shape s, const GiCall& c, const AcGePoint3d& centre, std::vector<P2> pts) {
        if (pts.empty()) return;
        s.pts = std::move(pts);
        if (c.arcType == kAcGiArcSimple) {
            s.kind = ShapeKind::kPolyline;
        } else {
            // The centre as an extra last vertex closes a sector into a pie slice. Without it the
            // polygon closes along the chord.
            if (c.arcType == kAcGiArcSector) s.pts.push_back(m_proj.world(centre));
            s.kind = ShapeKind::kPolygon;
            s.fill = c.traits.fillType == kAcGiFillAlways;
        }
        m_shapes.push_back(s);
    }

    void addEdge(const Shape& base, const P2& a, const P2& b) {
        Shape e = base;
        e.kind = ShapeKind::kLine;
        e.pts = {a, b};
        m_shapes.push_back(e);
    }

    // The face list holds a count followed by that many vertex indices, face after face:
    // {4,0,1,2,3,-3,4,5,6} is a face of four and one of three. The sign of a count is ignored, so
    // a face with a negative count is drawn like the others. The first malformed face ends the
    // walk, and the faces before it stay.
    void addShell(const GiCall& c, const std::vector<AcGePoint3d>& w, const Shape& base) {
        size_t pos = 0, edge = 0;
        const size_t size = c.faceList.size();
        while (pos < size) {
            long long n = std::llabs(static_cast<long long>(c.faceList[pos]));
            // pos + n is the position of the face's last index, so it must lie inside the list. A
            // zero count stops here as well.
            if (n == 0 || pos + static_cast<size_t>(n) >= size) break;
            std::vector<P2> face;
            bool ok = true;
            for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
                long long idx = c.faceList[pos + k];
                if (idx < 0 || static_cast<size_t>(idx) >= w.size()) {
                    ok = false;
                    break;
                }
                face.push_back(m_proj.world(w[static_cast<size_t>(idx)]));
            }
            if (!ok) break;
            Shape f = base;
            f.kind = ShapeKind::kFace;
            f.pts = face;
            m_shapes.push_back(f);
            // The edge number runs on across faces and counts hidden edges too, since
            // edgeVisibility has one entry per edge in this order. An edge beyond the array is
            // visible, so an empty array shows them all.
            for (size_t k = 0; k < face.size(); ++k, ++edge) {
                bool visible = edge >= c.edgeVisibility.size() || c.edgeVisibility[edge] != kAcGiInvisible;
                if (visible) addEdge(base, face[k], face[(k + 1) % face.size()]);
            }
            pos += static_cast<size_t>(n) + 1;
        }
    }

    void addMesh(const GiCall& c, const std::vector<AcGePoint3d>& w, const Shape& base) {
        const size_t rows = c.rows, cols = c.columns;
        // at() indexes w unchecked, so the point count must match the grid exactly.
        if (rows == 0 || cols == 0 || w.size() != rows * cols) return;
        auto at = [&](size_t r, size_t k) { return m_proj.world(w[r * cols + k]); };
        size_t edge = 0;
        auto visible = [&](size_t e) { return e >= c.edgeVisibility.size() || c.edgeVisibility[e] != kAcGiInvisible; };
        // Edge numbers cover the edges along the rows first, then those between rows. For 2 rows
        // and 3 columns, edges 0 to 3 lie along rows and 4 to 6 join them; changing the loop order
        // would hide the wrong edges.
        for (size_t r = 0; r < rows; ++r)
            for (size_t k = 0; k + 1 < cols; ++k, ++edge)
                if (visible(edge)) addEdge(base, at(r, k), at(r, k + 1));
        for (size_t r = 0; r + 1 < rows; ++r)
            for (size_t k = 0; k < cols; ++k, ++edge)
                if (visible(edge)) addEdge(base, at(r, k), at(r + 1, k));
    }

    static std::string points(const std::vector<P2>& pts) {
        std::string out;
        for (size_t i = 0; i < pts.size(); ++i) out += (i ? " " : "") + num(pts[i].x) + "," + num(pts[i].y);
        return out;
    }

    static std::string element(const Shape& s) {
        const std::string stroke = "stroke=\"" + s.color + "\" vector-effect=\"non-scaling-stroke\"";
        switch (s.kind) {
        case ShapeKind::kLine:
            return "<line x1=\"" + num(s.pts[0].x) + "\" y1=\"" + num(s.pts[0].y) + "\" x2=\"" + num(s.pts[1].x) +
                   "\" y2=\"" + num(s.pts[1].y) + "\" " + stroke + "/>\n";
        case ShapeKind::kPolyline:
            return "<polyline points=\"" + points(s.pts) + "\" " + stroke + "/>\n";
        case ShapeKind::kPolygon:
            return "<polygon points=\"" + points(s.pts) + "\" " + stroke +
                   (s.fill ? " fill=\"" + s.color + "\"" : std::string()) + "/>\n";
        // Faces get a faint fill and no outline. Their visible edges are separate line shapes, so
        // hidden edges stay hidden.
        case ShapeKind::kFace:
            return "<polygon points=\"" + points(s.pts) + "\" stroke=\"none\" fill=\"" + s.color +
                   "\" fill-opacity=\"0.06\"/>\n";
        case ShapeKind::kText: {
            // SVG turns clockwise for positive degrees because its y points down, so the angle
            // changes sign: text running upward, pi/2, becomes -90.
            double deg = -s.angle * 180.0 / AcGe::kPi;
            return "<text x=\"" + num(s.pts[0].x) + "\" y=\"" + num(s.pts[0].y) + "\" font-size=\"" +
                   num(s.size > 0 ? s.size : 1.0) + "\" fill=\"" + s.color + "\" transform=\"rotate(" + num(deg) +
                   " " + num(s.pts[0].x) + " " + num(s.pts[0].y) + ")\">" + escape(hostNarrow(s.text)) +
                   "</text>\n";
        }
        // kInfinite does not get here, because document() turns those shapes into kLine before it
        // stores them.
        default: return std::string();
        }
    }

    Projector m_proj;
    std::vector<Shape> m_shapes;
    std::vector<Shape> m_infinite;
};

}  // namespace

// Compares without regard to case, so "Top" matches. For an unknown name it answers false and
// leaves direction untouched.
bool hostViewDirectionByName(const std::wstring& name, AcGeVector3d& direction) {
    std::wstring n;
    for (wchar_t ch : name) n += static_cast<wchar_t>(std::towlower(ch));
    struct Named {
        const wchar_t* name;
        AcGeVector3d dir;
    };
    static const Named kViews[] = {
        {L"top", {0, 0, 1}},   {L"bottom", {0, 0, -1}}, {L"front", {0, -1, 0}}, {L"back", {0, 1, 0}},
        {L"side", {1, 0, 0}},  {L"right", {1, 0, 0}},   {L"left", {-1, 0, 0}},  {L"iso", {1, -1, 1}},
    };
    for (const auto& v : kViews)
        if (n == v.name) {
            direction = v.dir;
            return true;
        }
    return false;
}

std::string hostSvgDocument(const GiRecorder& recorder, const AcGeVector3d& direction, const std::wstring& title) {
    Builder b(direction);
    // Trait and transform calls can be skipped, because each geometry call carries the traits and
    // the model transform it was drawn with.
    for (const auto& c : recorder.calls())
        if (c.isGeometry()) b.add(c);
    return b.document(title);
}
