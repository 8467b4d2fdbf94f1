// What the modeller hands to its callers: the edges of output polygons, the
// triangulation and save/restore callbacks, per-vertex profile data,
// morphing maps and the error it throws.
#pragma once
#include <utility>
#include <vector>

#include "modeler/amgeom.h"

namespace AModeler {

// One edge of an output polygon: from point() to next()->point(). The edges
// of one polygon form a closed loop (next() of the last is the first) and
// live only during the callback.
class ARXHOST_API Edge {
public:
    const Point3d& point() const { return m_start; }
    const Point3d& startPoint() const { return m_start; }
    const Point3d& endPoint() const { return m_next->m_start; }
    Edge* next() const { return m_next; }
    unsigned flags() const { return m_flags; }
    bool isFlagOn(unsigned flag) const { return (m_flags & flag) != 0; }

    Edge(const Point3d& start, unsigned flags) : m_start(start), m_flags(flags) {}
    void setNext(Edge* next) { m_next = next; }

private:
    Point3d m_start;
    Edge* m_next = this;
    unsigned m_flags = 0;
};

// Receives the output of Body::triangulate.
class ARXHOST_API OutputTriangleCallback {
public:
    virtual ~OutputTriangleCallback() = default;
    // One output polygon (3 edges, or 4 for kGenerateTrianglesAndQuads).
    virtual void outputTriangle(Edge* edges[], int numEdges) = 0;
    // One triangle strip; only kGenerateTriangleStrips uses it.
    virtual void outputTriStrip(const Point3d points[], int numPoints) = 0;
};

enum TriangulationType {
    kGenerateTriangles = 0,          // triangles only
    kGenerateTrianglesAndQuads = 1,  // convex quadrilateral faces whole, the rest as triangles
    kGenerateTriangleStrips = 2,     // every triangle as a three-point strip
};

// The byte stream of Body::save and Body::restore. Each call answers false
// when the bytes could not be read or written; the modeller then stops.
class ARXHOST_API SaveRestoreCallback {
public:
    virtual ~SaveRestoreCallback() = default;
    virtual bool restoreBytes(void* buffer, int numBytes) = 0;
    virtual bool saveBytes(const void* buffer, int numBytes) = 0;
};

// Profile vertex data: by default the edge from this vertex to the next is
// straight; kArc makes it an arc about center, turning counterclockwise
// about the profile's normal, in approximation straight pieces.
class ARXHOST_API PolygonVertexData {
public:
    enum Type { kUnspecifiedCurve = 0, kArc = 1 };
    PolygonVertexData() = default;
    PolygonVertexData(Type type, const Point3d& center, int approximation = 8)
        : type(type), center(center), approximation(approximation) {}
    Type type = kUnspecifiedCurve;
    Point3d center;
    int approximation = 8;
};

// Which vertex of one profile joins which of the next in a skin or path
// extrusion. Empty: vertex k joins vertex k.
class ARXHOST_API MorphingMap {
public:
    void add(int from, int to) { m_pairs.emplace_back(from, to); }
    bool isNull() const { return m_pairs.empty(); }
    const std::vector<std::pair<int, int>>& pairs() const { return m_pairs; }
    static const MorphingMap kNull;

private:
    std::vector<std::pair<int, int>> m_pairs;
};

// Thrown by callers that check a body (the body entity's builders with
// validation on): code 1 is an invalid body.
class ARXHOST_API Exception {
public:
    explicit Exception(int code) : m_code(code) {}
    int errorCode() const { return m_code; }

private:
    int m_code;
};

}  // namespace AModeler
