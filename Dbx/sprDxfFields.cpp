/*
 * Steps through the DXF items of an object one at a time, turns handle items into object ids and
 * reports a bad group through the filer.
 */
#include "Dbx/sprDxfFields.h"

#include "db/dbxdata.h"

bool sprNextDxfItem(AcDbDxfFiler* filer, resbuf& item) {
    if (filer->filerStatus() != Acad::eOk || filer->atEndOfObject()) return false;
    item = resbuf{};
    if (filer->readItem(&item) != Acad::eOk) return false;
    return true;
}

AcDbObjectId sprDxfItemId(const resbuf& item) {
    AcDbObjectId id;
    // Handle groups only; a zero handle keeps the id null.
    if (item.restype >= 320 && item.restype <= 369 && (item.resval.rlname[0] != 0 || item.resval.rlname[1] != 0))
        acdbGetObjectId(id, item.resval.rlname);
    return id;
}

Acad::ErrorStatus sprDxfFail(AcDbDxfFiler* filer, const ACHAR* what, int code) {
    filer->setError(Acad::eInvalidDxfCode, L"\nError: %ls (group %d)", what, code);
    return filer->filerStatus();
}

