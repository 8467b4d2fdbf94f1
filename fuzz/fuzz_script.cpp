// The script reader on any bytes: lines become commands and their answers.
// The commands that reach the file system (OPEN, SAVE, SAVEAS, SVGOUT and
// module loading) are replaced by ones that only ask their questions, so a
// fuzzed script can write or load nothing.
#include <cstdint>
#include <sstream>
#include <string>

#include "ed/aced.h"
#include "ed/commands.h"
#include "ed/script.h"
#include "fuzzHost.h"
#include "ut/acutprint.h"

namespace {

int askOnly() {
    ACHAR answer[2049];
    int rc = acedGetString(1, L"\nFile name: ", answer, sizeof answer / sizeof answer[0]);
    return rc == RTNORM ? RTNORM : RTCAN;
}

void fenceTheFileSystem() {
    for (const wchar_t* name : {L"OPEN", L"SAVE", L"SAVEAS", L"SVGOUT", L"ARX", L"ARXLOAD", L"ARXUNLOAD"})
        hostRegisterBuiltinCommand(name, askOnly);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    fenceTheFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;  // a script's length buys nothing new
    fenceTheFileSystem();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    hostRunScriptStream(in);
    fuzzHostReset();
    return 0;
}
