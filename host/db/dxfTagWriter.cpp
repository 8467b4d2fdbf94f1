#include "db/dxfTagWriter.h"

#include <charconv>

#include "ut/acutprint.h"

namespace {
// Large enough that each piece is a mapping of its own, given back to the
// system when it is freed (smaller ones would stay in the heap).
constexpr size_t kPieceBytes = 64u << 20;
// What goes to a sink is handed on in small pieces: the buffer is reused, and
// a save holds a megabyte of its file at a time, not a piece of 64.
constexpr size_t kSinkPieceBytes = 1u << 20;
}  // namespace

bool DxfTagWriter::flush() {
    if (!m_sink || m_out.empty()) return !failed();
    if (!m_sink(m_out)) fail(L"the drawing file could not be written");
    m_doneBytes += m_out.size();
    m_out.clear();
    return !failed();
}

void DxfTagWriter::roll() {
    if (m_sink) {
        if (m_out.size() < kSinkPieceBytes) return;
        flush();
        return;
    }
    if (m_out.size() < kPieceBytes) return;
    m_doneBytes += m_out.size();
    m_done.push_back(std::move(m_out));
    m_out = std::string();
    m_out.reserve(kPieceBytes + kDxfMaxLineBytes + 16);
}

void DxfTagWriter::join() const {
    if (m_done.empty()) return;
    std::string all;
    all.reserve(m_doneBytes + m_out.size());
    for (std::string& piece : m_done) {
        all += piece;
        std::string().swap(piece);
    }
    all += m_out;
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
    std::string().swap(m_out);
    m_done.clear();
    m_doneBytes = 0;
}

void DxfTagWriter::fail(const std::wstring& message) {
    if (m_error.empty()) m_error = message;
}

bool DxfTagWriter::putCode(int code) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) {
        fail(hostFormat(L"group code %d cannot be written to a drawing file", code));
        return false;
    }
    // Right-aligned in three columns, as "%3d".
    char buf[8];
    char* p = buf;
    if (code < 100) *p++ = ' ';
    if (code < 10) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf - 1, code).ptr;
    *p++ = '\n';
    m_out.append(buf, static_cast<size_t>(p - buf));
    return true;
}

bool DxfTagWriter::put(int code, std::string_view value) {
    if (failed()) return false;
    roll();
    if (value.size() > kDxfMaxLineBytes) {
        fail(hostFormat(L"value of group code %d is longer than %d bytes", code,
                        static_cast<int>(kDxfMaxLineBytes)));
        return false;
    }
    if (!putCode(code)) return false;
    m_out.append(value.data(), value.size());
    m_out += '\n';
    return true;
}

bool DxfTagWriter::writeText(int code, const std::wstring& text) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) return putCode(code);
    roll();
    // Encoded straight into the output: caret forms for control characters, UTF-8.
    size_t mark = m_out.size();
    putCode(code);
    size_t valueStart = m_out.size();
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c == '^') {
            m_out += "^ ";
        } else if (c < 0x20) {
            m_out += '^';
            m_out += static_cast<char>(c + 64);
        } else if (c < 0x80) {
            m_out += static_cast<char>(c);
        } else {
            m_out += hostNarrow(std::wstring(1, wc));
        }
    }
    if (m_out.size() - valueStart > kDxfMaxLineBytes) {
        m_out.resize(mark);
        fail(hostFormat(L"value of group code %d is longer than %d bytes", code,
                        static_cast<int>(kDxfMaxLineBytes)));
        return false;
    }
    m_out += '\n';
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
