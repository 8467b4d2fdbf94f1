// The registry file on any bytes: the reader must take it or call it
// damaged; a file it took is written again and reads back the same values.
// Inputs beginning with '!' are a value's text instead, which must travel
// through the file unchanged whatever characters it holds.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzzHost.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

std::wstring readValue(const wchar_t* key, const wchar_t* name, LONG& rc) {
    HKEY h = nullptr;
    rc = RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h);
    if (rc != ERROR_SUCCESS) return std::wstring();
    DWORD size = 0, type = 0;
    rc = RegQueryValueExW(h, name, nullptr, &type, nullptr, &size);
    std::wstring out;
    if (rc == ERROR_SUCCESS && size) {
        std::wstring buf(size / sizeof(WCHAR) + 1, L'\0');
        rc = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(&buf[0]), &size);
        out = buf.c_str();
    }
    RegCloseKey(h);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzScratchDir() + "/registry.txt";
    std::remove((file + ".damaged").c_str());
    if (size > 0 && data[0] == '!') {
        // A text of any wide characters (four bytes each) through the file.
        std::wstring text;
        for (size_t i = 1; i + 4 <= size; i += 4) {
            uint32_t c;
            std::memcpy(&c, data + i, 4);
            c &= 0x7FFFFFFF;
            if (c) text += static_cast<wchar_t>(c);
        }
        std::remove(file.c_str());
        hostRegistryReload();
        HKEY h = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                            nullptr) != ERROR_SUCCESS)
            fuzzFail("no key");
        RegSetValueExW(h, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(h);
        hostRegistryReload();
        LONG rc;
        if (readValue(L"Software\\Fuzz", L"Text", rc) != text) fuzzFail("a text does not travel through the file");
        if (!hostRegistryProblem().empty()) fuzzFail("the registry's own file reads as damaged");
    } else {
        { std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size); }
        hostRegistryReload();
        LONG rc;
        std::wstring before = readValue(L"Software\\ZARN", L"Kept", rc);
        if (hostRegistryProblem().empty()) {
            // Taken: writing it again must keep what it held.
            HKEY h = nullptr;
            if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                                nullptr) == ERROR_SUCCESS) {
                RegSetValueExW(h, L"Touched", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"1"), 2 * sizeof(WCHAR));
                RegCloseKey(h);
            }
            hostRegistryReload();
            LONG rcAgain;
            if (readValue(L"Software\\ZARN", L"Kept", rcAgain) != before || rcAgain != rc)
                fuzzFail("a value changed when the registry was written again");
            if (!hostRegistryProblem().empty()) fuzzFail("a written registry reads as damaged");
        }
    }
    fuzzHostReset();
    return 0;
}
