// The tag layer of drawing files: what the writer writes reads back as the
// same values, and damaged input stops the reader at the right line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <cstdio>
#include <fstream>
#include <string>
#include <limits>
#include <vector>

#include "db/dxfTagReader.h"
#include "db/dxfTagWriter.h"

namespace {

// Ends at the first tag the reader does not deliver, which may be the end of the input or an
// error; callers ask failed() to tell the two apart.
std::vector<DxfTag> readAll(DxfTagReader& reader) {
    std::vector<DxfTag> tags;
    DxfTag t;
    while (reader.next(t)) tags.push_back(t);
    return tags;
}

// A file of the given bytes, opened for reading; removed and closed at the end.
struct FileOf {
    // mkstemp fills in the X's in place, so the name has to be a writable array. It also creates
    // and opens the file in one step, which keeps parallel runs from sharing a name.
    explicit FileOf(const std::string& bytes) {
        char name[] = "/tmp/dxfTagFileXXXXXX";
        fd = ::mkstemp(name);
        path = name;
        // The bytes go in through a second, temporary stream that is flushed and closed at the end
        // of the statement. The offset of fd does not move, so a reader given fd starts at the
        // first byte.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~FileOf() {
        ::close(fd);
        std::remove(path.c_str());
    }
    int fd = -1;
    std::string path;
};

}  // namespace

