// A drawing file split into its sections and records, before any object is
// made: the header variables, and per section the records ("0 <type>" and
// the tags up to the next "0"). Only the structure is checked here.
//
// The small sections (classes, tables) keep their records' tags. The records
// of blocks, entities and objects, which grow with the drawing, keep only
// where they begin in the file's bytes; load() reads one record's tags again
// when its object is made, so the tags of a whole drawing are never held at
// once.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "db/dxfTagReader.h"

// A record of the file: its type (the "0" line) and the tags up to the next "0".
struct DxfRecord {
    std::wstring type;
    int line = 0;
    std::vector<DxfTag> tags;
};

// Where a record of a large section stands in the file.
struct DxfRecordRef {
    const std::wstring* type = nullptr;  // one text per record type of the file
    int line = 0;                        // line of its "0" group
    size_t offset = 0;                   // first byte after its "0" value line
};

struct ARXHOST_API DxfDrawingFile {
    std::map<std::wstring, std::vector<DxfTag>> header;   // variable -> its value tags
    std::vector<std::wstring> headerOrder;                // the variables as the file lists them
    std::vector<DxfRecord> classes, tables;
    std::vector<DxfRecordRef> blocks, entities, objects;

    // The record's type and tags into record (whose buffers are reused).
    // The file's bytes must be those split. A damaged value found here (the
    // split only checked the lines) stops the reader: see failed().
    const DxfRecord& load(const DxfRecordRef& ref, DxfRecord& record) const;
    bool failed() const { return reader && reader->failed(); }

    std::set<std::wstring> types;
    std::unique_ptr<DxfTagReader> reader;  // over the file's bytes

    // Told, while the file is read front to back, that the bytes before an
    // offset are not needed for now (a mapped file lets their pages go; they
    // come back from the file if a record there is read again).
    std::function<void(size_t)> releaseBefore;
    // Calls releaseBefore when the reading has gone far enough past the last call.
    void passed(size_t offset) const;
    mutable size_t released = 0;
};

// Reads the tags into sections. False, with a message naming the line, for a
// damaged tag, a section that does not end, or groups outside any record.
// Sections other than the six are skipped; a missing EOF is tolerated. The
// bytes must outlive the file.
ARXHOST_API bool dxfSplitSections(std::string_view content, DxfDrawingFile& file, std::wstring& error);

// A text without the blanks around it.
ARXHOST_API std::wstring dxfTrimmed(const std::wstring& text);
