// The line format of PrefData.dat: pairs of a key line
// ("alias;item number;item name;") and a value line ("value;"), ended by a
// line that begins with "::". Reading and writing work on the file's bytes;
// the image (clTempFileGen) keeps the lines.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace prefDataFormat {

// Reads are made with this limit in mind: a longer line is a damaged line.
constexpr std::size_t kMaxLineLength = 511;
constexpr std::size_t kMaxFieldLength = 31;
constexpr const char* kEndMarker = "::";

struct ParseResult {
    std::vector<std::wstring> lines;     // stored lines in file order, trimmed
    std::vector<std::wstring> problems;  // one clear text per damage found
    bool usable = true;  // false: the content is not a data file and must not be replaced
    bool endMarkerSeen = false;
    // The "::" line and everything after it, byte for byte: notes a user
    // keeps below the end line are no values, but a save must not drop them.
    std::string tail;
    // Lines the image skips (comments beginning with a blank, empty lines),
    // each with the number of stored lines before it, to be written back
    // where they stood.
    std::vector<std::pair<std::size_t, std::string>> asides;
};

// Splits the content into stored lines. Lines that begin with a blank and
// empty lines are skipped; reading stops at the first line beginning with "::".
// Damage (an overlong line, a key without value line, a missing "::" end,
// binary bytes) is reported in problems; only binary bytes make the content
// unusable, everything else is kept as it was read.
ParseResult parse(const std::string& content);

// The file as written: every line followed by a line break, the skipped
// lines back in their places, then the tail read with the lines, or "::"
// without a line break when there is none.
std::string format(const std::vector<std::wstring>& lines, const std::string& tail = std::string(),
                   const std::vector<std::pair<std::size_t, std::string>>& asides = {});

// Key line fields. splitKey answers false when the line lacks the three ";".
struct KeyFields {
    std::wstring alias;
    std::wstring number;
    std::wstring name;
};
bool splitKey(const std::wstring& keyLine, KeyFields& fields);

// The value of a value line: the line without its closing ";".
std::wstring valueOf(const std::wstring& valueLine);
// A value line that survives the next load: control characters become blanks,
// the text is trimmed and ";" appended. Answers false (and leaves line
// unchanged) for a value that would end the file early (begins with "::").
bool makeValueLine(const std::wstring& value, std::wstring& line);

// Bytes of the 8-bit file and the image's wide text: one byte, one character,
// so any byte the file held is written back unchanged.
std::wstring widen(const std::string& bytes);
std::string narrow(const std::wstring& text);

}  // namespace prefDataFormat
