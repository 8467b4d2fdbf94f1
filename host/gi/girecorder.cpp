/*
 * Turns what an entity draws into a list of GiCall records. The traits and geometry handed to a
 * drawable write through to its GiRecorder, where record() stamps each call with the phase,
 * entity, viewport, traits and model transform of that moment. beginEntity() and setViews() come
 * first; drawInViews() then runs the attributes, the world drawing and, when that answers false,
 * one pass per viewport. A drawable inside another re-enters drawInViews() through drawNested(),
 * which puts the shared traits, phase and viewport back afterwards.
 */
#include "gi/girecorder.h"

#include <cstdlib>

namespace {

// Indexed by the numeric value of GiCallKind, so the names must stand in the order of the
// enumerators; a kind added there needs its name at the same position here.
const char* const kKindNames[] = {
    "setColor", "setTrueColor", "setLayer", "setLineType", "setSelectionMarker", "setFillType",
    "setLineWeight", "setLineTypeScale", "setThickness",
    "circle", "circle3P", "circularArc", "circularArc3P", "polyline", "polygon",
    "mesh", "shell", "text", "xline", "ray", "polylineEye", "polygonEye",
    "pushModelTransform", "popModelTransform",
};

// Larger arrays than this are not believed: the call is recorded without them.
const Adesk::UInt64 kMaxItems = 50u * 1000u * 1000u;

// Replaces out with the first n items of in. A null array or a count above kMaxItems leaves out
// empty, so a caller that must tell a refused array from an empty one compares out.size() with the
// count it passed, as shell() does. The array must really hold n items, since its length cannot be
// checked here.
template <typename T>
void copyArray(std::vector<T>& out, const T* in, Adesk::UInt64 n) {
    out.clear();
    if (in != nullptr && n <= kMaxItems) out.assign(in, in + n);
}

// Each setter stores the value before it records the call, so the traits snapshot in that call
// already holds the new value; the other order would show the value being replaced. The getters
// read the same state, so an entity can save a trait, change it and set it back.
class RecTraits : public AcGiDrawableTraits {
public:
    explicit RecTraits(GiRecorder* r) : m_r(r) {}
    void setColor(Adesk::UInt16 color) override {
        m_r->currentTraits().color = color;
        m_r->record(GiCallKind::kSetColor);
    }
    void setTrueColor(const AcCmColor& color) override {
        m_r->currentTraits().trueColor = color;
        m_r->record(GiCallKind::kSetTrueColor);
    }
    void setLayer(AcDbObjectId id) override {
        m_r->currentTraits().layerId = id;
        m_r->record(GiCallKind::kSetLayer);
    }
    void setLineType(AcDbObjectId id) override {
        m_r->currentTraits().lineTypeId = id;
        m_r->record(GiCallKind::kSetLineType);
    }
    void setSelectionMarker(Adesk::LongPtr marker) override {
        m_r->currentTraits().selectionMarker = marker;
        m_r->record(GiCallKind::kSetSelectionMarker);
    }
    void setFillType(AcGiFillType fill) override {
        m_r->currentTraits().fillType = fill;
        m_r->record(GiCallKind::kSetFillType);
    }
    void setLineWeight(AcDb::LineWeight weight) override {
        m_r->currentTraits().lineWeight = weight;
        m_r->record(GiCallKind::kSetLineWeight);
    }
    void setLineTypeScale(double scale) override {
        m_r->currentTraits().lineTypeScale = scale;
        m_r->record(GiCallKind::kSetLineTypeScale).value = scale;
    }
    void setThickness(double thickness) override {
        m_r->currentTraits().thickness = thickness;
        m_r->record(GiCallKind::kSetThickness).value = thickness;
    }
    Adesk::UInt16 color() const override { return m_r->currentTraits().color; }
    AcCmColor trueColor() const override { return m_r->currentTraits().trueColor; }
    AcDbObjectId layerId() const override { return m_r->currentTraits().layerId; }
    AcDbObjectId lineTypeId() const override { return m_r->currentTraits().lineTypeId; }
    Adesk::LongPtr selectionMarker() const override { return m_r->currentTraits().selectionMarker; }
    AcGiFillType fillType() const override { return m_r->currentTraits().fillType; }
    AcDb::LineWeight lineWeight() const override { return m_r->currentTraits().lineWeight; }
    double lineTypeScale() const override { return m_r->currentTraits().lineTypeScale; }
    double thickness() const override { return m_r->currentTraits().thickness; }

private:
    GiRecorder* m_r;
};

// Walks a face list: counts of vertices followed by that many indices. A
// negative count (a hole) counts by its size. Stops at the first face that
// runs past the list or names a vertex that does not exist.
void countFaces(GiCall& c, Adesk::UInt64 nbVertex) {
    // Example with 4 vertices: the list 4 0 1 2 3 -3 0 1 2 has size 9. The first face takes
    // positions 0 to 4 and the second, a hole of 3, positions 5 to 8, which gives 2 faces and 7
    // edges.
    size_t pos = 0;
    const size_t size = c.faceList.size();
    while (pos < size) {
        // Held in 64 bits so that negating the most negative 32-bit count does not overflow.
        Adesk::Int64 n = c.faceList[pos];
        if (n < 0) n = -n;
        // The face's last index sits at pos + n, which must still be inside the list. A count of 0
        // is refused too.
        if (n == 0 || pos + static_cast<size_t>(n) >= size) {
            // The counts keep the faces walked so far, so copyEdgeFaceData() copies edge and face
            // data for those alone.
            c.faceListValid = false;
            return;
        }
        for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
            Adesk::Int64 idx = c.faceList[pos + k];
            if (idx < 0 || static_cast<Adesk::UInt64>(idx) >= nbVertex) {
                c.faceListValid = false;
                return;
            }
        }
        // A face adds all its own edges, so an edge shared by two faces counts twice, matching
        // edge data that is numbered face by face.
        c.edgeCount += static_cast<int>(n);
        c.faceCount += 1;
        pos += static_cast<size_t>(n) + 1;
    }
}