TEST(DxfTagLayer, WrittenValuesReadBackUnchanged) {
    // A value takes exactly one line of the file, so line breaks must be written in an escaped
    // form. The literal ^J checks the reverse: a caret the text already had must not turn into a
    // line break on reading.
    const std::wstring texts[] = {
        L"", L"plain", L"  leading and trailing blanks  ", L"line\nbreak\r\nand\ttab",
        L"caret ^ and ^J literal", L"DEL \x7F" L" as it stands", L"Daemmung \u00e4\u00f6\u00fc\u00df \u20ac \U0001F600", L"^",
    };
    const double reals[] = {0.0, -0.0, 1.0, 0.1, 2.5, -1234.5678, 1e-300, 1e300, 0.126,
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                            3.141592653589793};
    DxfTagWriter w;
    for (const auto& s : texts) w.writeText(1, s);
    for (double r : reals) w.writeReal(40, r);
    w.writeInteger(70, -32768);
    w.writeInteger(70, 32767);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    w.writeInteger(90, -2147483647 - 1);
    w.writeInteger(160, std::numeric_limits<int64_t>::max());
    w.writeHex(330, 0x1A2BULL);
    w.writeHex(5, 0);
    const unsigned char bytes[] = {0x00, 0x7F, 0xFF, 0x10};
    w.writeBinary(310, bytes, sizeof bytes);
    const double p[3] = {1.5, -2.25, 1e-9};
    // One call writes three tags, with codes 10, 20 and 30 for x, y and z, which is why three tags
    // are checked for it at the end.
    w.writePoint(10, p);
    // A refusal sticks in the writer, so asking once here covers every write above.
    ASSERT_FALSE(w.failed()) << w.error().c_str();

    DxfTagReader r(w.content());
    std::vector<DxfTag> tags = readAll(r);
    ASSERT_FALSE(r.failed()) << r.error().c_str();
    size_t i = 0;
    for (const auto& s : texts) {
        ASSERT_LT(i, tags.size());
        EXPECT_EQ(tags[i].code, 1);
        EXPECT_EQ(tags[i++].text, s);
    }
    for (double v : reals) {
        ASSERT_LT(i, tags.size());
        EXPECT_EQ(tags[i].code, 40);
        EXPECT_EQ(tags[i].real, v);
        // -0.0 == 0.0 holds, so the comparison of values cannot see a lost sign; signbit can. The
        // index moves on only in this last check of the tag.
        EXPECT_EQ(std::signbit(tags[i++].real), std::signbit(v));
    }
    EXPECT_EQ(tags[i++].integer, -32768);
    EXPECT_EQ(tags[i++].integer, 32767);
    EXPECT_EQ(tags[i++].integer, -2147483647LL - 1);
    EXPECT_EQ(tags[i++].integer, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(tags[i].handle, 0x1A2BULL);
    EXPECT_EQ(dxfTagValueText(tags[i++]), "1A2B");
    // The zero handle and the binary chunk are compared by their text: zero is a single digit, and
    // each of the four bytes becomes two upper-case hex digits, 7F staying 7F and 00 keeping both
    // zeros.
    EXPECT_EQ(tags[i++].text, L"0");
    EXPECT_EQ(tags[i++].text, L"007FFF10");
    EXPECT_EQ(tags[i].code, 10);
    EXPECT_EQ(tags[i++].real, 1.5);
    EXPECT_EQ(tags[i].code, 20);
    EXPECT_EQ(tags[i++].real, -2.25);
    EXPECT_EQ(tags[i].code, 30);
    EXPECT_EQ(tags[i++].real, 1e-9);
    // Every tag has been accounted for, so a value that was split into two or followed by a stray
    // tag shows up here.
    EXPECT_EQ(i, tags.size());
    // The form other readers expect: codes right-aligned, one value per line.
    EXPECT_EQ(w.content().compare(0, 10, "  1\n\n  1\np"), 0);
}

// Reals are written in the shortest form that reads back the same, whole
// numbers too, and always with a point or an exponent.
TEST(DxfTagLayer, RealsTakeTheShortestTextThatReadsBack) {
    // The shorter digits win: 100000 takes six characters and 1e+05 five, so the exponent is used,
    // while 123000 takes six against eight for 1.23e+05 and stays plain. A plain whole number then
    // gets .0 appended, which marks it as a real.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},         {-0.0, "-0.0"},      {2090.0, "2090.0"}, {-42.0, "-42.0"},
        {123000.0, "123000.0"}, {1e5, "1e+05"},    {-3e7, "-3e+07"},   {1e15, "1e+15"},
        {999999999999999.0, "999999999999999.0"}, {0.5, "0.5"}, {1e-7, "1e-07"}, {2.5e20, "2.5e+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dxfFormatReal(c.first), c.second) << c.second;
        double back = 0;
        ASSERT_TRUE(dxfParseReal(dxfFormatReal(c.first), back));
        EXPECT_EQ(back, c.first);
        EXPECT_EQ(std::signbit(back), std::signbit(c.first));
    }
}

// Whichever way a real is formatted (whole numbers, few decimals, the rest),
// its text is the shortest form's, with a point where that has none.
TEST(DxfTagLayer, RealsFormatAsTheShortestFormDoes) {
    auto shortest = [](double v) {
        char buf[64];
        std::string t(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        if (t.find_first_of(".e") == std::string::npos && t != "inf" && t != "-inf" && t != "nan") t += ".0";
        return t;
    };
    std::mt19937_64 random(11);
    std::vector<double> values = {0.1, -0.1, 0.09999999999999999, 0.30000000000000004, 9999999.99999999, 1e7 - 0.5,
                                  1e7, 1234.5678, 0.12345678, 5.000000000000001, 2.9739, 1e-3, 3.25};
    const double tens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    for (int i = 0; i < 100000; ++i) {
        // Decimals as drawings hold them, values of any kind, and doubles next to them.
        double nice = static_cast<double>(random() % 2000000000000ull) / tens[random() % 10];
        double any = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 80);
        for (double v : {nice, -nice, any, std::nextafter(nice, 1e300), std::nextafter(nice, -1e300)}) values.push_back(v);
    }
    for (double v : values) ASSERT_EQ(dxfFormatReal(v), shortest(v)) << shortest(v);
}

// Reals read the same whichever way the reader takes (plain decimals are
// read at once, the rest by from_chars): the nearest double, bit for bit.
TEST(DxfTagLayer, RealsReadAsTheNearestDouble) {
    // A fixed seed, with the engine's output reduced by % instead of by a library distribution,
    // gives the same texts on every run and platform, so a failure can be repeated.
    std::mt19937_64 random(7);
    // Edge cases by hand: a point at either end, leading zeros, and lengths of 15 and 16 digits.
    // 9007199254740993 is 2^53 + 1, which no double holds; it lies halfway between two and must
    // round to the even one, 9007199254740992.
    std::vector<std::string> texts = {"0", "-0", "-0.0", "5.", ".5", "-.5", "007.250", "123456789012345",
                                      "1234567890123456", "0.000000000000001", "9007199254740993", "0.1", "2092.0"};
    for (int i = 0; i < 20000; ++i) {
        std::string t = random() % 2 ? "-" : "";
        // The point may fall before any digit or after the last. With three digits, point 0 gives
        // a text like .123; point 3 is never reached by the loop, so the text stays a whole
        // number.
        int digits = 1 + static_cast<int>(random() % 17), point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        double expected = 0;
        ASSERT_EQ(std::from_chars(t.data(), t.data() + t.size(), expected).ec, std::errc()) << t;
        DxfTagReader r(" 40\n" + t + "\n");
        DxfTag tag;
        ASSERT_TRUE(r.next(tag)) << t;
        // Comparing the bytes also tells -0 from 0, which == would not.
        EXPECT_EQ(std::memcmp(&tag.real, &expected, sizeof expected), 0) << t << " read as " << tag.real;
    }
}

// Integers and handles as most files write them are read the short way;
// every text reads as the careful parse reads it, or fails where it fails.
TEST(DxfTagLayer, IntegersAndHandlesReadAsTheCarefulParseReadsThem) {
    const struct {
        int code;
        int64_t min, max;
    } integers[] = {{70, -32768, 65535}, {90, INT32_MIN, UINT32_MAX}, {160, INT64_MIN, INT64_MAX}};
    const char* texts[] = {"0", "-0", "7", "007", "-32768", "-32769", "65535", "65536", "4294967295",
                           "4294967296", "-2147483648", "-2147483649", "999999999999999999",
                           "-999999999999999999", "9223372036854775807", "9223372036854775808",
                           "-9223372036854775808", "+5", " 5", "5 ", "-", "", "1-", "0x1", "12a",
                           "1A", "1a", "ffffffffffffffff", "FFFFFFFFFFFFFFFF0", "0000000000000001", "G"};
    for (const auto& kind : integers) {
        ASSERT_EQ(dxfValueKind(kind.code), kind.code == 70 ? DxfValueKind::Int16
                                           : kind.code == 90 ? DxfValueKind::Int32 : DxfValueKind::Int64);
        for (const char* text : texts) {
            SCOPED_TRACE(std::to_string(kind.code) + " \"" + text + "\"");
            int64_t expected = 0;
            const bool parses = dxfParseInteger(text, kind.min, kind.max, expected);
            DxfTagReader r(std::to_string(kind.code) + "\n" + text + "\n");
            DxfTag t;
            ASSERT_EQ(r.next(t), parses) << (r.failed() ? r.error().c_str() : L"");
            if (parses) {
                EXPECT_EQ(t.integer, expected);
            }
        }
    }
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("330 \"") + text + "\"");
        uint64_t expected = 0;
        const bool parses = dxfParseHex(text, 16, expected);
        DxfTagReader r(std::string("330\n") + text + "\n");
        DxfTag t;
        ASSERT_EQ(r.next(t), parses);
        if (parses) {
            EXPECT_EQ(t.handle, expected);
        }
    }
}

