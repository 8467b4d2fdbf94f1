#include "db/dxfDrawingSections.h"

#include "db/dxfDrawingNames.h"
#include "ut/acutprint.h"

namespace {
enum class Section { Header, Classes, Tables, Blocks, Entities, Objects, Other };
}  // namespace

std::wstring dxfTrimmed(const std::wstring& s) {
    size_t b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return std::wstring();
    size_t e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

bool dxfSplitSections(DxfTagReader& reader, DxfDrawingFile& file, std::wstring& error) {
    DxfTag t;
    auto failAt = [&](int line, const std::wstring& what) {
        error = hostFormat(L"line %d: %ls", line, what.c_str());
        return false;
    };
    for (;;) {
        if (!reader.next(t)) {
            if (reader.failed()) { error = reader.error(); return false; }
            return true;  // no EOF record: the sections read are the drawing
        }
        std::wstring value = dxfTrimmed(t.text);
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
                                     : s == Section::Tables ? &file.tables
                                     : s == Section::Blocks ? &file.blocks
                                     : s == Section::Entities ? &file.entities
                                     : s == Section::Objects ? &file.objects : nullptr;
        std::wstring variable;
        bool closed = false;
        while (reader.next(t)) {
            if (t.code == 0 && dxfTrimmed(t.text) == DxfNames::kEndSection) { closed = true; break; }
            if (t.code == 0 && (dxfTrimmed(t.text) == DxfNames::kSection || dxfTrimmed(t.text) == DxfNames::kEof))
                return failAt(t.line, L"section " + name + L" does not end (no ENDSEC)");
            if (s == Section::Header) {
                if (t.code == 9) {
                    variable = dxfTrimmed(t.text);
                    if (!file.header.count(variable)) file.headerOrder.push_back(variable);
                    file.header[variable].clear();
                }
                else if (!variable.empty()) file.header[variable].push_back(t);
                continue;
            }
            if (!records) continue;  // a section this host does not keep
            if (t.code == 0) {
                DxfRecord r;
                r.type = dxfTrimmed(t.text);
                r.line = t.line;
                records->push_back(std::move(r));
            } else if (records->empty()) {
                return failAt(t.line, L"group " + std::to_wstring(t.code) + L" outside any record in " + name);
            } else {
                records->back().tags.push_back(t);
            }
        }
        if (reader.failed()) { error = reader.error(); return false; }
        if (!closed) return failAt(reader.line(), L"section " + name + L" does not end (no ENDSEC)");
    }
}

