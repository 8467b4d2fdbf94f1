#include "db/dxfTagReader.h"

#include <climits>

#include "ut/acutprint.h"

DxfTagReader::DxfTagReader(std::string content) : m_content(std::move(content)) {
    // A byte-order mark before the first group code is not part of it.
    if (m_content.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
    if (m_content.compare(0, 18, "AutoCAD Binary DXF") == 0)
        fail(1, L"a binary DXF file: only ASCII drawing files are read");
}

void DxfTagReader::fail(int line, const std::wstring& message) {
    if (failed()) return;  // the first fault is the one worth reporting
    m_errorLine = line;
    m_error = hostFormat(L"line %d: %ls", line, message.c_str());
}

DxfTagReader::LineResult DxfTagReader::readLine(std::string& line) {
    if (m_pos >= m_content.size()) return LineResult::End;
    size_t end = m_content.find('\n', m_pos);
    size_t stop = end == std::string::npos ? m_content.size() : end;
    ++m_line;
    if (stop - m_pos > kDxfMaxLineBytes) {
        fail(m_line, hostFormat(L"line longer than %d bytes", static_cast<int>(kDxfMaxLineBytes)));
        return LineResult::Error;
    }
    line.assign(m_content, m_pos, stop - m_pos);
    m_pos = end == std::string::npos ? m_content.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (unsigned char c : line) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            fail(m_line, hostFormat(L"binary byte 0x%02X in a text file", static_cast<unsigned>(c)));
            return LineResult::Error;
        }
    }
    return LineResult::Line;
}

// A damaged line quoted in a message: short, and readable whatever it holds.
static std::wstring quoted(const std::string& line) {
    std::wstring w = hostWiden(line.size() > 40 ? line.substr(0, 40) + "..." : line);
    return L"\"" + w + L"\"";
}

static bool onlyBlanks(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

bool DxfTagReader::peek(DxfTag& tag) {
    if (!next(tag)) return false;
    pushBack(tag);
    return true;
}

void DxfTagReader::pushBack(const DxfTag& tag) { m_pushed.push_back(tag); }

bool DxfTagReader::next(DxfTag& tag) {
    if (!m_pushed.empty()) {
        tag = m_pushed.back();
        m_pushed.pop_back();
        return true;
    }
    for (;;) {
        if (failed()) return false;
        std::string codeLine;
        LineResult r = readLine(codeLine);
        if (r != LineResult::Line) return false;
        int codeLineNo = m_line;
        if (onlyBlanks(codeLine)) {
            // Blank lines after the last tag are tolerated; one in the middle is not.
            size_t save = m_pos;
            int saveLine = m_line;
            std::string rest;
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
        std::string valueLine;
        r = readLine(valueLine);
        if (r == LineResult::Error) return false;
        if (r == LineResult::End) {
            fail(codeLineNo + 1, hostFormat(L"missing value line after group code %d", static_cast<int>(code)));
            return false;
        }
        if (code == kDxfCommentCode) continue;

        DxfTag t;
        t.code = static_cast<int>(code);
        t.line = codeLineNo;
        int valueLineNo = m_line;
        auto bad = [&](const wchar_t* what) {
            fail(valueLineNo, hostFormat(L"%ls for group code %d: %ls", what, t.code,
                                         quoted(valueLine).c_str()));
            return false;
        };
        bool ok = true;
        switch (dxfValueKind(t.code)) {
        case DxfValueKind::Text:
            t.text = dxfDecodeText(hostWiden(valueLine));
            break;
        case DxfValueKind::Real:
            ok = dxfParseReal(valueLine, t.real);
            if (!ok) return bad(L"not a number");
            break;
        case DxfValueKind::Int16:
            // Flag fields are sometimes written unsigned.
            ok = dxfParseInteger(valueLine, -32768, 65535, t.integer);
            if (!ok) return bad(L"not a 16-bit integer");
            break;
        case DxfValueKind::Int32:
            ok = dxfParseInteger(valueLine, INT32_MIN, UINT32_MAX, t.integer);
            if (!ok) return bad(L"not a 32-bit integer");
            break;
        case DxfValueKind::Int64:
            ok = dxfParseInteger(valueLine, INT64_MIN, INT64_MAX, t.integer);
            if (!ok) return bad(L"not a 64-bit integer");
            break;
        case DxfValueKind::Handle:
            ok = dxfParseHex(valueLine, 16, t.handle);
            if (!ok) return bad(L"not a handle");
            break;
        case DxfValueKind::Binary: {
            std::string v = valueLine;
            while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
            size_t b = v.find_first_not_of(" \t");
            v = b == std::string::npos ? std::string() : v.substr(b);
            ok = v.size() % 2 == 0 && v.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            if (!ok) return bad(L"not binary data in hex digits");
            valueLine = v;
            break;
        }
        }
        if (t.text.empty() && dxfValueKind(t.code) != DxfValueKind::Text) {
            const char *first = valueLine.data(), *last = first + valueLine.size();
            while (first < last && (*first == ' ' || *first == '\t')) ++first;
            while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
            t.text = hostWiden(std::string(first, last));
        }
        tag = std::move(t);
        return true;
    }
}
