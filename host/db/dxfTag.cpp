#include "db/dxfTag.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>

#include "ut/acutprint.h"
#include "ut/resbuf.h"

// A point counts as Real because DXF gives each coordinate its own group code, so one tag carries
// one number. Kinds not listed fall back to Text, which takes the line without a number check.
DxfValueKind dxfValueKind(int groupCode) {
    switch (acutRbKind(groupCode)) {
    case RbKind::Real: case RbKind::Point: return DxfValueKind::Real;
    case RbKind::Short: return DxfValueKind::Int16;
    case RbKind::Int32: return DxfValueKind::Int32;
    case RbKind::Int64: return DxfValueKind::Int64;
    case RbKind::Name: return DxfValueKind::Handle;
    case RbKind::Binary: return DxfValueKind::Binary;
    default: return DxfValueKind::Text;
    }
}

std::wstring dxfEncodeText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // The caret must be escaped too, or a text holding "^J" would come back as a line feed; it
        // travels as "^ J".
        if (c == L'^') {
            out += L"^ ";
        } else if (c >= 0 && c < 0x20) {
            out += L'^';
            out += static_cast<wchar_t>(c + 64);
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes dxfEncodeText in one pass. Both characters of a pair are consumed, so "^ J" gives "^J"
// and is not decoded a second time.
std::wstring dxfDecodeText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'^' && i + 1 < text.size()) {
            wchar_t n = text[i + 1];
            if (n == L' ') { out += L'^'; ++i; continue; }
            // '@' to '_' are codes 64 to 95, which map to 0 to 31: "^J" is 74 - 64 = 10. A
            // lower-case "^j" is outside the range and stays as it is.
            if (n >= L'@' && n <= L'_') { out += static_cast<wchar_t>(n - 64); ++i; continue; }
        }
        out += c;  // a caret before anything else stands for itself
    }
    return out;
}

// The two pointers go into the caller's text, nothing is copied; a blank text gives first == last,
// which the parsers refuse.
static void trimBlanks(std::string_view text, const char*& first, const char*& last) {
    first = text.data();
    last = text.data() + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
}

bool dxfParseReal(std::string_view text, double& value) {
    const char *first, *last;
    trimBlanks(text, first, last);
    // from_chars takes no leading plus, so it is skipped here.
    if (first < last && *first == '+') ++first;
    if (first == last) return false;
    double v = 0.0;
    auto res = std::from_chars(first, last, v);
    // The whole trimmed text must be used up, so "1.5x" fails, as does a number too large for a
    // double. The caller's value is written only on success. "inf" and "nan" do parse, so callers
    // must test for finite values themselves.
    if (res.ec != std::errc() || res.ptr != last) return false;
    value = v;
    return true;
}

bool dxfParseInteger(std::string_view text, int64_t minValue, int64_t maxValue, int64_t& value) {
    const char *first, *last;
    trimBlanks(text, first, last);
    if (first < last && *first == '+') ++first;
    if (first == last) return false;
    int64_t v = 0;
    auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc() || res.ptr != last || v < minValue || v > maxValue) return false;
    value = v;
    return true;
}

// The digit limit counts leading zeros but not surrounding blanks. A "0x" prefix or a sign is
// refused, since from_chars stops at it.
bool dxfParseHex(std::string_view text, size_t maxDigits, uint64_t& value) {
    const char *first, *last;
    trimBlanks(text, first, last);
    if (first == last || static_cast<size_t>(last - first) > maxDigits) return false;
    uint64_t v = 0;
    auto res = std::from_chars(first, last, v, 16);
    if (res.ec != std::errc() || res.ptr != last) return false;
    value = v;
    return true;
}

// The shortest form itself, kept apart: the common values above are told
// without the registers and stack it needs.
__attribute__((noinline)) static char* formatShortest(double value, char* out) {
    auto res = std::to_chars(out, out + kDxfRealChars - 3, value);
    char* end = res.ptr;
    // Readers that tell reals from integers by the point find one.
    if (std::isfinite(value)) {
        bool plain = true;
        for (char* p = out; p < end; ++p)
            if (*p == '.' || *p == 'e') plain = false;
        if (plain) *end++ = '.', *end++ = '0';
    }
    return end;
}

