/*
 * Keeps in-memory records of alerts and help requests, and resolves file names against a list of
 * support folders. acedAlert and acedHelp append to two lists, which callers read back through
 * hostAlerts and hostHelpCalls. The lists grow until they are cleared, by hand or by the reset
 * hook registered at startup. acedFindFile shares no state with them.
 */
#include "ed/alerts.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cwchar>

#include "rx/hostreset.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"
#include "win/filesys.h"

namespace {
std::vector<std::wstring>& alerts() {
    // Made on first use and not destroyed at exit, so other static objects may use it at any time.
    static auto* a = new std::vector<std::wstring>;
    return *a;
}
std::vector<HostHelpCall>& helpCalls() {
    static auto* h = new std::vector<HostHelpCall>;
    return *h;
}
}  // namespace

int acedAlert(const ACHAR* message) {
    std::wstring text = message ? message : L"";
    alerts().push_back(text);
    acutPrintf(L"\n** %s **\n", text.c_str());
    return RTNORM;
}

int acedHelp(const ACHAR* helpFile, const ACHAR* helpTopic, int cmd) {
    if (!helpFile || !*helpFile) return RTERROR;
    helpCalls().push_back(HostHelpCall{helpFile, helpTopic ? helpTopic : L"", cmd});
    return RTNORM;
}

const std::vector<std::wstring>& hostAlerts() { return alerts(); }
const std::vector<HostHelpCall>& hostHelpCalls() { return helpCalls(); }
void hostClearAlerts() { alerts().clear(); }
void hostClearHelpCalls() { helpCalls().clear(); }

int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen) {
    if (!fname || !*fname || !result || bufLen == 0) return RTERROR;
    // From here on a failed search leaves the caller an empty string.
    result[0] = 0;
    std::wstring name = fname;
    std::wstring found;
    if (name.find_first_of(L"\\/:") != std::wstring::npos) {
        if (hostIsFile(name.c_str())) found = name;
    } else if (const char* setting = std::getenv("ZARN_HOST_SUPPORT_PATH")) {
        std::wstring folders = hostWiden(setting);
        size_t start = 0;
        // For "a;;b" start goes 0, 2, 3, 5: "a" is tried, the empty part skipped, "b" tried, and 5
        // > 4 ends the loop.
        while (found.empty() && start <= folders.size()) {
            size_t end = folders.find(L';', start);
            if (end == std::wstring::npos) end = folders.size();
            std::wstring folder = folders.substr(start, end - start);
            start = end + 1;
            if (folder.empty()) continue;  // never the current folder
            bool windowsForm = folder.find(L'\\') != std::wstring::npos || folder.find(L':') != std::wstring::npos;
            wchar_t sep = windowsForm ? L'\\' : L'/';
            std::wstring candidate = folder;
            if (candidate.back() != L'\\' && candidate.back() != L'/') candidate += sep;
            candidate += name;
            if (hostIsFile(candidate.c_str())) found = candidate;
        }
    }
    // The extra 1 is the terminator: with the default 516, a path of 515 characters fits and one
    // of 516 is refused.
    if (found.empty() || found.size() + 1 > bufLen) return RTERROR;
    wcscpy(result, found.c_str());
    return RTNORM;
}

namespace {
struct AlertStartup {
    AlertStartup() {
        hostAddResetHook(L"alerts", [] {
            hostClearAlerts();
            hostClearHelpCalls();
        });
    }
} g_alertStartup;
}  // namespace
