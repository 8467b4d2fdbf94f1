// The registry stand-in for the current user, persisted to one text file:
//   ZARN host registry 1
//   key<TAB><key path>
//   value<TAB><key path><TAB><value name><TAB><type><TAB><data>
// Texts are UTF-8 with '\\', tab, CR and LF escaped as \\ \t \r \n and every
// other control character (and anything UTF-8 cannot carry, such as a lone
// surrogate) as \u{hex}; other data is hex. The file is read as strict UTF-8.
#include "win/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <map>
#include <locale>
#include <sstream>
#include <vector>

#include "ut/acutprint.h"
#include "win/filesys.h"
#include "win/safeFile.h"

namespace {

const char* const kHeader = "ZARN host registry 1";

// The type decides which of the two data members counts; parse, save, queryValue and setValue must
// agree on that choice.
struct Value {
    std::wstring name;
    DWORD type = REG_SZ;
    std::wstring text;          // REG_SZ, REG_EXPAND_SZ
    std::vector<uint8_t> bytes; // every other type
};
struct Key {
    std::wstring path;  // as first created
    std::map<std::wstring, Value> values;  // by lower-case name
};
// A handle holds the path and not a pointer to the Key, so deleting the key leaves nothing
// dangling: keyOf looks the path up anew on each use.
struct OpenKey {
    std::wstring path;  // lower-case key path, "" for the root
    // The rights as requested at opening. KEY_SET_VALUE is the one bit tested, by setValue and
    // RegDeleteValueW.
    REGSAM sam = 0;
};

struct Registry {
    bool loaded = false;
    std::string file;            // the file the memory image belongs to
    bool damaged = false;        // the file could not be read: keep it aside before writing
    std::wstring problem;
    std::map<std::wstring, Key> keys;  // by lower-case path
    std::map<HKEY, OpenKey> open;
    // Counts up by 16 and is not reset, even by hostRegistryReload, so a closed handle does not
    // come back to life as another key.
    uintptr_t nextHandle = 0x10000;
};
Registry& reg() {
    // Not destroyed at exit, so registry calls from late destructors still find it.
    static auto* r = new Registry;
    return *r;
}

// The folded form serves for lookup; the spelling shown and saved stays in Key::path and
// Value::name.
std::wstring lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// "\\A\\\\B\\" -> "A\\B"
std::wstring normalise(const std::wstring& path) {
    std::wstring out;
    for (wchar_t c : path) {
        if (c == L'/' ) c = L'\\';
        // Dropping a separator at the start or after another one means the path has no empty
        // levels: "/A//B" becomes "A\\B". ensureKey relies on this when it cuts the path into
        // levels.
        if (c == L'\\' && (out.empty() || out.back() == L'\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == L'\\') out.pop_back();
    return out;
}

// Control characters (C0, DEL, C1) would break the line structure or hide in
// an editor; surrogates and code points beyond U+10FFFF have no UTF-8 form.
bool needsCodeEscape(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

// The result holds no raw tab or line break, so it can stand as one field of one line. unescape
// reverses it.
std::string escape(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        // These four must be taken before the general test, which would also catch tab, LF and CR.
        // Here continue moves on to the next character of the text.
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        if (needsCodeEscape(c)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%X}", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += hostNarrow(std::wstring(1, wc));
        }
    }
    return out;
}
// On false, out may hold the part decoded so far, so callers must drop it. An unknown escape is an
// error and is not passed through as plain text.
bool unescape(const std::string& s, std::wstring& out) {
    std::wstring text;
    if (!hostWidenStrict(s, text)) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case L'\\': out += L'\\'; break;
        case L't': out += L'\t'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L'u': {
            size_t close = text.find(L'}', i);
            if (i + 1 >= text.size() || text[i + 1] != L'{' || close == std::wstring::npos || close == i + 2 ||
                close > i + 10)
                return false;
            uint32_t c = 0;
            for (size_t k = i + 2; k < close; ++k) {
                wchar_t h = text[k];
                int v = h >= L'0' && h <= L'9' ? h - L'0' : h >= L'A' && h <= L'F' ? h - L'A' + 10
                      : h >= L'a' && h <= L'f' ? h - L'a' + 10 : -1;
                if (v < 0) return false;
                c = c * 16 + static_cast<uint32_t>(v);
            }
            if (!needsCodeEscape(c) || c > 0x7FFFFFFF) return false;
            out += static_cast<wchar_t>(c);
            // The loop's own increment then steps past the closing brace.
            i = close;
            break;
        }
        default: return false;
        }
    }
    return true;
}
std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High half first: the byte 0x2F gives "2f".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
bool fromHex(const std::string& s, std::vector<uint8_t>& out) {
    // Two digits make a byte, so an odd length is damage. An empty string is valid and gives no
    // bytes, which is how a value without data is stored.
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        auto nib = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int hi = nib(s[i]), lo = nib(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "2f", hi is 2 and lo is 15, which gives 2 * 16 + 15 = 47.
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Empty fields are kept, so the part count is the number of tabs plus one. An unnamed value with
// no data still splits into five parts, as parse demands, and even an empty line gives one.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

// For "Soft\\App" this makes "soft" and then "soft\\app", and returns the last. The path must not
// normalise to nothing, or an entry for the root would appear; callers check that first. The
// reference stays valid while other keys are added, as std::map does not move its entries.
Key& ensureKey(std::map<std::wstring, Key>& keys, const std::wstring& path) {
    // Every level exists, as the registry keeps them.
    std::wstring norm = normalise(path);
    size_t pos = 0;
    Key* last = nullptr;
    for (;;) {
        size_t cut = norm.find(L'\\', pos);
        // Each level is the path from its start up to the cut, not the single component; at the
        // last level the cut is npos and takes the whole path.
        std::wstring level = norm.substr(0, cut);
        Key& k = keys[lower(level)];
        // An existing key keeps its first spelling, even if a later path spells it otherwise.
        if (k.path.empty()) k.path = level;
        last = &k;
        if (cut == std::wstring::npos) break;
        pos = cut + 1;
    }
    return *last;
}

// Reads the file into keys; false with the reason for a damaged file.
bool parse(const std::string& content, std::map<std::wstring, Key>& keys, std::wstring& why) {
    std::istringstream in(content);
    std::string line;
    int number = 0;
    // Takes the line number by reference, so the reason names the line being read at the time of
    // the failure.
    auto bad = [&](const char* reason) {
        why = hostFormat(L"line %d: %hs", number, reason);
        return false;
    };
    if (!std::getline(in, line)) return true;  // an empty file is an empty registry
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The CR is stripped first, so a file saved with CRLF line ends still passes.
    if (line != kHeader) return bad("not a registry file of this host");
    while (std::getline(in, line)) {
        ++number;
        // The limit is 1048576 bytes, counted before the CR is stripped.
        if (line.size() > (1u << 20)) return bad("overlong line");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // escape leaves no such bytes in a field, so one found here means the file was changed by
        // something else. Tab is let through as the field separator.
        for (char c : line)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return bad("control character");
        std::vector<std::string> parts = splitTabs(line);
        std::wstring path, name, text;
        if (parts[0] == "key" && parts.size() == 2) {
            if (!unescape(parts[1], path) || normalise(path).empty()) return bad("bad key path");
            ensureKey(keys, path);
        } else if (parts[0] == "value" && parts.size() == 5) {
            if (!unescape(parts[1], path) || normalise(path).empty()) return bad("bad key path");
            if (!unescape(parts[2], name)) return bad("bad value name");
            char* end = nullptr;
            // strtoul stops at the first character that is no digit, so a nonzero *end catches
            // input such as "4x". The empty field needs its own test, since there the end is
            // reached at once.
            unsigned long type = std::strtoul(parts[3].c_str(), &end, 10);
            if (parts[3].empty() || *end || type > 11) return bad("bad value type");
            Value v;
            v.name = name;
            v.type = static_cast<DWORD>(type);
            // The same test as in save: these two types are stored as escaped text, the others as
            // hex.
            if (type == REG_SZ || type == REG_EXPAND_SZ) {
                if (!unescape(parts[4], v.text)) return bad("bad text");
            } else if (!fromHex(parts[4], v.bytes)) {
                return bad("bad data");
            }
            // A value line may come without a key line of its own, since this makes the key. Of
            // two lines for the same name, the later one wins.
            ensureKey(keys, path).values[lower(name)] = v;
        } else {
            return bad("unknown entry");
        }
    }
    return true;
}

std::string settingFile() {
    // An empty setting counts as unset.
    const char* f = std::getenv("ZARN_HOST_REGISTRY");
    return f && *f ? std::string(f) : std::string();
}

// Brings the memory image in line with the setting: another file (or none)
// means another registry.
void ensureLoaded() {
    Registry& r = reg();
    std::string file = settingFile();
    if (r.loaded && file == r.file) return;
    r.loaded = true;
    r.file = file;
    r.keys.clear();
    r.damaged = false;
    r.problem.clear();
    if (file.empty()) return;
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return;  // no file yet: an empty registry
    std::string content;
    std::wstring why;
    std::map<std::wstring, Key> keys;
    if (hostReadOutsideFile(file, HostFileKind::kRegistry, content, &why) != HostFileRead::kRead ||
        !parse(content, keys, why)) {
        r.damaged = true;
        r.problem = hostFormat(L"The registry file %hs is damaged (%s); the registry starts empty and the file "
                               L"is kept aside as %hs.damaged (or the next free number after it) when the "
                               L"registry is next written.",
                               file.c_str(), why.c_str(), file.c_str());
        acutPrintf(L"\n%s\n", r.problem.c_str());
        return;
    }
    r.keys = std::move(keys);
}

// A damaged file steps aside under a name no earlier damage holds, so a
// second damage never overwrites the first one's file: "<file>.damaged",
// then "<file>.damaged-2", "-3", ... A hard link makes the new name without
// replacing anything; the old name is then unlinked.
bool keepDamagedAside(const std::string& file, std::string& aside) {
    for (int n = 1; n < 10000; ++n) {
        aside = file + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // link fails with EEXIST when the name is taken, which leads to the next number. That
        // makes the test and the claim of the name one step.
        if (::link(file.c_str(), aside.c_str()) == 0) return ::unlink(file.c_str()) == 0;
        if (errno == ENOENT) return true;  // the damaged file is gone already
        // Any other error, such as a folder without write permission, would come back for the next
        // number too.
        if (errno != EEXIST) return false;
    }
    return false;
}

// Writes the whole registry through the host's safe save (a temporary file,
// flushed and renamed over the old one), so a reader never sees half a file.
bool save() {
    Registry& r = reg();
    // Without a file, a change in memory is all there is to do, and it counts as saved.
    if (r.file.empty()) return true;
    // This must come before the write below, which would replace the damaged file. If it fails,
    // the flag stays set and the next save tries again.
    if (r.damaged) {
        std::string aside;
        if (!keepDamagedAside(r.file, aside)) {
            acutPrintf(L"\nThe damaged registry file %hs could not be kept aside; it is not replaced.\n",
                       r.file.c_str());
            return false;
        }
        acutPrintf(L"\nThe damaged registry file is kept as %hs.\n", aside.c_str());
        r.damaged = false;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());  // the value types as plain digits, whatever locale is global
    out << kHeader << "\n";
    // The map is sorted by lower-case path, so a parent is written before its sub-keys. The key
    // line is needed even though value lines repeat the path: without it a key with no values
    // would be lost on the next read.
    for (auto& entry : r.keys) {
        out << "key\t" << escape(entry.second.path) << "\n";
        for (auto& v : entry.second.values) {
            const Value& val = v.second;
            // A number value 1 of type 4 named Count under App gives the fields value, App, Count,
            // 4 and 01000000: the bytes in memory order, low byte first on a little-endian
            // machine.
            out << "value\t" << escape(entry.second.path) << "\t" << escape(val.name) << "\t" << val.type << "\t"
                << ((val.type == REG_SZ || val.type == REG_EXPAND_SZ) ? escape(val.text) : toHex(val.bytes)) << "\n";
        }
    }
    std::wstring error;
    if (!hostSaveFileAtomically(r.file, out.str(), &error)) {
        acutPrintf(L"\nThe registry is not saved: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The open key behind a handle, or null for a stale or foreign handle.
const OpenKey* lookup(HKEY key) {
    // The current user's root is not in the table of open handles. Its empty path makes join
    // return the sub-key path alone.
    static const OpenKey root{L"", KEY_ALL_ACCESS};
    if (key == HKEY_CURRENT_USER) return &root;
    auto it = reg().open.find(key);
    return it == reg().open.end() ? nullptr : &it->second;
}
// Lets callers tell a valid but empty root, answered with "not found" or "access denied", from an
// invalid handle.
bool isOtherRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT; }

// An empty sub-key names the parent itself. "soft" with "\\App\\" gives "soft\\App".
std::wstring join(const std::wstring& parent, const wchar_t* sub) {
    std::wstring s = normalise(sub ? sub : L"");
    if (parent.empty()) return s;
    if (s.empty()) return parent;
    return parent + L"\\" + s;
}

HKEY newHandle(const std::wstring& path, REGSAM sam) {
    Registry& r = reg();
    HKEY h = reinterpret_cast<HKEY>(r.nextHandle);
    r.nextHandle += 16;
    r.open[h] = OpenKey{lower(path), sam};
    return h;
}

LONG openKey(HKEY key, const std::wstring& sub, REGSAM sam, PHKEY result) {
    // Checked first, because the next step clears the result; after that, a failure leaves the
    // caller with null and not an old handle.
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    ensureLoaded();
    if (isOtherRoot(key)) return ERROR_FILE_NOT_FOUND;
    const OpenKey* parent = lookup(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    std::wstring path = join(parent->path, sub.c_str());
    // Empty when the root is opened without a sub-key; the root has no Key entry to open.
    if (path.empty()) return ERROR_INVALID_PARAMETER;
    if (!reg().keys.count(lower(path))) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(path, sam);
    return ERROR_SUCCESS;
}

LONG createKey(HKEY key, const std::wstring& sub, REGSAM sam, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    ensureLoaded();
    // Opening under these roots finds nothing, but creating there is denied.
    if (isOtherRoot(key)) return ERROR_ACCESS_DENIED;
    const OpenKey* parent = lookup(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    std::wstring path = join(parent->path, sub.c_str());
    if (path.empty()) return ERROR_INVALID_PARAMETER;
    // Must be asked before ensureKey, which would make the answer true in every case.
    bool existed = reg().keys.count(lower(path)) != 0;
    if (!existed) {
        // Keep the spelling of the parent as the user first created it.
        ensureKey(reg().keys, path);
        if (!save()) return ERROR_ACCESS_DENIED;
    }
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = newHandle(path, sam);
    return ERROR_SUCCESS;
}

// Null when the key was deleted while the handle stayed open, and also for the root, which holds
// no values of its own.
Key* keyOf(const OpenKey* k) {
    auto it = reg().keys.find(k->path);
    return it == reg().keys.end() ? nullptr : &it->second;
}

// Puts the value into the caller's form first, so that one set of size rules serves text and
// binary data, wide and narrow.
LONG queryValue(HKEY key, const std::wstring& name, LPDWORD type, LPBYTE data, LPDWORD dataSize, bool narrow) {
    ensureLoaded();
    const OpenKey* k = lookup(key);
    if (!k) return isOtherRoot(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    Key* stored = keyOf(k);
    if (!stored) return ERROR_FILE_NOT_FOUND;
    auto it = stored->values.find(lower(name));
    if (it == stored->values.end()) return ERROR_FILE_NOT_FOUND;
    const Value& v = it->second;
    std::vector<uint8_t> bytes;
    if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
        if (narrow) {
            // The size is counted in UTF-8 bytes here, so one accented letter adds two, plus one
            // for the terminator.
            std::string s = hostNarrow(v.text);
            bytes.assign(s.begin(), s.end());
            bytes.push_back(0);
        } else {
            // The terminator counts too: "ab" needs (2 + 1) * sizeof(WCHAR) bytes. c_str supplies
            // it for the copy.
            size_t n = (v.text.size() + 1) * sizeof(WCHAR);
            bytes.resize(n);
            std::memcpy(bytes.data(), v.text.c_str(), n);
        }
    } else {
        bytes = v.bytes;
    }
    // Given before the size is looked at, so a caller learns the type even from a size query or a
    // buffer that is too small.
    if (type) *type = v.type;
    if (!dataSize) return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    // Without a buffer this is a size query: the caller allocates what it reports and calls again.
    if (!data) {
        *dataSize = needed;
        return ERROR_SUCCESS;
    }
    // The buffer stays untouched and the size tells how much is needed, so nothing is cut short
    // unnoticed.
    if (*dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (needed) std::memcpy(data, bytes.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

LONG setValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD dataSize, bool narrow) {
    ensureLoaded();
    const OpenKey* k = lookup(key);
    if (!k) return isOtherRoot(key) ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE;
    if (!(k->sam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    // The same bound as in parse; a higher type would be written to a file that the next read
    // calls damaged.
    if (type > 11) return ERROR_INVALID_PARAMETER;
    Key* stored = keyOf(k);
    if (!stored) return ERROR_FILE_NOT_FOUND;  // the key was deleted meanwhile
    Value v;
    v.name = name;
    v.type = type;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        if (narrow) {
            std::string s(reinterpret_cast<const char*>(data), dataSize);
            // Text ends at the first NUL. If there is none, find gives npos and the whole buffer
            // is taken, so callers may leave out the terminator.
            v.text = hostWiden(s.substr(0, s.find('\0')));
        } else {
            // Bytes left over after the last whole character are dropped by the division.
            size_t n = dataSize / sizeof(WCHAR);
            std::wstring s(n, L'\0');
            if (n) std::memcpy(&s[0], data, n * sizeof(WCHAR));
            v.text = s.substr(0, s.find(L'\0'));
        }
    } else {
        v.bytes.assign(data, data + dataSize);
    }
    // Replaces the whole entry, so the name takes the newest spelling, unlike a key's path.
    stored->values[lower(name)] = v;
    return save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A null name becomes the empty one, as in the wide functions, so both reach the same unnamed
// value.
std::wstring wide(LPCSTR s) { return s ? hostWiden(s) : std::wstring(); }

}  // namespace

// The wide and narrow functions share one implementation. The options are ignored, and a null
// sub-key stands for the key itself.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM sam, PHKEY result) {
    return openKey(key, subKey ? subKey : L"", sam, result);
}
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM sam, void*, PHKEY result,
                     LPDWORD disposition) {
    return createKey(key, subKey ? subKey : L"", sam, result, disposition);
}
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    return queryValue(key, valueName ? valueName : L"", type, data, dataSize, false);
}
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    return setValue(key, valueName ? valueName : L"", type, data, dataSize, false);
}
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM sam, PHKEY result) {
    return openKey(key, wide(subKey), sam, result);
}
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM sam, void*, PHKEY result,
                     LPDWORD disposition) {
    return createKey(key, wide(subKey), sam, result, disposition);
}
// The last argument makes text come back as UTF-8; other data is the same as in the wide form.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    return queryValue(key, wide(valueName), type, data, dataSize, true);
}
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    return setValue(key, wide(valueName), type, data, dataSize, true);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    ensureLoaded();
    const OpenKey* k = lookup(key);
    if (!k) return ERROR_INVALID_HANDLE;
    if (!(k->sam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    Key* stored = keyOf(k);
    // A null name means the unnamed value. A failed erase returns before save, so the file is not
    // rewritten for nothing.
    if (!stored || !stored->values.erase(lower(valueName ? valueName : L""))) return ERROR_FILE_NOT_FOUND;
    return save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    ensureLoaded();
    const OpenKey* k = lookup(key);
    if (!k) return ERROR_INVALID_HANDLE;
    // A null sub-key makes this the handle's own key; for the root the path is empty and is
    // answered as not found.
    std::wstring path = lower(join(k->path, subKey));
    if (path.empty() || !reg().keys.count(path)) return ERROR_FILE_NOT_FOUND;
    // As the API does: a key with sub-keys is not deleted.
    std::wstring prefix = path + L"\\";
    for (auto& entry : reg().keys)
        if (entry.first.compare(0, prefix.size(), prefix) == 0) return ERROR_ACCESS_DENIED;
    // The key's values go with it. Handles still open on it stay in the table, and their next use
    // answers ERROR_FILE_NOT_FOUND.
    reg().keys.erase(path);
    return save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegCloseKey(HKEY key) {
    // The roots are constants without a table entry, so closing one succeeds and changes nothing.
    if (key == HKEY_CURRENT_USER || isOtherRoot(key)) return ERROR_SUCCESS;
    // Closing the same handle twice gives ERROR_INVALID_HANDLE the second time.
    return reg().open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void hostRegistryReload() {
    Registry& r = reg();
    // The keys stay in memory until the next call to ensureLoaded clears them; the handles are
    // dropped at once.
    r.loaded = false;
    r.open.clear();
}

const std::wstring& hostRegistryProblem() {
    // Asking is itself a first use: it may read the file and print the damage message.
    ensureLoaded();
    return reg().problem;
}
