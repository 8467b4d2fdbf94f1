/*
 * Counts the cells a text shows in one left-to-right scan, then multiplies by the height, and for
 * single-line text by the width factor. The single-line scanner decodes percent codes; the
 * paragraph scanner resets its count at each line break and keeps the largest. No state is kept
 * between calls, and a null text counts zero cells.
 */
#include "db/dbtextwidth.h"

#include <algorithm>
#include <cwctype>

namespace {

bool isDigit(ACHAR c) { return c >= L'0' && c <= L'9'; }

}  // namespace

int hostTextCells(const ACHAR* text) {
    if (!text) return 0;
    int cells = 0;
    for (const ACHAR* p = text; *p;) {
        // Requiring p[2] keeps a trailing "%%" from being taken as a code; it counts as two plain
        // cells.
        if (p[0] == L'%' && p[1] == L'%' && p[2]) {
            const ACHAR code = static_cast<ACHAR>(std::towlower(static_cast<wint_t>(p[2])));
            if (code == L'u' || code == L'o') {
                p += 3;
                continue;
            }
            if (code == L'c' || code == L'd' || code == L'p' || code == L'%') {
                ++cells;
                p += 3;
                continue;
            }
            // The tests stop at the terminator: "%%065" is one cell, "%%06" falls through and
            // counts four.
            if (isDigit(p[2]) && isDigit(p[3]) && isDigit(p[4])) {
                ++cells;
                p += 5;
                continue;
            }
        }
        ++cells;
        ++p;
    }
    return cells;
}

double hostTextWidth(const ACHAR* text, double height, double widthFactor) {
    return hostTextCells(text) * height * widthFactor;
}

int hostMTextCells(const ACHAR* contents) {
    if (!contents) return 0;
    int widest = 0, line = 0;
    for (const ACHAR* p = contents; *p;) {
        if (p[0] == L'\\' && (p[1] == L'P' || p[1] == L'p')) {
            widest = std::max(widest, line);
            line = 0;
            p += 2;
            continue;
        }
        if (p[0] == L'\\' && (p[1] == L'\\' || p[1] == L'{' || p[1] == L'}')) {
            ++line;
            p += 2;
            continue;
        }
        if (p[0] == L'\r' && p[1] == L'\n') {
            widest = std::max(widest, line);
            line = 0;
            p += 2;
            continue;
        }
        if (p[0] == L'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++p;
            continue;
        }
        if (p[0] != L'{' && p[0] != L'}') ++line;
        ++p;
    }
    // The last line has no break after it to fold it into widest.
    return std::max(widest, line);
}

double hostMTextWidth(const ACHAR* contents, double height) { return hostMTextCells(contents) * height; }
