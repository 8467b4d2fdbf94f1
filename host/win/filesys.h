// The file-system boundary. Module code keeps Windows-form paths with
// backslashes; every file or folder access maps them here to Linux paths:
// backslash to slash; a drive prefix "X:" to the folder of the setting
// ZARN_HOST_DRIVE_X (refused when unset); a UNC path is refused; where a
// component does not exist as spelled, the one existing entry that matches it
// without regard to case (the suite spells one folder "BLO-ROH" and
// "blo-roh"). Missing components stay as spelled, so new files and folders
// can be made. Existence is tested by stat.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include "win/wintypes.h"

// False (with the reason in error) for a refused path; out holds the Linux
// path in UTF-8 otherwise.
ARXHOST_API bool hostMapPath(const ACHAR* path, std::string& out, std::wstring* error = nullptr);
// The Linux path, or empty when refused.
ARXHOST_API std::string hostMapPath(const std::wstring& path);
ARXHOST_API bool hostPathExists(const ACHAR* path);
ARXHOST_API bool hostIsDirectory(const ACHAR* path);
ARXHOST_API bool hostIsFile(const ACHAR* path);

// Reading outside files. Every file the host or a module reads whole goes
// through hostReadOutsideFile: a regular file only (a link is followed to
// what it names; a pipe, a folder or a device is refused without waiting on
// it), of no more bytes than its kind may hold. Drawings are streamed from
// hostOpenOutsideFile, which makes the same checks but sets no limit. A
// refusal names the file and why.
enum class HostFileKind {
    kList,      // a module's list or settings file: 1 MB
    kRegistry,  // the host's registry file: 64 MB
    kData,      // a module's data file: 64 MB
    kScript,    // a host script: 64 MB
};
ARXHOST_API uint64_t hostOutsideFileLimit(HostFileKind kind);

enum class HostFileRead {
    kRead,       // bytes hold the whole file
    kNotOpened,  // missing, not permitted, or a failed read
    kRefused,    // not a regular file, or larger than its kind may be
};
// path is a Linux path; bytes are empty unless the file was read.
ARXHOST_API HostFileRead hostReadOutsideFile(const std::string& path, HostFileKind kind, std::string& bytes,
                                             std::wstring* error = nullptr);
// The same for a Windows-form path, mapped by hostMapPath first (a refused
// mapping is kNotOpened).
ARXHOST_API HostFileRead hostReadOutsideFile(const ACHAR* path, HostFileKind kind, std::string& bytes,
                                             std::wstring* error = nullptr);
// Opens a regular file (Linux path) for reading in blocks: the descriptor,
// which the caller closes, and the file's size; -1 with the reason in error.
ARXHOST_API int hostOpenOutsideFile(const std::string& path, uint64_t& size, std::wstring* error = nullptr);
// A system error number as English text, whatever the process locale.
ARXHOST_API std::wstring hostSystemErrorText(int errorNumber);

// C runtime wide file functions. The mode of _wfopen may carry 't' and a
// ",ccs=..." part, which are ignored (files are bytes; texts are UTF-8).
ARXHOST_API FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
ARXHOST_API int _wmkdir(const wchar_t* path);
ARXHOST_API int _wrmdir(const wchar_t* path);
ARXHOST_API int _wremove(const wchar_t* path);
ARXHOST_API int _wunlink(const wchar_t* path);
ARXHOST_API int _wrename(const wchar_t* oldPath, const wchar_t* newPath);
// mode 0 existence, 2 write, 4 read, 6 both; 0 when allowed, else -1.
ARXHOST_API int _waccess(const wchar_t* path, int mode);

// Windows file functions.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

ARXHOST_API DWORD GetFileAttributesW(LPCWSTR path);
ARXHOST_API BOOL CreateDirectoryW(LPCWSTR path, void* security);
ARXHOST_API BOOL RemoveDirectoryW(LPCWSTR path);
ARXHOST_API BOOL DeleteFileW(LPCWSTR path);
ARXHOST_API BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
ARXHOST_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
// Patterns with '*' and '?' in the last component, matched without regard to
// case; entries come sorted by name ("." and ".." are left out).
ARXHOST_API HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
ARXHOST_API BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
ARXHOST_API BOOL FindClose(HANDLE find);

ARXHOST_API DWORD GetLastError();
ARXHOST_API void SetLastError(DWORD code);
