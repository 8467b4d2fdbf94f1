/*
 * Looks up and creates entries one or two levels below the named-object dictionary. Each step
 * opens a dictionary, takes an id or object from it and closes it again, so that the caller is
 * left with just the entry open. The creating function first tries the plain lookup and opens
 * dictionaries for write only when that gives nothing.
 */
#include "common/namedObjectHelpers.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbopen.h"

namespace {

// Null when there is no working database or the dictionary cannot be opened in that mode;
// otherwise the caller must close it.
AcDbDictionary* openNamedObjects(AcDb::OpenMode mode) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, mode) != Acad::eOk) return nullptr;
    return nod;
}

AcDbDictionary* openDictionary(AcDbObjectId id, AcDb::OpenMode mode) {
    AcDbDictionary* dict = nullptr;
    // The typed open also fails for an object that is not a dictionary, so such an id gives null.
    return acdbOpenObject(dict, id, mode) == Acad::eOk ? dict : nullptr;
}

}  // namespace

AcDbObject* findNamedObject(const ACHAR* name, int) {
    if (!name) return nullptr;
    AcDbDictionary* nod = openNamedObjects(AcDb::kForRead);
    if (!nod) return nullptr;
    AcDbObject* obj = nullptr;
    if (nod->getAt(name, obj, AcDb::kForRead) != Acad::eOk) obj = nullptr;
    nod->close();
    return obj;
}

AcDbObject* findNamedObjectEntry(const ACHAR* dictionaryName, const ACHAR* entryName, AcDb::OpenMode mode) {
    if (!dictionaryName || !entryName) return nullptr;
    AcDbDictionary* nod = openNamedObjects(AcDb::kForRead);
    if (!nod) return nullptr;
    AcDbObjectId dictId;
    const Acad::ErrorStatus es = nod->getAt(dictionaryName, dictId);
    // Only the id is needed from here on, so the outer dictionary is closed before the result is
    // tested, which covers the failure path too.
    nod->close();
    if (es != Acad::eOk) return nullptr;
    AcDbDictionary* dict = openDictionary(dictId, AcDb::kForRead);
    if (!dict) return nullptr;
    AcDbObject* obj = nullptr;
    if (dict->getAt(entryName, obj, mode) != Acad::eOk) obj = nullptr;
    dict->close();
    return obj;
}

AcDbObject* getOrCreateNamedObjectEntry(const ACHAR* dictionaryName, const ACHAR* entryName, AcDb::OpenMode mode) {
    if (!dictionaryName || !entryName) return nullptr;
    // A null here can mean a missing entry or one that would not open; the has test further down
    // tells the two apart.
    if (AcDbObject* found = findNamedObjectEntry(dictionaryName, entryName, mode)) return found;
    AcDbDictionary* nod = openNamedObjects(AcDb::kForWrite);
    if (!nod) return nullptr;
    AcDbObjectId dictId;
    if (nod->getAt(dictionaryName, dictId) != Acad::eOk) {
        AcDbDictionary* made = new AcDbDictionary();
        if (nod->setAt(dictionaryName, made, dictId) != Acad::eOk) {
            // A dictionary that was not added has no database owner and must be deleted. Once
            // setAt succeeds the database owns it, so it is closed instead.
            delete made;
            nod->close();
            return nullptr;
        }
        made->close();
    }
    nod->close();
    AcDbDictionary* dict = openDictionary(dictId, AcDb::kForWrite);
    if (!dict) return nullptr;
    AcDbObject* obj = nullptr;
    // Only a missing entry is made: one that is there but cannot be opened
    // now (open elsewhere) would be replaced, and its data lost, by setAt.
    if (!dict->has(entryName)) {
        AcDbDictionary* entry = new AcDbDictionary();
        AcDbObjectId entryId;
        if (dict->setAt(entryName, entry, entryId) != Acad::eOk) {
            delete entry;
        } else {
            entry->close();
            // The new entry was closed first and is opened again here, so that the caller gets it
            // in the requested mode.
            if (acdbOpenAcDbObject(obj, entryId, mode) != Acad::eOk) obj = nullptr;
        }
    } else if (dict->getAt(entryName, obj, mode) != Acad::eOk) {
        obj = nullptr;
    }
    dict->close();
    return obj;
}
