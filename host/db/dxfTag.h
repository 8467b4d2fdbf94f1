// One DXF tag (a group code and its value) and the value rules shared by the
// tag reader and the tag writer. Nothing here knows of sections or entities.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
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
    // The value as text: for texts the decoded value (blanks kept), for numbers
    // the value line without its surrounding blanks.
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
ARXHOST_API bool dxfParseReal(const std::string& text, double& value);
ARXHOST_API bool dxfParseInteger(const std::string& text, int64_t minValue, int64_t maxValue,
                                 int64_t& value);
ARXHOST_API bool dxfParseHex(const std::string& text, size_t maxDigits, uint64_t& value);
// The shortest text that reads back as the same double ("1.0", "0.1", "1e+300").
ARXHOST_API std::string dxfFormatReal(double value);
