#include "db/dxfDrawingWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>
#include <unistd.h>

#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/db2d3dpline.h"
#include "db/dbblkref.h"
#include "db/dbpfmesh.h"
#include "db/dbsymtb.h"
#include "db/dbxdata.h"
#include "db/dxfDrawingNames.h"
#include "db/dxfFiler.h"
#include "db/dxfItemStream.h"
#include "db/dxfRawRecord.h"
#include "db/dxfTagWriter.h"
#include "ut/acutprint.h"
#include "win/safeFile.h"
#include "win/filesys.h"

namespace {

class DrawingWriter {
public:
    explicit DrawingWriter(AcDbDatabase* db) : m_db(db) {}
    Acad::ErrorStatus run(const std::function<bool(std::string_view)>& sink, std::wstring& error);

private:
    struct Classified {
        std::vector<AcDbObjectId> objects;                       // OBJECTS, in handle order
        std::map<std::wstring, std::vector<AcDbObjectId>> raw;   // raw table records by record type
        std::map<std::wstring, AcDbObjectId> rawTables;          // raw TABLE headers by table name
        std::map<std::wstring, DxfClassInfo> classes;            // CLASSES by DXF name
        // Objects per DXF name, under the same key as classes. Raw objects and live ones of that
        // name add to the same number.
        std::map<std::wstring, int64_t> classCounts;
        std::vector<DxfTag> keptHeader;  // header variables of the file the host does not know
        Adesk::UInt64 followers = 0;     // VERTEX, ATTRIB and SEQEND records the entities write after them
        Adesk::UInt64 highestHandle = 0;  // of every object the file gets
    };
    void classify();
    void writeHeader(DxfTagWriter& w, Adesk::UInt64 seed);
    // Handles the file makes for records that are no objects of the drawing.
    Adesk::UInt64 handlesMadeForTheFile();
    void writeClasses();
    void writeTables();
    void writeBlocks();
    void writeEntities();
    void writeObjects();
    bool writeRecord(AcDbObjectId id, const ACHAR* type = nullptr);
    bool writeRecord(AcDbObject* obj, const ACHAR* type);
    void writeXdata(const AcDbObject* obj);
    void writePolyfaceVertices(const AcDbPolyFaceMesh* mesh, const AcDbHandle& owner);
    void writePolylineVertices(const AcDbEntity* polyline, const AcDbHandle& owner);
    // A block reference's ATTRIB records (each under its own handle) and its SEQEND.
    void writeAttributes(const AcDbBlockReference* ref, const AcDbHandle& owner);
    void writeFollowerHead(const ACHAR* type, const AcDbEntity* head, const AcDbHandle& owner);
    void writeEntitiesOf(AcDbObjectId blockId);
    AcDbHandle synthetic() { return AcDbHandle(m_next++); }
    void fail(const std::wstring& message) {
        if (m_error.empty()) m_error = message;
    }
    bool ok() const { return m_error.empty() && !m_out.failed(); }
    std::wstring nameOf(AcDbObjectId recordId);
    // Opens an object for writing it out; false when it is not in the file
    // (erased, or a handle only reserved). One open for write fails the save:
    // the file would lack it and replace one that holds it.
    bool openForSave(AcDbObjectId id, AcDbObject*& obj);

    // What the writer asks of every object of a class, worked out once per class.
    struct ClassFacts {
        enum Shape { Plain, Polyface, Flat, Spatial, Insert } shape = Plain;  // the records after the head
        bool entity = false;
        bool inTables = false;   // a table or a table record: written in TABLES
        bool custom = false;     // a module's class, listed in CLASSES
        bool raw = false;        // a record kept as read
        std::wstring recordType; // its "0" group
        int64_t* count = nullptr;  // of a custom class: its count in CLASSES, once listed
        // An entity the file lists by its record alone: nothing of it is
        // needed before it is written.
        bool plainEntity() const { return entity && shape == Plain && !custom && !raw; }
    };
    ClassFacts& factsOf(const AcRxClass* cls);
    std::unordered_map<const AcRxClass*, ClassFacts> m_classFacts;
    // The classes asked last, by their address: asked of every object, the
    // map's hashing would cost more than the answer.
    static constexpr size_t kRecentClasses = 32;
    const AcRxClass* m_recentClass[kRecentClasses] = {};
    ClassFacts* m_recentFacts[kRecentClasses] = {};

