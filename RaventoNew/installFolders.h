// The installation folders the preferences module uses: root\WIN\SMP and
// root\COM\SMP, and the default paths built on them. Empty when no
// installation root is set, so callers can leave such paths out.
#pragma once
#include <string>

// platform 0 gives root\WIN\SMP, platform 1 root\COM\SMP; "" without a root.
std::wstring smpFolder(int platform);
bool hasInstallationRoot();

// root\COM\SMP\blo-roh\mrv_v3x_usr.cdb and root\COM\SMP\blo-roh\DataBaseUser ("" without a root).
std::wstring defaultUserDatabaseFile();
std::wstring defaultUserDatabaseFolder();
// root\WIN\SMP\mrv_v3x.hlp ("" without a root).
std::wstring helpFilePath();
