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
    std::wstring text;      // module: the line as read (trailing white space off); block: the name;
                            // skipped: what shows the line (control characters escaped)
    std::wstring reason;    // skipped: why
};

// Every non-empty line in file order. Bytes are UTF-8 (a byte-order mark at
// the start, as Windows editors write it, is no part of the first line); a
// byte that is not reads as its Latin-1 character. A line holding a control
// character other than a tab, also at its start, is skipped; its text then
// shows those characters escaped ("\f", "\x{1b}").
std::vector<EnablerListLine> parseEnablerList(std::string_view bytes);
// False with the reason in error when the file cannot be opened or the host
// refuses it as a list file (a regular file of at most 1 MB); lines untouched.
bool readEnablerListFile(const ACHAR* path, std::vector<EnablerListLine>& lines, std::wstring* error = nullptr);
