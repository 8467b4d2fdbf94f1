// Records of a drawing file that no class of this session reads: objects and
// entities of classes that are not loaded, and table records the host keeps
// no table for. They keep their tags as read and are written back unchanged
// (with their current handle and owner), so opening and saving a drawing
// loses nothing. Copies and undo file the tags through the DWG filer.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "db/dbentity.h"
#include "db/dbobject.h"
#include "db/dxfTag.h"

class DxfTagWriter;

// The CLASSES entry of a class as a drawing file lists it.
struct DxfClassInfo {
    std::wstring dxfName;
    std::wstring className;
    std::wstring appName;
    Adesk::Int32 proxyFlags = 0;
    bool wasAProxy = false;
    bool isEntity = false;
    bool known() const { return !dxfName.empty(); }
};

// What a raw record keeps: its record type (the "0" line), the tags of its
// own data (extended data live with the object as usual) and its class entry.
struct ARXHOST_API DxfRawData {
    std::wstring type;
    std::vector<DxfTag> tags;
    DxfClassInfo classInfo;
    // The records that belong to this one in the file (a POLYLINE's VERTEX
    // records and SEQEND, an INSERT's ATTRIB records and SEQEND): the entity
    // is all of them, so it is selected, copied and erased whole.
    std::vector<DxfRawData> followers;

    // "0 <type>", then the tags; group 5 carries the handle given and the
    // first 330 the owner's handle (when the record had them).
    // An entity of model space is written without a group 67 that puts it
    // in paper space (a BLOCK of model space may hold one), or the next
    // reading would move it there.
    bool write(DxfTagWriter& writer, const AcDbHandle& handle, const AcDbHandle& owner,
               bool inModelSpace = false) const;
    // The followers, each under a handle of newHandle and owned by this record.
    bool writeFollowers(DxfTagWriter& writer, const AcDbHandle& handle,
                        const std::function<AcDbHandle()>& newHandle) const;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    // The owner's handle in the record's first 330 group (0 when none).
    uint64_t ownerHandle() const;
    // The value of the first group with this code, or null.
    const DxfTag* find(int code) const;
};

class ARXHOST_API DxfRawObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(DxfRawObject);
    DxfRawObject();
    const DxfRawData& raw() const { return m_raw; }
    void setRaw(DxfRawData raw) { assertWriteEnabled(); m_raw = std::move(raw); }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    DxfRawData m_raw;
};

class ARXHOST_API DxfRawEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DxfRawEntity);
    DxfRawEntity();
    const DxfRawData& raw() const { return m_raw; }
    void setRaw(DxfRawData raw) { assertWriteEnabled(); m_raw = std::move(raw); }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    DxfRawData m_raw;
};

// The group that holds a record's own handle: 105 in a DIMSTYLE record
// (where group 5 is a block name), 5 in every other.
ARXHOST_API int dxfHandleCode(const std::wstring& recordType);

// Where a record's tags name its owner: the first 330 outside a 102 group
// and before the first subclass marker (tags.size() when none).
ARXHOST_API size_t dxfOwnerTagIndex(const std::vector<DxfTag>& tags, size_t end);

// A raw record holding what the object's dxfOutFields writes, with the record
// type and class entry of its class; outside any database, without the
// extended data (they stay with whoever moves the object). Null when the
// object cannot be written. The object must be open for read. A host that
// must let go of an object whose class code leaves the process can keep this
// in its place, so a drawing saved later still holds the object's record.
ARXHOST_API AcDbObject* dxfRawCopyOf(const AcDbObject* obj);

// The raw data of an object, or null when it is not a raw record.
ARXHOST_API const DxfRawData* dxfRawDataOf(const AcDbObject* obj);
