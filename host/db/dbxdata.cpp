#include "db/dbxdata.h"

#include <cwchar>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbfilerValue.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ed/acedTrans.h"
#include "ut/acutprint.h"

namespace {
AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

bool isXdataCode(int code) {
    switch (code) {
    case 1000: case 1001: case 1002: case 1003: case 1004: case 1005:
    case 1010: case 1011: case 1012: case 1013:
    case 1040: case 1041: case 1042: case 1070: case 1071:
        return true;
    default:
        return false;
    }
}

// The bytes of the text in UTF-8, as hostNarrow writes it (counted, not made).
size_t utf8Length(const ACHAR* text) {
    size_t n = 0;
    for (const ACHAR* p = text; p && *p; ++p) {
        const uint32_t c = static_cast<uint32_t>(*p);
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c < 0x110000 ? 4 : 1;
    }
    return n;
}

// The first slot carries the id and the second its database pointer. acdbGetObjectId reads only
// the first slot back.
void setName(ads_name name, AcDbObjectId id) {
    name[0] = id.asOldId();
    name[1] = reinterpret_cast<Adesk::LongPtr>(id.database());
}

// Only resolves the name to an id. Whether it is an entity shows later, when the caller opens it
// as one.
bool entityOf(const ads_name name, AcDbObjectId& id) {
    if (!name) return false;
    return acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

// tail points at the link to fill next, starting at the list head, so an empty list needs no
// special case. rb must have a null rbnext, or later items would overwrite its chain.
resbuf* appendRb(resbuf**& tail, resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
    return rb;
}

resbuf* textRb(int code, const ACHAR* text) {
    resbuf* rb = acutNewRb(code);
    acutNewRbText(rb, text ? text : L"");
    return rb;
}

// The DXF name of an entity's class ("" when it has none).
const ACHAR* dxfNameOf(const AcDbObject* obj) {
    // Climbs to the nearest ancestor with a non-empty DXF name, so a class without one answers
    // with its parent's.
    AcRxClass* cls = obj->isA();
    while (cls && (!cls->dxfName() || !*cls->dxfName())) cls = cls->myParent();
    return cls ? cls->dxfName() : L"";
}
}  // namespace

namespace dbimpl {
// Size of one group as counted against the xdata limit. A 1000 string whose narrowed form has 2
// bytes counts 2 + 2 + 1 = 5, a 1070 group counts 4. A code that xdata does not allow gives -1,
// which callers must test before adding.
long xdataGroupSize(const resbuf* rb) {
    switch (rb->restype) {
    case 1000: case 1001: case 1003:
        return 2 + static_cast<long>(utf8Length(rb->resval.rstring)) + 1;
    case 1002: return 2 + 1;
    case 1004: return 2 + (rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0) + 1;
    // A handle counts a fixed 8, however long its text is.
    case 1005: return 2 + 8;
    case 1010: case 1011: case 1012: case 1013: return 2 + 24;
    case 1040: case 1041: case 1042: return 2 + 8;
    case 1070: return 2 + 2;
    case 1071: return 2 + 4;
    default: return -1;
    }
}

// Accepts a list in which data follows an application name, each name is registered in db, braces
// balance within each application, and the total stays within the limit. An empty list passes. The
// first failure decides the status.
Acad::ErrorStatus validateXdata(const resbuf* xdata, AcDbDatabase* db) {
    long total = 0;
    int depth = 0;
    bool inApp = false;
    AcDbRegAppTable* apps = nullptr;
    // With a null db, apps stays null and every 1001 group is refused, since no name can be looked
    // up.
    if (db) db->getRegAppTable(apps, AcDb::kForRead);
    Acad::ErrorStatus es = Acad::eOk;
    for (const resbuf* rb = xdata; rb && es == Acad::eOk; rb = rb->rbnext) {
        long size = xdataGroupSize(rb);
        if (size < 0) { es = Acad::eInvalidResBuf; break; }
        total += size;
        if (rb->restype == 1001) {
            // A new application may not begin inside an open brace; its data would otherwise close
            // the previous one's group.
            if (depth != 0) { es = Acad::eInvalidResBuf; break; }
            if (!rb->resval.rstring || !apps || !apps->has(rb->resval.rstring)) { es = Acad::eInvalidInput; break; }
            inApp = true;
            continue;
        }
        // Data ahead of the first 1001 group belongs to no application.
        if (!inApp) { es = Acad::eInvalidResBuf; break; }
        switch (acutRbKind(rb->restype)) {
        case RbKind::Text:
            if (!rb->resval.rstring) es = Acad::eInvalidResBuf;
            break;
        case RbKind::Binary:
            if (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && !rb->resval.rbinary.buf))
                es = Acad::eInvalidResBuf;
            break;
        default:
            break;
        }
        if (rb->restype == 1002 && es == Acad::eOk) {
            const ACHAR* t = rb->resval.rstring;
            if (wcscmp(t, L"{") == 0) ++depth;
            else if (wcscmp(t, L"}") == 0 && depth > 0) --depth;
            else es = Acad::eInvalidResBuf;
        }
    }
    // Reached on every path, as the loop is left by break and not by return; the table would
    // otherwise stay open.
    if (apps) apps->close();
    // Catches a "{" that was never closed, which shows only at the end of the list.
    if (es == Acad::eOk && depth != 0) es = Acad::eInvalidResBuf;
    if (es == Acad::eOk && total > kHostXdataLimit) es = Acad::eOutOfMemory;
    return es;
}

void writeXdata(AcDbDwgFiler* filer, const XdataPack* xdata) {
    filer->writeInt32(static_cast<Adesk::Int32>(xdataPackGroups(xdata)));
    for (XdataCursor c(xdata); const resbuf* rb = c.next();) {
        filer->writeInt16(rb->restype);
        writeRbValue(filer, rb);
    }
}

// Reads what writeXdata filed. On success the caller owns the list, which is null for a count of
// 0; on failure xdata is null and the filer's status says why.
Acad::ErrorStatus readXdata(AcDbDwgFiler* filer, resbuf*& xdata) {
    xdata = nullptr;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (n < 0) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    resbuf** tail = &xdata;
    // Items are read one by one; a damaged count ends at the first failed read.
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 0;
        if (filer->readInt16(&code) != Acad::eOk) break;
        // The code decides how the value is read, so an unknown one makes the rest of the stream
        // unreadable.
        if (!isXdataCode(code)) {
            filer->setFilerStatus(Acad::eInvalidInput);
            break;
        }
        resbuf* rb = acutNewRb(code);
        readRbValue(filer, rb);
        // Linked in even when its value failed to read, so the release below frees it with the
        // others.
        appendRb(tail, rb);
    }
    if (filer->filerStatus() != Acad::eOk) {
        acutRelRb(xdata);
        xdata = nullptr;
    }
    return filer->filerStatus();
}
}  // namespace dbimpl

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
    objName[0] = objName[1] = 0;
    if (objId.isNull()) return Acad::eNullObjectId;
    if (!objId.isValid()) return Acad::eInvalidInput;
    setName(objName, objId);
    return Acad::eOk;
}