    AcDbDatabase* m_db;
    DxfTagWriter m_out;
    Classified m_c;
    // The next handle to make. run() moves it above the highest handle in use before the first
    // record is written.
    Adesk::UInt64 m_next = 1;
    std::wstring m_error;
};

uint64_t handleOfName(const ads_name name) { return dxfHandleOfName(name); }

// The objects of a large drawing lie far apart in memory: the loops over them
// fetch the one they will come to soon (its first two cache lines, which
// hold its class and state, or four) while they work on the current one. Inlined where it is used: the
// compiler takes a call of a function that only prefetches for one without
// effect, and drops it.
__attribute__((always_inline)) inline void prefetchObject(AcDbObjectId id, bool head) {
    const AcDbStub* stub = id;
    if (!stub || !stub->obj) return;
    const char* p = reinterpret_cast<const char*>(stub->obj);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    if (head) return;
    __builtin_prefetch(p + 128);
    __builtin_prefetch(p + 192);
}

// The block table's records in its order, listed with the table closed
// again, so each block can be opened on its own.
std::vector<AcDbObjectId> blockRecords(AcDbDatabase* db) {
    std::vector<AcDbObjectId> blocks;
    AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
    if (table.openStatus() == Acad::eOk)
        for (int i = 0; i < table->hostRecordCount(); ++i) blocks.push_back(table->hostRecordAt(i));
    return blocks;
}

// An empty answer means that the record did not open or has no name; writeHeader() then leaves the
// variable out.
std::wstring DrawingWriter::nameOf(AcDbObjectId recordId) {
    AcDbObjectPointer<AcDbSymbolTableRecord> rec(recordId, AcDb::kForRead);
    if (rec.openStatus() != Acad::eOk || !rec->name()) return std::wstring();
    return rec->name();
}

// There are three outcomes: true, with obj open for read and the caller bound to close it; false
// with no error noted, for an object to skip; false with m_error set, for a save to give up.
// Callers tell the last two apart by asking ok().
bool DrawingWriter::openForSave(AcDbObjectId id, AcDbObject*& obj) {
    obj = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, AcDb::kForRead);
    if (es == Acad::eWasOpenForWrite) {
        ACHAR hex[20];
        id.handle().getIntoAsciiBuffer(hex, 20);
        fail(hostFormat(L"object %ls is open for write and cannot be saved", hex));
    }
    return es == Acad::eOk;
}

DrawingWriter::ClassFacts& DrawingWriter::factsOf(const AcRxClass* cls) {
    const size_t slot = (reinterpret_cast<uintptr_t>(cls) >> 4) % kRecentClasses;
    if (m_recentClass[slot] == cls && m_recentFacts[slot]) return *m_recentFacts[slot];
    auto known = m_classFacts.find(cls);
    if (known != m_classFacts.end()) {
        m_recentClass[slot] = cls;
        m_recentFacts[slot] = &known->second;
        return known->second;
    }
    ClassFacts f;
    auto is = [cls](AcRxClass* base) { return cls && cls->isDerivedFrom(base); };
    f.shape = is(AcDbPolyFaceMesh::desc()) ? ClassFacts::Polyface
              : is(AcDb2dPolyline::desc()) ? ClassFacts::Flat
              : is(AcDb3dPolyline::desc()) ? ClassFacts::Spatial
              : is(AcDbBlockReference::desc()) ? ClassFacts::Insert
                                           : ClassFacts::Plain;
    f.entity = is(AcDbEntity::desc());
    f.inTables = is(AcDbSymbolTable::desc()) || is(AcDbSymbolTableRecord::desc());
    f.custom = dxfIsCustomClass(cls);
    f.raw = cls == DxfRawObject::desc() || cls == DxfRawEntity::desc();
    if (const ACHAR* type = dxfHostRecordType(cls)) f.recordType = type;
    else if (cls) f.recordType = cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name();
    return m_classFacts.emplace(cls, std::move(f)).first->second;
}