// The lengths come from c.edgeCount and c.faceCount, so the caller must have filled these in
// first. An array the entity did not supply is null and comes out empty.
void copyEdgeFaceData(GiCall& c, const AcGiEdgeData* e, const AcGiFaceData* f) {
    if (e != nullptr) {
        copyArray(c.edgeVisibility, e->visibility(), static_cast<Adesk::UInt64>(c.edgeCount));
        copyArray(c.edgeMarkers, e->selectionMarkers(), static_cast<Adesk::UInt64>(c.edgeCount));
        copyArray(c.edgeColors, e->colors(), static_cast<Adesk::UInt64>(c.edgeCount));
    }
    if (f != nullptr) {
        copyArray(c.faceVisibility, f->visibility(), static_cast<Adesk::UInt64>(c.faceCount));
        copyArray(c.faceMarkers, f->selectionMarkers(), static_cast<Adesk::UInt64>(c.faceCount));
        copyArray(c.faceColors, f->colors(), static_cast<Adesk::UInt64>(c.faceCount));
    }
}

// One set of primitives for both the world and the viewport geometry, chosen by Base. The methods
// are const, yet they can record because they change the recorder behind m_r and not this object.
template <class Base>
class RecGeometry : public Base {
public:
    explicit RecGeometry(GiRecorder* r) : m_r(r) {}

    Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override {
        // Tested before record(), so an aborted drawing adds no further primitive, and the true
        // answer tells the entity to stop.
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kCircle);
        c.points = {center};
        c.radius = radius;
        c.normal = normal;
        c.hasNormal = true;
        return false;
    }
    Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const override {
        if (m_r->regenAbort()) return true;
        m_r->record(GiCallKind::kCircleThreePoint).points = {p1, p2, p3};
        return false;
    }
    Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kCircularArc);
        c.points = {center};
        c.radius = radius;
        c.normal = normal;
        c.hasNormal = true;
        c.vector = startVector;
        c.sweepAngle = sweepAngle;
        c.arcType = arcType;
        return false;
    }
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               AcGiArcType arcType) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kCircularArcThreePoint);
        c.points = {start, point, end};
        c.arcType = arcType;
        return false;
    }
    Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pts, const AcGeVector3d* pNormal,
                            Adesk::LongPtr baseSubEntMarker) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kPolyline);
        copyArray(c.points, pts, nbPoints);
        // The normal is optional; hasNormal tells a reader whether c.normal was given by the
        // entity.
        if (pNormal != nullptr) {
            c.normal = *pNormal;
            c.hasNormal = true;
        }
        c.baseSubEntMarker = baseSubEntMarker;
        return false;
    }
    Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pts) const override {
        return recordPoints(GiCallKind::kPolygon, nbPoints, pts);
    }
    Adesk::Boolean mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* pts,
                        const AcGiEdgeData* pEdgeData, const AcGiFaceData* pFaceData,
                        const AcGiVertexData* pVertexData, bool autoNormals) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kMesh);
        c.rows = rows;
        c.columns = columns;
        // Widened before multiplying, as the product of two 32-bit counts may not fit in 32 bits.
        Adesk::UInt64 n = static_cast<Adesk::UInt64>(rows) * columns;
        copyArray(c.points, pts, n);
        c.faceListValid = pts != nullptr && n <= kMaxItems;
        // rows - 1 and columns - 1 are unsigned and would wrap round to a huge number for an empty
        // mesh, so the counts are worked out only when both are above 0.
        if (c.faceListValid && rows > 0 && columns > 0) {
            // Edges along the rows come first, then those along the columns. For 3 rows and 4
            // columns that is 3 * 3 + 2 * 4 = 17 edges, and 2 * 3 = 6 faces. The kMaxItems limit
            // on the vertices keeps both results within an int.
            c.edgeCount = static_cast<int>(static_cast<Adesk::UInt64>(rows) * (columns - 1) +
                                           static_cast<Adesk::UInt64>(rows - 1) * columns);
            c.faceCount = static_cast<int>(static_cast<Adesk::UInt64>(rows - 1) * (columns - 1));
        }
        copyEdgeFaceData(c, pEdgeData, pFaceData);
        c.hasVertexData = pVertexData != nullptr;
        c.autoNormals = autoNormals;
        return false;
    }
    Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pts, Adesk::UInt32 faceListSize,
                         const Adesk::Int32* pFaceList, const AcGiEdgeData* pEdgeData, const AcGiFaceData* pFaceData,
                         const AcGiVertexData* pVertexData, const resbuf* pResBuf, bool autoNormals) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kShell);
        copyArray(c.points, pts, nbVertex);
        copyArray(c.faceList, pFaceList, faceListSize);
        // A size that differs means copyArray() refused the array, so there is nothing reliable to
        // walk and the face list is marked invalid.
        if (c.points.size() != nbVertex || c.faceList.size() != faceListSize) c.faceListValid = false;
        else countFaces(c, nbVertex);
        copyEdgeFaceData(c, pEdgeData, pFaceData);
        c.hasVertexData = pVertexData != nullptr;
        c.hasResBuf = pResBuf != nullptr;
        c.autoNormals = autoNormals;
        return false;
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        double height, double width, double oblique, const ACHAR* pMsg) const override {
        if (m_r->regenAbort()) return true;
        GiCall& c = m_r->record(GiCallKind::kText);
        c.points = {position};
        c.normal = normal;
        c.hasNormal = true;
        c.vector = direction;
        c.height = height;
        c.width = width;
        c.oblique = oblique;
        c.text = pMsg != nullptr ? pMsg : L"";
        return false;
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        const ACHAR* pMsg, Adesk::Int32 length, Adesk::Boolean raw,
                        const AcGiTextStyle& style) const override {
        // The qualified call runs the base body, which works out the shown text and passes size,
        // width factor and obliquing to the overload above. That one does the abort test and the
        // recording; when it answers true no call was added, and the last one must not be touched.
        if (AcGiGeometry::text(position, normal, direction, pMsg, length, raw, style)) return true;
        // The text call just recorded is the last in the list, so the style name is added to it
        // there.
        const_cast<GiCall&>(m_r->calls().back()).styleName = style.styleName();
        return false;
    }
    Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const override {
        if (m_r->regenAbort()) return true;
        m_r->record(GiCallKind::kXline).points = {p1, p2};
        return false;
    }
    Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const override {
        if (m_r->regenAbort()) return true;
        m_r->record(GiCallKind::kRay).points = {origin, through};
        return false;
    }
    Adesk::Boolean draw(AcGiDrawable* drawable) const override { return m_r->drawNested(drawable); }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& m) override {
        // Composed before recording, so the call's modelTransform already includes m, while its
        // matrix holds m alone. There is no abort test here or in the pop, so pushes and pops stay
        // paired when a drawing is aborted halfway.
        m_r->pushModelTransform(m);
        m_r->record(GiCallKind::kPushModelTransform).matrix = m;
        return false;
    }
    Adesk::Boolean popModelTransform() override {
        // Popped before recording, so the call carries the transform that applies from here on.
        m_r->popModelTransform();
        m_r->record(GiCallKind::kPopModelTransform);
        return false;
    }

