// The host's formatter: every numeric conversion as the C library formats it
// in the "C" locale, narrow texts as UTF-8, and the same answers under a
// locale with a decimal comma.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <limits>
#include <string>

#include "testing/commaLocale.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

namespace {

// What the C library makes of the same format and value in this test's own
// locale, which is "C": nothing in the process changes it.
std::wstring libc(const wchar_t* format, ...) {
    wchar_t buf[1024];
    va_list ap;
    va_start(ap, format);
    int n = std::vswprintf(buf, 1024, format, ap);
    va_end(ap);
    return n < 0 ? L"<failed>" : std::wstring(buf, n);
}

TEST(HostFormat, NumbersAsTheCLibraryFormatsThem) {
    const wchar_t* realFormats[] = {L"%f", L"%.0f", L"%.3f", L"%10.4f", L"%-10.2f|", L"%+.1f", L"% f", L"%010.3f",
                                    L"%e", L"%.0e", L"%E", L"%12.3e", L"%g", L"%.3g", L"%.10g", L"%.17g", L"%G",
                                    L"%#g", L"%#.3g", L"%#.0f", L"%#.0e", L"%.0g", L"%a", L"%.2a", L"%+08.2f"};
    const double reals[] = {0.0, -0.0, 1.5, 2.25, -2.5, 0.1, 1e-5, 123456789.125, 1e21, 5e-324, 1.7976931348623157e308,
                            0.000123456, 100000.0, 999999.4, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nan("")};
    for (const wchar_t* f : realFormats)
        for (double v : reals) EXPECT_EQ(hostFormat(f, v), libc(f, v)) << hostNarrow(f) << " of " << v;

    // Rounding up into the next power of ten keeps the digits '#' asks for, as
    // C says (glibc's printf drops them here).
    EXPECT_EQ(hostFormat(L"%#g|%g", 999999.5, 999999.5), L"1.00000e+06|1e+06");

    const wchar_t* intFormats[] = {L"%d", L"%5d", L"%-5d|", L"%05d", L"%+d", L"% d", L"%.3d", L"%.0d", L"%8.3d",
                                   L"%x", L"%#x", L"%X", L"%#08x", L"%o", L"%#o", L"%u", L"%.0u", L"%#.0o"};
    const int ints[] = {0, 1, -1, 42, -42, 2147483647, -2147483647 - 1};
    for (const wchar_t* f : intFormats)
        for (int v : ints) EXPECT_EQ(hostFormat(f, v), libc(f, v)) << hostNarrow(f) << " of " << v;

    const long long big = -9223372036854775807LL - 1;
    EXPECT_EQ(hostFormat(L"%lld|%llu|%lx|%hd|%hhu|%zu|%I64d|%I64x", big, 18446744073709551615ULL, 255L, 70000, 300,
                         size_t(7), 1LL << 40, 1LL << 40),
              L"-9223372036854775808|18446744073709551615|ff|4464|44|7|1099511627776|10000000000");
    EXPECT_EQ(hostFormat(L"%*d|%-*d|%.*f|%*.*f", 4, 7, 3, 7, 2, 1.005, 8, 1, 2.25), L"   7|7  |1.00|     2.2");
}

TEST(HostFormat, TextsCharactersAndWhatThePrintfFamilyGetsWrong) {
    // "%s" takes wide texts as the host does, "%hs" and "%S" narrow ones as UTF-8.
    EXPECT_EQ(hostFormat(L"%s|%ls|%hs|%S|%5s|%-4hs|%.2s", L"wide", L"l", "Gr\xC3\xB6\xC3\x9F" "e", "n", L"ab", "x",
                         L"abc"),
              L"wide|l|Gr\u00F6\u00DFe|n|   ab|x   |ab");
    // A stray byte stands for its Latin-1 letter instead of failing the whole text.
    EXPECT_EQ(hostFormat(L"%hs", "M\xE4rz"), L"M\u00E4rz");
    EXPECT_EQ(hostFormat(L"%c%hc%C|%3c", L'\u00E4', 'a', 'b', L'z'), L"\u00E4ab|  z");
    EXPECT_EQ(hostFormat(L"%s|%hs", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)),
              L"(null)|(null)");
    EXPECT_EQ(hostFormat(L"100%% %q %", 1), L"100% %q %") << "unknown and cut conversions stay as written";
    int stored = 5;
    EXPECT_EQ(hostFormat(L"ab%ncd", &stored), L"abcd");
    EXPECT_EQ(stored, 5) << "%n stores nothing";
    // Widths and precisions are bounded: no format makes the host allocate gigabytes.
    EXPECT_EQ(hostFormat(L"%999999999d", 1).size(), 4096u);
    EXPECT_EQ(hostFormat(L"%.999999999f", 1.0).size(), 4098u);
    EXPECT_EQ(hostFormat(L"%*d", -2147483647 - 1, 1).size(), 4096u);
    EXPECT_EQ(hostFormat(L"%p", static_cast<void*>(nullptr)), L"(nil)");
}

TEST(HostFormat, AMessageAboutAFileWithANonAsciiNameIsPrinted) {
    hostSetEcho(false);
    hostClearTranscript();
    acutPrintf(L"Cannot open %hs.\n", "/home/j\xC3\xBCrgen/Pl\xC3\xA4ne/Geb\xC3\xA4ude.dxf");
    EXPECT_EQ(hostTranscript(), L"Cannot open /home/j\u00FCrgen/Pl\u00E4ne/Geb\u00E4ude.dxf.\n");
    hostClearTranscript();
    hostSetEcho(true);
}

TEST(HostFormat, TheTranscriptKeepsTheLatestOutputOnly) {
    hostSetEcho(false);
    hostClearTranscript();
    hostSetTranscriptLimit(100);
    for (int i = 0; i < 1000; ++i) acutPrintf(L"line %d\n", i);
    EXPECT_LE(hostTranscript().size(), 100u);
    EXPECT_NE(hostTranscript().find(L"line 999\n"), std::wstring::npos);
    EXPECT_EQ(hostTranscript().find(L"line 1\n"), std::wstring::npos);
    hostSetTranscriptLimit(size_t(1) << 20);
    hostClearTranscript();
    hostSetEcho(true);
}

TEST(HostFormat, NumbersReadAndWrittenTheSameUnderACommaLocale) {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no German locale could be made on this machine";
    // The C library now writes and reads commas; the host does not.
    EXPECT_EQ(libc(L"%.1f", 1.5), L"1,5");
    EXPECT_EQ(hostFormat(L"%.2f|%g|%e|%'d", 1.5, 1234567.0, 0.5, 1234567), L"1.50|1.23457e+06|5.000000e-01|1234567");
    // A Latin-1 locale does not change how narrow UTF-8 texts read.
    EXPECT_EQ(hostFormat(L"%hs", "Gr\xC3\xB6\xC3\x9F" "e"), L"Gr\u00F6\u00DFe");
    wchar_t* wend = nullptr;
    EXPECT_EQ(hostWcsToD(L" 1.5 rest", &wend), 1.5);
    EXPECT_EQ(std::wstring(wend), L" rest");
    char* end = nullptr;
    EXPECT_EQ(hostStrToD("-2.5e3", &end), -2500.0);
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(hostStrToD("1,5", &end), 1.0) << "a comma ends the number";
}

}  // namespace
