#include "db/dxfTagScanner.h"

#include "db/dxfTagReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include <unistd.h>

#include "ut/acutprint.h"

namespace {
// A file is read in blocks of this size; the buffer also holds the longest
// line a block's end may cut. A block stays for the whole reading, and a
// quarter megabyte is read as fast as larger ones.
constexpr size_t kBlockBytes = 256u << 10;

// The value kind of every group code, looked up once per tag.
struct ValueKinds {
    DxfValueKind kind[kDxfMaxGroupCode + 1];
    ValueKinds() {
        for (int c = 0; c <= kDxfMaxGroupCode; ++c) kind[c] = dxfValueKind(c);
    }
};
DxfValueKind kindOf(int code) {
    static const ValueKinds kinds;
    return kinds.kind[code];
}

// The first byte from p on that is a control character (end when there is
// none), eight bytes at a time: most lines hold none but their end. DEL is
// text like any other byte; other programs write it as it stands.
inline const char* firstControl(const char* p, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    while (end - p >= 8) {
        uint64_t w;
        memcpy(&w, p, 8);
        uint64_t flagged = (w - kOnes * 0x20) & ~w & kHighs;
        // The lowest flag marks the first such byte exactly.
        if (flagged) return p + (__builtin_ctzll(flagged) >> 3);
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) >= 0x20) ++p;
    return p;
}

// Whether a line holds a byte a text file does not (a control character
// other than tab).
bool holdsBinaryByte(std::string_view line, unsigned char& found) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;; ++p) {
        p = firstControl(p, end);
        if (p == end) return false;
        if (*p != '\t') break;
    }
    found = static_cast<unsigned char>(*p);
    return true;
}

// Most lines end in the bytes at hand and hold nothing but printable bytes
// and tabs: one pass finds the end (stop, and next after the line end).
// Anything else (a line the block's end cuts, a stray CR, a binary byte, an
// overlong line) answers false for the careful way.
inline bool plainLine(const char* data, size_t size, size_t pos, size_t& stop, size_t& next) {
    const char* const begin = data + pos;
    const char* const end = data + size;
    const char* p = begin;
    for (;; ++p) {
        p = firstControl(p, end);
        if (p == end) return false;
        if (*p != '\t') break;
    }
    if (*p == '\n') next = static_cast<size_t>(p + 1 - data);
    else if (*p == '\r' && p + 1 < end && p[1] == '\n') next = static_cast<size_t>(p + 2 - data);
    else return false;
    if (static_cast<size_t>(p - begin) > kDxfMaxLineBytes) return false;
    stop = static_cast<size_t>(p - data);
    return true;
}

// A group-code line as most files write it (blanks, one to four digits and
// the line's end, all in the bytes at hand), read at once; false (nothing
// read) for any other, which the careful way then reads.
inline bool plainCodeLine(const char* data, size_t size, size_t& pos, int64_t& code) {
    const char* const begin = data + pos;
    const char* const end = data + size;
    const char* p = begin;
    while (p < end && *p == ' ') ++p;
    const char* const digits = p;
    int value = 0;
    while (p < end && p - digits < 4 && static_cast<unsigned>(static_cast<unsigned char>(*p) - '0') < 10)
        value = value * 10 + (*p++ - '0');
    if (p == digits || p == end || static_cast<size_t>(p - begin) > kDxfMaxLineBytes) return false;
    if (*p == '\n') ++p;
    else if (*p == '\r' && p + 1 < end && p[1] == '\n') p += 2;
    else return false;
    code = value;
    pos = static_cast<size_t>(p - data);
    return true;
}
}  // namespace

DxfTagScanner::DxfTagScanner(std::string_view content) : m_content(content) { start(); }

DxfTagScanner::DxfTagScanner(int fd, uint64_t size)
    : m_fd(fd), m_expected(size), m_atEnd(false),
      m_buffer(new char[kBlockBytes + kDxfMaxLineBytes + 2]), m_capacity(kBlockBytes + kDxfMaxLineBytes + 2) {
    m_content = std::string_view(m_buffer.get(), 0);
    refill();
    start();
}