protected:
    // A primitive that is a list of points and nothing more.
    Adesk::Boolean recordPoints(GiCallKind kind, Adesk::UInt32 nbPoints, const AcGePoint3d* pts) const {
        if (m_r->regenAbort()) return true;
        copyArray(m_r->record(kind).points, pts, nbPoints);
        return false;
    }

    GiRecorder* m_r;
};

class RecWorldGeometry : public RecGeometry<AcGiWorldGeometry> {
public:
    using RecGeometry::RecGeometry;
};

class RecViewportGeometry : public RecGeometry<AcGiViewportGeometry> {
public:
    using RecGeometry::RecGeometry;
    // Eye points get kinds of their own because worldPoints() must not map them by the model
    // transform.
    Adesk::Boolean polylineEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pts) const override {
        return recordPoints(GiCallKind::kPolylineEye, nbPoints, pts);
    }
    Adesk::Boolean polygonEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pts) const override {
        return recordPoints(GiCallKind::kPolygonEye, nbPoints, pts);
    }
};

class RecContext : public AcGiContext {
public:
    explicit RecContext(GiRecorder* r) : m_r(r) {}
    Adesk::Boolean isPsOut() const override { return false; }
    Adesk::Boolean isPlotGeneration() const override { return false; }
    AcDbDatabase* database() const override { return m_r->database(); }
    bool isBoundaryClipping() const override { return false; }

private:
    GiRecorder* m_r;
};

