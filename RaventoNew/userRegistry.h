// String values of the current user's registry as the settings pages keep
// them: read through a buffer of 255 characters (a longer value counts as
// unreadable), written as REG_SZ with their terminating zero, so a reader of
// any kind finds a terminated text.
#pragma once
#include "mfc/cstring.h"
#include "win/registry.h"

// The read buffer of the pages' registry values, in characters.
constexpr DWORD kUserRegistryReadChars = 255;

// 1 and the value when the key opens for reading and the value is a string
// that fits the buffer; otherwise 0 and value unchanged. Always terminated.
int readRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, CString& value);
// Creates or opens the key (full access) and sets the value; a failure is
// not reported.
void writeRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, const ACHAR* value);
