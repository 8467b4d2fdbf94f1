// The preset reader on bytes, damaged ones included, and on files of the
// installation; the line reads it shares with the value file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "graphic/recess/recessPresets.h"
#include "graphic/recess/recessTextLines.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

std::vector<int> entries(const CWordArray& list) {
    std::vector<int> out;
    for (CWordArray::INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
    return out;
}

std::vector<int> parse(const std::string& bytes) {
    CWordArray list;
    list.Add(99);  // whatever the list held goes
    parseRecessPresets(bytes.data(), bytes.size(), list);
    return entries(list);
}

struct PresetCase {
    const char* name;
    std::string bytes;
    std::vector<int> expected;
};

// A number of n ones, modulo 2^16.
int onesLow16(int n) {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = (v * 10 + 1) & 0xFFFF;
    return static_cast<int>(v);
}

TEST(RecessPresets, EntriesAndPadding) {
    const std::string ones100(100, '1');
    const std::vector<PresetCase> cases = {
        {"two lines padded", "1\n2\n", {1, 2, 1, 1, 1, 0}},
        {"empty file", "", {0, 0, 1, 1, 1, 0}},
        {"one line", "4", {4, 0, 1, 1, 1, 0}},
        {"four lines", "4\n4\n4\n4\n", {4, 4, 4, 4, 1, 0}},
        {"closed form", "0\n0\n1\n1\n1\n1\n", {0, 0, 1, 1, 1, 1}},
        {"more than six", "1\n2\n3\n4\n5\n6\n7\n8\n", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"CR LF line ends", "3\r\n4\r\n", {3, 4, 1, 1, 1, 0}},
        {"white space and sign", "  \t12 mm\n+7\n", {12, 7, 1, 1, 1, 0}},
        {"text repeats the entry before", "7\nabc\n\n9\n", {7, 7, 7, 9, 1, 0}},
        {"text first gives 0", "x\n5\n", {0, 5, 1, 1, 1, 0}},
        {"low 16 bits", "70000\n-1\n65536\n", {4464, 65535, 0, 1, 1, 0}},
        // 79 characters a read: a line of 100 digits is two entries.
        {"long line read twice", ones100 + "\n", {onesLow16(79), onesLow16(21), 1, 1, 1, 0}},
        {"bytes that are no text", std::string("\x00\xff\xfe\n2\n", 6), {0, 2, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.bytes), c.expected) << c.name;
    }
}

TEST(RecessTextLines, ReadsOf79Characters) {
    const std::string line79(79, 'a');
    const std::string bytes = "ab\r\n" + line79 + "\n" + std::string(100, 'b') + "\nend";
    const std::vector<std::wstring> reads = splitRecessLineReads(bytes.data(), bytes.size());
    ASSERT_EQ(reads.size(), 6u);
    EXPECT_EQ(reads[0], L"ab\n");
    // A line of exactly 79 characters fills one read; its line end is a read of its own.
    EXPECT_EQ(reads[1], std::wstring(79, L'a'));
    EXPECT_EQ(reads[2], L"\n");
    EXPECT_EQ(reads[3], std::wstring(79, L'b'));
    EXPECT_EQ(reads[4], std::wstring(21, L'b') + L"\n");
    EXPECT_EQ(reads[5], L"end");
    // UTF-8 letters are one character each; a stray byte is its Latin-1 letter.
    const std::string mixed = "Geb\xc3\xa4ude \xe4\n";
    const std::vector<std::wstring> letters = splitRecessLineReads(mixed.data(), mixed.size());
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_EQ(letters[0], L"Geb\u00e4ude \u00e4\n");
    EXPECT_TRUE(splitRecessLineReads(nullptr, 5).empty());
}

class RecessPresetFile : public HostFixture {
protected:
    std::string presetPath() const { return installRoot() + "/COM/SM/AUSSPVORVALS.VAL"; }
    void writePresets(const std::string& bytes) const {
        std::string dir = installRoot() + "/COM";
        mkdir(dir.c_str(), 0755);
        dir += "/SM";
        mkdir(dir.c_str(), 0755);
        std::ofstream(presetPath(), std::ios::binary) << bytes;
    }
    void expectAnotherInstallationsPresets(CWordArray& list) const;
};

TEST_F(RecessPresetFile, FromTheInstallation) {
    CWordArray list;
    list.Add(42);
    // Not there: reported, the list untouched.
    EXPECT_EQ(readRecessPresets(list), -1);
    EXPECT_NE(transcript().find(L"Cannot find AUSSPVOR.VAL !\n"), std::wstring::npos);
    EXPECT_EQ(entries(list), (std::vector<int>{42}));

    writePresets("0\n0\n1\n1\n1\n1\n");
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 1}));
    // Read afresh at every call.
    writePresets("5\n");
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{5, 0, 1, 1, 1, 0}));
}

