#include "db/dxfDrawingReader.h"
#include "win/heapGrowth.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/db2d3dpline.h"
#include "db/dbblkref.h"
#include "db/dbpfmesh.h"
#include "db/dbsymtb.h"
#include "db/dbundo.h"
#include "db/dbxdata.h"
#include "db/dxfDrawingNames.h"
#include "db/dxfFiler.h"
#include "db/dxfItemStream.h"
#include "db/dxfDrawingSections.h"
#include "db/dxfRawRecord.h"
#include "db/dbblocknesting.h"
#include "db/dxfTagReader.h"
#include "rx/rxappinfo.h"
#include "ut/acutprint.h"
#include "win/filesys.h"
#include "win/safeFile.h"

namespace {

// A new reader of the file from its start at each call; null when the file
// cannot be read again.
typedef std::function<std::unique_ptr<DxfTagReader>()> DxfTagSource;

// The host's table class of a table the host keeps.
const ACHAR* tableClassName(const std::wstring& tableName) {
    if (tableName == L"LTYPE") return L"AcDbLinetypeTable";
    if (tableName == L"LAYER") return L"AcDbLayerTable";
    if (tableName == L"STYLE") return L"AcDbTextStyleTable";
    if (tableName == L"APPID") return L"AcDbRegAppTable";
    return L"AcDbBlockTable";
}

bool isTableRecordType(const std::wstring& type) {
    for (const DxfTableKind& k : kDxfTables)
        if (type == k.recordType) return true;
    return false;
}

// The handle a text group (5, 105) gives, read as hex digits.
bool handleOfText(const std::wstring& text, uint64_t& value) {
    // Handles are mostly bare hex digits: those are read here at once.
    if (!text.empty() && text.size() <= 16) {
        uint64_t v = 0;
        size_t i = 0;
        for (; i < text.size(); ++i) {
            const wchar_t c = text[i];
            const int digit = (c >= L'0' && c <= L'9')   ? c - L'0'
                              : (c >= L'A' && c <= L'F') ? c - L'A' + 10
                              : (c >= L'a' && c <= L'f') ? c - L'a' + 10
                                                         : -1;
            if (digit < 0) break;
            v = (v << 4) | static_cast<uint64_t>(digit);
        }
        if (i == text.size()) {
            value = v;
            return true;
        }
    }
    char digits[48];
    if (text.size() > sizeof digits) return dxfParseHex(hostNarrow(text), 16, value);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0x80) return false;
        digits[i] = static_cast<char>(text[i]);
    }
    return dxfParseHex(std::string_view(digits, text.size()), 16, value);
}

const DxfTag* findTag(const std::vector<DxfTag>& tags, int code, size_t end) {
    for (size_t i = 0; i < tags.size() && i < end; ++i)
        if (tags[i].code == code) return &tags[i];
    return nullptr;
}

// Whether a table record's own data hold a name (group 2, not empty).
bool hasName(const DxfRecord& r, size_t dataEnd) {
    const DxfTag* name = findTag(r.tags, DxfCode::kName, dataEnd);
    return name && !name->text.empty();
}

// A header variable other programs read: a name with "$" and one value (a
// point is one value of two or three groups).
bool readableHeaderVariable(const std::wstring& name, const std::vector<DxfTag>& value) {
    if (name.empty() || name[0] != L'$' || value.empty() || value.size() > 3) return false;
    if (dxfLonePointAt(value, 0, value.size()) < value.size()) return false;
    if (value.size() == 1) return true;
    const int x = value[0].code;
    return dxfIsPointCode(x) && value[1].code == x + 10 && (value.size() == 2 || value[2].code == x + 20);
}

// Whether a table record's name stands where readers look for it: in a
// record with subclass markers, in the subclass of the second of them, the
// first being AcDbSymbolTableRecord (a record without markers may hold it
// anywhere).
bool namedAfterMarkers(const DxfRecord& r, size_t dataEnd) {
    int markers = 0;
    bool firstRight = false;
    for (size_t i = 0; i < dataEnd; ++i) {
        const DxfTag& t = r.tags[i];
        if (t.code == DxfCode::kSubclass) {
            if (markers++ == 0) firstRight = t.text == L"AcDbSymbolTableRecord";
        } else if (t.code == DxfCode::kName && !t.text.empty() && markers == 2) {
            return firstRight;
        }
    }
    return markers == 0 && hasName(r, dataEnd);
}

// Whether a TABLE names itself where readers look for it: before its
// subclass marker.
bool namedBeforeMarker(const DxfRecord& r, size_t dataEnd) {
    for (size_t i = 0; i < dataEnd && r.tags[i].code != DxfCode::kSubclass; ++i)
        if (r.tags[i].code == DxfCode::kName && !r.tags[i].text.empty()) return true;
    return false;
}

// A BLOCK's origin: its point 10 as an item stream reads it, with the 20
// and 30 right after it (a 20 or 30 elsewhere is no part of it, and is kept
// with the record's other groups).
AcGePoint3d blockOrigin(const DxfRecord& r) {
    const size_t end = dxfObjectDataEnd(r.tags);
    AcGePoint3d origin;
    for (size_t i = 0; i < end; ++i) {
        if (r.tags[i].code != 10) continue;
        origin.x = r.tags[i].real;
        if (i + 1 < end && r.tags[i + 1].code == 20) origin.y = r.tags[++i].real;
        if (i + 1 < end && r.tags[i + 1].code == 30) origin.z = r.tags[++i].real;
        break;
    }
    return origin;
}

// Owns a chain until it is handed on.
struct ChainHolder {
    explicit ChainHolder(resbuf* c) : chain(c) {}
    ~ChainHolder() { acutRelRb(chain); }
    ChainHolder(const ChainHolder&) = delete;
    ChainHolder& operator=(const ChainHolder&) = delete;
    resbuf* release() {
        resbuf* c = chain;
        chain = nullptr;
        return c;
    }
    bool empty() const { return chain == nullptr; }
    resbuf* chain;
};

class DrawingReader {
public:
    // source answers a new reader of the file from its start at each call
    // (null when the file cannot be read again). smallFirst: the file holds
    // tables or classes after records that need them; it is read twice, the
    // small sections first.
    DrawingReader(const DxfTagSource& source, DxfReadResult& result, bool smallFirst)
        : m_source(source), m_smallFirst(smallFirst), m_result(result) {}
    Acad::ErrorStatus run();
    // The reading stopped at tables or classes after the records that need
    // them: the file is to be read again with smallFirst.
    bool outOfOrder() const { return m_outOfOrder; }

private:
    // Attribute: an entity owned by the block reference before it.
    enum class Kind { Object, Entity, Attribute, TableRecord, Table };
    // Reads one record into the database; answers its id (null when dropped).
    // joinTable: the host table a table record enters.
    AcDbObjectId readRecord(const DxfRecord& r, Kind kind, AcDbObjectId defaultOwner,
                            AcDbObjectId joinTable = AcDbObjectId(), const std::vector<DxfRecord>* followers = nullptr,
                            AcDbObjectId* ownerOut = nullptr);
    // Reads the entity in m_record with the records that follow it and
    // belong to it (a POLYLINE's VERTEX records and SEQEND, an INSERT's
    // ATTRIB records and SEQEND).
    void readEntity(AcDbObjectId owner);
    // The vertices and faces of a polyface mesh's VERTEX records; false when
    // the records are not those of a polyface mesh.
    bool readPolyface(const std::vector<DxfRecord>& followers, size_t count, AcDbObject* mesh);
    // The vertices of a 2D or 3D polyline's VERTEX records; false when they
    // carry what the polyline cannot hold (widths, bulges, fit points).
    bool readVertexPolyline(const std::vector<DxfRecord>& followers, size_t count, AcDbObject* polyline);
    // The ATTRIB records after a block reference become its attributes.
    void readAttributes(AcDbObjectId reference);
    Acad::ErrorStatus joinTableRecord(AcDbObjectId tableId, AcDbObject* obj, uint64_t handle, AcDbObjectId& id);
    // Why a record (or a record that follows it) kept as read could not be
    // written back so: other programs refuse a file with a point without its
    // y, or a table record whose name does not follow its subclass markers.
    // Such a record is dropped instead, with its line; why is empty otherwise.
    struct Unkeepable {
        int line = 0;
        std::wstring why;
    };
    Unkeepable unkeepable(const DxfRecord& r, Kind kind, size_t dataEnd,
                          const std::vector<DxfRecord>* followers) const;
    void warnUnkeepable(const DxfRecord& r, const DxfTag* h, const Unkeepable& u);
    // What is asked of every record of a type, worked out once per type.
    struct TypeFacts {
        bool blank = false;            // blanks only: no save could write it under a type
        bool misplacedEntity = false;  // standsInTablesOrHeader among entities
        bool misplacedObject = false;  // and among objects
        bool classLooked = false;
        AcRxClass* cls = nullptr;      // the class that reads it (null: kept raw)
        bool entityClass = false;      // cls makes entities
        bool objectClass = false;      // cls makes objects of the database
    };
    TypeFacts& factsOf(const std::wstring& type);
    AcDbObject* construct(const DxfRecord& r, Kind kind, TypeFacts& facts);
    // Record types a save writes in the tables, the header or as the bounds
    // of a block, whatever object holds them.
    static bool standsInTablesOrHeader(const std::wstring& type, Kind kind) {
        return type == DxfNames::kTable || type == DxfNames::kEndTable || type == kDxfKeptHeaderType ||
               isTableRecordType(type) ||
               (kind == Kind::Entity && (type == DxfNames::kBlock || type == DxfNames::kEndBlock));
    }
    AcDbObjectId idOf(uint64_t handle);
    void warn(int line, const std::wstring& what) {
        m_result.warnings.push_back(hostFormat(L"line %d: %ls", line, what.c_str()));
    }
    void readClasses(const std::vector<DxfRecord>& classes);
    // The records of a TABLES section; the database takes the tables then.
    Acad::ErrorStatus readTables(const std::vector<DxfRecord>& tables);
    // Gives the database the tables read (and the named-object dictionary,
    // once read): with more to come, no dictionary is made for it yet.
    Acad::ErrorStatus setRoots(bool namedObjectsLater);
    // Objects made for what the file lacks (its tables, its blocks' records)
    // take handles from the file's seed on, above every handle its records
    // hold, so none of those has to take another.
    void takeHandleSeed();
    void readBlocks();
    // What the block record keeps of its BLOCK record, and of a BLOCK or ENDBLK.
    void takeBlockBegin(AcDbObjectId block, const DxfRecord& r);
    DxfKeptGroups blockRecordGroups(const DxfRecord& r, const ACHAR* marker);
    std::vector<std::wstring> m_externalReferences;  // "name (path)"
    void readEntities();
    void readObjects();
    // Frees what waits for the database and the database: the file is not opened.
    Acad::ErrorStatus abandon(const std::wstring& error, Acad::ErrorStatus es);
    // The block a BLOCK without an owner group names by group 2 (drawings of
    // older formats have no block records): found, or made; null when it
    // names none.
    AcDbObjectId blockNamed(const DxfRecord& r);
    AcDbObjectId paperSpace();
    void applyHeader();
    void finishBlocks();
    void applyXdata();
    void registerApps(const resbuf* xdata, int line);

