/*
 * Gives the database tests two entities whose filing, transformation and undo can be watched from
 * outside. Both classes are registered during static initialisation by the constructor of
 * g_register. Filing calls the base class first, stops on its error, then handles the entity's own
 * fields in one order that writer and reader must share. One entity relies on automatic undo
 * recording; the other writes the offset of a move to the undo filer and later plays it back
 * through transformBy.
 */
#include "testEntities.h"

ACRX_DXF_DEFINE_MEMBERS(TestPointEntity, AcDbEntity, 0, 0, 0, TESTPOINT, ZarnTests)
ACRX_DXF_DEFINE_MEMBERS(TestPartialEntity, AcDbEntity, 0, 0, 0, TESTPARTIAL, ZarnTests)

int TestPointEntity::constructions = 0;
int TestPointEntity::detachedTransforms = 0;

namespace {
struct RegisterTestEntities {
    RegisterTestEntities() {
        TestPointEntity::rxInit();
        TestPartialEntity::rxInit();
    }
} g_register;
}  // namespace

Acad::ErrorStatus TestPointEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_pos);
    filer->writeInt32(m_count);
    filer->writeString(m_label.c_str());
    filer->writeHardPointerId(m_ref);
    return filer->filerStatus();
}

Acad::ErrorStatus TestPointEntity::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    lastReadFiler = filer->filerType();
    ACHAR* text = nullptr;
    filer->readPoint3d(&m_pos);
    filer->readInt32(&m_count);
    filer->readString(&text);
    filer->readHardPointerId(&m_ref);
    // The text is copied into m_label before it is freed; a null string becomes an empty label.
    m_label = text ? text : L"";
    acutDelString(text);
    return filer->filerStatus();
}

Acad::ErrorStatus TestPointEntity::subTransformBy(const AcGeMatrix3d& xform) {
    // Refused before the counter and the write check, so a refused call changes nothing.
    if (m_label == L"fixed") return Acad::eNotApplicable;
    if (objectId().isNull()) ++detachedTransforms;
    assertWriteEnabled();
    m_pos.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus TestPointEntity::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&, AcDbIntArray&) const {
    grips.append(m_pos);
    return Acad::eOk;
}

Acad::ErrorStatus TestPartialEntity::subTransformBy(const AcGeMatrix3d& xform) {
    // False switches off automatic undo recording, since the offset record below replaces it.
    assertWriteEnabled(false);
    AcGePoint3d moved = m_pos;
    moved.transformBy(xform);
    if (AcDbDwgFiler* undo = undoFiler()) {
        undo->writeAddress(desc());
        undo->writeInt16(555);
        undo->writeVector3d(moved - m_pos);
    }
    m_pos = moved;
    return Acad::eOk;
}

Acad::ErrorStatus TestPartialEntity::applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) {
    if (cls != desc()) return AcDbEntity::applyPartialUndo(filer, cls);
    Adesk::Int16 op = 0;
    AcGeVector3d offset;
    filer->readInt16(&op);
    if (op != 555) return Acad::eOk;
    filer->readVector3d(&offset);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    ++partialUndos;
    // A move from x = 2 to x = 5 recorded 3, so -3 goes back. transformBy ends in subTransformBy
    // again, which records this reverse move too if it gets an undo filer.
    return transformBy(AcGeMatrix3d::translation(-offset));
}

Acad::ErrorStatus TestPartialEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_pos);
    return filer->filerStatus();
}

Acad::ErrorStatus TestPartialEntity::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readPoint3d(&m_pos);
    return filer->filerStatus();
}
