#include "RaventoNew/prefDataFile.h"

#include "win/filesys.h"
#include "win/safeFile.h"

bool readPrefDataFile(const std::wstring& path, std::string& bytes, std::wstring* error)
{
    return hostReadOutsideFile(path.c_str(), HostFileKind::kData, bytes, error) == HostFileRead::kRead;
}

bool writePrefDataFile(const std::wstring& path, const std::string& bytes, std::wstring* error)
{
    if (path.empty()) {
        if (error)
            *error = L"no file name";
        return false;
    }
    return hostSaveFile(path.c_str(), bytes, error);
}
