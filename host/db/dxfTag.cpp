#include "db/dxfTag.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "ut/resbuf.h"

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

std::wstring dxfDecodeText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'^' && i + 1 < text.size()) {
            wchar_t n = text[i + 1];
            if (n == L' ') { out += L'^'; ++i; continue; }
            if (n >= L'@' && n <= L'_') { out += static_cast<wchar_t>(n - 64); ++i; continue; }
        }
        out += c;  // a caret before anything else stands for itself
    }
    return out;
}

static void trimBlanks(const std::string& text, const char*& first, const char*& last) {
    first = text.data();
    last = text.data() + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
}

bool dxfParseReal(const std::string& text, double& value) {
    const char *first, *last;
    trimBlanks(text, first, last);
    if (first < last && *first == '+') ++first;
    if (first == last) return false;
    double v = 0.0;
    auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc() || res.ptr != last) return false;
    value = v;
    return true;
}

bool dxfParseInteger(const std::string& text, int64_t minValue, int64_t maxValue, int64_t& value) {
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

bool dxfParseHex(const std::string& text, size_t maxDigits, uint64_t& value) {
    const char *first, *last;
    trimBlanks(text, first, last);
    if (first == last || static_cast<size_t>(last - first) > maxDigits) return false;
    uint64_t v = 0;
    auto res = std::from_chars(first, last, v, 16);
    if (res.ec != std::errc() || res.ptr != last) return false;
    value = v;
    return true;
}

std::string dxfFormatReal(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    // Readers that tell reals from integers by the point find one.
    if (std::isfinite(value) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}
