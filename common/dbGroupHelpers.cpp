/*
 * Finds, creates and dissolves groups, and reads xrecords from extension dictionaries. Lookups by
 * member go through groupHolding, which returns only an id; eraseGroupOf and getGroupMembers then
 * open that group themselves. The handle versions resolve the handle and pass the id on. Xrecord
 * reading meets in getXrecordData, which hands out a resbuf chain that must be released with
 * acutRelRb; getXrecordIds does so itself.
 */
#include "common/dbGroupHelpers.h"

#include "common/dbSpaceHelpers.h"
#include "db/db.h"
#include "ed/aced.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The id of the first group in dictionary order that holds the id, or null.
AcDbObjectId groupHolding(AcDbObjectId id)
{
    AcDbObjectId found;
    AcDbDictionary* groups = nullptr;
    if (id.isNull() || !workingDb() || hostGetGroupDictionary(workingDb(), groups, AcDb::kForRead) != Acad::eOk)
        return found;
    AcDbDictionaryIterator* it = groups->newIterator();
    // Groups are opened one after another until a match sets found, which ends the loop; an entry
    // that cannot be opened is passed over.
    for (; it && !it->done() && found.isNull(); it->next()) {
        AcDbObject* obj = nullptr;
        if (it->getObject(obj, AcDb::kForRead) != Acad::eOk)
            continue;
        if (AcDbGroup* group = AcDbGroup::cast(obj))
            if (group->has(id))
                found = it->objectId();
        obj->close();
    }
    delete it;
    groups->close();
    return found;
}

// The xrecord of that name in the object's extension dictionary, open for read, or null.
AcDbXrecord* openExtensionRecord(const AcDbObject* object, const ACHAR* recordName)
{
    if (!object || !recordName)
        return nullptr;
    AcDbObjectId dictId = object->extensionDictionary();
    AcDbDictionary* dict = nullptr;
    if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbObject* found = nullptr;
    AcDbXrecord* record = nullptr;
    if (dict->getAt(recordName, found, AcDb::kForRead) == Acad::eOk) {
        // An entry of another class is closed here, since the caller gets null and could not close
        // it. A real xrecord stays open, and the caller closes it.
        record = AcDbXrecord::cast(found);
        if (!record)
            found->close();
    }
    dict->close();
    return record;
}

}  // namespace

bool groupExists(const ACHAR* name)
{
    AcDbDictionary* groups = nullptr;
    if (!name || !workingDb() || hostGetGroupDictionary(workingDb(), groups, AcDb::kForRead) != Acad::eOk)
        return false;
    bool found = groups->has(name);
    groups->close();
    return found;
}

bool createGroup(const AcDbObjectIdArray& ids, const ACHAR* groupName, const ACHAR* layerName)
{
    if (ids.isEmpty() || !groupName || !*groupName || !workingDb())
        return false;
    AcDbDictionary* groups = nullptr;
    if (hostGetGroupDictionary(workingDb(), groups, AcDb::kForWrite) != Acad::eOk)
        return false;
    auto* group = new AcDbGroup(nullptr, true);
    AcDbObjectId groupId;
    // The dictionary owns the group only once setAt succeeds, so a failure leaves it to be deleted
    // here. After success it remains open for the appends below and needs its own close.
    if (groups->setAt(groupName, group, groupId) != Acad::eOk) {
        groups->close();
        delete group;
        return false;
    }
    groups->close();
    for (const AcDbObjectId& id : ids)
        if (!group->has(id))
            group->append(id);
    CString layer = layerName && *layerName ? CString(layerName) : getTextVariable(L"CLAYER");
    // A group's setLayer changes the layer of its member entities, so it has to follow the
    // appends.
    group->setLayer(layer);
    group->close();
    return true;
}

void eraseGroupOf(AcDbObjectId id, int mode)
{
    AcDbObjectId groupId = groupHolding(id);
    if (groupId.isNull()) {
        if (mode == 1)
            eraseId(id);
        return;
    }
    AcDbGroup* group = nullptr;
    if (acdbOpenObject(group, groupId, AcDb::kForWrite) != Acad::eOk)
        return;
    // The ids are copied first because the loop removes members from the group as it goes. For a
    // group of A, B and C called with B, mode 1 erases all three, mode 2 erases A and C, and mode
    // 0 erases none.
    AcDbObjectIdArray members;
    group->allEntityIds(members);
    for (const AcDbObjectId& member : members) {
        if (mode == 1 || (mode == 2 && member != id)) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, member, AcDb::kForWrite) == Acad::eOk) {
                entity->erase();
                entity->close();
            }
        }
        // A member that could not be opened for write is still taken out of the group.
        group->remove(member);
    }
    group->erase();
    group->close();
}

void eraseGroupOfHandle(const ACHAR* handle, int mode)
{
    AcDbObjectId id;
    if (getIdFromHandle(handle, id))
        eraseGroupOf(id, mode);
}

bool getGroupMembers(AcDbObjectId id, AcDbObjectIdArray& members)
{
    AcDbObjectId groupId = groupHolding(id);
    AcDbGroup* group = nullptr;
    if (groupId.isNull() || acdbOpenObject(group, groupId, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbObjectIdArray found;
    group->allEntityIds(found);
    group->close();
    // The members are added after whatever the array already holds, while the answer depends on
    // this group alone.
    members.append(found);
    return !found.isEmpty();
}

bool getGroupMembersOfHandle(const ACHAR* handle, AcDbObjectIdArray& members)
{
    AcDbObjectId id;
    return getIdFromHandle(handle, id) && getGroupMembers(id, members);
}

int getXrecordData(const AcDbObject* object, const ACHAR* recordName, int /*mode*/, resbuf*& chain)
{
    chain = nullptr;
    AcDbXrecord* record = openExtensionRecord(object, recordName);
    if (!record)
        return 0;
    // rbChain gives a copy, so the chain outlives the closed record.
    record->rbChain(&chain);
    record->close();
    int count = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        ++count;
    return count;
}

int getEntityXrecordData(AcDbObjectId id, const ACHAR* recordName, AcDb::OpenMode mode, resbuf*& chain)
{
    chain = nullptr;
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, mode) != Acad::eOk)
        return 0;
    // The mode applies to the object alone; its dictionary and record are opened for read in any
    // case.
    int count = getXrecordData(object, recordName, 0, chain);
    object->close();
    return count;
}

int getXrecordIds(const AcDbObject* object, const ACHAR* recordName, bool onlyLive, AcDbObjectIdArray& ids)
{
    ids.removeAll();
    resbuf* chain = nullptr;
    getXrecordData(object, recordName, 0, chain);
    // With onlyLive, a chain of a 330 item for a live object, a text item and a 330 item for an
    // erased object yields one id; without it, both 330 items count if their names resolve.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != 330)
            continue;
        AcDbObjectId id;
        if (acdbGetObjectId(id, rb->resval.rlname) != Acad::eOk)
            continue;
        if (onlyLive && (!id.isValid() || id.isErased()))
            continue;
        ids.append(id);
    }
    acutRelRb(chain);
    return ids.length();
}
