#include "graphic/recess/recessPresets.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <string>
#include <vector>

#include "common/zarnFolders.h"
#include "graphic/recess/recessTextLines.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

// The leading decimal number of a read, white space before it skipped, kept
// modulo 2^16: only its low 16 bits become the entry, and so a number of any
// length parses without overflow. False when the read does not begin with one.
bool leadingNumberLow16(const std::wstring& read, WORD& value) {
    std::size_t i = 0;
    while (i < read.size() && std::iswspace(static_cast<wint_t>(read[i]))) ++i;
    bool negative = false;
    if (i < read.size() && (read[i] == L'+' || read[i] == L'-')) {
        negative = read[i] == L'-';
        ++i;
    }
    if (i >= read.size() || read[i] < L'0' || read[i] > L'9') return false;
    unsigned int low = 0;
    for (; i < read.size() && read[i] >= L'0' && read[i] <= L'9'; ++i)
        low = (low * 10u + static_cast<unsigned int>(read[i] - L'0')) & 0xFFFFu;
    if (negative) low = (0x10000u - low) & 0xFFFFu;
    value = static_cast<WORD>(low);
    return true;
}

// Entries 3 to 5 default to 1 and entry 6 to 0 (1-based).
const WORD kPadding[kRecessPresetMinimum] = {0, 0, 1, 1, 1, 0};

// The last read of the installation's preset file. Every recess build asks
// for the presets, and finding and reading the file cost more than the rest
// of a build; so the list read is kept with the installation folder it was
// found under (which follows the installation's environment variable), the
// file's mapped path and the file's state then. A build looks at the file
// once: any change to it (another file, size, modification or change time)
// reads it again, and so does another installation folder.
struct KeptPresets {
    bool valid = false;
    std::wstring folder;
    std::string mapped;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    std::vector<WORD> entries;
};
KeptPresets g_kept;
int g_holds = 0;          // zarnRecessPresetsHold scopes alive
bool g_heldLook = false;  // the kept presets were looked at within them

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool stillAsRead(const KeptPresets& kept, const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_dev == kept.device && st.st_ino == kept.inode && st.st_size == kept.size &&
           sameTime(st.st_mtim, kept.modified) && sameTime(st.st_ctim, kept.changed);
}

// A file written within the last moments may be written again within the
// same tick of its clock, which its times would not show: it is not kept.
// (A copy that sets the modification time back is kept; its change time
// still tells a later write.)
bool settled(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec >= 2;
}

void copyEntries(const std::vector<WORD>& entries, CWordArray& presets) {
    presets.SetSize(static_cast<CWordArray::INT_PTR>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) presets.SetAt(static_cast<CWordArray::INT_PTR>(i), entries[i]);
}

// Reads the file found at path and keeps what was read when the file stood
// still while it was read.
int readAndKeep(const ACHAR* folder, const ACHAR* path, CWordArray& presets) {
    g_kept.valid = false;
    std::string mapped;
    struct stat before;
    const bool known = folder != nullptr && hostMapPath(path, mapped) && ::stat(mapped.c_str(), &before) == 0 &&
                       S_ISREG(before.st_mode);
    const int result = readRecessPresetsFile(path, presets);
    if (result != 1 || !known || !settled(before)) return result;
    g_kept.folder = folder;
    g_kept.mapped = std::move(mapped);
    g_kept.device = before.st_dev;
    g_kept.inode = before.st_ino;
    g_kept.size = before.st_size;
    g_kept.modified = before.st_mtim;
    g_kept.changed = before.st_ctim;
    g_kept.entries.clear();
    for (CWordArray::INT_PTR i = 0; i < presets.GetSize(); ++i) g_kept.entries.push_back(presets[i]);
    g_kept.valid = true;
    return result;
}

}  // namespace

void parseRecessPresets(const char* data, std::size_t size, CWordArray& presets) {
    presets.RemoveAll();
    WORD value = 0;
    for (const std::wstring& read : splitRecessLineReads(data, size)) {
        leadingNumberLow16(read, value);
        presets.Add(value);
    }
    // Entries the padding creates in between stay 0.
    for (int entry = 3; entry <= kRecessPresetMinimum; ++entry)
        if (presets.GetSize() < entry) presets.SetAtGrow(entry - 1, kPadding[entry - 1]);
}

int readRecessPresetsFile(const ACHAR* path, CWordArray& presets) {
    std::string bytes;
    if (!readRecessFileBytes(path, bytes)) return -1;
    parseRecessPresets(bytes.data(), bytes.size(), presets);
    return 1;
}

zarnRecessPresetsHold::zarnRecessPresetsHold() { ++g_holds; }

zarnRecessPresetsHold::~zarnRecessPresetsHold() {
    if (--g_holds == 0) g_heldLook = false;
}

int readRecessPresets(CWordArray& presets) {
    ACHAR folder[kZarnPathSize];
    const bool haveFolder = qbxGetZarnDirW(kPlatformCom, kKindSm, folder) != nullptr;
    struct stat st;
    if (haveFolder && g_kept.valid && g_kept.folder == folder &&
        (g_heldLook || (::stat(g_kept.mapped.c_str(), &st) == 0 && stillAsRead(g_kept, st)))) {
        g_heldLook = g_holds > 0;
        copyEntries(g_kept.entries, presets);
        return 1;
    }
    g_heldLook = false;
    ACHAR* path = qbxMakeFilepathW(kPlatformCom, kKindSm, nullptr, RECESS_PRESET_FILE, nullptr, 1);
    if (path == nullptr) {
        g_kept.valid = false;
        acutPrintf(ACRX_T("Cannot find AUSSPVOR.VAL !\n"));
        return -1;
    }
    const int result = readAndKeep(haveFolder ? folder : nullptr, path, presets);
    std::free(path);
    g_heldLook = g_holds > 0 && g_kept.valid;
    return result;
}