    // Which sections a pass over the file reads (the others it skips).
    enum class Pass { All, Small, Large };
    Acad::ErrorStatus readSections(Pass pass);
    const DxfTagSource& m_source;
    bool m_smallFirst;
    bool m_outOfOrder = false;
    std::unique_ptr<DxfTagReader> m_tags;
    std::unique_ptr<DxfSectionReader> m_sections;
    std::vector<std::wstring> m_repairs;  // of the passes before
    DxfReadResult& m_result;
    std::map<std::wstring, std::vector<DxfTag>> m_header;  // variable -> its value tags
    std::vector<std::wstring> m_headerOrder;               // the variables as the file lists them
    std::vector<int> m_headerLines;                        // and the lines of their names
    bool m_rootsSet = false;     // the database has its tables
    bool m_objectsSeen = false;  // an OBJECTS section began (its first record may be the dictionary)
    DxfRecord m_record;  // the record of a large section being read (its buffers reused)
    std::vector<DxfRecord> m_followers;  // the records that belong to it
    size_t m_followerCount = 0;
    AcDbDatabase* m_db = nullptr;
    std::map<std::wstring, DxfClassInfo> m_classes;  // by DXF name
    std::unordered_map<std::wstring, TypeFacts> m_typeFacts;  // by record type
    // What the records said and the database learns only at the end.
    std::map<std::wstring, AcDbObjectId> m_tableIds;              // table name -> TABLE object
    // The entities in file order with the owners their records name, for their blocks.
    // The entities of each block in file order, and those that named no
    // owner (model space takes them, in their place among its others).
    std::map<AcDbObjectId, std::vector<AcDbObjectId>> m_entities;
    // The list the last entity joined: most entities in a row join the same block.
    AcDbObjectId m_lastBlock;
    std::vector<AcDbObjectId>* m_lastList = nullptr;
    std::vector<AcDbObjectId> m_ownerless;
    AcDbObjectId m_paperSpace;  // looked up when an entity first needs it
    // Extended data waiting for the application table: the chain, or for a kept
    // record whose data were damaged, the tags it keeps instead.
    struct Pending {
        AcDbObjectId id;
        resbuf* chain = nullptr;
        std::vector<DxfTag> tags;
        int line = 0;
    };
    std::vector<Pending> m_xdata;
    std::vector<std::pair<AcDbObjectId, AcGePoint3d>> m_origins;   // block record -> BLOCK origin
    std::vector<AcDbObjectId> m_references;  // the block references read
    AcDbObjectId m_nod;
    // Objects that had to take a new handle: their dictionary's entry is led to them again.
    struct Rehandled {
        AcDbObjectId id;
        uint64_t oldHandle;
        AcDbObjectId owner;
        int line;
    };
    std::vector<Rehandled> m_rehandled;
    void relinkEntries();
    std::vector<std::pair<AcDbObjectId, const DxfRecord*>> m_tableRecords;  // records of the host's tables
    // A reference among kept groups names its object by the handle it has now.
    std::function<uint64_t(uint64_t)> m_mapHandle = [this](uint64_t hv) {
        AcDbObjectId id = idOf(hv);
        return id.isNull() ? hv : id.handle().value();
    };
    // What the host could not keep, reported once when the drawing is read.
    DxfNotKept m_notKept;
    std::map<std::wstring, int> m_droppedSections;
    void reportNotKept();
    // Table records that had to take a new handle: the old one leads to them.
    std::map<uint64_t, AcDbObjectId> m_remap;
    // The handle idOf answered last (not one of m_remap; 0: none) in m_db.
    uint64_t m_lastHandle = 0;
    AcDbObjectId m_lastHandleId;
};

AcDbObjectId DrawingReader::idOf(uint64_t handle) {
    // Record after record names the same owner: the id found last answers
    // again while the handles lead where they did.
    if (handle == m_lastHandle && handle != 0) return m_lastHandleId;
    auto moved = m_remap.find(handle);
    if (moved != m_remap.end()) return moved->second;
    AcDbObjectId id;
    if (handle == 0 || m_db->getAcDbObjectId(id, true, AcDbHandle(handle)) != Acad::eOk) return AcDbObjectId();
    m_lastHandle = handle;
    m_lastHandleId = id;
    return id;
}

void DrawingReader::readClasses(const std::vector<DxfRecord>& classes) {
    for (const DxfRecord& r : classes) {
        if (r.type != DxfNames::kClass) continue;
        DxfClassInfo ci;
        for (const DxfTag& t : r.tags) {
            switch (t.code) {
            case 1: ci.dxfName = t.text; break;
            case 2: ci.className = t.text; break;
            case 3: ci.appName = t.text; break;
            case 90: ci.proxyFlags = static_cast<Adesk::Int32>(t.integer); break;
            case 280: ci.wasAProxy = t.integer != 0; break;
            case 281: ci.isEntity = t.integer != 0; break;
            default: break;
            }
        }
        if (ci.dxfName.empty()) {
            warn(r.line, L"a CLASS without its DXF name is ignored");
            continue;
        }
        // A class of a module that is not loaded: the module's demand-load
        // entry may bring it in before the first record of the class is made.
        if (!ci.className.empty() && !acrxFindClass(ci.className.c_str())) hostDemandLoadForClassApp(ci.appName.c_str());
        m_classes[ci.dxfName] = ci;
    }
}

DrawingReader::TypeFacts& DrawingReader::factsOf(const std::wstring& type) {
    auto known = m_typeFacts.find(type);
    if (known != m_typeFacts.end()) return known->second;
    TypeFacts f;
    f.blank = type.find_first_not_of(L" \t") == std::wstring::npos;
    f.misplacedEntity = standsInTablesOrHeader(type, Kind::Entity);
    f.misplacedObject = standsInTablesOrHeader(type, Kind::Object);
    return m_typeFacts.emplace(type, f).first->second;
}

AcDbObject* DrawingReader::construct(const DxfRecord& r, Kind kind, TypeFacts& facts) {
    if (dxfIsName(r.type, L"POLYLINE") && kind == Kind::Entity) {
        // One record type, three classes: the head's flags say which (a
        // polygon mesh is none of them and stays as read).
        Adesk::Int16 flags = 0;
        size_t end = dxfObjectDataEnd(r.tags);
        for (size_t i = 0; i < end; ++i)
            if (r.tags[i].code == 70) flags = static_cast<Adesk::Int16>(r.tags[i].integer);
        if (flags & hostpoly::kPolyface) return new AcDbPolyFaceMesh();
        if (flags & hostpoly::kMesh) return nullptr;
        if (flags & hostpoly::k3d) return new AcDb3dPolyline();
        return new AcDb2dPolyline();
    }
    if (!facts.classLooked) {
        AcRxClass* found = dxfHostClassOfRecord(r.type.c_str());
        if (!found) {
            auto ci = m_classes.find(r.type);
            if (ci != m_classes.end()) found = acrxFindClass(ci->second.className.c_str());
        }
        facts.cls = found;
        facts.entityClass = found && found->isDerivedFrom(AcDbEntity::desc());
        facts.objectClass = found && found->isDerivedFrom(AcDbObject::desc());
        facts.classLooked = true;
    }
    AcRxClass* cls = facts.cls;
    if (!cls) return nullptr;
    if (kind == Kind::Entity || kind == Kind::Attribute ? !facts.entityClass
                                                        : (!facts.objectClass || facts.entityClass))
        return nullptr;
    AcRxObject* made = cls->create();
    AcDbObject* obj = AcDbObject::cast(made);
    if (!obj) delete made;
    return obj;
}