// A file an hour old, so that what is read of it may be kept.
void setAnHourBack(const std::string& path) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{now.tv_sec - 3600, 0}, {now.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Another installation folder, its preset file an hour old: the presets read
// follow the folder there and back.
void RecessPresetFile::expectAnotherInstallationsPresets(CWordArray& list) const {
    const std::string root = installRoot();
    const std::string other = root + "/other";
    std::filesystem::create_directories(other + "/COM/SM");
    std::ofstream(other + "/COM/SM/AUSSPVORVALS.VAL", std::ios::binary) << "7\n";
    setAnHourBack(other + "/COM/SM/AUSSPVORVALS.VAL");
    ::setenv("ZARN_CAD2000", other.c_str(), 1);
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{7, 0, 1, 1, 1, 0}));
    ::setenv("ZARN_CAD2000", root.c_str(), 1);
}

// Builds keep what they read of the preset file, but any change reaches the
// next build: content of the same size with its old modification time, a
// file removed, another installation folder.
TEST_F(RecessPresetFile, WhatIsKeptFollowsTheFileAndTheInstallation) {
    CWordArray list;
    writePresets("0\n0\n1\n1\n1\n1\n");
    setAnHourBack(presetPath());
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 1}));

    writePresets("0\n0\n1\n1\n1\n0\n");
    setAnHourBack(presetPath());
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 0}));

    expectAnotherInstallationsPresets(list);
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 0}));

    std::filesystem::remove(presetPath());
    clearTranscript();
    EXPECT_EQ(readRecessPresets(list), -1);
    EXPECT_NE(transcript().find(L"Cannot find AUSSPVOR.VAL !\n"), std::wstring::npos);
}

// The parts of one drawing read are rebuilt against one look at the file:
// within a hold a change of the file waits for the hold's end, a change of
// installation folder does not.
TEST_F(RecessPresetFile, AHoldLooksAtTheFileOnce) {
    CWordArray list;
    writePresets("0\n0\n1\n1\n1\n1\n");
    setAnHourBack(presetPath());
    {
        const zarnRecessPresetsHold hold;
        EXPECT_EQ(readRecessPresets(list), 1);
        writePresets("0\n0\n1\n1\n1\n0\n");
        setAnHourBack(presetPath());
        EXPECT_EQ(readRecessPresets(list), 1);
        EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 1}));

        expectAnotherInstallationsPresets(list);
    }
    EXPECT_EQ(readRecessPresets(list), 1);
    EXPECT_EQ(entries(list), (std::vector<int>{0, 0, 1, 1, 1, 0}));
}

TEST_F(RecessPresetFile, UnopenableFileLeavesTheListSilently) {
    CWordArray list;
    list.Add(42);
    clearTranscript();
    EXPECT_EQ(readRecessPresetsFile(nullptr, list), -1);
    EXPECT_EQ(readRecessPresetsFile(L"Z:\\COM\\SM\\missing.VAL", list), -1);
    EXPECT_EQ(entries(list), (std::vector<int>{42}));
    EXPECT_EQ(transcript(), L"");
}

// Found, but no preset file could be: a folder, a pipe (which would hold
// every build), a link to a device without end, a file larger than a
// settings file may be. Each is refused at once with the reason, the list
// untouched.
TEST_F(RecessPresetFile, AFileNoPresetFileCouldBeIsRefusedAtOnce) {
    writePresets("");
    const struct {
        const char* what;
        std::function<void()> make;
        const wchar_t* why;
    } cases[] = {
        {"folder", [&] { mkdir(presetPath().c_str(), 0755); }, L"not a regular file"},
        {"pipe", [&] { ASSERT_EQ(mkfifo(presetPath().c_str(), 0600), 0); }, L"not a regular file"},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", presetPath()); }, L"not a regular file"},
        {"larger than 1 MB",
         [&] {
             writePresets("1\n");
             std::filesystem::resize_file(presetPath(), 100u << 20);  // sparse
         },
         L"more than 1 MB, the most a list or settings file may hold"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(presetPath());
        c.make();
        CWordArray list;
        list.Add(42);
        clearTranscript();
        EXPECT_EQ(readRecessPresets(list), -1) << c.what;
        EXPECT_EQ(entries(list), (std::vector<int>{42})) << c.what;
        EXPECT_NE(transcript().find(hostWiden(presetPath())), std::wstring::npos) << c.what;
        EXPECT_NE(transcript().find(c.why), std::wstring::npos) << c.what << ": " << hostNarrow(transcript());
    }
}

}  // namespace
