/*
 * Converts between the flat tags of a drawing file record and result buffers. The stream reads
 * through one position, which moves only when a whole item was made or a subclass marker was
 * found; marks and skipped ranges record those moves, so a caller can tell afterwards which tags
 * were taken. The value kind of a group code picks the member of resval to fill, and the writer
 * switches on the same kinds. Items of the stream borrow their text and bytes, while the extended
 * data chain holds its own copies.
 */
#include "db/dxfItemStream.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "ut/acutprint.h"

namespace {
// Every item asks its code's value kind: the answers are taken into a table
// of this file once, when the library is loaded (acutRbKind answers from
// then on), not asked across the library per item, nor guarded per item.
struct CodeKinds {
    RbKind kind[kDxfMaxGroupCode + 1];
    CodeKinds() {
        for (int code = 0; code <= kDxfMaxGroupCode; ++code) kind[code] = acutRbKind(code);
    }
};
const CodeKinds kCodeKinds;
inline RbKind kindOfCode(int code) {
    // Codes outside the table, negative ones included, go to acutRbKind, so the array is not
    // indexed past its ends.
    return code >= 0 && code <= kDxfMaxGroupCode ? kCodeKinds.kind[code] : acutRbKind(code);
}
}  // namespace

bool dxfIsPointCode(int code) {
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
           (code >= 1010 && code <= 1013);
}

size_t dxfLonePointAt(const std::vector<DxfTag>& tags, size_t from, size_t end) {
    // A larger end is cut to the list, so "none found" is then tags.size() and not the value
    // passed in.
    end = std::min(end, tags.size());
    for (size_t i = from; i < end; ++i) {
        const int code = tags[i].code;
        if (!dxfIsPointCode(code) && !(code >= 211 && code <= 213)) continue;
        // The y must be the very next tag and lie before end. With codes 10, 20, 30, 11, 40 the
        // first three are stepped over as one point; 11 then needs 21 but meets 40, so the answer
        // is 3.
        if (i + 1 >= end || tags[i + 1].code != code + 10) return i;
        ++i;  // the y; a z after it is no point of its own
        if (i + 1 < end && tags[i + 1].code == code + 20) ++i;
    }
    return end;
}

size_t dxfObjectDataEnd(const std::vector<DxfTag>& tags, size_t from) {
    // With no 0 or 1001 tag from here on, the answer is tags.size().
    size_t i = from;
    while (i < tags.size() && tags[i].code != DxfCode::kStart && tags[i].code != DxfCode::kXDataStart) ++i;
    return i;
}

// A dataEnd from the caller is taken as it is and must not exceed tags.size(), since readItem
// checks its indexes against m_end alone.
DxfItemStream::DxfItemStream(const std::vector<DxfTag>& tags, HandleResolver resolver, size_t dataEnd)
    : m_tags(tags), m_resolver(std::move(resolver)), m_end(dataEnd == kFindEnd ? dxfObjectDataEnd(tags) : dataEnd) {}

bool DxfItemStream::atEOF() const { return m_pos >= m_end; }

// True only once the object's own data are used up and a 1001 tag ended them, not a 0 tag or the
// end of the list.
bool DxfItemStream::atExtendedData() const {
    return m_pos >= m_end && m_end < m_tags.size() && m_tags[m_end].code == DxfCode::kXDataStart;
}

int DxfItemStream::line() const {
    // While an item can be handed back, m_lastStart is its first tag, so a point is reported at
    // the line of its x.
    if (m_canPushBack && m_lastStart < m_tags.size()) return m_tags[m_lastStart].line;
    if (m_pos < m_tags.size()) return m_tags[m_pos].line;
    return m_tags.empty() ? 0 : m_tags.back().line;
}