// A record enters its table under its own handle when it can. Answers with id
// null when the record did not join the database (the caller still owns it).
Acad::ErrorStatus DrawingReader::joinTableRecord(AcDbObjectId tableId, AcDbObject* obj, uint64_t handle,
                                                 AcDbObjectId& id) {
    id.setNull();
    AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForWrite);
    if (table.openStatus() != Acad::eOk) return table.openStatus();
    AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(obj);
    AcRxClass* recordClass = nullptr;
    for (const DxfTableKind& k : kDxfTables)
        if (k.recordClass && table->isA() == acrxFindClass(tableClassName(k.tableName))) recordClass = acrxFindClass(k.recordClass);
    if (!rec || !recordClass || !obj->isKindOf(recordClass)) return Acad::eWrongObjectType;
    // A record whose name it could not take (longer than 255 characters, or
    // with characters a name may not hold) has none: it stays as read.
    if (!rec->name() || !*rec->name()) return Acad::eInvalidSymbolTableName;
    if (table->has(rec->name())) return Acad::eDuplicateKey;
    Acad::ErrorStatus es = handle ? m_db->hostAddObjectWithHandle(id, obj, AcDbHandle(handle)) : Acad::eNullHandle;
    if (es != Acad::eOk) es = m_db->addAcDbObject(id, obj);
    if (es != Acad::eOk) {
        id.setNull();
        return es;
    }
    // The old handle (taken or damaged) leads to the record from now on.
    if (handle && id.handle().value() != handle) {
        m_remap[handle] = id;
        m_lastHandle = 0;
    }
    obj->setOwnerId(tableId);
    return table->hostAddRecord(id);
}

void DrawingReader::readEntity(AcDbObjectId owner) {
    const DxfRecord& r = m_record;
    if (dxfIsName(r.type, L"VERTEX") || dxfIsName(r.type, L"ATTRIB") || dxfIsName(r.type, L"SEQEND")) {
        // Its head is not before it: a save could write it after another
        // entity's head, and it would become that entity's.
        warn(r.line, L"a " + r.type + L" record without the entity it belongs to is dropped");
        return;
    }
    const ACHAR* member = nullptr;
    if (dxfIsName(r.type, L"POLYLINE")) {
        member = L"VERTEX";
    } else if (dxfIsName(r.type, L"INSERT")) {
        // An INSERT's attributes follow it when its group 66 says so.
        size_t end = dxfObjectDataEnd(r.tags);
        for (size_t i = 0; i < end; ++i)
            if (r.tags[i].code == 66 && r.tags[i].integer == 1) member = L"ATTRIB";
    }
    m_followerCount = 0;
    if (member) {
        bool ended = false;
        for (;;) {
            if (m_followerCount == m_followers.size()) m_followers.emplace_back();
            DxfRecord& f = m_followers[m_followerCount];
            if (!m_sections->nextRecord(f, true)) break;
            if (f.type == member) {
                ++m_followerCount;
                continue;
            }
            if (dxfIsName(f.type, L"SEQEND")) {
                ++m_followerCount;
                ended = true;
            } else {
                m_sections->pushBack(f);  // the next entity's
            }
            break;
        }
        if (m_sections->failed()) return;
        if (!ended) warn(r.line, r.type + L" without its SEQEND; a save writes one after the records that follow it");
    }
    AcDbObjectId named;
    AcDbObjectId id = readRecord(m_record, Kind::Entity, owner, AcDbObjectId(), member ? &m_followers : nullptr, &named);
    if (id.isNull()) return;
    AcRxClass* cls = id.objectClass();
    if (m_followerCount && cls == AcDbBlockReference::desc()) readAttributes(id);
    if (cls && cls->isDerivedFrom(AcDbBlockReference::desc())) m_references.push_back(id);
    // Every block record was read with the tables: an owner that is none
    // now is no block, and the entity's owner becomes model space. (The
    // block the entity before joined is one.)
    const bool checked = named.isNull() || (m_lastList && named == m_lastBlock);
    AcRxClass* ownerClass = checked ? nullptr : named.objectClass();
    if (!checked && (!ownerClass || !ownerClass->isDerivedFrom(AcDbBlockTableRecord::desc()))) {
        warn(r.line, L"an entity names an owner that is no block; it goes to model space");
        named = AcDbObjectId();
    }
    // Older files name no owner: group 67 alone puts an entity in paper space.
    if (owner.isNull() && named.isNull()) {
        const DxfTag* space = findTag(r.tags, 67, dxfObjectDataEnd(r.tags));
        if (space && space->integer == 1) named = paperSpace();
    }
    if (named.isNull()) m_ownerless.push_back(id);
    const AcDbObjectId block = named.isNull() ? m_db->modelSpaceId() : named;
    if (!m_lastList || block != m_lastBlock) {
        m_lastList = &m_entities[block];
        m_lastBlock = block;
    }
    m_lastList->push_back(id);
}

void DrawingReader::readAttributes(AcDbObjectId reference) {
    std::vector<AcDbObjectId> ids;
    ids.reserve(m_followerCount);
    for (size_t i = 0; i < m_followerCount; ++i) {
        if (dxfIsName(m_followers[i].type, L"SEQEND")) continue;  // the writer makes it again
        AcDbObjectId id = readRecord(m_followers[i], Kind::Attribute, reference);
        if (!id.isNull()) ids.push_back(id);
    }
    AcDbObjectPointer<AcDbBlockReference> ref(reference, AcDb::kForWrite);
    if (ref.openStatus() == Acad::eOk) ref->hostTakeAttributes(std::move(ids));
}

AcDbObjectId DrawingReader::paperSpace() {
    if (m_paperSpace.isNull()) {
        AcDbObjectPointer<AcDbBlockTable> table(m_db->blockTableId(), AcDb::kForRead);
        if (table.openStatus() == Acad::eOk) table->getAt(ACDB_PAPER_SPACE, m_paperSpace);
    }
    return m_paperSpace;
}

// What a VERTEX record says: position, flags, face corners, and whether it
// has a width, bulge or tangent.
struct VertexTags {
    Adesk::Int16 flags = 0;
    AcGePoint3d p;
    std::array<Adesk::Int16, 4> face{};
    bool shaped = false;
};
VertexTags vertexTags(const DxfRecord& v) {
    VertexTags out;
    size_t end = dxfObjectDataEnd(v.tags);
    for (size_t k = 0; k < end; ++k) {
        const DxfTag& t = v.tags[k];
        switch (t.code) {
        case 10: out.p.x = t.real; break;
        case 20: out.p.y = t.real; break;
        case 30: out.p.z = t.real; break;
        case 70: out.flags = static_cast<Adesk::Int16>(t.integer); break;
        case 71: case 72: case 73: case 74: out.face[static_cast<size_t>(t.code - 71)] = static_cast<Adesk::Int16>(t.integer); break;
        case 40: case 41: case 42: case 50: out.shaped = out.shaped || t.real != 0.0; break;
        default: break;
        }
    }
    return out;
}

// The groups of a VERTEX or SEQEND record that a save would not write back.
int unwrittenVertexGroups(const DxfRecord& v, const std::wstring& headLayer) {
    size_t end = dxfObjectDataEnd(v.tags);
    int count = static_cast<int>(v.tags.size() - end);  // its extended data
    for (size_t k = 0; k < end; ++k) {
        const DxfTag& t = v.tags[k];
        switch (t.code) {
        case 5: case 330: case 100: case 67: case 10: case 20: case 30: case 70: case 71: case 72: case 73:
        case 74: case 40: case 41: case 42: case 50:
            break;
        case 8: count += t.text != headLayer; break;
        default: ++count; break;
        }
    }
    return count;
}

bool DrawingReader::readVertexPolyline(const std::vector<DxfRecord>& followers, size_t count, AcDbObject* obj) {
    AcDb2dPolyline* flat = AcDb2dPolyline::cast(obj);
    AcDb3dPolyline* spatial = AcDb3dPolyline::cast(obj);
    if (!flat && !spatial) return false;
    std::vector<AcGePoint3d> points;
    const Adesk::Int16 allowed = static_cast<Adesk::Int16>((spatial ? hostpoly::kVertex3d : 0) | hostpoly::kVertexFrame);
    for (size_t i = 0; i < count; ++i) {
        if (dxfIsName(followers[i].type, L"SEQEND")) continue;
        VertexTags v = vertexTags(followers[i]);
        // Widths, bulges, tangents and fit points (made by another program)
        // are more than these classes hold: the record stays as read.
        if (v.shaped || (v.flags & ~allowed) || (spatial && !(v.flags & hostpoly::kVertex3d))) return false;
        points.push_back(v.p);
    }
    Acad::ErrorStatus es = flat ? flat->hostSetFromRecords(points) : spatial->hostSetFromRecords(points);
    return es == Acad::eOk;
}