// Leaves objId null on every failure. The id is built in a local first, so a bad name never
// reaches the caller's variable.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
    objId.setNull();
    if (!objName) return Acad::eInvalidAdsName;
    AcDbObjectId id;
    id.setFromOldId(objName[0]);
    if (id.isNull() || !id.isValid()) return Acad::eInvalidAdsName;
    objId = id;
    return Acad::eOk;
}

// Lists the live entities of model space in block order. False means the block could not be opened
// or db was null, and ids is then empty; an empty model space answers true.
bool hostModelSpaceEntities(AcDbDatabase* db, AcDbObjectIdArray& ids) {
    ids.removeAll();
    if (!db) return false;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
    for (int i = 0; i < ms->hostEntityCount(); ++i)
        if (!ms->hostEntityAt(i).isErased() && ms->hostEntityAt(i).objectClass()) ids.append(ms->hostEntityAt(i));
    ms->close();
    return true;
}

namespace {

bool isListedEntity(const AcDbObjectId& id) { return !id.isErased() && id.objectClass(); }

// Where the last acdbEntNext answer stood in model space: a walk from the
// first entity to the last asks for the successor of that answer each time,
// so the walk costs one pass over model space instead of one per step.
struct EntNextHint {
    AcDbObjectId modelSpace;
    AcDbObjectId entity;
    // Negative means no answer has been remembered yet.
    int position = -1;
};
EntNextHint g_entNextHint;

// The position of id in the block, through the hint when it still holds.
int positionInBlock(const AcDbBlockTableRecord* ms, AcDbObjectId msId, AcDbObjectId id) {
    // The hint is trusted only if the block still has this entity at that index. Otherwise, as
    // after entries have shifted, the scan below finds the place again.
    const EntNextHint& hint = g_entNextHint;
    if (hint.modelSpace == msId && hint.entity == id && hint.position >= 0 &&
        hint.position < ms->hostEntityCount() && ms->hostEntityAt(hint.position) == id)
        return hint.position;
    for (int i = 0; i < ms->hostEntityCount(); ++i)
        if (ms->hostEntityAt(i) == id) return i;
    return -1;
}

}  // namespace