void DrawingWriter::classify() {
    AcDbObjectIdArray all;
    m_db->hostAllObjectIds(all);
    const int count = all.length();
    for (int i = 0; i < count; ++i) {
        if (i + 16 < count) prefetchObject(all[i + 16], true);
        AcDbObjectId id = all[i];
        // Most objects of a large drawing are plain entities: their class,
        // known without opening them, says all that is asked here.
        if (AcRxClass* cls = id.objectClass()) {
            if (factsOf(cls).plainEntity() && !id.isErased()) {
                m_c.highestHandle = std::max(m_c.highestHandle, id.handle().value());
                continue;
            }
        }
        AcDbObject* obj = nullptr;
        if (!openForSave(id, obj)) {
            if (!ok()) return;
            continue;
        }
        const AcRxClass* cls = obj->isA();
        const DxfRawData* raw = dxfRawDataOf(obj);
        // The kept header variables are written without their holder's handle.
        if (!raw || raw->type != kDxfKeptHeaderType) m_c.highestHandle = std::max(m_c.highestHandle, id.handle().value());
        if (raw) {
            if (raw->type == kDxfKeptHeaderType) {
                m_c.keptHeader = raw->tags;
            } else if (raw->type == DxfNames::kTable) {
                const DxfTag* name = raw->find(DxfCode::kName);
                if (name) m_c.rawTables[name->text] = id;
            } else {
                m_c.followers += raw->followers.size();
                bool tableRecord = false;
                for (const DxfTableKind& k : kDxfTables)
                    if (raw->type == k.recordType) tableRecord = true;
                if (tableRecord) m_c.raw[raw->type].push_back(id);
                else if (!factsOf(cls).entity) m_c.objects.push_back(id);
            }
            if (raw->classInfo.known()) {
                // The class was not loaded when the drawing was read: its entry stays, marked so.
                DxfClassInfo& ci = m_c.classes[raw->classInfo.dxfName];
                if (!ci.known()) ci = raw->classInfo;
                ci.wasAProxy = true;
                ++m_c.classCounts[raw->classInfo.dxfName];
            }
        } else {
            ClassFacts& facts = factsOf(cls);
            if (facts.shape == ClassFacts::Polyface) {
                const AcDbPolyFaceMesh* mesh = static_cast<const AcDbPolyFaceMesh*>(obj);
                m_c.followers += static_cast<Adesk::UInt64>(mesh->numVertices() + mesh->numFaces() + 1);
            } else if (facts.shape == ClassFacts::Flat) {
                m_c.followers += static_cast<Adesk::UInt64>(static_cast<const AcDb2dPolyline*>(obj)->numVerts() + 1);
            } else if (facts.shape == ClassFacts::Spatial) {
                m_c.followers += static_cast<Adesk::UInt64>(static_cast<const AcDb3dPolyline*>(obj)->numVerts() + 1);
            } else if (facts.shape == ClassFacts::Insert) {
                if (static_cast<const AcDbBlockReference*>(obj)->hasAttributes()) ++m_c.followers;  // its SEQEND
            }
            if (!facts.entity && !facts.inTables && id != m_db->namedObjectsDictionaryId()) m_c.objects.push_back(id);
            if (facts.custom) {
                if (!facts.count) {
                    // The class's entry, looked up by its name once.
                    std::wstring dxfName = cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name();
                    DxfClassInfo& ci = m_c.classes[dxfName];
                    ci.dxfName = dxfName;
                    ci.className = cls->name();
                    ci.appName = cls->appName() ? cls->appName() : L"";
                    ci.proxyFlags = cls->proxyFlags();
                    ci.isEntity = facts.entity;
                    facts.count = &m_c.classCounts[dxfName];
                }
                ++*facts.count;
            }
        }
        obj->close();
    }
}

// Foretells how often synthetic() will be called, since the seed stands in the header, ahead of
// the records that use the handles. A new synthetic() call in any write method needs its count
// here or in classify().
Adesk::UInt64 DrawingWriter::handlesMadeForTheFile() {
    Adesk::UInt64 made = m_c.followers;
    // A BLOCK and an ENDBLK per block record written.
    const std::vector<AcDbObjectId> blocks = blockRecords(m_db);
    for (AcDbObjectId id : blocks) {
        AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
        // The same test as in writeBlocks(), which skips a block that does not open, so both agree
        // on the number: 5 blocks that open need 10 handles.
        if (block.openStatus() == Acad::eOk) made += 2;
    }
    // The tables the host keeps no records for, written empty.
    for (const DxfTableKind& k : kDxfTables)
        if (!k.recordClass && !m_c.rawTables.count(k.tableName)) ++made;
    return made;
}

