#include "graphic/recess/recessTexts.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cwctype>

#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/recess/recessValueFile.h"
#include "ut/acutprint.h"

namespace {

namespace tp = recessTextParam;

bool isBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

std::size_t skipBlanks(const std::wstring& text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

// The number at the position (white space skipped first); the position moves
// past it. Only decimal numbers: no "inf", "nan" or hexadecimal forms.
bool realAt(const std::wstring& text, std::size_t& at, double& value) {
    std::size_t i = skipBlanks(text, at);
    std::string narrow;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        // Only a minus is copied, because from_chars rejects a leading plus.
        if (text[i] == L'-') narrow += '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    // Gathers whatever could belong to a number; from_chars decides below how much of it really is
    // one.
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'e' || c == L'E' ||
            ((c == L'+' || c == L'-') && i > digitsStart && (text[i - 1] == L'e' || text[i - 1] == L'E')))
            narrow += static_cast<char>(c);
        else
            break;
    }
    if (digitsStart >= text.size() ||
        !((text[digitsStart] >= L'0' && text[digitsStart] <= L'9') || text[digitsStart] == L'.'))
        return false;
    double parsed = 0.0;
    const char* begin = narrow.data();
    const char* end = narrow.data() + narrow.size();
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return false;
    // A number too large or too small for a double still counts as read, with the value 0.
    if (result.ec == std::errc::result_out_of_range) parsed = 0.0;
    value = parsed;
    // The position follows what from_chars consumed, not what was gathered: in "1500EG" the E is
    // gathered too, but parsing stops after 1500 and the position lands on the E. The copied minus
    // sits before digitsStart, so it is taken off the count.
    at = digitsStart + static_cast<std::size_t>(result.ptr - begin) - (narrow[0] == '-' ? 1 : 0);
    return true;
}

// Slot 0 holds the selector, hence the shift by one; a parameter beyond the end reads as empty.
std::wstring param(const RecessWorkingTexts& texts, int index) {
    const std::size_t slot = static_cast<std::size_t>(index) + 1;
    return slot < texts.size() ? texts[slot] : std::wstring();
}

std::wstring replaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
    // The search resumes behind the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool isCentimetreKind(int kind) { return kind == 2 || kind == 4; }
bool isMillimetreKind(int kind) { return kind == 1 || kind == 3; }

// The factor from drawing units to the shown unit; 0 when the texts stay.
double displayFactor(int unitCode, int kind) {
    const bool mm = isMillimetreKind(kind), cm = isCentimetreKind(kind);
    if (!mm && !cm) return 0.0;
    // With code 1000 a dimension of 1.5 becomes 1500 mm or 150 cm.
    switch (unitCode) {
    case 1: return mm ? 1.0 : 0.1;
    case 10: return mm ? 10.0 : 1.0;
    case 100: return mm ? 100.0 : 10.0;
    case 1000: return mm ? 1000.0 : 100.0;
    default: return 0.0;
    }
}

// One piece of the descriptor: the section's first line and its text, a
// blank between them (the reader trims the section's line).
void addPiece(std::wstring& descriptor, const std::wstring& sectionText, const std::wstring& text) {
    const std::wstring piece = sectionText + (sectionText.empty() || text.empty() ? L"" : L" ") + text;
    // With both parts empty nothing is added, which avoids a stray comma.
    if (piece.empty()) return;
    if (!descriptor.empty()) descriptor += L", ";
    descriptor += piece;
}

std::wstring firstLine(const ACHAR* section) {
    CStringArray lines;
    readValueSection(section, lines);
    return lines.GetSize() > 0 ? lines[0].str() : std::wstring();
}

}  // namespace

bool leadingReal(const std::wstring& text, double& value) {
    std::size_t at = 0;
    // realAt leaves the value untouched on failure, so it is zeroed here for the caller.
    value = 0.0;
    if (realAt(text, at, value)) return true;
    value = 0.0;
    return false;
}