// Texts of plain ASCII are widened eight bytes at a time: a caret or a byte
// above ASCII anywhere in them still decodes.
TEST(DxfTagLayer, ACaretOrAWideCharacterAnywhereInATextIsDecoded) {
    for (size_t length = 1; length <= 19; ++length) {
        for (size_t at = 0; at < length; ++at) {
            std::string plain(length, 'a');
            for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>('A' + i);
            std::string caret = plain, wide = plain;
            caret[at] = '^';
            if (at + 1 < length) caret[at + 1] = 'J';
            wide[at] = '\xe4';  // Latin-1, as no UTF-8 sequence starts so
            std::wstring expectedCaret(caret.begin(), caret.end());
            if (at + 1 < length) expectedCaret.replace(at, 2, 1, L'\n');
            std::wstring expectedWide(plain.begin(), plain.end());
            expectedWide[at] = L'\u00e4';
            DxfTagReader r("  1\n" + plain + "\n  1\n" + caret + "\n  1\n" + wide + "\n");
            std::vector<DxfTag> tags = readAll(r);
            ASSERT_EQ(tags.size(), 3u);
            EXPECT_EQ(tags[0].text, std::wstring(plain.begin(), plain.end()));
            EXPECT_EQ(tags[1].text, expectedCaret) << caret;
            EXPECT_EQ(tags[2].text, expectedWide) << at;
        }
    }
}

