// ZarnPFace4: the polyface representation of a part, a vertex list and a
// face list in the form of the host's PFACE command. It lives inside its
// part; only in-memory copies, undo and paging file it.
#pragma once
#include <array>
#include <vector>

#include "db/dbentity.h"
#include "graphic/core/zarnPendingList.h"
#include "graphic/core/zarnShellBuffer.h"

namespace AModeler {
class Body;
}

class ZarnPFace4 : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(ZarnPFace4);
    static void rxUninit();
    ZarnPFace4();
    ~ZarnPFace4() override;

    // Own virtual operations; their order is the class's layout.
    virtual Adesk::Boolean drawShell(AcGiViewportDraw* vd);
    virtual AcGePoint3d& vertexRef(unsigned int i);
    virtual AcGePoint3d GetVertex(unsigned int i) const;
    virtual int vertexCount() const;
    virtual int GetMarkedEdgeVertices(int marker, AcGePoint3d& from, AcGePoint3d& to) const;
    virtual AModeler::Body& convexHullBody() const;
    virtual void setPointBuffer(zarnShellBuffer* buffer);

    // Vertices and faces from a PFACE argument list; the vertices are also
    // the owner's point buffer's (at most its capacity).
    void CreateShell(const resbuf* list);
    void CreateShell(const zarnPendingList& list);
    // The same for the PFACE list of these vertices and faces (zarnWalkPface).
    void CreateShell(const std::vector<AcGePoint3d>& vertices, const std::vector<std::array<int, 4>>& faces);
    void setEdgeFlagsMode(int mode) { m_edgeFlagsMode = mode; }
    int edgeFlagsMode() const { return m_edgeFlagsMode; }
    // No range check: the caller guarantees 0 <= i < numVertices().
    AcGePoint3d getVertexAt(int i) const { return m_vertices[i]; }
    int numVertices() const { return m_vertices.length(); }
    const AcArray<Adesk::Int32>& faceList() const { return m_faces; }
    // The owner's buffer gets the vertices of the last shell when it is
    // looked at or before they change, not at every CreateShell: the shells
    // of a drawing's parts are rarely looked at there.
    void settleOwnerBuffer() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    void subViewportDraw(AcGiViewportDraw* vd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) override;

private:
    // CreateShell over walk(visit), which hands each element of the list to
    // visit(type, point, number) while it answers true.
    template <class Walk>
    void buildShell(Walk walk);
    // The owner's buffer is to take these vertices; what it held goes.
    void ownerBufferDue();

    int m_edgeFlagsMode = 1;
    AcGePoint3dArray m_vertices;
    AcArray<Adesk::Int32> m_faces;
    zarnShellBuffer* m_ownerBuffer = nullptr;
    mutable bool m_ownerBufferDue = false;  // the owner's buffer still to take the vertices
};