void DrawingWriter::writeHeader(DxfTagWriter& w, Adesk::UInt64 seed) {
    // Group 9 names a variable and the groups after it hold its value, so each call must be
    // followed directly by the write of that value.
    auto var = [&](const ACHAR* name) { w.writeText(9, name); };
    w.writeText(0, DxfNames::kSection);
    w.writeText(2, DxfNames::kHeader);
    var(L"$ACADVER");
    w.writeText(1, DxfNames::kAcadVer);
    var(L"$DWGCODEPAGE");
    w.writeText(3, DxfNames::kCodePage);
    var(L"$HANDSEED");
    w.writeHex(5, seed);
    var(L"$INSUNITS");
    w.writeInteger(70, m_db->insunits());
    var(L"$LUNITS");
    w.writeInteger(70, m_db->lunits());
    var(L"$TEXTSIZE");
    w.writeReal(40, m_db->textsize());
    var(L"$LTSCALE");
    w.writeReal(40, m_db->ltscale());
    var(L"$SORTENTS");
    w.writeInteger(280, m_db->sortEnts());
    // The current layer, linetype and text style are written by name, not by handle. Where no name
    // is found, both the variable and its value are left out rather than written empty.
    std::wstring clayer = nameOf(m_db->clayer()), celtype = nameOf(m_db->celtype()),
                 style = nameOf(m_db->textstyle());
    if (!clayer.empty()) var(L"$CLAYER"), w.writeText(8, clayer);
    if (!celtype.empty()) var(L"$CELTYPE"), w.writeText(6, celtype);
    if (!style.empty()) var(L"$TEXTSTYLE"), w.writeText(7, style);
    // Set at each group 9 and held for the value groups after it, so a variable is kept or dropped
    // as a whole and none the host writes appears twice. With 9 $A, 40 1.0, 9 $B, 40 2.0 and only
    // $B known to the host, the first two tags are copied and the last two dropped. Tags ahead of
    // the first name are dropped too.
    bool keep = false;
    for (const DxfTag& t : m_c.keptHeader) {
        if (t.code == 9) keep = !dxfIsHostHeaderVariable(t.text);
        if (keep) w.writeTag(t);
    }
    w.writeText(0, DxfNames::kEndSection);
}

// The section is written even when there are no custom classes, and then holds no CLASS record.
void DrawingWriter::writeClasses() {
    m_out.writeText(0, DxfNames::kSection);
    m_out.writeText(2, DxfNames::kClasses);
    for (const auto& entry : m_c.classes) {
        const DxfClassInfo& ci = entry.second;
        m_out.writeText(0, DxfNames::kClass);
        m_out.writeText(1, ci.dxfName);
        m_out.writeText(2, ci.className);
        m_out.writeText(3, ci.appName);
        m_out.writeInteger(90, ci.proxyFlags);
        // entry.first is the key under which classify() counted, so this finds the total for the
        // class, raw and live objects together.
        m_out.writeInteger(91, m_c.classCounts[entry.first]);
        m_out.writeInteger(280, ci.wasAProxy ? 1 : 0);
        m_out.writeInteger(281, ci.isEntity ? 1 : 0);
    }
    m_out.writeText(0, DxfNames::kEndSection);
}

void DrawingWriter::writeXdata(const AcDbObject* obj) {
    // The object's own groups, read where they are held: a copy of them
    // would be made and freed for each object the drawing holds.
    const dbimpl::XdataPack* xdata = dbimpl::state(obj).xdata();
    if (!xdata) return;
    for (dbimpl::XdataCursor c(xdata); const resbuf* rb = ok() ? c.next() : nullptr;)
        if (!dxfWriteResBuf(m_out, *rb, handleOfName)) fail(m_out.error());
}

bool DrawingWriter::writeRecord(AcDbObject* obj, const ACHAR* type) {
    AcDbHandle handle;
    obj->getAcDbHandle(handle);
    const DxfRawData* raw = dxfRawDataOf(obj);
    const ClassFacts& facts = factsOf(obj->isA());
    if (raw) {
        const bool inModelSpace = AcDbEntity::cast(obj) && obj->ownerId() == m_db->modelSpaceId();
        raw->write(m_out, handle, obj->ownerId().isNull() ? AcDbHandle() : obj->ownerId().handle(), inModelSpace);
    } else {
        const ACHAR* recordType = type ? type : facts.recordType.c_str();
        m_out.writeText(0, recordType);
        DxfTagFiler filer(m_out, m_db);
        filer.setAfterHandle(dxfGroupsAfterHandle(obj));
        filer.setKeptGroups(dxfKeptGroupsOf(obj));
        Acad::ErrorStatus es = obj->dxfOutFields(&filer);
        if (es == Acad::eOk) es = filer.finishKeptGroups();
        if (es != Acad::eOk) {
            ACHAR hex[20];
            handle.getIntoAsciiBuffer(hex, 20);
            std::wstring why = filer.errorMessage() && *filer.errorMessage() ? filer.errorMessage()
                                                                              : m_out.error();
            fail(hostFormat(L"%ls %ls could not be written (%d)%ls%ls", recordType, hex, static_cast<int>(es),
                            why.empty() ? L"" : L": ", why.c_str()));
            return false;
        }
    }
    writeXdata(obj);
    // The records that belong to this one follow it, under handles made for the file.
    if (raw) {
        if (!raw->followers.empty() && !raw->writeFollowers(m_out, handle, [this] { return synthetic(); }))
            fail(m_out.error());
    } else if (facts.shape == ClassFacts::Polyface) {
        writePolyfaceVertices(static_cast<const AcDbPolyFaceMesh*>(obj), handle);
    } else if (facts.shape == ClassFacts::Insert) {
        writeAttributes(static_cast<const AcDbBlockReference*>(obj), handle);
    } else if (facts.shape != ClassFacts::Plain) {
        writePolylineVertices(static_cast<const AcDbEntity*>(obj), handle);
    }
    return ok();
}