TEST(DxfTagLayer, BytesThatAreNoUtf8StandForThemselvesAndWriteBackTheSame) {
    // Overlong forms, surrogates and values above U+10FFFF: each byte is one
    // character, as a byte of a file in a single-byte code page would be.
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring text;
    };
    // Decoded by the bit pattern alone, C0 AF and E0 80 AF would both give 2F, a slash in too many
    // bytes; ED A0 80 would give the surrogate D800, and F4 90 80 80 would give 110000, the first
    // value past the limit. Each of these has to fall back to one character per byte.
    const Case cases[] = {
        {"valid", "a\xc3\xa4\xe2\x82\xac", L"a\u00e4\u20ac"},
        {"above U+10FFFF", "\xf5\x91\x90\x8a", L"\u00f5\u0091\u0090\u008a"},
        {"just above U+10FFFF", "\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},
        {"overlong slash", "\xc0\xaf", L"\u00c0\u00af"},
        {"overlong three bytes", "\xe0\x80\xaf", L"\u00e0\u0080\u00af"},
        {"surrogate", "\xed\xa0\x80", L"\u00ed\u00a0\u0080"},
        {"cut short", "x\xe2\x82", L"x\u00e2\u0082"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "  1\n" + c.bytes + "\n";
        DxfTagReader r(file);
        std::vector<DxfTag> tags = readAll(r);
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].text, c.text);
        // What was read is written so that it reads back the same.
        DxfTagWriter w;
        ASSERT_TRUE(w.writeText(1, tags[0].text));
        DxfTagReader again(w.content());
        std::vector<DxfTag> back = readAll(again);
        ASSERT_EQ(back.size(), 1u);
        // It is the text that must survive, not the bytes of the file: the second file comes from
        // the writer and need not repeat the damaged sequence.
        EXPECT_EQ(back[0].text, c.text);
    }
}

TEST(DxfTagLayer, ToleratesLineEndsBlanksCommentsAndTrailingBlankLines) {
    // Puts a byte order mark, both kinds of line end, a 999 comment, and blanks around codes and
    // numbers into one input. Blanks are dropped around numbers but belong to the value in a text.
    const std::string content =
        "\xEF\xBB\xBF  0\r\nSECTION\r\n999\r\na comment\r\n  2 \r\nHEADER\r\n"
        " 40\r\n   2.5  \r\n 70\r\n\t+7\r\n  1\r\n  text with blanks  \r\n  0\nEOF\n\n  \r\n";
    DxfTagReader r(content);
    std::vector<DxfTag> tags = readAll(r);
    ASSERT_FALSE(r.failed()) << r.error().c_str();
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags[0].text, L"SECTION");
    EXPECT_EQ(tags[1].code, 2);
    EXPECT_EQ(tags[1].line, 5);
    EXPECT_EQ(tags[2].real, 2.5);
    EXPECT_EQ(tags[3].integer, 7);
    EXPECT_EQ(tags[4].text, L"  text with blanks  ");
    EXPECT_EQ(tags[5].text, L"EOF");
}

