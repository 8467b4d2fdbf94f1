// The recess label texts on their own: composition, the level-text and
// number helpers, and the value-file sections on bytes, damaged ones
// included, and on files of the installation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphic/recess/recessTexts.h"
#include "graphic/recess/recessValueFile.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

namespace tp = recessTextParam;

// Working texts from a few text parameters: slot 0 the selector.
RecessWorkingTexts slots(const std::wstring& selector, const std::map<int, std::wstring>& params) {
    // Slot 0 is taken by the selector, so parameter n lies in slot n + 1, and 41 slots hold the
    // parameters 0 to 39. Those not given stay empty texts.
    RecessWorkingTexts texts(41);
    texts[0] = selector;
    for (const auto& [index, text] : params) texts[index + 1] = text;
    return texts;
}

// The fourth line has no field here, as the loop expects it empty in every case.
struct LabelCase {
    const char* name;
    std::wstring selector;
    std::map<int, std::wstring> params;
    int flagA, flagB, unitCode;
    std::wstring line1, line2, line3;
};

TEST(RecessLabel, Composition) {
    const std::map<int, std::wstring> base = {
        {tp::kHead, L"AS"}, {tp::kDimension1, L"1000"}, {tp::kDimension2, L"400"}, {tp::kDimension3, L"250"},
        {tp::kUnitKind, L"1"}, {tp::kLevel, L"OK= 1500 FFB"}, {tp::kThirdLine, L"third"}};
    // map::insert leaves a key that is already there alone, so the parameters passed in win over
    // those of the base. The argument is a copy, and base itself does not change between cases.
    auto with = [&base](std::map<int, std::wstring> more) {
        for (const auto& p : base) more.insert(p);
        return more;
    };
    // The selector picks the dimensions: allasp1 d1/d2, with d3 if flag A is set; allasp3 d1/d3,
    // with d2 if flag B is set; allasp4 d3/d1; allasp2 and allasp5 a diameter. Unit code 10 turns
    // 30.6 into 306 mm, while the unknown code 7 does not scale and 30.6 is merely cut to 30.
    // Options lose their high bits first: 992 is 512 + 256 + 128 + 64 + 32 and acts as 32, which
    // puts insert and prefix behind the head. In the insert, a dollar sign with a section sign
    // becomes a blank.
    const std::vector<LabelCase> cases = {
        {"three dimensions with flag A", L"allasp1", base, 1, 0, 1, L"AS 1000/400/250 mm", L"OK= 1500 FFB", L"third"},
        {"two dimensions without flag A", L"allasp1", base, 0, 1, 1, L"AS 1000/400 mm", L"OK= 1500 FFB", L"third"},
        {"centimetres", L"allasp1", with({{tp::kUnitKind, L"2"}}), 1, 0, 1, L"AS 100.0/40.0/25.0 cm", L"OK= 1500 FFB",
         L"third"},
        {"kind 4 in a centimetre drawing", L"allasp1", with({{tp::kUnitKind, L"4"}}), 1, 0, 10, L"AS 1000.0/400.0/250.0 cm",
         L"OK= 1500 FFB", L"third"},
        {"centimetre drawing shown in mm", L"allasp4", with({{tp::kDimension1, L"100"}, {tp::kDimension3, L"30.6"}}), 0, 0,
         10, L"AS 306/1000 mm", L"OK= 1500 FFB", L"third"},
        {"metre drawing", L"allasp4", base, 0, 0, 1000, L"AS 250000/1000000 mm", L"OK= 1500 FFB", L"third"},
        {"odd unit code leaves the texts", L"allasp4", with({{tp::kDimension3, L"30.6"}}), 0, 0, 7, L"AS 30/1000 mm",
         L"OK= 1500 FFB", L"third"},
        {"unknown kind: no unit word", L"allasp4", with({{tp::kUnitKind, L"9"}}), 0, 0, 1, L"AS 250/1000 ",
         L"OK= 1500 FFB", L"third"},
        {"diameter of d2", L"allasp2", with({{tp::kDimension2, L"300"}}), 0, 0, 1, L"AS %%c300 mm", L"OK= 1500 FFB",
         L"third"},
        {"diameter of d3", L"allasp5", base, 0, 0, 1, L"AS %%c250 mm", L"OK= 1500 FFB", L"third"},
        {"d1/d3 and d2 with flag B", L"allasp3", base, 0, 2, 1, L"AS 1000/250/400 mm", L"OK= 1500 FFB", L"third"},
        {"d1/d3 without flag B", L"allasp3", base, 1, 0, 1, L"AS 1000/250 mm", L"OK= 1500 FFB", L"third"},
        {"option 32 inserts into the head", L"allasp4",
         with({{tp::kOption, L"32"}, {tp::kHeadInsert, L"-W$\u00a7A$\u00a7"}, {tp::kPrefix, L"P"}}), 0, 0, 1,
         L"AS-W A P 250/1000 mm", L"OK= 1500 FFB", L"third"},
        {"option 96 is 64 + 32", L"allasp4", with({{tp::kOption, L"96"}, {tp::kHeadInsert, L"+"}, {tp::kPrefix, L"P"}}), 0,
         0, 1, L"AS+P 250/1000 mm", L"OK= 1500 FFB", L"third"},
        {"option 16 keeps the head", L"allasp4", with({{tp::kOption, L"16"}, {tp::kHeadInsert, L"+"}}), 0, 0, 1,
         L"AS 250/1000 mm", L"OK= 1500 FFB", L"third"},
        {"option 992 drops 512, 256, 128, 64", L"allasp4", with({{tp::kOption, L"992"}, {tp::kHeadInsert, L"+"}}), 0, 0,
         1, L"AS+ 250/1000 mm", L"OK= 1500 FFB", L"third"},
        {"other selector: all empty", L"allasp6", base, 1, 1, 1, L"", L"", L""},
        {"selector compared whole and by case", L"ALLASP1", base, 1, 1, 1, L"", L"", L""},
        {"no selector", L"", base, 1, 1, 1, L"", L"", L""},
        {"dimension texts that are no numbers", L"allasp1", with({{tp::kDimension1, L"abc"}, {tp::kDimension2, L""}}),
         0, 0, 1, L"AS 0/0 mm", L"OK= 1500 FFB", L"third"},
    };
    for (const auto& c : cases) {
        RecessLabelLines lines;
        // Text from an earlier label must not survive, so the line starts out filled and has to
        // come back empty for every selector.
        lines.line4 = L"stale";
        composeRecessLabel(slots(c.selector, c.params), c.flagA, c.flagB, c.unitCode, RecessValueTexts(), lines);
        EXPECT_EQ(lines.line1, c.line1) << c.name;
        EXPECT_EQ(lines.line2, c.line2) << c.name;
        EXPECT_EQ(lines.line3, c.line3) << c.name;
        EXPECT_EQ(lines.line4, L"") << c.name;
    }
    // Fewer text parameters than the label reads: empty texts stand for them.
    RecessLabelLines lines;
    // The blanks and the slash are fixed parts of the line and remain when head, dimensions and
    // unit word are empty. No zeros appear, unlike the case above where the unit kind is 1 and the
    // dimensions are no numbers.
    composeRecessLabel(RecessWorkingTexts{L"allasp1"}, 0, 0, 1, RecessValueTexts(), lines);
    EXPECT_EQ(lines.line1, L" / ");
}

