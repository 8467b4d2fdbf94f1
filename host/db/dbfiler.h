// The two filer interfaces through which objects file their data: the binary
// DWG filer (files, copies, undo, clones) and the DXF filer (drawing files in
// text form, implemented on the DXF tag reader and writer).
#pragma once
#include "db/dbid.h"
#include "rx/rxobject.h"

class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;

// Every read answers the filer's status after the read; once a read failed,
// the status stays failed and later reads do nothing but answer it, leaving
// their outputs at a defined value (0, null, an empty text).
class ARXHOST_API AcDbDwgFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDwgFiler);
    ~AcDbDwgFiler() override;

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
    virtual void resetFilerStatus() = 0;
    // The database whose objects are filed (the destination while reading a clone).
    virtual AcDbDatabase* database() const = 0;

    virtual Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* id) = 0;
    virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* id) = 0;
    virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus readHardPointerId(AcDbObjectId* id) = 0;
    virtual Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus readSoftPointerId(AcDbObjectId* id) = 0;
    virtual Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& id) = 0;

    // A text read is allocated with acutNewString; the caller frees it with acutDelString.
    virtual Acad::ErrorStatus readString(ACHAR** text) = 0;
    virtual Acad::ErrorStatus writeString(const ACHAR* text) = 0;
    // A chunk read is allocated with malloc, as a result buffer's binary data
    // is; the caller frees it with free() (or acutRelRb with its result buffer).
    virtual Acad::ErrorStatus readBChunk(ads_binary* chunk) = 0;
    virtual Acad::ErrorStatus writeBChunk(const ads_binary& chunk) = 0;
    virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) = 0;
    virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) = 0;

    virtual Acad::ErrorStatus readInt64(Adesk::Int64* value) = 0;
    virtual Acad::ErrorStatus writeInt64(Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus readInt32(Adesk::Int32* value) = 0;
    virtual Acad::ErrorStatus writeInt32(Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus readInt16(Adesk::Int16* value) = 0;
    virtual Acad::ErrorStatus writeInt16(Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus readInt8(Adesk::Int8* value) = 0;
    virtual Acad::ErrorStatus writeInt8(Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* value) = 0;
    virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) = 0;
    virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* value) = 0;
    virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) = 0;
    virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* value) = 0;
    virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) = 0;
    virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* value) = 0;
    virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) = 0;
    virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* value) = 0;
    virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean value) = 0;
    virtual Acad::ErrorStatus readBool(bool* value) = 0;
    virtual Acad::ErrorStatus writeBool(bool value) = 0;
    virtual Acad::ErrorStatus readDouble(double* value) = 0;
    virtual Acad::ErrorStatus writeDouble(double value) = 0;
    virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* value) = 0;
    virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) = 0;
    virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* value) = 0;
    virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) = 0;
    virtual Acad::ErrorStatus readVector2d(AcGeVector2d* value) = 0;
    virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) = 0;
    virtual Acad::ErrorStatus readVector3d(AcGeVector3d* value) = 0;
    virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) = 0;
    // Raw bytes. Consecutive writes form one run that reads may split differently.
    virtual Acad::ErrorStatus readBytes(void* buffer, Adesk::ULongPtr length) = 0;
    virtual Acad::ErrorStatus writeBytes(const void* buffer, Adesk::ULongPtr length) = 0;
    // Addresses are meaningful only within the process (copies, undo, clones).
    virtual Acad::ErrorStatus readAddress(void** address) = 0;
    virtual Acad::ErrorStatus writeAddress(const void* address) = 0;

    // Position in the filer's data (item boundaries of this host's stream).
    virtual Adesk::Int64 tell() const = 0;
    virtual Acad::ErrorStatus seek(Adesk::Int64 offset, int method) = 0;  // method: 0 from start, 1 from here, 2 from end
};

// The DXF filer: group-code/value items in sequence. Reading moves through
// one object's data; the object's data ends before the next group 0 (the
// next object) or 1001 (its extended data), where readItem answers
// eEndOfObject without failing the filer.
//
// Texts in read items (RTSTR kinds) are owned by the filer and stay valid
// until the next read; copy what you keep.
class ARXHOST_API AcDbDxfFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDxfFiler);
    ~AcDbDxfFiler() override;

    virtual int rewindFiler() = 0;
    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
    virtual void resetFilerStatus() = 0;
    virtual AcDbDatabase* database() const = 0;

    // Reading. A point item (10-18, 110-112, 210, 1010-1013) comes as one
    // item with all three coordinates; ids (320-369) come as ids (RTENAME
    // holding the ads name of the id, null when the handle is unknown).
    virtual Acad::ErrorStatus readResBuf(resbuf* item) = 0;
    virtual Acad::ErrorStatus readItem(resbuf* item) { return readResBuf(item); }
    // The next readItem answers the last item again (one step back).
    virtual Acad::ErrorStatus pushBackItem() = 0;
    virtual Adesk::Boolean atEOF() = 0;
    // True when the next item is group 100 with this name; the item is then consumed.
    // Otherwise the filer skips forward to that marker within the object's data
    // and answers whether it was found (the filer stays usable either way).
    virtual Adesk::Boolean atSubclassData(const ACHAR* subClassName) = 0;
    virtual Adesk::Boolean atExtendedData() = 0;   // the next item is 1001
    virtual Adesk::Boolean atEndOfObject() = 0;    // the next item is 0 or 1001, or the input ended
    virtual Adesk::Boolean atEmbeddedObjectStart() = 0;

    // Writing.
    virtual Acad::ErrorStatus writeResBuf(const resbuf& item) = 0;
    virtual Acad::ErrorStatus writeItem(const resbuf& item) { return writeResBuf(item); }
    virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) = 0;
    virtual Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) = 0;
    virtual Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) = 0;
    virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
    virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
    virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) = 0;
    virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
    virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) = 0;
    virtual Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double angle, int precision = kDfltPrec) = 0;

    // Records a failure: the status becomes es and the message (a wide
    // format with its arguments) is kept for the reader to report.
    virtual void setError(Acad::ErrorStatus es, const ACHAR* format, ...) = 0;
    virtual void setError(const ACHAR* format, ...) = 0;
    virtual const ACHAR* errorMessage() const = 0;

    virtual bool includesDefaultValues() const { return true; }
    enum { kDfltPrec = -1, kMaxPrec = 16 };
};