bool DrawingReader::readPolyface(const std::vector<DxfRecord>& followers, size_t count, AcDbObject* obj) {
    AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(obj);
    if (!mesh) return false;
    std::vector<AcGePoint3d> points;
    std::vector<std::array<Adesk::Int16, 4>> faces;
    for (size_t i = 0; i < count; ++i) {
        if (dxfIsName(followers[i].type, L"SEQEND")) continue;
        VertexTags v = vertexTags(followers[i]);
        if ((v.flags & AcDbPolyFaceMesh::kVertexOfFaceMesh) == AcDbPolyFaceMesh::kVertexOfFaceMesh) points.push_back(v.p);
        else if (v.flags & AcDbPolyFaceMesh::kFaceRecordFlag) faces.push_back(v.face);
        else return false;
    }
    Acad::ErrorStatus es = mesh->hostSetFromRecords(points, faces);
    return es == Acad::eOk;
}

DrawingReader::Unkeepable DrawingReader::unkeepable(const DxfRecord& r, Kind kind, size_t dataEnd,
                                                    const std::vector<DxfRecord>* followers) const {
    auto lonePoint = [](const DxfTag& t) {
        return Unkeepable{t.line, hostFormat(L"its group %d at line %d is a point without its y", t.code, t.line)};
    };
    size_t at = dxfLonePointAt(r.tags, 0, dataEnd);
    if (at < dataEnd) return lonePoint(r.tags[at]);
    for (size_t i = 0; followers && i < m_followerCount; ++i) {
        const std::vector<DxfTag>& tags = (*followers)[i].tags;
        at = dxfLonePointAt(tags, 0, tags.size());
        if (at < tags.size()) return lonePoint(tags[at]);
    }
    if (kind == Kind::TableRecord && !namedAfterMarkers(r, dataEnd))
        return Unkeepable{r.line, L"its name does not follow its subclass markers"};
    if (kind == Kind::Table && !namedBeforeMarker(r, dataEnd))
        return Unkeepable{r.line, L"its name does not come before its subclass marker"};
    // Readers take the handle from the groups before the first marker, the
    // last one when there are two.
    const int handleCode = dxfHandleCode(r.type);
    bool handle = false;
    for (size_t i = 0; i < dataEnd && r.tags[i].code != DxfCode::kSubclass; ++i) {
        if (r.tags[i].code != handleCode) continue;
        if (handle) return Unkeepable{r.tags[i].line, hostFormat(L"its group %d at line %d is a second handle",
                                                                 handleCode, r.tags[i].line)};
        handle = true;
    }
    return Unkeepable{};
}

void DrawingReader::warnUnkeepable(const DxfRecord& r, const DxfTag* h, const Unkeepable& u) {
    warn(u.line, hostFormat(L"%ls %ls: %ls; the record is dropped, as other programs refuse a file that holds it",
                            r.type.c_str(), h ? h->text.c_str() : L"", u.why.c_str()));
}

