// AcRxDictionary and the system registry, the host's root dictionary.
#pragma once
#include "rx/rxobject.h"

// Entries of the system registry.
#define ACRX_SERVICE_DICTIONARY ACRX_T("ServiceDictionary")
#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")
#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")
#define ACAD_REGISTERED_COMMANDS ACRX_T("ACAD_REGISTERED_COMMANDS")
#define ACED_EDITOR_OBJ ACRX_T("AcEditor")

class AcRxDictionaryIterator;

// A dictionary of named AcRxObject pointers, iterated in insertion order. It
// never deletes what it holds: remove answers the object to the caller.
// Keys are compared case-sensitively, as the host does.
class ARXHOST_API AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);
    AcRxDictionary();
    ~AcRxDictionary() override;

    AcRxObject* at(const ACHAR* key) const;
    // Enters or replaces; answers the object that was replaced (or null).
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    // Removes the entry; answers its object (or null when the key is unknown).
    AcRxObject* remove(const ACHAR* key);
    // Removes the entry whose object is this one; answers it or null.
    AcRxObject* removeObject(const AcRxObject* object);
    bool has(const ACHAR* key) const;
    bool has(const AcRxObject* object) const;
    Adesk::UInt32 numEntries() const;
    // A new iterator (the caller deletes it).
    AcRxDictionaryIterator* newIterator() const;

    struct Impl;
private:
    friend class AcRxDictionaryIterator;
    Impl* m_impl;
};

class ARXHOST_API AcRxDictionaryIterator {
public:
    explicit AcRxDictionaryIterator(const AcRxDictionary* dict);
    virtual ~AcRxDictionaryIterator();
    bool done() const;
    bool next();
    const ACHAR* key() const;
    AcRxObject* object() const;
private:
    const AcRxDictionary* m_dict;
    Adesk::UInt32 m_index = 0;
};

// The host's root dictionary with "ServiceDictionary", "DynamicLinker",
// "ClassDictionary", "ACAD_REGISTERED_COMMANDS" and "AcEditor".
ARXHOST_API AcRxDictionary* acrxSysRegistry();
// The "ClassDictionary" entry: every class descriptor by name.
ARXHOST_API AcRxDictionary* acrxClassDictionary();
