/*
 * Keeps two structures in step: a list that holds the pairs in order of entry, and a hash index
 * that gives each key's place in it. Lookups and replacements go through the index, so only a
 * deletion has to renumber.
 */
#include "db/dbidmap.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbIdMapping, AcRxObject)

namespace {
struct RegisterIdMapping {
    RegisterIdMapping() { AcDbIdMapping::rxInit(); }
} g_registerIdMapping;
}  // namespace

AcDbIdMapping::AcDbIdMapping() = default;
AcDbIdMapping::~AcDbIdMapping() = default;

int AcDbIdMapping::indexOf(const AcDbObjectId& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? -1 : it->second;
}

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
    if (pair.key().isNull()) return Acad::eNullObjectId;
    const int at = indexOf(pair.key());
    if (at >= 0) {
        // A known key keeps its place: entering A, B and then A again leaves A at 0, so the index
        // stays valid.
        m_pairs[at] = pair;
        return Acad::eOk;
    }
    m_index.emplace(pair.key(), m_pairs.length());
    m_pairs.append(pair);
    return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
    const int at = indexOf(pair.key());
    if (at < 0) return false;
    pair = m_pairs[at];
    return true;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
    const int at = indexOf(pair.key());
    if (at < 0) return false;
    m_pairs[at] = pair;
    return true;
}

bool AcDbIdMapping::del(const AcDbObjectId& key) {
    const int at = indexOf(key);
    if (at < 0) return false;
    m_pairs.removeAt(at);
    // With keys A, B, C at 0, 1, 2, deleting A leaves B at 0 and C at 1.
    m_index.erase(key);
    // The pairs after it moved up one place (a rare call: the list keeps its order).
    for (int i = at; i < m_pairs.length(); ++i) m_index[m_pairs[i].key()] = i;
    return true;
}

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) const {
    if (done()) return false;
    pair = m_map.hostPairAt(m_pos);
    return true;
}
