#include "db/dxfTagReader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "ut/acutprint.h"

DxfTagReader::DxfTagReader(std::string_view content) : m_content(content) { start(); }

DxfTagReader::DxfTagReader(std::string&& content) : m_owned(std::move(content)), m_content(m_owned) { start(); }

void DxfTagReader::start() {
    // A byte-order mark before the first group code is not part of it.
    if (m_content.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
    if (m_content.compare(0, 18, "AutoCAD Binary DXF") == 0)
        fail(1, L"a binary DXF file: only ASCII drawing files are read");
}

void DxfTagReader::seek(size_t offset, int lineBefore) {
    m_pos = offset < m_content.size() ? offset : m_content.size();
    m_line = lineBefore;
    m_pushed.clear();
}

void DxfTagReader::fail(int line, const std::wstring& message) {
    if (failed()) return;  // the first fault is the one worth reporting
    m_errorLine = line;
    m_error = hostFormat(L"line %d: %ls", line, message.c_str());
}

DxfTagReader::LineResult DxfTagReader::readLine(std::string_view& line) {
    if (m_pos >= m_content.size()) return LineResult::End;
    const char* begin = m_content.data() + m_pos;
    size_t left = m_content.size() - m_pos;
    const void* nl = memchr(begin, '\n', left);
    size_t stop = nl ? static_cast<size_t>(static_cast<const char*>(nl) - begin) : left;
    ++m_line;
    if (stop > kDxfMaxLineBytes) {
        fail(m_line, hostFormat(L"line longer than %d bytes", static_cast<int>(kDxfMaxLineBytes)));
        return LineResult::Error;
    }
    line = std::string_view(begin, stop);
    m_pos += nl ? stop + 1 : stop;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (unsigned char c : line) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            fail(m_line, hostFormat(L"binary byte 0x%02X in a text file", static_cast<unsigned>(c)));
            return LineResult::Error;
        }
    }
    return LineResult::Line;
}

namespace {
// A damaged line quoted in a message: short, and readable whatever it holds.
std::wstring quoted(std::string_view line) {
    std::string s(line.size() > 40 ? std::string(line.substr(0, 40)) + "..." : std::string(line));
    return L"\"" + hostWiden(s) + L"\"";
}

bool onlyBlanks(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view trimmed(std::string_view v) {
    size_t b = v.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::string_view();
    size_t e = v.find_last_not_of(" \t");
    return v.substr(b, e - b + 1);
}

// The value of a text tag: UTF-8 widened, control characters decoded.
void decodeTextInto(std::string_view line, std::wstring& out) {
    out.clear();
    bool plain = true;
    for (char c : line)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '^') plain = false;
    if (plain) {
        out.assign(line.begin(), line.end());
        return;
    }
    dxfAppendWidened(line, out);
    if (out.find(L'^') != std::wstring::npos) out = dxfDecodeText(out);
}

// Whether the writer would write this value as the file did; if not the tag
// keeps the file's text, so a record kept as read is written back as read.
bool canonical(const DxfTag& t, std::string_view value) {
    char buf[kDxfRealChars];
    char* end = buf;
    switch (dxfValueKind(t.code)) {
    case DxfValueKind::Real: end = dxfFormatReal(t.real, buf); break;
    case DxfValueKind::Handle: end = dxfFormatHex(t.handle, buf); break;
    default: end = std::to_chars(buf, buf + sizeof buf, t.integer).ptr; break;
    }
    return value == std::string_view(buf, static_cast<size_t>(end - buf));
}
}  // namespace

bool DxfTagReader::peek(DxfTag& tag) {
    if (!next(tag)) return false;
    pushBack(tag);
    return true;
}

void DxfTagReader::pushBack(const DxfTag& tag) { m_pushed.push_back(tag); }

