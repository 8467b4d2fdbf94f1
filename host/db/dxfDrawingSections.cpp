/*
 * Splits the tags of a DxfTagReader into sections and records, with one group of lookahead held in
 * m_start. nextSection opens a section; readHeader, nextRecord or skipSection then runs it to its
 * ENDSEC, which clears m_open, before nextSection is called again. Records that nextRecord reads
 * from the file pass through a fresh DxfRecordStartFinder, which shows where a record lacking its
 * "0" line was swallowed, so that the tail can be cut off with a note. The first fault stays in
 * m_error, and nextSection then refuses to go on.
 */
#include "db/dxfDrawingSections.h"

#include "db/dxfDrawingNames.h"
#include "db/dxfItemStream.h"
#include "db/dxfRawRecord.h"
#include "ut/acutprint.h"

namespace {
bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The text of a "0" or "2" group without blanks, in place.
void trimInPlace(std::wstring& text) {
    // Text with no blank at either end returns untouched, without building a new string.
    if (text.empty() || (!blank(text.front()) && !blank(text.back()))) return;
    text = dxfTrimmed(text);
}
}  // namespace

std::wstring dxfTrimmed(const std::wstring& s) {
    size_t b = s.find_first_not_of(L" \t");
    // For empty or all-blank text b is npos, and substr(npos) would throw.
    if (b == std::wstring::npos) return std::wstring();
    size_t e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

DxfRecordStartFinder::DxfRecordStartFinder(const std::wstring& recordType) : m_handleCode(dxfHandleCode(recordType)) {}

// Walks back from a marker over the owner, 102 groups and at most one handle. With handle code 5,
// groups 8, 5, 330, 100 and the marker at index 3 give 1: the 8 stops the walk. A second handle
// stops it too, as it belongs to the record before.
size_t DxfRecordStartFinder::headStart(const std::vector<DxfTag>& tags, size_t marker) const {
    size_t start = marker;
    bool handle = false;
    while (start > 0) {
        const int code = tags[start - 1].code;
        if (code == m_handleCode && !handle) handle = true;
        else if (code != DxfCode::kSoftPointer && code != DxfCode::kHardOwner && code != DxfCode::kControl) break;
        --start;
    }
    return start;
}

size_t DxfRecordStartFinder::feedTelling(const std::vector<DxfTag>& tags, size_t last) {
    const DxfTag& t = tags[last];
    if (t.code == DxfCode::kXDataStart) m_xdata = true;
    if (t.code == m_handleCode) {
        ++m_handles;
        return m_xdata ? last : kNone;
    }
    // The handle alone proves nothing, so the answer waits for the group after it and points back
    // to the handle. Two handles counted before this group also mean that last - 1 is a valid
    // index.
    if ((t.code == DxfCode::kSoftPointer || t.code == DxfCode::kControl) && !m_xdata && m_handles > 1 &&
        tags[last - 1].code == m_handleCode)
        return last - 1;
    if (t.code != DxfCode::kSubclass) return kNone;
    if (m_xdata) return headStart(tags, last);
    if (!dxfIsName(t.text, L"AcDbEntity") && !dxfIsName(t.text, L"AcDbSymbolTableRecord")) return kNone;
    // The first such marker is the record's own; only the next one shows another record.
    if (!m_marker) {
        m_marker = true;
        return kNone;
    }
    return headStart(tags, last);
}

void DxfSectionReader::noteRecordWithoutType(int line) {
    m_notes.push_back(hostFormat(L"line %d: a record without its \"0\" line begins here (its handle or marker shows it); "
                                 L"it is dropped, as no save could write it under a type",
                                 line));
}

// Keeps the first message, and leaves m_error empty when the reader itself failed, so error()
// answers the reader's text. The result is false so that callers can return it directly.
bool DxfSectionReader::failAt(int line, const std::wstring& what) {
    if (m_error.empty() && !m_reader.failed()) m_error = hostFormat(L"line %d: %ls", line, what.c_str());
    return false;
}

bool DxfSectionReader::nextSection(std::wstring& name) {
    m_open = false;
    m_haveStart = false;
    // A record handed back but not fetched again is dropped here; otherwise it would come out as
    // the first record of the new section.
    m_haveReturned = false;
    DxfTag& t = m_start;
    if (failed()) return false;
    if (!m_reader.next(t)) return false;  // no EOF record: the sections read are the drawing
    trimInPlace(t.text);
    if (t.code == 0 && t.text == DxfNames::kEof) return false;
    if (t.code != 0 || t.text != DxfNames::kSection)
        return failAt(t.line, L"expected a SECTION, found group " + std::to_wstring(t.code) + L" \"" + t.text + L"\"");
    // t is m_start itself, and the next read overwrites its line.
    int sectionLine = t.line;
    if (!m_reader.next(t) || t.code != 2) return failAt(sectionLine, L"a SECTION without its name");
    name = dxfTrimmed(t.text);
    m_name = name;
    m_open = true;
    return true;
}

// Reads one group ahead, whatever its code, and answers the same one until a caller clears
// m_haveStart to consume it.
bool DxfSectionReader::nextStart() {
    if (m_haveStart) return true;
    if (!m_reader.next(m_start)) {
        if (!m_reader.failed()) failAt(m_reader.line(), L"section " + m_name + L" does not end (no ENDSEC)");
        return false;
    }
    if (m_start.code == 0) trimInPlace(m_start.text);
    m_haveStart = true;
    return true;
}

bool DxfSectionReader::readHeader(std::map<std::wstring, std::vector<DxfTag>>& header,
                                  std::vector<std::wstring>& order, std::vector<int>* lines) {
    std::wstring variable;
    while (m_open && nextStart()) {
        m_haveStart = false;
        const DxfTag& t = m_start;
        if (t.code == 0) {
            if (t.text == DxfNames::kEndSection) {
                m_open = false;
                return true;
            }
            if (t.text == DxfNames::kSection || t.text == DxfNames::kEof)
                return failAt(t.line, L"section " + m_name + L" does not end (no ENDSEC)");
        }
        if (t.code == 9) {
            variable = dxfTrimmed(t.text);
            // A repeated variable keeps its first place and line, while its values are cleared
            // below, so the last occurrence wins. order and lines grow together and share their
            // indexes.
            if (!header.count(variable)) {
                order.push_back(variable);
                if (lines) lines->push_back(t.line);
            }
            header[variable].clear();
        } else if (!variable.empty()) {
            header[variable].push_back(t);
        }
    }
    return false;
}

bool DxfSectionReader::nextRecord(DxfRecord& record, bool settleLater) {
    if (m_haveReturned) {
        std::swap(record.type, m_returned.type);
        std::swap(record.line, m_returned.line);
        std::swap(record.tags, m_returned.tags);
        std::swap(record.numberTexts, m_returned.numberTexts);
        m_haveReturned = false;
        return true;
    }
    if (!m_open || !nextStart()) return false;
    m_haveStart = false;
    if (m_start.code != 0)
        return failAt(m_start.line, L"group " + std::to_wstring(m_start.code) + L" outside any record in " + m_name);
    // Views of the names: most types differ in length, which is compared first.
    static constexpr std::wstring_view kEnd(DxfNames::kEndSection), kSection(DxfNames::kSection), kEof(DxfNames::kEof);
    const std::wstring_view type(m_start.text);
    if (type == kEnd) {
        m_open = false;
        return false;
    }
    if (type == kSection || type == kEof)
        return failAt(m_start.line, L"section " + m_name + L" does not end (no ENDSEC)");
    // type is a view of m_start.text and must not be used after this swap. The record's old buffer
    // goes to m_start for the next read.
    record.type.swap(m_start.text);
    record.line = m_start.line;
    record.numberTexts.clear();
    m_reader.setNumberTexts(settleLater ? &record.numberTexts : nullptr);
    std::vector<DxfTag>& tags = record.tags;
    // The groups up to the next "0" line, which is the next record's start.
    m_haveStart = m_reader.nextGroups(tags, record.spare, m_start);
    // The reader must not keep a pointer into the caller's record after this call.
    m_reader.setNumberTexts(nullptr);
    if (m_haveStart) trimInPlace(m_start.text);
    DxfRecordStartFinder starts(record.type);
    for (size_t i = 0; i < tags.size(); ++i) {
        const size_t other = starts.feed(tags, i);
        if (other == DxfRecordStartFinder::kNone) continue;
        // Another record's groups, up to that "0" line: they are not this record's.
        noteRecordWithoutType(tags[other].line);
        // With 9 tags and other at 6, tags 8, 7 and 6 move to spare and 0 to 5 stay. The note
        // above needs tags[other], so it comes first.
        while (tags.size() > other) {
            record.spare.push_back(std::move(tags.back()));
            tags.pop_back();
        }
        break;
    }
    if (m_reader.failed()) return false;
    if (!m_haveStart) return failAt(m_reader.line(), L"section " + m_name + L" does not end (no ENDSEC)");
    return true;
}

// The swap leaves whatever m_returned held in record, so the caller must not read record
// afterwards as if it were unchanged.
void DxfSectionReader::pushBack(DxfRecord& record) {
    std::swap(record.type, m_returned.type);
    std::swap(record.line, m_returned.line);
    std::swap(record.tags, m_returned.tags);
    std::swap(record.numberTexts, m_returned.numberTexts);
    m_haveReturned = true;
}

bool DxfSectionReader::skipSection() {
    while (m_open && nextStart()) {
        m_haveStart = false;
        if (m_start.code != 0) continue;
        if (m_start.text == DxfNames::kEndSection) {
            m_open = false;
            return true;
        }
        if (m_start.text == DxfNames::kSection || m_start.text == DxfNames::kEof)
            return failAt(m_start.line, L"section " + m_name + L" does not end (no ENDSEC)");
    }
    // Reached with no section open, which is no error, or after nextStart failed, which has left
    // an error behind.
    return !failed();
}
