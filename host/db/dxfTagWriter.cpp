#include "db/dxfTagWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ut/acutprint.h"

namespace {
// Large enough that each piece is a mapping of its own, given back to the
// system when it is freed (smaller ones would stay in the heap).
constexpr size_t kPieceBytes = 64u << 20;
// The buffer lines are written into; a sink gets it whenever it is full,
// so the file's bytes go out as they are made.
constexpr size_t kBufferBytes = 1u << 20;

// Every group code's line, right-aligned in three columns as "%3d\n".
struct CodeLines {
    char text[kDxfMaxGroupCode + 1][8];
    unsigned char size[kDxfMaxGroupCode + 1];
    CodeLines() {
        for (int code = 0; code <= kDxfMaxGroupCode; ++code) {
            char* p = text[code];
            if (code < 100) *p++ = ' ';
            if (code < 10) *p++ = ' ';
            p = std::to_chars(p, text[code] + 7, code).ptr;
            *p++ = '\n';
            size[code] = static_cast<unsigned char>(p - text[code]);
        }
    }
};
const CodeLines& codeLines() {
    static const CodeLines lines;
    return lines;
}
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
    auto give = [this](std::string_view piece) {
        if (!piece.empty() && !failed() && !m_sink(piece)) fail(L"the drawing file could not be written");
        m_doneBytes += piece.size();
    };
    for (std::string& piece : m_done) {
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

bool DxfTagWriter::writeText(int code, std::wstring_view text) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return refuseCode(code);
    if (text.size() > kDxfMaxLineBytes) return refuseLength(code);
    // Encoded straight into the output: caret forms for control characters, UTF-8.
    const CodeLines& lines = codeLines();
    char* const start = room(8 + 4 * text.size() + 1);
    memcpy(start, lines.text[code], 8);
    char* const valueStart = start + lines.size[code];
    char* p = valueStart;
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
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
    }
    if (static_cast<size_t>(p - valueStart) > kDxfMaxLineBytes) return refuseLength(code);
    *p++ = '\n';
    m_len += static_cast<size_t>(p - start);
    return true;
}

bool DxfTagWriter::writeReal(int code, double value) {
    char buf[kDxfRealChars];
    return put(code, std::string_view(buf, static_cast<size_t>(dxfFormatReal(value, buf) - buf)));
}

bool DxfTagWriter::writeInteger(int code, int64_t value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return put(code, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

bool DxfTagWriter::writeHex(int code, uint64_t value) {
    char buf[20];
    return put(code, std::string_view(buf, static_cast<size_t>(dxfFormatHex(value, buf) - buf)));
}

bool DxfTagWriter::writeBinary(int code, const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return put(code, hex);
}

bool DxfTagWriter::writePoint(int code, const double p[3]) {
    return writeReal(code, p[0]) && writeReal(code + 10, p[1]) && writeReal(code + 20, p[2]);
}

bool DxfTagWriter::writeTag(const DxfTag& tag) {
    if (dxfValueKind(tag.code) == DxfValueKind::Text) return writeText(tag.code, tag.text);
    return put(tag.code, dxfTagValueText(tag));
}