// The start of a VERTEX or SEQEND record after its head, on the head's layer.
void DrawingWriter::writeFollowerHead(const ACHAR* type, const AcDbEntity* head, const AcDbHandle& owner) {
    m_out.writeText(0, type);
    // Every VERTEX and SEQEND of a polyline or polyface mesh takes its handle here, one per call.
    // The counts made in classify() rest on that.
    m_out.writeHex(5, synthetic().value());
    m_out.writeHex(330, owner.value());
    m_out.writeText(100, L"AcDbEntity");
    m_out.writeText(8, head->layer() ? head->layer() : L"0");
}

void DrawingWriter::writeAttributes(const AcDbBlockReference* ref, const AcDbHandle& owner) {
    if (!ref->hasAttributes()) return;
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done() && ok(); it->step()) writeRecord(it->objectId());
    delete it;
    if (ok()) writeFollowerHead(L"SEQEND", ref, owner);
}

// Needs a 2D or a 3D polyline: when flat is null, spatial is used without a test. writeRecord()
// ensures this by calling it only for the Flat and Spatial shapes.
void DrawingWriter::writePolylineVertices(const AcDbEntity* polyline, const AcDbHandle& owner) {
    const AcDb2dPolyline* flat = AcDb2dPolyline::cast(polyline);
    const AcDb3dPolyline* spatial = AcDb3dPolyline::cast(polyline);
    // For a 2D polyline just the quadratic and cubic spline types count; for a 3D one every type
    // except the simple one does.
    bool spline = flat ? flat->polyType() == AcDb::k2dQuadSplinePoly || flat->polyType() == AcDb::k2dCubicSplinePoly
                       : spatial->polyType() != AcDb::k3dSimplePoly;
    // All vertices of one polyline get the same flags: 0 for a 2D one without a spline, kVertex3d
    // for a simple 3D one, and kVertexFrame added to either if it is splined.
    Adesk::Int16 flags = static_cast<Adesk::Int16>((spatial ? hostpoly::kVertex3d : 0) | (spline ? hostpoly::kVertexFrame : 0));
    int n = flat ? flat->numVerts() : spatial->numVerts();
    for (int i = 0; i < n; ++i) {
        writeFollowerHead(L"VERTEX", polyline, owner);
        m_out.writeText(100, L"AcDbVertex");
        m_out.writeText(100, flat ? L"AcDb2dVertex" : L"AcDb3dPolylineVertex");
        AcGePoint3d p = flat ? flat->vertexInPlane(i) : spatial->vertexAt(i);
        const double xyz[3] = {p.x, p.y, flat ? 0.0 : p.z};
        m_out.writePoint(10, xyz);
        m_out.writeInteger(70, flags);
    }
    writeFollowerHead(L"SEQEND", polyline, owner);
    // The results of the single writes above are not looked at. The writer remembers a failure,
    // and it is picked up here once for all of them.
    if (m_out.failed()) fail(m_out.error());
}

