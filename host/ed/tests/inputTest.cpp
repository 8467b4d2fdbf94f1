// Scripted prompts: answers from the queue, empty answers, wrong answers that
// are asked again, keywords, and a queue that runs dry.
#include <cstring>
#include <string>

#include "ed/commands.h"
#include "ed/grread.h"
#include "ed/input.h"
#include "testing/commaLocale.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

// Each test queues scripted answer lines, calls the acedGet prompt functions, and checks the
// return code, the value delivered and sometimes what is left over. The queue is the shared state:
// one prompt may consume several lines, because a refused answer makes it ask again, so the order
// of the queued lines must match the order of the calls. Flags and keywords reach a prompt through
// an acedInitGet call made just before it. The last two tests read the queue directly, through
// hostPopInput and through acedGrRead.
class Prompts : public HostFixture {
protected:
    void feed(std::initializer_list<const wchar_t*> lines) {
        for (const wchar_t* l : lines) hostPushInput(l);
    }
};

struct IntCase {
    std::vector<std::wstring> answers;
    int flags;
    int rc;
    // Compared only when rc is RTNORM; the zeros in the RTNONE and RTCAN rows are placeholders.
    int value;
    // Shows that a prompt stops reading once it has an answer. With RSG_NONULL and the answers "",
    // "5", "6", the empty one is refused, 5 is returned and one line stays queued.
    size_t left;  // answers left in the queue
};

// The answers in quotes, so that empty and blank answers show.
void PrintTo(const IntCase& c, std::ostream* os) {
    if (c.answers.empty()) *os << "no answers";
    for (size_t i = 0; i < c.answers.size(); ++i) *os << (i ? " " : "") << '"' << hostNarrow(c.answers[i]) << '"';
}

class IntPrompt : public Prompts, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntPrompt, Answers) {
    const IntCase& c = GetParam();
    for (auto& a : c.answers) hostPushInput(a);
    acedInitGet(c.flags, nullptr);
    // A start value that no row expects, so a prompt that returns RTNORM without storing a number
    // fails the comparison.
    int v = -999;
    EXPECT_EQ(acedGetInt(L"Anzahl<3>: ", &v), c.rc);
    if (c.rc == RTNORM) {
        EXPECT_EQ(v, c.value);
    }
    EXPECT_EQ(hostPendingInput(), c.left);
}

// In the row that is asked again, "abc" and "1.5" are no integers and 40000 lies above the 16-bit
// limit of 32767, so 8 is the first answer taken. In the last row "x" is refused and the retry
// finds the queue dry, which gives RTCAN.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntPrompt,
    ::testing::Values(IntCase{{L"12"}, 0, RTNORM, 12, 0}, IntCase{{L"  -7 "}, 0, RTNORM, -7, 0},
                      IntCase{{L""}, 0, RTNONE, 0, 0},
                      IntCase{{L"abc", L"1.5", L"40000", L"8"}, 0, RTNORM, 8, 0},  // asked again
                      IntCase{{L"", L"5", L"6"}, RSG_NONULL, RTNORM, 5, 1},
                      IntCase{{L"0", L"-1", L"2"}, RSG_NOZERO | RSG_NONEG, RTNORM, 2, 0},
                      IntCase{{}, 0, RTCAN, 0, 0}, IntCase{{L"x"}, 0, RTCAN, 0, 0}));

TEST_F(Prompts, RealsAndPoints) {
    // The first two lines serve the real prompts and the next three serve one point prompt each.
    // The last point prompt consumes three lines, refusing two before it takes "3,4".
    feed({L"2.5", L"1e3", L"1,2", L"1.5,-2,3", L"@1,1", L"1,2,3,4", L"nan", L"3,4"});
    ads_real r = 0;
    EXPECT_EQ(acedGetReal(L"Hoehe: ", &r), RTNORM);
    EXPECT_DOUBLE_EQ(r, 2.5);
    EXPECT_EQ(acedGetReal(L"Hoehe: ", &r), RTNORM);
    EXPECT_DOUBLE_EQ(r, 1000.0);
    // The nines make the z check meaningful: a two-coordinate answer must overwrite z with 0, not
    // leave it as it was.
    ads_point p = {9, 9, 9};
    EXPECT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], 2.0);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
    EXPECT_EQ(p[2], 3.0);
    // "@1,1" adds to the base, giving 11,21; with no z in the answer, the base's 30 is kept.
    ads_point base = {10, 20, 30};
    EXPECT_EQ(acedGetPoint(base, L"Point: ", p), RTNORM);  // relative to the base
    EXPECT_EQ(p[0], 11.0);
    EXPECT_EQ(p[1], 21.0);
    EXPECT_EQ(p[2], 30.0);
    // Four coordinates and a non-number are asked again.
    EXPECT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
    EXPECT_EQ(p[0], 3.0);
    EXPECT_EQ(p[1], 4.0);
}

