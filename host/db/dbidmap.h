// The id mapping of a deep or wblock clone: source id to clone id, in the
// order the pairs were entered, with an index by source id beside the list so
// that every lookup of a clone or a translation costs the same at any size.
#pragma once
#include <unordered_map>

#include "db/dbid.h"
#include "rx/rxobject.h"

// One row of the mapping: a source id, the id it maps to and its flags. It is a plain value, so
// editing a pair obtained from compute or getMap does not alter the mapping until it is given back
// through change or assign.
class ARXHOST_API AcDbIdPair {
public:
    AcDbIdPair() = default;
    AcDbIdPair(const AcDbObjectId& key, const AcDbObjectId& value, bool isCloned, bool isPrimary = false,
               bool isOwnerXlated = true)
        : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}
    AcDbObjectId key() const { return m_key; }
    AcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_cloned; }
    bool isPrimary() const { return m_primary; }
    bool isOwnerXlated() const { return m_ownerXlated; }
    void setKey(const AcDbObjectId& key) { m_key = key; }
    void setValue(const AcDbObjectId& value) { m_value = value; }
    void setIsCloned(bool cloned) { m_cloned = cloned; }
    void setIsPrimary(bool primary) { m_primary = primary; }
    void setIsOwnerXlated(bool xlated) { m_ownerXlated = xlated; }

private:
    AcDbObjectId m_key, m_value;
    bool m_cloned = false, m_primary = false, m_ownerXlated = true;
};

class ARXHOST_API AcDbIdMapping : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbIdMapping);
    AcDbIdMapping();
    ~AcDbIdMapping() override;

    // Enters the pair (replacing a pair of the same key).
    Acad::ErrorStatus assign(const AcDbIdPair& pair);
    // Looks the pair's key up and fills in its value and flags; false when unknown.
    bool compute(AcDbIdPair& pair) const;
    // Replaces the pair with the same key, but unlike assign does not add a missing one.
    bool change(const AcDbIdPair& pair);
    bool del(const AcDbObjectId& key);

    // Returns eOk even when no database was set, so db can come back null.
    Acad::ErrorStatus destDb(AcDbDatabase*& db) const { db = m_dest; return Acad::eOk; }
    Acad::ErrorStatus setDestDb(AcDbDatabase* db) { m_dest = db; return Acad::eOk; }
    Acad::ErrorStatus origDb(AcDbDatabase*& db) const { db = m_orig; return Acad::eOk; }
    void setOrigDb(AcDbDatabase* db) { m_orig = db; }
    AcDb::DeepCloneType deepCloneContext() const { return m_context; }
    void setDeepCloneContext(AcDb::DeepCloneType context) { m_context = context; }
    AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
    void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { m_drc = drc; }

    int hostPairCount() const { return m_pairs.length(); }
    // The index must lie between 0 and hostPairCount() - 1. The reference points into the array,
    // so do not keep it across assign or del.
    const AcDbIdPair& hostPairAt(int i) const { return m_pairs[i]; }

private:
    int indexOf(const AcDbObjectId& key) const;

    AcArray<AcDbIdPair> m_pairs;
    std::unordered_map<const AcDbStub*, int> m_index;  // key to its place in m_pairs
    AcDbDatabase* m_dest = nullptr;
    AcDbDatabase* m_orig = nullptr;
    AcDb::DeepCloneType m_context = AcDb::kDcCopy;
    AcDb::DuplicateRecordCloning m_drc = AcDb::kDrcIgnore;
};

// A forward walk by position. It reads the live mapping, not a copy, so pairs appended during the
// walk are met as well.
class ARXHOST_API AcDbIdMappingIter : public AcRxObject {
public:
    explicit AcDbIdMappingIter(const AcDbIdMapping& mapping) : m_map(mapping) {}
    Acad::ErrorStatus iterateOn(const AcDbIdMapping&) { m_pos = 0; return Acad::eOk; }
    void start() { m_pos = 0; }
    bool getMap(AcDbIdPair& pair) const;
    // Moves first and then reports whether a pair is there, so read the first pair with getMap
    // before calling this.
    bool next() { ++m_pos; return !done(); }
    bool done() const { return m_pos >= m_map.hostPairCount(); }

private:
    // Held by reference: the mapping must outlive the iterator.
    const AcDbIdMapping& m_map;
    int m_pos = 0;
};
