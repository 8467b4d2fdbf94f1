// One DXF tag (a group code and its value) and the value rules shared by the
// tag reader and the tag writer. Nothing here knows of sections or entities.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "ut/adesk.h"

// Longest line, in bytes, a drawing file may hold. The writer refuses a value
// the reader would refuse, so every saved drawing opens again.
constexpr size_t kDxfMaxLineBytes = 65536;
// Group codes a drawing file may carry (999 is a comment, skipped by readers).
constexpr int kDxfMinGroupCode = 0;
constexpr int kDxfMaxGroupCode = 1071;
constexpr int kDxfCommentCode = 999;

// How the value line of a group code is read and checked.
enum class DxfValueKind { Text, Real, Int16, Int32, Int64, Handle, Binary };
ARXHOST_API DxfValueKind dxfValueKind(int groupCode);

struct DxfTag {
    int code = 0;
    // Where the file's text of a number value waits to be settled (see
    // DxfTagReader::setNumberTexts); 0 when the tag holds it already.
    uint32_t textAt = 0;
    // The value as text: for texts the decoded value (blanks kept), for binary
    // data its hex digits. A number keeps its text only when the file wrote it
    // otherwise than the writer would ("1.50", "0x"); dxfTagValueText gives
    // the text of any tag.
    std::wstring text;
    double real = 0.0;          // Real
    int64_t integer = 0;        // Int16, Int32, Int64 (the value as read)
    uint64_t handle = 0;        // Handle
    int line = 0;               // line of the group code, from 1
};

// Texts cannot hold a line break in a value line: control characters travel
// as "^" and the character + 64 (line feed as "^J"), a caret itself as "^ ".
ARXHOST_API std::wstring dxfEncodeText(const std::wstring& text);
ARXHOST_API std::wstring dxfDecodeText(const std::wstring& text);

// Value parsing in the "C" locale; blanks around the value are allowed.
ARXHOST_API bool dxfParseReal(std::string_view text, double& value);
ARXHOST_API bool dxfParseInteger(std::string_view text, int64_t minValue, int64_t maxValue,
                                 int64_t& value);
ARXHOST_API bool dxfParseHex(std::string_view text, size_t maxDigits, uint64_t& value);
// The shortest text that reads back as the same double ("1.0", "0.1", "1e+300").
ARXHOST_API std::string dxfFormatReal(double value);
// The same into a buffer of at least kDxfRealChars; answers the end.
constexpr size_t kDxfRealChars = 40;
ARXHOST_API char* dxfFormatReal(double value, char* out);
// Upper-case hex without leading zeros, as handles are written; answers the end.
ARXHOST_API char* dxfFormatHex(uint64_t value, char* out);
// The value line of a number tag as the writer writes its value (no text kept).
ARXHOST_API std::string dxfCanonicalText(const DxfTag& tag);
// The value line of any tag as it was read (texts before caret encoding, as UTF-8).
ARXHOST_API std::string dxfTagValueText(const DxfTag& tag);
// Angles: a drawing file keeps degrees, the entities radians. The degrees
// written for an angle are the shortest that read back as the same radians,
// so an angle read as 30 is written as 30, not 29.999999999999996.
ARXHOST_API double dxfRadiansOf(double degrees);
ARXHOST_API double dxfDegreesOf(double radians);
// Appends UTF-8 bytes as wide characters (a stray byte stands for itself, as Latin-1).
ARXHOST_API void dxfAppendWidened(std::string_view bytes, std::wstring& out);
