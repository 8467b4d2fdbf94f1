// The host's binary DWG filer: an in-memory stream of typed items used for
// copies, undo records, clones and pages. Each item carries a kind byte, so a
// read of the wrong kind, a read past the end or a count that claims more
// than the stream holds fails the filer (eEndOfFile or eInvalidInput) instead
// of reading garbage; after the first failure every read answers that status.
#pragma once
#include <vector>

#include "db/dbfiler.h"

class ARXHOST_API BinaryDwgFiler : public AcDbDwgFiler {
public:
    explicit BinaryDwgFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* db = nullptr);
    ~BinaryDwgFiler() override;

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void setFilerType(AcDb::FilerType type) { m_type = type; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return m_db; }
    void setDatabase(AcDbDatabase* db) { m_db = db; }

    // The stream: bytes written so far; rewind starts reading from the beginning.
    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    void setBytes(const std::vector<unsigned char>& bytes);
    void setBytes(const void* data, size_t length);
    void rewind();
    void clear();
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* id) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& id) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& id) override;
    Acad::ErrorStatus readHardPointerId(AcDbObjectId* id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& id) override;
    Acad::ErrorStatus readSoftPointerId(AcDbObjectId* id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& id) override;
    Acad::ErrorStatus readString(ACHAR** text) override;
    Acad::ErrorStatus writeString(const ACHAR* text) override;
    Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) override;
    Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
    Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
    Acad::ErrorStatus readBool(bool* value) override;
    Acad::ErrorStatus writeBool(bool value) override;
    Acad::ErrorStatus readDouble(double* value) override;
    Acad::ErrorStatus writeDouble(double value) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
    Acad::ErrorStatus readBytes(void* buffer, Adesk::ULongPtr length) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::ULongPtr length) override;
    Acad::ErrorStatus readAddress(void** address) override;
    Acad::ErrorStatus writeAddress(const void* address) override;
    Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(m_pos); }
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;

    // An id translation (filer types 4 and 6 to 9 while reading clones):
    // ids read that the mapping knows become their clones.
    void setIdMapping(const class AcDbIdMapping* mapping) { m_map = mapping; }

private:
    bool fail(Acad::ErrorStatus es);
    void putKind(unsigned char kind);
    void putRaw(const void* data, size_t length);
    bool takeKind(unsigned char kind);
    bool takeRaw(void* data, size_t length);
    Acad::ErrorStatus writeId(unsigned char kind, const AcDbObjectId& id);
    Acad::ErrorStatus readId(unsigned char kind, AcDbObjectId* id);
    bool doublesOut(unsigned char kind, const double* v, int n);
    bool doublesIn(unsigned char kind, double* v, int n);

    AcDb::FilerType m_type;
    AcDbDatabase* m_db;
    const AcDbIdMapping* m_map = nullptr;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::vector<unsigned char> m_bytes;
    size_t m_pos = 0;
    size_t m_lastBytesRun = static_cast<size_t>(-1);  // where the last byte run's length stands
    size_t m_runLeft = 0;                             // bytes left in the run being read
};
