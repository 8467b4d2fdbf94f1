#include "RaventoNew/prefDataFile.h"

#include <cstdio>
#include "win/filesys.h"

bool readPrefDataFile(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    if (path.empty())
        return false;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return false;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool writePrefDataFile(const std::wstring& path, const std::string& bytes)
{
    if (path.empty())
        return false;
    std::wstring temp = path + L".tmp";
    std::FILE* file = _wfopen(temp.c_str(), L"wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        _wremove(temp.c_str());
        return false;
    }
    // The runtime's rename does not replace a file: the old file steps aside
    // first and comes back when the new one cannot take its place.
    std::wstring old = path + L".old";
    _wremove(old.c_str());
    bool hadOld = _wrename(path.c_str(), old.c_str()) == 0;
    if (_wrename(temp.c_str(), path.c_str()) != 0) {
        if (hadOld)
            _wrename(old.c_str(), path.c_str());
        _wremove(temp.c_str());
        return false;
    }
    if (hadOld)
        _wremove(old.c_str());
    return true;
}
