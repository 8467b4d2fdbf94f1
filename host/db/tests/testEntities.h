// Small entities for the database tests: one that files a point, a number and
// a text and undoes through full snapshots, one that records its moves as
// partial-undo records.
#pragma once
#include <string>

#include "db/db.h"

class TestPointEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestPointEntity);
    TestPointEntity() { ++constructions; }
    static int constructions;
    // Transformations of a copy in no drawing (a trial copy) since the last reset.
    static int detachedTransforms;

    AcGePoint3d position() const { assertReadEnabled(); return m_pos; }
    void setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_pos = p; }
    Adesk::Int32 count() const { return m_count; }
    void setCount(Adesk::Int32 n) { assertWriteEnabled(); m_count = n; }
    std::wstring label() const { return m_label; }
    // An entity labelled "fixed" refuses every transformation.
    void setLabel(const std::wstring& t) { assertWriteEnabled(); m_label = t; }
    // Another object this one refers to (filed as a hard pointer).
    AcDbObjectId reference() const { return m_ref; }
    void setReference(AcDbObjectId id) { assertWriteEnabled(); m_ref = id; }
    // The filer type of the last dwgInFields (-1 before any).
    int lastReadFiler = -1;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&, AcDbIntArray&) const override;

private:
    AcGePoint3d m_pos;
    Adesk::Int32 m_count = 0;
    std::wstring m_label;
    AcDbObjectId m_ref;
};

// Moves are undone through its own records: the class, opcode 555 and the offset.
class TestPartialEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestPartialEntity);
    AcGePoint3d position() const { return m_pos; }
    int partialUndos = 0;

    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcGePoint3d m_pos;
};
