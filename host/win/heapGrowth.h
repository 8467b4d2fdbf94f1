// A large drawing fills the heap with many small objects, and touching each
// fresh page of it costs a fault. Where the system gives huge pages to
// memory that asks for them (transparent huge pages in "madvise" mode), the
// heap that grows while a large drawing is read asks for them: a fault per
// 2 MB instead of per 4 KB.
#pragma once
#include <cstdint>
#include "ut/adesk.h"

// Before a drawing file of this many bytes is read: from a size on that is
// worth it, the heap grows in larger steps and its growth is advised from
// then on, for the rest of the session.
ARXHOST_API void hostExpectHeapGrowth(uint64_t bytes);
// Now and then while reading: the heap grown since the last call asks for
// huge pages. Costs a comparison when the heap did not grow.
ARXHOST_API void hostAdviseHeapGrowth();