// All vertices go out before the first face, because the faces refer to them by their position in
// that list.
void DrawingWriter::writePolyfaceVertices(const AcDbPolyFaceMesh* mesh, const AcDbHandle& owner) {
    auto head = [&](const ACHAR* type) { writeFollowerHead(type, mesh, owner); };
    for (int i = 0; i < mesh->numVertices(); ++i) {
        head(L"VERTEX");
        m_out.writeText(100, L"AcDbVertex");
        m_out.writeText(100, L"AcDbPolyFaceMeshVertex");
        AcGePoint3d p = mesh->vertexAt(i);
        const double xyz[3] = {p.x, p.y, p.z};
        m_out.writePoint(10, xyz);
        m_out.writeInteger(70, AcDbPolyFaceMesh::kVertexOfFaceMesh);
    }
    for (int i = 0; i < mesh->numFaces(); ++i) {
        Adesk::Int16 v[4];
        mesh->faceAt(i, v);
        head(L"VERTEX");
        m_out.writeText(100, L"AcDbFaceRecord");
        // A face record has no position of its own, but its point group is still written, at the
        // origin.
        const double zero[3] = {0.0, 0.0, 0.0};
        m_out.writePoint(10, zero);
        m_out.writeInteger(70, AcDbPolyFaceMesh::kFaceRecordFlag);
        // A zero stands for an unused corner and is left out: a triangle {1, 2, 3, 0} writes
        // groups 71, 72 and 73 but no 74.
        for (int k = 0; k < 4; ++k)
            if (v[k] != 0) m_out.writeInteger(71 + k, v[k]);
    }
    head(L"SEQEND");
    if (m_out.failed()) fail(m_out.error());
}

// An object that does not open is answered with ok(): an erased one counts as done, while one open
// for write counts as failed, since openForSave() has noted the error.
bool DrawingWriter::writeRecord(AcDbObjectId id, const ACHAR* type) {
    AcDbObject* obj = nullptr;
    if (!openForSave(id, obj)) return ok();
    bool done = writeRecord(obj, type);
    obj->close();
    return done;
}

// The tables come in the order of kDxfTables. Entries with a recordClass have a live table in the
// host; the others are written from raw records or empty. A failure leaves at once, without ending
// the section, because run() then gives up the whole file.
void DrawingWriter::writeTables() {
    m_out.writeText(0, DxfNames::kSection);
    m_out.writeText(2, DxfNames::kTables);
    for (const DxfTableKind& k : kDxfTables) {
        if (!ok()) return;
        AcDbObjectId tableId;
        if (k.recordClass) {
            std::wstring rc = k.recordClass;
            // A recordClass that matches no branch falls through to the block table, so a further
            // host table in kDxfTables needs a branch of its own.
            if (rc == L"AcDbLinetypeTableRecord") tableId = m_db->linetypeTableId();
            else if (rc == L"AcDbLayerTableRecord") tableId = m_db->layerTableId();
            else if (rc == L"AcDbTextStyleTableRecord") tableId = m_db->textStyleTableId();
            else if (rc == L"AcDbRegAppTableRecord") tableId = m_db->regAppTableId();
            else tableId = m_db->blockTableId();
            AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
            if (table.openStatus() != Acad::eOk) {
                fail(hostFormat(L"the %ls table cannot be opened", k.tableName));
                return;
            }
            m_out.writeText(0, DxfNames::kTable);
            m_out.writeText(2, k.tableName);
            DxfTagFiler filer(m_out, m_db);
            filer.setAfterHandle(dxfGroupsAfterHandle(table.object()));
            Acad::ErrorStatus es = table->dxfOutFields(&filer);
            if (es == Acad::eOk) es = filer.filerStatus();
            if (es != Acad::eOk) {
                fail(hostFormat(L"the %ls table could not be written (%d)", k.tableName, static_cast<int>(es)));
                return;
            }
            writeXdata(table.object());
            // k.recordType is handed on so that each record carries the type that belongs to this
            // table, whatever its class would give.
            for (int i = 0; i < table->hostRecordCount() && ok(); ++i) writeRecord(table->hostRecordAt(i), k.recordType);
            // Records of this table the host could not take are written as they were read.
            for (AcDbObjectId id : m_c.raw[k.recordType]) writeRecord(id);
        } else {
            // A header kept from reading keeps its own handle. One made here takes a new handle,
            // which handlesMadeForTheFile() counted under this same condition.
            auto header = m_c.rawTables.find(k.tableName);
            if (header != m_c.rawTables.end()) {
                writeRecord(header->second);
            } else {
                // A table the host keeps no records for: written empty, as readers expect it.
                m_out.writeText(0, DxfNames::kTable);
                m_out.writeText(2, k.tableName);
                m_out.writeHex(5, synthetic().value());
                m_out.writeHex(330, 0);
                m_out.writeText(100, L"AcDbSymbolTable");
                // Group 70 gives the number of records that follow, which here are just the raw
                // ones. Where there are none, operator[] adds an empty list and the number is 0.
                m_out.writeInteger(70, static_cast<int64_t>(m_c.raw[k.recordType].size()));
            }
            for (AcDbObjectId id : m_c.raw[k.recordType]) writeRecord(id);
        }
        m_out.writeText(0, DxfNames::kEndTable);
    }
    m_out.writeText(0, DxfNames::kEndSection);
}

