#include "ut/acutprint.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// The transcript keeps the latest output only: a long session must not hold
// every line it ever printed. When it passes the limit the older half goes.
size_t g_transcriptLimit = size_t(1) << 20;

// Built on first use, so printing from another file's static initialiser already finds a
// constructed string.
std::wstring& transcript() {
    static std::wstring text;
    return text;
}
bool g_echo = true;

}  // namespace

std::wstring hostFormat(const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::wstring s = hostFormatV(format, ap);
    va_end(ap);
    return s;
}

void hostPrintText(const std::wstring& s) {
    std::wstring& text = transcript();
    text += s;
    if (text.size() > g_transcriptLimit) text.erase(0, text.size() - g_transcriptLimit / 2);
    if (g_echo) {
        // Standard output keeps its own buffering; whoever reads standard
        // input flushes it first (std::cin is tied to it), and exit does.
        std::string narrow = hostNarrow(s);
        fwrite(narrow.data(), 1, narrow.size(), stdout);
    }
}

int acutPrintf(const ACHAR* format, ...) {
    // Formatted into a buffer that keeps its room: the suite prints a line at
    // every part it builds (a missing outside module is told at every ask).
    thread_local std::wstring line;
    line.clear();
    va_list ap;
    va_start(ap, format);
    hostFormatAppendV(line, format, ap);
    va_end(ap);
    hostPrintText(line);
    const int printed = static_cast<int>(line.size());
    if (line.capacity() > 4096) line = std::wstring();  // a long message does not keep its room
    return printed;
}

// A reference to the live text: later prints and clears change it, so copy it to keep a snapshot.
const std::wstring& hostTranscript() { return transcript(); }
void hostClearTranscript() { transcript().clear(); }
void hostSetEcho(bool on) { g_echo = on; }
// At least 2, so that the half kept after trimming is never zero. A lower limit takes effect at
// the next print.
void hostSetTranscriptLimit(size_t characters) { g_transcriptLimit = characters < 2 ? 2 : characters; }

// Maps one character to one character, so the length never changes; towupper follows the current C
// locale.
std::wstring hostUpper(const std::wstring& text) {
    std::wstring s = text;
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// A null pointer gives an empty string.
std::wstring hostUpper(const ACHAR* text) { return hostUpper(std::wstring(text ? text : L"")); }

// Encodes each wchar_t as one code point, in one to four bytes: U+20AC becomes E2 82 AC. Values of
// 0x110000 and above become a question mark.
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

// Never fails: a byte that does not begin a complete sequence is taken as Latin-1 and decoding
// resumes at the next byte. A lone E9 gives U+00E9, while C3 A9 gives the same character by way of
// UTF-8.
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
        // The last byte needed is at i + extra, so this keeps the loop below inside the text.
        if (extra && i + extra >= n) { out += static_cast<wchar_t>(c); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is consumed; the bytes after it are looked at again on their own.
        if (!ok) { out += static_cast<wchar_t>(c); ++i; continue; }
        out += static_cast<wchar_t>(cp);
        i += extra + 1;
    }
    return out;
}

// Answers false at the first malformed sequence and leaves out unchanged, because the text is
// collected in result and moved over only at the end. Empty input succeeds and empties out.
bool hostWidenStrict(const std::string& text, std::wstring& out) {
    std::wstring result;
    result.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // min is the smallest code point that needs this sequence length; a smaller result is an
        // overlong encoding.
        uint32_t cp, min;
        int extra;
        if (c < 0x80) { result += static_cast<wchar_t>(c); ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; extra = 1; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; min = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; extra = 3; min = 0x10000; }
        else return false;  // a continuation byte, C0/C1 (always overlong) or F5..FF
        if (i + extra >= n) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // E0 80 80 decodes to 0, below its min of 0x800, and is refused. The other tests refuse
        // values past the Unicode range and the surrogates, which UTF-8 may not carry.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        result += static_cast<wchar_t>(cp);
        i += extra + 1;
    }
    out = std::move(result);
    return true;
}
