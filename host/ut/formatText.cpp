// The host's printf: the conversions a Windows host understands, formatted
// here rather than by the C library, so that nothing depends on the process
// locale. Numbers always come out as in the "C" locale (a point, no
// grouping), narrow texts ("%hs", "%S") are UTF-8 whatever LC_CTYPE says, and
// the output is built in one pass, so a malformed format or an odd text can
// never make the formatter fail or retry with ever larger buffers.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>
#include <system_error>

#include "ut/acutprint.h"

namespace {

// Widths and precisions above this are taken as this: a format such as
// "%999999999d" must not make the host allocate gigabytes.
constexpr int kMaxField = 4096;

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    enum Length { None, Char, Short, Long, LongLong, IntMax, Size, PtrDiff, LongDouble } length = None;
    wchar_t conv = 0;
};

int clampField(long long v) { return v > kMaxField ? kMaxField : static_cast<int>(v); }

void appendAscii(std::wstring& out, const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) out += static_cast<wchar_t>(static_cast<unsigned char>(s[i]));
}

// Pads body (already holding sign and prefix before digits) to the width.
// zeroAt is where zeros go when the '0' flag pads (after sign and prefix).
void emitPadded(std::wstring& out, const Spec& spec, const std::wstring& body, size_t zeroAt, bool zeroAllowed) {
    size_t width = static_cast<size_t>(spec.width);
    if (body.size() >= width) {
        out += body;
        return;
    }
    size_t pad = width - body.size();
    if (spec.left) {
        out += body;
        out.append(pad, L' ');
    } else if (spec.zero && zeroAllowed) {
        out.append(body, 0, zeroAt);
        out.append(pad, L'0');
        out.append(body, zeroAt, std::wstring::npos);
    } else {
        out.append(pad, L' ');
        out += body;
    }
}

void emitText(std::wstring& out, const Spec& spec, std::wstring_view text) {
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text = text.substr(0, static_cast<size_t>(spec.precision));
    if (text.size() >= static_cast<size_t>(spec.width)) {
        out.append(text);  // most texts: no padding, no copy
        return;
    }
    emitPadded(out, spec, std::wstring(text), 0, false);
}

void emitInteger(std::wstring& out, const Spec& spec, uintmax_t magnitude, bool negative, bool isSigned) {
    int base = 10;
    bool upper = false;
    switch (spec.conv) {
    case L'o': base = 8; break;
    case L'x': base = 16; break;
    case L'X': base = 16; upper = true; break;
    default: break;
    }
    char digits[72];
    size_t n = 0;
    if (!(magnitude == 0 && spec.precision == 0)) {
        auto r = std::to_chars(digits, digits + sizeof digits, magnitude, base);
        n = static_cast<size_t>(r.ptr - digits);
        if (upper)
            for (size_t i = 0; i < n; ++i) digits[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(digits[i])));
    }
    std::wstring body;
    if (isSigned) {
        if (negative) body += L'-';
        else if (spec.plus) body += L'+';
        else if (spec.space) body += L' ';
    }
    if (spec.alt && base == 16 && magnitude != 0) body += upper ? L"0X" : L"0x";
    size_t zeroAt = body.size();
    size_t minDigits = spec.precision > 0 ? static_cast<size_t>(spec.precision) : 0;
    if (spec.alt && base == 8 && (n == 0 || digits[0] != '0') && minDigits <= n) minDigits = n + 1;
    if (minDigits > n) body.append(minDigits - n, L'0');
    appendAscii(body, digits, n);
    emitPadded(out, spec, body, zeroAt, spec.precision < 0);
}

