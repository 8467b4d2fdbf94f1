// A drawing file read as its sections and records, front to back and once:
// the header variables, and per section the records ("0 <type>" and the tags
// up to the next "0"), one at a time, so the tags of a whole drawing are
// never held at once. Only the structure is checked here.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "db/dxfItemStream.h"
#include "db/dxfTagReader.h"

// A record of the file: its type (the "0" line) and the tags up to the next "0".
struct DxfRecord {
    std::wstring type;
    int line = 0;
    std::vector<DxfTag> tags;
    // The file's texts of number values not yet settled (see
    // DxfTagReader::setNumberTexts): dxfSettleNumberTexts(tags, numberTexts).
    std::string numberTexts;
    // Tags of earlier, longer records, kept for their text buffers.
    std::vector<DxfTag> spare;
};

class ARXHOST_API DxfSectionReader {
public:
    explicit DxfSectionReader(DxfTagReader& reader) : m_reader(reader) {}
    DxfSectionReader(const DxfSectionReader&) = delete;
    DxfSectionReader& operator=(const DxfSectionReader&) = delete;

    // Steps to the next section ("0 SECTION", "2 <name>") and answers its
    // name, without blanks. False at the end of the drawing (its EOF record,
    // or the end of the input: a missing EOF is tolerated) and on an error.
    // The section before must have been read to its end.
    bool nextSection(std::wstring& name);
    // The HEADER section's variables (variable -> its value tags, and the
    // variables in the file's order with the lines of their 9 groups), read
    // to its end.
    bool readHeader(std::map<std::wstring, std::vector<DxfTag>>& header, std::vector<std::wstring>& order,
                    std::vector<int>* lines = nullptr);
    // The next record of the section into record (its buffers reused). With
    // settleLater the number texts wait in record.numberTexts. False at the
    // section's ENDSEC and on an error.
    bool nextRecord(DxfRecord& record, bool settleLater = false);
    // Hands a record back (its contents are swapped out of record): the next
    // call to nextRecord answers it again. One record at a time.
    void pushBack(DxfRecord& record);
    // Reads the rest of the section and lets it go.
    bool skipSection();

    bool failed() const { return !m_error.empty() || m_reader.failed(); }
    // Records dropped on the way, each "line 12: ...": a record whose "0"
    // line is missing, found where its head begins (DxfRecordStartFinder):
    // no type reads it, and taken into the record before, its groups would
    // overwrite that record's.
    const std::vector<std::wstring>& notes() const { return m_notes; }
    // The first fault, "line 12: ..."
    const std::wstring& error() const { return m_error.empty() ? m_reader.error() : m_error; }

private:
    bool failAt(int line, const std::wstring& what);
    // Reads the "0" tag that starts a record or ends the section.
    bool nextStart();
    // Notes a record whose own "0" line is missing, its first group at line;
    // its groups are dropped.
    void noteRecordWithoutType(int line);

    DxfTagReader& m_reader;
    std::wstring m_error;
    std::wstring m_name;    // of the section being read
    bool m_open = false;    // a section is being read
    DxfTag m_start;         // its next "0" tag, read ahead
    bool m_haveStart = false;
    DxfRecord m_returned;   // a record handed back
    bool m_haveReturned = false;
    std::vector<std::wstring> m_notes;
};

// Where a record begins within the groups of the one before, when its "0"
// line is missing: at a second entity or table record marker (100
// AcDbEntity, AcDbSymbolTableRecord), at a second handle followed by an owner
// or 102 group (a record's head; a SORTENTSTABLE's handles are followed by
// 331), or at a handle or marker among extended data, which hold neither.
// What stands before a marker of a record's head (owner, 102 groups, one
// handle) begins the record with it. Fed the groups of a record one by one.
class DxfRecordStartFinder {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    explicit DxfRecordStartFinder(const std::wstring& recordType);
    // The index of the group (of the tags fed so far, the last one included)
    // where another record begins, or kNone.
    // Most groups can show nothing: they are told apart at once.
    size_t feed(const std::vector<DxfTag>& tags, size_t last) {
        const int code = tags[last].code;
        // Between the handle (5) and the marker (100) stands none of them.
        if (code > DxfCode::kHandle && code < DxfCode::kSubclass) return kNone;
        if (code != m_handleCode && code != DxfCode::kSubclass && code != DxfCode::kSoftPointer &&
            code != DxfCode::kControl && code != DxfCode::kXDataStart)
            return kNone;
        return feedTelling(tags, last);
    }

private:
    size_t feedTelling(const std::vector<DxfTag>& tags, size_t last);
    size_t headStart(const std::vector<DxfTag>& tags, size_t marker) const;
    int m_handleCode;
    int m_handles = 0;
    bool m_marker = false;
    bool m_xdata = false;
};

// A text without the blanks around it.
ARXHOST_API std::wstring dxfTrimmed(const std::wstring& text);
