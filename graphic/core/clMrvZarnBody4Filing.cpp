// clMrvZarnBody4 filing and undo: files, undo and pages carry the modeller's
// own byte stream; copies and clones carry where the source body is, and
// the copy takes that body. A transformation leaves a partial-undo record.
#include "db/dbfiler.h"
#include "db/dbopen.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/zarnBodyCallbacks.h"
#include "graphic/core/zarnFilerTypes.h"

Acad::ErrorStatus clMrvZarnBody4::fileBodyOut(AcDbDwgFiler* filer) const {
    const AcDb::FilerType type = filer->filerType();
    if (type == AcDb::kFileFiler || type == AcDb::kUndoFiler || type == AcDb::kPageFiler) {
        DwgFilerCallBack callback(filer);
        m_body.save(&callback);
    } else if (zarnIsCopyFiler(type)) {
        filer->writeAddress(static_cast<AcDbStub*>(objectId()));
        filer->writeAddress(this);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus clMrvZarnBody4::fileBodyIn(AcDbDwgFiler* filer) {
    const AcDb::FilerType type = filer->filerType();
    if (type == AcDb::kFileFiler || type == AcDb::kUndoFiler || type == AcDb::kPageFiler) {
        // The modeller checks every count of its stream against what follows;
        // a damaged stream leaves the body empty.
        DwgFilerCallBack callback(filer);
        AModeler::Body restored;
        restored.restore(&callback);
        m_body = restored;
    } else if (zarnIsCopyFiler(type)) {
        void* stub = nullptr;
        void* address = nullptr;
        if (filer->readAddress(&stub) != Acad::eOk || filer->readAddress(&address) != Acad::eOk)
            return filer->filerStatus();
        // An id the host does not know reads as null: then the address of the
        // source written in this process is the source.
        AcDbObjectId id;
        id.setFromOldId(reinterpret_cast<Adesk::LongPtr>(stub));
        if (!id.isNull()) {
            AcDbObject* source = nullptr;
            if (hostOpenObjectOfClass(source, id, AcDb::kForRead, true, clMrvZarnBody4::desc()) ==
                Acad::eOk) {
                if (source != this) m_body = static_cast<clMrvZarnBody4*>(source)->m_body;
                source->close();
            }
        } else if (address != nullptr && address != this) {
            m_body = static_cast<const clMrvZarnBody4*>(address)->m_body;
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus clMrvZarnBody4::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    return fileBodyOut(filer);
}

Acad::ErrorStatus clMrvZarnBody4::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    return fileBodyIn(filer);
}

Acad::ErrorStatus clMrvZarnBody4::writeBody(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    return fileBodyOut(filer);
}

Acad::ErrorStatus clMrvZarnBody4::readBody(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    return fileBodyIn(filer);
}

Acad::ErrorStatus clMrvZarnBody4::subTransformBy(const AcGeMatrix3d& xform) {
    // The undo record below replaces the full snapshot of the body.
    assertWriteEnabled(Adesk::kFalse);
    if (AcDbDwgFiler* undo = undoFiler()) {
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        xform.getCoordSystem(origin, x, y, z);
        undo->writeAddress(desc());
        undo->writeInt16(kTransformUndoOpcode);
        undo->writePoint3d(origin);
        undo->writeVector3d(x);
        undo->writeVector3d(y);
        undo->writeVector3d(z);
    }
    m_body.transform(AModeler::Transf3d(xform));
    return Acad::eOk;
}

Acad::ErrorStatus clMrvZarnBody4::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
    if (classObj != desc()) return AcDbEntity::applyPartialUndo(undoFiler, classObj);
    Adesk::Int16 opcode = 0;
    if (undoFiler == nullptr || undoFiler->readInt16(&opcode) != Acad::eOk) return Acad::eOk;
    if (opcode == kTransformUndoOpcode) {
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        if (undoFiler->readPoint3d(&origin) != Acad::eOk || undoFiler->readVector3d(&x) != Acad::eOk ||
            undoFiler->readVector3d(&y) != Acad::eOk || undoFiler->readVector3d(&z) != Acad::eOk)
            return Acad::eOk;
        AcGeMatrix3d m;
        m.setCoordSystem(origin, x, y, z);
        // A singular record cannot be undone by its inverse; it is dropped.
        if (!m.isSingular()) transformBy(m.inverse());
    }
    return Acad::eOk;
}
