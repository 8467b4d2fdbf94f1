// A drawing file split into its sections and records, before any object is
// made: the header variables, and per section the records ("0 <type>" and
// the tags up to the next "0"). Only the structure is checked here.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "db/dxfTagReader.h"

// A record of the file: its type (the "0" line) and the tags up to the next "0".
struct DxfRecord {
    std::wstring type;
    int line = 0;
    std::vector<DxfTag> tags;
};

struct DxfDrawingFile {
    std::map<std::wstring, std::vector<DxfTag>> header;   // variable -> its value tags
    std::vector<std::wstring> headerOrder;                // the variables as the file lists them
    std::vector<DxfRecord> classes, tables, blocks, entities, objects;
};

// Reads the tags into sections. False, with a message naming the line, for a
// damaged tag, a section that does not end, or groups outside any record.
// Sections other than the six are skipped; a missing EOF is tolerated.
ARXHOST_API bool dxfSplitSections(DxfTagReader& reader, DxfDrawingFile& file, std::wstring& error);

// A text without the blanks around it.
ARXHOST_API std::wstring dxfTrimmed(const std::wstring& text);