// Plain digits of a finite, non-negative value in the form of the conversion.
std::string floatDigits(double v, wchar_t conv, int precision, bool alt) {
    wchar_t lowerConv = static_cast<wchar_t>(std::towlower(conv));
    std::string buf;
    auto put = [&](std::chars_format fmt, int prec, size_t room) {
        buf.resize(room);
        std::to_chars_result r = prec < 0 ? std::to_chars(&buf[0], &buf[0] + buf.size(), v, fmt)
                                          : std::to_chars(&buf[0], &buf[0] + buf.size(), v, fmt, prec);
        buf.resize(r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf.data()) : 0);
    };
    if (lowerConv == L'f') {
        put(std::chars_format::fixed, precision, 330 + static_cast<size_t>(precision));
    } else if (lowerConv == L'e') {
        put(std::chars_format::scientific, precision, 40 + static_cast<size_t>(precision));
    } else if (lowerConv == L'a') {
        put(std::chars_format::hex, precision, 40 + static_cast<size_t>(precision < 0 ? 0 : precision));
        buf.insert(0, "0x");
    } else {  // g: fixed or scientific by the exponent, as C says
        int p = precision == 0 ? 1 : precision;
        if (!alt) {
            put(std::chars_format::general, p, 40 + static_cast<size_t>(p));
        } else {
            put(std::chars_format::scientific, p - 1, 40 + static_cast<size_t>(p));
            int x = std::atoi(buf.c_str() + buf.find('e') + 1);
            if (p > x && x >= -4) put(std::chars_format::fixed, p - 1 - x, 330 + static_cast<size_t>(p));
            else put(std::chars_format::scientific, p - 1, 40 + static_cast<size_t>(p));
        }
    }
    // '#' keeps the point even without digits after it.
    if (alt && buf.find('.') == std::string::npos && lowerConv != L'a') {
        size_t e = buf.find_first_of("eE");
        buf.insert(e == std::string::npos ? buf.size() : e, ".");
    }
    if (conv != lowerConv)
        for (char& c : buf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return buf;
}

void emitFloat(std::wstring& out, const Spec& spec, double v) {
    std::wstring body;
    if (std::signbit(v)) body += L'-';
    else if (spec.plus) body += L'+';
    else if (spec.space) body += L' ';
    size_t zeroAt = body.size();
    bool upper = std::iswupper(spec.conv) != 0;
    if (std::isnan(v) || std::isinf(v)) {
        body += std::isnan(v) ? (upper ? L"NAN" : L"nan") : (upper ? L"INF" : L"inf");
        emitPadded(out, spec, body, zeroAt, false);
        return;
    }
    int precision = spec.precision;
    if (precision < 0 && std::towlower(spec.conv) != L'a') precision = 6;
    std::string digits = floatDigits(std::fabs(v), spec.conv, precision, spec.alt);
    if (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X')) zeroAt += 2;
    appendAscii(body, digits.data(), digits.size());
    emitPadded(out, spec, body, zeroAt, true);
}

// Reads one conversion after its '%'; p is left on the conversion character
// (or the terminator). False when the format ends inside it.
bool parseSpec(const ACHAR*& p, Spec& spec, va_list& ap) {
    for (;; ++p) {
        if (*p == L'-') spec.left = true;
        else if (*p == L'+') spec.plus = true;
        else if (*p == L' ') spec.space = true;
        else if (*p == L'#') spec.alt = true;
        else if (*p == L'0') spec.zero = true;
        else if (*p == L'\'') {}  // grouping: none in the "C" locale
        else break;
    }
    if (*p == L'*') {
        int w = va_arg(ap, int);
        if (w < 0) {
            spec.left = true;
            w = w == INT32_MIN ? kMaxField : -w;
        }
        spec.width = clampField(w);
        ++p;
    } else {
        long long w = 0;
        for (; *p >= L'0' && *p <= L'9'; ++p) w = w > kMaxField ? w : w * 10 + (*p - L'0');
        spec.width = clampField(w);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            int prec = va_arg(ap, int);
            spec.precision = prec < 0 ? -1 : clampField(prec);
            ++p;
        } else {
            long long prec = 0;
            for (; *p >= L'0' && *p <= L'9'; ++p) prec = prec > kMaxField ? prec : prec * 10 + (*p - L'0');
            spec.precision = clampField(prec);
        }
    }
    for (;;) {
        if (*p == L'h') {
            spec.length = spec.length == Spec::Short ? Spec::Char : Spec::Short;
        } else if (*p == L'l') {
            spec.length = spec.length == Spec::Long ? Spec::LongLong : Spec::Long;
        } else if (*p == L'q') {
            spec.length = Spec::LongLong;
        } else if (*p == L'L') {
            spec.length = Spec::LongDouble;
        } else if (*p == L'j') {
            spec.length = Spec::IntMax;
        } else if (*p == L'z') {
            spec.length = Spec::Size;
        } else if (*p == L't') {
            spec.length = Spec::PtrDiff;
        } else if (*p == L'I') {  // Microsoft's I64, I32 and I (pointer-sized)
            if (p[1] == L'6' && p[2] == L'4') { spec.length = Spec::LongLong; p += 2; }
            else if (p[1] == L'3' && p[2] == L'2') { spec.length = Spec::None; p += 2; }
            else spec.length = Spec::Size;
        } else {
            break;
        }
        ++p;
    }
    spec.conv = *p;
    return *p != 0;
}

