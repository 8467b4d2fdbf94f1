// The line reads of the recess text files (the preset file and the value
// file): a file opened as text and read with a buffer of 80 wide characters,
// so one read takes at most 79 characters and a longer line arrives as
// several reads. The files' bytes are UTF-8 (a stray byte stands for its
// Latin-1 letter, as older files were written); CR LF counts as one line end.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ut/adesk.h"

constexpr std::size_t kRecessLineBuffer = 80;  // 79 characters and the terminator

// The reads, in order; each keeps its line end when the read reached it.
std::vector<std::wstring> splitRecessLineReads(const char* data, std::size_t size);

// The whole file, read as a settings file of the host (a regular file of at
// most 1 MB); false when it cannot be opened or read. A file the host
// refuses (a pipe, a device, a file too large) is also reported on the
// command line with the reason, since it is there but can never be read.
bool readRecessFileBytes(const ACHAR* path, std::string& bytes);
