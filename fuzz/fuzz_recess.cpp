// The graphic module's recess files on any bytes: the line reader under
// every value and label file, a section of the value file
// AUS_VAL_CUS.VAL, and the preset file AUSSPVORVALS.VAL. The
// first byte picks the section the value-file reader looks for.
#include <cstdint>
#include <string>

#include "fuzzHost.h"
#include "graphic/recess/recessPresets.h"
#include "graphic/recess/recessTextLines.h"
#include "graphic/recess/recessValueFile.h"

namespace {
const wchar_t* const kSections[] = {L"BauteilText", L"StockwerkText", L"LfdNrText", L"AusfuehrungText", L""};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    std::vector<std::wstring> lines = splitRecessLineReads(bytes, n);
    CStringArray section;
    parseValueSection(bytes, n, kSections[data[0] % (sizeof kSections / sizeof kSections[0])], section);
    CWordArray presets;
    parseRecessPresets(bytes, n, presets);
    fuzzHostReset();
    return 0;
}
