// Hooks between the class table and the rest of the run-time layer.
#pragma once
#include <functional>
#include "rx/rxobject.h"

// Called when a descriptor enters or leaves the class table, so that the
// "ClassDictionary" of the system registry mirrors it.
void hostClassAdded(AcRxClass* cls);
void hostClassRemoved(AcRxClass* cls);

// Called when a descriptor is about to be deleted, while its class's code is
// still loaded: the database turns the class's objects into raw records.
ARXHOST_API void hostAddClassRemovedHook(std::function<void(AcRxClass* cls)> hook);

// Replaces the process exit of acrx_abort (tests observe the message). The
// handler must not return normally; a test handler throws.
typedef void (*AcRxAbortHandler)(const ACHAR* message);
ARXHOST_API void hostSetAbortHandler(AcRxAbortHandler handler);
