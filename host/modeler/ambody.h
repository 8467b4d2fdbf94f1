// AModeler::Body: the solid-modeller stand-in. A body is a list of vertices
// and planar faces; each face is one loop of vertex indices, counterclockwise
// seen from outside, with one flag word per edge (edge i runs from loop[i] to
// loop[i + 1]; see FLAG in amgeom.h). Curved surfaces are faceted: edges
// between facets of one surface carry kSmoothEdge, edges inside a flat
// region that a facet split made carry kInvisibleEdge, all others are
// visible. There are no holes: a flat ring is split into quads whose radial
// edges are invisible.
//
// Primitive constructors build new bodies; a constructor given unusable
// input (non-finite numbers, zero or negative sizes, a profile of fewer than
// 3 points once its arcs are expanded, or one that encloses nothing)
// answers the empty body. Approximations are facet counts around a
// full circle, clamped to 3 .. 1024. "start vector" arguments fix where the
// first facet vertex lies: along the part of the vector perpendicular to the
// axis (the axis's arbitrary perpendicular when that part is zero).
#pragma once
#include <vector>

#include "modeler/amcallbacks.h"

namespace AModeler {

struct ARXHOST_API Face {
    std::vector<int> loop;
    std::vector<unsigned> edgeFlags;  // one per loop edge
    Vector3d normal;                  // unit, outward

    // Turns the loop the other way, each edge keeping its flags; the normal
    // is left to the caller.
    void reverse();
};

class ARXHOST_API Body {
public:
    Body() = default;

    bool isNull() const { return m_faces.empty(); }
    bool isEmpty() const { return m_faces.empty(); }
    // Structure check: every face has 3 or more vertices, indices in range,
    // finite coordinates and one flag per edge. With level -1 (or >= 2) also
    // closure: every edge of a non-empty body is met once in each direction.
    bool isValid(int level = -1) const;

