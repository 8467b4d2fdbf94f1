/*
 * Helpers for working with entities by id: appending to a space, erasing, resolving handles and
 * entity names, measuring and zooming, along with reading text system variables. The erase
 * functions end in eraseIds and the zoom functions in zoomToIds, which takes its box from
 * getIdsExtents. Objects opened here are closed before the function returns; an entity given to
 * appendToSpace stays open unless closeEntity is set and the append succeeds.
 */
#include "common/dbSpaceHelpers.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "common/clDrawingSetup.h"
#include "db/db.h"
#include "ed/aced.h"
#include "ed/acedTrans.h"
#include "ge/getol.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"

namespace {

std::wstring upper(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

}  // namespace

// On success the database owns the entity. On any error it stays with the caller, still open or in
// memory, and the caller must dispose of it.
Acad::ErrorStatus appendToSpace(AcDbDatabase* db, AcDbObjectId& id, AcDbEntity* entity, bool modelSpace,
                                bool closeEntity)
{
    if (!db || !entity)
        return kHelperInvalidInput;
    // Only a new entity, outside any database, joins a space.
    if (!entity->objectId().isNull() || entity->database())
        return kHelperNotNewOrWritable;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbBlockTableRecord* space = nullptr;
    es = table->getAt(modelSpace ? L"*Model_Space" : L"*Paper_Space", space, AcDb::kForWrite);
    // Closed before the result is tested, so a failed lookup does not leave the table open; the
    // space record has its own open state and is not affected.
    table->close();
    if (es != Acad::eOk)
        return es;
    es = space->appendAcDbEntity(id, entity);
    space->close();
    if (es == Acad::eOk && closeEntity)
        entity->close();
    return es;
}

int appendAllToSpace(AcDbDatabase* db, const AcDbVoidPtrArray& objects, AcDbObjectIdArray& ids)
{
    int added = 0;
    for (void* p : objects) {
        // The cast from void* is unchecked, so the array must hold AcRxObject pointers. Objects
        // that are not entities, or are not appended, remain the caller's.
        AcDbEntity* entity = AcDbEntity::cast(static_cast<AcRxObject*>(p));
        if (!entity)
            continue;
        AcDbObjectId id;
        if (appendToSpace(db, id, entity, true, true) == Acad::eOk) {
            ids.append(id);
            ++added;
        }
    }
    return added;
}

Acad::ErrorStatus eraseIds(const AcDbObjectIdArray& ids, int& count)
{
    count = 0;
    // One failure does not stop the rest. If the second of three ids fails, count is 2 and its
    // error is returned; eOk means every id was erased, or the array was empty.
    Acad::ErrorStatus last = Acad::eOk;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForWrite);
        if (es == Acad::eOk) {
            es = entity->erase();
            entity->close();
        }
        if (es == Acad::eOk)
            ++count;
        else
            last = es;
    }
    return last;
}

Acad::ErrorStatus eraseId(AcDbObjectId id)
{
    AcDbObjectIdArray ids;
    ids.append(id);
    int count = 0;
    return eraseIds(ids, count);
}

Acad::ErrorStatus eraseByHandle(const ACHAR* handle)
{
    AcDbObjectId id;
    if (!getIdFromHandle(handle, id))
        return kHelperInvalidInput;
    return eraseId(id);
}

bool getIdFromHandle(AcDbDatabase* db, const ACHAR* handle, AcDbObjectId& id)
{
    if (!db || !handle || !*handle)
        return false;
    AcDbHandle h(handle);
    if (h.isNull())
        return false;
    // The lookup fills a local id, so the caller's id keeps its value on failure; the false
    // argument asks for no new id to be created for an unknown handle.
    AcDbObjectId found;
    if (db->getAcDbObjectId(found, false, h) != Acad::eOk || found.isNull())
        return false;
    id = found;
    return true;
}

bool getIdFromHandle(const ACHAR* handle, AcDbObjectId& id)
{
    return getIdFromHandle(acdbHostApplicationServices()->workingDatabase(), handle, id);
}

bool getIdFromName(const ads_name name, AcDbObjectId& id)
{
    return acdbGetObjectId(id, name) == Acad::eOk;
}