// Compares exactly, without a tolerance: a matrix that is off by rounding alone still counts as a
// transform and is applied.
bool isIdentity(const AcGeMatrix3d& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.entry[r][c] != (r == c ? 1.0 : 0.0)) return false;
    return true;
}

// Answers the view queries in the coordinates of the entity being drawn. Inside a block these are
// not the world's, so camera points and directions are mapped back through fromWorld. Example: in
// a block moved by (10, 0, 0), a camera at world (12, 0, 0) is reported at (2, 0, 0).
class RecViewport : public AcGiViewport {
public:
    HostViewport vp;
    // The coordinates the drawn entity is in (a block's) and the world.
    bool nested = false;
    AcGeMatrix3d toWorld, fromWorld;

    // The four fields belong together, so change the view through this method; setting vp or
    // toWorld alone would leave nested and fromWorld describing the previous view.
    void set(const HostViewport& view, const AcGeMatrix3d& entityToWorld) {
        vp = view;
        nested = !isIdentity(entityToWorld);
        toWorld = entityToWorld;
        fromWorld = nested ? entityToWorld.inverse() : AcGeMatrix3d::kIdentity;
    }
    // The right-hand matrix acts first: entity to world, then world to eye. fromEye() goes the
    // opposite way with the inverses in reverse order.
    AcGeMatrix3d toEye() const { return nested ? vp.worldToEye() * toWorld : vp.worldToEye(); }
    AcGeMatrix3d fromEye() const { return nested ? fromWorld * vp.eyeToWorld() : vp.eyeToWorld(); }
    AcGePoint3d seen(const AcGePoint3d& p) const { return nested ? fromWorld * p : p; }
    // A scaled block would stretch or shrink the direction, so it is brought back to unit length.
    // One that has no length left after the mapping answers the Z axis.
    AcGeVector3d seenDirection(const AcGeVector3d& v) const {
        AcGeVector3d d = nested ? fromWorld * v : v;
        return d.isZeroLength() ? AcGeVector3d::kZAxis : d.normal();
    }

