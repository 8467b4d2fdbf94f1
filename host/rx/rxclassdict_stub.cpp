// Placeholder until the system registry mirrors the class table.
#include "rx/rxclass_impl.h"
void hostClassAdded(AcRxClass*) {}
void hostClassRemoved(AcRxClass*) {}