void DxfTagScanner::start() {
    if (failed()) return;
    // A byte-order mark before the first group code is not part of it.
    if (m_content.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
    if (m_content.compare(0, 18, "AutoCAD Binary DXF") == 0)
        fail(1, L"a binary DXF file: only ASCII drawing files are read");
}

bool DxfTagScanner::refill() {
    if (m_atEnd || !m_fileFault.empty()) return false;
    char* buf = m_buffer.get();
    size_t keep = m_content.size() - m_pos;
    if (keep && m_pos) memmove(buf, buf + m_pos, keep);
    m_pos = 0;
    size_t fill = keep;
    for (;;) {
        ssize_t n = ::read(m_fd, buf + fill, m_capacity - fill);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            m_content = std::string_view(buf, fill);
            m_fileFault = hostFormat(L"the file could not be read (%hs)", strerror(err));
            fail(m_line + 1, m_fileFault);
            return false;
        }
        m_taken += static_cast<uint64_t>(n);
        if (n == 0) m_atEnd = true;
        if (m_taken > m_expected || (m_atEnd && m_taken != m_expected)) {
            // Another program cut it or wrote on: what was read is no drawing.
            m_content = std::string_view(buf, fill);
            m_fileFault = L"the file changed while it was read";
            fail(m_line + 1, m_fileFault);
            return false;
        }
        fill += static_cast<size_t>(n);
        break;
    }
    m_content = std::string_view(buf, fill);
    return true;
}

std::wstring DxfTagScanner::readRest() {
    // The tags read may have stopped at a fault of their own: the bytes
    // are read on regardless, only a fault of the file ends it.
    while (!m_atEnd && m_fileFault.empty()) {
        m_pos = m_content.size();
        refill();
    }
    return m_fileFault;
}

void DxfTagScanner::fail(int line, const std::wstring& message) {
    if (failed()) return;  // the first fault is the one worth reporting
    m_errorLine = line;
    m_error = hostFormat(L"line %d: %ls", line, message.c_str());
}

// Inline: the value line of every tag is read here.
inline DxfTagScanner::LineResult DxfTagScanner::readLine(std::string_view& line) {
    size_t stop = 0, next = 0;
    if (!plainLine(m_content.data(), m_content.size(), m_pos, stop, next)) return readLineCarefully(line);
    ++m_line;
    line = std::string_view(m_content.data() + m_pos, stop - m_pos);
    m_pos = next;
    return LineResult::Line;
}

DxfTagScanner::LineResult DxfTagScanner::readLineCarefully(std::string_view& line) {
    const char* begin;
    size_t left, stop;
    const void* nl;
    for (;;) {
        left = m_content.size() - m_pos;
        begin = m_content.data() + m_pos;
        nl = left ? memchr(begin, '\n', left) : nullptr;
        if (nl || m_atEnd || left > kDxfMaxLineBytes) break;
        // The line goes on in the next block.
        if (!refill()) {
            if (failed()) return LineResult::Error;
        }
    }
    if (left == 0) return LineResult::End;
    stop = nl ? static_cast<size_t>(static_cast<const char*>(nl) - begin) : left;
    ++m_line;
    if (stop > kDxfMaxLineBytes) {
        fail(m_line, hostFormat(L"line longer than %d bytes", static_cast<int>(kDxfMaxLineBytes)));
        return LineResult::Error;
    }
    line = std::string_view(begin, stop);
    m_pos += nl ? stop + 1 : stop;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    unsigned char c = 0;
    if (holdsBinaryByte(line, c)) {
        fail(m_line, hostFormat(L"binary byte 0x%02X in a text file", static_cast<unsigned>(c)));
        return LineResult::Error;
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

inline std::string_view trimmed(std::string_view v) {
    if (v.empty() || (v.front() != ' ' && v.front() != '\t' && v.back() != ' ' && v.back() != '\t')) return v;
    size_t b = 0, e = v.size();
    while (b < e && (v[b] == ' ' || v[b] == '\t')) ++b;
    while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t')) --e;
    return v.substr(b, e - b);
}

// The group code of a line as most files write it: blanks, then up to four
// digits. Anything else goes the long way (dxfParseInteger).
bool quickCode(std::string_view line, int64_t& code) {
    size_t i = 0, n = line.size();
    while (i < n && line[i] == ' ') ++i;
    int v = 0, digits = 0;
    while (i < n && line[i] >= '0' && line[i] <= '9' && digits < 5) v = v * 10 + (line[i++] - '0'), ++digits;
    if (digits == 0 || digits == 5 || i != n) return false;
    code = v;
    return true;
}

// An integer as most files write it: an optional minus and at most eighteen
// digits (no overflow), the value from_chars gives. Anything else (blanks, a
// plus, more digits) goes the long way (dxfParseInteger).
inline bool quickInteger(std::string_view v, int64_t minValue, int64_t maxValue, int64_t& out) {
    const char* p = v.data();
    const char* const end = p + v.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p == end || end - p > 18) return false;
    int64_t w = 0;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
        if (d >= 10) return false;
        w = w * 10 + d;
    }
    if (negative) w = -w;
    if (w < minValue || w > maxValue) return false;
    out = w;
    return true;
}

