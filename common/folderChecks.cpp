#include "common/folderChecks.h"

#include <string>

#include "common/zarnFolders.h"
#include "ed/alerts.h"
#include "ut/resbuf.h"
#include "win/filesys.h"

bool qbxExistsPath(const ACHAR* path)
{
    if (!path || !*path)
        return false;
    return hostIsDirectory(path);
}

bool qbxExistsFile(const ACHAR* path)
{
    if (!path || !*path)
        return false;
    return hostPathExists(path);
}

bool CreatePath(const ACHAR* path)
{
    if (!path || !*path)
        return false;
    std::wstring copy(path);
    // A longer path would be cut to some other folder: refuse it whole.
    if (copy.size() >= static_cast<size_t>(kZarnPathSize))
        return false;
    if (!copy.empty() && copy.back() == L'\\')
        copy.pop_back();
    if (copy.empty())
        return false;

    // Cut back to the deepest level that exists ...
    size_t existing = copy.size();
    while (!qbxExistsPath(copy.substr(0, existing).c_str())) {
        const size_t cut = copy.rfind(L'\\', existing == 0 ? 0 : existing - 1);
        if (cut == std::wstring::npos) {
            existing = 0;
            break;
        }
        existing = cut;
        if (existing == 0)
            break;
    }
    // ... then make the levels below it, one at a time.
    size_t next = existing;
    while (next < copy.size()) {
        size_t end = copy.find(L'\\', next + 1);
        if (end == std::wstring::npos)
            end = copy.size();
        const std::wstring level = copy.substr(0, end);
        next = end;
        if (level.empty() || level.back() == L'\\' || level.back() == L':')
            continue;  // a drive or an empty component is no folder to make
        if (_wmkdir(level.c_str()) != 0 && !qbxExistsPath(level.c_str()))
            return false;
    }
    return qbxExistsPath(copy.c_str());
}

int findSupportFile(const ACHAR* fileName, ACHAR* destination, int size)
{
    if (!destination || size <= 0)
        return RTERROR;
    destination[0] = L'\0';
    if (!fileName || !*fileName)
        return RTERROR;
    const int answer = acedFindFile(fileName, destination, static_cast<size_t>(size));
    if (answer != RTNORM)
        destination[0] = L'\0';
    return answer;
}
