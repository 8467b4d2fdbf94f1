#include "RaventoNew/installFolders.h"

#include <cstdlib>
#include "ut/acutprint.h"

std::wstring smpFolder(int platform)
{
    const char* root = std::getenv("ZARN_CAD2000");
    if (!root || !*root)
        return std::wstring();
    std::wstring path = hostWiden(root);
    if (path.back() != L'\\')
        path += L'\\';
    path += platform == 0 ? L"WIN\\SMP" : L"COM\\SMP";
    return path;
}

bool hasInstallationRoot()
{
    return !smpFolder(1).empty();
}

std::wstring defaultUserDatabaseFile()
{
    std::wstring folder = smpFolder(1);
    return folder.empty() ? folder : folder + L"\\blo-roh\\mrv_v3x_usr.cdb";
}

std::wstring defaultUserDatabaseFolder()
{
    std::wstring folder = smpFolder(1);
    return folder.empty() ? folder : folder + L"\\blo-roh\\DataBaseUser";
}

std::wstring helpFilePath()
{
    std::wstring folder = smpFolder(0);
    return folder.empty() ? folder : folder + L"\\mrv_v3x.hlp";
}
