// The host's DXF filer on the tag layer: while a drawing is saved it turns an
// object's dxfOutFields into tags; while a drawing is opened it hands one
// object's record to its dxfInFields, item by item.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "db/dbfiler.h"
#include "db/dbobject.h"
#include "db/dxfItemStream.h"
#include "db/dxfKeptGroups.h"
#include "db/dxfTagWriter.h"

class ARXHOST_API DxfTagFiler : public AcDbDxfFiler {
public:
    // Writing into the writer (which must outlive the filer).
    DxfTagFiler(DxfTagWriter& writer, AcDbDatabase* db);
    // Reading one object's tags (its "0" line excluded; they must outlive the
    // filer). The resolver turns the handles of references into ids (the
    // drawing reader makes an id also for a handle it has not read yet).
    // A record without any subclass marker (as drawings of older formats and
    // many programs write them) holds the same groups without the markers:
    // there atSubclassData answers true for every class and hands it the
    // record's groups from the first after the handle and owner groups, so
    // each class takes its own.
    // dataEnd: where the object's own data end, when the caller knows it.
    DxfTagFiler(const std::vector<DxfTag>& tags, AcDbDatabase* db,
                DxfItemStream::HandleResolver resolver, size_t dataEnd = DxfItemStream::kFindEnd);
    ~DxfTagFiler() override;
    DxfTagFiler(const DxfTagFiler&) = delete;
    DxfTagFiler& operator=(const DxfTagFiler&) = delete;

    int rewindFiler() override;
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override;
    AcDbDatabase* database() const override { return m_db; }

    Acad::ErrorStatus readResBuf(resbuf* item) override;
    Acad::ErrorStatus pushBackItem() override;
    Adesk::Boolean atEOF() override;
    Adesk::Boolean atSubclassData(const ACHAR* subClassName) override;
    Adesk::Boolean atExtendedData() override;
    Adesk::Boolean atEndOfObject() override;
    Adesk::Boolean atEmbeddedObjectStart() override;

    Acad::ErrorStatus writeResBuf(const resbuf& item) override;
    Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
    Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) override;
    Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) override;
    Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) override;
    Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
    Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
    Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
    Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
    Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
    Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
    Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override;
    Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
    // Reals are always written in full (the shortest text that reads back as
    // the same double); a precision is not used to cut digits.
    Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) override;
    Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) override;
    // Angles are written as given (radians), and read back as written.
    Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double angle, int precision = kDfltPrec) override;

    void setError(Acad::ErrorStatus es, const ACHAR* format, ...) override;
    void setError(const ACHAR* format, ...) override;
    const ACHAR* errorMessage() const override { return m_message.c_str(); }

    // Called once, right after the record's handle (group 5) is written: the
    // drawing writer adds the groups that stand between the handle and the
    // owner in a drawing file (persistent reactors, the extension dictionary).
    void setAfterHandle(std::function<void(DxfTagWriter&)> hook) { m_afterHandle = std::move(hook); }

    // Line of the item read last (for the reader's messages).
    int line() const;
    // A value the object read but could not take as it was (a negative
    // radius): the drawing reader reports it with the line of the item.
    void noteRepair(const std::wstring& what);
    const std::vector<std::pair<int, std::wstring>>& repairs() const { return m_repairs; }
    // Where the object's extended data begin in its tags.
    size_t dataEnd() const;

    // Reading: the groups of the record that the object's classes do not
    // hold (dxfKeptGroups.h), once its dxfInFields is done; a reference is
    // kept as the handle mapHandle answers for the file's one.
    DxfKeptGroups keptGroups(const std::function<uint64_t(uint64_t)>& mapHandle, DxfNotKept* notKept = nullptr) const;
    // Writing: an object's kept groups go where they stood while its
    // dxfOutFields writes; finishKeptGroups writes those whose place did not
    // come (before the extended data). The groups must outlive the filer.
    void setKeptGroups(const DxfKeptGroups* kept);
    Acad::ErrorStatus finishKeptGroups();
    struct KeptOut;  // where the writing of kept groups stands

private:
    Acad::ErrorStatus written(bool ok);
    Acad::ErrorStatus failRead(Acad::ErrorStatus es, const std::wstring& message);
    void initReader();
    // Reads the record again from its start up to the given number of items.
    void restartAt(int items);
    // The kept groups while writing: after each item the class writes, at
    // each subclass marker and at the end.
    void keptAfterItem(int code);
    void keptBeforeMarker(const ACHAR* marker);
    void keptAfterMarker(const ACHAR* marker);
    void writeKeptRuns(bool (*due)(const KeptOut&, const DxfKeptGroups::Run&));

    DxfTagWriter* m_writer = nullptr;
    const std::vector<DxfTag>* m_tags = nullptr;
    std::optional<DxfItemStream> m_streamStore;  // the reading's stream, kept in the filer
    DxfItemStream* m_stream = nullptr;
    AcDbDatabase* m_db = nullptr;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::wstring m_message;
    std::function<void(DxfTagWriter&)> m_afterHandle;
    std::vector<std::pair<int, std::wstring>> m_repairs;
    bool m_markerless = false;  // the record holds no subclass marker
    int m_itemsRead = 0;        // items handed out (and not pushed back) since the start
    int m_classStart = -1;      // where the classes' groups begin in a record without markers
    // The subclass markers the classes asked for (they name what each holds).
    static constexpr size_t kMaxAsked = 16;
    const ACHAR* m_asked[kMaxAsked] = {};
    size_t m_askedCount = 0;
    std::unique_ptr<KeptOut> m_keptOut;
    // Which class took each tag (a record with markers): the thread's
    // buffer, reused record after record, or the filer's own when that is taken.
    std::vector<uint8_t> m_ownMarks;
    std::vector<uint8_t>* m_readBy = nullptr;
    bool m_usesThreadMarks = false;
    void markReads();
    // What the groups handed out tell before any walk (noteTaken).
    void noteTaken(const resbuf& item);
    const DxfHeldCodes* m_readerHeld = nullptr;  // of the class reading now
    bool m_readerWhole = false;                  // it registered nothing: it holds all it reads
    bool m_maybeKept = false;
    bool m_lastTakenMarker = false;
    int m_markersTaken = 0;                      // read as groups and not handed back
};

// The groups a drawing file holds between an object's handle and its owner,
// made from its ownership: the owner as a persistent reactor when a
// dictionary owns it, and its extension dictionary. For setAfterHandle;
// empty when the object has none of them.
ARXHOST_API std::function<void(DxfTagWriter&)> dxfGroupsAfterHandle(const AcDbObject* obj);

// The kept groups of an object read from a drawing file (null when none),
// and their replacement (the reader's, after the object's dxfInFields).
ARXHOST_API const DxfKeptGroups* dxfKeptGroupsOf(const AcDbObject* obj);
ARXHOST_API void dxfSetKeptGroups(AcDbObject* obj, DxfKeptGroups kept);

// The handle written for an ads name of an id (0 for a null or foreign name).
ARXHOST_API uint64_t dxfHandleOfName(const ads_name name);
