// Whether a loaded module is one of the suite's language resource modules:
// such a module exports "DIIMain", whose answer carries the suite's language
// mark in its low 16 bits.
#pragma once
#include "win/wintypes.h"

// The mark the language modules answer in the low 16 bits of DIIMain.
constexpr unsigned int kZarnLanguageMark = 0x5A52u;

// A null handle shows the message box "hInstance" and answers false. The
// out value is formed from the answer and a random number; nothing depends
// on it.
bool zarnIsLanguageDLL(HINSTANCE module, unsigned int* out);
