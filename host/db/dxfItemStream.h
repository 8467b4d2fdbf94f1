// The items of one object's record in a drawing file, read as result buffers.
// An object's own data runs from the tag after its "0 <type>" line to the
// first 1001 group (its extended data) or the next 0 group, whichever comes
// first; reading past that end answers eEndOfObject. A point is one item made of
// its x, y and (optional) z tags. Subclass markers (100) are items too;
// atSubclassData steps over them by name.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include "db/dxfTag.h"
#include "db/dxfTagWriter.h"
#include "ut/resbuf.h"

// Group codes the layers above rely on.
namespace DxfCode {
constexpr int kStart = 0;            // record type, SECTION, ENDSEC, EOF
constexpr int kName = 2;             // section, table and block names
constexpr int kHandle = 5;           // the record's own handle
constexpr int kSubclass = 100;       // subclass marker
constexpr int kControl = 102;        // "{ACAD_REACTORS" ... "}"
constexpr int kDimStyleHandle = 105; // the handle of a DIMSTYLE record
constexpr int kSoftPointer = 330;    // owner and reactors
constexpr int kHardOwner = 360;      // the extension dictionary
constexpr int kXDataStart = 1001;    // registered application of extended data
}  // namespace DxfCode

class ARXHOST_API DxfItemStream {
public:
    // Turns the handle of a reference group (330-369) into the host's entity
    // name for it; answers false when it cannot (the item becomes a null name).
    typedef std::function<bool(uint64_t handle, ads_name name)> HandleResolver;

    // The object's tags (its "0" line excluded); the stream stops at the end
    // rule above. The tags must outlive the stream. A caller that knows where
    // the object's data end (dxfObjectDataEnd) passes it, so that the tags
    // are not walked again for it.
    static constexpr size_t kFindEnd = static_cast<size_t>(-1);
    DxfItemStream(const std::vector<DxfTag>& tags, HandleResolver resolver = nullptr, size_t dataEnd = kFindEnd);

    // The next item into a caller-owned result buffer (its old value is not
    // freed). A text it receives is the tag's own (valid while the tags are,
    // and not to be changed); a binary chunk belongs to the stream and stays
    // valid until the next read. eOk, or eEndOfObject at the end of the
    // object's data, or eInvalidDxfCode when a point lacks its y tag (the item
    // then names the missing code in restype), or eInvalidResBuf for a value
    // without a result-buffer form.
    Acad::ErrorStatus readItem(resbuf* item);
    // Hands the last item read back (one item; a second call is refused).
    Acad::ErrorStatus pushBackItem();
    bool atEOF() const;
    // True (and the marker consumed) when a subclass marker with this name
    // follows within the object's data; what lies before it is skipped. When
    // there is none, nothing moves.
    bool atSubclassData(const ACHAR* className);
    bool atExtendedData() const;
    // Group code of the next item, or -1 at the end of the object's data.
    int nextCode() const { return m_pos < m_end ? m_tags[m_pos].code : -1; }
    const HandleResolver& resolver() const { return m_resolver; }
    // Line of the item read last (for messages), or of the next tag.
    int line() const;
    // Position after the object's own data: where its extended data begin.
    size_t end() const { return m_end; }
    // Where the reading stands, and the tags atSubclassData stepped over:
    // the tags before the position outside those ranges were handed out.
    size_t position() const { return m_pos; }
    const std::vector<std::pair<size_t, size_t>>& skipped() const { return m_skipped; }
    // Marks each tag handed out (a point's tags, a marker atSubclassData
    // consumed) with the reader's mark, and clears the marks of an item
    // handed back. The marks (one per tag) must outlive the stream.
    void markReads(std::vector<uint8_t>* marks) { m_marks = marks; }
    void setReader(uint8_t mark) { m_reader = mark; }

private:
    // The item of a reference or binary group, kept out of readItem's common path.
    Acad::ErrorStatus readRareValue(resbuf* item, const DxfTag& t, RbKind kind);
    const std::vector<DxfTag>& m_tags;
    HandleResolver m_resolver;
    size_t m_pos = 0;
    size_t m_end = 0;
    size_t m_lastStart = 0;
    bool m_canPushBack = false;
    std::vector<unsigned char> m_bytes; // the last binary item's bytes
    std::vector<std::pair<size_t, size_t>> m_skipped;
    std::vector<uint8_t>* m_marks = nullptr;
    uint8_t m_reader = 0;
    void mark(size_t from, size_t to, uint8_t value) {
        if (m_marks)
            for (size_t k = from; k < to && k < m_marks->size(); ++k) (*m_marks)[k] = value;
    }
};

// The index of the first tag that is not part of the object's own data.
ARXHOST_API size_t dxfObjectDataEnd(const std::vector<DxfTag>& tags, size_t from = 0);

// The extended data of a record (its tags from index from on, the first a
// 1001) as a new chain the caller frees. Damaged data (a point without its y)
// give null and the line of the damage in damagedLine (0 otherwise).
ARXHOST_API resbuf* dxfXdataChain(const std::vector<DxfTag>& tags, size_t from,
                                  const DxfItemStream::HandleResolver& resolver, int& damagedLine);

// Whether a group code starts a point (x), whose y and z follow 10 and 20 codes later.
ARXHOST_API bool dxfIsPointCode(int code);

// The index of the first group of tags [from, end) that starts a point
// without its y right after it, or end. Other readers refuse a file with one
// (and take 211 to 213 for points too).
ARXHOST_API size_t dxfLonePointAt(const std::vector<DxfTag>& tags, size_t from, size_t end);

// Writes one result buffer as its tags. A reference group (330-369) is written
// as the handle the callback gives for its entity name (0 when none). Answers
// false when the writer refused or the type has no DXF form.
typedef std::function<uint64_t(const ads_name name)> DxfHandleOfName;
ARXHOST_API bool dxfWriteResBuf(DxfTagWriter& writer, const resbuf& item, const DxfHandleOfName& handleOf);