int acdbEntLast(ads_name result) {
    if (!result) return RTERROR;
    result[0] = result[1] = 0;
    AcDbDatabase* db = working();
    AcDbBlockTableRecord* ms = nullptr;
    if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return RTERROR;
    int rc = RTERROR;
    // Walks backwards and stops at the first live entity, so entities erased at the end are
    // stepped over.
    for (int i = ms->hostEntityCount() - 1; i >= 0; --i) {
        if (!isListedEntity(ms->hostEntityAt(i))) continue;
        setName(result, ms->hostEntityAt(i));
        rc = RTNORM;
        break;
    }
    ms->close();
    return rc;
}

int acdbEntNext(const ads_name ent, ads_name result) {
    if (!result) return RTERROR;
    // The caller may pass one buffer as both: read the name before clearing the answer.
    const bool fromStart = !ent || (ent[0] == 0 && ent[1] == 0);
    AcDbObjectId from;
    if (!fromStart && !entityOf(ent, from)) {
        result[0] = result[1] = 0;
        return RTERROR;
    }
    result[0] = result[1] = 0;
    AcDbDatabase* db = working();
    AcDbBlockTableRecord* ms = nullptr;
    if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return RTERROR;
    const AcDbObjectId msId = db->modelSpaceId();
    int start = 0;
    if (!fromStart) {
        const int at = positionInBlock(ms, msId, from);
        // An entity that is not in model space starts the loop at the end, so the answer is
        // RTERROR and not the first entity. The search matches erased entries too, so their place
        // still leads to the next live one.
        start = at < 0 ? ms->hostEntityCount() : at + 1;
    }
    int rc = RTERROR;
    for (int i = start; i < ms->hostEntityCount(); ++i) {
        const AcDbObjectId id = ms->hostEntityAt(i);
        if (!isListedEntity(id)) continue;
        setName(result, id);
        // Remembers the place of this answer: if it was index 7, the next call with this name
        // starts at 8 without a scan. Storing the block as well keeps drawings apart.
        g_entNextHint = {msId, id, i};
        rc = RTNORM;
        break;
    }
    ms->close();
    return rc;
}

int acdbHandEnt(const ACHAR* handle, ads_name entres) {
    if (!entres) return RTERROR;
    entres[0] = entres[1] = 0;
    AcDbDatabase* db = working();
    if (!db || !handle || !*handle) return RTERROR;
    AcDbHandle h(handle);
    if (h.isNull()) return RTERROR;
    AcDbObjectId id;
    // false asks for a lookup only, without creating an id for an unknown handle. Handles of
    // tables, records and other objects that are not entities are refused.
    if (db->getAcDbObjectId(id, false, h) != Acad::eOk || !id.objectClass() ||
        !id.objectClass()->isDerivedFrom(AcDbEntity::desc()))
        return RTERROR;
    setName(entres, id);
    return RTNORM;
}

