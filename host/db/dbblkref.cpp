#include "db/dbblkref.h"

#include <cmath>

#include "db/dbblocknesting.h"
#include "db/dbdatabase.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ut/resbuf.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, 0, 0, 0, INSERT, ObjectDBX Classes)

namespace {
struct RegisterBlockReference {
    RegisterBlockReference() { AcDbBlockReference::rxInit(); }
} g_registerBlockReference;

bool usableFactor(double f) { return std::isfinite(f) && f != 0.0; }

// The block a reference places, in the destination of a wblock clone. It is
// mapped before its entities are copied, so a block met again is copied once.
void mapBlockInto(AcDbObjectId source, AcDbDatabase* dest, AcDbIdMapping& idMap) {
    if (source.isNull() || dest == nullptr || source.database() == dest) return;
    AcDbIdPair known(source, AcDbObjectId(), false);
    if (idMap.compute(known)) return;
    HostBlockLevel level;
    if (!level.entered()) return;
    AcDbObjectPointer<AcDbBlockTableRecord> block(source, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return;
    AcDbObjectPointer<AcDbBlockTable> table(dest->blockTableId(), AcDb::kForWrite);
    if (table.openStatus() != Acad::eOk) return;
    AcDbObjectId id;
    if (table->getAt(block->name(), id) == Acad::eOk) {
        idMap.assign(AcDbIdPair(source, id, false));
        return;
    }
    AcDbObjectPointer<AcDbBlockTableRecord> copy(new AcDbBlockTableRecord());
    copy->setName(block->name());
    copy->setOrigin(block->origin());
    if (table->add(id, copy.object()) != Acad::eOk) return;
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
}  // namespace

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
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
    m_readName.clear();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
    if (!usableFactor(scale.sx) || !usableFactor(scale.sy) || !usableFactor(scale.sz)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_scale = scale;
    return Acad::eOk;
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
    scale.entry[0][0] = m_scale.sx;
    scale.entry[1][1] = m_scale.sy;
    scale.entry[2][2] = m_scale.sz;
    return AcGeMatrix3d::translation(m_position - AcGePoint3d::kOrigin) *
           AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
           AcGeMatrix3d::translation(AcGePoint3d::kOrigin - base);
}

std::wstring AcDbBlockReference::blockName() const {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockTableRecord(), AcDb::kForRead) != Acad::eOk) return m_readName;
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
    wd->geometry().pushModelTransform(blockTransform());
    for (; !it->done() && level.take(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        const bool stop = wd->geometry().draw(ent);
        ent->close();
        if (stop) break;
    }
    wd->geometry().popModelTransform();
    delete it;
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    AcGeVector3d x = AcGeVector3d::kXAxis;
    x.transformBy(xform);
    m_position.transformBy(xform);
    double factor = x.length();
    if (usableFactor(factor)) {
        m_scale = AcGeScale3d(m_scale.sx * factor, m_scale.sy * factor, m_scale.sz * factor);
        m_rotation += std::atan2(x.y, x.x);
    }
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
            if (ent->getGeomExtents(box) == Acad::eOk && !box.isEmpty()) {
                const AcGePoint3d& a = box.minPoint();
                const AcGePoint3d& b = box.maxPoint();
                for (int i = 0; i < 8; ++i) {
                    AcGePoint3d corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
                    extents.addPoint(corner.transformBy(xform));
                }
            }
            ent->close();
        }
        delete it;
    }
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    AcDbObject* into = AcDbObject::cast(owner);
    if (into) mapBlockInto(blockTableRecord(), into->database(), idMap);
    return AcDbEntity::wblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeHardPointerId(m_block);
    filer->writeString(m_readName.c_str());
    filer->writePoint3d(m_position);
    filer->writeDouble(m_scale.sx);
    filer->writeDouble(m_scale.sy);
    filer->writeDouble(m_scale.sz);
    filer->writeDouble(m_rotation);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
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
    if (filer->filerStatus() == Acad::eOk) {
        m_block = block;
        m_readName = name ? name : L"";
        m_position = position;
        if (usableFactor(sx) && usableFactor(sy) && usableFactor(sz)) m_scale = AcGeScale3d(sx, sy, sz);
        m_rotation = rotation;
    }
    acutDelString(name);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockReference");
    filer->writeString(static_cast<AcDb::DxfCode>(2), blockName().c_str());
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_scale.sx);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), m_scale.sy);
    filer->writeDouble(static_cast<AcDb::DxfCode>(43), m_scale.sz);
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
            m_readName = rb.resval.rstring ? rb.resval.rstring : L"";
            m_block = AcDbObjectId();
            break;
        case 10:
            m_position = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            break;
        case 41: case 42: case 43:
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
        m_scale = AcGeScale3d(factors[0], factors[1], factors[2]);
    // Block records come before the entities in a drawing file.
    AcDbBlockTable* table = nullptr;
    if (!m_readName.empty() && filer->database() &&
        filer->database()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId id;
        if (table->getAt(m_readName.c_str(), id) == Acad::eOk) m_block = id;
        table->close();
    }
    return filer->filerStatus();
}
