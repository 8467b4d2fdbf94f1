#include "RaventoNew/prefDataFile.h"

#include <cstdio>
#include "ut/acutprint.h"

namespace {

// TODO(host file boundary): go through the host's _wfopen/_wrename once they land.
std::string hostPath(const std::wstring& path)
{
    std::wstring mapped = path;
    for (wchar_t& c : mapped)
        if (c == L'\\')
            c = L'/';
    return hostNarrow(mapped);
}

}  // namespace

bool readPrefDataFile(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    if (path.empty())
        return false;
    std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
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
    std::string target = hostPath(path);
    std::string temp = target + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fclose(file) == 0) && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}