AcDbObjectId DrawingReader::readRecord(const DxfRecord& r, Kind kind, AcDbObjectId defaultOwner,
                                       AcDbObjectId joinTable, const std::vector<DxfRecord>* followers,
                                       AcDbObjectId* ownerOut) {
    TypeFacts& facts = factsOf(r.type);
    if (facts.blank) {
        // No save could write it back under a type.
        warn(r.line, L"a record without a type is dropped");
        return AcDbObjectId();
    }
    if ((kind == Kind::Entity && facts.misplacedEntity) || (kind == Kind::Object && facts.misplacedObject)) {
        // A save would write it where records of its type stand (a table,
        // the header, a block's bounds), not where it stood.
        warn(r.line, L"a " + r.type + (kind == Kind::Entity ? L" record among entities" : L" record among objects") +
                         L" is dropped");
        return AcDbObjectId();
    }
    // One pass finds where the record's own data end and its first 102 group.
    const size_t tagCount = r.tags.size();
    size_t dataEnd = 0, firstControl = tagCount;
    for (; dataEnd < tagCount; ++dataEnd) {
        const int code = r.tags[dataEnd].code;
        if (code == DxfCode::kStart || code == DxfCode::kXDataStart) break;
        if (code == DxfCode::kControl && firstControl == tagCount) firstControl = dataEnd;
    }
    if (kind == Kind::TableRecord && !hasName(r, dataEnd)) {
        // A table finds its records by name, and other programs refuse a
        // file with a record that has none.
        warn(r.line, L"a " + r.type + L" record without a name is dropped");
        return AcDbObjectId();
    }
    // Every record names itself by group 5; a DIMSTYLE record by 105.
    const DxfTag* h = findTag(r.tags, dxfHandleCode(r.type), dataEnd);
    uint64_t handle = 0;
    if (h && !handleOfText(h->text, handle)) {
        warn(h->line, L"a handle that is not hexadecimal: \"" + h->text + L"\"; the record gets a new one");
        handle = 0;
    }
    DxfItemStream::HandleResolver resolver = [this](uint64_t hv, Adesk::LongPtr* name) {
        AcDbObjectId id = idOf(hv);
        return !id.isNull() && acdbGetAdsName(*reinterpret_cast<ads_name*>(name), id) == Acad::eOk;
    };

    // The extended data: every group from the first 1001 on.
    int xdataLine = 0;
    ChainHolder xdata(dxfXdataChain(r.tags, dataEnd, resolver, xdataLine));
    bool xdataDamaged = xdataLine != 0;

    // A table record outside a table the host keeps is kept as read.
    bool constructs = kind != Kind::Table && !(kind == Kind::TableRecord && joinTable.isNull());
    AcDbObject* obj = constructs ? construct(r, kind, facts) : nullptr;
    HostHeapGrowth::noteGrowth(obj, m_tags->bytesRead());  // the objects of a large drawing fill fresh heap
    if (!obj && facts.cls && (kind == Kind::Entity ? !facts.entityClass : facts.entityClass)) {
        // An object among entities, or an entity among objects: a save
        // would write it there, where other programs refuse it.
        warn(r.line, L"a " + r.type + (kind == Kind::Entity ? L" record among entities" : L" record among objects") +
                         L" is dropped");
        return AcDbObjectId();
    }
    bool keptRaw = false;
    DxfKeptGroups kept;  // what the object's classes do not hold
    if (obj) {
        DxfTagFiler filer(r.tags, m_db, std::move(resolver), dataEnd);
        Acad::ErrorStatus es = obj->dxfInFields(&filer);
        if (es == Acad::eOk) es = filer.filerStatus();
        if (es == Acad::eOk) kept = filer.keptGroups(m_mapHandle, &m_notKept);
        for (const auto& repair : filer.repairs())
            warn(repair.first ? repair.first : r.line,
                 hostFormat(L"%ls %ls: %ls", r.type.c_str(), h ? h->text.c_str() : L"", repair.second.c_str()));
        if (es != Acad::eOk) {
            const Unkeepable u = unkeepable(r, kind, dataEnd, followers);
            const bool lone = !u.why.empty();
            if (es != Acad::eMakeMeProxy || lone) {
                std::wstring msg = filer.errorMessage() ? dxfTrimmed(filer.errorMessage()) : std::wstring();
                while (!msg.empty() && (msg[0] == L'\n' || msg[0] == L' ')) msg.erase(0, 1);
                const std::wstring fate = lone ? L"it is dropped, as " + u.why + L", which other programs refuse"
                                               : std::wstring(L"it is kept as it was read");
                warn(filer.line() ? filer.line() : r.line,
                     hostFormat(L"%ls %ls could not be read (%d)%ls%ls; %ls", r.type.c_str(), h ? h->text.c_str() : L"",
                                static_cast<int>(es), msg.empty() ? L"" : L": ", msg.c_str(), fate.c_str()));
            }
            if (lone) {
                delete obj;
                return AcDbObjectId();
            }
            delete obj;
            obj = nullptr;
        }
    }
    if (obj && followers) {
        // The polyface mesh and the 2D and 3D polylines take the records
        // after their heads, a block reference its attributes once it is in
        // the drawing; whatever else they belong to stays with them, as read.
        const bool reference = AcDbBlockReference::cast(obj) != nullptr;
        bool taken = reference                     ? true
                     : AcDbPolyFaceMesh::cast(obj) ? readPolyface(*followers, m_followerCount, obj)
                                                   : readVertexPolyline(*followers, m_followerCount, obj);
        if (taken && !reference) {
            // The writer makes the VERTEX and SEQEND records anew from the
            // vertices, on the head's layer: anything else they held is reported.
            const DxfTag* layer = findTag(r.tags, 8, dataEnd);
            for (size_t i = 0; i < m_followerCount; ++i)
                m_notKept.vertexGroups += unwrittenVertexGroups((*followers)[i], layer ? layer->text : L"0");
        } else if (!taken) {
            if (AcDbPolyFaceMesh::cast(obj))
                warn(r.line, hostFormat(L"%ls %ls: its VERTEX records are no polyface mesh; it is kept as it was read",
                                        r.type.c_str(), h ? h->text.c_str() : L""));
            delete obj;
            obj = nullptr;
        }
    }
    if (!obj) {
        const Unkeepable u = unkeepable(r, kind, dataEnd, followers);
        if (!u.why.empty()) {
            warnUnkeepable(r, h, u);
            return AcDbObjectId();
        }
        DxfRawData raw;
        raw.type = r.type;
        raw.tags.assign(r.tags.begin(), r.tags.begin() + static_cast<std::ptrdiff_t>(dataEnd));
        dxfSettleNumberTexts(raw.tags, r.numberTexts);
        auto ci = m_classes.find(r.type);
        if (ci != m_classes.end()) raw.classInfo = ci->second;
        if (followers) {
            for (size_t i = 0; i < m_followerCount; ++i) {
                DxfRawData one;
                one.type = (*followers)[i].type;
                one.tags = (*followers)[i].tags;
                dxfSettleNumberTexts(one.tags, (*followers)[i].numberTexts);
                raw.followers.push_back(std::move(one));
            }
            // Other programs expect the SEQEND that ends the list.
            if (raw.followers.empty() || raw.followers.back().type != L"SEQEND") {
                DxfRawData end;
                end.type = L"SEQEND";
                raw.followers.push_back(std::move(end));
            }
        }
        if (kind == Kind::Entity || kind == Kind::Attribute) {
            DxfRawEntity* e = new DxfRawEntity();
            e->setRaw(std::move(raw));
            obj = e;
        } else {
            DxfRawObject* o = new DxfRawObject();
            o->setRaw(std::move(raw));
            obj = o;
        }
        keptRaw = true;
    }
    // The owner as the record names it; the section's owner when it names none.
    size_t ownerAt = dxfOwnerTagIndex(r.tags, dataEnd);
    const DxfTag* ownerTag = ownerAt < r.tags.size() ? &r.tags[ownerAt] : nullptr;
    AcDbObjectId owner = ownerTag ? idOf(ownerTag->handle) : AcDbObjectId();
    if (owner.isNull() && !(ownerTag && ownerTag->handle == 0)) owner = defaultOwner;
    // An attribute belongs to the reference it follows, whatever it names
    // (ezdxf names the reference's block).
    if (kind == Kind::Attribute) owner = defaultOwner;

    AcDbObjectId id;
    Acad::ErrorStatus es = Acad::eNotApplicable;
    bool joined = false;
    if (kind == Kind::TableRecord && !keptRaw && !joinTable.isNull()) {
        es = joinTableRecord(joinTable, obj, handle, id);
        joined = es == Acad::eOk;
        if (es != Acad::eOk && !id.isNull()) {
            // In the drawing but not in its table: it stays, and is reported.
            warn(r.line, hostFormat(L"%ls %ls is in the drawing but not in its table (%d)", r.type.c_str(),
                                    h ? h->text.c_str() : L"", static_cast<int>(es)));
            obj->close();
            return id;
        }
        if (es != Acad::eOk) {
            const DxfTag* name = findTag(r.tags, DxfCode::kName, dataEnd);
            std::wstring why = es == Acad::eInvalidSymbolTableName ? L"the name is not a valid symbol name"
                               : es == Acad::eDuplicateKey          ? L"the name is taken"
                                                                    : hostFormat(L"%d", static_cast<int>(es));
            warn(r.line, hostFormat(L"%ls %ls \"%ls\" could not join its table (%ls); it is kept as it was read",
                                    r.type.c_str(), h ? h->text.c_str() : L"", name ? name->text.c_str() : L"",
                                    why.c_str()));
            delete obj;
            const Unkeepable u = unkeepable(r, kind, dataEnd, nullptr);
            if (!u.why.empty()) {
                warnUnkeepable(r, h, u);
                return AcDbObjectId();
            }
            DxfRawData raw;
            raw.type = r.type;
            raw.tags.assign(r.tags.begin(), r.tags.begin() + static_cast<std::ptrdiff_t>(dataEnd));
            DxfRawObject* o = new DxfRawObject();
            o->setRaw(std::move(raw));
            obj = o;
            keptRaw = true;
            es = Acad::eNotApplicable;
        }
    }
    bool rehandled = false;
    if (es != Acad::eOk) {
        es = handle ? m_db->hostAddObjectWithHandle(id, obj, AcDbHandle(handle)) : Acad::eNullHandle;
        if (es == Acad::eHandleInUse) warn(r.line, L"handle " + h->text + L" is used twice; the record gets a new one");
        if (es != Acad::eOk) {
            es = m_db->addAcDbObject(id, obj);
            rehandled = true;
        }
    }
    if (es != Acad::eOk) {
        warn(r.line, hostFormat(L"%ls could not join the drawing (%d)", r.type.c_str(), static_cast<int>(es)));
        delete obj;
        return AcDbObjectId();
    }
    if (!keptRaw && !kept.empty()) {
        // The groups its class does not hold are written back in their
        // place: not those of a record other programs would refuse.
        Unkeepable u = unkeepable(r, kind, dataEnd, nullptr);
        if (u.why.empty() && kind == Kind::TableRecord) {
            // Readers find a table record's name by the place of its class's
            // marker, which another marker before it would move.
            for (const DxfKeptGroups::Run& run : kept.runs())
                if (!run.opensSubclass.empty()) u = Unkeepable{r.line, L"they hold the subclass marker " + run.opensSubclass};
        }
        if (u.why.empty()) dxfSetKeptGroups(obj, std::move(kept));
        else warn(u.line, hostFormat(L"%ls %ls: the groups its class does not hold are dropped, as %ls, which other "
                                     L"programs refuse",
                                     r.type.c_str(), h ? h->text.c_str() : L"", u.why.c_str()));
    }
    // A record in its table is owned by the table, whatever its group 330 says.
    if (!joined && !owner.isNull() && obj->ownerId() != owner) obj->setOwnerId(owner);
    if (ownerOut) *ownerOut = obj->ownerId();
    if (rehandled && kind == Kind::Object) m_rehandled.push_back({id, handle, owner, r.line});
    // The extension dictionary the record names (its own record follows in OBJECTS).
    for (size_t i = firstControl; i + 1 < dataEnd; ++i) {
        if (r.tags[i].code != DxfCode::kControl || r.tags[i].text != L"{ACAD_XDICTIONARY") continue;
        for (size_t j = i + 1; j < dataEnd && r.tags[j].code != DxfCode::kControl; ++j)
            if (r.tags[j].code == DxfCode::kHardOwner && r.tags[j].handle) dbimpl::state(obj).setExtDict(idOf(r.tags[j].handle));
        break;
    }
    // Extended data of applications the drawing has registered go to the
    // object now; the others wait for the end, which registers them.
    if (!xdata.empty() && !xdataDamaged && m_rootsSet && obj->hostTakeXData(xdata.chain) == Acad::eOk)
        acutRelRb(xdata.release());
    obj->close();

    if (!xdata.empty() || xdataDamaged) {
        Pending p;
        p.id = id;
        p.chain = xdata.release();
        p.line = xdataLine ? xdataLine : (dataEnd < r.tags.size() ? r.tags[dataEnd].line : r.line);
        // A kept record keeps extended data the drawing refuses as part of
        // its tags; damaged ones (a point without its y) no program reads.
        if (keptRaw && !xdataDamaged) {
            p.tags.assign(r.tags.begin() + static_cast<std::ptrdiff_t>(dataEnd), r.tags.end());
            dxfSettleNumberTexts(p.tags, r.numberTexts);
        }
        if (xdataDamaged) warn(xdataLine, L"damaged extended data are dropped");
        m_xdata.push_back(std::move(p));
    }
    return id;
}

// A drawing may carry extended data of an application its APPID table does
// not list; the application is registered so the data stay.
void DrawingReader::registerApps(const resbuf* xdata, int line) {
    AcDbRegAppTable* apps = nullptr;
    if (m_db->getRegAppTable(apps, AcDb::kForWrite) != Acad::eOk) return;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != DxfCode::kXDataStart || !rb->resval.rstring || apps->has(rb->resval.rstring)) continue;
        AcDbRegAppTableRecord* app = new AcDbRegAppTableRecord();
        if (app->setName(rb->resval.rstring) == Acad::eOk && apps->add(app) == Acad::eOk) {
            app->close();
            warn(line, hostFormat(L"the application %ls of extended data is registered", rb->resval.rstring));
        } else {
            delete app;
        }
    }
    apps->close();
}

void DrawingReader::applyXdata() {
    for (Pending& x : m_xdata) {
        registerApps(x.chain, x.line);
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, x.id, AcDb::kForWrite) == Acad::eOk) {
            Acad::ErrorStatus es = x.chain ? obj->setXData(x.chain) : Acad::eInvalidResBuf;
            const DxfRawData* raw = dxfRawDataOf(obj);
            if (es != Acad::eOk && raw) {
                // Written back with the record, as it was read.
                DxfRawData kept = *raw;
                kept.tags.insert(kept.tags.end(), x.tags.begin(), x.tags.end());
                if (DxfRawEntity* e = DxfRawEntity::cast(obj)) e->setRaw(std::move(kept));
                else if (DxfRawObject* o = DxfRawObject::cast(obj)) o->setRaw(std::move(kept));
            } else if (es != Acad::eOk && x.chain) {
                warn(x.line, hostFormat(L"the extended data were refused (%d) and are dropped", static_cast<int>(es)));
            }
            obj->close();
        }
        acutRelRb(x.chain);
    }
    m_xdata.clear();
}

