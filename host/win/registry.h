// The registry stand-in: the current user's keys with string and number
// values, kept in the file named by the setting ZARN_HOST_REGISTRY (read when
// first used and again whenever the setting names another file; every change
// replaces the file atomically). Without the setting the registry lives in
// memory only. A damaged file is reported once, kept aside as "<file>.damaged"
// on the next write, and the registry starts empty.
#pragma once
#include <string>
#include "win/wintypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define KEY_WOW64_64KEY 0x0100

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

#ifndef ERROR_SUCCESS
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA 234L
#endif

// Only HKEY_CURRENT_USER holds keys; the other roots open nothing
// (ERROR_FILE_NOT_FOUND). Key paths use backslashes; key and value names are
// case-insensitive. Handles are checked: a stale or foreign one answers
// ERROR_INVALID_HANDLE. REG_SZ data is wide text counted in bytes of WCHAR
// (its terminator included), as the API counts it.
ARXHOST_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM sam, PHKEY result);
ARXHOST_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass,
                                 DWORD options, REGSAM sam, void* security, PHKEY result,
                                 LPDWORD disposition);
ARXHOST_API LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                                  LPBYTE data, LPDWORD dataSize);
ARXHOST_API LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                                const BYTE* data, DWORD dataSize);
ARXHOST_API LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
ARXHOST_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
ARXHOST_API LONG RegCloseKey(HKEY key);
// The narrow forms: names and REG_SZ data in UTF-8, counted in bytes.
ARXHOST_API LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
ARXHOST_API LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                 DWORD options, REGSAM sam, void* security, PHKEY result,
                                 LPDWORD disposition);
ARXHOST_API LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                  LPBYTE data, LPDWORD dataSize);
ARXHOST_API LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                const BYTE* data, DWORD dataSize);

// Not a host feature: drops the registry held in memory so that the next
// call reads the file again (the test fixture uses it).
ARXHOST_API void hostRegistryReload();
// The message of the last damaged registry file, empty when none.
ARXHOST_API const std::wstring& hostRegistryProblem();
