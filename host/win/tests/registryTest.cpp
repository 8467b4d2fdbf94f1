// The registry stand-in: keys and values, sizes and access, persistence in
// the registry file, and damaged files.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"
#include "win/registry.h"
#include "win/safeFile.h"

namespace {

namespace fs = std::filesystem;

// The helpers open and close their own key for every call, so a test names keys by path and holds
// no handle across a reload. They return the API's status unchanged, including that of a failed
// open.
class Registry : public HostFixture {
protected:
    LONG setString(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
        HKEY h = nullptr;
        LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &h,
                                  nullptr);
        if (rc != ERROR_SUCCESS) return rc;
        // The length is in bytes and counts the terminating null, as REG_SZ expects: "1" is stored
        // as 2 * sizeof(WCHAR) bytes.
        rc = RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(h);
        return rc;
    }
    LONG getString(const wchar_t* key, const wchar_t* name, std::wstring& value) {
        HKEY h = nullptr;
        LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h);
        if (rc != ERROR_SUCCESS) return rc;
        // Room for 255 characters and the null; a longer text makes the query fail with
        // ERROR_MORE_DATA.
        WCHAR buf[256];
        DWORD size = sizeof buf, type = 0;
        rc = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
        RegCloseKey(h);
        // The output is touched only on success. MissingKeysValuesAndOtherRoots relies on this
        // when it checks that its text is unchanged.
        if (rc == ERROR_SUCCESS) value = buf;
        return rc;
    }
    std::string fileText() {
        std::ifstream in(registryFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Registry, ValuesPersistInTheFile) {
    // The key is written once with a trailing backslash and once without, and both must reach the
    // same key. The value contains a tab, which is also the file's field separator, so it comes
    // back whole only if the writer escapes it.
    ASSERT_EQ(setString(L"Software\\ZARN\\MRV\\", L"UserDBglob", L"D:\\Daten\\Benutzer\tmit Tab"), ERROR_SUCCESS);
    ASSERT_EQ(setString(L"Software\\ZARN\\MRV", L"UserDBglobflag", L"1"), ERROR_SUCCESS);
    // rfind with position 0 looks only at the start, so this asks whether the file begins with the
    // header.
    EXPECT_EQ(fileText().rfind("ZARN host registry 1\n", 0), 0u);
    hostRegistryReload();  // as a new process would read it
    std::wstring v;
    ASSERT_EQ(getString(L"software\\zarn\\mrv", L"userdbglob", v), ERROR_SUCCESS);  // names without regard to case
    EXPECT_EQ(v, L"D:\\Daten\\Benutzer\tmit Tab");
    ASSERT_EQ(getString(L"Software\\ZARN\\MRV", L"UserDBglobflag", v), ERROR_SUCCESS);
    EXPECT_EQ(v, L"1");
    // Every level of a created key exists.
    HKEY h = nullptr;
    // Only the deeper MRV key was created by name; its parent must have come into being with it.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN", 0, KEY_READ, &h), ERROR_SUCCESS);
    RegCloseKey(h);
    // No temporary file is left behind.
    for (auto& e : fs::directory_iterator(fs::path(registryFile()).parent_path()))
        EXPECT_FALSE(hostIsSaveTempName(e.path().filename().string())) << e.path();
}

TEST_F(Registry, MissingKeysValuesAndOtherRoots) {
    std::wstring v = L"unchanged";
    EXPECT_EQ(getString(L"Software\\ZARN\\Basis\\Network", L"ReadFromNet", v), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(setString(L"Software\\ZARN\\Basis\\Network", L"Other", L"x"), ERROR_SUCCESS);
    // The key now exists and only the value is missing, yet the code is the same as for a missing
    // key above.
    EXPECT_EQ(getString(L"Software\\ZARN\\Basis\\Network", L"ReadFromNet", v), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(v, L"unchanged");
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    // A failed open must not leave something in h that looks like a usable handle.
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, SizesAccessAndHandles) {
    ASSERT_EQ(setString(L"Software\\ZARN\\Basis\\Network", L"ReadFromNet", L"1"), ERROR_SUCCESS);
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN\\Basis\\Network", 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD size = 0, type = 0;
    // With no buffer the call succeeds and reports the type and the size needed, here the
    // character "1" and its null.
    EXPECT_EQ(RegQueryValueExW(h, L"ReadFromNet", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 2 * sizeof(WCHAR));
    WCHAR small[1];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(h, L"ReadFromNet", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size),
              ERROR_MORE_DATA);
    // Even when the buffer is too small the size needed is reported, so a caller can enlarge the
    // buffer and ask again.
    EXPECT_EQ(size, 2 * sizeof(WCHAR));
    // A key opened for reading cannot be written.
    const WCHAR zero[] = L"0";
    EXPECT_EQ(RegSetValueExW(h, L"ReadFromNet", 0, REG_SZ, reinterpret_cast<const BYTE*>(zero), sizeof zero),
              ERROR_ACCESS_DENIED);
    // The narrow form reads the same text.
    char narrow[8] = {};
    // The size is both input and output: each call overwrites it, so it has to be set to the
    // buffer's size again before the next one.
    size = sizeof narrow;
    EXPECT_EQ(RegQueryValueExA(h, "readfromnet", nullptr, &type, reinterpret_cast<LPBYTE>(narrow), &size),
              ERROR_SUCCESS);
    // The text is still "1", which also shows that the refused write above changed nothing.
    EXPECT_STREQ(narrow, "1");
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
    // A closed or made-up handle is refused, never followed.
    EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
    size = sizeof narrow;
    EXPECT_EQ(RegQueryValueExW(h, L"ReadFromNet", nullptr, &type, reinterpret_cast<LPBYTE>(narrow), &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(0x42), L"x", nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_HANDLE);
}

TEST_F(Registry, NumbersAndDeletion) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\RxTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                              nullptr),
              ERROR_SUCCESS);
    // The top bit is set and all four bytes differ, so a sign error, a cut or a swapped byte order
    // on the way through the file would show.
    DWORD n = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueExW(h, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n), ERROR_SUCCESS);
    hostRegistryReload();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\RxTest", 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    DWORD back = 0, size = sizeof back, type = 0;
    ASSERT_EQ(RegQueryValueExW(h, L"count", nullptr, &type, reinterpret_cast<LPBYTE>(&back), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(back, 0xDEADBEEFu);
    EXPECT_EQ(RegDeleteValueW(h, L"Count"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(h, L"Count"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(h);
    // Software still holds RxTest, and a key with sub-keys is not deleted along with them; the
    // deepest key has to go first.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software"), ERROR_ACCESS_DENIED);  // has sub-keys
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\RxTest"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\RxTest", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
}

// The variable is looked at again on later calls, so switching needs no reload. "first" goes to
// the file, the second file knows nothing of it, and "memory" is written with no file set; back on
// the first file the answer must be "first", so the stores do not mix.
TEST_F(Registry, EachFileIsItsOwnRegistry) {
    ASSERT_EQ(setString(L"Software\\ZARN", L"Where", L"first"), ERROR_SUCCESS);
    setEnv("ZARN_HOST_REGISTRY", scratchDir() + "/second.txt");
    std::wstring v;
    EXPECT_EQ(getString(L"Software\\ZARN", L"Where", v), ERROR_FILE_NOT_FOUND);
    setEnv("ZARN_HOST_REGISTRY", std::nullopt);  // in memory only
    ASSERT_EQ(setString(L"Software\\ZARN", L"Where", L"memory"), ERROR_SUCCESS);
    setEnv("ZARN_HOST_REGISTRY", registryFile());
    ASSERT_EQ(getString(L"Software\\ZARN", L"Where", v), ERROR_SUCCESS);
    EXPECT_EQ(v, L"first");
}

struct Damage {
    const char* what;
    // A std::string and not a pointer, because one case contains a null byte that would end a C
    // string early.
    std::string content;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedRegistry : public Registry, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRegistry, StartsEmptyAndKeepsTheFileAside) {
    // The inner block below closes the stream, so the bytes are in the file before the reload
    // reads it.
    const std::string& damaged = GetParam().content;
    { std::ofstream(registryFile(), std::ios::binary) << damaged; }
    hostRegistryReload();
    std::wstring v;
    // Kept is the value several of the damaged contents try to define. Nothing of a damaged file
    // may be taken over, not even from lines ahead of the bad one.
    EXPECT_EQ(getString(L"Software\\ZARN", L"Kept", v), ERROR_FILE_NOT_FOUND) << GetParam().what;
    // The problem is both held for the program to ask about and printed for the user.
    EXPECT_NE(hostRegistryProblem().find(L"is damaged"), std::wstring::npos) << GetParam().what;
    EXPECT_NE(transcript().find(L"is damaged"), std::wstring::npos);
    // The next write keeps the damaged file as it was, beside the new one.
    ASSERT_EQ(setString(L"Software\\ZARN", L"New", L"1"), ERROR_SUCCESS);
    // Reading alone does not move the file; the write above does. The comparison is byte for byte,
    // so the copy must not be re-encoded or shortened.
    std::ifstream aside(registryFile() + ".damaged", std::ios::binary);
    std::stringstream s;
    s << aside.rdbuf();
    EXPECT_EQ(s.str(), damaged);
    hostRegistryReload();
    EXPECT_EQ(getString(L"Software\\ZARN", L"New", v), ERROR_SUCCESS);
    // The write left a well-formed file, so reading it again clears the problem.
    EXPECT_TRUE(hostRegistryProblem().empty());
}

// A value line has the key, the name, the type number and the data, separated by tabs. Type 4 is
// REG_DWORD, whose data is hex, so "zz" fails; "missing field" ends after the type. The binary
// case passes its length of 4, since the null byte would otherwise end the string. The literal
// "a\x80" is closed before the b, because the compiler would take that letter as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRegistry,
    ::testing::Values(
        Damage{"foreign header", "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n"},
        Damage{"unknown entry", "ZARN host registry 1\nkey\tSoftware\\ZARN\nfrobnicate\tx\n"},
        Damage{"bad hex", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t4\tzz\n"},
        Damage{"missing field", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\n"},
        Damage{"bad escape", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\tx\\q\n"},
        Damage{"empty key path", "ZARN host registry 1\nkey\t\\\\\n"},
        Damage{"binary bytes", std::string("ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t") + std::string("\x01\x02\x00\xff", 4)},
        // Only well-formed UTF-8 is read: each of these would decode to a
        // character the writer never wrote, or to none.
        Damage{"overlong slash", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\xC0\xAF\n"},
        Damage{"overlong three bytes", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\xE0\x80\xAF\n"},
        Damage{"above U+10FFFF", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\xF4\x90\x80\x80\n"},
        Damage{"surrogate", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\xED\xA0\x80\n"},
        Damage{"stray continuation", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\ta\x80" "b\n"},
        Damage{"cut short", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\xE2\x82"},
        Damage{"Latin-1 byte", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\tM\xE4rz\n"},
        Damage{"raw DEL", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\ta\x7F\n"},
        Damage{"bad code escape", "ZARN host registry 1\nvalue\tSoftware\\ZARN\tKept\t1\t\\u{zz}\n"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return paramName(info.param.what); });

TEST_F(Registry, AFileLargerThanARegistryMayBeIsRefusedUnread) {
    // Sparse: no byte is written, and none may be read.
    { std::ofstream(registryFile(), std::ios::binary) << "ZARN host registry 1\n"; }
    // 64 MB is 67108864 bytes, and the file is made one byte longer, the smallest size that must
    // be refused.
    ASSERT_EQ(::truncate(registryFile().c_str(), (off_t(64) << 20) + 1), 0);
    hostRegistryReload();
    EXPECT_NE(hostRegistryProblem().find(L"is damaged"), std::wstring::npos);
    EXPECT_NE(hostRegistryProblem().find(L"more than 64 MB"), std::wstring::npos) << hostNarrow(hostRegistryProblem());
    ASSERT_EQ(setString(L"Software\\ZARN", L"New", L"1"), ERROR_SUCCESS);
    EXPECT_EQ(fs::file_size(registryFile() + ".damaged"), (uintmax_t(64) << 20) + 1) << "kept aside whole";
}

TEST_F(Registry, EveryCharacterTravelsThroughTheFile) {
    // Control characters (C0, DEL, C1), a lone surrogate and letters beyond
    // the BMP: each comes back as it was, and the file holds no raw control
    // character.
    std::wstring text = L"a\tb\nc\rd\\e";
    // wchar_t has 32 bits on Linux, so 0x1F600 is a single character here. The lone surrogate has
    // no well-formed UTF-8 form, so it can pass through the file only as an escape.
    for (wchar_t c : {L'\x01', L'\x1B', L'\x7F', L'\x85', L'\x9F', static_cast<wchar_t>(0xD800), L'\u00E4',
                      static_cast<wchar_t>(0x1F600)})
        text += c;
    // The writer must escape the backslash itself; otherwise the reader would take this text for a
    // code and return "A", which is character 0x41.
    text += L"\\u{41}";  // looks like an escape; it is text
    // The key and value names contain control characters too, so names need the same escaping as
    // the data.
    ASSERT_EQ(setString(L"Software\\ZARN\\Zeichen\x02", L"Wert\x1F", text), ERROR_SUCCESS);
    // Tab and newline are allowed because the file's own layout uses them. The unsigned type
    // matters: as signed char, bytes from 0x80 up would be negative and count as below 0x20.
    for (unsigned char c : fileText())
        EXPECT_FALSE((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) << "raw control byte " << int(c);
    // These two bytes are U+0085 in UTF-8. The loop above cannot catch them, as neither byte on
    // its own is in the range it tests.
    EXPECT_EQ(fileText().find("\xC2\x85"), std::string::npos) << "C1 characters are escaped too";
    hostRegistryReload();
    std::wstring v;
    ASSERT_EQ(getString(L"Software\\ZARN\\Zeichen\x02", L"Wert\x1F", v), ERROR_SUCCESS);
    EXPECT_EQ(v, text);
    EXPECT_TRUE(hostRegistryProblem().empty()) << hostNarrow(hostRegistryProblem());
}

TEST_F(Registry, ALaterDamageDoesNotOverwriteTheFirstOnesFile) {
    const std::string first = "REGEDIT4\nfirst\n", second = "REGEDIT4\nsecond\n";
    // The reload makes the registry see the new content, and the write that follows is what moves
    // the damaged file aside. Without either step the next call would simply overwrite the
    // content.
    auto damageAndWrite = [&](const std::string& content) {
        { std::ofstream(registryFile(), std::ios::binary) << content; }
        hostRegistryReload();
        ASSERT_EQ(setString(L"Software\\ZARN", L"New", L"1"), ERROR_SUCCESS);
    };
    damageAndWrite(first);
    damageAndWrite(second);
    // A file that does not exist reads as an empty string, so a missing copy fails the comparisons
    // below.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(registryFile() + ".damaged"), first);
    // The plain name was already taken by the first file, so the second gets a number and both
    // survive.
    EXPECT_EQ(read(registryFile() + ".damaged-2"), second);
    EXPECT_NE(transcript().find(L".damaged-2"), std::wstring::npos) << "the message names where it went";
}

}  // namespace
