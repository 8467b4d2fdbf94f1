// AcDbDictionary: named entries that own their objects, kept in insertion
// order. Keys compare without regard to case and keep their spelling.
#pragma once
#include "db/dbobject.h"

class AcDbDictionaryIterator;

class ARXHOST_API AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);
    AcDbDictionary();
    ~AcDbDictionary() override;

    // Opens the entry's object (eKeyNotFound when missing, eWasErased when erased).
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
    // The key of an entry; the text is allocated (acutNewString), the caller frees it.
    Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;
    bool has(const ACHAR* key) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 numEntries() const;

    // Adds the object under the key (the dictionary must be open for write
    // and in a database; the object joins it). An existing entry of the key
    // is replaced: its object is erased and the new one takes its place in
    // the order.
    Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* newValue, AcDbObjectId& retId);
    // Removes the entry; its object stays in the database without an owner.
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId objId);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

    // Entries in insertion order; erased objects are skipped. The caller deletes the iterator.
    AcDbDictionaryIterator* newIterator() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // The entries as (key, id) for the host's own walkers (DXF writer, tests).
    struct Entry;
    int hostEntryCount() const;
    const ACHAR* hostKeyAt(int i) const;
    AcDbObjectId hostIdAt(int i) const;
    // Adds an entry as a reader of a drawing does (no replacement, no erase).
    Acad::ErrorStatus hostAddEntry(const ACHAR* key, AcDbObjectId id);
    // Forgets the entry of an object that left the database (its module was unloaded).
    void hostForgetEntry(AcDbObjectId id);

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    struct Impl;
    Impl* m_impl;
    friend class AcDbDictionaryIterator;
};

class ARXHOST_API AcDbDictionaryIterator {
public:
    virtual ~AcDbDictionaryIterator();
    const ACHAR* name() const;
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode);
    AcDbObjectId objectId() const;
    bool done() const;
    bool next();
    bool setPosition(AcDbObjectId id);

private:
    friend class AcDbDictionary;
    AcDbDictionaryIterator(const AcDbDictionary* dict);
    void skipErased();
    struct Impl;
    Impl* m_impl;
};
