// The texts of a recess label: the dimension line with its unit, the level
// line and a third line, composed from the part's text parameters; the level
// text helpers (a name, "=", a number, a blank and a unit word, such as
// "OK=1500 FFB"); and the number formatting of the dimension texts.
//
// Texts are held in growable strings throughout: nothing here is cut to a
// buffer size.
#pragma once
#include <string>
#include <vector>

class clZarnRootGraphic4;

// Text parameters the label reads (0-based, as getStringParam counts).
namespace recessTextParam {
constexpr int kPrefix = 0;       // appended to the head when the option asks for it
constexpr int kLevel = 1;        // the level text (label line 2)
constexpr int kLevelValue = 5;   // the level value, "%8.0lf"
constexpr int kDimension1 = 7;   // the three dimensions in drawing units
constexpr int kDimension2 = 8;
constexpr int kDimension3 = 9;
constexpr int kHead = 14;        // head of line 1
constexpr int kUnitKind = 16;    // 1 or 3 millimetres, 2 or 4 centimetres
constexpr int kStorey = 17;      // follow the value-file texts in the descriptor
constexpr int kSerial = 18;
constexpr int kComponent = 19;
constexpr int kExecution = 20;
constexpr int kOption = 21;      // option number
constexpr int kThirdLine = 23;   // label line 3
constexpr int kHeadInsert = 30;  // inserted into the head, "$§" read as a blank
constexpr int kSelector = 39;    // "allasp1" to "allasp5"
}  // namespace recessTextParam

// Working texts: slot 0 the selector, slot i + 1 text parameter i.
typedef std::vector<std::wstring> RecessWorkingTexts;

struct RecessLabelLines {
    std::wstring line1;  // dimension line
    std::wstring line2;  // level line
    std::wstring line3;
    std::wstring line4;  // always empty
};

// The first lines of the value file's sections (empty when absent).
struct RecessValueTexts {
    std::wstring component;  // "BauteilText"
    std::wstring storey;     // "StockwerkText"
    std::wstring serial;     // "LfdNrText"
    std::wstring execution;  // "AusfuehrungText"
};

// The composition on its own. The working texts are read as they are; the
// unit code is millimetres per drawing unit; flags A and B are the first two
// "InfoVals1" texts as integers.
void composeRecessLabel(const RecessWorkingTexts& texts, int flagA, int flagB, int unitCode,
                        const RecessValueTexts& values, RecessLabelLines& lines);

// The composition on a part (open for write): refreshes slots 1 onwards of
// the working texts from the part's text parameters (slot 0 stays), reads
// the flags from "InfoVals1" and the four sections of the value file, and
// composes with the unit code the update works with.
void buildAnnotationTexts(clZarnRootGraphic4* part, int unitCode, RecessWorkingTexts& texts,
                          RecessLabelLines& lines);

// A level text taken apart as "%[^=]=%lf %s" reads it: everything before the
// first "=", the number after it, and the next word.
struct RecessLevelText {
    std::wstring name;
    double value = 0.0;
    std::wstring unit;
    bool hasName = false;   // an "=" was found
    bool hasValue = false;  // a number follows it
    bool hasUnit = false;   // and a word follows the number
    bool complete() const { return hasName && hasValue && hasUnit; }
};
RecessLevelText parseLevelText(const std::wstring& text);

// The level text with a new whole value: name, "= ", the value ("%-d"; for
// the unit kinds 2 and 4 the value divided by 10, truncated), a blank and the
// unit word. A blank input gives an empty text; an input without "=" and a
// number after it is given back as it is.
std::wstring parseNameValueUnit(const std::wstring& input, int value, int unitKind);

// Rewrites a number text: its value truncated toward zero ("%-d"), or with
// one decimal for the unit kinds 2 and 4. A text that does not begin with a
// number stays as it is.
void formatValue(std::wstring& number, int unitKind);

// Locale-free readers of the numbers at the start of a text (white space
// first skipped), as the label texts are read: false and 0 when there is none.
bool leadingReal(const std::wstring& text, double& value);
// The integer value of a text, as the option and unit kind are read: 0 when
// it does not begin with one, held inside the range of int.
int leadingInt(const std::wstring& text);
// A real truncated toward zero, held inside the range of int (0 for NaN).
int truncatedInt(double value);
