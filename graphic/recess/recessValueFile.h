// The value file AUS_VAL_CUS.VAL of the installation (COM\SM): named
// sections of text lines for the recess labels. A section starts at a line
// that, trimmed, reads "[name]" and ends at a line whose first two
// characters are "$$"; lines before the first header and between sections
// are ignored. Lines are read 79 characters at a time (recessTextLines.h).
#pragma once
#include <cstddef>

#include "mfc/afxcoll.h"
#include "ut/adesk.h"

#define RECESS_VALUE_FILE ACRX_T("AUS_VAL_CUS.VAL")

// The section's lines, trimmed, from the installation's value file: 1 when
// the file was read (the array empty when the section is absent); 0 when the
// file is not there ("Cannot find ZARNPad.exe !" on the command line); -1
// when it cannot be opened ("cannot open file <path>"). The array is emptied
// first in every case.
int readValueSection(const ACHAR* section, CStringArray& lines);
// The same for a file named by its path; 0 for a null path, -1 when it
// cannot be opened. No messages.
int readValueSectionFile(const ACHAR* path, const ACHAR* section, CStringArray& lines);
// The section's lines from the file's bytes (the array emptied first).
void parseValueSection(const char* data, std::size_t size, const ACHAR* section, CStringArray& lines);
