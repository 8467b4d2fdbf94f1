/*
 * Turns an object id into an open object while keeping the reader, writer and notifier state that
 * decides which openings may stand together. The class-checked and entity openings both go through
 * acdbOpenAcDbObject, which resolves the stub, claims a place in that state, asks subOpen and
 * hands the pointer out last. On failure the out pointer is null.
 */
#include "db/dbopen.h"

#include "db/dbentity.h"
#include "db/dbimpl.h"

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    obj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbStub* stub = id;
    if (!dbimpl::isKnownStub(stub) || !stub->db) return Acad::eInvalidInput;
    if (!stub->obj) return Acad::eUnknownHandle;  // reserved for an object that never came
    AcDbObject* target = stub->obj;
    AcDbObject::State& s = dbimpl::state(target);
    if (s.erased && !openErased) return Acad::eWasErased;
    switch (mode) {
    case AcDb::kForRead:
        if (s.writer) return Acad::eWasOpenForWrite;
        if (s.readers >= 256) return Acad::eAtMaxReaders;
        ++s.readers;
        break;
    case AcDb::kForWrite:
        if (s.writer) return Acad::eWasOpenForWrite;
        if (s.readers > 0) return Acad::eWasOpenForRead;
        if (s.notifiers > 0) return Acad::eWasOpenForNotify;
        s.writer = true;
        // A new write opening starts with no change noted and no snapshot taken.
        s.modified = false;
        s.snapshotTaken = false;
        break;
    // Notify openings are granted whatever else is open, but while one stands a write opening is
    // refused.
    case AcDb::kForNotify:
        ++s.notifiers;
        break;
    default:
        return Acad::eInvalidInput;
    }
    Acad::ErrorStatus es = HostDbAccess::subOpen(target, mode);
    // The place was claimed before subOpen ran, so a refusal must undo the one claim this mode
    // made; a leftover reader, for example, would block later write openings.
    if (es != Acad::eOk) {
        if (mode == AcDb::kForRead) --s.readers;
        else if (mode == AcDb::kForWrite) s.writer = false;
        else --s.notifiers;
        return es;
    }
    if (mode == AcDb::kForWrite) {
        dbimpl::noteRecordChange(stub->db, target);
        dbimpl::writeSessionStarted(stub->db);
    }
    obj = target;
    return Acad::eOk;
}

Acad::ErrorStatus hostOpenObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                        AcRxClass* cls) {
    obj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbStub* stub = id;
    if (!dbimpl::isKnownStub(stub) || !stub->db) return Acad::eInvalidInput;
    // Check the class before opening, so a mismatch leaves nothing open.
    if (stub->obj && cls && !stub->obj->isKindOf(cls)) return Acad::eNotThatKindOfClass;
    return acdbOpenAcDbObject(obj, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    return acdbOpenObject(ent, id, mode, openErased);
}