// Two digits make a byte, the high one first: "1F" gives 1 * 16 + 15 = 31. Empty text is valid and
// gives no bytes. After false, out may hold old or partial bytes and must not be used.
static bool hexToBytes(const std::wstring& hex, std::vector<unsigned char>& out) {
    auto digit = [](wchar_t c) -> int {
        if (c >= L'0' && c <= L'9') return c - L'0';
        if (c >= L'a' && c <= L'f') return c - L'a' + 10;
        if (c >= L'A' && c <= L'F') return c - L'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// Called for the Name and Binary kinds only; a kind other than Name is treated as Binary.
__attribute__((noinline)) Acad::ErrorStatus DxfItemStream::readRareValue(resbuf* item, const DxfTag& t, RbKind kind) {
    if (kind == RbKind::Name) {
        item->resval.rlname[0] = item->resval.rlname[1] = 0;
        // The resolver may have written to the name before it answered false, so both halves are
        // cleared again. An unresolved reference is still an item, not an error.
        if (m_resolver && t.handle != 0 && !m_resolver(t.handle, item->resval.rlname))
            item->resval.rlname[0] = item->resval.rlname[1] = 0;
        return Acad::eOk;
    }
    // The length goes into a short, hence the limit of 32767 bytes.
    if (!hexToBytes(t.text, m_bytes) || m_bytes.size() > 32767) {
        item->restype = RTNONE;
        return Acad::eInvalidResBuf;
    }
    m_bytes.push_back(0);  // a valid address also for an empty chunk
    // The added zero is not counted: "0A0B" leaves three bytes in m_bytes and a clen of 2.
    item->resval.rbinary.clen = static_cast<short>(m_bytes.size() - 1);
    item->resval.rbinary.buf = reinterpret_cast<char*>(m_bytes.data());
    return Acad::eOk;
}

// The value is made first and the position moved last. A refused item therefore leaves the
// position on its first tag, and another call meets the same tag again.
Acad::ErrorStatus DxfItemStream::readItem(resbuf* item) {
    if (!item) return Acad::eNullObjectPointer;
    item->rbnext = nullptr;
    if (m_pos >= m_end) {
        item->restype = RTNONE;
        m_canPushBack = false;
        return Acad::eEndOfObject;
    }
    const DxfTag& t = m_tags[m_pos];
    size_t start = m_pos;
    size_t next = m_pos + 1;
    item->restype = static_cast<short>(t.code);
    const RbKind kind = kindOfCode(t.code);
    switch (kind) {
    case RbKind::Text:
        // The tag's own text: the readers of items copy what they keep.
        item->resval.rstring = const_cast<ACHAR*>(t.text.c_str());
        break;
    case RbKind::Point: {
        item->resval.rpoint[0] = t.real;
        item->resval.rpoint[1] = 0.0;
        item->resval.rpoint[2] = 0.0;
        // The y must lie within the object's own data. For a 10 without its 20, restype becomes
        // 20.
        if (next >= m_end || m_tags[next].code != t.code + 10) {
            item->restype = static_cast<short>(t.code + 10);
            return Acad::eInvalidDxfCode;
        }
        item->resval.rpoint[1] = m_tags[next++].real;
        if (next < m_end && m_tags[next].code == t.code + 20) item->resval.rpoint[2] = m_tags[next++].real;
        break;
    }
    case RbKind::Real:
        item->resval.rreal = t.real;
        break;
    case RbKind::Short:
        item->resval.rint = static_cast<short>(t.integer);
        break;
    case RbKind::Int32:
        item->resval.rlong = static_cast<Adesk::Int32>(t.integer);
        break;
    case RbKind::Int64:
        item->resval.mnInt64 = t.integer;
        break;
    case RbKind::Name:
    case RbKind::Binary:
        if (readRareValue(item, t, kind) != Acad::eOk) return Acad::eInvalidResBuf;
        break;
    default:
        // A group code without a value type has no result-buffer form.
        item->restype = RTNONE;
        return Acad::eInvalidResBuf;
    }
    // These members change together: from m_lastStart to m_pos is exactly the range that
    // pushBackItem returns and unmarks.
    m_lastStart = start;
    m_pos = next;
    m_canPushBack = true;
    mark(start, next, m_reader);
    return Acad::eOk;
}

Acad::ErrorStatus DxfItemStream::pushBackItem() {
    if (!m_canPushBack) return Acad::eInvalidContext;
    // Unmark before moving back, because the range ends at the present m_pos.
    mark(m_lastStart, m_pos, 0);
    m_pos = m_lastStart;
    m_canPushBack = false;
    return Acad::eOk;
}

// The search runs forward from the position, so subclasses must be asked for in the order of the
// file; a marker already passed is not found.
bool DxfItemStream::atSubclassData(const ACHAR* className) {
    if (!className) return false;
    const std::wstring_view name(className);
    for (size_t i = m_pos; i < m_end; ++i) {
        if (m_tags[i].code != DxfCode::kSubclass || std::wstring_view(m_tags[i].text) != name) continue;
        // The range is half open: from position 4 with the marker at 7, (4, 7) is noted and
        // reading goes on at 8.
        if (i > m_pos) m_skipped.emplace_back(m_pos, i);
        mark(i, i + 1, m_reader);
        m_pos = i + 1;
        // m_lastStart still points before the marker, so handing an item back now would undo the
        // step over it.
        m_canPushBack = false;
        return true;
    }
    return false;
}

bool dxfWriteResBuf(DxfTagWriter& w, const resbuf& rb, const DxfHandleOfName& handleOf) {
    int code = rb.restype;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) {
        w.fail(hostFormat(L"result buffer of type %d has no group code in a drawing file", code));
        return false;
    }
    switch (acutRbKind(code)) {
    case RbKind::Text: return w.writeText(code, rb.resval.rstring ? rb.resval.rstring : L"");
    case RbKind::Point:
        if (dxfIsPointCode(code)) return w.writePoint(code, rb.resval.rpoint);
        // A code of the Point kind that starts no point is a single number, kept in the first
        // coordinate.
        return w.writeReal(code, rb.resval.rpoint[0]);
    case RbKind::Real: return w.writeReal(code, rb.resval.rreal);
    case RbKind::Short: return w.writeInteger(code, rb.resval.rint);
    case RbKind::Int32: return w.writeInteger(code, rb.resval.rlong);
    case RbKind::Int64: return w.writeInteger(code, rb.resval.mnInt64);
    case RbKind::Name: return w.writeHex(code, handleOf ? handleOf(rb.resval.rlname) : 0);
    case RbKind::Binary:
        // A null buffer is accepted only with a length of zero.
        if (rb.resval.rbinary.clen < 0 || (rb.resval.rbinary.clen > 0 && !rb.resval.rbinary.buf)) {
            w.fail(hostFormat(L"binary chunk of group code %d is damaged", code));
            return false;
        }
        return w.writeBinary(code, reinterpret_cast<const unsigned char*>(rb.resval.rbinary.buf),
                             static_cast<size_t>(rb.resval.rbinary.clen));
    default:
        w.fail(hostFormat(L"group code %d has no value type", code));
        return false;
    }
}

// The extended data of a record (its tags from the first 1001 on) as a chain.
// Damaged data (a point without its y) give null and the line of the damage.
// Each item is made from the tags where they are, as the item stream reads them.
resbuf* dxfXdataChain(const std::vector<DxfTag>& tags, size_t from, const DxfItemStream::HandleResolver& resolver,
                      int& damagedLine) {
    // An empty range also gives a null chain, so damagedLine is what tells damage from no data.
    damagedLine = 0;
    // A placeholder on the stack: the first item is linked like the others, and only what follows
    // head is returned or freed.
    resbuf head{};
    resbuf* tail = &head;
    std::vector<unsigned char> bytes;
    // Called before a buffer is made for the damaged tag, so freeing the linked items releases
    // everything built so far.
    auto damaged = [&](size_t at) -> resbuf* {
        damagedLine = tags[at].line;
        acutRelRb(head.rbnext);
        return nullptr;
    };
    size_t i = from;
    while (i < tags.size()) {
        const DxfTag& t = tags[i];
        size_t next = i + 1;
        resbuf* rb = nullptr;
        if (t.code == DxfCode::kXDataStart) {
            // Group 1001 ends an item stream's data, so it is made here.
            rb = acutNewRb(DxfCode::kXDataStart);
            rb->resval.rstring = acutNewString(t.text.c_str());
        } else {
            switch (kindOfCode(t.code)) {
            case RbKind::Text:
                rb = acutNewRb(t.code);
                rb->resval.rstring = acutNewString(t.text.c_str());
                break;
            case RbKind::Point:
                // A point's y follows its x; a point without one is damage.
                if (!dxfIsPointCode(t.code) || !(next < tags.size() && tags[next].code == t.code + 10)) return damaged(i);
                rb = acutNewRb(t.code);
                rb->resval.rpoint[0] = t.real;
                rb->resval.rpoint[1] = tags[next++].real;
                rb->resval.rpoint[2] = 0.0;
                if (next < tags.size() && tags[next].code == t.code + 20) rb->resval.rpoint[2] = tags[next++].real;
                break;
            case RbKind::Real:
                rb = acutNewRb(t.code);
                rb->resval.rreal = t.real;
                break;
            case RbKind::Short:
                rb = acutNewRb(t.code);
                rb->resval.rint = static_cast<short>(t.integer);
                break;
            case RbKind::Int32:
                rb = acutNewRb(t.code);
                rb->resval.rlong = static_cast<Adesk::Int32>(t.integer);
                break;
            case RbKind::Int64:
                rb = acutNewRb(t.code);
                rb->resval.mnInt64 = t.integer;
                break;
            case RbKind::Name:
                rb = acutNewRb(t.code);
                rb->resval.rlname[0] = rb->resval.rlname[1] = 0;
                if (resolver && t.handle != 0 && !resolver(t.handle, rb->resval.rlname))
                    rb->resval.rlname[0] = rb->resval.rlname[1] = 0;
                break;
            case RbKind::Binary:
                if (!hexToBytes(t.text, bytes) || bytes.size() > 32767) return damaged(i);
                rb = acutNewRb(t.code);
                rb->resval.rbinary.clen = static_cast<short>(bytes.size());
                // The extra byte keeps the request above zero for an empty chunk; clen leaves it
                // out.
                rb->resval.rbinary.buf = static_cast<char*>(malloc(bytes.size() + 1));
                if (!bytes.empty()) memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
                break;
            default:
                return damaged(i);  // a group code without a value type
            }
        }
        tail->rbnext = rb;
        tail = rb;
        // Steps over the y and z taken with a point: 1010, 1020, 1030 move i by three.
        i = next;
    }
    return head.rbnext;
}
