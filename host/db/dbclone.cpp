// Deep clone and wblock clone: clones made by each class's constructor and
// filled through the clone filers, the id mapping, the translation of the
// clones' references and the editor's clone notifications.
#include <string>
#include <vector>

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbidmap.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbundo.h"
#include "ge/gemat3d.h"
#include "ed/edreactor.h"

namespace {
// The copy is a fresh object of the source's runtime class, filled by playing the source's own
// filed data back into it. It is in no database yet, and the caller owns it. On null, es holds the
// reason.
AcDbObject* makeClone(const AcDbObject* source, AcDb::FilerType type, AcDbDatabase* dest, Acad::ErrorStatus& es) {
    AcRxClass* cls = source->isA();
    AcRxObject* made = cls ? cls->create() : nullptr;
    AcDbObject* copy = AcDbObject::cast(made);
    if (!copy) {
        // Reached when the class creates nothing or creates something that is no AcDbObject;
        // deleting a null pointer is harmless.
        delete made;
        es = Acad::eNotApplicable;
        return nullptr;
    }
    BinaryDwgFiler filer(type, dest);
    source->dwgOut(&filer);
    // Source and copy share one buffer, so it has to go back to its start between the write and
    // the read.
    filer.rewind();
    // A failed write skips the read, and the status taken afterwards covers both halves, so a
    // half-filled copy is never handed out.
    if (filer.filerStatus() == Acad::eOk) copy->dwgIn(&filer);
    es = filer.filerStatus();
    if (es != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Puts the clone into its owner: entities into a block, entries into a
// dictionary (under the source's key), anything else beside it.
Acad::ErrorStatus placeClone(const AcDbObject* source, AcDbObject* owner, AcDbObject* clone) {
    if (AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner)) {
        AcDbEntity* ent = AcDbEntity::cast(clone);
        // On this and every other failure here the clone still belongs to the caller, and
        // cloneInto deletes it.
        if (!ent) return Acad::eWrongObjectType;
        return block->appendAcDbEntity(ent);
    }
    if (AcDbDictionary* dict = AcDbDictionary::cast(owner)) {
        // This key stands when the source's owner does not open as a dictionary or gives no name
        // for the source.
        std::wstring key = L"*";
        AcDbDictionary* srcDict = nullptr;
        if (acdbOpenObject(srcDict, source->ownerId(), AcDb::kForRead) == Acad::eOk) {
            ACHAR* name = nullptr;
            if (srcDict->nameAt(source->objectId(), name) == Acad::eOk && name) key = name;
            acutDelString(name);
            srcDict->close();
        }
        // A key already taken in the destination gets a number.
        std::wstring unique = key;
        // With "A" and "A|1" both taken, n goes to 2 and the clone is filed as "A|2". A free key
        // is used unchanged.
        for (int n = 1; dict->has(unique.c_str()); ++n) unique = key + L"|" + std::to_wstring(n);
        AcDbObjectId id;
        return dict->setAt(unique.c_str(), clone, id);
    }
    AcDbDatabase* db = owner->database();
    if (!db) return Acad::eNotInDatabase;
    Acad::ErrorStatus es = db->addAcDbObject(clone);
    // The owner is written straight into the clone's state, and only once the database has
    // accepted it. The owner object itself is not changed here.
    if (es == Acad::eOk) dbimpl::state(clone).owner = owner->objectId();
    return es;
}

// Serves deepClone and wblockClone, which differ only in the filer type. Success with a null clone
// means the source had been cloned before, so callers must test the pointer as well as the status.
// A clone that is returned is still open, and the caller closes it.
Acad::ErrorStatus cloneInto(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                            bool isPrimary, AcDb::FilerType type) {
    clone = nullptr;
    if (!owner) return Acad::eNullObjectPointer;
    AcDbDatabase* dest = owner->database();
    if (!dest) return Acad::eNotInDatabase;
    AcDbIdPair known(source->objectId(), AcDbObjectId(), false);
    // Being in the map is not enough: wblockCloneObjects also maps layers and linetypes to records
    // with the cloned flag off, and such a pair does not stop a clone here.
    if (idMap.compute(known) && known.isCloned()) return Acad::eOk;  // cloned already in this operation
    Acad::ErrorStatus es = Acad::eOk;
    AcDbObject* copy = makeClone(source, type, dest, es);
    if (!copy) return es;
    es = placeClone(source, owner, copy);
    if (es != Acad::eOk) {
        delete copy;
        return es;
    }
    // The pair is recorded only after placement, because a clone has no object id to record until
    // it is in a database.
    idMap.assign(AcDbIdPair(source->objectId(), copy->objectId(), true, isPrimary, true));
    clone = copy;
    return Acad::eOk;
}

// Files every clone through the id-translation filer, so references to
// cloned objects point to their clones.
void translate(AcDbIdMapping& idMap) {
    // Must run after all clones exist: a clone may refer to an object that was cloned later than
    // itself, and that pair would not be in the map earlier.
    for (int i = 0; i < idMap.hostPairCount(); ++i) {
        const AcDbIdPair pair = idMap.hostPairAt(i);
        // Pairs for matched or copied layers and linetypes are not refiled themselves, but they
        // still serve to translate the references of the clones.
        if (!pair.isCloned()) continue;
        AcDbObject* clone = nullptr;
        if (acdbOpenAcDbObject(clone, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
        BinaryDwgFiler filer(AcDb::kIdXlateFiler, clone->database());
        clone->dwgOut(&filer);
        filer.rewind();
        // The mapping is attached between write and read, so ids are exchanged as the clone reads
        // its own data back.
        filer.setIdMapping(&idMap);
        if (filer.filerStatus() == Acad::eOk) clone->dwgIn(&filer);
        clone->close();
    }
}

// Clones each object into the owner; clones are closed when this returns.
Acad::ErrorStatus cloneAll(const AcDbObjectIdArray& ids, const AcDbObjectId& ownerId, AcDbIdMapping& idMap,
                           bool wblock) {
    // The owner stays open for write through the whole loop, since each clone is placed into it.
    // An object that fails does not stop the others, and the last failure is what the caller gets.
    AcDbObject* owner = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(owner, ownerId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    Acad::ErrorStatus result = Acad::eOk;
    for (const AcDbObjectId& id : ids) {
        AcDbObject* source = nullptr;
        if (acdbOpenAcDbObject(source, id, AcDb::kForRead) != Acad::eOk) {
            result = Acad::eInvalidInput;
            continue;
        }
        AcDbObject* clone = nullptr;
        Acad::ErrorStatus one = wblock ? source->wblockClone(owner, clone, idMap, true)
                                       : source->deepClone(owner, clone, idMap, true);
        // Null after a failure, and also for an id that an earlier pass already cloned.
        if (clone) clone->close();
        source->close();
        if (one != Acad::eOk) result = one;
    }
    owner->close();
    return result;
}

// Matches by name: a record of that name in the destination is used as it is, whatever its
// settings, and only a missing one is copied. The result is null when the source record or the
// table does not open.
template <class TABLE, class RECORD>
AcDbObjectId findOrCopyRecord(AcDbDatabase* dest, AcDbObjectId tableId, AcDbObjectId sourceRecord) {
    RECORD* src = nullptr;
    if (acdbOpenObject(src, sourceRecord, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    TABLE* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) == Acad::eOk) {
        if (table->getAt(src->name(), id) != Acad::eOk) {
            Acad::ErrorStatus es = Acad::eOk;
            // The record is made directly and not through wblockClone, as placeClone has no branch
            // that adds a record to a symbol table.
            AcDbObject* copy = makeClone(src, AcDb::kWblockCloneFiler, dest, es);
            RECORD* rec = RECORD::cast(copy);
            // The else branch covers a copy that was not made as well as one the table refused.
            if (rec && table->add(id, rec) == Acad::eOk) rec->close();
            else delete copy;
        }
        table->close();
    }
    src->close();
    return id;
}
}  // namespace

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    return cloneInto(this, owner, clone, idMap, isPrimary, AcDb::kDeepCloneFiler);
}

// An owner that is no AcDbObject casts to null, which cloneInto answers with eNullObjectPointer.
Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    return cloneInto(this, AcDbObject::cast(owner), clone, idMap, isPrimary, AcDb::kWblockCloneFiler);
}

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool deferXlation) {
    // All checks come before the first notification, so a refused call neither touches the map nor
    // tells a reactor anything.
    if (owner.isNull()) return Acad::eNullObjectId;
    if (owner.database() != this) return Acad::eWrongDatabase;
    for (const AcDbObjectId& id : objectIds)
        if (id.database() != this) return Acad::eWrongDatabase;
    idMap.setOrigDb(this);
    idMap.setDestDb(this);
    idMap.setDeepCloneContext(AcDb::kDcCopy);
    hostFireBeginDeepClone(this, idMap);
    Acad::ErrorStatus es = cloneAll(objectIds, owner, idMap, false);
    // With deferXlation the clones' references are left untranslated on return. Otherwise they are
    // translated even after a partial failure, because the clones that were made stay.
    if (!deferXlation) {
        Acad::ErrorStatus xs = Acad::eOk;
        hostFireBeginDeepCloneXlation(idMap, &xs);
        translate(idMap);
    }
    hostFireEndDeepClone(idMap);
    return es;
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                                   bool deferXlation) {
    AcDbDatabase* dest = owner.database();
    if (owner.isNull() || !dest) return Acad::eNullObjectId;
    for (const AcDbObjectId& id : objectIds)
        if (id.database() != this) return Acad::eWrongDatabase;
    idMap.setOrigDb(this);
    idMap.setDestDb(dest);
    idMap.setDeepCloneContext(AcDb::kDcWblkObjects);
    idMap.setDuplicateRecordCloning(drc);
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->beginWblockObjects(this, idMap); });
    hostFireBeginDeepClone(dest, idMap);
    // The layers and linetypes the entities (and the attributes of block
    // references) use go by name into the destination.
    if (dest != this) {
        auto carry = [&](AcDbObjectId entityId) {
            AcDbEntity* ent = nullptr;
            if (acdbOpenObject(ent, entityId, AcDb::kForRead) != Acad::eOk) return;
            AcDbObjectId layer = ent->layerId(), linetype = ent->linetypeId();
            ent->close();
            AcDbIdPair probe(layer, AcDbObjectId(), false);
            // Entities often share a layer; once it is mapped, later ones skip the search.
            if (!layer.isNull() && !idMap.compute(probe)) {
                AcDbObjectId to = findOrCopyRecord<AcDbLayerTable, AcDbLayerTableRecord>(dest, dest->layerTableId(), layer);
                if (!to.isNull()) idMap.assign(AcDbIdPair(layer, to, false));
            }
            AcDbIdPair probe2(linetype, AcDbObjectId(), false);
            if (!linetype.isNull() && !idMap.compute(probe2)) {
                AcDbObjectId to =
                    findOrCopyRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(dest, dest->linetypeTableId(), linetype);
                if (!to.isNull()) idMap.assign(AcDbIdPair(linetype, to, false));
            }
        };
        for (const AcDbObjectId& id : objectIds) {
            carry(id);
            std::vector<AcDbObjectId> attributes;
            {
                AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
                // An entity that is not a block reference ends here, having no attributes to
                // carry.
                if (ref.openStatus() != Acad::eOk) continue;
                AcDbObjectIterator* it = ref->attributeIterator();
                for (; !it->done(); it->step()) attributes.push_back(it->objectId());
                delete it;
            }
            // The ids were gathered first, and the inner scope has closed the reference by the
            // time its attributes are opened.
            for (const AcDbObjectId& a : attributes) carry(a);
        }
    }
    Acad::ErrorStatus es = cloneAll(objectIds, owner, idMap, true);
    if (!deferXlation) {
        Acad::ErrorStatus xs = Acad::eOk;
        hostFireBeginDeepCloneXlation(idMap, &xs);
        translate(idMap);
    }
    hostFireEndDeepClone(idMap);
    return es;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids,
                                       const AcGePoint3d& basePoint) {
    // The caller receives this database whatever status is returned, and has to delete it.
    output = new AcDbDatabase(true);
    hostSetUndoRecording(false, output);
    AcDbIdMapping idMap;
    Acad::ErrorStatus es = wblockCloneObjects(ids, output->modelSpaceId(), idMap, AcDb::kDrcIgnore);
    // Brings the base point to the origin: a base of (10, 5, 0) moves every clone by (-10, -5, 0).
    AcGeMatrix3d move = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - basePoint);
    for (int i = 0; i < idMap.hostPairCount(); ++i) {
        const AcDbIdPair& pair = idMap.hostPairAt(i);
        // Skips the mapped layer and linetype records, which are not clones to be moved.
        if (!pair.isCloned()) continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
        ent->transformBy(move);
        ent->close();
    }
    hostSetUndoRecording(true, output);
    return es;
}