    // The model and the world queries answer alike, because the entity's own coordinates play the
    // part of the world for it. Transforms the entity pushes during its viewport drawing are not
    // included.
    void getModelToEyeTransform(AcGeMatrix3d& m) const override { m = toEye(); }
    void getEyeToModelTransform(AcGeMatrix3d& m) const override { m = fromEye(); }
    void getWorldToEyeTransform(AcGeMatrix3d& m) const override { m = toEye(); }
    void getEyeToWorldTransform(AcGeMatrix3d& m) const override { m = fromEye(); }
    Adesk::Boolean isPerspective() const override { return vp.perspective; }
    void getCameraLocation(AcGePoint3d& p) const override { p = seen(vp.cameraLocation()); }
    void getCameraTarget(AcGePoint3d& p) const override { p = seen(vp.target); }
    void getCameraUpVector(AcGeVector3d& up) const override {
        AcGePoint3d o;
        AcGeVector3d x, y, z;
        // The up vector is the eye system's y axis expressed in the world.
        vp.eyeToWorld().getCoordSystem(o, x, y, z);
        up = nested ? seenDirection(y) : y;
    }
    AcGeVector3d viewDir() const override { return seenDirection(vp.direction); }
    Adesk::ULongPtr viewportId() const override { return static_cast<Adesk::ULongPtr>(vp.number); }
    Adesk::Int32 acadWindowId() const override { return vp.number; }
    Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack, double& front,
                                             double& back) const override {
        clipFront = vp.frontClip;
        clipBack = vp.backClip;
        front = vp.frontClipValue;
        back = vp.backClipValue;
        return true;
    }
    double linetypeScaleMultiplier() const override { return 1.0; }
    void getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& area, bool) const override {
        // Pixels per drawing unit: the screen height over the view height,
        // for a unit of the drawn entity's coordinates.
        AcGePoint2d screen = hostScreenSize();
        // With a screen 1000 pixels high and a view 50 units high this gives 20 pixels per unit. A
        // view size of 0 or less falls back to 1 and avoids the division.
        double perUnit = vp.viewSize > 0.0 ? screen.y / vp.viewSize : 1.0;
        // A block scaled by 2 makes one of its units cover twice the pixels, so 20 becomes 40. The
        // scale is measured along the x axis and used for both directions.
        if (nested) perUnit *= (toWorld * AcGeVector3d::kXAxis).length();
        area.set(perUnit, perUnit);
    }
};

// What the world and the viewport draw contexts answer alike.
template <class Base, class Geometry>
class RecDraw : public Base {
public:
    RecDraw(GiRecorder* r, AcGiDrawableTraits* t, Geometry* g, AcGiContext* c) : m_r(r), m_t(t), m_g(g), m_c(c) {}
    AcGiRegenType regenType() const override { return m_r->regenType(); }
    Adesk::Boolean regenAbort() const override { return m_r->regenAbort(); }
    AcGiSubEntityTraits& subEntityTraits() const override { return *m_t; }
    AcGiGeometry* rawGeometry() const override { return m_g; }
    Adesk::Boolean isDragging() const override { return false; }
    AcGiContext* context() override { return m_c; }
    // This and deviation() are constants, so curves an entity builds from them do not vary with
    // the view.
    Adesk::UInt32 numberOfIsolines() const override { return 4; }
    double deviation(int, const AcGePoint3d&) const override { return 0.0; }
    Geometry& geometry() const override { return *m_g; }

private:
    GiRecorder* m_r;
    AcGiDrawableTraits* m_t;
    Geometry* m_g;
    AcGiContext* m_c;
};

