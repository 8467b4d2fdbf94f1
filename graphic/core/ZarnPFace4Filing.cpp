// ZarnPFace4 filing: its record travels only with in-memory copies, undo and
// paging; a drawing file never holds it (parts rebuild their polyface).
#include "graphic/core/ZarnPFace4.h"

#include "db/dbfiler.h"

namespace {

bool filesPolyface(AcDb::FilerType t) {
    return t == AcDb::kCopyFiler || t == AcDb::kUndoFiler || t == AcDb::kPageFiler ||
           t == AcDb::kDeepCloneFiler || t == AcDb::kWblockCloneFiler;
}

}  // namespace

Acad::ErrorStatus ZarnPFace4::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (!filesPolyface(filer->filerType())) return filer->filerStatus();
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_vertices.length()));
    for (const AcGePoint3d& p : m_vertices) filer->writePoint3d(p);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_faces.length()));
    for (Adesk::Int32 e : m_faces) filer->writeInt16(static_cast<Adesk::Int16>(e));
    return filer->filerStatus();
}

Acad::ErrorStatus ZarnPFace4::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (!filesPolyface(filer->filerType())) return filer->filerStatus();
    settleOwnerBuffer();
    m_vertices.removeAll();
    m_faces.removeAll();
    // Counts come from the stream: items are read one by one and the first
    // failed read ends the record, so no count can claim memory it lacks.
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcGePoint3d p;
        if (filer->readPoint3d(&p) != Acad::eOk) return filer->filerStatus();
        m_vertices.append(p);
    }
    if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        Adesk::Int16 e = 0;
        if (filer->readInt16(&e) != Acad::eOk) return filer->filerStatus();
        m_faces.append(e);
    }
    return filer->filerStatus();
}
