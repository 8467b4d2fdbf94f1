// AcDbPolyFaceMesh: vertices and faces of up to four vertices each, the
// entity the PFACE command makes. Vertex numbers are 1-based; a negative
// number hides the edge that starts at that vertex; 0 ends a shorter face.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "db/dbentity.h"

class AcDbPolyFaceMesh;

class ARXHOST_API AcDbPolyFaceMeshVertex : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
    AcDbPolyFaceMeshVertex() = default;
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : m_position(position) {}
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p) { m_position = p; return Acad::eOk; }

private:
    friend class AcDbPolyFaceMesh;
    AcGePoint3d m_position;
    const AcDbPolyFaceMesh* m_mesh = nullptr;  // the mesh that keeps it, once appended
};

class ARXHOST_API AcDbFaceRecord : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
    AcDbFaceRecord() = default;
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3,
                   Adesk::Boolean e0vis = true, Adesk::Boolean e1vis = true, Adesk::Boolean e2vis = true,
                   Adesk::Boolean e3vis = true);
    // Face corner 0..3: its vertex number (1-based, 0 unused), sign dropped.
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vtxIndex) const;
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex);
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIndex);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIndex);
    // The four signed numbers as the PFACE command takes them.
    Adesk::Int16 signedVertexAt(int i) const { return (i >= 0 && i < 4) ? m_vtx[i] : 0; }

private:
    friend class AcDbPolyFaceMesh;
    Adesk::Int16 m_vtx[4] = {0, 0, 0, 0};
    const AcDbPolyFaceMesh* m_mesh = nullptr;  // the mesh that keeps it, once appended
};

class ARXHOST_API AcDbPolyFaceMesh : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
    AcDbPolyFaceMesh();
    ~AcDbPolyFaceMesh() override;

    // The mesh keeps the given object (the caller may still close it) and its
    // values. An object a mesh keeps already is refused (eInvalidInput): the
    // mesh deletes what it keeps, so no object may be kept twice.
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
    // Refused (eInvalidInput) when a vertex number is beyond the vertices
    // appended so far, the first two corners are unused, or a mesh keeps the
    // face already.
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
    Adesk::Int16 numVertices() const { return static_cast<Adesk::Int16>(m_points.size()); }
    Adesk::Int16 numFaces() const { return static_cast<Adesk::Int16>(m_faces.size()); }
    AcGePoint3d vertexAt(int i) const;
    // The face's four signed vertex numbers.
    void faceAt(int i, Adesk::Int16 out[4]) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Written as other programs write a polyface mesh: this record is the
    // POLYLINE head (70 with the polyface flag 64, 71 vertex and 72 face
    // counts); the drawing writer follows it with a VERTEX record per vertex
    // (70 192) and per face (70 128, 71-74 the vertex numbers, negative for an
    // invisible edge) and a SEQEND. Reading takes the head and, from the
    // drawing reader, the vertices and faces; a MESH record the host wrote
    // before still reads (see the source). A record this class cannot hold
    // answers eMakeMeProxy: it is kept as read.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    // The vertices and faces of the VERTEX records after a POLYLINE head (the
    // drawing reader); eInvalidInput, and nothing changed, for numbers beyond
    // the vertices or a face without its first two corners.
    Acad::ErrorStatus hostSetFromRecords(const std::vector<AcGePoint3d>& points,
                                         const std::vector<std::array<Adesk::Int16, 4>>& faces);
    // Flag bits of POLYLINE and VERTEX records.
    static constexpr Adesk::Int16 kPolyfaceFlag = 64;
    static constexpr Adesk::Int16 kVertexOfFaceMesh = 192;
    static constexpr Adesk::Int16 kFaceRecordFlag = 128;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    struct Face { Adesk::Int16 v[4]; };
    void clear();
    // The vertices' positions; the vertex objects handed to appendVertex are
    // kept (and deleted with the mesh) but not asked again. Only a mesh made
    // through appendVertex has them (not one read from a file), so they wait
    // behind a pointer.
    std::vector<AcGePoint3d> m_points;
    std::vector<Face> m_faces;
    struct KeptObjects {
        std::vector<AcDbPolyFaceMeshVertex*> vertices;
        std::vector<AcDbFaceRecord*> faces;
    };
    std::unique_ptr<KeptObjects> m_kept;
    KeptObjects& kept();
};
