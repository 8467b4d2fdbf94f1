// Which filer types carry what: the module's entities file their fields for
// files, copies, undo, paging and clones, and their representation only for
// in-memory copies and clones.
#pragma once
#include "db/dbid.h"

inline bool zarnFilesFields(AcDb::FilerType t) {
    return t == AcDb::kFileFiler || t == AcDb::kCopyFiler || t == AcDb::kUndoFiler ||
           t == AcDb::kPageFiler || t == AcDb::kDeepCloneFiler || t == AcDb::kWblockCloneFiler;
}

// Copies and clones: the copy lives in this process next to its source.
inline bool zarnIsCopyFiler(AcDb::FilerType t) {
    return t == AcDb::kCopyFiler || t == AcDb::kDeepCloneFiler || t == AcDb::kWblockCloneFiler;
}
