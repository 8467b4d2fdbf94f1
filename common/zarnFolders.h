// The installation folders of the suite: root\platform\kind\sub-folder\file,
// the root taken from ZARN_CAD2000 (or, in network mode, ZARN_NET). Paths
// keep Windows form with backslashes.
//
// Every helper that is given no destination allocates a buffer of
// kZarnPathSize wide characters with malloc; the caller frees it with free.
// A null answer never leaves an allocated buffer behind, and a given
// destination holds an empty text then.
#pragma once
#include "ut/adesk.h"

constexpr int kZarnPathSize = 516;  // 515 characters and the terminator

// Platform codes.
constexpr int kPlatformWin = 0;     // "WIN"
constexpr int kPlatformCom = 1;     // "COM"
constexpr int kPlatformNone = 2;    // no platform folder
// Kind codes 0 to 9 (5 to 8 always lie under WIN); 10 searches the host's
// support path (qbxMakeFilepath only).
constexpr int kKindMan = 0, kKindTab = 1, kKindArc = 2, kKindSm = 3, kKindSmp = 4, kKindDb = 5,
              kKindDbUser = 6, kKindDbSystem = 7, kKindReports = 8, kKindPlatformOnly = 9,
              kKindSupportPath = 10;

// Environment and registry names of the installation.
#define ZARN_ROOT_VARIABLE ACRX_T("ZARN_CAD2000")
#define ZARN_NET_ROOT_VARIABLE ACRX_T("ZARN_NET")
#define ZARN_NETWORK_KEY "Software\\ZARN\\Basis\\Network"
#define ZARN_NETWORK_VALUE "ReadFromNet"

// root\platform\kind; null when no root is set, the platform or kind is
// outside the tables, or the path does not fit.
ACHAR* qbxGetZarnDir(int platform, int kind, ACHAR* destination, int useNetwork);

// The full path root\platform\kind[\sub-folder]\[file]. With check off the
// folder is created first and the path answered whether or not it exists;
// with check on the path is answered only when the folder (no file given) or
// the file exists. Kind 10 looks the file up on the support path. Null on
// failure (see above).
ACHAR* qbxMakeFilepath(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                       ACHAR* destination, int check, int useNetwork);

// root\WIN\REPORTS\trade folder[\sub-folder] when that folder exists; the
// trade's folder name goes to tradeFolder (when given, at least 32
// characters). Null for a trade outside 0 to 4, without a root, or when the
// folder is missing.
ACHAR* qbxGetReportDir(int tradeIndex, const ACHAR* subFolder, ACHAR* destination, ACHAR* tradeFolder);

// True when network mode is on (the registry switch reads "1") and ZARN_NET is set.
bool qbxIsNetworkInUse();

// The names the graphic and the preferences module call: as above, without
// network mode.
ACHAR* qbxMakefilepathW(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                        ACHAR* destination, int check);
ACHAR* qbxMakeFilepathW(int platform, int kind, const ACHAR* subFolder, const ACHAR* fileName,
                        ACHAR* destination, int check);
ACHAR* qbxGetZarnDirW(int platform, int kind, ACHAR* destination);