char* dxfFormatReal(double value, char* out) {
    // Whole numbers (most coordinates of many drawings) as integers: the same
    // text the shortest form gives whenever its fixed form is no longer than
    // its scientific one ("2090.0", but "1e+05").
    const int64_t n = std::fabs(value) < 1e15 ? static_cast<int64_t>(value) : 0;
    if (static_cast<double>(n) == value && !(n == 0 && std::signbit(value))) {
        uint64_t a = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
        // Up to five digits the fixed form is never the longer: no need to count.
        bool fixed = a < 100000;
        if (!fixed) {
            int digits = 1, zeros = 0;
            for (uint64_t t = a; t >= 10; t /= 10) ++digits;
            for (uint64_t t = a; t % 10 == 0; t /= 10) ++zeros;
            int significant = digits - zeros;
            fixed = digits <= significant + (significant > 1 ? 1 : 0) + 4;
        }
        if (fixed) {
            char* end = std::to_chars(out, out + 24, n).ptr;
            *end++ = '.';
            *end++ = '0';
            return end;
        }
    }
    // Few decimals (most coordinates: 2.5, 1234.75) as their digits: when
    // n / 10^k is the double itself (n without trailing zeros, under 2^50),
    // no other text of k decimals or fewer reads back as it, and for 0.1 and
    // above the fixed form is shorter than the scientific one: it is the text
    // the shortest form gives, at a fraction of its cost.
    const double magnitude = std::fabs(value);
    if (magnitude >= 0.1 && magnitude < 1e7) {
        static const double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
        // One decimal, the most common after whole numbers, takes one try.
        // (A rounding of the products below that is off by one fails the
        // test of the quotient and leaves the value to the shortest form.)
        uint64_t n = static_cast<uint64_t>(magnitude * 10 + 0.5);
        int decimals = 1;
        if (n % 10 == 0 || static_cast<double>(n) / 10 != magnitude) {
            n = static_cast<uint64_t>(magnitude * 1e8 + 0.5);
            decimals = 8;
            while (decimals > 0 && n % 10 == 0) n /= 10, --decimals;
        }
        if (decimals > 0 && static_cast<double>(n) / kTens[decimals] == magnitude) {
            char digits[24];
            char* const last = std::to_chars(digits, digits + sizeof digits, n).ptr;
            const int count = static_cast<int>(last - digits);
            char* p = out;
            if (value < 0) *p++ = '-';
            if (count <= decimals) {
                *p++ = '0';
                *p++ = '.';
                for (int z = count; z < decimals; ++z) *p++ = '0';
                memcpy(p, digits, static_cast<size_t>(count));
                return p + count;
            }
            memcpy(p, digits, static_cast<size_t>(count - decimals));
            p += count - decimals;
            *p++ = '.';
            memcpy(p, last - decimals, static_cast<size_t>(decimals));
            return p + decimals;
        }
    }
    return formatShortest(value, out);
}

std::string dxfFormatReal(double value) {
    char buf[kDxfRealChars];
    return std::string(buf, dxfFormatReal(value, buf));
}

char* dxfFormatHex(uint64_t value, char* out) {
    static const char digits[] = "0123456789ABCDEF";
    // As many digits as the value has nibbles, written from the last.
    const int n = value ? (67 - __builtin_clzll(value)) / 4 : 1;
    for (int i = n - 1; i >= 0; --i, value >>= 4) out[i] = digits[value & 15];
    return out + n;
}

std::string dxfCanonicalText(const DxfTag& tag) {
    char buf[kDxfRealChars];
    switch (dxfValueKind(tag.code)) {
    case DxfValueKind::Real: return std::string(buf, dxfFormatReal(tag.real, buf));
    case DxfValueKind::Handle: return std::string(buf, dxfFormatHex(tag.handle, buf));
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64: {
        auto res = std::to_chars(buf, buf + sizeof buf, tag.integer);
        return std::string(buf, res.ptr);
    }
    default: return std::string();
    }
}

// A number tag whose textAt is still set has an empty text and would give the canonical form, so
// dxfSettleNumberTexts has to run first where the file's spelling matters.
std::string dxfTagValueText(const DxfTag& tag) {
    DxfValueKind kind = dxfValueKind(tag.code);
    if (kind == DxfValueKind::Text || kind == DxfValueKind::Binary || !tag.text.empty())
        return hostNarrow(tag.text);
    return dxfCanonicalText(tag);
}

double dxfRadiansOf(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

double dxfDegreesOf(double radians) {
    double degrees = radians * 180.0 / 3.14159265358979323846;
    if (!std::isfinite(degrees)) return degrees;
    double scale = 1.0;
    for (int digits = 0; digits <= 12; ++digits, scale *= 10.0) {
        double candidate = std::round(degrees * scale) / scale;
        if (dxfRadiansOf(candidate) == radians) return candidate;
    }
    // No short form: the nearest double whose radians are these ones, so a
    // saved angle reads back as itself.
    if (dxfRadiansOf(degrees) == radians) return degrees;
    double above = degrees, below = degrees;
    for (int step = 0; step < 8; ++step) {
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        if (dxfRadiansOf(above) == radians) return above;
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        if (dxfRadiansOf(below) == radians) return below;
    }
    return degrees;
}

void dxfAppendWidened(std::string_view text, std::wstring& out) {
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        uint32_t cp;
        int extra;
        // The lead byte gives the count of continuation bytes and the top bits: E2 82 AC starts
        // with 2, then 0x82, then 0x20AC.
        if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out += static_cast<wchar_t>(c); ++i; continue; }
        if (i + extra >= n) { out += static_cast<wchar_t>(c); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are no UTF-8:
        // no writer could give them back, so their bytes stand for themselves.
        static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Only the lead byte is taken; the bytes after it are examined afresh, so a valid
        // character right behind a broken one survives.
        if (!ok) { out += static_cast<wchar_t>(c); ++i; continue; }
        out += static_cast<wchar_t>(cp);
        i += extra + 1;
    }
}
