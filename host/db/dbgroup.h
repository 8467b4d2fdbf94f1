// AcDbGroup: a named set of entities, an entry of the drawing's group
// dictionary ("ACAD_GROUP" in the named-object dictionary; the key is the
// group's name).
#pragma once
#include <string>

#include "db/dbobject.h"

class AcDbEntity;

class ARXHOST_API AcDbGroup : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbGroup);
    explicit AcDbGroup(const ACHAR* description = nullptr, bool selectable = true);

    // The group's key in the group dictionary ("" outside it).
    const ACHAR* name() const;
    const ACHAR* description() const { return m_description.c_str(); }
    Acad::ErrorStatus setDescription(const ACHAR* text);
    bool isSelectable() const { return m_selectable; }
    Acad::ErrorStatus setSelectable(bool selectable);

    // Entities of the group's database; an id already in the group is refused
    // (eAlreadyInGroup as eDuplicateKey), one of another database too.
    Acad::ErrorStatus append(AcDbObjectId id);
    Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus remove(AcDbObjectId id);
    Acad::ErrorStatus clear();
    bool has(const AcDbEntity* entity) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 numEntities() const;
    Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;  // without erased members
    // Puts every member on the layer (members that cannot be opened are skipped).
    Acad::ErrorStatus setLayer(const ACHAR* layerName);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbGroup": 300 description, 70 unnamed (0), 71 selectable, 340 each member.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    std::wstring m_description;
    bool m_selectable = true;
    AcDbObjectIdArray m_members;
    mutable std::wstring m_name;
};

// The group dictionary of the database (made when missing, for write).
ARXHOST_API Acad::ErrorStatus hostGetGroupDictionary(AcDbDatabase* db, class AcDbDictionary*& dict, AcDb::OpenMode mode);
