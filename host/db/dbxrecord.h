// AcDbXrecord: a dictionary entry holding a result-buffer chain of DXF
// group codes.
#pragma once
#include "db/dbobject.h"

namespace AcDb {
enum XrecordMergeStyle { kXrecIgnore = 1, kXrecReplace = 2, kXrecMangleName = 3 };
}

class ARXHOST_API AcDbXrecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord);
    AcDbXrecord();
    ~AcDbXrecord() override;

    // A copy of the chain; the caller frees it with acutRelRb (null for an empty record).
    Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the chain by a copy of the given one. Refused (eInvalidResBuf,
    // the old chain kept) when an element has a group code an xrecord cannot
    // hold or a value its kind cannot have (a null text), or when the host
    // switch hostSetXrecordRefusal is on.
    Acad::ErrorStatus setFromRbChain(const resbuf& pRb, AcDbDatabase* auxDb = nullptr);
    bool isXlateReferences() const;
    void setXlateReferences(bool translate);
    AcDb::XrecordMergeStyle mergeStyle() const;
    void setMergeStyle(AcDb::XrecordMergeStyle style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    resbuf* m_chain = nullptr;
    bool m_xlate = false;
    AcDb::XrecordMergeStyle m_merge = AcDb::kXrecIgnore;
};

// Not a host feature: while on, every setFromRbChain is refused, so callers'
// handling of a refused chain can be tested. Reset between tests.
ARXHOST_API void hostSetXrecordRefusal(bool refuse);
ARXHOST_API bool hostXrecordRefusal();
// Whether an xrecord element may carry this group code.
ARXHOST_API bool hostXrecordAcceptsGroup(int code);
