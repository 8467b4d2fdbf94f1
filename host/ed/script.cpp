// The script runner: lines at the command prompt run commands, the command's
// prompts take the following lines.
#include "ed/script.h"

#include <cwctype>
#include <sstream>

#include "ed/commands.h"
#include "ed/input.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"
#include "win/filesys.h"

namespace {

std::wstring trim(const std::wstring& t) {
    size_t b = 0, e = t.size();
    while (b < e && std::iswspace(t[b])) ++b;
    while (e > b && std::iswspace(t[e - 1])) --e;
    return t.substr(b, e - b);
}

bool isComment(const std::wstring& line) {
    std::wstring t = trim(line);
    return !t.empty() && t[0] == L';';
}

// A comment line beginning with ";;" tells the reader of the transcript what
// comes next: a script that shows the suite explains itself as it runs.
bool isNarration(const std::wstring& line) {
    std::wstring t = trim(line);
    return t.size() >= 2 && t[0] == L';' && t[1] == L';';
}

// Reads script lines one at a time: comment lines are dropped wherever they
// stand (narration lines are printed instead), a line's end (LF or CRLF) is not part of it, and surrounding blanks
// are dropped.
class ScriptLines {
public:
    explicit ScriptLines(std::istream& in) : m_in(in) {}
    bool next(std::wstring& line) {
        std::string raw;
        while (std::getline(m_in, raw)) {
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::wstring w = hostWiden(raw);
            if (isNarration(w)) {
                // Told when the script reaches it, so it stands beside what it explains.
                acutPrintf(L"\n%s", trim(trim(w).substr(2)).c_str());
                continue;
            }
            if (isComment(w)) continue;
            line = trim(w);
            return true;
        }
        return false;
    }
private:
    std::istream& m_in;
};

struct ScriptScope {
    explicit ScriptScope(ScriptLines& lines) {
        hostSetScriptActive(true);
        hostSetInputSource([&lines](std::wstring& line) { return lines.next(line); });
    }
    ~ScriptScope() {
        hostSetInputSource(nullptr);
        hostSetScriptActive(false);
    }
};

}  // namespace

int hostRunScriptStream(std::istream& in) {
    ScriptLines lines(in);
    ScriptScope scope(lines);
    for (;;) {
        std::wstring line;
        // Answers queued before the script (by a test) come first.
        if (!hostPopInput(line)) break;
        line = trim(line);
        if (line.empty()) continue;  // Enter at the command prompt does nothing here
        acutPrintf(L"\nCommand: %s\n", line.c_str());
        int rc = hostRunCommand(line);
        if (rc == RTREJ) return kScriptUnknownCommand;
        if (rc != RTNORM) {
            acutPrintf(L"\nThe script stops: %s %s.\n", line.c_str(), rc == RTCAN ? L"was cancelled" : L"failed");
            return kScriptCommandFailed;
        }
    }
    return kScriptOk;
}

int hostRunScriptText(const std::wstring& text) {
    std::istringstream in(hostNarrow(text));
    return hostRunScriptStream(in);
}

int hostRunScriptFile(const std::string& path) {
    // Read whole before the first line runs: a pipe, a device or a file
    // larger than a script may be is refused instead of read without end.
    std::string bytes;
    std::wstring why;
    if (hostReadOutsideFile(path, HostFileKind::kScript, bytes, &why) != HostFileRead::kRead) {
        acutPrintf(L"\nCannot read the script %hs: %s.\n", path.c_str(), why.c_str());
        return kScriptUnreadable;
    }
    std::istringstream in(std::move(bytes));
    return hostRunScriptStream(in);
}