void DrawingReader::applyHeader() {
    auto first = [&](const ACHAR* name) -> const DxfTag* {
        auto it = m_header.find(name);
        return it == m_header.end() || it->second.empty() ? nullptr : &it->second.front();
    };
    if (const DxfTag* t = first(L"$INSUNITS")) {
        if (hostIsUnitsValue(static_cast<int>(t->integer))) m_db->setInsunits(static_cast<AcDb::UnitsValue>(t->integer));
        else warn(t->line, hostFormat(L"$INSUNITS %lld is no unit; the drawing keeps its units",
                                      static_cast<long long>(t->integer)));
    }
    if (const DxfTag* t = first(L"$LUNITS")) m_db->setLunits(static_cast<Adesk::Int16>(t->integer));
    if (const DxfTag* t = first(L"$TEXTSIZE")) m_db->setTextsize(t->real);
    if (const DxfTag* t = first(L"$LTSCALE")) m_db->setLtscale(t->real);
    if (const DxfTag* t = first(L"$SORTENTS")) m_db->setSortEnts(static_cast<Adesk::UInt8>(t->integer));
    auto byName = [&](AcDbObjectId tableId, const DxfTag* t) -> AcDbObjectId {
        AcDbObjectId id;
        if (!t) return id;
        AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
        if (table.openStatus() == Acad::eOk) table->getAt(t->text.c_str(), id);
        return id;
    };
    AcDbObjectId id = byName(m_db->layerTableId(), first(L"$CLAYER"));
    if (!id.isNull()) m_db->setClayer(id);
    id = byName(m_db->linetypeTableId(), first(L"$CELTYPE"));
    if (!id.isNull()) m_db->setCeltype(id);
    id = byName(m_db->textStyleTableId(), first(L"$TEXTSTYLE"));
    if (!id.isNull()) m_db->setTextstyle(id);

    // The variables the host does not know stay with the drawing, as read.
    DxfRawData kept;
    kept.type = kDxfKeptHeaderType;
    for (size_t i = 0; i < m_headerOrder.size(); ++i) {
        const std::wstring& name = m_headerOrder[i];
        if (dxfIsHostHeaderVariable(name)) continue;
        if (!readableHeaderVariable(name, m_header[name])) {
            warn(i < m_headerLines.size() ? m_headerLines[i] : 0,
                 L"the header variable " + name + L" is no name with \"$\" and one value; it is dropped, as other "
                 L"programs refuse a file that holds it");
            continue;
        }
        DxfTag var;
        var.code = 9;
        var.text = name;
        kept.tags.push_back(var);
        for (const DxfTag& t : m_header[name]) kept.tags.push_back(t);
    }
    if (kept.tags.empty()) return;
    DxfRawObject* obj = new DxfRawObject();
    obj->setRaw(std::move(kept));
    AcDbObjectId keptId;
    if (m_db->addAcDbObject(keptId, obj) == Acad::eOk) obj->close();
    else delete obj;
}


Acad::ErrorStatus DrawingReader::readTables(const std::vector<DxfRecord>& tables) {
    if (m_rootsSet) {
        // A TABLES section after the entities began: its records join the
        // tables the drawing has by now.
        const std::pair<const ACHAR*, AcDbObjectId> have[] = {
            {L"BLOCK_RECORD", m_db->blockTableId()}, {L"LAYER", m_db->layerTableId()},
            {L"LTYPE", m_db->linetypeTableId()},     {L"STYLE", m_db->textStyleTableId()},
            {L"APPID", m_db->regAppTableId()}};
        for (const auto& h : have)
            if (!m_tableIds.count(h.first) && !h.second.isNull()) m_tableIds[h.first] = h.second;
    }
    // TABLES: TABLE, its records, ENDTAB. A save writes the nine tables a
    // reader expects and, in each, the records of its type: what would not
    // come back where it stood (a table of another name, a record of another
    // kind than its table's) is dropped here, with a word, rather than moved
    // elsewhere by the save.
    AcDbObjectId table;
    std::wstring tableName;
    const DxfTableKind* tableKind = nullptr;
    std::map<std::wstring, AcDbObjectId> keptTables;  // tables the host keeps as read, by name
    std::vector<const DxfRecord*> strays;              // table records outside their tables
    for (const DxfRecord& r : tables) {
        if (r.type == DxfNames::kTable) {
            const DxfTag* name = findTag(r.tags, DxfCode::kName, r.tags.size());
            tableName = name ? dxfTrimmed(name->text) : std::wstring();
            const DxfTableKind* kind = nullptr;
            for (const DxfTableKind& k : kDxfTables)
                if (tableName == k.tableName) kind = &k;
            tableKind = kind;
            if (!kind && !tableName.empty()) {
                warn(r.line, L"the table " + tableName + L" is none of a drawing's tables; it is dropped with its records");
                table = AcDbObjectId();
            } else if (kind && !kind->recordClass && keptTables.count(tableName)) {
                warn(r.line, L"a second " + tableName + L" table; its records join the first");
                table = keptTables[tableName];
            } else if (kind && kind->recordClass && m_tableIds.count(tableName)) {
                // A second table of a name: its records join the first.
                warn(r.line, L"a second " + tableName + L" table; its records join the first");
                table = m_tableIds[tableName];
            } else if (kind && kind->recordClass) {
                // The host's own table: an object of the table class reads the rest.
                DxfRecord rest = r;
                rest.tags.erase(rest.tags.begin(), rest.tags.begin() + (name - &r.tags[0]) + 1);
                AcRxClass* tableClass = acrxFindClass(tableClassName(kind->tableName));
                rest.type = tableClass ? tableClass->name() : L"";
                AcDbObject* obj = tableClass ? AcDbObject::cast(tableClass->create()) : nullptr;
                const DxfTag* h = findTag(rest.tags, DxfCode::kHandle, rest.tags.size());
                AcDbObjectId id;
                if (obj) {
                    DxfTagFiler filer(rest.tags, m_db, nullptr);
                    obj->dxfInFields(&filer);
                    uint64_t hv = 0;
                    Acad::ErrorStatus es = h && dxfParseHex(hostNarrow(h->text), 16, hv) && hv
                                               ? m_db->hostAddObjectWithHandle(id, obj, AcDbHandle(hv))
                                               : Acad::eNullHandle;
                    if (es != Acad::eOk) es = m_db->addAcDbObject(id, obj);
                    if (es == Acad::eOk) obj->close();
                    else delete obj, id = AcDbObjectId();
                }
                table = id;
                m_tableIds[tableName] = id;
            } else if (tableName.empty()) {
                // A table is written by its name: without one it would be lost on saving.
                warn(r.line, L"a TABLE without a name is dropped");
                table = AcDbObjectId();
            } else {
                table = readRecord(r, Kind::Table, AcDbObjectId());
                keptTables[tableName] = table;
            }
        } else if (r.type == DxfNames::kEndTable) {
            table = AcDbObjectId();
            tableName.clear();
            tableKind = nullptr;
        } else if (!isTableRecordType(r.type)) {
            // No table holds it, and no save would write it back: say so.
            warn(r.line, (r.type.empty() ? std::wstring(L"a record") : L"a " + r.type + L" record") +
                             (tableName.empty() ? std::wstring(L" outside any table") : L" in the " + tableName + L" table") +
                             L" is dropped");
        } else if (!tableKind && !tableName.empty()) {
            warn(r.line, L"a " + r.type + L" record in the table " + tableName + L" is dropped with its table");
        } else if (tableKind && r.type == tableKind->recordType) {
            bool hostTable = m_tableIds.count(tableName) > 0;
            AcDbObjectId rec = readRecord(r, Kind::TableRecord, table, hostTable ? table : AcDbObjectId());
            if (hostTable && !rec.isNull()) m_tableRecords.emplace_back(rec, &r);
        } else {
            // Outside any table, or in another's: a save writes it in the
            // table of its type, so it is read there, once every table is in.
            warn(r.line, L"a " + r.type + L" record " +
                             (tableName.empty() ? std::wstring(L"outside any table")
                                                : L"in the " + tableName + L" table could not join its table there; it") +
                             L" goes to the " + r.type + L" table");
            strays.push_back(&r);
        }
    }

    Acad::ErrorStatus es = setRoots(true);
    if (es != Acad::eOk) return es;
    // The table records that stood elsewhere join the tables of their types
    // (made now when the file had none), as they would after a save.
    for (const DxfRecord* r : strays) {
        AcDbObjectId ownTable = r->type == L"LTYPE"          ? m_db->linetypeTableId()
                                : r->type == L"LAYER"        ? m_db->layerTableId()
                                : r->type == L"STYLE"        ? m_db->textStyleTableId()
                                : r->type == L"APPID"        ? m_db->regAppTableId()
                                : r->type == L"BLOCK_RECORD" ? m_db->blockTableId()
                                                             : AcDbObjectId();
        AcDbObjectId rec = readRecord(*r, Kind::TableRecord, ownTable, ownTable);
        if (!ownTable.isNull() && !rec.isNull()) m_tableRecords.emplace_back(rec, r);
    }
    // Records that name records of other tables (a layer its linetype) read
    // again, now that the tables can be found.
    for (auto& tr : m_tableRecords) {
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, tr.first, AcDb::kForWrite) != Acad::eOk) continue;
        if (!dxfRawDataOf(obj)) {
            DxfTagFiler filer(tr.second->tags, m_db, [this](uint64_t hv, Adesk::LongPtr* name) {
                AcDbObjectId id = idOf(hv);
                return !id.isNull() && acdbGetAdsName(*reinterpret_cast<ads_name*>(name), id) == Acad::eOk;
            });
            obj->dxfInFields(&filer);
        }
        obj->close();
    }
    m_tableRecords.clear();
    return Acad::eOk;
}

