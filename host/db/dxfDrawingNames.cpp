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
    // The host's entities, each under the record type other readers know
    // (the polyface mesh and the 2D and 3D polylines as a POLYLINE head; its VERTEX and SEQEND records
    // are the drawing writer's and reader's, and a MESH record of an older
    // save still reads as a mesh).
    {ACRX_T("AcDbLine"), ACRX_T("LINE")},
    {ACRX_T("AcDbSolid"), ACRX_T("SOLID")},
    {ACRX_T("AcDbFace"), ACRX_T("3DFACE")},
    {ACRX_T("AcDbPolyFaceMesh"), ACRX_T("POLYLINE")},
    {ACRX_T("AcDbPolyFaceMesh"), ACRX_T("MESH")},
    {ACRX_T("AcDb2dPolyline"), ACRX_T("POLYLINE")},
    {ACRX_T("AcDb3dPolyline"), ACRX_T("POLYLINE")},
    {ACRX_T("AcDbText"), ACRX_T("TEXT")},
    {ACRX_T("AcDbMText"), ACRX_T("MTEXT")},
    {ACRX_T("AcDbAttributeDefinition"), ACRX_T("ATTDEF")},
    // A block reference's attributes follow it (and its SEQEND ends them).
    {ACRX_T("AcDbAttribute"), ACRX_T("ATTRIB")},
    {ACRX_T("AcDbBlockReference"), ACRX_T("INSERT")},
    {ACRX_T("AcDbPoint"), ACRX_T("POINT")},
    {ACRX_T("AcDbCircle"), ACRX_T("CIRCLE")},
    {ACRX_T("AcDbArc"), ACRX_T("ARC")},
    {ACRX_T("AcDbPolyline"), ACRX_T("LWPOLYLINE")},
    // The host's other objects.
    {ACRX_T("AcDbGroup"), ACRX_T("GROUP")},
    {ACRX_T("AcDbSortentsTable"), ACRX_T("SORTENTSTABLE")},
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
    // Host classes the list does not name (added to the host later) are still
    // found by their DXF names.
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
