// AcDbSortentsTable: the draw order of a block's entities, kept in the
// block's extension dictionary under "ACAD_SORTENTS". Entities it does not
// list are drawn in the block's order, before (below) the listed ones.
#pragma once
#include "db/dbobject.h"

class ARXHOST_API AcDbSortentsTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSortentsTable);
    AcDbSortentsTable() = default;

    AcDbObjectId blockId() const { return m_block; }
    Acad::ErrorStatus setBlockId(AcDbObjectId id);
    // Top is drawn last. Ids that are no entities of the block are refused (eInvalidInput, nothing moved).
    Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ids);
    // The block's entities (not erased) in drawing order.
    Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbSortentsTable", 330 the block, then per listed entity 331 the
    // entity and 5 its place as a sort handle (1, 2, ...).
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    bool checkIds(const AcDbObjectIdArray& ids) const;
    AcDbObjectId m_block;
    AcDbObjectIdArray m_order;  // listed entities, bottom first
};