TEST(DxfTagLayer, DamagedInputStopsAtTheLineWithAClearMessage) {
    struct Case {
        const char* name;
        std::string content;
        int line;
        const wchar_t* message;
    };
    // The line is where the fault lies: the code's or the value's, and for a missing value the
    // line it should have stood on, 4 after three lines. Strings with a NUL are given a length,
    // since they would otherwise end there. The literal after \x01 is split because c and d would
    // be read as more hex digits.
    const Case cases[] = {
        {"missing value line", "  0\nSECTION\n 10\n", 4, L"missing value line after group code 10"},
        {"non-numeric code", "  0\nSECTION\nAB\nx\n", 3, L"group code is not a number: \"AB\""},
        {"code with trailing junk", "  0\nSECTION\n 1x\nx\n", 3, L"group code is not a number"},
        {"code out of range", "  0\nSECTION\n2000\nx\n", 3, L"group code 2000 out of range"},
        {"negative code", " -1\nx\n", 1, L"group code -1 out of range"},
        {"real that is no number", " 40\n1.5.2\n", 2, L"not a number for group code 40: \"1.5.2\""},
        {"empty real", " 10\n\n", 2, L"not a number for group code 10"},
        {"short out of range", " 70\n70000\n", 2, L"not a 16-bit integer for group code 70"},
        {"short with decimals", " 70\n1.0\n", 2, L"not a 16-bit integer"},
        {"int32 out of range", " 90\n99999999999\n", 2, L"not a 32-bit integer for group code 90"},
        {"handle with bad digit", "330\n1G\n", 2, L"not a handle for group code 330"},
        {"handle too long", "330\n12345678901234567\n", 2, L"not a handle"},
        {"odd binary", "310\nABC\n", 2, L"not binary data in hex digits"},
        {"binary byte in a text", "  1\nab\x01" "cd\n", 2, L"binary byte 0x01 in a text file"},
        {"NUL byte in a code", std::string("  0\nSECTION\n \0 1\nx\n", 18), 3, L"binary byte 0x00"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), 1, L"a binary DXF file"},
        {"control byte after good tags", "  0\nSECTION\n  2\nHE\x1a" "DER\n", 4, L"binary byte 0x1A"},
        {"overlong line", "  1\n" + std::string(kDxfMaxLineBytes + 1, 'x') + "\n", 2, L"line longer than 65536 bytes"},
        {"blank code line inside", "  0\nSECTION\n\n  2\nHEADER\n", 3, L"empty group code line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfTagReader r(c.content);
        DxfTag t;
        int n = 0;
        while (r.next(t)) ++n;
        ASSERT_TRUE(r.failed());
        EXPECT_EQ(r.errorLine(), c.line);
        EXPECT_NE(r.error().find(c.message), std::wstring::npos) << r.error().c_str();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with its line.
        EXPECT_EQ(r.error().rfind(L"line ", 0), 0u);
        // Once failed, the reader answers nothing more.
        EXPECT_FALSE(r.next(t));
    }
}

// A file is read in blocks, its tags on a thread of their own: lines cut by
// a block's end, a line as long as a line may be, CR LF ends, repaired
// values, number texts kept for some tags and not for others, tags handed
// back and damaged input read the same as in memory, with the same lines.
TEST(DxfTagLayer, AFileReadInBlocksReadsAsItsBytesInMemory) {
    std::string content;
    for (int i = 0; content.size() < (5u << 19); ++i) {
        content += " 10\r\n" + std::to_string(i * 0.37) + "\r\n  1\r\ntext " + std::to_string(i) + "\n 70\n00" +
                   std::to_string(i % 7) + "\n";
        if (i == 30000) content += "  1\n" + std::string(kDxfMaxLineBytes, 'y') + "\n";
        if (i % 5000 == 17) content += "999\na comment\n 40\nnan\n";
    }
    struct Read {
        std::vector<DxfTag> tags;
        std::vector<int> lines;
        std::string numberTexts;
    };
    // Every third tag is read with number texts waiting, and every fifth is
    // looked at first and handed back.
    auto readAllOf = [](DxfTagReader& r) {
        Read read;
        DxfTag t;
        for (size_t i = 0;; ++i) {
            r.setNumberTexts(i % 3 == 0 ? &read.numberTexts : nullptr);
            if (i % 5 == 0) r.peek(t);
            if (!r.next(t)) break;
            read.tags.push_back(t);
            read.lines.push_back(r.line());
        }
        read.lines.push_back(r.line());
        return read;
    };
    for (const std::string& bytes : {content, content + "  1\n" + std::string(kDxfMaxLineBytes + 1, 'x') + "\n",
                                      content + "  1\nab\x01" "cd\n", content + " 70\n1.5\n"}) {
        DxfTagReader inMemory(bytes);
        const Read expected = readAllOf(inMemory);
        FileOf file(bytes);
        DxfTagReader fromFile(file.fd, bytes.size());
        const Read read = readAllOf(fromFile);
        ASSERT_EQ(read.tags.size(), expected.tags.size());
        for (size_t i = 0; i < read.tags.size(); ++i) {
            ASSERT_EQ(read.tags[i].code, expected.tags[i].code) << i;
            ASSERT_EQ(read.tags[i].line, expected.tags[i].line) << i;
            ASSERT_EQ(read.tags[i].real, expected.tags[i].real) << i;
            ASSERT_EQ(read.tags[i].integer, expected.tags[i].integer) << i;
            ASSERT_EQ(read.tags[i].text, expected.tags[i].text) << i;
            ASSERT_EQ(read.tags[i].textAt, expected.tags[i].textAt) << i;
        }
        EXPECT_EQ(read.lines, expected.lines);
        EXPECT_EQ(read.numberTexts, expected.numberTexts);
        // Settled, the number texts give each tag the text it has when read
        // without them ("001" kept, "2.5" not).
        std::vector<DxfTag> settled = read.tags;
        dxfSettleNumberTexts(settled, read.numberTexts);
        DxfTagReader plain(bytes);
        const std::vector<DxfTag> plainTags = readAll(plain);
        ASSERT_EQ(plainTags.size(), settled.size());
        for (size_t i = 0; i < settled.size(); ++i) ASSERT_EQ(settled[i].text, plainTags[i].text) << i;
        EXPECT_EQ(fromFile.repairs(), inMemory.repairs());
        EXPECT_FALSE(fromFile.repairs().empty());
        EXPECT_EQ(fromFile.failed(), inMemory.failed());
        EXPECT_EQ(fromFile.error(), inMemory.error());
        EXPECT_EQ(fromFile.errorLine(), inMemory.errorLine());
        EXPECT_EQ(fromFile.readToEnd(), !inMemory.failed());
    }
}

