#include "db/dxfDrawingNames.h"

#include <cwchar>

#include "rx/rxdict.h"

const DxfTableKind kDxfTables[9] = {
    {ACRX_T("VPORT"), ACRX_T("VPORT"), nullptr},
    {ACRX_T("LTYPE"), ACRX_T("LTYPE"), ACRX_T("AcDbLinetypeTableRecord")},
    {ACRX_T("LAYER"), ACRX_T("LAYER"), ACRX_T("AcDbLayerTableRecord")},
    {ACRX_T("STYLE"), ACRX_T("STYLE"), ACRX_T("AcDbTextStyleTableRecord")},
    {ACRX_T("VIEW"), ACRX_T("VIEW"), nullptr},
    {ACRX_T("UCS"), ACRX_T("UCS"), nullptr},
    {ACRX_T("APPID"), ACRX_T("APPID"), ACRX_T("AcDbRegAppTableRecord")},
    {ACRX_T("DIMSTYLE"), ACRX_T("DIMSTYLE"), nullptr},
    {ACRX_T("BLOCK_RECORD"), ACRX_T("BLOCK_RECORD"), ACRX_T("AcDbBlockTableRecord")},
};

const ACHAR* const kDxfHostHeaderVariables[11] = {
    ACRX_T("$ACADVER"), ACRX_T("$DWGCODEPAGE"), ACRX_T("$HANDSEED"), ACRX_T("$INSUNITS"),
    ACRX_T("$LUNITS"),  ACRX_T("$TEXTSIZE"),    ACRX_T("$LTSCALE"),  ACRX_T("$SORTENTS"),
    ACRX_T("$CLAYER"),  ACRX_T("$CELTYPE"),     ACRX_T("$TEXTSTYLE"),
};

bool dxfIsHostHeaderVariable(const std::wstring& name) {
    for (const ACHAR* v : kDxfHostHeaderVariables)
        if (name == v) return true;
    return false;
}

namespace {
struct HostRecord {
    const ACHAR* className;
    const ACHAR* recordType;
};
const HostRecord kHostRecords[] = {
    {ACRX_T("AcDbDictionary"), ACRX_T("DICTIONARY")},
    {ACRX_T("AcDbXrecord"), ACRX_T("XRECORD")},
    {ACRX_T("AcDbBlockTableRecord"), ACRX_T("BLOCK_RECORD")},
    {ACRX_T("AcDbLayerTableRecord"), ACRX_T("LAYER")},
    {ACRX_T("AcDbLinetypeTableRecord"), ACRX_T("LTYPE")},
    {ACRX_T("AcDbTextStyleTableRecord"), ACRX_T("STYLE")},
    {ACRX_T("AcDbRegAppTableRecord"), ACRX_T("APPID")},
};
}  // namespace

const ACHAR* dxfHostRecordType(const AcRxClass* cls) {
    if (!cls || !cls->name()) return nullptr;
    for (const HostRecord& r : kHostRecords)
        if (wcscmp(cls->name(), r.className) == 0) return r.recordType;
    return nullptr;
}

AcRxClass* dxfHostClassOfRecord(const ACHAR* recordType) {
    if (!recordType) return nullptr;
    for (const HostRecord& r : kHostRecords)
        if (wcscmp(recordType, r.recordType) == 0) return acrxFindClass(r.className);
    // The host's other classes (its entities) are found by their DXF names.
    AcRxDictionary* classes = acrxClassDictionary();
    if (!classes) return nullptr;
    AcRxClass* found = nullptr;
    AcRxDictionaryIterator* it = classes->newIterator();
    for (; it && !it->done() && !found; it->next()) {
        AcRxClass* cls = AcRxClass::cast(it->object());
        if (cls && cls->dxfName() && wcscmp(cls->dxfName(), recordType) == 0 && !dxfIsCustomClass(cls) &&
            wcsncmp(cls->name(), ACRX_T("AcDb"), 4) == 0)
            found = cls;
    }
    delete it;
    return found;
}

bool dxfIsCustomClass(const AcRxClass* cls) {
    if (!cls || !cls->name()) return false;
    // The host's own classes are the AcDb ones; modules bring every other.
    return wcsncmp(cls->name(), ACRX_T("AcDb"), 4) != 0 && wcsncmp(cls->name(), ACRX_T("DxfRaw"), 6) != 0;
}
