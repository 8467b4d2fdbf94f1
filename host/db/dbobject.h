// AcDbObject: everything a database holds. An object lives in at most one
// database, which owns it from addAcDbObject on; callers reach it by opening
// its id and give it back with close().
#pragma once
#include <cstdint>
#include "db/dbfiler.h"
#include "db/dbid.h"
#include "gi/gidrawable.h"

class AcDbIdMapping;
class AcDbDictionary;
class DxfKeptGroups;
namespace dbimpl {
struct XdataPack;
}

class ARXHOST_API AcDbObject : public AcGiDrawable {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);
    AcDbObject();
    ~AcDbObject() override;
    // An object is copied through clone() or copyFrom(), never by value: its
    // id and extras are its own.
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const;
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbDatabase* database() const;
    // The database the object lives in, or the working database for one outside.
    AcDbDatabase* databaseToUse() const;

    // Ends this opening. A write session that asserted write access records
    // its undo data and tells the database reactors (objectModified).
    // An object outside a database is not affected (its owner deletes it).
    Acad::ErrorStatus close();
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    Acad::ErrorStatus cancel() { return close(); }

    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isModified() const;
    bool isErased() const;
    bool isNewObject() const;
    bool isUndoing() const;
    // Open for read or write by someone right now (the open count of this host).
    int numReaders() const;

    // Access checks: an object in a database must be open for read (any
    // mode) or for write. A failed check does not crash: it is reported on
    // the command line once per object and counted (hostDbAccessViolations).
    // Objects outside a database always pass.
    void assertReadEnabled() const;
    // The first call of a write session (with autoUndo) files the object's
    // state through the undo filer, so UNDO can restore it; recordModified
    // marks the object modified for the reactors.
    void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
    void assertNotifyEnabled() const;

    // The undo filer of the current write session for the object's own
    // partial-undo records (after assertWriteEnabled(false)); null when undo
    // is not being recorded for the object.
    AcDbDwgFiler* undoFiler();

    // Erases (or un-erases) through subErase; needs the object open for write.
    Acad::ErrorStatus erase(Adesk::Boolean erasing = true);

    // Filing. The base fields are the owner and the extended data.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Base DXF fields: group 5 (handle) and 330 (owner) when present; the
    // extended data (1001 groups) is filed by the DXF reader and writer
    // around these calls.
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
    // A partial-undo record written by this object through undoFiler(),
    // positioned after the class; the base answers eOk without reading.
    virtual Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj);

    // A copy made by the class's constructor and filled through the copy
    // filer (dwgOutFields then dwgInFields); outside any database.
    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Cloning into the owner's database: the clone is made by the class's
    // constructor, filled through the deep-clone (or wblock-clone) filer,
    // added to the owner and entered in the mapping. The clone is answered
    // open for write; the caller closes it.
    virtual Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary = true) const;
    virtual Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary = true) const;

    // Extended data: a copy of the groups of one application (all when null)
    // beginning with its 1001 group; the caller frees it. setXData replaces
    // the groups of each application in the chain; an application given with
    // no groups after its 1001 is removed. Application names must be
    // registered in the database's application table.
    resbuf* xData(const ACHAR* regappName = nullptr) const;
    Acad::ErrorStatus setXData(const resbuf* xdata);
    // As setXData, but an object without extended data takes the chain itself
    // where it would keep a copy (xdata is then null); otherwise the caller
    // still owns it.
    Acad::ErrorStatus hostTakeXData(resbuf*& xdata);
    // Bytes of extended data as acdbXdSize counts them.
    long xDataSize() const;

    AcDbObjectId extensionDictionary() const;
    Acad::ErrorStatus createExtensionDictionary();

protected:
    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
    virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
    virtual Acad::ErrorStatus subClose();

public:
    // The database's bookkeeping of this object (not for modules). A drawing
    // holds a million of these, so the state is small and held in the object:
    // what few objects carry (extended data, an extension dictionary, the
    // records of a write session) lies behind one pointer, made when needed.
    struct Extras;
    struct State {
        State()
            : writer(false), erased(false), isNew(true), modified(false), snapshotTaken(false),
              violationReported(false), highlighted(false), invisible(false), graphicsModified(true),
              hostMark(false) {}
        AcDbStub* stub = nullptr;
        AcDbObjectId owner;
        Extras* extras = nullptr;
        Adesk::UInt16 readers = 0;  // at most 256
        Adesk::UInt16 notifiers = 0;
        bool writer : 1;
        bool erased : 1;
        bool isNew : 1;
        bool modified : 1;           // asserted write access in this write session
        bool snapshotTaken : 1;      // this session's state is in the undo record
        bool violationReported : 1;
        // An entity's own flags, kept here where they cost no room.
        bool highlighted : 1;
        bool invisible : 1;
        bool graphicsModified : 1;
        // A mark the database's own walks set and clear within one call.
        bool hostMark : 1;
        // An entity class's own few flags (a face's invisible edges).
        Adesk::UInt8 entityBits = 0;

        // The extras, made on first need; moreIfAny answers null when there are none.
        // An object that carries only kept groups of a drawing file (shared
        // with others, dxfKeptGroups.h) holds them in place of the extras,
        // marked by the pointer's lowest bit; one that carries only extended
        // data holds their pack there, marked by the next bit.
        Extras& more();
        Extras* moreIfAny() const { return (reinterpret_cast<uintptr_t>(extras) & kInPlace) ? nullptr : extras; }
        const DxfKeptGroups* keptGroups() const;
        void setKeptGroups(const DxfKeptGroups* shared);  // takes a reference
        // Lets go of the extras when nothing is left in them.
        void trimExtras();
        // The extended data, packed (dbxdataPack.h); null when none.
        const dbimpl::XdataPack* xdata() const;
        void setXdata(resbuf* chain);  // packs the chain and frees it; frees the data held
        void takeXdataOf(State& other);  // the other state's data move here
        static constexpr uintptr_t kKeptInPlace = 1, kXdataInPlace = 2, kInPlace = 3;
        AcDbObjectId extDict() const;
        void setExtDict(AcDbObjectId id);
    };
    State& hostState() const { return m_state; }

private:
    friend struct HostDbAccess;
    mutable State m_state;
};
