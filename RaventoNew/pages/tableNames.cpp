/*
 * Walks a symbol table of the working drawing and collects its record names. One template serves
 * linetypes and text styles, told apart by the table type and the getter passed in.
 */
#include "RaventoNew/pages/tableNames.h"

#include "db/db.h"
#include "ut/acutprint.h"

namespace {

template <typename Table, typename Iterator>
std::vector<CString> namesOf(Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode))
{
    std::vector<CString> names;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    Table* table = nullptr;
    if (!db || (db->*open)(table, AcDb::kForRead) != Acad::eOk)
        return names;
    Iterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbSymbolTableRecord* record = nullptr;
            // A record that cannot be opened is left out; continue still runs the loop's step, so
            // the walk goes on.
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk)
                continue;
            names.push_back(record->name() ? record->name() : L"");
            record->close();
        }
        // newIterator hands the iterator over to its caller, so it is freed here.
        delete it;
    }
    table->close();
    return names;
}

}  // namespace

std::vector<CString> linetypeNamesOfDrawing()
{
    return namesOf<AcDbLinetypeTable, AcDbLinetypeTableIterator>(&AcDbDatabase::getLinetypeTable);
}

std::vector<CString> textStyleNamesOfDrawing()
{
    return namesOf<AcDbTextStyleTable, AcDbTextStyleTableIterator>(&AcDbDatabase::getTextStyleTable);
}

void printLinetypeNames()
{
    for (const CString& name : linetypeNamesOfDrawing())
        acutPrintf(L"\n  Linetype name is:  %s", (const wchar_t*)name);
}
