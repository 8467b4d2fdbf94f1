/*
 * Pulls one named section out of a text file in three layers: readValueSection locates the
 * installed file and prints the messages, readValueSectionFile loads the bytes, and
 * parseValueSection picks the lines.
 */
#include "graphic/recess/recessValueFile.h"

#include <cstdlib>
#include <string>

#include "common/zarnFolders.h"
#include "graphic/recess/recessTextLines.h"
#include "ut/acutprint.h"

void parseValueSection(const char* data, std::size_t size, const ACHAR* section, CStringArray& lines) {
    lines.RemoveAll();
    if (section == nullptr) return;
    CString header;
    header.Format(ACRX_T("[%s]"), section);
    bool inside = false;
    for (const std::wstring& read : splitRecessLineReads(data, size)) {
        CString line(read);
        if (!inside) {
            // The header line itself is not added, and its comparison is case-sensitive.
            inside = line.Trim() == header;
            continue;
        }
        // Tested on the untrimmed text, so an indented "$$" does not end the section.
        if (read.compare(0, 2, L"$$") == 0) break;
        lines.Add(line.Trim());
    }
}

int readValueSectionFile(const ACHAR* path, const ACHAR* section, CStringArray& lines) {
    lines.RemoveAll();
    if (path == nullptr) return 0;
    std::string bytes;
    if (!readRecessFileBytes(path, bytes)) return -1;
    parseValueSection(bytes.data(), bytes.size(), section, lines);
    return 1;
}

int readValueSection(const ACHAR* section, CStringArray& lines) {
    lines.RemoveAll();
    ACHAR* path = qbxMakeFilepathW(kPlatformCom, kKindSm, nullptr, RECESS_VALUE_FILE, nullptr, 1);
    if (path == nullptr) {
        acutPrintf(ACRX_T("Cannot find ZARNPad.exe !\n"));
        return 0;
    }
    const int result = readValueSectionFile(path, section, lines);
    if (result < 0) acutPrintf(ACRX_T("cannot open file %s"), path);
    // qbxMakeFilepathW's result is released here, after the message has used it.
    std::free(path);
    return result;
}
