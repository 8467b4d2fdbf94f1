// Resource modules: shared objects loaded by path (mapped like every other
// path), with their symbols. Application modules load through acrxLoadModule.
#pragma once
#include "win/wintypes.h"

typedef void* FARPROC;
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020

// Null when the file is missing or cannot be loaded (GetLastError tells).
ARXHOST_API HMODULE LoadLibraryW(LPCWSTR path);
ARXHOST_API HMODULE LoadLibraryExW(LPCWSTR path, HANDLE reserved, DWORD flags);
// FALSE for a handle these functions did not give.
ARXHOST_API BOOL FreeLibrary(HMODULE module);
// Also answers for loaded application modules (their HINSTANCE).
ARXHOST_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The handle of a module loaded by LoadLibraryW or acrxLoadModule whose file
// name (without folder) matches, without regard to case; null otherwise.
ARXHOST_API HMODULE GetModuleHandleW(LPCWSTR name);
