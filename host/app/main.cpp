// zarnhost: the headless host program. Runs a script of commands and prompt
// answers from --script FILE or standard input, after loading the modules
// named by --load.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ed/script.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"

namespace {
void usage() {
    std::cerr << "usage: zarnhost [--load MODULE]... [--script FILE]\n"
                 "  Runs the script (one command or prompt answer a line, ';' starts a comment line),\n"
                 "  or standard input when no script is given.\n"
                 "  Exit codes: 0 done, 1 a command or load failed, 2 unknown command, 3 unreadable script,\n"
                 "  64 bad arguments.\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> loads;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--load" || a == "--script") && i + 1 < argc) {
            (a == "--load" ? loads.emplace_back(argv[++i]) : script = argv[++i]);
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 64;
        }
    }
    // The build's modules folder is trusted unless the user names the folders.
    if (!std::getenv("ZARN_HOST_MODULE_PATH")) ::setenv("ZARN_HOST_MODULE_PATH", ZARN_MODULE_DIR, 1);

    int rc = kScriptOk;
    for (const std::string& name : loads) {
        acutPrintf(L"\nCommand: ARXLOAD\nModule to load: %hs\n", name.c_str());
        if (!acrxLoadModule(hostWiden(name).c_str(), true, true)) {
            rc = kScriptCommandFailed;
            break;
        }
    }
    if (rc == kScriptOk) rc = script.empty() ? hostRunScriptStream(std::cin) : hostRunScriptFile(script);
    hostUnloadAllModules();
    acutPrintf(L"\n");
    std::cout.flush();
    return rc;
}
