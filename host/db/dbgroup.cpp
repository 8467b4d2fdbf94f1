/*
 * Keeps a list of entity ids with a description and a selectable flag, and carries them through
 * DWG and DXF filers. The group does not store its own name as data: it is the key found in the
 * owning dictionary. Erased entities stay in the list, so the methods that report or export
 * members filter them out as they go. The free function at the end finds the database's group
 * dictionary, creating it on first use.
 */
#include "db/dbgroup.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbGroup, AcDbObject, 0, 0, 0, GROUP, ObjectDBX Classes)

namespace {
// The static object registers the class while the module's globals are being initialized, before
// other code asks for its descriptor.
struct RegisterGroup {
    RegisterGroup() { AcDbGroup::rxInit(); }
} g_registerGroup;

const ACHAR* const kGroupDictionary = ACRX_T("ACAD_GROUP");
}  // namespace

AcDbGroup::AcDbGroup(const ACHAR* description, bool selectable)
    : m_description(description ? description : L""), m_selectable(selectable) {}

const ACHAR* AcDbGroup::name() const {
    // m_name is only a buffer for the returned pointer, so the next call on the same group
    // overwrites the text. The owner is checked as a known stub before it is followed, and its
    // object must be in memory, otherwise the result is empty.
    m_name.clear();
    AcDbStub* owner = dbimpl::state(this).owner;
    if (owner && dbimpl::isKnownStub(owner) && owner->obj)
        if (AcDbDictionary* dict = AcDbDictionary::cast(owner->obj))
            for (int i = 0; i < dict->hostEntryCount(); ++i)
                if (dict->hostIdAt(i) == objectId()) m_name = dict->hostKeyAt(i);
    return m_name.c_str();
}

Acad::ErrorStatus AcDbGroup::setDescription(const ACHAR* text) {
    assertWriteEnabled();
    m_description = text ? text : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
    assertWriteEnabled();
    m_selectable = selectable;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
    if (id.isNull()) return Acad::eNullObjectId;
    // objectClass() is null when the object is not in memory or its database is gone, so such ids
    // are refused here too.
    if (!id.objectClass() || !id.objectClass()->isDerivedFrom(AcDbEntity::desc())) return Acad::eIllegalEntityType;
    // A group that is in no database yet skips this check and takes ids from whichever database
    // they belong to.
    if (database() && id.database() != database()) return Acad::eWrongDatabase;
    if (m_members.find(id) >= 0) return Acad::eDuplicateKey;
    assertWriteEnabled();
    m_members.append(id);
    return Acad::eOk;
}
// Duplicates are passed over, but another error stops the walk and leaves the earlier ids in the
// group. With a new valid id a, the list a, a, null, b adds a, skips its repeat and returns
// eNullObjectId without trying b.
Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        Acad::ErrorStatus es = append(id);
        if (es != Acad::eOk && es != Acad::eDuplicateKey) return es;
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
    int i = m_members.find(id);
    if (i < 0) return Acad::eKeyNotFound;
    assertWriteEnabled();
    m_members.removeAt(i);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::clear() {
    assertWriteEnabled();
    m_members.removeAll();
    return Acad::eOk;
}
bool AcDbGroup::has(const AcDbEntity* entity) const { return entity && has(entity->objectId()); }
// An erased member still counts here, although numEntities and allEntityIds leave it out.
bool AcDbGroup::has(AcDbObjectId id) const { return !id.isNull() && m_members.find(id) >= 0; }
Adesk::UInt32 AcDbGroup::numEntities() const {
    AcDbObjectIdArray ids;
    return allEntityIds(ids);
}
Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
    assertReadEnabled();
    ids.removeAll();
    for (const AcDbObjectId& id : m_members)
        if (!id.isErased() && id.objectClass()) ids.append(id);
    return static_cast<Adesk::UInt32>(ids.length());
}