// How far into its input a reader is: about the bytes of the tags handed out,
// never going back, and all of them at the end; from a file as in memory.
TEST(DxfTagLayer, AReaderTellsAboutHowManyBytesItsTagsTook) {
    std::string content;
    std::vector<size_t> ends;  // where each tag ends
    for (int i = 0; content.size() < (3u << 20); ++i) {
        content += i % 2 ? " 10\n" + std::to_string(i * 0.37) + "\n" : "  1\ntext " + std::to_string(i) + "\n";
        ends.push_back(content.size());
    }
    FileOf file(content);
    DxfTagReader inMemory(content);
    DxfTagReader fromFile(file.fd, content.size());
    for (DxfTagReader* r : {&inMemory, &fromFile}) {
        DxfTag t;
        uint64_t before = 0;
        size_t worst = 0;
        for (size_t i = 0; r->next(t); ++i) {
            const uint64_t read = r->bytesRead();
            ASSERT_GE(read, before) << i;
            ASSERT_LE(read, content.size()) << i;
            worst = std::max<size_t>(worst, read > ends[i] ? read - ends[i] : ends[i] - read);
            before = read;
        }
        EXPECT_LT(worst, 4096u);
        EXPECT_EQ(r->bytesRead(), content.size());
    }
}

// The tags of a file are read ahead of the caller, but what lies ahead is
// not the caller's yet: a fault the caller finds stays the one reported, a
// fault or a repair further on is not seen before its tag, what follows the
// last tag read is no fault unless the file changed, and a reader let go
// halfway ends its thread.
TEST(DxfTagLayer, AFileReadAheadShowsNothingBeforeItsTag) {
    const std::string unit = " 40\n2.5\n  8\nlayer\n";  // two tags
    std::string content;
    while (content.size() < (3u << 20)) content += unit;
    const size_t units = content.size() / unit.size();
    const std::string tail = " 40\ninf\n 40\nx\n";
    const std::string bytes = content + tail;
    FileOf file(bytes);
    DxfTag t;
    {
        DxfTagReader r(file.fd, bytes.size());
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(r.next(t));
        EXPECT_TRUE(r.repairs().empty());
        r.fail(t.line, L"a value the record refuses");
        EXPECT_EQ(r.error(), L"line 19: a value the record refuses");
        EXPECT_FALSE(r.next(t));
        EXPECT_FALSE(r.readToEnd());
        EXPECT_EQ(r.errorLine(), 19);
    }
    {
        ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
        DxfTagReader r(file.fd, bytes.size());
        size_t tags = 0;
        while (r.next(t)) ++tags;
        EXPECT_EQ(tags, units * 2 + 1);
        EXPECT_EQ(r.repairs().size(), 1u);
        EXPECT_NE(r.error().find(L"not a number for group code 40"), std::wstring::npos) << r.error().c_str();
        EXPECT_EQ(r.errorLine(), static_cast<int>(units * 4 + 4));
    }
    for (uint64_t announced : {uint64_t(bytes.size()), uint64_t(bytes.size() + 1)}) {
        // The caller stops before the damaged tags (as a drawing's reader at
        // its EOF record): only a file that changed fails, at the next line.
        ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
        DxfTagReader r(file.fd, announced);
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(r.next(t));
        EXPECT_EQ(r.readToEnd(), announced == bytes.size());
        EXPECT_TRUE(r.repairs().empty());
        if (announced != bytes.size()) {
            EXPECT_EQ(r.error(), L"line 2001: the file changed while it was read");
        }
        EXPECT_FALSE(r.next(t));
    }
    for (int read : {0, 1, 20000}) {
        ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
        DxfTagReader r(file.fd, bytes.size());
        for (int i = 0; i < read; ++i) ASSERT_TRUE(r.next(t));
    }
}

