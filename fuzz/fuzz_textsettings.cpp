// The text page's configuration files (.cfg) on any bytes; what was read as
// a settings file is written again and must read back to the same settings,
// and a refused one says why and hands out nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "RaventoNew/textSettingsFile.h"
#include "fuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextSettingsImport first = parseTextSettingsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (first.result == TextSettingsImport::kRefused) {
        if (first.problem.empty()) fuzzFail("a refused file without its reason");
        if (!first.classic.empty() || !first.prof.empty()) fuzzFail("a refused file gave lists");
    } else if (first.result != TextSettingsImport::kNotASettingsFile) {
        TextSettingsImport again = parseTextSettingsFile(formatTextSettingsFile(first.settings, nullptr, nullptr, nullptr));
        if (again.result == TextSettingsImport::kNotASettingsFile) fuzzFail("written settings are no settings file");
        for (int i = 0; i < 7; ++i)
            if (again.settings[i] != first.settings[i]) fuzzFail("a setting changed when written and read again");
    }
    fuzzHostReset();
    return 0;
}
