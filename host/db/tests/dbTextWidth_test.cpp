// The host's text-width model: cells of single-line and paragraph texts, the
// paragraph's actual width, and acedTextBox on entity data.
#include <string>
#include <vector>

#include "db/dbline.h"
#include "db/dbtext.h"
#include "db/dbtextwidth.h"
#include "ed/sysvar.h"
#include "ed/textbox.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// Pins down how the host measures text: characters are counted as cells, and the width is cells
// times height times width factor. Single-line text and paragraph text have separate counters,
// since their codes differ, and a paragraph is as wide as its widest line. The later tests check
// that actualWidth() and acedTextBox() arrive at the same numbers from real entities and from
// plain group lists.
struct CellCase {
    const ACHAR* text;
    int cells;
};

TEST(TextWidthModel, SingleLineCells) {
    // A symbol code counts as one cell: %%c300 is the symbol and three digits, so 4. Underline
    // switches count nothing, and %%041 is one character, which leaves the 2 for a second cell.
    const CellCase cases[] = {
        {L"", 0}, {L"AS 1000/400 mm", 14}, {L"%%c300", 4}, {L"%%C300", 4}, {L"45%%d", 3},
        {L"%%p5", 2}, {L"100%%%", 4}, {L"%%uunder%%u", 5}, {L"%%0412", 2}, {L"%%", 2}, {L"50%", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(hostTextCells(c.text), c.cells) << hostNarrow(c.text);
    EXPECT_EQ(hostTextCells(nullptr), 0);
    // 4 cells x 2.5 x 0.8 = 8.
    EXPECT_DOUBLE_EQ(hostTextWidth(L"ABCD", 2.5, 0.8), 8.0);
}

TEST(TextWidthModel, ParagraphCellsAreTheWidestLine) {
    // Both \P and real line breaks end a line, and codes and braces take no cell. In the last case
    // "wide ab" remains, which is 7.
    const CellCase cases[] = {
        {L"", 0}, {L"abc", 3}, {L"abc\r\nlonger line\r\nx", 11}, {L"\r\nab\r\nabcd", 4},
        {L"one\\Ptwo three", 9}, {L"{\\Ljoined}", 6}, {L"a\\\\b", 3}, {L"\\{x\\}", 3}, {L"abc\ndefgh", 5},
        {L"{\\H2.5x;\\C1;wide} ab", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(hostMTextCells(c.text), c.cells) << hostNarrow(c.text);
}

// What a paragraph shows: its lines without the format codes.
TEST(TextWidthModel, ParagraphLinesShowNoFormatCodes) {
    // The fraction 3^4 shows as 3/4, so a 1 before it gives "13/4". An unknown code stays as
    // typed, and a code without its semicolon swallows the rest.
    const struct {
        const ACHAR* contents;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"", {L""}},
        {L"one\\Ptwo", {L"one", L"two"}},
        {L"{\\fArial|b1|i0;\\H1.5x;Big} \\Lunder\\l\\~x", {L"Big under x"}},
        {L"\\A1;1\\S3^4; in\\P\\pxi-3,l3;item", {L"13/4 in", L"item"}},
        {L"a\\\\b \\{c\\} \\U+00B0 \\X", {L"a\\b {c} \u00b0 \\X"}},
        {L"cut \\H2", {L"cut "}},
    };
    for (const auto& c : cases) EXPECT_EQ(hostMTextLines(c.contents), c.lines) << hostNarrow(c.contents);
}

class TextBoxTest : public DbFixture {};

TEST_F(TextBoxTest, MTextActualWidthFollowsItsContents) {
    AcDbMText* m = new AcDbMText;
    m->setTextHeight(2.0);
    m->setContents(L"AB\r\nABCDE");
    // The second line has 5 cells of height 2.0; the first break must not add any.
    EXPECT_DOUBLE_EQ(m->actualWidth(), 10.0);
    m->setContents(L"A");
    EXPECT_DOUBLE_EQ(m->actualWidth(), 2.0);
    // The paragraph was never appended, so the test still owns it.
    delete m;
}

TEST_F(TextBoxTest, BoxOfEntityDataAndOfLists) {
    AcDbText* text = new AcDbText(AcGePoint3d(5, 5, 0), L"%%c250 mm", AcDbObjectId(), 3.0);
    text->setWidthFactor(0.5);
    const AcDbObjectId id = appendEntity(text);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    resbuf* data = acdbEntGet(name);
    // Values that no result below has, so corners left unwritten would show.
    ads_point lower = {9, 9, 9}, upper = {9, 9, 9};
    // The entity's own text: 7 cells of 3.0 x 0.5.
    ASSERT_EQ(acedTextBox(data, lower, upper), RTNORM);
    EXPECT_DOUBLE_EQ(lower[0], 0.0);
    EXPECT_DOUBLE_EQ(upper[0], 10.5);
    EXPECT_DOUBLE_EQ(upper[1], 3.0);
    acutRelRb(data);

    // A list of its own: its groups, TEXTSIZE for a missing height.
    resbuf size;
    size.restype = RTREAL;
    size.resval.rreal = 4.0;
    ASSERT_EQ(acedSetVar(L"TEXTSIZE", &size), RTNORM);
    // 3 cells x 4.0 = 12, with a width factor of 1 when group 41 is missing.
    resbuf* list = acutBuildList(1, L"abc", 0);
    ASSERT_EQ(acedTextBox(list, lower, upper), RTNORM);
    EXPECT_DOUBLE_EQ(upper[0], 12.0);
    acutRelRb(list);
    // Group 40 is the height and 41 the width factor: 3 x 1.0 x 2.0 = 6.
    list = acutBuildList(1, L"abc", 40, 1.0, 41, 2.0, 0);
    ASSERT_EQ(acedTextBox(list, lower, upper), RTNORM);
    EXPECT_DOUBLE_EQ(upper[0], 6.0);
    acutRelRb(list);

    // Nothing to measure: the corners stay.
    upper[0] = 77;
    EXPECT_EQ(acedTextBox(nullptr, lower, upper), RTERROR);
    const AcDbObjectId lineId = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ASSERT_EQ(acdbGetAdsName(name, lineId), Acad::eOk);
    data = acdbEntGet(name);
    EXPECT_EQ(acedTextBox(data, lower, upper), RTERROR);
    acutRelRb(data);
    // A height of zero is refused and not replaced by TEXTSIZE.
    list = acutBuildList(1, L"abc", 40, 0.0, 0);
    EXPECT_EQ(acedTextBox(list, lower, upper), RTERROR);
    acutRelRb(list);
    EXPECT_DOUBLE_EQ(upper[0], 77.0);
}

}  // namespace
