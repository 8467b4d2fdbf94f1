// Names of a drawing file's structure: sections, tables, the record types of
// the host's own classes and the header variables. Shared by the drawing
// writer and reader so both agree on every name.
#pragma once
#include <string>
#include "rx/rxobject.h"

namespace DxfNames {
constexpr const ACHAR* kSection = ACRX_T("SECTION");
constexpr const ACHAR* kEndSection = ACRX_T("ENDSEC");
constexpr const ACHAR* kEof = ACRX_T("EOF");
constexpr const ACHAR* kHeader = ACRX_T("HEADER");
constexpr const ACHAR* kClasses = ACRX_T("CLASSES");
constexpr const ACHAR* kTables = ACRX_T("TABLES");
constexpr const ACHAR* kBlocks = ACRX_T("BLOCKS");
constexpr const ACHAR* kEntities = ACRX_T("ENTITIES");
constexpr const ACHAR* kObjects = ACRX_T("OBJECTS");
constexpr const ACHAR* kClass = ACRX_T("CLASS");
constexpr const ACHAR* kTable = ACRX_T("TABLE");
constexpr const ACHAR* kEndTable = ACRX_T("ENDTAB");
constexpr const ACHAR* kBlock = ACRX_T("BLOCK");
constexpr const ACHAR* kEndBlock = ACRX_T("ENDBLK");

// The file's version: the text form of the newest drawing format.
constexpr const ACHAR* kAcadVer = ACRX_T("AC1032");
constexpr const ACHAR* kCodePage = ACRX_T("ANSI_1252");
}  // namespace DxfNames

// Whether a record type or name is the given one (a literal): the lengths
// are compared first, which settles most cases, and the characters in
// place, without a call.
template <size_t N>
inline bool dxfIsName(const std::wstring& text, const ACHAR (&name)[N]) {
    if (text.size() != N - 1) return false;
    const ACHAR* t = text.data();
    for (size_t i = 0; i + 1 < N; ++i)
        if (t[i] != name[i]) return false;
    return true;
}

// The header variables the host reads and writes itself; a file's other
// header variables are kept as they were read and written after these.
extern const ACHAR* const kDxfHostHeaderVariables[11];
bool dxfIsHostHeaderVariable(const std::wstring& name);
// The record type under which a drawing keeps the header variables it does not know.
constexpr const ACHAR* kDxfKeptHeaderType = ACRX_T("$HEADER");

// The tables a standard reader expects, in the order it expects them. The
// host keeps five of them; the other four are written empty (or as they were
// read, when a file brought records for them).
struct DxfTableKind {
    const ACHAR* tableName;   // group 2 of the TABLE record
    const ACHAR* recordType;  // group 0 of its records
    const ACHAR* recordClass; // the host's record class, or null when the host keeps no such table
};
extern const DxfTableKind kDxfTables[9];

// The record type of a host class ("DICTIONARY" for AcDbDictionary), or
// null when the class is not one of the host's filed classes.
const ACHAR* dxfHostRecordType(const AcRxClass* cls);
// The host class of a record type, or null.
AcRxClass* dxfHostClassOfRecord(const ACHAR* recordType);
// Whether objects of the class need an entry in CLASSES (classes of modules).
bool dxfIsCustomClass(const AcRxClass* cls);