int leadingInt(const std::wstring& text) {
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Holding the value one above INT_MAX keeps long digit strings from overflowing, yet still
        // lets "-2147483648" come out exactly as INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int truncatedInt(double value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

// "OK=1500 FFB" gives the name "OK", the value 1500 and the unit "FFB". The name is not trimmed
// and may be empty; a failed step returns early with the later flags still false.
RecessLevelText parseLevelText(const std::wstring& text) {
    RecessLevelText level;
    const std::size_t equals = text.find(L'=');
    if (equals == std::wstring::npos) return level;
    level.name = text.substr(0, equals);
    level.hasName = true;
    std::size_t at = equals + 1;
    if (!realAt(text, at, level.value)) {
        level.value = 0.0;
        return level;
    }
    level.hasValue = true;
    at = skipBlanks(text, at);
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    level.unit = text.substr(at, end - at);
    level.hasUnit = !level.unit.empty();
    return level;
}

std::wstring parseNameValueUnit(const std::wstring& input, int value, int unitKind) {
    if (skipBlanks(input, 0) == input.size()) return std::wstring();
    const RecessLevelText level = parseLevelText(input);
    if (!level.hasName || !level.hasValue) return input;
    // For value 1255 and unit kind 2, "OK=1500 FFB" becomes "OK= 125 FFB". The old number only
    // decides whether the text is rewritten at all.
    const int shown = isCentimetreKind(unitKind) ? value / 10 : value;
    return level.name + L"= " + hostFormat(L"%-d", shown) + L" " + level.unit;
}

// "12.46" becomes "12.5" for kinds 2 and 4 and "12" for the others.
void formatValue(std::wstring& number, int unitKind) {
    double value = 0.0;
    if (!leadingReal(number, value)) return;
    number = isCentimetreKind(unitKind) ? hostFormat(L"%-.1lf", value) : hostFormat(L"%-d", truncatedInt(value));
}

void composeRecessLabel(const RecessWorkingTexts& texts, int flagA, int flagB, int unitCode,
                        const RecessValueTexts& values, RecessLabelLines& lines) {
    lines = RecessLabelLines();
    std::wstring d1 = param(texts, tp::kDimension1), d2 = param(texts, tp::kDimension2),
                 d3 = param(texts, tp::kDimension3);
    const int kind = leadingInt(param(texts, tp::kUnitKind));
    const double factor = displayFactor(unitCode, kind);
    // With factor 0 the dimensions stay unscaled, but formatValue still runs on them below.
    if (factor != 0.0) {
        for (std::wstring* d : {&d1, &d2, &d3}) {
            double v = 0.0;
            // Text without a number scales as 0. Writing the product with six decimals also
            // absorbs binary rounding: 0.29 times 100 is slightly below 29 as a double, and
            // formatValue would otherwise truncate it to 28.
            leadingReal(*d, v);
            *d = hostFormat(L"%f", v * factor);
        }
    }

    int option = leadingInt(param(texts, tp::kOption));
    // For options from 0 to 1023 this leaves the low six bits. Option 300 loses 256 and keeps 44,
    // that is 32 + 8 + 4: the head additions, the component and the storey.
    for (int bit : {512, 256, 128, 64})
        if (option >= bit) option -= bit;
    const int option64 = option;

    const std::wstring unit = isMillimetreKind(kind) ? L"mm" : isCentimetreKind(kind) ? L"cm" : L"";
    formatValue(d1, kind);
    formatValue(d2, kind);
    formatValue(d3, kind);

    std::wstring head = param(texts, tp::kHead);
    if (option64 >= 32)
        head += replaceAll(param(texts, tp::kHeadInsert), L"$\u00a7", L" ") + param(texts, tp::kPrefix);

    // The descriptor of the value-file texts the option asks for.
    int rest = option64;
    if (rest >= 32) rest -= 32;
    // The 16 is only removed, so that the tests below see the last four bits; it adds nothing to
    // the label.
    if (rest >= 16) rest -= 16;
    std::wstring descriptor;
    if (rest >= 8) {
        addPiece(descriptor, values.component, param(texts, tp::kComponent));
        rest -= 8;
    }
    if (rest >= 4) {
        addPiece(descriptor, values.storey, param(texts, tp::kStorey));
        rest -= 4;
    }
    if (rest >= 2) {
        addPiece(descriptor, values.serial, param(texts, tp::kSerial));
        rest -= 2;
    }
    if (rest >= 1) addPiece(descriptor, values.execution, param(texts, tp::kExecution));

    // "%%c" in the layouts below is AutoCAD's control code for the diameter sign. Flag A adds the
    // third dimension only when it is exactly 1, while flag B adds the second for any non-zero
    // value.
    const std::wstring selector = texts.empty() ? std::wstring() : texts[0];
    if (selector == L"allasp1") {
        lines.line1 = head + L" " + d1 + L"/" + d2;
        if (flagA == 1) lines.line1 += L"/" + d3;
        lines.line1 += L" " + unit;
    } else if (selector == L"allasp2") {
        lines.line1 = head + L" %%c" + d2 + L" " + unit;
    } else if (selector == L"allasp3") {
        lines.line1 = head + L" " + d1 + L"/" + d3;
        if (flagB != 0) lines.line1 += L"/" + d2;
        lines.line1 += L" " + unit;
    } else if (selector == L"allasp4") {
        lines.line1 = head + L" " + d3 + L"/" + d1 + L" " + unit;
    } else if (selector == L"allasp5") {
        lines.line1 = head + L" %%c" + d3 + L" " + unit;
    } else {
        // An unknown selector leaves all the lines empty, including the level line.
        return;
    }
    lines.line2 = param(texts, tp::kLevel);
    // The third line, then the value-file descriptor when the option asks for one.
    lines.line3 = param(texts, tp::kThirdLine);
    if (!descriptor.empty()) lines.line3 = lines.line3.empty() ? descriptor : lines.line3 + L", " + descriptor;
}

void buildAnnotationTexts(clZarnRootGraphic4* part, int unitCode, RecessWorkingTexts& texts,
                          RecessLabelLines& lines) {
    lines = RecessLabelLines();
    // Without a part the lines come back empty and the working texts keep their old content.
    if (part == nullptr) return;
    const zarnKeyedData& data = part->keyedData();
    int flagA = 0, flagB = 0;
    // The flags are read as a pair: with fewer than two texts both stay 0.
    if (data.infoVals1.length() >= 2) {
        flagA = leadingInt(data.infoVals1[0]);
        flagB = leadingInt(data.infoVals1[1]);
    }
    // Saved first, because assign overwrites every slot, including the selector's.
    const std::wstring selector = texts.empty() ? std::wstring() : texts[0];
    texts.assign(static_cast<std::size_t>(data.infos.length()) + 1, std::wstring());
    texts[0] = selector;
    for (int i = 0; i < data.infos.length(); ++i) texts[static_cast<std::size_t>(i) + 1] = data.infos[i];

    RecessValueTexts values;
    values.component = firstLine(ACRX_T("BauteilText"));
    values.storey = firstLine(ACRX_T("StockwerkText"));
    values.serial = firstLine(ACRX_T("LfdNrText"));
    values.execution = firstLine(ACRX_T("AusfuehrungText"));
    composeRecessLabel(texts, flagA, flagB, unitCode, values, lines);
}