class RecWorldDraw : public RecDraw<AcGiWorldDraw, AcGiWorldGeometry> {
public:
    using RecDraw::RecDraw;
};

class RecViewportDraw : public RecDraw<AcGiViewportDraw, AcGiViewportGeometry> {
public:
    RecViewportDraw(GiRecorder* r, AcGiDrawableTraits* t, AcGiViewportGeometry* g, AcGiContext* c, RecViewport* v)
        : RecDraw(r, t, g, c), m_v(v) {}
    AcGiViewport& viewport() const override { return *m_v; }
    Adesk::UInt32 sequenceNumber() const override { return static_cast<Adesk::UInt32>(m_v->vp.number); }
    Adesk::Boolean isValidId(Adesk::ULongPtr id) const override { return id == m_v->viewportId(); }
    AcDbObjectId viewportObjectId() const override { return AcDbObjectId(); }

private:
    RecViewport* m_v;
};

}  // namespace

// The one set of contexts a recorder lends out. The two draw objects keep the addresses of the
// members declared above them, and all but viewport point back to the recorder, so neither may
// move while in use.
struct GiRecorder::Contexts {
    explicit Contexts(GiRecorder* r)
        : traits(r), world(r), view(r), context(r), worldDraw(r, &traits, &world, &context),
          viewportDraw(r, &traits, &view, &context, &viewport) {}
    RecTraits traits;
    RecWorldGeometry world;
    RecViewportGeometry view;
    RecContext context;
    RecViewport viewport;
    RecWorldDraw worldDraw;
    RecViewportDraw viewportDraw;
};

const char* giCallKindName(GiCallKind kind) {
    auto i = static_cast<size_t>(kind);
    // A value past the end of the table answers a question mark.
    return i < sizeof(kKindNames) / sizeof(kKindNames[0]) ? kKindNames[i] : "?";
}

std::vector<AcGePoint3d> GiCall::worldPoints() const {
    // Eye coordinates do not pass through the model transform, so these points are returned as
    // recorded.
    if (kind == GiCallKind::kPolylineEye || kind == GiCallKind::kPolygonEye) return points;
    std::vector<AcGePoint3d> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(modelTransform * p);
    return out;
}

GiRecorder::GiRecorder() : m_contexts(new Contexts(this)) {}
GiRecorder::~GiRecorder() = default;

// The result holds copies in drawing order, which stay usable after clear() or further recording.
std::vector<GiCall> GiRecorder::geometryCalls() const {
    std::vector<GiCall> out;
    for (const auto& c : m_calls)
        if (c.isGeometry()) out.push_back(c);
    return out;
}

// Drops the recorded calls and the drawing state. The entity number returns to -1 so that the next
// beginEntity() makes it 0. The entity defaults, the views and the abort flag are kept.
void GiRecorder::clear() {
    m_calls.clear();
    m_entity = -1;
    m_traits = GiTraitsState();
    m_model.setToIdentity();
    m_modelStack.clear();
}

AcGiWorldDraw& GiRecorder::worldDraw() { return m_contexts->worldDraw; }

// Reuses one viewport context: a reference from an earlier call shows the newest view, so finish
// drawing one view before asking for the next.
AcGiViewportDraw& GiRecorder::viewportDraw(const HostViewport& viewport, const AcGeMatrix3d& toWorld) {
    m_contexts->viewport.set(viewport, toWorld);
    return m_contexts->viewportDraw;
}