Acad::ErrorStatus AcDbGroup::setLayer(const ACHAR* layerName) {
    if (!layerName || !*layerName) return Acad::eInvalidInput;
    Acad::ErrorStatus result = Acad::eOk;
    for (const AcDbObjectId& id : m_members) {
        AcDbEntity* ent = nullptr;
        // A member that cannot be opened does not affect the result, so eOk does not prove that
        // each member was moved.
        if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        Acad::ErrorStatus es = ent->setLayer(layerName);
        // The walk goes on after a failure, and the last error is the one returned.
        if (es != Acad::eOk) result = es;
        ent->close();
    }
    return result;
}

Acad::ErrorStatus AcDbGroup::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_description.c_str());
    filer->writeBool(m_selectable);
    filer->writeInt32(m_members.length());
    // Erased members are written too, because the count above is the full length; filtering here
    // alone would make the reader run past the list.
    for (const AcDbObjectId& id : m_members) filer->writeHardPointerId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    ACHAR* text = nullptr;
    bool selectable = true;
    Adesk::Int32 n = 0;
    filer->readString(&text);
    filer->readBool(&selectable);
    filer->readInt32(&n);
    // A negative count is turned into a filer error so that the caller sees a failure instead of
    // an empty group.
    if (filer->filerStatus() == Acad::eOk && n < 0) filer->setFilerStatus(Acad::eInvalidInput);
    AcDbObjectIdArray ids;
    // Testing the status on each pass ends the loop at the first failed read, however large the
    // count is.
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        filer->readHardPointerId(&id);
        ids.append(id);
    }
    if (filer->filerStatus() == Acad::eOk) {
        // Members are replaced only after the whole list was read, so a failed read leaves the old
        // ones in place.
        m_members = ids;
        // An id translation pass exists to replace ids, so the description and flag keep their
        // present values.
        if (filer->filerType() != AcDb::kIdXlateFiler) {
            m_description = text ? text : L"";
            m_selectable = selectable;
        }
    }
    acutDelString(text);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbGroup");
    filer->writeString(AcDb::kDxfXTextString, m_description.c_str());
    filer->writeInt16(AcDb::kDxfInt16, 0);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), m_selectable ? 1 : 0);
    // DXF carries no member count, so erased members can simply be left out here, unlike in
    // dwgOutFields.
    for (const AcDbObjectId& id : m_members)
        if (!id.isErased() && id.objectClass()) filer->writeObjectId(AcDb::kDxfHardPointerId, id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbGroup")) return filer->filerStatus();
    // Members start afresh, while the description and flag keep their values when their group
    // codes are absent. An error midway leaves the members read so far.
    m_members.removeAll();
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == 300) m_description = rb.resval.rstring ? rb.resval.rstring : L"";
        else if (rb.restype == 71) m_selectable = rb.resval.rint != 0;
        else if (rb.restype == 340) {
            AcDbObjectId id;
            id.setFromOldId(rb.resval.rlname[0]);
            // An unknown number has become the null id by now and is dropped, as is a repeated
            // member.
            if (!id.isNull() && m_members.find(id) < 0) m_members.append(id);
        }
    }
    return filer->filerStatus();
}

// A missing dictionary is created even when mode is kForRead. On success dict is left open in that
// mode, and the caller must close it.
Acad::ErrorStatus hostGetGroupDictionary(AcDbDatabase* db, AcDbDictionary*& dict, AcDb::OpenMode mode) {
    dict = nullptr;
    if (!db) return Acad::eNotInDatabase;
    AcDbDictionary* nod = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId id;
    if (nod->getAt(kGroupDictionary, id) != Acad::eOk) {
        // The read open has to end before the same dictionary is opened for write.
        nod->close();
        if ((es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite)) != Acad::eOk) return es;
        AcDbDictionary* groups = new AcDbDictionary();
        if ((es = nod->setAt(kGroupDictionary, groups, id)) != Acad::eOk) {
            // setAt failed, so the new dictionary is still owned here and must be deleted; after
            // success it belongs to the database and is closed instead.
            delete groups;
            nod->close();
            return es;
        }
        groups->close();
    }
    nod->close();
    return acdbOpenObject(dict, id, mode);
}
