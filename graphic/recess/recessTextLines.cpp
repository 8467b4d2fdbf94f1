/*
 * Loads a file's bytes whole and cuts text into the pieces that successive bounded line reads
 * would give, so splitting needs no open file.
 */
#include "graphic/recess/recessTextLines.h"

#include <cstdio>

#include "ut/acutprint.h"
#include "win/filesys.h"

std::vector<std::wstring> splitRecessLineReads(const char* data, std::size_t size) {
    std::vector<std::wstring> reads;
    if (data == nullptr || size == 0) return reads;
    const std::wstring text = hostWiden(std::string(data, size));
    std::wstring current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t ch = text[i];
        if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        current += ch;
        // A line of 100 characters gives reads of 79 and 21 plus its line end; one of exactly 79
        // leaves the line end as a read of its own.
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
    std::FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return false;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, n);
        // A short count means end of file or an error, which ferror tells apart.
        if (n < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}
