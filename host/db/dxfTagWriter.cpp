#include "db/dxfTagWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ut/acutprint.h"

namespace {
// Large enough that each piece is a mapping of its own, given back to the
// system when it is freed (smaller ones would stay in the heap).
constexpr size_t kPieceBytes = 64u << 20;
// The buffer lines are written into; a sink gets it whenever it is full,
// so the file's bytes go out as they are made.
constexpr size_t kBufferBytes = 256u << 10;

// Every group code's line, right-aligned in three columns as "%3d\n", made
// while the program is compiled.
struct CodeLines {
    char text[kDxfMaxGroupCode + 1][8] = {};
    unsigned char size[kDxfMaxGroupCode + 1] = {};
    constexpr CodeLines() {
        for (int code = 0; code <= kDxfMaxGroupCode; ++code) {
            char* const line = text[code];
            int n = 0;
            if (code < 100) line[n++] = ' ';
            if (code < 10) line[n++] = ' ';
            char digits[4] = {};
            int count = 0;
            for (int rest = code; count == 0 || rest > 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
            while (count) line[n++] = digits[--count];
            line[n++] = '\n';
            size[code] = static_cast<unsigned char>(n);
        }
    }
};
constexpr CodeLines kCodeLines;
const CodeLines& codeLines() { return kCodeLines; }
}  // namespace

void DxfTagWriter::spill(size_t n) {
    size_t cap = kBufferBytes;
    if (m_sink) {
        flush();  // hands on what the pieces and the buffer hold
    } else {
        if (m_out.size() + m_len > kPieceBytes && !m_out.empty()) {
            m_doneBytes += m_out.size();
            m_done.push_back(std::move(m_out));
            m_out = std::string();
            m_out.reserve(kPieceBytes + kBufferBytes);
        }
        m_out.append(m_buf.get(), m_len);
        m_len = 0;
        // A small text stays small; a drawing's goes through a buffer of kBufferBytes.
        cap = std::min(kBufferBytes, std::max<size_t>(4096, 2 * m_cap));
    }
    // With a sink the buffer grows to its full size at once: the small one a
    // header was made in would hand the file out in pages, a write each.
    if (m_cap - m_len < n || (m_sink && m_cap < cap)) {
        cap = std::max(cap, m_len + n);
        std::unique_ptr<char[]> bigger(new char[cap]);
        if (m_len) memcpy(bigger.get(), m_buf.get(), m_len);
        m_buf = std::move(bigger);
        m_cap = cap;
    }
}

bool DxfTagWriter::flush() {
    if (!m_sink) return !failed();
    // After a failure the sink is not called again, yet the bytes still count, so size() tells
    // what was written and not what the sink accepted.
    auto give = [this](std::string_view piece) {
        if (!piece.empty() && !failed() && !m_sink(piece)) fail(L"the drawing file could not be written");
        m_doneBytes += piece.size();
    };
    for (std::string& piece : m_done) {
        // spill() counted this piece when it closed it; taking it off here keeps give() from
        // counting it twice.
        m_doneBytes -= piece.size();
        give(piece);
        std::string().swap(piece);
    }
    m_done.clear();
    give(m_out);
    std::string().swap(m_out);
    give(std::string_view(m_buf.get(), m_len));
    m_len = 0;
    return !failed();
}

// Gathers everything still held into m_out and leaves the buffer empty but allocated. It is const
// only because the members it rearranges are mutable, so two threads must not call content() on
// one writer at the same time.
void DxfTagWriter::join() const {
    if (m_done.empty() && m_out.empty()) {
        m_out.assign(m_buf.get(), m_len);
        m_len = 0;
        return;
    }
    std::string all;
    all.reserve(m_doneBytes + m_out.size() + m_len);
    for (std::string& piece : m_done) {
        all += piece;
        // The swap frees the piece as soon as it is copied, which clear() need not do.
        std::string().swap(piece);
    }
    all += m_out;
    all.append(m_buf.get(), m_len);
    m_len = 0;
    m_done.clear();
    m_doneBytes = 0;
    m_out = std::move(all);
}

const std::string& DxfTagWriter::content() const {
    join();
    return m_out;
}

std::string DxfTagWriter::take() {
    join();
    return std::move(m_out);
}

void DxfTagWriter::moveInto(std::string& out) {
    out.reserve(out.size() + size());
    for (std::string& piece : m_done) {
        out += piece;
        std::string().swap(piece);
    }
    out += m_out;
    out.append(m_buf.get(), m_len);
    m_len = 0;
    std::string().swap(m_out);
    m_done.clear();
    m_doneBytes = 0;
}

void DxfTagWriter::fail(const std::wstring& message) {
    if (m_error.empty()) m_error = message;
}

bool DxfTagWriter::refuseLength(int code) {
    fail(hostFormat(L"value of group code %d is longer than %d bytes", code, static_cast<int>(kDxfMaxLineBytes)));
    return false;
}

bool DxfTagWriter::refuseCode(int code) {
    fail(hostFormat(L"group code %d cannot be written to a drawing file", code));
    return false;
}

bool DxfTagWriter::putCode(int code) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    const CodeLines& lines = codeLines();
    memcpy(room(8), lines.text[code], lines.size[code]);
    m_len += lines.size[code];
    return true;
}