Acad::ErrorStatus DrawingReader::setRoots(bool namedObjectsLater) {
    auto tableId = [&](const ACHAR* name) {
        auto it = m_tableIds.find(name);
        return it == m_tableIds.end() ? AcDbObjectId() : it->second;
    };
    // The tables are in: entities read next find their layers and linetypes.
    Acad::ErrorStatus es = m_db->hostSetRootIds(tableId(L"BLOCK_RECORD"), tableId(L"LAYER"), tableId(L"LTYPE"),
                                                tableId(L"STYLE"), tableId(L"APPID"), m_nod, namedObjectsLater);
    if (es != Acad::eOk) return es;
    m_rootsSet = true;
    return Acad::eOk;
}

void DrawingReader::takeHandleSeed() {
    auto seed = m_header.find(L"$HANDSEED");
    uint64_t hv = 0;
    if (seed == m_header.end() || seed->second.empty() || seed->second.front().code != DxfCode::kHandle ||
        !dxfParseHex(hostNarrow(seed->second.front().text), 16, hv))
        return;
    Adesk::UInt64& next = m_db->hostImpl()->nextHandle;
    if (hv > next && hv < (uint64_t(1) << 62)) next = hv;
}

void DrawingReader::readBlocks() {
    // BLOCKS: entities between BLOCK and ENDBLK belong to the block record the BLOCK names.
    AcDbObjectId block;
    while (m_sections->nextRecord(m_record, true)) {
        const DxfRecord& r = m_record;
        if (r.type == DxfNames::kBlock) {
            const DxfTag* owner = findTag(r.tags, DxfCode::kSoftPointer, r.tags.size());
            block = owner ? idOf(owner->handle) : blockNamed(r);
            const AcGePoint3d origin = blockOrigin(r);
            if (!block.isNull()) {
                m_origins.emplace_back(block, origin);
                takeBlockBegin(block, r);
            }
        } else if (r.type == DxfNames::kEndBlock) {
            if (!block.isNull()) {
                AcDbObjectPointer<AcDbBlockTableRecord> btr(block, AcDb::kForWrite);
                if (btr.openStatus() == Acad::eOk) btr->hostSetEndGroups(blockRecordGroups(r, L"AcDbBlockEnd"));
            }
            block = AcDbObjectId();
        } else if (block.isNull()) {
            // No block owns it, so no save would write it where it stood.
            warn(r.line, L"a " + r.type + L" record outside any BLOCK is dropped");
        } else {
            readEntity(block);
        }
        if (m_sections->failed()) break;
    }
}

DxfKeptGroups DrawingReader::blockRecordGroups(const DxfRecord& r, const ACHAR* marker) {
    // The block record holds the begin's name, flags, origin and path; the
    // rest of a BLOCK or ENDBLK record (its entity part with the layer, a
    // description, extended data) is kept as it stood.
    const ACHAR* asked[] = {marker};
    DxfKeepRules rules;
    rules.asked = asked;
    rules.askedCount = 1;
    rules.askedOnly = true;
    rules.keepTail = true;
    size_t end = dxfObjectDataEnd(r.tags);
    rules.takenEnd = end;
    DxfHeldCodes held;
    if (const DxfHeldCodes* own = dxfHeldCodesOf(marker)) held = *own;
    held.codes.set(8);  // a record without markers: the layer is written as "0"
    rules.markerless = true;
    for (size_t i = 0; i < end && rules.markerless; ++i) rules.markerless = r.tags[i].code != DxfCode::kSubclass;
    rules.markerlessHeld = &held;
    return dxfKeepUnheldGroups(r.tags, end, rules, m_mapHandle, &m_notKept);
}

void DrawingReader::takeBlockBegin(AcDbObjectId block, const DxfRecord& r) {
    Adesk::Int16 flags = 0;
    std::wstring path;
    size_t end = dxfObjectDataEnd(r.tags);
    for (size_t i = 0; i < end; ++i) {
        if (r.tags[i].code == 70) flags = static_cast<Adesk::Int16>(r.tags[i].integer);
        if (r.tags[i].code == 1) path = r.tags[i].text;
    }
    AcDbObjectPointer<AcDbBlockTableRecord> btr(block, AcDb::kForWrite);
    if (btr.openStatus() != Acad::eOk) return;
    btr->hostSetBlockFlags(flags);
    btr->setPathName(path.c_str());
    btr->hostSetBeginGroups(blockRecordGroups(r, L"AcDbBlockBegin"));
    if (btr->isFromExternalReference() || btr->isFromOverlayReference())
        m_externalReferences.push_back(hostFormat(L"%ls (%ls)", btr->name() ? btr->name() : L"", path.c_str()));
}

void DrawingReader::readEntities() {
    while (m_sections->nextRecord(m_record, true)) {
        readEntity(AcDbObjectId());
        if (m_sections->failed()) break;
    }
}

void DrawingReader::readObjects() {
    bool first = !m_objectsSeen;
    m_objectsSeen = true;
    while (m_sections->nextRecord(m_record, true)) {
        if (first && m_record.type == L"DICTIONARY") {
            // The section's first object is the named-object dictionary.
            m_nod = readRecord(m_record, Kind::Object, AcDbObjectId());
            if (!m_nod.isNull()) setRoots(true);
        } else {
            readRecord(m_record, Kind::Object, AcDbObjectId());
        }
        first = false;
    }
}

Acad::ErrorStatus DrawingReader::abandon(const std::wstring& error, Acad::ErrorStatus es) {
    m_result.error = error;
    m_result.warnings.clear();
    for (auto& x : m_xdata) acutRelRb(x.chain);
    m_xdata.clear();
    delete m_db;
    m_db = nullptr;
    return es;
}

Acad::ErrorStatus DrawingReader::readSections(Pass pass) {
    // The sections in the file's order, each record read once. The small
    // ones (header, classes, tables) are held whole while they are read.
    std::wstring name;
    Acad::ErrorStatus es = Acad::eOk;
    bool largeRead = false;
    while (es == Acad::eOk && m_sections->nextSection(name)) {
        bool small = name == DxfNames::kHeader || name == DxfNames::kClasses || name == DxfNames::kTables;
        bool large = name == DxfNames::kBlocks || name == DxfNames::kEntities || name == DxfNames::kObjects;
        if ((small && pass == Pass::Large) || (large && pass == Pass::Small) || (!small && !large)) {
            if (!small && !large && pass != Pass::Small) ++m_droppedSections[name];
            m_sections->skipSection();
        } else if (name == DxfNames::kHeader) {
            m_sections->readHeader(m_header, m_headerOrder, &m_headerLines);
            takeHandleSeed();
        } else if (small) {
            if (largeRead) {
                // Records read so far would have missed what these say.
                m_outOfOrder = true;
                return Acad::eOk;
            }
            std::vector<DxfRecord> records;
            records.emplace_back();
            while (m_sections->nextRecord(records.back())) records.emplace_back();
            records.pop_back();
            if (m_sections->failed()) break;
            if (name == DxfNames::kClasses) readClasses(records);
            else es = readTables(records);
        } else {
            largeRead = true;
            if (!m_rootsSet) es = setRoots(true);
            if (es != Acad::eOk) break;
            if (name == DxfNames::kBlocks) readBlocks();
            else if (name == DxfNames::kEntities) readEntities();
            else readObjects();
        }
    }
    // A damaged tag or value, a section that does not end, a file that
    // changed while it was read: the file is not opened.
    if (!m_sections->failed()) m_tags->readToEnd();
    // What the tag reader repaired and the records dropped, once each (a
    // second pass reads them again).
    for (const auto* said : {&m_tags->repairs(), &m_sections->notes()})
        for (const std::wstring& r : *said)
            if (std::find(m_repairs.begin(), m_repairs.end(), r) == m_repairs.end()) m_repairs.push_back(r);
    return es;
}

Acad::ErrorStatus DrawingReader::run() {
    m_db = new AcDbDatabase(false);
    m_lastHandle = 0;
    // What the file holds is where the drawing starts: nothing of it is undone.
    hostSetUndoRecording(false, m_db);

    Acad::ErrorStatus es = Acad::eOk;
    for (Pass pass : {m_smallFirst ? Pass::Small : Pass::All, Pass::Large}) {
        m_sections.reset();
        m_tags.reset();  // its thread reads the file no more before it is read again
        m_tags = m_source();
        if (!m_tags) return abandon(L"the file could not be read again", Acad::eFileNotFound);
        m_sections = std::make_unique<DxfSectionReader>(*m_tags);
        es = readSections(pass);
        if (m_sections->failed()) return abandon(m_sections->error(), Acad::eBadDxfSequence);
        if (m_outOfOrder) return abandon(L"the sections are out of order", Acad::eBadDxfSequence);
        if (es != Acad::eOk || pass == Pass::All) break;
    }
    // The dictionary is made now if the file had none.
    if (es == Acad::eOk) es = setRoots(false);
    if (es != Acad::eOk)
        return abandon(hostFormat(L"the drawing's tables could not be set up (%d)", static_cast<int>(es)), es);

    // Values the tag reader repaired (each record was read by it).
    for (const std::wstring& r : m_repairs) m_result.warnings.push_back(r);
    finishBlocks();
    relinkEntries();
    reportNotKept();
    applyHeader();
    applyXdata();
    // A block that contains itself would be drawn and measured without end.
    // Only the blocks the references read place can lie on a cycle: the walk
    // looks into those alone (not into model space, unless one places it).
    std::vector<AcDbObjectId> placed;
    bool allPlaced = true;
    for (AcDbObjectId refId : m_references) {
        AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForRead);
        if (ref.openStatus() != Acad::eOk) {
            allPlaced = false;
            break;
        }
        AcDbObjectId target = ref->blockTableRecord();
        if (!target.isNull() && (placed.empty() || placed.back() != target)) placed.push_back(target);
    }
    std::vector<AcDbObjectId>().swap(m_references);
    hostKeepSelfReferencesRaw(m_db, m_result.warnings, allPlaced ? &placed : nullptr);
    hostSetUndoRecording(true, m_db);
    m_result.db = m_db;
    return Acad::eOk;
}

