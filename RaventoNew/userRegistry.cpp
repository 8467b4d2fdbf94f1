/*
 * Reads and writes single registry strings, opening and closing the key within each call.
 */
#include "RaventoNew/userRegistry.h"

#include <algorithm>
#include <cwchar>

int readRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, CString& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    // One character more than the buffer holds, so the text always ends in a zero.
    wchar_t buffer[kUserRegistryReadChars + 1] = {0};
    // The size is in bytes, 510 here; a longer value makes the query fail and the answer 0.
    DWORD size = kUserRegistryReadChars * sizeof(wchar_t);
    DWORD type = 0;
    LONG rc = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    // The query has set size to the bytes stored, with or without a terminator: "abc" stored as 6
    // bytes gets its zero at index 3.
    buffer[std::min<size_t>(size / sizeof(wchar_t), kUserRegistryReadChars)] = 0;
    value = buffer;
    return 1;
}

void writeRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, const ACHAR* value)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    const wchar_t* text = value ? value : L"";
    // The terminating zero is counted: "abc" takes 8 bytes where wchar_t has two.
    DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    RegCloseKey(key);
}
