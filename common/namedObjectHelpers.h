// Entries of the working drawing's named-object dictionary. Every object
// answered is open; the caller closes it.
#pragma once
#include "db/dbobject.h"

// The entry of that name, open for read, or null. The second argument is not used.
AcDbObject* findNamedObject(const ACHAR* name, int unused = 0);
// The entry of a dictionary in the named-object dictionary, open in mode, or null.
AcDbObject* findNamedObjectEntry(const ACHAR* dictionaryName, const ACHAR* entryName, AcDb::OpenMode mode);
// As findNamedObjectEntry, but a missing dictionary is made in the
// named-object dictionary and a missing entry as a new, empty dictionary.
// Null (and nothing new left behind) when adding fails; null, and the
// entry kept as it is, when the entry is there but cannot be opened.
AcDbObject* getOrCreateNamedObjectEntry(const ACHAR* dictionaryName, const ACHAR* entryName, AcDb::OpenMode mode);