void DrawingWriter::writeEntitiesOf(AcDbObjectId blockId) {
    // The block is closed while its entities are written; their ids are
    // taken a slice at a time, so a large block's list is not copied whole.
    constexpr int kSlice = 4096;
    std::vector<AcDbObjectId> ids;
    ids.reserve(kSlice);
    for (int start = 0;; start += kSlice) {
        ids.clear();
        {
            AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
            if (block.openStatus() != Acad::eOk) return;
            const int end = std::min(block->hostEntityCount(), start + kSlice);
            for (int i = start; i < end; ++i) ids.push_back(block->hostEntityAt(i));
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!ok()) return;
            if (i + 2 < ids.size()) prefetchObject(ids[i + 2], false);
            writeRecord(ids[i]);
        }
        if (ids.size() < static_cast<size_t>(kSlice)) return;
    }
}

void DrawingWriter::writeBlocks() {
    m_out.writeText(0, DxfNames::kSection);
    m_out.writeText(2, DxfNames::kBlocks);
    const std::vector<AcDbObjectId> blocks = blockRecords(m_db);
    for (AcDbObjectId blockId : blocks) {
        if (!ok()) return;
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        if (block.openStatus() != Acad::eOk) continue;
        std::wstring name = block->name() ? block->name() : L"";
        AcGePoint3d origin = block->origin();
        const Adesk::Int16 flags = block->hostBlockFlags();
        const ACHAR* path = nullptr;
        block->pathName(path);
        const std::wstring pathName = path ? path : L"";
        const DxfKeptGroups begin = block->hostBeginGroups(), end = block->hostEndGroups();
        block.close();
        // The begin and end of a block are not objects of this host: their
        // handles are made for the file, above every handle the drawing holds.
        // What else their records held comes back where it stood.
        auto head = [&](DxfTagFiler& filer, const ACHAR* type, const DxfKeptGroups& kept) {
            m_out.writeText(0, type);
            filer.setKeptGroups(&kept);
            filer.writeAcDbHandle(AcDb::kDxfHandle, synthetic());
            filer.writeObjectId(AcDb::kDxfSoftPointerId, blockId);
            if (!kept.hasMarker(L"AcDbEntity")) {
                filer.writeString(AcDb::kDxfSubclass, L"AcDbEntity");
                filer.writeString(AcDb::kDxfLayerName, L"0");
            }
        };
        {
            DxfTagFiler filer(m_out, m_db);
            head(filer, DxfNames::kBlock, begin);
            filer.writeString(AcDb::kDxfSubclass, L"AcDbBlockBegin");
            filer.writeString(AcDb::kDxfBlockName, name.c_str());
            filer.writeInt16(AcDb::kDxfInt16, flags);
            filer.writePoint3d(AcDb::kDxfXCoord, origin);
            filer.writeString(static_cast<AcDb::DxfCode>(3), name.c_str());
            filer.writeString(AcDb::kDxfText, pathName.c_str());
            if (filer.finishKeptGroups() != Acad::eOk) fail(m_out.error());
        }
        if (blockId != m_db->modelSpaceId()) writeEntitiesOf(blockId);
        DxfTagFiler filer(m_out, m_db);
        head(filer, DxfNames::kEndBlock, end);
        filer.writeString(AcDb::kDxfSubclass, L"AcDbBlockEnd");
        if (filer.finishKeptGroups() != Acad::eOk) fail(m_out.error());
    }
    m_out.writeText(0, DxfNames::kEndSection);
}

void DrawingWriter::writeEntities() {
    m_out.writeText(0, DxfNames::kSection);
    m_out.writeText(2, DxfNames::kEntities);
    writeEntitiesOf(m_db->modelSpaceId());
    m_out.writeText(0, DxfNames::kEndSection);
}

void DrawingWriter::writeObjects() {
    m_out.writeText(0, DxfNames::kSection);
    m_out.writeText(2, DxfNames::kObjects);
    // Readers take the first object of the section for the named-object dictionary.
    writeRecord(m_db->namedObjectsDictionaryId());
    // classify() kept the dictionary written above out of this list, so it is not repeated.
    for (AcDbObjectId id : m_c.objects) {
        if (!ok()) return;
        writeRecord(id);
    }
    m_out.writeText(0, DxfNames::kEndSection);
}

