// String values of the current user's registry as the settings pages keep
// them: read whole, whatever their length (a folder of any length the file
// system takes comes back as it was written), written as REG_SZ with their
// terminating zero, so a reader of any kind finds a terminated text.
#pragma once
#include "mfc/cstring.h"
#include "win/registry.h"

// 1 and the value (up to its first zero) when the key opens for reading and
// the value is a string; otherwise 0 and value unchanged.
int readRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, CString& value);
// Creates or opens the key (full access) and sets the value; a failure is
// not reported.
void writeRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, const ACHAR* value);