bool DxfTagReader::next(DxfTag& tag) {
    if (!m_pushed.empty()) {
        tag = std::move(m_pushed.back());
        m_pushed.pop_back();
        return true;
    }
    for (;;) {
        if (failed()) return false;
        std::string_view codeLine;
        LineResult r = readLine(codeLine);
        if (r != LineResult::Line) return false;
        int codeLineNo = m_line;
        if (onlyBlanks(codeLine)) {
            // Blank lines after the last tag are tolerated; one in the middle is not.
            size_t save = m_pos;
            int saveLine = m_line;
            std::string_view rest;
            bool allBlank = true;
            for (;;) {
                LineResult rr = readLine(rest);
                if (rr == LineResult::Error) return false;
                if (rr == LineResult::End) break;
                if (!onlyBlanks(rest)) { allBlank = false; break; }
            }
            if (allBlank) return false;
            m_pos = save;
            m_line = saveLine;
            fail(codeLineNo, L"empty group code line");
            return false;
        }
        int64_t code = 0;
        if (!dxfParseInteger(codeLine, INT_MIN, INT_MAX, code)) {
            fail(codeLineNo, L"group code is not a number: " + quoted(codeLine));
            return false;
        }
        if (code != kDxfCommentCode && (code < kDxfMinGroupCode || code > kDxfMaxGroupCode)) {
            fail(codeLineNo, hostFormat(L"group code %lld out of range", static_cast<long long>(code)));
            return false;
        }
        std::string_view valueLine;
        r = readLine(valueLine);
        if (r == LineResult::Error) return false;
        if (r == LineResult::End) {
            fail(codeLineNo + 1, hostFormat(L"missing value line after group code %d", static_cast<int>(code)));
            return false;
        }
        if (code == kDxfCommentCode) continue;

        tag.code = static_cast<int>(code);
        tag.line = codeLineNo;
        tag.real = 0.0;
        tag.integer = 0;
        tag.handle = 0;
        int valueLineNo = m_line;
        auto bad = [&](const wchar_t* what) {
            fail(valueLineNo, hostFormat(L"%ls for group code %d: %ls", what, tag.code, quoted(valueLine).c_str()));
            return false;
        };
        if (m_skimming && tag.code != 0) {
            tag.text.clear();
            return true;
        }
        DxfValueKind kind = dxfValueKind(tag.code);
        switch (kind) {
        case DxfValueKind::Text:
            decodeTextInto(valueLine, tag.text);
            return true;
        case DxfValueKind::Real:
            if (!dxfParseReal(valueLine, tag.real)) return bad(L"not a number");
            if (!std::isfinite(tag.real)) {
                m_repairs.push_back(hostFormat(L"line %d: %ls for group code %d is no finite number; it reads as 0",
                                               valueLineNo, quoted(valueLine).c_str(), tag.code));
                tag.real = 0.0;
                tag.text.clear();
                return true;
            }
            break;
        case DxfValueKind::Int16:
            // Flag fields are sometimes written unsigned.
            if (!dxfParseInteger(valueLine, -32768, 65535, tag.integer)) return bad(L"not a 16-bit integer");
            break;
        case DxfValueKind::Int32:
            if (!dxfParseInteger(valueLine, INT32_MIN, UINT32_MAX, tag.integer)) return bad(L"not a 32-bit integer");
            break;
        case DxfValueKind::Int64:
            if (!dxfParseInteger(valueLine, INT64_MIN, INT64_MAX, tag.integer)) return bad(L"not a 64-bit integer");
            break;
        case DxfValueKind::Handle:
            if (!dxfParseHex(valueLine, 16, tag.handle)) {
                // Some writers (ezdxf) give an object without owner the owner "None":
                // it is the null reference, written back as 0.
                if (trimmed(valueLine) != "None") return bad(L"not a handle");
                tag.handle = 0;
                tag.text.clear();
                return true;
            }
            break;
        case DxfValueKind::Binary: {
            std::string_view v = trimmed(valueLine);
            if (v.size() % 2 != 0 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
                return bad(L"not binary data in hex digits");
            tag.text.assign(v.begin(), v.end());
            return true;
        }
        }
        std::string_view v = trimmed(valueLine);
        if (canonical(tag, v)) tag.text.clear();
        else tag.text.assign(v.begin(), v.end());
        return true;
    }
}