// A handle as most files write it: one to sixteen hex digits and nothing
// else, the value from_chars gives; anything else goes the long way
// (dxfParseHex).
inline bool quickHex(std::string_view v, uint64_t& out) {
    if (v.empty() || v.size() > 16) return false;
    uint64_t w = 0;
    for (char ch : v) {
        const unsigned c = static_cast<unsigned char>(ch);
        unsigned d;
        if (c - '0' < 10) d = c - '0';
        else if ((c | 0x20) - 'a' < 6) d = (c | 0x20) - 'a' + 10;
        else return false;
        w = (w << 4) | d;
    }
    out = w;
    return true;
}

// A real as most files write it: an optional minus, at most fifteen digits
// and a point. Such a number and its power of ten are exact doubles, so one
// division gives the correctly rounded value, the same from_chars gives.
// Anything else (blanks, a plus, an exponent, more digits) goes the long way.
bool quickReal(std::string_view v, double& out) {
    static const double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = v.data();
    const char* const end = p + v.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // The digits before the point and after it, one loop each; a count over
    // fifteen is refused at the end (nineteen digits do not overflow w).
    const char* const first = p;
    uint64_t w = 0;
    while (p < end && static_cast<unsigned>(*p - '0') < 10) w = w * 10 + static_cast<unsigned>(*p++ - '0');
    int digits = static_cast<int>(p - first), fraction = 0;
    if (p < end && *p == '.') {
        const char* const decimals = ++p;
        while (p < end && static_cast<unsigned>(*p - '0') < 10) w = w * 10 + static_cast<unsigned>(*p++ - '0');
        fraction = static_cast<int>(p - decimals);
        digits += fraction;
    }
    if (p != end || digits == 0 || digits > 15) return false;
    // Zeros at the end of the fraction cost no division ("2092.0").
    while (fraction > 0 && w % 10 == 0) w /= 10, --fraction;
    double value = fraction > 0 ? static_cast<double>(w) / kTens[fraction] : static_cast<double>(w);
    out = negative ? -value : value;
    return true;
}

}  // namespace

