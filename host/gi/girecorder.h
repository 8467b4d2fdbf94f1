// The drawing recorder: the host's drawing contexts write every call an
// entity makes (trait changes and geometry) into a list, in order, with the
// traits current at the call. Tests read the list to check what an entity
// drew; the SVG export projects it for a person to look at.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gi/gidraw.h"
#include "gi/giviewports.h"

// The sub-entity traits at one moment.
struct ARXHOST_API GiTraitsState {
    Adesk::UInt16 color = 7;
    AcCmColor trueColor;
    AcDbObjectId layerId;
    AcDbObjectId lineTypeId;
    Adesk::LongPtr selectionMarker = 0;
    AcGiFillType fillType = kAcGiFillNever;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
};

enum class GiCallKind {
    kSetColor, kSetTrueColor, kSetLayer, kSetLineType, kSetSelectionMarker, kSetFillType,
    kSetLineWeight, kSetLineTypeScale, kSetThickness,
    kCircle, kCircleThreePoint, kCircularArc, kCircularArcThreePoint, kPolyline, kPolygon,
    kMesh, kShell, kText, kXline, kRay, kPolylineEye, kPolygonEye,
    kPushModelTransform, kPopModelTransform,
};
ARXHOST_API const char* giCallKindName(GiCallKind kind);

// Which drawing a call belongs to.
enum class GiPhase { kAttributes, kWorldDraw, kViewportDraw };

// One recorded call. Only the members that the kind uses are filled; points
// are as the entity passed them (model coordinates), modelTransform maps
// them to the world.
struct ARXHOST_API GiCall {
    GiCallKind kind = GiCallKind::kPolyline;
    GiPhase phase = GiPhase::kWorldDraw;
    int entity = 0;                 // sequence number of the drawn entity, from 0
    Adesk::ULongPtr viewportId = 0; // for viewport drawing
    GiTraitsState traits;           // current at the call (after it, for a trait call)
    AcGeMatrix3d modelTransform;

    std::vector<AcGePoint3d> points;      // vertices, centre, or the three arc points
    AcGeVector3d normal;                  // circle, arc, text, polyline normal
    bool hasNormal = false;
    AcGeVector3d vector;                  // arc start vector, text direction
    double radius = 0.0, sweepAngle = 0.0;
    double height = 0.0, width = 0.0, oblique = 0.0;
    double value = 0.0;                   // linetype scale, thickness
    AcGiArcType arcType = kAcGiArcSimple;
    Adesk::LongPtr baseSubEntMarker = -1; // polyline
    Adesk::UInt32 rows = 0, columns = 0;  // mesh
    std::wstring text;
    std::wstring styleName;               // text drawn in a style
    AcGeMatrix3d matrix;                  // pushed transform

    // Shell and mesh data. faceList is copied as given (at most its stated
    // size); edgeCount counts the edges of its well-formed faces, and the
    // per-edge arrays hold that many values when the caller gave them.
    std::vector<Adesk::Int32> faceList;
    bool faceListValid = true;
    int edgeCount = 0, faceCount = 0;
    std::vector<Adesk::UInt8> edgeVisibility;
    std::vector<Adesk::GsMarker> edgeMarkers;
    std::vector<short> edgeColors;
    std::vector<Adesk::UInt8> faceVisibility;
    std::vector<Adesk::GsMarker> faceMarkers;
    std::vector<short> faceColors;
    bool hasVertexData = false, hasResBuf = false, autoNormals = true;

    // The points mapped to the world (eye points of polylineEye/polygonEye
    // stay eye points).
    std::vector<AcGePoint3d> worldPoints() const;
    bool isGeometry() const { return kind >= GiCallKind::kCircle && kind <= GiCallKind::kPolygonEye; }
};

class ARXHOST_API GiRecorder {
public:
    GiRecorder();
    ~GiRecorder();
    GiRecorder(const GiRecorder&) = delete;
    GiRecorder& operator=(const GiRecorder&) = delete;

    const std::vector<GiCall>& calls() const { return m_calls; }
    // Only the geometry calls, in order.
    std::vector<GiCall> geometryCalls() const;
    void clear();

    // Settings of the next drawings.
    void setRegenType(AcGiRegenType type) { m_regenType = type; }
    AcGiRegenType regenType() const { return m_regenType; }
    // When set, every context answers regenAbort true and every geometry
    // call true (nothing is recorded while aborted).
    void setRegenAbort(bool abort) { m_abort = abort; }
    bool regenAbort() const { return m_abort; }
    void setDatabase(AcDbDatabase* db) { m_database = db; }
    AcDbDatabase* database() const { return m_database; }

    // Contexts that record into this recorder. The viewport context describes
    // the given view (copied), seen from the coordinates that toWorld maps to
    // the world (an entity inside a block): its camera, up vector and
    // world-to-eye transform are in those coordinates, its eye is the view's.
    AcGiWorldDraw& worldDraw();
    AcGiViewportDraw& viewportDraw(const HostViewport& viewport,
                                   const AcGeMatrix3d& toWorld = AcGeMatrix3d::kIdentity);
    AcGiDrawableTraits& traits();

    // The views of the drawing under way: an entity's view-dependent
    // drawing runs once for each.
    void setViews(std::vector<HostViewport> views) { m_views = std::move(views); }
    // The host's two calls: the drawable's attributes into the traits, its
    // world drawing and, when that answers false, its view-dependent drawing
    // once per view, each from those attributes, seen from the coordinates
    // of the current model transform. Answers what the world drawing answered.
    bool drawInViews(AcGiDrawable* drawable);
    // A drawable inside the one being drawn (AcGiGeometry::draw), drawn by
    // drawInViews; from a view-dependent drawing for that one view only.
    // The traits, phase and view are as they were afterwards. Answers true
    // when the drawing is to stop.
    bool drawNested(AcGiDrawable* drawable);

    // Host side of one entity's drawing: the next entity number, traits back
    // to the entity defaults and the phase recorded with the calls.
    void beginEntity();
    // The traits each entity starts from (the host sets the entity's own
    // colour, layer and linetype here before it draws it).
    void setEntityDefaults(const GiTraitsState& traits) { m_entityDefaults = traits; }
    void setPhase(GiPhase phase, Adesk::ULongPtr viewportId = 0);
    GiTraitsState& currentTraits() { return m_traits; }
    int entityCount() const { return m_entity + 1; }

    // Used by the contexts.
    GiCall& record(GiCallKind kind);
    const AcGeMatrix3d& modelTransform() const { return m_model; }
    void pushModelTransform(const AcGeMatrix3d& m);
    void popModelTransform();

    struct Contexts;

private:
    std::vector<GiCall> m_calls;
    GiTraitsState m_traits;
    GiTraitsState m_entityDefaults;
    AcGiRegenType m_regenType = kAcGiStandardDisplay;
    bool m_abort = false;
    AcDbDatabase* m_database = nullptr;
    int m_entity = -1;
    GiPhase m_phase = GiPhase::kWorldDraw;
    Adesk::ULongPtr m_viewportId = 0;
    AcGeMatrix3d m_model;
    std::vector<AcGeMatrix3d> m_modelStack;
    std::vector<HostViewport> m_views;
    std::unique_ptr<Contexts> m_contexts;
};
