// The fixture of database tests: the host fixture plus a fresh working
// drawing for every test, and helpers that fill its tables.
#pragma once
#include <string>

#include "db/db.h"
#include "testing/hostFixture.h"

class DbFixture : public HostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    AcDbDatabase* db() const { return acdbHostApplicationServices()->workingDatabase(); }

    // Records appended at the end of their table (table order is append order).
    AcDbObjectId addLinetype(const std::wstring& name, const std::wstring& description = L"");
    AcDbObjectId addLayer(const std::wstring& name, Adesk::UInt16 colorIndex = 7,
                          const std::wstring& linetype = L"Continuous");
    AcDbObjectId addTextStyle(const std::wstring& name, double textSize = 0.0, const std::wstring& font = L"txt");
    // Appends the entity to model space and closes it; null id on failure (the entity is deleted).
    AcDbObjectId appendEntity(AcDbEntity* entity);
    // The entities model space of the working drawing shows (erased ones left out).
    static int modelSpaceEntities();
    // The names of a table's records in table order.
    std::wstring tableNames(AcDbObjectId tableId) const;
    static std::wstring handleText(AcDbObjectId id);

    // Writes the DXF text to a scratch file of that name and opens it as the working drawing.
    void openDxfText(const std::string& content, const std::string& fileName = "drawing.dxf");
    // The working drawing as the DXF text a save writes.
    static std::string savedDxf();
    // How often `what` stands in `text`.
    static size_t occurrences(const std::string& text, const std::string& what);
};
