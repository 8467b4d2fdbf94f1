// Folder watches: whether the names a folder holds may have changed since
// they were read, answered from the kernel's change queue by one look
// instead of a walk of the folder's path. The module loader asks this at
// every lookup, also for a module that is not there (the graphic module asks
// for one such at every part it builds).
#pragma once
#include <cstdint>
#include <string>
#include "ut/adesk.h"

// A stamp of the folder's names. The same stamp again means that since it
// was first answered no name in the folder was made, removed or renamed, and
// neither the folder nor a folder on its path was renamed, removed or put in
// another's place, and nothing was mounted or unmounted: a listing read after
// the first answer still holds. A stamp is never answered for a second state.
// 0 when the folder is not watched: it is missing, its path is not plain
// ("/a/b") or passes a link, it lies on a file system that may be changed
// from elsewhere unseen (a network share), or no watch could be had. The
// caller then looks at the folder itself.
ARXHOST_API uint64_t hostFolderStamp(const std::string& folder);
// Drops every watch and stamp (the host's reset between tests).
ARXHOST_API void hostForgetFolderWatches();