bool DxfTagWriter::put(int code, std::string_view value) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    if (value.size() > kDxfMaxLineBytes) return refuseLength(code);
    // The code line, the value and its line end in one go.
    const CodeLines& lines = codeLines();
    char* p = room(8 + value.size() + 1);
    memcpy(p, lines.text[code], 8);  // the table's rows are 8 bytes
    p += lines.size[code];
    if (!value.empty()) memcpy(p, value.data(), value.size());
    p[value.size()] = '\n';
    m_len += lines.size[code] + value.size() + 1;
    return true;
}

namespace {
// One character of a text: caret forms for control characters, UTF-8.
inline char* encodeChar(uint32_t c, char* p) {
    if (c >= 0x20 && c < 0x7F && c != '^') {
        *p++ = static_cast<char>(c);
    } else if (c == '^') {
        *p++ = '^';
        *p++ = ' ';
    } else if (c < 0x20) {
        *p++ = '^';
        *p++ = static_cast<char>(c + 64);
    } else if (c < 0x80) {
        *p++ = static_cast<char>(c);  // DEL, written as it stands
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = '?';
    }
    return p;
}

// A text's characters: runs of printable ASCII (nearly all there is) four
// at a time, the rest one by one.
char* encodeText(const wchar_t* s, size_t n, char* p) {
    size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "four characters to a vector");
    const __m128i below = _mm_set1_epi32(0x1F), above = _mm_set1_epi32(0x7F), caret = _mm_set1_epi32('^');
    for (; i + 4 <= n; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi32(c, below), _mm_cmplt_epi32(c, above));
        if (_mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi32(c, caret), printable)) != 0xFFFF) {
            for (size_t k = i; k < i + 4; ++k) p = encodeChar(static_cast<uint32_t>(s[k]), p);
            continue;
        }
        // Each character is its own byte.
        const int four = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(c, c), _mm_setzero_si128()));
        memcpy(p, &four, 4);
        p += 4;
    }
#endif
    for (; i < n; ++i) p = encodeChar(static_cast<uint32_t>(s[i]), p);
    return p;
}
}  // namespace

inline char* DxfTagWriter::startLine(int code, size_t valueBytes) {
    const CodeLines& lines = codeLines();
    char* p = room(8 + valueBytes + 1);
    memcpy(p, lines.text[code], 8);  // the table's rows are 8 bytes
    return p + lines.size[code];
}

inline bool DxfTagWriter::endLine(int code, char* lineStart, char* valueEnd) {
    const char* valueStart = lineStart + codeLines().size[code];
    if (static_cast<size_t>(valueEnd - valueStart) > kDxfMaxLineBytes) return refuseLength(code);
    *valueEnd++ = '\n';
    m_len += static_cast<size_t>(valueEnd - lineStart);
    return true;
}

bool DxfTagWriter::writeText(int code, std::wstring_view text) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    if (text.size() > kDxfMaxLineBytes) return refuseLength(code);
    // Encoded straight into the output.
    char* const value0 = startLine(code, 4 * text.size());
    return endLine(code, m_buf.get() + m_len, encodeText(text.data(), text.size(), value0));
}

bool DxfTagWriter::writeReal(int code, double value) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    char* const value0 = startLine(code, kDxfRealChars);
    return endLine(code, m_buf.get() + m_len, dxfFormatReal(value, value0));
}

bool DxfTagWriter::writeInteger(int code, int64_t value) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    char* const value0 = startLine(code, 24);
    return endLine(code, m_buf.get() + m_len, std::to_chars(value0, value0 + 24, value).ptr);
}

bool DxfTagWriter::writeHex(int code, uint64_t value) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    char* const value0 = startLine(code, 16);
    return endLine(code, m_buf.get() + m_len, dxfFormatHex(value, value0));
}

bool DxfTagWriter::writeBinary(int code, const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    // Two digits stand for each byte, so a chunk may hold at most half of kDxfMaxLineBytes before
    // put() refuses it.
    return put(code, hex);
}

bool DxfTagWriter::writePoint(int code, const double p[3]) {
    return writeReal(code, p[0]) && writeReal(code + 10, p[1]) && writeReal(code + 20, p[2]);
}

bool DxfTagWriter::writeTag(const DxfTag& tag) {
    if (dxfValueKind(tag.code) == DxfValueKind::Text) return writeText(tag.code, tag.text);
    return put(tag.code, dxfTagValueText(tag));
}
