// Configuration files (.cfg) of the text page: one token a line, 8-bit
// characters (Latin-1 here). The header "ZRN_TEXTSETTINGS2002" and the seven
// text settings, then optional sections, each a record name followed by the
// record's entries: the classic and the prof text-layer lists and the
// parameter record. A token "." stands for an empty text; reading splits at
// white space, so a token never holds a blank, and a token is at most 1023
// characters: a file with a longer one is refused whole, since cutting it
// would shift every later value into another's place. The file is read as a
// settings file of the host (a regular file of at most 1 MB).
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "ut/resbuf.h"

constexpr size_t kTextSettingsTokenSize = 1023;

struct TextSettingsImport {
    enum Result {
        kNotASettingsFile,  // no header, or the file ends inside the seven settings: change nothing
        kSettingsOnly,      // no classic section follows: the settings only reach the page
        kSettingsAndLists,  // the settings and both lists
        kRefused,           // a token too long: change nothing, tell the problem
    };
    Result result = kNotASettingsFile;
    std::wstring problem;  // kRefused: which line and why
    // Items 1 to 7; items 3, 4, 6 and 7 as "%-8.2lf" texts of the numbers
    // read (0 for a token that is no number).
    std::wstring settings[7];
    std::vector<std::wstring> classic;
    std::vector<std::wstring> prof;
};

// The number an entry holds, read by its kind; false (and 0) for a text or
// anything else that is no number.
bool textSettingsEntryNumber(const resbuf* rb, double& value);

TextSettingsImport parseTextSettingsFile(std::string_view bytes);
// False with the reason in error when the file cannot be opened or is
// refused by the host's reader (out untouched).
bool readTextSettingsFile(const ACHAR* path, TextSettingsImport& out, std::wstring* error = nullptr);

// The file's bytes: the header, the seven settings as given, then a section
// for each chain that is not null (classic list, prof list, parameters).
std::string formatTextSettingsFile(const std::wstring settings[7], const resbuf* classic, const resbuf* prof,
                                   const resbuf* parameters);
// Writes the file beside itself first and renames it over the old one;
// false when it cannot be written (the old file stays).
bool writeTextSettingsFile(const ACHAR* path, const std::string& bytes);
