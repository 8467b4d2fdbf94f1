/*
 * Turns a block reference into geometry by mapping its block's entities through one matrix, and
 * keeps the attributes it owns in step when it is copied, moved, erased or filed. Drawing and
 * measuring both find the block through blockTableRecord, take the matrix from blockTransform and
 * walk the entities under a HostBlockLevel, which bounds nesting and totals. Attributes already
 * lie in the drawing's coordinates, so they bypass the matrix and are reached through
 * forEachOwnedAttribute. A reference can exist before its block does: the name read from a file
 * stands in until a lookup succeeds.
 */
#include "db/dbblkref.h"

#include <cmath>

#include "db/dbattr.h"
#include "db/dbblocknesting.h"
#include "db/dbdatabase.h"
#include "db/dbidmap.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ut/resbuf.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, 0, 0, 0, INSERT, ObjectDBX Classes)

namespace {
struct RegisterBlockReference {
    RegisterBlockReference() { AcDbBlockReference::rxInit(); }
} g_registerBlockReference;

// The finiteness test is needed beside the comparison, as a NaN compares unequal to 0 and would
// pass it. Negative factors are accepted: -1 mirrors the block along that axis.
bool usableFactor(double f) { return std::isfinite(f) && f != 0.0; }

// The block a reference places, in the destination of a wblock clone. It is
// mapped before its entities are copied, so a block met again is copied once.
void mapBlockInto(AcDbObjectId source, AcDbDatabase* dest, AcDbIdMapping& idMap) {
    if (source.isNull() || dest == nullptr || source.database() == dest) return;
    AcDbIdPair known(source, AcDbObjectId(), false);
    if (idMap.compute(known)) return;
    // Copying the entities below can reach wblockClone of a nested reference and come back here,
    // so a level is taken to bound that recursion as it bounds drawing. A block beyond the limit
    // gets no pair in the mapping.
    HostBlockLevel level;
    if (!level.entered()) return;
    AcDbObjectPointer<AcDbBlockTableRecord> block(source, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return;
    AcDbObjectPointer<AcDbBlockTable> table(dest->blockTableId(), AcDb::kForWrite);
    if (table.openStatus() != Acad::eOk) return;
    AcDbObjectId id;
    // A block of the same name in the destination wins: the source id is mapped to it and none of
    // the source's entities are copied, even if the two definitions differ.
    if (table->getAt(block->name(), id) == Acad::eOk) {
        idMap.assign(AcDbIdPair(source, id, false));
        return;
    }
    AcDbObjectPointer<AcDbBlockTableRecord> copy(new AcDbBlockTableRecord());
    copy->setName(block->name());
    copy->setOrigin(block->origin());
    if (table->add(id, copy.object()) != Acad::eOk) return;
    // The table has to be closed before the entities are copied, because a nested reference comes
    // back to this function and opens it for write again.
    table.close();
    idMap.assign(AcDbIdPair(source, id, false));
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk || it == nullptr) return;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        AcDbObject* clone = nullptr;
        ent->wblockClone(copy.object(), clone, idMap, false);
        if (clone) clone->close();
        ent->close();
    }
    delete it;
}

// The attribute definitions of a block stand for the attributes of its
// references: a reference shows its attributes instead (and the constant
// ones, which no reference holds).
bool shownInReferences(const AcDbEntity* ent) {
    const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(ent);
    return !def || def->isConstant();
}

// A sanity bound on the attributes a filed reference may claim.
constexpr Adesk::Int32 kMaxFiledAttributes = 1 << 20;
}  // namespace

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
    // The lookup by name runs while the id is null and is retried on later calls until the table
    // holds the name. The id found goes into a mutable member, which is how a const method can
    // settle it; from then on the name is not consulted here.
    if (m_block.isNull() && !m_readName.empty() && database()) {
        AcDbBlockTable* table = nullptr;
        if (database()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            AcDbObjectId id;
            if (table->getAt(m_readName.c_str(), id) == Acad::eOk) m_block = id;
            table->close();
        }
    }
    return m_block;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
    assertWriteEnabled();
    m_block = id;
    // The name must go with the old id: were it left and the new id null, blockTableRecord would
    // look the old name up and bring the former block back.
    m_readName = HostTextString();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
    if (!usableFactor(scale.sx) || !usableFactor(scale.sy) || !usableFactor(scale.sz)) return Acad::eInvalidInput;
    assertWriteEnabled();
    setScale(scale);
    return Acad::eOk;
}

