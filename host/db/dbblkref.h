// AcDbBlockReference (INSERT): a placement of a block definition, with its
// insertion point, scale factors and rotation about the world Z axis.
#pragma once
#include <string>
#include "db/dbentity.h"
#include "ge/gescl3d.h"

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
    AcGeScale3d scaleFactors() const { assertReadEnabled(); return m_scale; }
    // Factors of 0 are refused (eInvalidInput): the block would vanish.
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { assertReadEnabled(); return m_rotation; }
    Acad::ErrorStatus setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; return Acad::eOk; }
    AcGeVector3d normal() const { return AcGeVector3d::kZAxis; }
    // Block coordinates to world: moves the block's base point to the
    // position after scaling and rotating about it.
    AcGeMatrix3d blockTransform() const;

    // Into another database the block comes along: that database's block of
    // the name when it has one, else a copy of the definition (and of the
    // blocks its references place).
    Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                  Adesk::Boolean isPrimary = true) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbBlockReference", 2 block name, 10 position, 41/42/43 scale, 50 rotation.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    std::wstring blockName() const;
    mutable AcDbObjectId m_block;
    std::wstring m_readName;  // the name a file gave, until the block is found
    AcGePoint3d m_position;
    AcGeScale3d m_scale{1.0, 1.0, 1.0};
    double m_rotation = 0.0;
};
