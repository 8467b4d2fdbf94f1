/*
 * Collects entity ids and erases their entities in the destructor. The constructors and the
 * overloads for names and arrays all pass through append(AcDbObjectId), which keeps null and
 * repeated ids out of m_ids.
 */
#include "common/clTemporaryEntities.h"

#include "db/db.h"

clTemporaryEntities::clTemporaryEntities(const AcDbObjectIdArray& ids)
{
    append(ids);
}

clTemporaryEntities::clTemporaryEntities(AcDbObjectId id)
{
    append(id);
}

clTemporaryEntities::clTemporaryEntities(const ads_name entity)
{
    append(entity);
}

clTemporaryEntities::~clTemporaryEntities()
{
    for (const AcDbObjectId& id : m_ids) {
        if (!id.isValid() || id.isErased())
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        entity->erase();
        entity->close();
    }
}

bool clTemporaryEntities::append(const AcDbObjectIdArray& ids)
{
    bool any = false;
    // The call stands left of the ||, so it still runs for the ids after the first one added; the
    // other order would stop adding there.
    for (const AcDbObjectId& id : ids)
        any = append(id) || any;
    return any;
}

bool clTemporaryEntities::append(AcDbObjectId id)
{
    if (id.isNull() || m_ids.find(id) >= 0)
        return false;
    m_ids.append(id);
    return true;
}

bool clTemporaryEntities::append(const ads_name entity)
{
    AcDbObjectId id;
    return acdbGetObjectId(id, entity) == Acad::eOk && append(id);
}

bool clTemporaryEntities::appendLast()
{
    ads_name last;
    return acdbEntLast(last) == RTNORM && append(last);
}