// Another program cut the file or wrote on while it was read: the reader
// stops with a message, whatever it read so far.
TEST(DxfTagLayer, AFileThatChangesWhileItIsReadStopsTheReader) {
    std::string content;
    while (content.size() < (3u << 20)) content += " 40\n2.5\n";
    FileOf file(content);
    // The first two sizes promise more than the file holds, by one byte and by more than the whole
    // file. The last two promise less: one leaves out only the final line end, the other stops
    // inside the second group code, as each pair of lines takes 8 bytes. So the reader must also
    // notice bytes beyond the announced end.
    for (uint64_t announced : {content.size() + 1, content.size() + (4u << 20), content.size() - 1, uint64_t(10)}) {
        SCOPED_TRACE(announced);
        // The reader before this one moved the shared offset; without going back, the next would
        // find too few bytes for the wrong reason.
        ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
        DxfTagReader r(file.fd, announced);
        readAll(r);
        ASSERT_TRUE(r.failed());
        EXPECT_NE(r.error().find(L"the file changed while it was read"), std::wstring::npos) << r.error().c_str();
    }
}

TEST(DxfTagLayer, PushBackAndPeekHandTagsBackInOrder) {
    DxfTagReader r("  0\nA\n  0\nB\n");
    DxfTag a, b, t;
    ASSERT_TRUE(r.next(a));
    ASSERT_TRUE(r.peek(b));
    EXPECT_EQ(b.text, L"B");
    // B has been peeked but not taken when A is handed back, so A must go in front of it for the
    // original order to return.
    r.pushBack(a);
    ASSERT_TRUE(r.next(t));
    EXPECT_EQ(t.text, L"A");
    ASSERT_TRUE(r.next(t));
    EXPECT_EQ(t.text, L"B");
    EXPECT_FALSE(r.next(t));
    // Running out of tags also makes next return false, but it is not an error.
    EXPECT_FALSE(r.failed());
}

