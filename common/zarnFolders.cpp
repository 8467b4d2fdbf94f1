/*
 * Builds folder and file paths from a root environment variable, a platform folder and a kind
 * folder. buildZarnDir composes the text, the public functions add subfolders and file names and
 * test or create folders, and answer hands over the result. When no destination is given the
 * result is allocated with malloc and the caller must free it; a given one needs room for
 * kZarnPathSize characters.
 */
#include "common/zarnFolders.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "common/diagnostics.h"
#include "common/folderChecks.h"
#include "common/registryString.h"
#include "common/textHelpers.h"
#include "common/tradeTable.h"
#include "ut/resbuf.h"
#include "win/environment.h"

namespace {

struct KindEntry {
    const ACHAR* folder;  // null: nothing is appended
    bool underWin;        // lies under WIN whatever platform is asked for
};

// The row number is the kind argument, so the order must be kept: kind 5 is DB and kind 9 adds no
// folder.
const KindEntry kKinds[] = {
    {L"MAN", false},     {L"TAB", false},       {L"ARC", false},           {L"SM", false},
    {L"SMP", false},     {L"DB", true},         {L"DB\\USER", true},       {L"DB\\SYSTEM", true},
    {L"REPORTS", true},  {nullptr, false},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

// The null third platform leaves the platform folder out, so root D:\Z with platform 2 and kind 1
// gives D:\Z\TAB.
const ACHAR* const kPlatforms[] = {L"WIN", L"COM", nullptr};
constexpr int kPlatformCount = 3;

// A variable that is set but empty counts as missing. The pointer refers to the environment's own
// storage and must not be freed.
const ACHAR* variable(const ACHAR* name)
{
    const ACHAR* value = _wgetenv(name);
    return (value && *value) ? value : nullptr;
}

// The registry is read at each call, so a changed switch takes effect at the next path. Only the
// exact text "1" turns it on.
bool networkSwitchOn()
{
    char text[kRegistryTextSize];
    return readRegistryString(HKEY_CURRENT_USER, ZARN_NETWORK_KEY, ZARN_NETWORK_VALUE, text) &&
           stringEqualsW(text, L"1");
}

// The folder part root\platform\kind, or false when it cannot be built.
bool buildZarnDir(int platform, int kind, bool useNetwork, std::wstring& path)
{
    if (kind < 0 || kind >= kKindCount || platform < 0 || platform >= kPlatformCount)
        return false;
    const ACHAR* root = variable(ZARN_ROOT_VARIABLE);
    if (useNetwork && networkSwitchOn()) {
        // With the switch on but no network root set, the ordinary root stays in use.
        if (const ACHAR* net = variable(ZARN_NET_ROOT_VARIABLE))
            root = net;
    }
    if (!root)
        return false;
    path = root;
    // variable never gives an empty text, so the path has a last character to look at.
    if (path.back() != L'\\')
        path += L'\\';
    const KindEntry& entry = kKinds[kind];
    // Overrides the requested platform: root D:\Z with platform 1 and kind 5 gives D:\Z\WIN\DB,
    // not a folder under COM.
    if (entry.underWin)
        platform = kPlatformWin;
    if (kPlatforms[platform]) {
        path += kPlatforms[platform];
        path += L'\\';
    }
    if (entry.folder)
        path += entry.folder;
    return true;
}

// Copies a finished path into the destination (allocating one when none is
// given). A path that does not fit, or a failure, answers null with an
// empty destination and nothing left allocated.
ACHAR* answer(bool ok, const std::wstring& path, ACHAR* destination)
{
    // The size includes the terminator, so a path of exactly kZarnPathSize characters is already
    // too long.
    if (!ok || path.size() >= static_cast<size_t>(kZarnPathSize)) {
        if (destination)
            destination[0] = L'\0';
        return nullptr;
    }
    if (!destination) {
        destination = static_cast<ACHAR*>(std::malloc(kZarnPathSize * sizeof(ACHAR)));
        if (!destination)
            return nullptr;
    }
    std::wmemcpy(destination, path.c_str(), path.size() + 1);
    return destination;
}

}  // namespace

ACHAR* qbxGetZarnDir(int platform, int kind, ACHAR* destination, int useNetwork)
{
    traceMessage(nullptr, L"qbxGetZarnDir", L"%d %d", platform, kind);
    std::wstring path;
    const bool ok = buildZarnDir(platform, kind, useNetwork != 0, path);
    return answer(ok, path, destination);
}

// With check zero the folder is created and the path is answered whether or not the file exists.
// With check set nothing is created, and a path that does not exist answers null.
ACHAR* qbxMakeFilepath(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                       ACHAR* destination, int check, int useNetwork)
{
    traceMessage(nullptr, L"qbxMakeFilepath", L"%d %d", platform, kind);
    if (kind == kKindSupportPath) {
        ACHAR found[kZarnPathSize];
        const bool ok = findSupportFile(fileName, found, kZarnPathSize) == RTNORM;
        // The buffer is turned into a string only on success, since it is not initialised before
        // the search.
        return answer(ok, ok ? std::wstring(found) : std::wstring(), destination);
    }

    std::wstring path;
    if (!buildZarnDir(platform, kind, useNetwork != 0, path))
        return answer(false, path, destination);
    if (subFolder && *subFolder) {
        if (subFolder[0] != L'\\')
            path += L'\\';
        path += subFolder;
    }
    // Nothing is touched for a path that could not be answered anyway.
    if (path.size() >= static_cast<size_t>(kZarnPathSize))
        return answer(false, path, destination);
    // This comes before the file name is added, so the name is not taken for one more folder.
    if (!check)
        CreatePath(path.c_str());  // a missing folder is the caller's to notice
    // Without a file name the answer therefore ends in a backslash.
    if (path.back() != L'\\')
        path += L'\\';
    const bool hasFile = fileName && *fileName;
    if (hasFile)
        path += fileName;
    // The file name may have pushed the path over the limit, so the length is tested a second
    // time.
    if (path.size() >= static_cast<size_t>(kZarnPathSize))
        return answer(false, path, destination);
    if (!check)
        return answer(true, path, destination);
    const bool exists = hasFile ? qbxExistsFile(path.c_str()) : qbxExistsPath(path.c_str());
    return answer(exists, path, destination);
}

ACHAR* qbxGetReportDir(int tradeIndex, const ACHAR* subFolder, ACHAR* destination, ACHAR* tradeFolder)
{
    // Cleared first, so an unknown trade or a missing root leaves it empty. It is filled before
    // the existence test and keeps the name even when the folder is missing; the longest one,
    // "Ventilation", needs 12 characters with its terminator.
    if (tradeFolder)
        tradeFolder[0] = L'\0';
    const TradeEntry* trade = tradeEntry(tradeIndex);
    std::wstring path;
    if (!trade || !buildZarnDir(kPlatformWin, kKindReports, false, path))
        return answer(false, path, destination);
    if (tradeFolder)
        std::wcscpy(tradeFolder, trade->reportFolder);
    path += L'\\';
    path += trade->reportFolder;
    if (subFolder && *subFolder) {
        path += L'\\';
        path += subFolder;
    }
    // The length is tested first, so the disk is not asked about a path that could not be
    // answered.
    const bool ok = path.size() < static_cast<size_t>(kZarnPathSize) && qbxExistsPath(path.c_str());
    return answer(ok, path, destination);
}

bool qbxIsNetworkInUse()
{
    // Both conditions match those in buildZarnDir, so true means that a call with useNetwork set
    // takes the network root.
    return networkSwitchOn() && variable(ZARN_NET_ROOT_VARIABLE) != nullptr;
}

ACHAR* qbxMakefilepathW(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                        ACHAR* destination, int check)
{
    // The final 0 keeps this form on the ordinary root, whatever the network switch says.
    return qbxMakeFilepath(platform, kind, subFolder, fileName, destination, check, 0);
}

ACHAR* qbxMakeFilepathW(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                        ACHAR* destination, int check)
{
    return qbxMakeFilepath(platform, kind, subFolder, fileName, destination, check, 0);
}

ACHAR* qbxGetZarnDirW(int platform, int kind, ACHAR* destination)
{
    return qbxGetZarnDir(platform, kind, destination, 0);
}
