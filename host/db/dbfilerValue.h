// One result-buffer value through a DWG filer, by the kind of its group code:
// the element format shared by xrecord chains and extended data.
#pragma once
#include "db/dbfiler.h"
#include "ut/resbuf.h"

namespace dbimpl {
void writeRbValue(AcDbDwgFiler* filer, const resbuf* rb);
// Fills the value of rb, whose restype is already set.
void readRbValue(AcDbDwgFiler* filer, resbuf* rb);
}  // namespace dbimpl