// Toggles the erased state: a first call erases the entity, a second one brings it back. That is
// why it is opened with erased objects allowed.
int acdbEntDel(const ads_name ent) {
    AcDbObjectId id;
    if (!entityOf(ent, id)) return RTERROR;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
    Acad::ErrorStatus es = e->erase(!e->isErased());
    e->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

// Registers an application name of 1 to 255 characters in the working database. RTERROR also
// covers a name that is already registered, so callers cannot take it as proof that the name is
// missing.
int acdbRegApp(const ACHAR* appname) {
    AcDbDatabase* db = working();
    if (!db || !appname || !*appname || wcslen(appname) > 255) return RTERROR;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    int rc = RTERROR;
    if (!table->has(appname)) {
        AcDbRegAppTableRecord* rec = new AcDbRegAppTableRecord();
        if (rec->setName(appname) == Acad::eOk && table->add(rec) == Acad::eOk) {
            // Once added, the record belongs to the table and is just closed; a record that was
            // refused still belongs to this function and is deleted.
            rec->close();
            rc = RTNORM;
        } else {
            delete rec;
        }
    }
    table->close();
    return rc;
}

// Builds the list in a fixed order: -1, 0, 5, 330, 8, then 6 and 62 when present, then -3 with the
// xdata. Null means the name or the open failed. Erased entities are answered as well.
static resbuf* entityData(const ads_name ent, const resbuf* apps, bool withX) {
    AcDbObjectId id;
    if (!entityOf(ent, id)) return nullptr;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead, true) != Acad::eOk) return nullptr;
    resbuf* head = nullptr;
    resbuf** tail = &head;
    resbuf* rb = appendRb(tail, acutNewRb(-1));
    setName(rb->resval.rlname, id);
    appendRb(tail, textRb(0, dxfNameOf(e)));
    ACHAR h[17];
    id.handle().getIntoAsciiBuffer(h);
    appendRb(tail, textRb(5, h));
    rb = appendRb(tail, acutNewRb(330));
    setName(rb->resval.rlname, e->ownerId());
    appendRb(tail, textRb(8, e->layer()));
    // Linetype and colour appear only when they differ from by-layer, so a missing 6 or 62 group
    // means by-layer.
    if (e->linetypeId() != e->database()->byLayerLinetype()) appendRb(tail, textRb(6, e->linetype()));
    if (e->colorIndex() != 256) {
        rb = appendRb(tail, acutNewRb(62));
        rb->resval.rint = static_cast<short>(e->colorIndex());
    }
    if (withX && apps) {
        resbuf* marker = nullptr;
        for (const resbuf* a = apps; a; a = a->rbnext) {
            if (acutRbKind(a->restype) != RbKind::Text || !a->resval.rstring) continue;
            bool all = wcscmp(a->resval.rstring, L"*") == 0;
            resbuf* x = e->xData(all ? nullptr : a->resval.rstring);
            if (!x) continue;
            // The -3 marker is added with the first data found, so a list without matching xdata
            // carries no empty marker.
            if (!marker) marker = appendRb(tail, acutNewRb(-3));
            *tail = x;
            while (*tail) tail = &(*tail)->rbnext;
            // "*" has already fetched every application's data; names after it would add the same
            // groups again.
            if (all) break;
        }
    }
    e->close();
    return head;
}

resbuf* acdbEntGet(const ads_name ent) { return entityData(ent, nullptr, false); }
resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) { return entityData(ent, apps, true); }

