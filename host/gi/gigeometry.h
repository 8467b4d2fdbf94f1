// The geometry an entity draws through. Every operation answers true when
// the drawing is to stop (the host was told to abort), false otherwise.
// Angles are in radians, points in world coordinates (after any model
// transform pushed by the entity).
#pragma once
#include "gi/gidrawable.h"
#include "gi/gitextstyle.h"
#include "gi/gitypes.h"
#include "rx/rxobject.h"
#include "ut/resbuf.h"

class ARXHOST_API AcGiGeometry : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiGeometry);

    virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const = 0;
    // From center + radius * startVector (normalised) sweeping
    // counterclockwise about normal by sweepAngle.
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweepAngle,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    // An open line through the points. baseSubEntMarker -1 keeps the current
    // selection marker; otherwise segment i gets baseSubEntMarker + i.
    virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                    const AcGeVector3d* pNormal = nullptr,
                                    Adesk::LongPtr baseSubEntMarker = -1) const = 0;
    // A closed outline, filled when the fill type says so.
    virtual Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
    // rows x columns vertices in row order; edges and faces in the mesh's
    // own order (rows then columns).
    virtual Adesk::Boolean mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* pVertexList,
                                const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,
                                const AcGiVertexData* pVertexData = nullptr,
                                bool bAutoGenerateNormals = true) const = 0;
    // Faces in pFaceList: a count n followed by n vertex indices, repeated;
    // edges are numbered over all faces in that order.
    virtual Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList, Adesk::UInt32 faceListSize,
                                 const Adesk::Int32* pFaceList, const AcGiEdgeData* pEdgeData = nullptr,
                                 const AcGiFaceData* pFaceData = nullptr, const AcGiVertexData* pVertexData = nullptr,
                                 const resbuf* pResBuf = nullptr, bool bAutoGenerateNormals = true) const = 0;
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, double height, double width, double oblique,
                                const ACHAR* pMsg) const = 0;
    // A text in a style: its size, width factor and obliquing. length -1
    // draws up to the terminator; raw is not used (no format codes here).
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const ACHAR* pMsg, Adesk::Int32 length,
                                Adesk::Boolean raw, const AcGiTextStyle& style) const {
        const std::wstring shown = length < 0 || pMsg == nullptr ? std::wstring(pMsg ? pMsg : L"")
                                                                  : std::wstring(pMsg, static_cast<size_t>(length));
        return text(position, normal, direction, style.textSize(), style.xScale(), style.obliquingAngle(),
                    shown.c_str());
    }
    virtual Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const = 0;
    virtual Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const = 0;
    // Draws a drawable inside this one (an entity of a block) as the host
    // draws an entity: its attributes, its world drawing and, when that
    // answers false, its view-dependent drawing, seen from the coordinates
    // of the current model transform; the traits stay as they were.
    virtual Adesk::Boolean draw(AcGiDrawable* drawable) const = 0;
    // Model transforms compose: the geometry drawn until the pop is mapped
    // by every pushed matrix, the last pushed acting first.
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& matrix) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;
};

class ARXHOST_API AcGiWorldGeometry : public AcGiGeometry {
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldGeometry);
};

class ARXHOST_API AcGiViewportGeometry : public AcGiGeometry {
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportGeometry);
    // Points in the viewport's eye coordinates.
    virtual Adesk::Boolean polylineEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
    virtual Adesk::Boolean polygonEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
};
