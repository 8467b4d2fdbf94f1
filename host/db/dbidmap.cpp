/*
 * Keeps the pairs in an array and finds them by a linear search on the source id. assign replaces
 * or appends, while change, compute and del work only on a key already entered and return false
 * otherwise.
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

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
    // Null is refused as a key, so looking up the null id finds nothing.
    if (pair.key().isNull()) return Acad::eNullObjectId;
    for (AcDbIdPair& p : m_pairs)
        if (p.key() == pair.key()) {
            p = pair;
            return Acad::eOk;
        }
    m_pairs.append(pair);
    return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
    for (const AcDbIdPair& p : m_pairs)
        if (p.key() == pair.key()) {
            // The caller's whole pair is overwritten, flags included; when the key is unknown it
            // is left untouched.
            pair = p;
            return true;
        }
    return false;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
    for (AcDbIdPair& p : m_pairs)
        if (p.key() == pair.key()) {
            p = pair;
            return true;
        }
    return false;
}

bool AcDbIdMapping::del(const AcDbObjectId& key) {
    for (int i = 0; i < m_pairs.length(); ++i)
        if (m_pairs[i].key() == key) {
            m_pairs.removeAt(i);
            return true;
        }
    return false;
}

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) const {
    // Past the last pair the caller's pair stays as it was.
    if (done()) return false;
    pair = m_map.hostPairAt(m_pos);
    return true;
}
