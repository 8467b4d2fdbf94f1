// zarnhost: the headless host program. Runs a script of commands and prompt
// answers from --script FILE or standard input, after loading the modules
// named by --load. Started at a terminal without a script, it is a host's
// command line: it asks "Command: " and goes on after an error.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

#include "ed/commands.h"
#include "ed/input.h"
#include "ed/script.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"

namespace {

constexpr int kBadArguments = 64;

void usage(std::ostream& out) {
    out << "usage: zarnhost [--load MODULE]... [--script FILE]\n"
           "  Runs the script (one command or prompt answer a line, ';' starts a comment line),\n"
           "  or standard input when no script is given; at a terminal, a command line.\n"
           "  Exit codes: 0 done, 1 a command or load failed, 2 unknown command, 3 unreadable script,\n"
           "  64 bad arguments.\n";
}

int badArguments(const std::string& why) {
    std::cerr << "zarnhost: " << why << "\n";
    usage(std::cerr);
    return kBadArguments;
}

std::wstring trimmed(const std::wstring& t) {
    size_t b = 0, e = t.size();
    while (b < e && std::iswspace(t[b])) ++b;
    while (e > b && std::iswspace(t[e - 1])) --e;
    return t.substr(b, e - b);
}

// Why the run ends, for standard error: what the transcript took since
// `mark`, from the last command line on, its last lines without the blank ones.
void reportFailure(size_t mark) {
    const std::wstring& all = hostTranscript();
    std::wstring text = mark <= all.size() ? all.substr(mark) : all;
    const size_t command = text.rfind(L"\nCommand: ");
    if (command != std::wstring::npos) text = text.substr(command);
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; start <= text.size(); start = end + 1) {
        end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = trimmed(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
    }
    constexpr size_t kLines = 12;
    std::fflush(stdout);
    for (size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i)
        std::cerr << "zarnhost: " << hostNarrow(lines[i]) << "\n";
}

// A folder opens as a stream that reads nothing: it is refused as an
// unreadable script instead of running as an empty one.
bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The command line at a terminal: each command typed after "Command: " runs;
// an unknown or failed command is reported by the host and the next one is
// asked for. Ends with the input.
int runCommandLine() {
    hostSetInputSource([](std::wstring& line) {
        std::fflush(stdout);
        std::string raw;
        if (!std::getline(std::cin, raw)) return false;
        line = hostWiden(raw);
        return true;
    });
    hostSetInputSourceTyped(true);
    for (;;) {
        acutPrintf(L"\nCommand: ");
        std::wstring line;
        if (!hostPopInput(line)) break;
        line = trimmed(line);
        if (!line.empty()) hostRunCommand(line);
    }
    hostSetInputSource(nullptr);
    return kScriptOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> loads;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--load" || a == "--script") {
            if (i + 1 >= argc) return badArguments(a + " needs a value");
            (a == "--load" ? loads.emplace_back(argv[++i]) : script = argv[++i]);
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            return badArguments("unknown option " + a);
        }
    }
    // The build's modules folder is trusted unless the user names the folders.
    if (!std::getenv("ZARN_HOST_MODULE_PATH")) ::setenv("ZARN_HOST_MODULE_PATH", ZARN_MODULE_DIR, 1);

    int rc = kScriptOk;
    size_t mark = hostTranscript().size();
    for (const std::string& name : loads) {
        mark = hostTranscript().size();
        acutPrintf(L"\nCommand: ARXLOAD\nModule to load: %hs\n", name.c_str());
        if (!acrxLoadModule(hostWiden(name).c_str(), true, true)) {
            rc = kScriptCommandFailed;
            break;
        }
    }
    if (rc == kScriptOk) {
        mark = hostTranscript().size();
        if (!script.empty() && isFolder(script)) {
            acutPrintf(L"\nCannot read the script %hs: it is a folder.\n", script.c_str());
            rc = kScriptUnreadable;
        } else if (!script.empty()) {
            rc = hostRunScriptFile(script);
        } else {
            rc = ::isatty(STDIN_FILENO) ? runCommandLine() : hostRunScriptStream(std::cin);
        }
    }
    if (rc != kScriptOk) reportFailure(mark);
    hostUnloadAllModules();
    acutPrintf(L"\n");
    std::fflush(stdout);
    return rc;
}