int acdbEntMod(const resbuf* ent) {
    AcDbObjectId id;
    const resbuf* rb = ent;
    for (; rb; rb = rb->rbnext)
        if (rb->restype == -1) break;
    if (!rb || acdbGetObjectId(id, rb->resval.rlname) != Acad::eOk) return RTERROR;
    // Check everything first: a refused list changes nothing.
    const resbuf* xdata = nullptr;
    const ACHAR* layer = nullptr;
    const ACHAR* linetype = nullptr;
    int color = -1;
    for (const resbuf* p = ent; p; p = p->rbnext) {
        if (p->restype == -3) {
            xdata = p->rbnext;
            break;
        }
        if (p->restype == 8) layer = p->resval.rstring;
        else if (p->restype == 6) linetype = p->resval.rstring;
        else if (p->restype == 62) color = p->resval.rint;
    }
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    int rc = RTNORM;
    if (xdata && dbimpl::validateXdata(xdata, e->database()) != Acad::eOk) rc = RTERROR;
    if (rc == RTNORM && color > 256) rc = RTERROR;
    if (rc == RTNORM && layer) {
        AcDbLayerTable* lt = nullptr;
        if (e->database()->getLayerTable(lt, AcDb::kForRead) == Acad::eOk) {
            if (!lt->has(layer)) rc = RTERROR;
            lt->close();
        }
    }
    if (rc == RTNORM && linetype) {
        AcDbLinetypeTable* lt = nullptr;
        if (e->database()->getLinetypeTable(lt, AcDb::kForRead) == Acad::eOk) {
            if (!lt->has(linetype)) rc = RTERROR;
            lt->close();
        }
    }
    if (rc == RTNORM && xdata) {
        // The limit holds for the result, the other applications' data included;
        // a refused change puts the old data back whole.
        AcDbObject::State& st = dbimpl::state(e);
        resbuf* before = dbimpl::unpackXdata(st.xdata());
        if (e->setXData(xdata) != Acad::eOk || e->xDataSize() > kHostXdataLimit) {
            rc = RTERROR;
            st.setXdata(before);
        } else {
            acutRelRb(before);
        }
    }
    if (rc == RTNORM && layer) e->setLayer(layer);
    if (rc == RTNORM && linetype) e->setLinetype(linetype);
    if (rc == RTNORM && color >= 0) e->setColorIndex(static_cast<Adesk::UInt16>(color));
    e->close();
    return rc;
}

// Adds up the group sizes without checking order, braces or names. A 1001 group whose name narrows
// to 3 bytes and a 1070 group give 6 + 4 = 10. A code that is not xdata gives RTERROR with the
// result left at 0.
int acdbXdSize(const resbuf* rb, long* result) {
    if (result) *result = 0;
    if (!rb || !result) return RTERROR;
    long total = 0;
    for (; rb; rb = rb->rbnext) {
        long size = dbimpl::xdataGroupSize(rb);
        if (size < 0) return RTERROR;
        total += size;
    }
    *result = total;
    return RTNORM;
}

// Answers how much of the xdata limit the object has left. It opens a plain object, so table
// records are accepted as well as entities, and erased ones too.
int acdbXdRoom(const ads_name ent, long* result) {
    if (result) *result = 0;
    AcDbObjectId id;
    if (!result || !entityOf(ent, id)) return RTERROR;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead, true) != Acad::eOk) return RTERROR;
    *result = kHostXdataLimit - obj->xDataSize();
    obj->close();
    return RTNORM;
}

// Finds a table record by table and symbol name, the table name being matched through sameName.
// The result is cleared first, so each failure after that leaves an empty name.
int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result) {
    if (!result) return RTERROR;
    result[0] = result[1] = 0;
    AcDbDatabase* db = working();
    if (!db || !tblname || !sym) return RTERROR;
    AcDbObjectId tableId;
    if (dbimpl::sameName(tblname, L"LAYER")) tableId = db->layerTableId();
    else if (dbimpl::sameName(tblname, L"LTYPE")) tableId = db->linetypeTableId();
    else if (dbimpl::sameName(tblname, L"STYLE")) tableId = db->textStyleTableId();
    else if (dbimpl::sameName(tblname, L"BLOCK")) tableId = db->blockTableId();
    else if (dbimpl::sameName(tblname, L"APPID")) tableId = db->regAppTableId();
    else if (dbimpl::sameName(tblname, L"UCS") || dbimpl::sameName(tblname, L"VIEW")) {
        // Named UCSs and views live with the view commands, not as objects:
        // the answer tells whether the name is there, the name stays empty.
        bool ucs = dbimpl::sameName(tblname, L"UCS");
        // RTNORM here comes with a zero name, so callers must not go on to open it.
        return (ucs ? hostNamedUcsExists(sym) : hostNamedViewExists(sym)) ? RTNORM : RTERROR;
    } else return RTERROR;
    // All five tables are opened through their common base, so one lookup serves them all.
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return RTERROR;
    AcDbObjectId id;
    Acad::ErrorStatus es = table->getAt(sym, id);
    table->close();
    if (es != Acad::eOk) return RTERROR;
    setName(result, id);
    return RTNORM;
}
