// The environment (the process's own, shared with the Linux side) and the
// host program's name.
#pragma once
#include <string>
#include "win/wintypes.h"

// The value, or null when unset. The text stays valid until the variable
// changes through these functions.
ARXHOST_API wchar_t* _wgetenv(const wchar_t* name);
ARXHOST_API int _wputenv_s(const wchar_t* name, const wchar_t* value);
// The length copied (without terminator); when the buffer is too small the
// size needed (with terminator); 0 when unset.
ARXHOST_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null value removes the variable.
ARXHOST_API BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

// With a null module: the host program's path, "<ZARN_HOST_PROGRAM>.exe"
// (default "zarnhost.exe"; a setting holding a folder is taken as given).
// With a module handle (a loaded module or resource module): its file.
// Answers the length copied; 0 for an unknown module; the text is cut to the
// buffer and always terminated.
ARXHOST_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// The program name without folder and extension ("zarnhost").
ARXHOST_API std::wstring hostProgramName();