// The steps depend on their order: classify() finds the highest handle, m_next starts above it,
// and the seed follows from both. With highest handle 47, two blocks, one polyline of 3 vertices
// and one empty table, 4 + 4 + 1 = 9 handles are made, 48 to 56, and the seed is 57.
Acad::ErrorStatus DrawingWriter::run(const std::function<bool(std::string_view)>& sink, std::wstring& error) {
    classify();
    // Handles made for the file follow the highest one it holds, so a drawing
    // saved, opened and saved again gets the same ones.
    m_next = m_c.highestHandle + 1;
    // The header comes first, with the handle seed above the handles the file
    // will make; what follows goes to the sink piece by piece.
    const Adesk::UInt64 seed = m_next + (ok() ? handlesMadeForTheFile() : 0);
    if (ok()) writeHeader(m_out, seed);
    m_out.setSink(sink);
    writeClasses();
    if (ok()) writeTables();
    if (ok()) writeBlocks();
    if (ok()) writeEntities();
    if (ok()) writeObjects();
    if (ok()) m_out.writeText(0, DxfNames::kEof);
    // When each counted handle was used, m_next ends equal to the seed. Beyond it, the file would
    // hold handles at or above $HANDSEED, which a reader could give out again to new objects.
    if (ok() && m_next > seed) fail(L"the file made more handles than its header announced");
    // Sends on what the writer still holds. The check for failure comes after it, so that trouble
    // with the last piece is reported too.
    if (ok()) m_out.flush();
    if (!ok()) {
        error = !m_error.empty() ? m_error : m_out.error();
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

}  // namespace

// Gathers the pieces from the sink version below. A lambda converts to std::function but not to
// std::string&, so the inner call picks that overload and does not call itself.
Acad::ErrorStatus dxfWriteDrawing(AcDbDatabase* db, std::string& content, std::wstring& error) {
    if (!db) {
        error = L"no drawing";
        return Acad::eNullObjectPointer;
    }
    // Kept in the pieces the writer hands out, joined once.
    std::vector<std::string> pieces;
    size_t total = 0;
    Acad::ErrorStatus es = dxfWriteDrawing(
        db,
        [&](std::string_view piece) {
            pieces.emplace_back(piece);
            total += piece.size();
            return true;
        },
        error);
    // Cleared before the status is tested, so after a failed write content does not still hold the
    // text of an earlier one.
    content.clear();
    if (es != Acad::eOk) return es;
    content.reserve(total);
    for (std::string& piece : pieces) {
        content += piece;
        // Swapping with a temporary gives the piece's memory back at once, whereas clear() may
        // keep it.
        std::string().swap(piece);
    }
    return Acad::eOk;
}

Acad::ErrorStatus dxfWriteDrawing(AcDbDatabase* db, const std::function<bool(std::string_view)>& sink,
                                  std::wstring& error) {
    if (!db) {
        error = L"no drawing";
        return Acad::eNullObjectPointer;
    }
    DrawingWriter w(db);
    return w.run(sink, error);
}

Acad::ErrorStatus dxfSaveDrawing(AcDbDatabase* db, const ACHAR* fileName, std::wstring* errorOut) {
    std::wstring error;
    // Every return below goes through answer, so a caller that passed errorOut finds it set on
    // success as well, then to an empty text.
    auto answer = [&](Acad::ErrorStatus es) {
        if (errorOut) *errorOut = error;
        return es;
    };
    if (!fileName || !*fileName) {
        error = L"no file name";
        return answer(Acad::eInvalidInput);
    }
    std::string path;
    if (!hostMapPath(fileName, path, &error)) return answer(Acad::eInvalidInput);
    // The text goes to the file as it is made, through the safe save.
    Acad::ErrorStatus es = Acad::eOk;
    std::wstring why;
    bool saved = hostSaveFileStreamed(
        path,
        [&](const std::function<bool(std::string_view)>& sink) {
            // The status and the reason leave the callback through es and error; the bool only
            // tells the save whether the text is complete.
            es = dxfWriteDrawing(db, sink, error);
            return es == Acad::eOk;
        },
        &why);
    // A reason given by the save itself replaces the one from the writer and is answered as
    // eOutOfDisk. If it gave none, the status left in es decides.
    if (!saved && !why.empty()) {
        error = why;
        return answer(Acad::eOutOfDisk);
    }
    // This also stops a null db, which dxfWriteDrawing() reports as eNullObjectPointer, before db
    // is used on the next line.
    if (es != Acad::eOk) return answer(es);
    // The database takes the name as the caller gave it, not the mapped path.
    db->hostSetFilename(fileName);
    return answer(Acad::eOk);
}