TEST(DxfTagLayer, WriterRefusesWhatTheReaderWouldRefuse) {
    struct Case {
        const char* name;
        int code;
        std::wstring text;
        const wchar_t* message;
    };
    // The limit counts bytes as written, not characters. At 65536, half plus one is 32769 line
    // breaks, which at two bytes each make 65538; a third plus one is 21846 euro signs, at three
    // bytes each again 65538. Both texts are well under the limit in characters.
    const Case cases[] = {
        {"negative code", -1, L"x", L"group code -1 cannot be written"},
        {"code above range", 1072, L"x", L"group code 1072 cannot be written"},
        {"text too long", 1, std::wstring(kDxfMaxLineBytes + 1, L'x'), L"longer than 65536 bytes"},
        {"text too long once encoded", 1, std::wstring(kDxfMaxLineBytes / 2 + 1, L'\n'), L"longer than"},
        {"text too long in UTF-8", 1, std::wstring(kDxfMaxLineBytes / 3 + 1, L'\u20ac'), L"longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfTagWriter w;
        // A good tag first, so that there is content whose size can be seen to stay the same after
        // the refusal.
        w.writeText(0, L"SECTION");
        EXPECT_FALSE(w.writeText(c.code, c.text));
        EXPECT_TRUE(w.failed());
        EXPECT_NE(w.error().find(c.message), std::wstring::npos) << w.error().c_str();
        // The first refusal sticks: nothing more is written.
        size_t size = w.content().size();
        EXPECT_FALSE(w.writeText(1, L"after"));
        EXPECT_EQ(w.content().size(), size);
    }
}

// A zero-ended text is encoded in the pass that finds its end while it is
// short, and as a counted one past that: either way it is the same line, and
// the same refusal.
TEST(DxfTagLayer, AZeroEndedTextIsWrittenAsTheSameTextCounted) {
    std::wstring nearEnd(255, L'a');
    nearEnd += L"\u20ac^\n";
    const std::wstring texts[] = {
        L"", L"AcDbEntity", std::wstring(255, L'x'), std::wstring(256, L'x'), std::wstring(257, L'x'), nearEnd,
        std::wstring(5000, L'\u00e4'), std::wstring(kDxfMaxLineBytes + 1, L'x'), std::wstring(kDxfMaxLineBytes / 2 + 1, L'\n'),
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(text.size());
        DxfTagWriter counted, zeroEnded;
        const bool countedOk = counted.writeText(1, text);
        EXPECT_EQ(zeroEnded.writeText(1, text.c_str()), countedOk);
        EXPECT_EQ(zeroEnded.error(), counted.error());
        EXPECT_TRUE(zeroEnded.content() == counted.content());
    }
    DxfTagWriter none, empty;
    none.writeText(1, static_cast<const ACHAR*>(nullptr));
    empty.writeText(1, L"");
    EXPECT_EQ(none.content(), empty.content());
}

// Numbers keep no text of their own unless the file wrote them otherwise than
// the writer would; a tag written back gives the file's text either way.
TEST(DxfTagLayer, NumbersAreWrittenBackAsTheFileWroteThem) {
    // keepsText says whether the tag must carry the file's own spelling. 1.50, 1e3, 007 and 1a
    // differ from what the writer would give (1.5, 1000.0, 7 and 1A), so they are kept; the blanks
    // before 2.0 are not part of the value and do not count.
    struct Case {
        const char* value;
        int code;
        bool keepsText;
    } cases[] = {
        {"1.5", 10, false}, {"1.50", 10, true}, {"  2.0", 40, false}, {"1e3", 40, true},
        {"7", 70, false},   {"007", 70, true},  {"1A", 330, false},   {"1a", 330, true},
    };
    for (const Case& c : cases) {
        std::string content = std::to_string(c.code) + "\n" + c.value + "\n";
        DxfTagReader r(content);
        DxfTag t;
        ASSERT_TRUE(r.next(t)) << c.value;
        EXPECT_EQ(!t.text.empty(), c.keepsText) << c.value;
        std::string v = c.value;
        EXPECT_EQ(dxfTagValueText(t), v.substr(v.find_first_not_of(' '))) << c.value;
        DxfTagWriter w;
        w.writeTag(t);
        // Cuts off the code line, which the writer pads to its own width, and compares the value
        // line alone.
        EXPECT_EQ(w.content().substr(w.content().find('\n') + 1), v.substr(v.find_first_not_of(' ')) + "\n");
    }
}

// A save streams its file: the sink gets it whole, in pieces of about a
// megabyte, so the writer never holds much of a large drawing.
TEST(DxfTagLayer, ASinkGetsTheFileInSmallPiecesAndWhole) {
    DxfTagWriter kept;
    DxfTagWriter streamed;
    std::string joined;
    size_t pieces = 0, largest = 0;
    // The view is copied at once, as it need not stay valid after the call. Returning true lets
    // the writer go on.
    streamed.setSink([&](std::string_view piece) {
        joined.append(piece);
        ++pieces;
        largest = std::max(largest, piece.size());
        return true;
    });
    // Each round writes at least 17 bytes, so 200000 rounds make more than 3.4 million, enough for
    // several pieces. Both writers get the same calls, and the one without a sink keeps the whole
    // text for comparison.
    for (int i = 0; i < 200000; ++i)
        for (DxfTagWriter* w : {&kept, &streamed}) {
            w->writeText(0, L"LINE");
            w->writeReal(10, i * 0.25);
        }
    // Hands over what has gathered since the last full piece; before this call joined may lack the
    // end of the file.
    ASSERT_TRUE(streamed.flush());
    EXPECT_EQ(joined, kept.content());
    EXPECT_GE(pieces, 2u);
    // A piece may pass one megabyte by no more than a longest value line and 16 bytes, roughly the
    // last tag that filled it.
    EXPECT_LE(largest, (1u << 20) + kDxfMaxLineBytes + 16);
}