// One line for the whole drawing: what of it a save will not write back.
void DrawingReader::reportNotKept() {
    std::wstring what;
    auto add = [&](int count, const std::wstring& kind) {
        if (count <= 0) return;
        what += (what.empty() ? L"" : L", ") + hostFormat(L"%d %ls", count, kind.c_str());
    };
    add(m_notKept.reactors, m_notKept.reactors == 1 ? L"persistent reactor" : L"persistent reactors");
    for (const auto& s : m_droppedSections) add(s.second, s.first + (s.second == 1 ? L" section" : L" sections"));
    add(m_notKept.vertexGroups, m_notKept.vertexGroups == 1 ? L"group of VERTEX records"
                                                            : L"groups of VERTEX records");
    add(m_notKept.secondHeads, m_notKept.secondHeads == 1 ? L"group of a second record head in a record"
                                                          : L"groups of a second record head in a record");
    if (!what.empty()) m_result.warnings.push_back(L"not kept on saving: " + what);
    if (!m_externalReferences.empty()) {
        std::wstring names;
        for (const std::wstring& x : m_externalReferences) names += (names.empty() ? L"" : L", ") + x;
        m_result.warnings.push_back(L"external references are kept with their paths but not loaded; "
                                    L"references to them draw nothing: " + names);
    }
}

AcDbObjectId DrawingReader::blockNamed(const DxfRecord& r) {
    const DxfTag* nameTag = findTag(r.tags, DxfCode::kName, dxfObjectDataEnd(r.tags));
    const std::wstring name = nameTag ? dxfTrimmed(nameTag->text) : std::wstring();
    if (name.empty()) return AcDbObjectId();
    // Older formats call the spaces "$MODEL_SPACE" and "$PAPER_SPACE".
    const ACHAR* lookup = dbimpl::sameName(name.c_str(), L"$MODEL_SPACE")   ? ACDB_MODEL_SPACE
                          : dbimpl::sameName(name.c_str(), L"$PAPER_SPACE") ? ACDB_PAPER_SPACE
                                                                            : name.c_str();
    AcDbObjectPointer<AcDbBlockTable> table(m_db->blockTableId(), AcDb::kForWrite);
    if (table.openStatus() != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (table->getAt(lookup, id) == Acad::eOk) return id;
    AcDbBlockTableRecord* rec = new AcDbBlockTableRecord();
    Acad::ErrorStatus es = rec->setName(lookup);
    if (es == Acad::eOk) es = table->add(id, rec);
    if (es != Acad::eOk) {
        delete rec;
        warn(r.line, hostFormat(L"the block \"%ls\" cannot be made (%d); its entities are dropped", name.c_str(),
                                static_cast<int>(es)));
        return AcDbObjectId();
    }
    rec->close();
    return id;
}

// An object whose handle was taken or damaged got a new one; the entry of
// its dictionary still names the old handle. The entry that names that
// handle (when it is not the dictionary's own object), or else one that names
// no object at all, leads to the object again.
void DrawingReader::relinkEntries() {
    for (const Rehandled& r : m_rehandled) {
        AcDbObjectPointer<AcDbDictionary> dict(r.owner, AcDb::kForWrite);
        if (dict.openStatus() != Acad::eOk || dict->has(r.id)) continue;
        AcDbObjectId oldId;
        if (r.oldHandle) m_db->getAcDbObjectId(oldId, false, AcDbHandle(r.oldHandle));
        int pick = -1;
        for (int i = 0; i < dict->hostEntryCount() && pick < 0; ++i) {
            AcDbObjectId e = dict->hostIdAt(i);
            if (!oldId.isNull() && e == oldId) pick = i;
        }
        for (int i = 0; i < dict->hostEntryCount() && pick < 0; ++i)
            if (!dict->hostIdAt(i).objectClass()) pick = i;
        if (pick < 0) continue;
        std::wstring key = dict->hostKeyAt(pick);
        AcDbObjectId entry = dict->hostIdAt(pick);
        // The old handle may belong to another object of the drawing, owned elsewhere.
        AcDbObject* other = nullptr;
        AcDbObjectId otherOwner;
        if (entry.objectClass() && acdbOpenAcDbObject(other, entry, AcDb::kForRead) == Acad::eOk) {
            otherOwner = other->ownerId();
            other->close();
            if (otherOwner == r.owner) continue;
        }
        dict->remove(key.c_str());
        dict->hostAddEntry(key.c_str(), r.id);
        // Removing the entry let go of the other object; it keeps its own owner.
        if (!otherOwner.isNull() && acdbOpenAcDbObject(other, entry, AcDb::kForWrite) == Acad::eOk) {
            other->setOwnerId(otherOwner);
            other->close();
        }
        warn(r.line, L"the dictionary entry " + key + L" leads to its record under the new handle");
    }
}

void DrawingReader::finishBlocks() {
    // Each block takes its entities in one go, in file order. The owners were
    // noted (and checked) as the records were read: no entity is opened again
    // here but those that named none.
    for (AcDbObjectId entId : m_ownerless) {
        AcDbObject* ent = nullptr;
        if (acdbOpenAcDbObject(ent, entId, AcDb::kForWrite) == Acad::eOk) {
            ent->setOwnerId(m_db->modelSpaceId());
            ent->close();
        }
    }
    m_ownerless = std::vector<AcDbObjectId>();
    m_lastList = nullptr;
    // Read before model space was made (it is made with the tables), they join it now.
    auto early = m_entities.find(AcDbObjectId());
    if (early != m_entities.end() && !m_db->modelSpaceId().isNull()) {
        std::vector<AcDbObjectId> ids = std::move(early->second);
        m_entities.erase(early);
        std::vector<AcDbObjectId>& space = m_entities[m_db->modelSpaceId()];
        ids.insert(ids.end(), space.begin(), space.end());
        space = std::move(ids);
    }
    std::map<AcDbObjectId, std::vector<AcDbObjectId>> byBlock;
    byBlock.swap(m_entities);
    for (auto& entry : byBlock) {
        AcDbObjectPointer<AcDbBlockTableRecord> btr(entry.first, AcDb::kForWrite);
        // Each entity read is in one list, once.
        if (btr.openStatus() == Acad::eOk) btr->hostAddNewEntities(std::move(entry.second));
        entry.second = std::vector<AcDbObjectId>();
    }
    for (auto& bo : m_origins) {
        AcDbObjectPointer<AcDbBlockTableRecord> btr(bo.first, AcDb::kForWrite);
        if (btr.openStatus() == Acad::eOk) btr->setOrigin(bo.second);
    }
}

}  // namespace

static Acad::ErrorStatus readDrawing(const DxfTagSource& source, DxfReadResult& result) {
    result = DxfReadResult();
    {
        DrawingReader reader(source, result, false);
        Acad::ErrorStatus es = reader.run();
        if (!reader.outOfOrder()) return es;
    }
    // Tables or classes after the records that need them (files are written
    // the other way round): read again, the small sections first.
    result = DxfReadResult();
    DrawingReader reader(source, result, true);
    return reader.run();
}

Acad::ErrorStatus dxfReadDrawing(const std::string& content, DxfReadResult& result) {
    return readDrawing([&content]() { return std::make_unique<DxfTagReader>(std::string_view(content)); }, result);
}

Acad::ErrorStatus dxfReadDrawingFile(int fd, uint64_t size, DxfReadResult& result) {
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    bool first = true;
    HostHeapGrowth growth(size);
    return readDrawing(
        [&]() -> std::unique_ptr<DxfTagReader> {
            // A second reading starts where the first did.
            if (!first && (start < 0 || ::lseek(fd, start, SEEK_SET) != start)) return nullptr;
            first = false;
            return std::make_unique<DxfTagReader>(fd, size);
        },
        result);
}

Acad::ErrorStatus dxfOpenDrawing(const ACHAR* fileName, DxfReadResult& result) {
    result = DxfReadResult();
    if (!fileName || !*fileName) {
        result.error = L"no file name";
        return Acad::eInvalidInput;
    }
    std::string path;
    if (!hostMapPath(fileName, path, &result.error)) return Acad::eInvalidInput;
    // The file is read in blocks, never mapped: a file cut short by another
    // program while it is read is an error of the reading, not a signal
    // that stops the process. A drawing is streamed, so no size limit.
    uint64_t size = 0;
    int fd = hostOpenOutsideFile(path, size, &result.error);
    if (fd < 0) return Acad::eFileNotFound;
    Acad::ErrorStatus es = dxfReadDrawingFile(fd, size, result);
    ::close(fd);
    if (es == Acad::eOk) result.db->hostSetFilename(fileName);
    return es;
}