void convertOne(std::wstring& out, const Spec& spec, va_list& ap) {
    switch (spec.conv) {
    case L'd':
    case L'i': {
        intmax_t v;
        switch (spec.length) {
        case Spec::Char: v = static_cast<signed char>(va_arg(ap, int)); break;
        case Spec::Short: v = static_cast<short>(va_arg(ap, int)); break;
        case Spec::Long: v = va_arg(ap, long); break;
        case Spec::LongLong: v = va_arg(ap, long long); break;
        case Spec::IntMax: v = va_arg(ap, intmax_t); break;
        case Spec::Size: v = va_arg(ap, ptrdiff_t); break;
        case Spec::PtrDiff: v = va_arg(ap, ptrdiff_t); break;
        default: v = va_arg(ap, int); break;
        }
        uintmax_t mag = v < 0 ? uintmax_t(0) - static_cast<uintmax_t>(v) : static_cast<uintmax_t>(v);
        emitInteger(out, spec, mag, v < 0, true);
        return;
    }
    case L'u':
    case L'o':
    case L'x':
    case L'X': {
        uintmax_t v;
        switch (spec.length) {
        case Spec::Char: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
        case Spec::Short: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
        case Spec::Long: v = va_arg(ap, unsigned long); break;
        case Spec::LongLong: v = va_arg(ap, unsigned long long); break;
        case Spec::IntMax: v = va_arg(ap, uintmax_t); break;
        case Spec::Size: v = va_arg(ap, size_t); break;
        case Spec::PtrDiff: v = static_cast<uintmax_t>(va_arg(ap, ptrdiff_t)); break;
        default: v = va_arg(ap, unsigned); break;
        }
        emitInteger(out, spec, v, false, false);
        return;
    }
    case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A': {
        double v = spec.length == Spec::LongDouble ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
        emitFloat(out, spec, v);
        return;
    }
    case L'c':
    case L'C': {
        // As the host reads them: "%c" in a wide format is a wide character,
        // "%hc" and "%C" a narrow one (a byte, taken as Latin-1).
        bool narrow = spec.conv == L'C' || spec.length == Spec::Short;
        wchar_t c = narrow ? static_cast<wchar_t>(static_cast<unsigned char>(va_arg(ap, int)))
                           : static_cast<wchar_t>(va_arg(ap, wint_t));
        emitPadded(out, spec, std::wstring(1, c), 0, false);
        return;
    }
    case L's':
    case L'S': {
        bool narrow = spec.conv == L'S' || spec.length == Spec::Short;
        if (narrow) {
            const char* s = va_arg(ap, const char*);
            emitText(out, spec, s ? hostWiden(s) : std::wstring(L"(null)"));
        } else {
            const wchar_t* s = va_arg(ap, const wchar_t*);
            emitText(out, spec, s ? std::wstring_view(s) : std::wstring_view(L"(null)"));
        }
        return;
    }
    case L'p': {
        const void* ptr = va_arg(ap, const void*);
        if (!ptr) {
            emitText(out, spec, L"(nil)");
            return;
        }
        Spec hex = spec;
        hex.conv = L'x';
        hex.alt = true;
        emitInteger(out, hex, reinterpret_cast<uintptr_t>(ptr), false, false);
        return;
    }
    case L'n':
        // Writing through an argument is how format strings are exploited;
        // the count is not stored.
        (void)va_arg(ap, void*);
        return;
    default:
        break;
    }
}

}  // namespace

std::wstring hostFormatV(const ACHAR* format, va_list args) {
    std::wstring out;
    hostFormatAppendV(out, format, args);
    return out;
}

void hostFormatAppendV(std::wstring& out, const ACHAR* format, va_list args) {
    if (!format) return;
    va_list ap;
    va_copy(ap, args);
    for (const ACHAR* p = format; *p; ++p) {
        if (*p != L'%') {
            // The text up to the next conversion, in one piece.
            const ACHAR* run = p;
            while (p[1] && p[1] != L'%') ++p;
            out.append(run, p + 1);
            continue;
        }
        const ACHAR* start = p++;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        Spec spec;
        if (!parseSpec(p, spec, ap)) {
            out.append(start, p);  // a format cut short stays as written
            break;
        }
        if (!std::wcschr(L"diuoxXfFeEgGaAcCsSpn", spec.conv)) {
            out.append(start, p + 1);  // an unknown conversion stays as written
            continue;
        }
        convertOne(out, spec, ap);
    }
    va_end(ap);
}
