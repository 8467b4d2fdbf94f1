/*
 * Cuts a text file's bytes into the pieces a fixed line buffer would deliver, and fetches those
 * bytes through the host.
 */
#include "graphic/recess/recessTextLines.h"

#include "ut/acutprint.h"
#include "win/filesys.h"

std::vector<std::wstring> splitRecessLineReads(const char* data, std::size_t size) {
    std::vector<std::wstring> reads;
    if (data == nullptr || size == 0) return reads;
    const std::wstring text = hostWiden(std::string(data, size));
    std::wstring current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t ch = text[i];
        // A CR before LF is dropped before it can use up buffer room; a lone CR stays as text.
        if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        current += ch;
        // The line end counts too: 78 characters and LF make one read, 79 and LF make two, the
        // second just the LF.
        if (ch == L'\n' || current.size() == kRecessLineBuffer - 1) {
            reads.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) reads.push_back(current);
    return reads;
}

bool readRecessFileBytes(const ACHAR* path, std::string& bytes) {
    bytes.clear();
    if (path == nullptr) return false;
    std::wstring why;
    const HostFileRead read = hostReadOutsideFile(path, HostFileKind::kList, bytes, &why);
    if (read == HostFileRead::kRefused) acutPrintf(L"\n%s.\n", why.c_str());
    return read == HostFileRead::kRead;
}
