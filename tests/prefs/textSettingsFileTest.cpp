// The configuration-file reader and writer on their own, with damaged files.
#include <gtest/gtest.h>

#include "RaventoNew/textSettingsFile.h"
#include "testing/commaLocale.h"
#include "ut/acutprint.h"

namespace {

const std::string kSettings = "ZRN_TEXTSETTINGS2002\nPlan\n.\n2.5\nx\nStyle\n3\n1\n";

TEST(TextSettingsFile, DamagedOrShortFilesAreNoSettingsFiles)
{
    // In turn: no bytes, a wrong header, two values instead of seven, binary data, and a whole
    // file whose header is in lower case. The binary string needs its length given, because it
    // starts with a zero byte and would otherwise be empty. substr(20) cuts off the proper header
    // and keeps the rest.
    for (const std::string& bytes : {std::string(), std::string("garbage\n"), std::string("ZRN_TEXTSETTINGS2002\na\nb\n"),
                                     std::string("\0\1\2", 3), std::string("zrn_textsettings2002") + kSettings.substr(20)})
        EXPECT_EQ(parseTextSettingsFile(bytes).result, TextSettingsImport::kNotASettingsFile);
}

TEST(TextSettingsFile, SettingsAreReadAsThePageShowsThem)
{
    // Numbers come back with two decimals and padded with blanks to eight characters, so 2.5
    // becomes "2.50" and four blanks. With no list section behind the values the result is
    // kSettingsOnly.
    TextSettingsImport in = parseTextSettingsFile(kSettings);
    ASSERT_EQ(in.result, TextSettingsImport::kSettingsOnly);
    EXPECT_EQ(in.settings[0], L"Plan");
    EXPECT_EQ(in.settings[1], L"") << "\".\" is an empty text";
    EXPECT_EQ(in.settings[2], L"2.50    ");
    EXPECT_EQ(in.settings[3], L"0.00    ") << "no number reads as 0";
    EXPECT_EQ(in.settings[5], L"3.00    ");
    // The page shows a point whatever locale the thread runs in.
    CommaLocale german;
    // The check is skipped where the comma locale could not be set. Where it is active,
    // locale-dependent formatting would give 2,50.
    if (german.active()) {
        EXPECT_EQ(parseTextSettingsFile(kSettings).settings[2], L"2.50    ");
    }
}

TEST(TextSettingsFile, ListsEndAtTheNextHeader)
{
    // The classic header appears twice. The second one neither counts as an entry nor starts the
    // list afresh, so a, the empty text and the long token make three. The prof list stops at the
    // parameter header and does not take the 1 behind it.
    std::string bytes = kSettings + "ZRN_TEXTLAYERCLASSIC2002\na\nZRN_TEXTLAYERCLASSIC2002\n.\n" +
                        std::string(kTextSettingsTokenSize, 'L') +
                        "\nZRN_TEXTLAYERPROF2002\np1\np2\nZRN_MRVPARAMETER\n1\n";
    TextSettingsImport in = parseTextSettingsFile(bytes);
    ASSERT_EQ(in.result, TextSettingsImport::kSettingsAndLists);
    ASSERT_EQ(in.classic.size(), 3u);
    EXPECT_EQ(in.classic[1], L"");
    EXPECT_EQ(in.classic[2].size(), kTextSettingsTokenSize) << "a token of the greatest size is kept whole";
    EXPECT_EQ(in.prof, (std::vector<std::wstring>{L"p1", L"p2"}));
}

// A token over the size would be cut into several, shifting every later
// value into another's place: the file is refused whole, naming the line.
TEST(TextSettingsFile, ATokenOverItsSizeRefusesTheFile)
{
    // One character over the limit is enough, while a token of exactly the limit is accepted.
    const std::string tooLong(kTextSettingsTokenSize + 1, 'L');
    const std::string files[] = {
        kSettings + "ZRN_TEXTLAYERCLASSIC2002\na\n" + tooLong + "\nZRN_TEXTLAYERPROF2002\np1\n",
        "ZRN_TEXTSETTINGS2002\n" + std::string(3000, 'P') + "\n.\n2.5\nx\nStyle\n3\n1\n",
        kSettings + "ZRN_TEXTLAYERCLASSIC2002\na\nZRN_MRVPARAMETER\n" + tooLong + "\n",
    };
    const int lines[] = {11, 2, 12};
    for (int k = 0; k < 3; ++k) {
        TextSettingsImport in = parseTextSettingsFile(files[k]);
        EXPECT_EQ(in.result, TextSettingsImport::kRefused) << k;
        // The blank after the number keeps a shorter number from matching the start of a longer
        // one, such as 2 in 20.
        EXPECT_NE(in.problem.find(L"Line " + std::to_wstring(lines[k]) + L" "), std::wstring::npos)
            << hostNarrow(in.problem);
        // Values read before the bad line are dropped as well, so a refused file hands out nothing
        // in part.
        EXPECT_TRUE(in.classic.empty() && in.prof.empty() && in.settings[0].empty()) << k;
    }
}

// Lists of the file that must not pick up another section's tokens.
TEST(TextSettingsFile, ClassicListTakesNoTokensOfTheSectionsAfterIt)
{
    std::string hundred, hundredAndFive;
    // c0 to c99 go into the first string and c100 to c104 into the second, which then gets the
    // first put in front to make 105 names.
    for (int i = 0; i < 105; ++i)
        (i < 100 ? hundred : hundredAndFive) += "c" + std::to_string(i) + "\n";
    hundredAndFive = hundred + hundredAndFive;
    struct Case {
        const char* label;
        std::string lists;
        size_t classic;
        std::wstring lastClassic;
        std::vector<std::wstring> prof;
    };
    // The classic list is cut at 100 entries, so c99 is the last one kept. The five names over
    // must not slip into the prof list, which still holds p1 alone.
    const Case cases[] = {
        {"no prof list, parameters follow", "ZRN_TEXTLAYERCLASSIC2002\na\nb\nZRN_MRVPARAMETER\n1\nlayer\n", 2, L"b", {}},
        {"100 classic entries", "ZRN_TEXTLAYERCLASSIC2002\n" + hundred + "ZRN_TEXTLAYERPROF2002\np1\n", 100, L"c99", {L"p1"}},
        {"more than 100 classic entries",
         "ZRN_TEXTLAYERCLASSIC2002\n" + hundredAndFive + "ZRN_TEXTLAYERPROF2002\np1\nZRN_MRVPARAMETER\n1\n", 100,
         L"c99", {L"p1"}},
    };
    for (const Case& c : cases) {
        TextSettingsImport in = parseTextSettingsFile(kSettings + c.lists);
        ASSERT_EQ(in.result, TextSettingsImport::kSettingsAndLists) << c.label;
        EXPECT_EQ(in.classic.size(), c.classic) << c.label;
        // back() on an empty vector is undefined, and the size check above does not stop the test
        // when it fails.
        if (!in.classic.empty()) {
            EXPECT_EQ(in.classic.back(), c.lastClassic) << c.label;
        }
        EXPECT_EQ(in.prof, c.prof) << c.label;
    }
}

TEST(TextSettingsFile, ParameterEntriesAreWrittenByTheirKind)
{
    // The list is pairs of group code and value, closed by 0: a long, a short, a text and a real.
    // Each value is written on its own line without its code, and 2.5 is not padded as the
    // settings are.
    resbuf* parameters = acutBuildList(90, 7, 70, 3, 3, L"name", 40, 2.5, 0);
    std::wstring settings[7] = {L"a", L"b", L"1", L"1", L"c", L"1", L"1"};
    std::string bytes = formatTextSettingsFile(settings, nullptr, nullptr, parameters);
    // The writer leaves the list to its caller, who releases it once the bytes are made.
    acutRelRb(parameters);
    EXPECT_NE(bytes.find("\nZRN_MRVPARAMETER\n7\n3\nname\n2.5\n"), std::string::npos) << bytes;
}

TEST(TextSettingsFile, WrittenFileReadsBack)
{
    std::wstring settings[7] = {L"Plan", L"", L"2.50    ", L"1.", L"S\u00E9", L"2", L"1"};
    resbuf* classic = acutNewRb(1);
    // acutRelRb frees the text along with the buffer, so it must be allocated with acutNewString
    // and cannot be a literal.
    classic->resval.rstring = acutNewString(L"");
    std::string bytes = formatTextSettingsFile(settings, classic, nullptr, nullptr);
    acutRelRb(classic);
    // Empty texts are written as a point, in the settings and in the list alike. The accented
    // letter becomes the single byte E9. A null list leaves out its section, header included.
    EXPECT_EQ(bytes, "ZRN_TEXTSETTINGS2002\nPlan\n.\n2.50    \n1.\nS\xE9\n2\n1\nZRN_TEXTLAYERCLASSIC2002\n.\n");
    TextSettingsImport in = parseTextSettingsFile(bytes);
    ASSERT_EQ(in.result, TextSettingsImport::kSettingsAndLists);
    EXPECT_EQ(in.settings[4], L"S\u00E9");
    EXPECT_EQ(in.classic, std::vector<std::wstring>{L""});
    EXPECT_TRUE(in.prof.empty());
}

}  // namespace
