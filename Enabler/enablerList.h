// The loader's list file ListABC.ini: plain lines, no sections or keys. A
// line is empty (skipped), a block line ("#" and the name of a block drawing
// of the symbol folder) or a module line (the file name of a module in the
// module folder). What the loader would refuse to act on is kept as a
// skipped line with its reason, so the command can say what it left out.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "win/wintypes.h"

// The list is read through a buffer of 512 characters: a longer line is
// skipped whole rather than read in pieces.
constexpr size_t kEnablerMaxLineLength = 511;

struct EnablerListLine {
    enum Kind { kModule, kBlock, kSkipped };
    Kind kind = kSkipped;
    int lineNumber = 0;     // from 1
    std::wstring text;      // module: the line as read (trailing white space off); block: the name
    std::wstring reason;    // skipped: why
};

// Every non-empty line in file order. Bytes are UTF-8; a byte that is not
// reads as its Latin-1 character.
std::vector<EnablerListLine> parseEnablerList(std::string_view bytes);
// False when the file cannot be opened (lines untouched).
bool readEnablerListFile(const ACHAR* path, std::vector<EnablerListLine>& lines);