void AcDbBlockReference::setScale(const AcGeScale3d& scale) {
    // A factor of exactly 1 is one value to the bit: holding none loses nothing.
    if (scale.sx == 1.0 && scale.sy == 1.0 && scale.sz == 1.0) m_scale.reset();
    else if (m_scale) *m_scale = scale;
    else m_scale = std::make_unique<AcGeScale3d>(scale);
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    assertReadEnabled();
    AcGePoint3d base = AcGePoint3d::kOrigin;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
        base = block->origin();
        block->close();
    }
    AcGeMatrix3d scale;
    const AcGeScale3d factors = this->scale();
    scale.entry[0][0] = factors.sx;
    scale.entry[1][1] = factors.sy;
    scale.entry[2][2] = factors.sz;
    // The product applies its rightmost factor first: base to origin, scale, rotate, then move to
    // the position. With base (1,0,0), factors of 2, a quarter turn and position (10,0,0), the
    // block point (3,0,0) becomes (2,0,0), (4,0,0), (0,4,0) and at last (10,4,0). Another order
    // would scale or turn the offsets as well.
    return AcGeMatrix3d::translation(m_position - AcGePoint3d::kOrigin) *
           AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
           AcGeMatrix3d::translation(AcGePoint3d::kOrigin - base);
}

std::wstring AcDbBlockReference::blockName() const {
    AcDbBlockTableRecord* block = nullptr;
    // The fallback to the name read lets dxfOutFields still write the name of a block that is not
    // in the database.
    if (acdbOpenObject(block, blockTableRecord(), AcDb::kForRead) != Acad::eOk) return m_readName.c_str();
    std::wstring name = block->name() ? block->name() : L"";
    block->close();
    return name;
}

// Each entity of the block is drawn as the host draws one in model space
// (its world drawing, then where it asks for it its view-dependent drawing),
// through the block's transform.
Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    HostBlockLevel level;
    if (!level.entered()) return Adesk::kTrue;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockTableRecord(), AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return Adesk::kTrue;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk || it == nullptr) return Adesk::kTrue;
    // This push must be matched by the pop after the loop, so the loop leaves by break and not by
    // return; geometry drawn later would otherwise pass through this transform too.
    wd->geometry().pushModelTransform(blockTransform());
    bool stop = false;
    for (; !it->done() && level.take(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        stop = shownInReferences(ent) && wd->geometry().draw(ent);
        ent->close();
        if (stop) break;
    }
    wd->geometry().popModelTransform();
    delete it;
    block.close();
    // The attributes stand in the drawing's coordinates already.
    forEachOwnedAttribute(AcDb::kForRead, false, [&](AcDbEntity* attribute) {
        if (!stop && level.take()) stop = wd->geometry().draw(attribute);
    });
    return Adesk::kTrue;
}

template <class Fn>
void AcDbBlockReference::forEachOwnedAttribute(AcDb::OpenMode mode, bool openErased, Fn fn) const {
    // A reference without an id of its own has nothing to compare owners with, so no attribute is
    // visited. An id that does not open is skipped. The function receives the attribute open in
    // the given mode and must leave the closing to this loop.
    if (objectId().isNull()) return;
    for (const AcDbObjectId& id : m_attributes) {
        AcDbEntity* attribute = nullptr;
        if (acdbOpenObject(attribute, id, mode, openErased) != Acad::eOk) continue;
        if (attribute->ownerId() == objectId()) fn(attribute);
        attribute->close();
    }
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute) {
    AcDbObjectId id;
    return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute) {
    id.setNull();
    if (!attribute) return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!attribute->objectId().isNull()) return Acad::eAlreadyInDb;
    assertWriteEnabled();
    Acad::ErrorStatus es = db->addAcDbObject(id, attribute);
    if (es != Acad::eOk) return es;
    // forEachOwnedAttribute compares owner ids, so without this line the attribute would be listed
    // but not drawn, moved, copied or erased with the reference. Its id joins the list only after
    // the database has accepted it.
    dbimpl::state(attribute).owner = objectId();
    attribute->setDatabaseDefaults(db);
    m_attributes.push_back(id);
    return Acad::eOk;
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
    assertReadEnabled();
    return new AcDbObjectIterator(m_attributes);
}

void AcDbBlockReference::hostTakeAttributes(std::vector<AcDbObjectId> ids) {
    assertWriteEnabled(false, false);
    m_attributes = std::move(ids);
}

