// Symbol tables (blocks, layers, linetypes, text styles, registered
// applications) and their records. Records keep the order in which they were
// added; names compare without regard to case.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "db/cmcolor.h"
#include "db/dbidcursor.h"
#include "db/dbobject.h"
#include "db/dxfKeptGroups.h"
#include "ge/gepnt3d.h"

class AcDbEntity;
class AcDbSymbolTableRecord;

// Whether a record's name may hold the text but for its length (over 255
// characters a record refuses it): not empty, none of < > / \ " : ; ? * | , = `
// (a '*' only first).
ARXHOST_API bool hostIsSymbolText(const ACHAR* name);
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;

class ARXHOST_API AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
    AcDbSymbolTableRecord();
    ~AcDbSymbolTableRecord() override;
    // An allocated copy (acutNewString); the caller frees it.
    Acad::ErrorStatus getName(ACHAR*& name) const;
    // The record's own text, valid while the record is open and unchanged.
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    const ACHAR* name() const;
    // Refuses empty names and names with < > / \ " : ; ? * | , = ` (eInvalidSymbolTableName),
    // and a name another record of the table holds (eDuplicateRecordName as eDuplicateKey).
    Acad::ErrorStatus setName(const ACHAR* name);
    bool isDependent() const { return false; }
    // The record's flags (group 70) as a drawing file gave them; each record
    // class interprets its own bits, the others stay set.
    Adesk::Int16 hostRecordFlags() const { return m_flagBits; }
    void hostSetRecordFlags(Adesk::Int16 flags) { assertWriteEnabled(); m_flagBits = flags; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbSymbolTableRecord", then 2 name and 70 flags are written by each record class.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    ACHAR* m_name;
    Adesk::Int16 m_flagBits = 0;
};

class ARXHOST_API AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
    AcDbSymbolTable();
    ~AcDbSymbolTable() override;

    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // What opening the table of tableId for read (as a tableClass) and getAt
    // would answer: the open's failure, or getAt's. A table of the host's own
    // class, which does nothing on opening, is looked into in place; entities
    // read from a file find their layers so, one after another.
    static Acad::ErrorStatus hostLookUp(AcDbObjectId tableId, AcRxClass* tableClass, const ACHAR* name,
                                        AcDbObjectId& id);
    // The table must be open for write and in a database; the record joins it
    // (its name must be set and not taken: eDuplicateKey).
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    int hostRecordCount() const;  // with erased records
    // Enters a record that already is in the database (a reader of a drawing).
    Acad::ErrorStatus hostAddRecord(AcDbObjectId recordId);
    AcDbObjectId hostRecordAt(int i) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // The record class the table holds.
    virtual AcRxClass* recordClass() const;

private:
    // Makes the index again when the table or any record's name changed
    // since it was made.
    void index() const;
    // getAt, the table being readable.
    Acad::ErrorStatus find(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const;

    AcDbObjectIdArray m_records;
    // The records by the hash of their case-folded names, open addressing
    // in one array (a lookup per entity read stays in a cache line or two):
    // a slot holds the hash and the record's position (-1: empty). Records of
    // one hash follow each other in the table's order along the probes.
    struct Slot {
        uint64_t hash;
        int at;
    };
    mutable std::vector<Slot> m_byName;
    mutable uint64_t m_indexEpoch = 0;
    mutable int m_indexedRecords = -1;
    // The records found lately by their names, as spelt: a drawing's
    // entities name the same few layers and styles one after another, and
    // such a name is answered again without folding its case or walking the
    // index. Made once a table is asked often; it holds while the index
    // stands as it was when they were found.
    struct Recent;
    mutable std::unique_ptr<Recent[]> m_recent;
    mutable uint64_t m_recentEpoch = 0;
    mutable int m_recentRecords = -1;
    mutable uint32_t m_asked = 0;
    friend class AcDbSymbolTableIterator;
};

class ARXHOST_API AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRecord = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table);
    IdListCursor m_cursor;
};

