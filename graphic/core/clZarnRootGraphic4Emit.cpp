// clZarnRootGraphic4 into the drawing: the part itself into model space, or
// its pending PFACE list as a polyface mesh (made by the host's PFACE
// command, or directly in direct mode) that carries the part's keyed data
// as extended data.
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnFaceList.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "graphic/core/zarnModelSpace.h"
#include "ut/acutprint.h"

namespace {

bool sameName(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The last entity of the working drawing when it is a polyface mesh other
// than the one that was last before.
bool newMeshName(bool hadLast, const ads_name before, ads_name mesh) {
    if (acdbEntLast(mesh) != RTNORM) return false;
    if (hadLast && sameName(before, mesh)) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, mesh) != Acad::eOk || id.isNull()) return false;
    AcRxClass* cls = id.objectClass();
    return cls != nullptr && cls->isDerivedFrom(AcDbPolyFaceMesh::desc());
}

// A stored entry (signed 0-based, the sign an invisible edge) back to a
// signed 1-based vertex number.
Adesk::Int16 vertexNumber(Adesk::Int32 entry) {
    return static_cast<Adesk::Int16>(entry >= 0 ? entry + 1 : entry - 1);
}

}  // namespace

void clZarnRootGraphic4::rebuildAndEmit() {
    assertWriteEnabled();
    m_emitFlag = 1;
    buildGeometry();
    emitPolyFaceMesh();
}

int clZarnRootGraphic4::emitPolyFaceMesh() {
    assertWriteEnabled();
    const bool asMesh = m_emitFlag == 1 || m_BodyFlag == kNoRepresentation || m_BodyFlag == kDeferredPFace;
    if (!asMesh) {
        if (m_BodyFlag == kBodyRepresentation || m_BodyFlag == kPFaceRepresentation) {
            AcDbObjectId id;
            appendToModelSpace(this, id);
        }
        return 0;
    }
    if (m_pending.empty()) return 0;
    resbuf* list = m_pending.chain();
    if (list == nullptr) return 0;

    // Whatever was last before the mesh is not the mesh: only a new mesh
    // made from this list gets the part's data.
    ads_name before = {0, 0};
    const bool hadLast = acdbEntLast(before) == RTNORM;
    if (isDirectMode()) {
        auto* mesh = new AcDbPolyFaceMesh();
        fillPolyFaceMesh(list, mesh);
        AcDbObjectId id;
        appendToModelSpace(mesh, id);
        if (id.isNull()) delete mesh;
    } else {
        acedCmd(list);
    }
    acutRelRb(list);
    ads_name mesh = {0, 0};
    if (!newMeshName(hadLast, before, mesh)) {
        acutPrintf(L"\nThe part's polyface mesh was not made; the part keeps its face list.\n");
        return 0;
    }
    add_eeds(mesh);
    releasePendingList();
    return 0;
}

void clZarnRootGraphic4::fillPolyFaceMesh(const resbuf* list, AcDbPolyFaceMesh* mesh) {
    if (list == nullptr || mesh == nullptr) return;
    // The list is read as the part's own polyface reads it.
    ZarnPFace4 shell;
    shell.CreateShell(list);
    for (int i = 0; i < shell.numVertices(); ++i)
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(shell.getVertexAt(i)));
    const zarnFaceArray& faces = shell.faceList();
    zarnForEachFace(faces, [&](int first, int n) {
        if (n != 3 && n != 4) {
            acutPrintf(L"GetFace Error: nVtx = %d\n", n);
            return;
        }
        auto* face = new AcDbFaceRecord(vertexNumber(faces[first]), vertexNumber(faces[first + 1]),
                                        vertexNumber(faces[first + 2]),
                                        n == 4 ? vertexNumber(faces[first + 3]) : Adesk::Int16(0));
        if (mesh->appendFaceRecord(face) != Acad::eOk) {
            delete face;
            acutPrintf(L"GetFace Error: notappend\n");
        }
    });
}