bool isArxAppLoaded(const ACHAR* moduleName)
{
    if (!moduleName || !*moduleName)
        return false;
    std::wstring name = upper(moduleName);
    // Drops a three-letter extension that has at least one character before its dot. TOOLS.ARX
    // becomes TOOLS, which matches a loaded TOOLS.ARX but not TOOLS2.ARX, because the character
    // after the name must be a dot.
    if (name.size() >= 5 && name[name.size() - 4] == L'.')
        name.resize(name.size() - 4);
    bool found = false;
    resbuf* apps = acedArxLoaded();
    for (const resbuf* rb = apps; rb && !found; rb = rb->rbnext) {
        if (rb->restype != RTSTR || !rb->resval.rstring)
            continue;
        std::wstring app = upper(rb->resval.rstring);
        found = app.size() > name.size() && app.compare(0, name.size(), name) == 0 && app[name.size()] == L'.';
    }
    acutRelRb(apps);
    return found;
}

AcDbExtents getIdsExtents(const AcDbObjectIdArray& ids)
{
    // Starts empty and stays so when no entity can be opened or has extents; zoomToIds relies on
    // that to refuse the zoom.
    AcDbExtents all;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents box;
        if (entity->getGeomExtents(box) == Acad::eOk && !box.isEmpty())
            all.addExt(box);
        entity->close();
    }
    return all;
}

bool zoomToIds(const AcDbObjectIdArray& ids, double factor)
{
    if (ids.isEmpty() || factor < 0.01)
        return false;
    AcDbExtents box = getIdsExtents(ids);
    if (box.isEmpty())
        return false;
    AcGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
    // The factor is the share of the window the box fills. A box from (0,0) to (10,4) with factor
    // 0.5 gives half (10,4) about (5,2), so the window runs from (-5,-2) to (15,6).
    AcGeVector3d half = (box.maxPoint() - box.minPoint()) * (0.5 / factor);
    AcGePoint3d low = centre - half;
    AcGePoint3d high = centre + half;
    double tolerance = clDrawingSetup().getUnitTolerance();
    if (low.distanceTo(high) <= tolerance) {
        acutPrintf(L"\nSame point detected, change the view please!");
        return true;
    }
    ads_point a = {low.x, low.y, low.z};
    ads_point b = {high.x, high.y, high.z};
    // The extents are world coordinates, but the zoom command reads points in the current UCS. The
    // world UCS is therefore set first and the previous one brought back afterwards.
    acedCommandS(RTSTR, L"._ucs", RTSTR, L"_world", RTNONE);
    acedCommandS(RTSTR, L"._zoom", RTSTR, L"_w", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
    acedCommandS(RTSTR, L"._ucs", RTSTR, L"_prev", RTNONE);
    return true;
}

bool zoomToId(AcDbObjectId id, double factor)
{
    AcDbObjectIdArray ids;
    ids.append(id);
    return zoomToIds(ids, factor);
}

CString getTextVariable(const ACHAR* name)
{
    resbuf rb;
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR)
        return CString();
    // The string is copied before acutDelString frees the buffer that acedGetVar allocated.
    CString value = rb.resval.rstring ? rb.resval.rstring : L"";
    acutDelString(rb.resval.rstring);
    return value;
}

CString getDrawingPath()
{
    return getTextVariable(L"DWGPREFIX") + getTextVariable(L"DWGNAME");
}

bool isCurrentDrawing(const ACHAR* name, bool fullPath)
{
    if (!name)
        return false;
    if (fullPath)
        return getDrawingPath().CompareNoCase(name) == 0;
    return getTextVariable(L"DWGNAME").CompareNoCase(name) == 0;
}

bool wcsToEcs(const ads_name entity, const ads_point world, ads_point result)
{
    AcDbObjectId id;
    if (!getIdFromName(entity, id))
        return false;
    // Entities other than block references, circles and arcs, and ones that cannot be opened, keep
    // the Z axis, for which the world and entity systems coincide.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk) {
        if (AcDbBlockReference* ref = AcDbBlockReference::cast(ent))
            normal = ref->normal();
        else if (AcDbCircle* circle = AcDbCircle::cast(ent))  // arcs too
            normal = circle->normal();
        ent->close();
    }
    // For acedTrans the short 0 means world coordinates and a 3D point means the entity system of
    // that normal; the 0 in the call marks the input as a point, not a displacement.
    resbuf from, to;
    from.restype = RTSHORT;
    from.resval.rint = 0;
    to.restype = RT3DPOINT;
    to.resval.rpoint[0] = normal.x;
    to.resval.rpoint[1] = normal.y;
    to.resval.rpoint[2] = normal.z;
    return acedTrans(world, &from, &to, 0, result) == RTNORM;
}
