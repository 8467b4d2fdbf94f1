/*
 * Keeps a drawing order for one block's entities as a list of ids, bottom first, beside the
 * block's own entity list. The move methods check their ids against the block and then rearrange
 * the list, while the full order is worked out on demand by merging the two lists. A block has to
 * be set or read in before a move or a full order can succeed. DWG stores the list as it stands,
 * whereas DXF expresses each place as a sort handle.
 */
#include "db/dbsortents.h"

#include <algorithm>
#include <vector>

#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject, 0, 0, 0, SORTENTSTABLE, ObjectDBX Classes)

namespace {
struct RegisterSortents {
    RegisterSortents() { AcDbSortentsTable::rxInit(); }
} g_registerSortents;

// Reaches the block through its stub without opening it, so no open mode is checked. A null id, an
// unknown stub or a stub that belongs to no database gives null.
AcDbBlockTableRecord* peekBlock(AcDbObjectId id) {
    AcDbStub* s = id;
    return (s && dbimpl::isKnownStub(s) && s->db) ? AcDbBlockTableRecord::cast(s->obj) : nullptr;
}
}  // namespace

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
    if (!peekBlock(id)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_block = id;
    return Acad::eOk;
}

// One id that the block does not list fails the whole set, which lets the callers refuse before
// they change anything. An empty set passes as long as the block itself resolves.
bool AcDbSortentsTable::checkIds(const AcDbObjectIdArray& ids) const {
    AcDbBlockTableRecord* block = peekBlock(m_block);
    if (!block) return false;
    for (const AcDbObjectId& id : ids) {
        bool found = false;
        for (int i = 0; i < block->hostEntityCount() && !found; ++i) found = block->hostEntityAt(i) == id;
        if (!found) return false;
    }
    return true;
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids) {
    if (!checkIds(ids)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Each id goes to the end in turn, so the last one given is drawn topmost: with A B C listed,
    // moving A and then B leaves C A B.
    for (const AcDbObjectId& id : ids) {
        m_order.removeAt(m_order.find(id));
        m_order.append(id);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids) {
    if (!checkIds(ids)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The given order stays among the moved ones: the first ends lowest.
    for (int i = ids.length() - 1; i >= 0; --i) {
        m_order.removeAt(m_order.find(ids[i]));
        m_order.insertAt(0, ids[i]);
    }
    // Entities below the listed ones would still be drawn first: list them all.
    AcDbBlockTableRecord* block = peekBlock(m_block);
    AcDbObjectIdArray unlisted;
    for (int i = 0; block && i < block->hostEntityCount(); ++i)
        if (m_order.find(block->hostEntityAt(i)) < 0) unlisted.append(block->hostEntityAt(i));
    // The unlisted entities go directly above the moved ones and below those listed earlier. With
    // A B C D in the block and C D listed, moving D gives D C and then D A B C.
    for (int i = 0; i < unlisted.length(); ++i) m_order.insertAt(ids.length() + i, unlisted[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8) const {
    assertReadEnabled();
    ids.removeAll();
    AcDbBlockTableRecord* block = peekBlock(m_block);
    if (!block) return Acad::eInvalidInput;
    for (int i = 0; i < block->hostEntityCount(); ++i) {
        AcDbObjectId id = block->hostEntityAt(i);
        if (!id.isErased() && id.objectClass() && m_order.find(id) < 0) ids.append(id);
    }
    // A listed entity may have left the block or been erased since it was listed, so both are
    // tested again here. With A B C D in the block and only B listed, the result is A C D B.
    for (const AcDbObjectId& id : m_order) {
        bool inBlock = false;
        for (int i = 0; i < block->hostEntityCount() && !inBlock; ++i) inBlock = block->hostEntityAt(i) == id;
        if (inBlock && !id.isErased() && id.objectClass()) ids.append(id);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeSoftPointerId(m_block);
    filer->writeInt32(m_order.length());
    for (const AcDbObjectId& id : m_order) filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcDbObjectId block;
    Adesk::Int32 n = 0;
    filer->readSoftPointerId(&block);
    filer->readInt32(&n);
    if (filer->filerStatus() == Acad::eOk && n < 0) filer->setFilerStatus(Acad::eInvalidInput);
    // The ids are gathered in locals and taken over once the whole list has been read, so a failed
    // read leaves the previous block and order in place.
    AcDbObjectIdArray order;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        filer->readSoftPointerId(&id);
        order.append(id);
    }
    if (filer->filerStatus() == Acad::eOk) {
        m_block = block;
        m_order = order;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSortentsTable");
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_block);
    Adesk::UInt64 place = 0;
    for (const AcDbObjectId& id : m_order) {
        // Skipped entries use up no place: for A, an erased B and C, the file gets A with 1 and C
        // with 2.
        if (id.isErased() || !id.objectClass()) continue;
        filer->writeObjectId(static_cast<AcDb::DxfCode>(331), id);
        filer->writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(++place));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbSortentsTable")) return filer->filerStatus();
    // Entities with their sort handles; the order is that of the sort handles.
    std::vector<std::pair<Adesk::UInt64, AcDbObjectId>> listed;
    AcDbObjectId pending;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == 330) m_block.setFromOldId(rb.resval.rlname[0]);
        else if (rb.restype == 331) pending.setFromOldId(rb.resval.rlname[0]);
        else if (rb.restype == 5 && !pending.isNull()) {
            AcDbHandle h(rb.resval.rstring);
            listed.emplace_back(h.value(), pending);
            pending.setNull();
        }
    }
    // Entities A, B, C with handles 3, 1, 2 come out as B C A. The sort is stable, so equal
    // handles keep the order of the file, and an entity named twice keeps its lowest place.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_order.removeAll();
    for (const auto& entry : listed)
        if (m_order.find(entry.second) < 0) m_order.append(entry.second);
    return filer->filerStatus();
}
