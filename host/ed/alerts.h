// Alerts, help calls and the searched support path.
#pragma once
#include <string>
#include <vector>
#include "ut/adesk.h"

// Prints the message on the command line (there is no message box) and
// records it. Answers RTNORM.
ARXHOST_API int acedAlert(const ACHAR* message);
// Records the call (no help viewer exists). Answers RTNORM, or RTERROR
// when the file is null or empty.
ARXHOST_API int acedHelp(const ACHAR* helpFile, const ACHAR* helpTopic, int cmd);

struct HostHelpCall {
    std::wstring file, topic;
    int cmd = 0;
};
ARXHOST_API const std::vector<std::wstring>& hostAlerts();
ARXHOST_API const std::vector<HostHelpCall>& hostHelpCalls();
ARXHOST_API void hostClearAlerts();
ARXHOST_API void hostClearHelpCalls();

// Searches a file: a name with a folder (or a drive) is tested as given;
// a bare name in the folders of the setting ZARN_HOST_SUPPORT_PATH
// (separated by ';', each a Windows-form or Linux folder), in order. The
// answer is the path as found (Windows form when the folder was given so).
// RTNORM when found and it fits the buffer, else RTERROR.
ARXHOST_API int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen = 516);