bool GiRecorder::drawInViews(AcGiDrawable* drawable) {
    setPhase(GiPhase::kAttributes);
    drawable->setAttributes(&traits());
    // Taken before the world drawing, which may change the traits even when it answers false; each
    // viewport pass starts again from this copy.
    const GiTraitsState attributes = m_traits;
    // The transform in force when the drawable starts: the identity right after beginEntity(), or
    // the block's transform for a nested drawable. The viewport context uses it to answer in the
    // drawable's coordinates.
    const AcGeMatrix3d toWorld = m_model;
    setPhase(GiPhase::kWorldDraw);
    const bool done = drawable->worldDraw(&worldDraw());
    if (done || m_abort) return done;
    // A copy: a drawing may not change the list under the loop.
    const std::vector<HostViewport> views = m_views;
    for (const HostViewport& vp : views) {
        m_traits = attributes;
        setPhase(GiPhase::kViewportDraw, static_cast<Adesk::ULongPtr>(vp.number));
        drawable->viewportDraw(&viewportDraw(vp, toWorld));
    }
    return done;
}

// Draws with the traits in force at the call as a starting point, and under the entity number of
// the outer drawable, since beginEntity() is not called. The answer is the abort flag and not the
// nested worldDraw() result, so a nested drawable that wants viewport drawing does not stop its
// parent.
bool GiRecorder::drawNested(AcGiDrawable* drawable) {
    if (m_abort) return true;
    if (drawable == nullptr) return false;
    const GiTraitsState traits = m_traits;
    const GiPhase phase = m_phase;
    const Adesk::ULongPtr viewportId = m_viewportId;
    const HostViewport view = m_contexts->viewport.vp;
    const AcGeMatrix3d viewToWorld = m_contexts->viewport.toWorld;
    std::vector<HostViewport> views;
    // Inside a viewport pass the nested drawable may draw for that viewport alone; with the full
    // list it would be drawn in every view once per outer pass. The outer loop is not disturbed,
    // as it runs over its own copy.
    if (phase == GiPhase::kViewportDraw) {
        views.swap(m_views);
        m_views.assign(1, view);
    }
    drawInViews(drawable);
    if (phase == GiPhase::kViewportDraw) m_views.swap(views);
    // A nested viewport pass has set the shared context to its own transform. The parent may still
    // hold a reference to it, so its view and coordinates are put back before it goes on.
    m_contexts->viewport.set(view, viewToWorld);
    m_traits = traits;
    setPhase(phase, viewportId);
    return m_abort;
}

AcGiDrawableTraits& GiRecorder::traits() { return m_contexts->traits; }

// Resets everything a previous entity may have left behind, including pushes it never popped, so
// that no trait or transform leaks into the next one.
void GiRecorder::beginEntity() {
    ++m_entity;
    m_traits = m_entityDefaults;
    m_model.setToIdentity();
    m_modelStack.clear();
    m_phase = GiPhase::kAttributes;
    m_viewportId = 0;
}

void GiRecorder::setPhase(GiPhase phase, Adesk::ULongPtr viewportId) {
    m_phase = phase;
    m_viewportId = viewportId;
}

// The returned reference is for filling in the call's own data at once: the next record() may make
// the list grow and move its elements, leaving the reference dangling.
GiCall& GiRecorder::record(GiCallKind kind) {
    GiCall c;
    c.kind = kind;
    c.phase = m_phase;
    // Calls recorded before any beginEntity() are filed under entity 0.
    c.entity = m_entity < 0 ? 0 : m_entity;
    c.viewportId = m_viewportId;
    c.traits = m_traits;
    c.modelTransform = m_model;
    m_calls.push_back(std::move(c));
    return m_calls.back();
}

// Saves the whole current transform, so the pop restores it exactly and needs no inverse. Example:
// push a move by (10, 0, 0), then a scaling by 2; the point (1, 0, 0) is scaled to (2, 0, 0) and
// then moved to (12, 0, 0).
void GiRecorder::pushModelTransform(const AcGeMatrix3d& m) {
    m_modelStack.push_back(m_model);
    m_model = m_model * m;
}

void GiRecorder::popModelTransform() {
    // An unbalanced pop leaves the identity rather than reading past the stack.
    if (m_modelStack.empty()) {
        m_model.setToIdentity();
        return;
    }
    m_model = m_modelStack.back();
    m_modelStack.pop_back();
}
