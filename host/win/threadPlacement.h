// Where a helper thread runs. A thread that works beside the one that started
// it (reading tags while the other makes objects, writing while the other
// formats) starts on its starter's processor and, handing work back and
// forth, stays there for milliseconds before the system spreads them: for a
// small drawing that is most of the time the two could have run side by side.
#pragma once
#include "ut/adesk.h"

// The processor the calling thread runs on now; -1 when it cannot be told.
ARXHOST_API int hostCurrentProcessor();
// Keeps the calling thread off that processor (any other it may use is
// fine); nothing changes when it is the only one or processor is -1.
ARXHOST_API void hostKeepOffProcessor(int processor);
