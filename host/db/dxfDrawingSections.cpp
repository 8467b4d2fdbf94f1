#include "db/dxfDrawingSections.h"

#include "db/dxfDrawingNames.h"
#include "ut/acutprint.h"

namespace {
enum class Section { Header, Classes, Tables, Blocks, Entities, Objects, Other };

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The text of a "0" or "2" group without blanks, without a copy when it has none.
const std::wstring& trimmedOf(const std::wstring& text, std::wstring& scratch) {
    if (text.empty() || (!blank(text.front()) && !blank(text.back()))) return text;
    scratch = dxfTrimmed(text);
    return scratch;
}
}  // namespace

std::wstring dxfTrimmed(const std::wstring& s) {
    size_t b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return std::wstring();
    size_t e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

void DxfDrawingFile::passed(size_t offset) const {
    constexpr size_t kStep = 32u << 20;
    if (!releaseBefore) return;
    // A step back (the named-object dictionary is read first, from the end)
    // starts the count again from there.
    if (offset < released) released = offset;
    if (offset < released + kStep) return;
    released = offset - (1u << 20);
    releaseBefore(released);
}

const DxfRecord& DxfDrawingFile::load(const DxfRecordRef& ref, DxfRecord& record) const {
    passed(ref.offset);
    record.type = ref.type ? *ref.type : std::wstring();
    record.line = ref.line;
    size_t n = 0;
    if (reader) {
        // The record's "0" group takes two lines; its tags follow.
        reader->seek(ref.offset, ref.line + 1);
        for (;;) {
            if (n == record.tags.size()) record.tags.emplace_back();
            if (!reader->next(record.tags[n]) || record.tags[n].code == 0) break;
            ++n;
        }
    }
    record.tags.resize(n);
    return record;
}

static bool splitSections(std::string_view content, DxfDrawingFile& file, std::wstring& error, bool skim) {
    file.reader = std::make_unique<DxfTagReader>(content);
    DxfTagReader& reader = *file.reader;
    DxfTag t;
    std::wstring scratch;
    auto failAt = [&](int line, const std::wstring& what) {
        error = hostFormat(L"line %d: %ls", line, what.c_str());
        return false;
    };
    for (;;) {
        if (!reader.next(t)) {
            if (reader.failed()) { error = reader.error(); return false; }
            return true;  // no EOF record: the sections read are the drawing
        }
        const std::wstring& value = trimmedOf(t.text, scratch);
        if (t.code == 0 && value == DxfNames::kEof) return true;
        if (t.code != 0 || value != DxfNames::kSection)
            return failAt(t.line, L"expected a SECTION, found group " + std::to_wstring(t.code) + L" \"" + t.text + L"\"");
        int sectionLine = t.line;
        if (!reader.next(t) || t.code != 2) {
            if (reader.failed()) { error = reader.error(); return false; }
            return failAt(sectionLine, L"a SECTION without its name");
        }
        std::wstring name = dxfTrimmed(t.text);
        Section s = name == DxfNames::kHeader ? Section::Header
                  : name == DxfNames::kClasses ? Section::Classes
                  : name == DxfNames::kTables ? Section::Tables
                  : name == DxfNames::kBlocks ? Section::Blocks
                  : name == DxfNames::kEntities ? Section::Entities
                  : name == DxfNames::kObjects ? Section::Objects : Section::Other;
        std::vector<DxfRecord>* records = s == Section::Classes ? &file.classes
                                     : s == Section::Tables ? &file.tables : nullptr;
        std::vector<DxfRecordRef>* refs = s == Section::Blocks ? &file.blocks
                                     : s == Section::Entities ? &file.entities
                                     : s == Section::Objects ? &file.objects : nullptr;
        // The records of the large sections are read again (and their values
        // checked) when their objects are made.
        reader.setSkimming(skim && refs != nullptr);
        std::wstring variable;
        bool closed = false;
        bool inRecord = false;
        while (reader.next(t)) {
            if (t.code == 0) {
                const std::wstring& type = trimmedOf(t.text, scratch);
                if (type == DxfNames::kEndSection) { closed = true; break; }
                if (type == DxfNames::kSection || type == DxfNames::kEof)
                    return failAt(t.line, L"section " + name + L" does not end (no ENDSEC)");
            }
            if (s == Section::Header) {
                if (t.code == 9) {
                    variable = dxfTrimmed(t.text);
                    if (!file.header.count(variable)) file.headerOrder.push_back(variable);
                    file.header[variable].clear();
                }
                else if (!variable.empty()) file.header[variable].push_back(t);
                continue;
            }
            if (!records && !refs) continue;  // a section this host does not keep
            if (t.code == 0) {
                inRecord = true;
                if (records) {
                    DxfRecord r;
                    r.type = trimmedOf(t.text, scratch);
                    r.line = t.line;
                    records->push_back(std::move(r));
                } else {
                    DxfRecordRef r;
                    r.type = &*file.types.insert(trimmedOf(t.text, scratch)).first;
                    r.line = t.line;
                    r.offset = reader.offset();
                    refs->push_back(r);
                    file.passed(r.offset);
                }
            } else if (!inRecord) {
                return failAt(t.line, L"group " + std::to_wstring(t.code) + L" outside any record in " + name);
            } else if (records) {
                records->back().tags.push_back(t);
            }
        }
        reader.setSkimming(false);
        if (reader.failed()) { error = reader.error(); return false; }
        if (!closed) return failAt(reader.line(), L"section " + name + L" does not end (no ENDSEC)");
    }
}

bool dxfSplitSections(std::string_view content, DxfDrawingFile& file, std::wstring& error) {
    bool ok = splitSections(content, file, error, true);
    if (!ok) {
        // The fault worth reporting is the first in the file, which may lie in
        // a value the skimming did not look at: read it again, all of it.
        DxfDrawingFile full;
        full.releaseBefore = file.releaseBefore;
        std::wstring first;
        if (!splitSections(content, full, first, false)) error = first;
        file = std::move(full);
    }
    // The records are read again from the front.
    if (file.releaseBefore && file.released) file.releaseBefore(content.size());
    file.released = 0;
    return ok;
}