    const std::vector<Point3d>& vertices() const { return m_vertices; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Face>& faces() const { return m_faces; }
    int faceCount() const { return static_cast<int>(m_faces.size()); }

    // Adds one planar face; coincident consecutive points are dropped and a
    // face of fewer than 3 points is not added (false). faceFlags is kept
    // for the caller (0 is ordinary); mergeVertices reuses existing vertices
    // at the same place. edgeFlags, when given, holds count values.
    bool addFace(const Point3d* points, int count, unsigned faceFlags = 0, bool mergeVertices = true,
                 const unsigned* edgeFlags = nullptr);
    // The same with profile vertex data (arcs, see PolygonVertexData) and the
    // face's normal (the loop is reversed when it turns the other way).
    bool addFace(const Point3d* points, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                 unsigned faceFlags = 0, bool mergeVertices = true);

    // Maps every vertex; a mirroring transform reverses the loops so that
    // faces keep facing outward.
    Body& transform(const Transf3d& t);
    Body& operator*=(const Transf3d& t) { return transform(t); }

    // Hands out every face as polygons, in face order, each face's polygons
    // from its first vertex on (ear clipping, so the same body always gives
    // the same output). A polygon's edges that lie on the face's outline carry
    // the outline's flags; edges added inside a face carry kInvisibleEdge.
    // cacheTriangles is accepted for the caller's sake: the stand-in always
    // triangulates afresh.
    void triangulate(OutputTriangleCallback* cb, TriangulationType type = kGenerateTrianglesAndQuads,
                     bool cacheTriangles = true) const;

    // Marks edges between adjacent coplanar faces invisible (the faces stay
    // apart). Both flags off does nothing; the callback is not used here.
    void mergeCoplanarEntities(bool mergeFaces = true, bool mergeEdges = true, void* callback = nullptr);

    // The modeller's byte stream: "AMODELER", format version, the payload
    // length, then vertex and face counts, the vertices, the faces (loop size,
    // indices, edge flags, normal) and a checksum. restore() checks every
    // count against the payload length and the stated sizes before it takes
    // a value; a damaged or short stream leaves the body empty and answers
    // false. Nothing is reserved from a count read.
    bool save(SaveRestoreCallback* cb) const;
    bool restore(SaveRestoreCallback* cb);

    // Primitives (see the file comment for shared rules).
    // Axis-parallel box from a corner over the signed size vector.
    static Body box(const Point3d& corner, const Vector3d& size);
    // Lat-long sphere: approx facets around, approx / 2 bands from pole to pole.
    static Body sphere(const Point3d& center, double radius, int approx);
    // Along the axis from axis.point over axis.direction.
    static Body cylinder(const Line3d& axis, const Vector3d& startVector, double radius, int approx);
    // Radii at the start and at the end of the axis; one of them may be 0 (an apex).
    static Body cone(const Line3d& axis, const Vector3d& startVector, double startRadius, double endRadius,
                     int approx);
    // A tube: outer and inner radius (0 < inner < outer).
    static Body pipe(const Line3d& axis, const Vector3d& startVector, double outerRadius, double innerRadius,
                     int approx);
    // A tube whose radii change from the start to the end of the axis.
    static Body pipeConic(const Line3d& axis, const Vector3d& startVector, double startOuterRadius,
                          double startInnerRadius, double endOuterRadius, double endInnerRadius, int approx);
    static Body tetrahedron(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& p4);
    // Centre at axis.point, the ring around axis.direction: majorRadius to
    // the tube's centre line, minorRadius of the tube; majorApprox facets
    // around the axis, minorApprox around the tube.
    static Body torus(const Line3d& axis, double majorRadius, double minorRadius, int majorApprox,
                      int minorApprox);
    // A bent tube: its centre line is the arc about bendCenter from
    // startPoint to endPoint (the shorter way); the tube radius goes from
    // startRadius to endRadius; approx facets around the tube, bendApprox
    // pieces along the bend.
    static Body reducingElbow(const Point3d& bendCenter, const Point3d& startPoint, const Point3d& endPoint,
                              double startRadius, double endRadius, int approx, int bendApprox);
    // From a rectangle centred at rectCenter, size.x by size.y, in the plane
    // perpendicular to the circle's axis (X = axis.perpendicular()), to the
    // circle; approx points on each outline.
    static Body rectangleToCircleReducer(const Point3d& rectCenter, const Vector2d& size, const Circle3d& circle,
                                         int approx);
    // Convex hull (libqhull). Non-finite points are ignored; fewer than four
    // points that span space (all collinear or coplanar) give the empty body.
    // Hull faces are merged where coplanar, so a cube gives six quads.
    static Body convexHull(const Point3d* points, int count);
    // Profile faces: points with optional vertex data (null entries or a null
    // array: straight edges) and the profile's normal.
    static Body pyramid(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                        const Vector3d& normal, const Point3d& apex);
    // The profile moved along extrusion; the far profile is scaled by scale
    // about fixedPoint and turned by twist (radians) about extrusion there.
    static Body extrusion(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                          const Vector3d& normal, const Vector3d& extrusion, const Point3d& fixedPoint,
                          double scale, double twist);
    // The profile turned about the axis from axisStart to axisEnd by angle
    // (radians; 2 pi or more is a closed ring without end faces) in approx
    // steps per full turn. fixedPoint, scale and twist are accepted and
    // have no effect in the stand-in.
    static Body axisRevolution(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                               const Vector3d& normal, const Point3d& axisStart, const Point3d& axisEnd,
                               double angle, int approx, const Point3d& fixedPoint, double scale, double twist);
    // The same about the line through the profile's first and last points.
    static Body endpointRevolution(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                                   const Vector3d& normal, double angle, int approx);
    // A skin through the first faces of the given bodies in order, vertex k
    // of one joined to vertex k of the next (or as the morphing map of that
    // step says); every profile needs the same vertex count, else the empty
    // body. closed joins the last profile back to the first; smooth flags the
    // joining edges smooth; caps closes the open ends with the end profiles.
    // checkValidity answers the empty body when the result is not valid.
    static Body skin(const Body* const* profiles, int count, bool closed, bool checkValidity,
                     MorphingMap* const* morphingMaps, bool smooth, bool caps);
    // The first face of startProfile swept along the polyline through the
    // path points; with a non-empty endProfile of the same size the section
    // changes linearly into its first face. closedPath joins the last path
    // point to the first; the section turns by twist (radians) and is scaled
    // to scale at the far end. fixedPoint, smooth and the morphing map are
    // accepted and not used by the stand-in.
    static Body extrusionAlongPath(const Body& startProfile, const Body& endProfile, const Point3d* path,
                                   PolygonVertexData* const* vertexData, int count, bool closedPath, bool smooth,
                                   const Point3d& fixedPoint, double scale, double twist,
                                   const MorphingMap& morphingMap);

    // Used by the builders: adds a vertex and answers its index.
    int addVertex(const Point3d& p, bool merge);
    // Adds a face on existing vertex indices (edge flags per edge, or all 0).
    bool addFaceByIndex(const std::vector<int>& loop, const std::vector<unsigned>& flags);

private:
    std::vector<Point3d> m_vertices;
    std::vector<Face> m_faces;
};

}  // namespace AModeler