Acad::ErrorStatus AcDbBlockReference::subErase(Adesk::Boolean erasing) {
    // Erased attributes are opened too, since the same path brings them back when erasing is
    // false. One already in the wanted state is left alone.
    forEachOwnedAttribute(AcDb::kForWrite, true, [erasing](AcDbEntity* attribute) {
        if (attribute->isErased() != static_cast<bool>(erasing)) attribute->erase(erasing);
    });
    return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus AcDbBlockReference::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const {
    Acad::ErrorStatus es = AcDbEntity::deepClone(owner, clone, idMap, isPrimary);
    return es == Acad::eOk && clone ? cloneAttributes(clone, idMap, false) : es;
}

Acad::ErrorStatus AcDbBlockReference::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    AcDbObject* into = AcDbObject::cast(owner);
    // The block is mapped before the base class clones, so the pair for the block's id is already
    // in the mapping by then. An owner that is not a database object gives no destination, and no
    // block is brought along.
    if (into) mapBlockInto(blockTableRecord(), into->database(), idMap);
    Acad::ErrorStatus es = AcDbEntity::wblockClone(owner, clone, idMap, isPrimary);
    return es == Acad::eOk && clone ? cloneAttributes(clone, idMap, true) : es;
}

// The clone owns clones of the attributes, never the source's: its list is
// made here rather than left to the translation of ids.
Acad::ErrorStatus AcDbBlockReference::cloneAttributes(AcDbObject* clone, AcDbIdMapping& idMap, bool wblock) const {
    AcDbBlockReference* ref = AcDbBlockReference::cast(clone);
    if (!ref) return Acad::eOk;
    ref->m_attributes.clear();
    Acad::ErrorStatus result = Acad::eOk;
    forEachOwnedAttribute(AcDb::kForRead, false, [&](AcDbEntity* attribute) {
        AcDbObject* copy = nullptr;
        Acad::ErrorStatus es = wblock ? attribute->wblockClone(ref, copy, idMap, false)
                                      : attribute->deepClone(ref, copy, idMap, false);
        if (es != Acad::eOk) result = es;
        if (!copy) return;
        AcDbEntity* ent = AcDbEntity::cast(copy);
        // Into another drawing the attribute takes its layer there by name
        // (the drawing has the reference's, which went over by name), or "0".
        if (ent && ent->database() != database()) {
            const ACHAR* layer = attribute->layer();
            if (!layer || ent->setLayer(layer) != Acad::eOk)
                if (!ref->layer() || ent->setLayer(ref->layer()) != Acad::eOk) ent->setLayer(L"0");
        }
        ref->m_attributes.push_back(copy->objectId());
        copy->close();
    });
    return result;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The image of the X axis gives both the factor and the turn. For a matrix that doubles and
    // makes a quarter turn, X becomes (0,2,0): its length multiplies all three factors by 2, and
    // atan2(2, 0) adds pi/2 to the rotation. When X is flattened to length 0, the position still
    // moves but scale and rotation stay.
    AcGeVector3d x = AcGeVector3d::kXAxis;
    x.transformBy(xform);
    m_position.transformBy(xform);
    double factor = x.length();
    if (usableFactor(factor)) {
        const AcGeScale3d was = scale();
        setScale(AcGeScale3d(was.sx * factor, was.sy * factor, was.sz * factor));
        m_rotation += std::atan2(x.y, x.x);
    }
    forEachOwnedAttribute(AcDb::kForWrite, false, [&xform](AcDbEntity* attribute) { attribute->transformBy(xform); });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    HostBlockLevel level;
    if (!level.entered()) return Acad::eInvalidExtents;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockTableRecord(), AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return Acad::eInvalidExtents;
    AcGeMatrix3d xform = blockTransform();
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk && it != nullptr) {
        for (; !it->done() && level.take(); it->step()) {
            AcDbEntity* ent = nullptr;
            if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            if (shownInReferences(ent) && ent->getGeomExtents(box) == Acad::eOk && !box.isEmpty()) {
                const AcGePoint3d& a = box.minPoint();
                const AcGePoint3d& b = box.maxPoint();
                // All eight corners are mapped, since after a turn the two extreme points no
                // longer bound the box. The bits of i choose the side on each axis: 5 is binary
                // 101, so maximum x, minimum y and maximum z. The result can exceed the geometry:
                // the box of a circle of radius 1, turned by 45 degrees, reaches about 1.414 from
                // the centre.
                for (int i = 0; i < 8; ++i) {
                    AcGePoint3d corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
                    extents.addPoint(corner.transformBy(xform));
                }
            }
            ent->close();
        }
        delete it;
    }
    block.close();
    forEachOwnedAttribute(AcDb::kForRead, false, [&extents](AcDbEntity* attribute) {
        AcDbExtents box;
        if (attribute->getGeomExtents(box) == Acad::eOk && !box.isEmpty()) extents.addExt(box);
    });
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}


Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The order of these fields is a contract with dwgInFields. The id is written as held, without
    // a lookup, and the name beside it, so a reference still waiting for its block keeps that
    // state through a round trip.
    filer->writeHardPointerId(m_block);
    filer->writeString(m_readName.c_str());
    filer->writePoint3d(m_position);
    const AcGeScale3d factors = scale();
    filer->writeDouble(factors.sx);
    filer->writeDouble(factors.sy);
    filer->writeDouble(factors.sz);
    filer->writeDouble(m_rotation);
    filer->writeInt32(static_cast<Adesk::Int32>(m_attributes.size()));
    for (const AcDbObjectId& id : m_attributes) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // The fields are read into locals and handed to the members only if the filer is still good at
    // the end, so a record that breaks off does not leave this class's members half replaced.
    AcDbObjectId block;
    ACHAR* name = nullptr;
    AcGePoint3d position;
    double sx = 1, sy = 1, sz = 1, rotation = 0;
    filer->readHardPointerId(&block);
    filer->readString(&name);
    filer->readPoint3d(&position);
    filer->readDouble(&sx);
    filer->readDouble(&sy);
    filer->readDouble(&sz);
    filer->readDouble(&rotation);
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // A count outside 0 to 1048576 turns the filer's status bad, which keeps the loop from running
    // and the members from being set. The loop also tests the status before each id, so a count
    // larger than the data ends after the first failed read.
    if (filer->filerStatus() == Acad::eOk && (count < 0 || count > kMaxFiledAttributes))
        filer->setFilerStatus(Acad::eInvalidInput);
    std::vector<AcDbObjectId> attributes;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        filer->readHardOwnershipId(&id);
        attributes.push_back(id);
    }
    if (filer->filerStatus() == Acad::eOk) {
        m_attributes = std::move(attributes);
        m_block = block;
        m_readName = name;
        m_position = position;
        if (usableFactor(sx) && usableFactor(sy) && usableFactor(sz)) setScale(AcGeScale3d(sx, sy, sz));
        m_rotation = rotation;
    }
    acutDelString(name);
    return filer->filerStatus();
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kBlockReferenceGroups(L"AcDbBlockReference", {2, 10, 41, 42, 43, 50, 66});

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockReference");
    if (hasAttributes()) filer->writeInt16(static_cast<AcDb::DxfCode>(66), 1);
    filer->writeString(static_cast<AcDb::DxfCode>(2), blockName().c_str());
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    const AcGeScale3d factors = scale();
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), factors.sx);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), factors.sy);
    filer->writeDouble(static_cast<AcDb::DxfCode>(43), factors.sz);
    // The angle is held in radians and filed in degrees, and dxfInFields converts it back: pi/2 is
    // written as 90.
    filer->writeDouble(static_cast<AcDb::DxfCode>(50), m_rotation * 180.0 / M_PI);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbBlockReference")) return filer->filerStatus();
    resbuf rb;
    double factors[3] = {1.0, 1.0, 1.0};
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        switch (rb.restype) {
        case 2:
            m_readName = rb.resval.rstring;
            // The id is cleared along with the new name, as blockTableRecord would otherwise go on
            // answering the block held before.
            m_block = AcDbObjectId();
            break;
        case 10:
            m_position = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            break;
        case 41: case 42: case 43:
            // Group 42 lands at index 1, the Y factor, and a group the file omits leaves its 1.
            // The three are gathered first because they are tested as a set: 2, 0 and 1 are
            // dropped together, and the scale held before remains.
            factors[rb.restype - 41] = rb.resval.rreal;
            break;
        case 50:
            m_rotation = rb.resval.rreal * M_PI / 180.0;
            break;
        default:
            break;
        }
    }
    if (usableFactor(factors[0]) && usableFactor(factors[1]) && usableFactor(factors[2]))
        setScale(AcGeScale3d(factors[0], factors[1], factors[2]));
    // Block records come before the entities in a drawing file.
    AcDbBlockTable* table = nullptr;
    if (!m_readName.empty() && filer->database() &&
        filer->database()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId id;
        // Found, the block names itself: the name read is not kept.
        if (table->getAt(m_readName.c_str(), id) == Acad::eOk) {
            m_block = id;
            m_readName = HostTextString();
        }
        table->close();
    }
    return filer->filerStatus();
}
