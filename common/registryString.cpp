#include "common/registryString.h"

#include <cstring>
#include <string>

#include "ut/acutprint.h"

namespace {

// Closes the key on every path out of the reader.
struct OpenKey {
    HKEY key = nullptr;
    ~OpenKey()
    {
        if (key)
            RegCloseKey(key);
    }
};

}  // namespace

bool readRegistryString(HKEY root, const char* keyPath, const char* valueName, char* text,
                        std::size_t textSize)
{
    if (!text || textSize == 0)
        return false;
    text[0] = '\0';
    if (!keyPath || !valueName)
        return false;

    OpenKey open;
    const std::wstring path = hostWiden(keyPath);
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &open.key) != ERROR_SUCCESS)
        return false;

    // A value as long as the text buffer in wide characters can only fit
    // when every character takes one byte; longer ones fail as "more data".
    WCHAR wide[kRegistryTextSize] = {0};
    DWORD type = REG_NONE;
    DWORD size = sizeof wide;
    const std::wstring name = hostWiden(valueName);
    if (RegQueryValueExW(open.key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(wide), &size) !=
        ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    // The data need not carry its terminator.
    const std::size_t count = size / sizeof(WCHAR);
    std::wstring value(wide, count < kRegistryTextSize ? count : kRegistryTextSize - 1);
    const std::size_t end = value.find(L'\0');
    if (end != std::wstring::npos)
        value.resize(end);

    const std::string narrow = hostNarrow(value);
    if (narrow.size() >= textSize)
        return false;
    std::memcpy(text, narrow.c_str(), narrow.size() + 1);
    return true;
}