struct DescriptorCase {
    const char* name;
    std::wstring option, third;
    std::wstring line3;
};

// Each low option bit adds the text of the value file, a blank and the parameter, in the order
// component, storey, serial, execution, whatever the values of the bits.
TEST(RecessLabel, ValueFileTextsJoinTheThirdLine) {
    RecessValueTexts values;
    values.component = L"Bauteil:";
    values.storey = L"Geschoss:";
    values.serial = L"Nr.";
    // An empty text from the value file must not leave its separating blank: the part is "roh",
    // not " roh".
    values.execution = L"";
    const std::map<int, std::wstring> params = {{tp::kComponent, L"W12"}, {tp::kStorey, L"EG"},
                                                {tp::kSerial, L"7"}, {tp::kExecution, L"roh"}};
    // 8 adds the component, 4 and 2 together storey and serial, 1 the execution. 54 is 32 + 16 +
    // 6, so just the 6 counts here. An empty third line gets no comma in front. A negative option
    // adds nothing, though -3 in two's complement has the bits 8, 4 and 1 set, so masking without
    // a look at the sign would add three parts.
    const DescriptorCase cases[] = {
        {"no option bits", L"0", L"third", L"third"},
        {"component", L"8", L"third", L"third, Bauteil: W12"},
        {"all four", L"15", L"", L"Bauteil: W12, Geschoss: EG, Nr. 7, roh"},
        {"above 48 the low bits count", L"48", L"t", L"t"},
        {"storey and serial after 32 and 16", L"54", L"t", L"t, Geschoss: EG, Nr. 7"},
        {"negative option", L"-3", L"t", L"t"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the option and third line of one case do not reach
        // the next.
        std::map<int, std::wstring> p = params;
        p[tp::kOption] = c.option;
        p[tp::kThirdLine] = c.third;
        RecessLabelLines lines;
        composeRecessLabel(slots(L"allasp1", p), 0, 0, 1, values, lines);
        EXPECT_EQ(lines.line3, c.line3) << c.name;
    }
}

struct NameValueCase {
    std::wstring input;
    int value, kind;
    std::wstring output;
};

TEST(RecessLevelTexts, NameValueRewrite) {
    // The number in the text only has to be readable; it is replaced by the value passed in. Kinds
    // 2 and 4 show a tenth of that value, 1480 as 148 and -120 as -12, and kinds 1 and 3 show it
    // unchanged. The output has one blank on each side of the number, however the input was
    // spaced.
    const NameValueCase cases[] = {
        {L"OK=1500 FFB", 1480, 1, L"OK= 1480 FFB"},
        {L"OK=1500 FFB", 1480, 2, L"OK= 148 FFB"},
        {L"UK= 1500 RD", -120, 4, L"UK= -12 RD"},
        {L"MA=-3.5e2RFB", 7, 3, L"MA= 7 RFB"},
        {L"  \t ", 5, 1, L""},
        {L"", 5, 1, L""},
        // Not the full form: the text stays as it is.
        {L"no equals sign", 5, 1, L"no equals sign"},
        {L"OK=high FFB", 5, 1, L"OK=high FFB"},
        // A number without a unit word keeps the blank before it.
        {L"OK=1500", 1600, 1, L"OK= 1600 "},
        // Names of any length are kept whole.
        {std::wstring(40, L'N') + L"=1 FFB", 2, 1, std::wstring(40, L'N') + L"= 2 FFB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNameValueUnit(c.input, c.value, c.kind), c.output) << hostNarrow(c.input);

    // The name runs up to the equals sign and keeps its trailing blank; the unit word ends at the
    // next white space, so "extra" is dropped.
    const RecessLevelText level = parseLevelText(L"OK =1500.5  FFB extra");
    EXPECT_EQ(level.name, L"OK ");
    EXPECT_DOUBLE_EQ(level.value, 1500.5);
    EXPECT_EQ(level.unit, L"FFB");
    EXPECT_TRUE(level.complete());
    EXPECT_FALSE(parseLevelText(L"OK=1500").complete());
    // The C library's number readers accept "inf", but a level needs a finite number, so this text
    // counts as having none.
    EXPECT_FALSE(parseLevelText(L"OK=inf FFB").hasValue);
}

TEST(RecessLevelTexts, NumberFormatting) {
    // Kinds 1 and 3 cut toward zero, -12.9 to -12, and kinds 2 and 4 give one decimal, 25.04 as
    // 25.0. What follows the number is lost, as the mm of 7.5mm, but a text that does not start
    // with a number stays as it is. Values beyond the int range stop at 2147483647 instead of
    // overflowing in the conversion.
    const struct {
        std::wstring in;
        int kind;
        std::wstring out;
    } cases[] = {
        {L"1000.000000", 1, L"1000"}, {L"-12.9", 3, L"-12"}, {L"100.0", 2, L"100.0"}, {L"25.04", 4, L"25.0"},
        {L"  7.5mm", 1, L"7"},       {L"abc", 1, L"abc"},  {L"", 2, L""},         {L"1e30", 1, L"2147483647"},
    };
    for (const auto& c : cases) {
        // formatValue changes its text in place, so it works on a copy and the input is still
        // there for the failure message.
        std::wstring text = c.in;
        formatValue(text, c.kind);
        EXPECT_EQ(text, c.out) << hostNarrow(c.in);
    }
    EXPECT_EQ(leadingInt(L" 96x"), 96);
    EXPECT_EQ(leadingInt(L"-7"), -7);
    // The same limit holds for whole numbers: more digits than an int can take give the largest
    // int, not a wrapped value.
    EXPECT_EQ(leadingInt(L"99999999999999"), 2147483647);
    EXPECT_EQ(leadingInt(L"x1"), 0);
}

std::vector<std::wstring> section(const std::string& bytes, const ACHAR* name) {
    CStringArray lines;
    // The list is filled beforehand, so every expected result also shows that the old lines are
    // gone, even if the section is missing or the name is null.
    lines.Add(L"stale");
    parseValueSection(bytes.data(), bytes.size(), name, lines);
    std::vector<std::wstring> out;
    for (CStringArray::INT_PTR i = 0; i < lines.GetSize(); ++i) out.push_back(lines[i].str());
    return out;
}

TEST(RecessValueFile, Sections) {
    // A section runs from its header to a line starting with "$$", whatever follows on that line,
    // or to the end of the bytes, as [Open] shows. Lines before the first header or between a "$$"
    // and the next header, such as "between", belong to no section. Headers may have white space
    // around them, and lines come back trimmed.
    const std::string file =
        "ignored before\n[BauteilText]\nWand\n$$\nbetween\n  [LfdNrText]  \r\n  Nr. 1  \nNr. 2\n$$ end\nfurther\n"
        "[Empty]\n$$\n[Open]\nlast line";
    const struct {
        const ACHAR* name;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"LfdNrText", {L"Nr. 1", L"Nr. 2"}},
        {L"BauteilText", {L"Wand"}},
        {L"Empty", {}},
        {L"Open", {L"last line"}},
        {L"lfdnrtext", {}},  // compared by case
        {L"Missing", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(section(file, c.name), c.lines) << hostNarrow(c.name);

    // "$$" must be the first two characters; a long line arrives in reads of 79.
    const std::string longLine(100, 'x');
    // The end mark is looked for before the line is trimmed: a blank in front makes "$$" ordinary
    // text, which then arrives without that blank. The 100 letters come as two entries of 79 and
    // 21.
    EXPECT_EQ(section("[S]\n $$ not an end\n" + longLine + "\n$$\n", L"S"),
              (std::vector<std::wstring>{L"$$ not an end", std::wstring(79, L'x'), std::wstring(21, L'x')}));
    // Damaged bytes: no header, a header without its end, bytes that are no text.
    EXPECT_TRUE(section("", L"S").empty());
    // The length is given because the bytes hold a zero, at which a string built from the bare
    // literal would end.
    EXPECT_TRUE(section(std::string("\0\xff[S", 4), L"S").empty());
    // Eight bytes reach up to the z and leave out the last line end, so the line is closed by the
    // end of the bytes. The zero inside it does not cut it short.
    EXPECT_EQ(section(std::string("[S]\n\xff\xfe\0z\n", 8), L"S"),
              (std::vector<std::wstring>{std::wstring(L"\u00ff\u00fe\0z", 4)}));
    EXPECT_TRUE(section("[S]\nx\n", nullptr).empty());
}

class RecessValueFileInstall : public HostFixture {
protected:
    std::string valuePath() const { return installRoot() + "/COM/SM/AUS_VAL_CUS.VAL"; }
    void makeFolder() const {
        // mkdir makes one level at a time, so COM has to come before SM. The results are not
        // looked at, and a folder that already exists does no harm.
        mkdir((installRoot() + "/COM").c_str(), 0755);
        mkdir((installRoot() + "/COM/SM").c_str(), 0755);
    }
};

TEST_F(RecessValueFileInstall, FoundThroughTheInstallation) {
    CStringArray lines;
    lines.Add(L"stale");
    // The results tell three situations apart: 0 if no file is found, -1 if it is found but cannot
    // be read, and 1 if it was read, whether or not it has the section. The old list is emptied
    // even when there is no file.
    EXPECT_EQ(readValueSection(L"LfdNrText", lines), 0);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_NE(transcript().find(L"Cannot find ZARNPad.exe !\n"), std::wstring::npos);

    makeFolder();
    mkdir(valuePath().c_str(), 0755);  // a folder in the file's place cannot be read
    clearTranscript();
    EXPECT_EQ(readValueSection(L"LfdNrText", lines), -1);
    EXPECT_NE(transcript().find(L"cannot open file "), std::wstring::npos);
    EXPECT_NE(transcript().find(L"AUS_VAL_CUS.VAL"), std::wstring::npos);
    // The folder has to go first, because the stream below cannot open a file at a path that is a
    // folder.
    rmdir(valuePath().c_str());

    std::ofstream(valuePath(), std::ios::binary) << "[LfdNrText]\n  one \ntwo\n$$\nthree\n";
    EXPECT_EQ(readValueSection(L"LfdNrText", lines), 1);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], L"one");
    EXPECT_EQ(lines[1], L"two");
    // A section the file does not have is no failure: the result is still 1, and the two lines of
    // the call before are gone.
    EXPECT_EQ(readValueSection(L"Other", lines), 1);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(readValueSectionFile(nullptr, L"LfdNrText", lines), 0);

    // A pipe in the file's place is refused at once, with the reason.
    std::remove(valuePath().c_str());
    // mkfifo fails if the path exists, hence the removal just before. Opening a pipe for reading
    // normally waits for a writer, so without the refusal this test would hang rather than fail.
    ASSERT_EQ(mkfifo(valuePath().c_str(), 0600), 0);
    // The folder case above already printed "cannot open file "; without clearing, the last check
    // would pass on that older message.
    clearTranscript();
    EXPECT_EQ(readValueSection(L"LfdNrText", lines), -1);
    EXPECT_NE(transcript().find(L"AUS_VAL_CUS.VAL: it is not a regular file"), std::wstring::npos)
        << hostNarrow(transcript());
    EXPECT_NE(transcript().find(L"cannot open file "), std::wstring::npos);
}

}  // namespace