// Typed tables, records and iterators.
#define ZARN_DB_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                  \
    class RECORD;                                                                                      \
    class ARXHOST_API ITERATOR : public AcDbSymbolTableIterator {                                      \
    public:                                                                                            \
        explicit ITERATOR(const AcDbSymbolTable* table) : AcDbSymbolTableIterator(table) {}            \
        using AcDbSymbolTableIterator::getRecord;                                                      \
        Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode, bool openErased = false) const; \
    };                                                                                                 \
    class ARXHOST_API TABLE : public AcDbSymbolTable {                                                 \
    public:                                                                                            \
        ACRX_DECLARE_MEMBERS(TABLE);                                                                   \
        using AcDbSymbolTable::getAt;                                                                  \
        using AcDbSymbolTable::newIterator;                                                            \
        Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,               \
                                bool openErasedRecord = false) const;                                  \
        Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true,                    \
                                      bool skipDeleted = true) const;                                  \
                                                                                                       \
    protected:                                                                                         \
        AcRxClass* recordClass() const override;                                                       \
    }

ZARN_DB_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator);
ZARN_DB_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator);
ZARN_DB_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator);
ZARN_DB_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator);
ZARN_DB_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator);

// A block: an ordered list of the entities it owns (model space is one).
class ARXHOST_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;
    // The record must be open for write and in a database; the entity joins
    // the database, stays open for write (the caller closes it) and gets the
    // database's defaults for what it has not set.
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    AcGePoint3d origin() const { return m_origin; }
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    bool isLayout() const;
    int hostEntityCount() const { return m_entities.length(); }  // with erased entities
    AcDbObjectId hostEntityAt(int i) const;
    // Enters an entity that already is in the database (a reader of a drawing).
    Acad::ErrorStatus hostAddEntity(AcDbObjectId id);
    // Enters many at once, in their order; those the block already lists (or
    // that come twice) are left out. Linear in the block, not per entity.
    void hostAddEntities(const std::vector<AcDbObjectId>& ids);
    // The same for entities that no block lists yet, each named once (those
    // a reader of a drawing just made): each entity is touched once, and a
    // block that lists none yet takes the list itself, not a copy of it. A
    // block that lists entities already takes them as hostAddEntities does.
    void hostAddNewEntities(std::vector<AcDbObjectId>&& ids);
    // Forgets an entity that left the database (its module was unloaded).
    void hostForgetEntity(AcDbObjectId id);

    // The block's flags (group 70 of its BLOCK record): anonymous 1, with
    // attribute definitions 2, an external reference 4, an overlay 8; the
    // bits the host does not interpret stay set.
    Adesk::Int16 hostBlockFlags() const { return m_blockFlags; }
    void hostSetBlockFlags(Adesk::Int16 flags) { assertWriteEnabled(); m_blockFlags = flags; }
    bool isAnonymous() const { return (m_blockFlags & 1) != 0; }
    bool hasAttributeDefinitions() const { return (m_blockFlags & 2) != 0; }
    bool isFromExternalReference() const { return (m_blockFlags & 4) != 0; }
    bool isFromOverlayReference() const { return (m_blockFlags & 8) != 0; }
    // The drawing an external reference names (group 1 of its BLOCK record).
    // The host does not load it: the block keeps its definition as read.
    Acad::ErrorStatus pathName(const ACHAR*& path) const;
    Acad::ErrorStatus setPathName(const ACHAR* path);
    // The groups of the block's BLOCK and ENDBLK records the host does not
    // hold, written back with them.
    const DxfKeptGroups& hostBeginGroups() const { return m_beginGroups; }
    const DxfKeptGroups& hostEndGroups() const { return m_endGroups; }
    void hostSetBeginGroups(DxfKeptGroups kept) { m_beginGroups = std::move(kept); }
    void hostSetEndGroups(DxfKeptGroups kept) { m_endGroups = std::move(kept); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;

private:
    AcDbObjectIdArray m_entities;
    AcGePoint3d m_origin;
    Adesk::Int16 m_blockFlags = 0;
    std::wstring m_pathName;
    DxfKeptGroups m_beginGroups, m_endGroups;
    friend class AcDbBlockTableRecordIterator;
};

class ARXHOST_API AcDbBlockTableRecordIterator {
public:
    virtual ~AcDbBlockTableRecordIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErased = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* record);
    IdListCursor m_cursor;
};