namespace {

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

void dxfSettleNumberText(DxfTag& tag, std::string_view text) {
    if (!canonical(tag, text)) tag.text.assign(text.begin(), text.end());
}

void dxfSettleNumberTexts(std::vector<DxfTag>& tags, const std::string& texts) {
    for (DxfTag& t : tags) {
        if (!t.textAt) continue;
        size_t at = t.textAt - 1;
        t.textAt = 0;
        if (at >= texts.size()) continue;
        dxfSettleNumberText(t, std::string_view(texts.data() + at, strlen(texts.data() + at)));
    }
}

void DxfScannedBytes::grow(size_t n) { buffer.resize(std::max(2 * buffer.size(), used + n)); }

bool DxfTagScanner::next(DxfScannedTag& tag, DxfScannedBytes& bytes) {
    for (;;) {
        if (failed()) return false;
        std::string_view codeLine;
        int64_t code = 0;
        int codeLineNo = 0;
        if (plainCodeLine(m_content.data(), m_content.size(), m_pos, code)) {
            codeLineNo = ++m_line;
        } else {
            if (readLine(codeLine) != LineResult::Line) return false;
            codeLineNo = m_line;
            if (!quickCode(codeLine, code)) {
                if (onlyBlanks(codeLine)) {
                    // Blank lines after the last tag are tolerated; one in the middle is not.
                    std::string_view rest;
                    for (;;) {
                        LineResult rr = readLine(rest);
                        if (rr == LineResult::Error) return false;
                        if (rr == LineResult::End) return false;
                        if (!onlyBlanks(rest)) break;
                    }
                    fail(codeLineNo, L"empty group code line");
                    return false;
                }
                if (!dxfParseInteger(codeLine, INT_MIN, INT_MAX, code)) {
                    fail(codeLineNo, L"group code is not a number: " + quoted(codeLine));
                    return false;
                }
            }
        }
        if (code != kDxfCommentCode && (code < kDxfMinGroupCode || code > kDxfMaxGroupCode)) {
            fail(codeLineNo, hostFormat(L"group code %lld out of range", static_cast<long long>(code)));
            return false;
        }
        std::string_view valueLine;
        LineResult r = readLine(valueLine);
        if (r == LineResult::Error) return false;
        if (r == LineResult::End) {
            fail(codeLineNo + 1, hostFormat(L"missing value line after group code %d", static_cast<int>(code)));
            return false;
        }
        if (code == kDxfCommentCode) continue;

        tag.code = static_cast<int>(code);
        tag.line = codeLineNo;
        tag.kind = kindOf(tag.code);
        tag.keepsText = true;
        tag.integer = 0;
        int valueLineNo = m_line;
        auto bad = [&](const wchar_t* what) {
            fail(valueLineNo, hostFormat(L"%ls for group code %d: %ls", what, tag.code, quoted(valueLine).c_str()));
            return false;
        };
        // A text keeps its value line as it stands, decoded where it is used.
        std::string_view kept = valueLine;
        switch (tag.kind) {
        case DxfValueKind::Text:
            break;
        case DxfValueKind::Real:
            if (!quickReal(valueLine, tag.real) && !dxfParseReal(valueLine, tag.real)) return bad(L"not a number");
            if (!std::isfinite(tag.real)) {
                m_repairs.push_back(hostFormat(L"line %d: %ls for group code %d is no finite number; it reads as 0",
                                               valueLineNo, quoted(valueLine).c_str(), tag.code));
                tag.real = 0.0;
                tag.keepsText = false;
            }
            break;
        case DxfValueKind::Int16:
            // Flag fields are sometimes written unsigned.
            if (!quickInteger(valueLine, -32768, 65535, tag.integer) &&
                !dxfParseInteger(valueLine, -32768, 65535, tag.integer)) return bad(L"not a 16-bit integer");
            break;
        case DxfValueKind::Int32:
            if (!quickInteger(valueLine, INT32_MIN, UINT32_MAX, tag.integer) &&
                !dxfParseInteger(valueLine, INT32_MIN, UINT32_MAX, tag.integer)) return bad(L"not a 32-bit integer");
            break;
        case DxfValueKind::Int64:
            if (!quickInteger(valueLine, INT64_MIN, INT64_MAX, tag.integer) &&
                !dxfParseInteger(valueLine, INT64_MIN, INT64_MAX, tag.integer)) return bad(L"not a 64-bit integer");
            break;
        case DxfValueKind::Handle:
            if (!quickHex(valueLine, tag.handle) && !dxfParseHex(valueLine, 16, tag.handle)) {
                // Some writers (ezdxf) give an object without owner the owner "None":
                // it is the null reference, written back as 0.
                if (trimmed(valueLine) != "None") return bad(L"not a handle");
                tag.handle = 0;
                tag.keepsText = false;
            }
            break;
        case DxfValueKind::Binary:
            kept = trimmed(valueLine);
            if (kept.size() % 2 != 0 || kept.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
                return bad(L"not binary data in hex digits");
            break;
        }
        // A number keeps the file's text of its value without blanks.
        if (tag.kind != DxfValueKind::Text && tag.kind != DxfValueKind::Binary) kept = trimmed(valueLine);
        if (!tag.keepsText) kept = std::string_view();
        const size_t n = kept.size();
        const bool number = tag.kind != DxfValueKind::Text && tag.kind != DxfValueKind::Binary;
        tag.at = static_cast<uint32_t>(bytes.used);
        tag.length = static_cast<uint32_t>(n);
        // Most texts are short: sixteen bytes are copied at once where the
        // bytes at hand go on that far (the room takes them).
        char* to = bytes.room(std::max<size_t>(n, 16) + 1);
        if (n == 0) {
        } else if (n <= 16 && static_cast<size_t>(m_content.data() + m_content.size() - kept.data()) >= 16) {
            memcpy(to, kept.data(), 16);
        } else {
            memcpy(to, kept.data(), n);
        }
        if (number) to[n] = '\0';
        bytes.used += n + (number ? 1 : 0);
        return true;
    }
}
