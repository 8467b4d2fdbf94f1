// The preset file AUSSPVORVALS.VAL of the installation (COM\SM): one number
// a line, looked at by every build of a recess part and read again whenever
// it or the installation folder changed. The meaning of the
// entries belongs to the recess part builders; the sixth, for example,
// chooses the closed form of the body when it is 1.
#pragma once
#include <cstddef>

#include "mfc/afxcoll.h"
#include "ut/adesk.h"

#define RECESS_PRESET_FILE ACRX_T("AUSSPVORVALS.VAL")
// After a successful read the list holds at least this many entries.
constexpr int kRecessPresetMinimum = 6;

// Reads the installation's preset file into the list: 1 when read; -1 when
// the file is not there ("Cannot find AUSSPVOR.VAL !" on the command line) or
// cannot be opened, the list untouched then.
int readRecessPresets(CWordArray& presets);
// While one lives, presets found as read are answered without a look at the
// file: the parts of one drawing read are rebuilt against one state of it,
// and a look per part was a good part of the open of a large drawing.
class zarnRecessPresetsHold {
public:
    zarnRecessPresetsHold();
    ~zarnRecessPresetsHold();
    zarnRecessPresetsHold(const zarnRecessPresetsHold&) = delete;
    zarnRecessPresetsHold& operator=(const zarnRecessPresetsHold&) = delete;
};
// The same for a file named by its path (no message for a missing file).
int readRecessPresetsFile(const ACHAR* path, CWordArray& presets);
// The list from the file's bytes: one entry per line read, the low 16 bits of
// the line's leading (optionally signed) decimal number; a read that does not
// begin with a number repeats the entry before it (0 first). Padded to six
// entries: 3rd, 4th and 5th with 1, 6th with 0, those between with 0.
void parseRecessPresets(const char* data, std::size_t size, CWordArray& presets);
