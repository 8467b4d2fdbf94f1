#include "ut/acutprint.h"

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

std::wstring& transcript() {
    static std::wstring text;
    return text;
}
bool g_echo = true;

// The host reads "%s" in a wide format as a wide string; glibc reads it as a
// narrow one. Rewrite every conversion so glibc sees what the host means.
std::wstring translateFormat(const ACHAR* fmt) {
    std::wstring out;
    for (const ACHAR* p = fmt; *p; ++p) {
        out += *p;
        if (*p != L'%') continue;
        ++p;
        if (*p == L'%') { out += L'%'; continue; }
        // flags, width, precision
        while (*p && wcschr(L"-+ #0123456789.*'", *p)) out += *p++;
        // length modifiers; MS "I64" means "ll"
        std::wstring length;
        while (*p && wcschr(L"hlLqjztI", *p)) {
            if (*p == L'I' && p[1] == L'6' && p[2] == L'4') { length += L"ll"; p += 3; continue; }
            if (*p == L'I' && p[1] == L'3' && p[2] == L'2') { p += 3; continue; }
            if (*p == L'I') { length += L"z"; ++p; continue; }
            length += *p++;
        }
        if (!*p) { out += length; break; }
        ACHAR conv = *p;
        if (conv == L's' || conv == L'c') {
            if (length == L"h") out += conv;        // narrow
            else out += L'l', out += conv;           // wide (also "l")
        } else if (conv == L'S' || conv == L'C') {
            out += static_cast<ACHAR>(conv == L'S' ? L's' : L'c');  // narrow in a wide format
        } else {
            out += length;
            out += conv;
        }
    }
    return out;
}

struct NumericLocale {
    NumericLocale() { setlocale(LC_NUMERIC, "C"); }
} g_locale;

}  // namespace

std::wstring hostFormatV(const ACHAR* format, va_list args) {
    if (!format) return std::wstring();
    setlocale(LC_NUMERIC, "C");
    std::wstring fmt = translateFormat(format);
    std::vector<wchar_t> buf(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int n = vswprintf(buf.data(), buf.size(), fmt.c_str(), copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buf.size()) return std::wstring(buf.data(), n);
        if (buf.size() > (1u << 24)) return std::wstring();  // malformed format or absurd length
        buf.resize(buf.size() * 4);
    }
}

std::wstring hostFormat(const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::wstring s = hostFormatV(format, ap);
    va_end(ap);
    return s;
}

int acutPrintf(const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::wstring s = hostFormatV(format, ap);
    va_end(ap);
    transcript() += s;
    if (g_echo) {
        std::string narrow = hostNarrow(s);
        fwrite(narrow.data(), 1, narrow.size(), stdout);
        fflush(stdout);
    }
    return static_cast<int>(s.size());
}

const std::wstring& hostTranscript() { return transcript(); }
void hostClearTranscript() { transcript().clear(); }
void hostSetEcho(bool on) { g_echo = on; }

std::string hostNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) { out += static_cast<char>(0xC0 | (c >> 6)); out += static_cast<char>(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12)); out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18)); out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)); out += static_cast<char>(0x80 | (c & 0x3F));
        } else out += '?';
    }
    return out;
}

std::wstring hostWiden(const std::string& text) {
    std::wstring out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out += static_cast<wchar_t>(c); ++i; continue; }  // a stray byte stands for itself (Latin-1)
        if (extra && i + extra >= n) { out += static_cast<wchar_t>(c); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += static_cast<wchar_t>(c); ++i; continue; }
        out += static_cast<wchar_t>(cp);
        i += extra + 1;
    }
    return out;
}