class ARXHOST_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();
    AcCmColor color() const { return m_color; }
    void setColor(const AcCmColor& color) { assertWriteEnabled(); m_color = color; }
    AcDbObjectId linetypeObjectId() const { assertReadEnabled(); return m_linetype; }
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id) { assertWriteEnabled(); m_linetype = id; return Acad::eOk; }
    bool isOff() const { return m_off; }
    void setIsOff(bool off) { assertWriteEnabled(); m_off = off; }
    bool isFrozen() const { return m_frozen; }
    Acad::ErrorStatus setIsFrozen(bool frozen) { assertWriteEnabled(); m_frozen = frozen; return Acad::eOk; }
    bool isLocked() const { return m_locked; }
    void setIsLocked(bool locked) { assertWriteEnabled(); m_locked = locked; }
    bool isPlottable() const { return m_plottable; }
    Acad::ErrorStatus setIsPlottable(bool plot) { assertWriteEnabled(); m_plottable = plot; return Acad::eOk; }
    AcDb::LineWeight lineWeight() const { return m_weight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight w) { assertWriteEnabled(); m_weight = w; return Acad::eOk; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    AcCmColor m_color;
    AcDbObjectId m_linetype;
    bool m_off = false, m_frozen = false, m_locked = false, m_plottable = true;
    AcDb::LineWeight m_weight = AcDb::kLnWtByLwDefault;
};

class ARXHOST_API AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
    AcDbLinetypeTableRecord();
    ~AcDbLinetypeTableRecord() override;
    const ACHAR* comments() const;  // the description line
    Acad::ErrorStatus setComments(const ACHAR* text);
    Acad::ErrorStatus asciiDescription(const ACHAR*& text) const { text = comments(); return Acad::eOk; }
    Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }
    double patternLength() const { return m_patternLength; }
    void setPatternLength(double length) { assertWriteEnabled(); m_patternLength = length; }
    int numDashes() const { return m_dashes.length(); }
    void setNumDashes(int count);
    double dashLengthAt(int index) const { return m_dashes.isValid(index) ? m_dashes[index] : 0.0; }
    void setDashLengthAt(int index, double length);
    // What a dash shows besides its length (group 74: a shape or a text).
    Adesk::Int16 shapeFlagsAt(int index) const { return m_shapeFlags.isValid(index) ? m_shapeFlags[index] : 0; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    ACHAR* m_comments;
    double m_patternLength = 0.0;
    AcArray<double> m_dashes;
    AcArray<Adesk::Int16> m_shapeFlags;
};

class ARXHOST_API AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
    AcDbTextStyleTableRecord();
    ~AcDbTextStyleTableRecord() override;
    Acad::ErrorStatus fileName(const ACHAR*& name) const;
    Acad::ErrorStatus setFileName(const ACHAR* name);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
    Acad::ErrorStatus setBigFontFileName(const ACHAR* name);
    double textSize() const { return m_textSize; }
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const { return m_xScale; }
    Acad::ErrorStatus setXScale(double scale);
    double obliquingAngle() const { return m_oblique; }
    Acad::ErrorStatus setObliquingAngle(double angle) { assertWriteEnabled(); m_oblique = angle; return Acad::eOk; }
    double priorSize() const { return m_priorSize; }
    Acad::ErrorStatus setPriorSize(double size) { assertWriteEnabled(); m_priorSize = size; return Acad::eOk; }
    Adesk::UInt8 flagBits() const { return m_flags; }
    void setFlagBits(Adesk::UInt8 flags) { assertWriteEnabled(); m_flags = flags; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    ACHAR* m_fileName;
    ACHAR* m_bigFont;
    double m_textSize = 0.0, m_xScale = 1.0, m_oblique = 0.0, m_priorSize = 2.5;
    Adesk::UInt8 m_flags = 0;
};

class ARXHOST_API AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
    AcDbRegAppTableRecord();
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
};

// Tells the host's layer displays that the working drawing's layer table
// changed. No display exists here: the calls are counted
// (hostLayerTableChangeCount) and eOk answered.
ARXHOST_API Acad::ErrorStatus applyCurDwgLayerTableChanges();
ARXHOST_API int hostLayerTableChangeCount();
