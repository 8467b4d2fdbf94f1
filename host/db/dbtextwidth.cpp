#include "db/dbtextwidth.h"

#include <algorithm>
#include <cwchar>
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

std::vector<std::wstring> hostMTextLines(const ACHAR* contents) {
    std::vector<std::wstring> lines(1);
    if (!contents) return lines;
    auto hex = [](ACHAR c) {
        return c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10
                                                  : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
    };
    for (const ACHAR* p = contents; *p;) {
        if (p[0] == L'\r' && p[1] == L'\n') {
            lines.emplace_back();
            p += 2;
            continue;
        }
        if (p[0] == L'\n') {
            lines.emplace_back();
            ++p;
            continue;
        }
        if (p[0] == L'{' || p[0] == L'}') {
            ++p;
            continue;
        }
        if (p[0] != L'\\' || !p[1]) {
            lines.back() += *p++;
            continue;
        }
        const ACHAR code = p[1];
        if (code == L'P') {
            lines.emplace_back();
            p += 2;
        } else if (code == L'\\' || code == L'{' || code == L'}') {
            lines.back() += code;
            p += 2;
        } else if (code == L'~') {
            lines.back() += L' ';
            p += 2;
        } else if (wcschr(L"LlOoKk", code)) {
            p += 2;
        } else if (code == L'U' && p[2] == L'+' && hex(p[3]) >= 0 && hex(p[4]) >= 0 && hex(p[5]) >= 0 &&
                   hex(p[6]) >= 0) {
            lines.back() += static_cast<ACHAR>((hex(p[3]) << 12) | (hex(p[4]) << 8) | (hex(p[5]) << 4) | hex(p[6]));
            p += 7;
        } else if (wcschr(L"ACcFfHhQqTtWwpS", code)) {
            // A value up to ';' (or the end); a stacked fraction shows its two parts.
            const ACHAR* value = p + 2;
            const ACHAR* stop = value;
            while (*stop && *stop != L';') ++stop;
            if (code == L'S') {
                for (const ACHAR* q = value; q < stop; ++q)
                    lines.back() += (*q == L'^' || *q == L'#') ? L'/' : *q;
            }
            p = *stop ? stop + 1 : stop;
        } else {
            lines.back() += *p++;
        }
    }
    return lines;
}

int hostMTextCells(const ACHAR* contents) {
    size_t widest = 0;
    for (const std::wstring& line : hostMTextLines(contents)) widest = std::max(widest, line.size());
    return static_cast<int>(widest);
}

double hostMTextWidth(const ACHAR* contents, double height) { return hostMTextCells(contents) * height; }
