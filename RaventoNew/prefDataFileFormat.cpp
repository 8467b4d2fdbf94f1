/*
 * Turns the data file's bytes into trimmed lines and back, carrying along what it does not
 * interpret. parse sorts each physical line into lines (key and value in turn), asides (raw text
 * with the index of the stored line it precedes) or the tail, which runs from the end marker on;
 * format weaves the three together again. widen and narrow map bytes and characters one to one, so
 * 8-bit letters survive the round trip. splitKey and valueOf take stored lines apart, and
 * makeValueLine builds a value line that parse can read back.
 */
#include "RaventoNew/prefDataFileFormat.h"

#include <cwctype>

namespace prefDataFormat {
namespace {

bool isBinaryByte(unsigned char c)
{
    // Text of the file: printable characters, 8-bit letters, tab and line ends.
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
        return false;
    return c < 0x20 || c == 0x7F;
}

std::wstring trimmed(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(static_cast<wint_t>(text[first])))
        ++first;
    while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

std::wstring lineNumberText(std::size_t n)
{
    return std::to_wstring(n);
}

}  // namespace

std::wstring widen(const std::string& bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes)
        text.push_back(static_cast<wchar_t>(c));
    return text;
}

std::string narrow(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text)
        bytes.push_back(c >= 0 && c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

ParseResult parse(const std::string& content)
{
    ParseResult result;
    std::vector<std::size_t> fileLineOf;  // file line number of each stored line
    std::size_t pos = 0;
    std::size_t lineNo = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        std::string raw = content.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = (end == std::string::npos) ? content.size() : end + 1;
        ++lineNo;

        // The marker is tested before the binary check, so bytes in or behind the end line cannot
        // make the file unusable.
        if (raw.compare(0, 2, kEndMarker) == 0) {
            result.endMarkerSeen = true;
            // pos already stands behind the line, so its length and its line end are taken off
            // again. In "ab\n::x\n" the marker line leaves pos at 7, and 7 - 3 - 1 = 3 is its
            // start.
            result.tail = content.substr(pos - raw.size() - (end == std::string::npos ? 0 : 1));
            break;
        }
        for (unsigned char c : raw) {
            if (isBinaryByte(c)) {
                // Only lines is emptied; asides met earlier remain in the result, so callers must
                // go by usable.
                result.usable = false;
                result.lines.clear();
                result.problems.push_back(L"line " + lineNumberText(lineNo) +
                                          L" holds binary data: the file is not a data file");
                return result;
            }
        }
        std::string rawLine = content.substr(pos - raw.size() - (end == std::string::npos ? 0 : 1),
                                             raw.size() + (end == std::string::npos ? 0 : 1));
        if (!raw.empty() && (raw[0] == ' ' || raw[0] == '\t')) {
            // The index is the number of lines stored so far, which makes format put this text
            // before the next stored line. Asides do not count in the alternation of keys and
            // values.
            result.asides.emplace_back(result.lines.size(), rawLine);
            continue;
        }
        std::wstring line = trimmed(widen(raw));
        if (line.empty()) {
            result.asides.emplace_back(result.lines.size(), rawLine);
            continue;
        }
        if (line.compare(0, 2, L"::") == 0) {
            // "::" behind a carriage return or a form feed: written back as a
            // stored line it would end the file early, so it stays as it was.
            result.asides.emplace_back(result.lines.size(), rawLine);
            result.problems.push_back(L"line " + lineNumberText(lineNo) +
                                      L" begins with \"::\" after its blanks; it is kept but not read");
            continue;
        }
        // This copy serves only the length test, so that a carriage return before the line end is
        // not counted.
        std::string withoutEnd = raw;
        if (!withoutEnd.empty() && withoutEnd.back() == '\r')
            withoutEnd.pop_back();
        if (withoutEnd.size() > kMaxLineLength)
            result.problems.push_back(L"line " + lineNumberText(lineNo) + L" is longer than " +
                                      std::to_wstring(kMaxLineLength) + L" characters; it is kept whole");
        result.lines.push_back(line);
        fileLineOf.push_back(lineNo);
    }
    if (!result.endMarkerSeen)
        result.problems.push_back(L"the file has no \"::\" end line; it was read to its end");

    KeyFields fields;
    // Even indexes must hold keys and odd ones values, so one line too many or too few shifts
    // every later pair. With three stored lines, index 2 is a key without a value. Problems are
    // reported here, but no line is removed.
    for (std::size_t i = 0; i < result.lines.size(); i += 2) {
        if (!splitKey(result.lines[i], fields))
            result.problems.push_back(L"line " + lineNumberText(fileLineOf[i]) +
                                      L" stands where a key line belongs but is none");
        if (i + 1 >= result.lines.size())
            result.problems.push_back(L"the key line " + lineNumberText(fileLineOf[i]) +
                                      L" has no value line");
    }
    return result;
}

std::string format(const std::vector<std::wstring>& lines, const std::string& tail,
                   const std::vector<std::pair<std::size_t, std::string>>& asides)
{
    std::string out;
    std::size_t aside = 0;
    // The loop runs one round past the last line, so asides that stood behind it still come out
    // before the tail.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        // asides must be in ascending index order, as parse leaves them, because this cursor never
        // goes back.
        for (; aside < asides.size() && asides[aside].first <= i; ++aside) {
            out += asides[aside].second;
            // An aside that ended the file without a line end gets one here; otherwise the next
            // line or the end marker would be joined to it.
            if (out.back() != '\n')
                out += '\n';
        }
        if (i == lines.size())
            break;
        out += narrow(lines[i]);
        out += '\n';
    }
    // A file read without an end marker has one after saving.
    out += tail.empty() ? std::string(kEndMarker) : tail;
    return out;
}

bool splitKey(const std::wstring& keyLine, KeyFields& fields)
{
    // Three semicolons are required: "A;12;Name;rest" gives alias A, number 12 and name Name, and
    // the rest is ignored. fields is not touched when the answer is false.
    std::size_t a = keyLine.find(L';');
    if (a == std::wstring::npos)
        return false;
    std::size_t b = keyLine.find(L';', a + 1);
    if (b == std::wstring::npos)
        return false;
    std::size_t c = keyLine.find(L';', b + 1);
    if (c == std::wstring::npos)
        return false;
    fields.alias = keyLine.substr(0, a);
    fields.number = keyLine.substr(a + 1, b - a - 1);
    fields.name = keyLine.substr(b + 1, c - b - 1);
    return true;
}

std::wstring valueOf(const std::wstring& valueLine)
{
    // Only the closing ";" is taken off: a damaged value line without it keeps its text.
    if (!valueLine.empty() && valueLine.back() == L';')
        return valueLine.substr(0, valueLine.size() - 1);
    return valueLine;
}

bool makeValueLine(const std::wstring& value, std::wstring& line)
{
    std::wstring clean = value;
    // Line ends and other control characters become blanks, so a value cannot spread over two
    // lines: "a\nb" gives "a b;".
    for (wchar_t& c : clean) {
        if (c < 0x20 || c == 0x7F)
            c = L' ';
    }
    clean = trimmed(clean);
    // Such a line would be read back as the end marker, so the value is refused and line keeps its
    // old content. The test follows the trimming, which could otherwise bring the colons to the
    // front.
    if (clean.compare(0, 2, L"::") == 0)
        return false;
    line = clean + L";";
    return true;
}

}  // namespace prefDataFormat
