#include "RaventoNew/userRegistry.h"

#include <cwchar>
#include <vector>

int readRegistryString(HKEY root, const ACHAR* keyPath, const ACHAR* valueName, CString& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    // Asked for its size first, so no length is too long; one character
    // more than the value holds, so the text always ends in a zero.
    DWORD size = 0;
    DWORD type = 0;
    LONG rc = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ))
        rc = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    value = buffer.data();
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
