#include "graphic/recess/recessPresets.h"

#include <cstdlib>
#include <cwctype>
#include <string>

#include "common/zarnFolders.h"
#include "graphic/recess/recessTextLines.h"
#include "ut/acutprint.h"

namespace {

// The leading decimal number of a read, white space before it skipped, kept
// modulo 2^16: only its low 16 bits become the entry, and so a number of any
// length parses without overflow. False when the read does not begin with one.
bool leadingNumberLow16(const std::wstring& read, WORD& value) {
    std::size_t i = 0;
    while (i < read.size() && std::iswspace(static_cast<wint_t>(read[i]))) ++i;
    bool negative = false;
    if (i < read.size() && (read[i] == L'+' || read[i] == L'-')) {
        negative = read[i] == L'-';
        ++i;
    }
    if (i >= read.size() || read[i] < L'0' || read[i] > L'9') return false;
    unsigned int low = 0;
    for (; i < read.size() && read[i] >= L'0' && read[i] <= L'9'; ++i)
        low = (low * 10u + static_cast<unsigned int>(read[i] - L'0')) & 0xFFFFu;
    if (negative) low = (0x10000u - low) & 0xFFFFu;
    value = static_cast<WORD>(low);
    return true;
}

// Entries 3 to 5 default to 1 and entry 6 to 0 (1-based).
const WORD kPadding[kRecessPresetMinimum] = {0, 0, 1, 1, 1, 0};

}  // namespace

void parseRecessPresets(const char* data, std::size_t size, CWordArray& presets) {
    presets.RemoveAll();
    WORD value = 0;
    for (const std::wstring& read : splitRecessLineReads(data, size)) {
        leadingNumberLow16(read, value);
        presets.Add(value);
    }
    // Entries the padding creates in between stay 0.
    for (int entry = 3; entry <= kRecessPresetMinimum; ++entry)
        if (presets.GetSize() < entry) presets.SetAtGrow(entry - 1, kPadding[entry - 1]);
}

int readRecessPresetsFile(const ACHAR* path, CWordArray& presets) {
    std::string bytes;
    if (!readRecessFileBytes(path, bytes)) return -1;
    parseRecessPresets(bytes.data(), bytes.size(), presets);
    return 1;
}

int readRecessPresets(CWordArray& presets) {
    ACHAR* path = qbxMakeFilepathW(kPlatformCom, kKindSm, nullptr, RECESS_PRESET_FILE, nullptr, 1);
    if (path == nullptr) {
        acutPrintf(ACRX_T("Cannot find AUSSPVOR.VAL !\n"));
        return -1;
    }
    const int result = readRecessPresetsFile(path, presets);
    std::free(path);
    return result;
}
