/*
 * Builds default file and folder paths by asking qbxGetZarnDirW for one of two platform folders
 * and appending fixed tails; an empty folder passes through unchanged, so no path here starts with
 * a bare backslash.
 */
#include "RaventoNew/installFolders.h"

#include "common/zarnFolders.h"

std::wstring smpFolder(int platform)
{
    ACHAR buffer[kZarnPathSize] = {0};
    // Any platform value other than 0 selects kPlatformCom.
    if (!qbxGetZarnDirW(platform == 0 ? kPlatformWin : kPlatformCom, kKindSmp, buffer))
        return std::wstring();
    return buffer;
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
