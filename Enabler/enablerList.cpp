#include "Enabler/enablerList.h"

#include <cwctype>

#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

std::wstring trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::wstring rightTrimmed(const std::wstring& s) {
    size_t e = s.size();
    while (e > 0 && isBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

// UTF-8 to wide text; a byte that starts no valid sequence stands for itself.
std::wstring decode(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the number of bytes that follow. C0, C1 and everything above F4 can
        // start no valid sequence and get 0.
        int extra = (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : 0;
        unsigned long cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The lead byte and all its followers must still be there: with 2 bytes left, a two-byte
        // sequence fits (2 > 1) but a three-byte one does not.
        bool ok = extra > 0 && bytes.size() - i > static_cast<size_t>(extra);
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(bytes[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            // Each following byte adds six bits. C3 A9 gives 3, then 3 * 64 + 41 = 233, the letter
            // U+00E9.
            cp = (cp << 6) | (n & 0x3F);
        }
        static const unsigned long kLeast[4] = {0, 0x80, 0x800, 0x10000};
        // Refuses values written with more bytes than they need, such as E0 80 80, which gives 0
        // where three bytes start at 0x800, and also surrogates and values beyond Unicode.
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(static_cast<wchar_t>(cp));
            i += extra + 1;
        } else {
            out.push_back(static_cast<wchar_t>(c));
            // Only one byte is passed over, so the bytes after a broken lead byte are each tried
            // as a start of their own.
            ++i;
        }
    }
    return out;
}

bool isControl(wchar_t c) { return (c < 0x20 && c != L'\t') || c == 0x7F; }

bool holdsControl(const std::wstring& s) {
    for (wchar_t c : s)
        if (isControl(c)) return true;
    return false;
}

// The line as a message can show it: control characters as escapes.
std::wstring escaped(const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s) {
        if (c == L'\f') out += L"\\f";
        else if (c == L'\v') out += L"\\v";
        else if (c == L'\n') out += L"\\n";
        else if (c == L'\r') out += L"\\r";
        else if (isControl(c)) out += hostFormat(L"\\x{%x}", static_cast<unsigned>(c));
        else out += c;
    }
    return out;
}

// A module is named by its bare file name in the module folder: no folder,
// drive or parent step may take the load elsewhere.
const wchar_t* moduleRefusal(const std::wstring& name) {
    if (name.find_first_of(L"/\\:") != std::wstring::npos) return L"a module is named without folder or drive";
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.find(L"..") != std::wstring::npos) return L"a module name may not hold \"..\"";
    return nullptr;
}

// The name becomes an answer to the insert prompt and a file of the symbol
// folder: nothing the prompt would read as an option ("=", a leading "*" or
// "~"), and nothing that leaves the folder.
const wchar_t* blockRefusal(const std::wstring& name) {
    if (name.empty()) return L"the block line names no block drawing";
    if (name.find_first_of(L"/\\:") != std::wstring::npos) return L"a block drawing is named without folder or drive";
    if (name.find(L"..") != std::wstring::npos) return L"a block name may not hold \"..\"";
    if (name.find(L'=') != std::wstring::npos) return L"a block name may not hold \"=\"";
    if (name[0] == L'*' || name[0] == L'~') return L"a block name may not begin with \"*\" or \"~\"";
    return nullptr;
}

EnablerListLine classify(const std::wstring& raw, int number) {
    EnablerListLine line;
    line.lineNumber = number;
    std::wstring copy = trimmed(raw);
    if (raw.size() > kEnablerMaxLineLength) {
        line.reason = L"the line is longer than 511 characters";
        line.text = escaped(copy.substr(0, 40));
        return line;
    }
    // The whole line, not the trimmed copy: the module path keeps what the
    // line starts with, so a form feed there would reach the path.
    if (holdsControl(raw)) {
        line.reason = L"the line holds a control character";
        line.text = escaped(raw.substr(0, 80));
        return line;
    }
    if (copy[0] == L'#') {
        std::wstring name = trimmed(copy.substr(1));
        line.text = name;
        if (const wchar_t* why = blockRefusal(name)) {
            line.reason = why;
            return line;
        }
        line.kind = EnablerListLine::kBlock;
        return line;
    }
    // The module path keeps white space at the start of the line.
    line.text = rightTrimmed(raw);
    if (const wchar_t* why = moduleRefusal(line.text)) {
        line.reason = why;
        return line;
    }
    line.kind = EnablerListLine::kModule;
    return line;
}

}  // namespace

std::vector<EnablerListLine> parseEnablerList(std::string_view bytes) {
    std::vector<EnablerListLine> lines;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::wstring text = decode(bytes);
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
        ++number;
        start = end + 1;
        if (trimmed(raw).empty()) continue;
        lines.push_back(classify(raw, number));
    }
    return lines;
}

bool readEnablerListFile(const ACHAR* path, std::vector<EnablerListLine>& lines, std::wstring* error) {
    std::string bytes;
    if (hostReadOutsideFile(path, HostFileKind::kList, bytes, error) != HostFileRead::kRead) return false;
    lines = parseEnablerList(bytes);
    return true;
}