TEST_F(Prompts, KeywordsByAbbreviationOrGlobalName) {
    feed({L"lo", L"_unload", L"x", L"?", L"", L"u"});
    ACHAR kw[32];
    // Names before the lone underscore are what the user types, with capitals marking the shortest
    // abbreviation; those after it are the global names in the same order. So "lo" matches LOad
    // and returns "Load", and an answer such as "_unload" names the global keyword directly.
    acedInitGet(0, L"? LOad Unload _ ? Load Unload");
    EXPECT_EQ(acedGetKword(L"Option: ", kw, 32), RTNORM);
    EXPECT_STREQ(kw, L"Load");
    // Set again because acedInitGet holds only for the next prompt.
    acedInitGet(0, L"? LOad Unload _ ? Load Unload");
    EXPECT_EQ(acedGetKword(L"Option: ", kw, 32), RTNORM);
    EXPECT_STREQ(kw, L"Unload");
    acedInitGet(0, L"? LOad Unload _ ? Load Unload");
    EXPECT_EQ(acedGetKword(L"Option: ", kw, 32), RTNORM);  // "x" is not a keyword: asked again
    EXPECT_STREQ(kw, L"?");
    EXPECT_NE(transcript().find(L"Invalid option keyword."), std::wstring::npos);
    acedInitGet(0, L"Yes No");
    EXPECT_EQ(acedGetKword(L"Option: ", kw, 32), RTNONE);
    // Keywords also end a number prompt.
    acedInitGet(0, L"Undo");
    int n = 0;
    EXPECT_EQ(acedGetInt(L"Count or [Undo]: ", &n), RTKWORD);
    // RTKWORD says only that a keyword was typed; acedGetInput then fetches it, here expanded from
    // "u" to "Undo".
    EXPECT_EQ(acedGetInput(kw, 32), RTNORM);
    EXPECT_STREQ(kw, L"Undo");
}

TEST_F(Prompts, KeywordsHoldForOnePromptOnly) {
    feed({L"Undo", L"4"});
    acedInitGet(0, L"Undo");
    int n = 0;
    EXPECT_EQ(acedGetInt(L"A: ", &n), RTKWORD);
    EXPECT_EQ(acedGetInt(L"B: ", &n), RTNORM);
    EXPECT_EQ(n, 4);
}

TEST_F(Prompts, StringsAreCutToTheBuffer) {
    feed({L"Sprinkler Raster", L"abcdefghij"});
    ACHAR buf[8];
    // The first argument 1 lets the answer contain spaces. A buffer of 8 holds seven characters
    // and the terminator, so the text ends at "Sprinkl" and the return code reports the cut.
    EXPECT_EQ(acedGetString(1, L"Name: ", buf, 8), RTINPUTTRUNCATED);
    EXPECT_STREQ(buf, L"Sprinkl");
    ACHAR big[64];
    EXPECT_EQ(acedGetString(0, L"Name: ", big, 64), RTNORM);
    EXPECT_STREQ(big, L"abcdefghij");
    // The queue is dry here. The buffer still holds the previous answer, so the next check proves
    // that a cancelled prompt clears it.
    EXPECT_EQ(acedGetString(0, L"Name: ", big, 64), RTCAN);
    EXPECT_STREQ(big, L"");
}

TEST_F(Prompts, PromptAndAnswerAreEchoed) {
    hostPushInput(L"7");
    int n = 0;
    acedGetInt(L"Anzahl<3>: ", &n);
    EXPECT_NE(transcript().find(L"Anzahl<3>: 7\n"), std::wstring::npos);
}

TEST_F(Prompts, QueueServesTheDialogDriverAndASource) {
    feed({L"one"});
    std::vector<std::wstring> fromSource = {L"two", L"three"};
    size_t next = 0;
    // The source hands out one line a call and returns false when its list is used up, which the
    // final hostPopInput reports as false too.
    hostSetInputSource([&](std::wstring& line) {
        if (next >= fromSource.size()) return false;
        line = fromSource[next++];
        return true;
    });
    std::wstring line;
    ASSERT_TRUE(hostPeekInput(line));
    EXPECT_EQ(line, L"one");
    ASSERT_TRUE(hostPopInput(line));
    EXPECT_EQ(line, L"one");
    ASSERT_TRUE(hostPopInput(line));
    EXPECT_EQ(line, L"two");
    HostInputItem item;
    item.type = RT3DPOINT;
    item.value[0] = 1.5;
    item.value[1] = 0.1;
    item.value[2] = -3;
    // Pushed while the source still has "three" to give, yet it is popped first: queued items go
    // ahead of the source. The point comes out as the text a user would type.
    hostPushInputItem(item);
    ASSERT_TRUE(hostPopInput(line));
    EXPECT_EQ(line, L"1.5,0.1,-3");
    ASSERT_TRUE(hostPopInput(line));
    EXPECT_EQ(line, L"three");
    EXPECT_FALSE(hostPopInput(line));
}

TEST_F(Prompts, GraphicInputReadsPointsAsTheCLocaleDoes) {
    CommaLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale could be made on this machine";
    // "pick" yields type 3 with the point in rb. The comma must separate coordinates and the dot
    // mark decimals, even while the locale uses a decimal comma.
    feed({L"pick 1.5,-0.25,2", L"move 0.5,x"});
    int type = 0;
    resbuf rb{};
    ASSERT_EQ(acedGrRead(0, &type, &rb), RTNORM);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(rb.resval.rpoint[0], 1.5);
    EXPECT_EQ(rb.resval.rpoint[1], -0.25);
    EXPECT_EQ(rb.resval.rpoint[2], 2.0);
    EXPECT_EQ(acedGrRead(0, &type, &rb), RTERROR) << "a coordinate that is no number";
}

}  // namespace
