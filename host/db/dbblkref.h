// AcDbBlockReference (INSERT): a placement of a block definition, with its
// insertion point, scale factors and rotation about the world Z axis, and
// the attributes (AcDbAttribute) it owns.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "db/dbentity.h"
#include "db/dbtextString.h"
#include "ge/gescl3d.h"

class AcDbAttribute;

// A walk over ids (the attributes of a block reference); the caller deletes it.
class ARXHOST_API AcDbObjectIterator {
public:
    explicit AcDbObjectIterator(std::vector<AcDbObjectId> ids) : m_ids(std::move(ids)) {}
    void start() { m_at = 0; }
    bool done() const { return m_at >= m_ids.size(); }
    void step() { ++m_at; }
    AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_ids[m_at]; }

private:
    std::vector<AcDbObjectId> m_ids;
    size_t m_at = 0;
};

class ARXHOST_API AcDbBlockReference : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

    // The block definition; a reference read from a file finds it by name
    // in its own database once it is there.
    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const { assertReadEnabled(); return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }
    AcGeScale3d scaleFactors() const { assertReadEnabled(); return scale(); }
    // Factors of 0 are refused (eInvalidInput): the block would vanish.
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { assertReadEnabled(); return m_rotation; }
    Acad::ErrorStatus setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; return Acad::eOk; }
    AcGeVector3d normal() const { return AcGeVector3d::kZAxis; }
    // Block coordinates to world: moves the block's base point to the
    // position after scaling and rotating about it.
    AcGeMatrix3d blockTransform() const;

    // The attribute joins the reference's database, owned by it, and stays
    // open for write (the caller closes it). The reference must be in a
    // database and open for write; an attribute in a database is refused.
    Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
    Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
    // The attributes in their order (erased ones too; the caller deletes it).
    AcDbObjectIterator* attributeIterator() const;
    bool hasAttributes() const { return !m_attributes.empty(); }
    // What a reader uses: the attributes read into the database, which it
    // made owned by this reference.
    void hostTakeAttributes(std::vector<AcDbObjectId> ids);

    // Copies take copies of the attributes; erasing erases them too.
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = true) const override;

    // Into another database the block comes along: that database's block of
    // the name when it has one, else a copy of the definition (and of the
    // blocks its references place).
    Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                  Adesk::Boolean isPrimary = true) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbBlockReference", 66 1 when it has attributes, 2 block name,
    // 10 position, 41/42/43 scale, 50 rotation. The drawing writer follows
    // it with its ATTRIB records and a SEQEND.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    std::wstring blockName() const;
    // The attributes this reference in a database owns (an id whose object
    // is owned by another is passed over, so a stray copy never moves or
    // erases the attributes of the reference it came from).
    template <class Fn>
    void forEachOwnedAttribute(AcDb::OpenMode mode, bool openErased, Fn fn) const;
    Acad::ErrorStatus cloneAttributes(AcDbObject* clone, AcDbIdMapping& idMap, bool wblock) const;
    std::vector<AcDbObjectId> m_attributes;
    mutable AcDbObjectId m_block;
    HostTextString m_readName;  // the name a file gave, until the block is found
    AcGePoint3d m_position;
    // Most references place their block at its own size: other factors are held apart.
    AcGeScale3d scale() const { return m_scale ? *m_scale : AcGeScale3d(1.0, 1.0, 1.0); }
    void setScale(const AcGeScale3d& scale);
    std::unique_ptr<AcGeScale3d> m_scale;
    double m_rotation = 0.0;
};
