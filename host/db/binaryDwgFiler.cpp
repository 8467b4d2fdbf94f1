/*
 * Keeps a typed object stream in one byte vector. Each item in it starts with a kind byte, and
 * each reader demands the kind it expects, so items have to be read in the order and with the
 * types they were written. Writes append at the end, while m_pos serves reading alone. The first
 * error is held in m_status: from then on reads and writes only report it, and outputs receive
 * zero, null or empty values, until rewind clears it. Numbers are stored as raw memory in the
 * machine's own byte order.
 */
#include "db/binaryDwgFiler.h"

#include <cstdlib>
#include <cstring>

#include "db/dbdatabase.h"
#include "db/dbidmap.h"
#include "db/dbimpl.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

namespace {
// Item kinds of the stream; one byte before each item.
enum Kind : unsigned char {
    // The values are stored in the stream, so a kind added anywhere but at the end renumbers the
    // later ones, and bytes written before would fail the check in takeKind.
    kInt8 = 1, kInt16, kInt32, kInt64, kUInt8, kUInt16, kUInt32, kUInt64, kBool, kDouble,
    kPoint2d, kPoint3d, kVector2d, kVector3d, kString, kBChunk, kHandle, kBytes, kAddress, kId,
};
// Stands in the count field for a null text, which sets it apart in the bytes from an empty one
// with count 0; readString turns both into an empty text.
constexpr Adesk::UInt32 kNullText = 0xFFFFFFFFu;

bool carriesHandles(AcDb::FilerType type) { return type == AcDb::kFileFiler; }
bool translatesIds(AcDb::FilerType type) {
    return type == AcDb::kIdXlateFiler || type == AcDb::kDeepCloneFiler || type == AcDb::kWblockCloneFiler ||
           type == AcDb::kIdFiler || type == AcDb::kPurgeFiler;
}
}  // namespace

BinaryDwgFiler::BinaryDwgFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}
BinaryDwgFiler::~BinaryDwgFiler() = default;

void BinaryDwgFiler::setBytes(const std::vector<unsigned char>& bytes) {
    m_bytes = bytes;
    rewind();
}
void BinaryDwgFiler::setBytes(const void* data, size_t length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    m_bytes.assign(p, p + (p ? length : 0));
    rewind();
}
void BinaryDwgFiler::rewind() {
    m_pos = 0;
    m_runLeft = 0;
    // The largest size_t means that no run is open for extension, so the next writeBytes starts
    // its own.
    m_lastBytesRun = static_cast<size_t>(-1);
    m_status = Acad::eOk;
}
void BinaryDwgFiler::clear() {
    m_bytes.clear();
    rewind();
}

bool BinaryDwgFiler::fail(Acad::ErrorStatus es) {
    // Later errors do not overwrite the first, so the status names the original cause. The
    // constant false lets the bool helpers fail in one statement.
    if (m_status == Acad::eOk) m_status = es;
    return false;
}

void BinaryDwgFiler::putKind(unsigned char kind) { m_bytes.push_back(kind); }
void BinaryDwgFiler::putRaw(const void* data, size_t length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), p, p + length);
}

// The position moves only on a match. A byte run read halfway blocks every other kind of item,
// because m_pos then stands inside data where a byte could pass for a kind.
bool BinaryDwgFiler::takeKind(unsigned char kind) {
    if (m_status != Acad::eOk) return false;
    if (m_runLeft != 0) return fail(Acad::eInvalidInput);  // bytes of a run left unread
    if (m_pos >= m_bytes.size()) return fail(Acad::eEndOfFile);
    if (m_bytes[m_pos] != kind) return fail(Acad::eInvalidInput);
    ++m_pos;
    return true;
}

bool BinaryDwgFiler::takeRaw(void* data, size_t length) {
    if (m_status != Acad::eOk) return false;
    // Compared by subtraction, as m_pos + length could overflow for a huge length; m_pos never
    // exceeds the size, so the difference cannot wrap.
    if (length > m_bytes.size() - m_pos) {
        m_pos = m_bytes.size();
        return fail(Acad::eEndOfFile);
    }
    if (length) std::memcpy(data, m_bytes.data() + m_pos, length);
    m_pos += length;
    return true;
}

// Scalars: write the kind and the value's bytes; read both back or leave 0.
#define ZARN_SCALAR(NAME, TYPE, KIND)                                                  \
    Acad::ErrorStatus BinaryDwgFiler::write##NAME(TYPE value) {                        \
        if (m_status != Acad::eOk) return m_status;                                    \
        putKind(KIND);                                                                 \
        putRaw(&value, sizeof value);                                                  \
        return m_status;                                                               \
    }                                                                                  \
    Acad::ErrorStatus BinaryDwgFiler::read##NAME(TYPE* value) {                        \
        TYPE v{};                                                                      \
        if (takeKind(KIND)) takeRaw(&v, sizeof v);                                     \
        if (m_status != Acad::eOk) v = TYPE{};                                         \
        if (value) *value = v;                                                         \
        return m_status;                                                               \
    }

// Each of these lines makes a write and read pair. writeInt16 adds three bytes, the kind and two
// of value; a failed read hands over 0.
ZARN_SCALAR(Int8, Adesk::Int8, kInt8)
ZARN_SCALAR(Int16, Adesk::Int16, kInt16)
ZARN_SCALAR(Int32, Adesk::Int32, kInt32)
ZARN_SCALAR(Int64, Adesk::Int64, kInt64)
ZARN_SCALAR(UInt8, Adesk::UInt8, kUInt8)
ZARN_SCALAR(UInt16, Adesk::UInt16, kUInt16)
ZARN_SCALAR(UInt32, Adesk::UInt32, kUInt32)
ZARN_SCALAR(UInt64, Adesk::UInt64, kUInt64)
ZARN_SCALAR(Double, double, kDouble)
#undef ZARN_SCALAR

Acad::ErrorStatus BinaryDwgFiler::writeBool(bool value) {
    if (m_status != Acad::eOk) return m_status;
    putKind(kBool);
    m_bytes.push_back(value ? 1 : 0);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readBool(bool* value) {
    unsigned char b = 0;
    if (takeKind(kBool)) takeRaw(&b, 1);
    // Only 0 and 1 are ever written, so another byte means a damaged stream.
    if (m_status == Acad::eOk && b > 1) fail(Acad::eInvalidInput);
    if (value) *value = m_status == Acad::eOk && b == 1;
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::writeBoolean(Adesk::Boolean value) { return writeBool(value); }
Acad::ErrorStatus BinaryDwgFiler::readBoolean(Adesk::Boolean* value) {
    bool b = false;
    readBool(&b);
    if (value) *value = b;
    return m_status;
}

// One kind byte covers the whole group: a 3D point takes 1 + 3 * 8 = 25 bytes.
bool BinaryDwgFiler::doublesOut(unsigned char kind, const double* v, int n) {
    if (m_status != Acad::eOk) return false;
    putKind(kind);
    putRaw(v, sizeof(double) * static_cast<size_t>(n));
    return true;
}
// Zeroes v on failure, which is why the point and vector readers can pass an uninitialised array.
bool BinaryDwgFiler::doublesIn(unsigned char kind, double* v, int n) {
    bool ok = takeKind(kind) && takeRaw(v, sizeof(double) * static_cast<size_t>(n));
    if (!ok)
        for (int i = 0; i < n; ++i) v[i] = 0.0;
    return ok;
}

Acad::ErrorStatus BinaryDwgFiler::writePoint2d(const AcGePoint2d& p) {
    double v[2] = {p.x, p.y};
    doublesOut(kPoint2d, v, 2);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readPoint2d(AcGePoint2d* p) {
    double v[2];
    doublesIn(kPoint2d, v, 2);
    if (p) *p = AcGePoint2d(v[0], v[1]);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::writePoint3d(const AcGePoint3d& p) {
    double v[3] = {p.x, p.y, p.z};
    doublesOut(kPoint3d, v, 3);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readPoint3d(AcGePoint3d* p) {
    double v[3];
    doublesIn(kPoint3d, v, 3);
    if (p) *p = AcGePoint3d(v[0], v[1], v[2]);
    return m_status;
}
// Vectors have the same payload as points but a kind of their own, so reading one as the other
// fails instead of passing silently.
Acad::ErrorStatus BinaryDwgFiler::writeVector2d(const AcGeVector2d& p) {
    double v[2] = {p.x, p.y};
    doublesOut(kVector2d, v, 2);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readVector2d(AcGeVector2d* p) {
    double v[2];
    doublesIn(kVector2d, v, 2);
    if (p) *p = AcGeVector2d(v[0], v[1]);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::writeVector3d(const AcGeVector3d& p) {
    double v[3] = {p.x, p.y, p.z};
    doublesOut(kVector3d, v, 3);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readVector3d(AcGeVector3d* p) {
    double v[3];
    doublesIn(kVector3d, v, 3);
    if (p) *p = AcGeVector3d(v[0], v[1], v[2]);
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::writeString(const ACHAR* text) {
    if (m_status != Acad::eOk) return m_status;
    putKind(kString);
    // The count is in characters and leaves out the terminator: "AB" stores 2 and then two ACHARs.
    // A null text stores kNullText with nothing after it.
    Adesk::UInt32 n = text ? static_cast<Adesk::UInt32>(wcslen(text)) : kNullText;
    putRaw(&n, sizeof n);
    if (text) putRaw(text, sizeof(ACHAR) * n);
    return m_status;
}

// Hands out a string from acutNewString that the caller must free. After an error it is an
// allocated empty text rather than null; the real text is allocated only while the status is good,
// so the two never overlap.
Acad::ErrorStatus BinaryDwgFiler::readString(ACHAR** text) {
    if (text) *text = nullptr;
    Adesk::UInt32 n = 0;
    if (takeKind(kString) && takeRaw(&n, sizeof n)) {
        if (n == kNullText) n = 0;
        // The count must fit in what remains before anything is allocated.
        if (static_cast<Adesk::UInt64>(n) * sizeof(ACHAR) > m_bytes.size() - m_pos) {
            fail(Acad::eInvalidInput);
        } else {
            std::wstring s(n, L'\0');
            if (n) takeRaw(&s[0], sizeof(ACHAR) * n);
            // An embedded terminator would cut the text silently: the stream is damaged.
            if (m_status == Acad::eOk && s.find(L'\0') != std::wstring::npos) fail(Acad::eInvalidInput);
            if (m_status == Acad::eOk && text) *text = acutNewString(s.c_str());
        }
    }
    if (m_status != Acad::eOk && text) *text = acutNewString(L"");
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::writeBChunk(const ads_binary& chunk) {
    if (m_status != Acad::eOk) return m_status;
    Adesk::Int16 n = chunk.clen > 0 && chunk.buf ? chunk.clen : 0;
    putKind(kBChunk);
    putRaw(&n, sizeof n);
    if (n) putRaw(chunk.buf, static_cast<size_t>(n));
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::readBChunk(ads_binary* chunk) {
    if (chunk) {
        chunk->clen = 0;
        chunk->buf = nullptr;
    }
    Adesk::Int16 n = 0;
    if (takeKind(kBChunk) && takeRaw(&n, sizeof n)) {
        if (n < 0 || static_cast<size_t>(n) > m_bytes.size() - m_pos) {
            fail(Acad::eInvalidInput);
        } else if (chunk) {
            // malloc, as every binary buffer of a result buffer: acutRelRb frees it.
            chunk->buf = static_cast<char*>(std::malloc(n > 0 ? static_cast<size_t>(n) : 1));
            takeRaw(chunk->buf, static_cast<size_t>(n));
            chunk->clen = n;
        } else {
            // With no place to put the data, the bytes are still stepped over, or the next
            // takeKind would land inside the chunk.
            m_pos += static_cast<size_t>(n);
        }
    }
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::writeAcDbHandle(const AcDbHandle& handle) {
    if (m_status != Acad::eOk) return m_status;
    Adesk::UInt64 v = handle.value();
    putKind(kHandle);
    putRaw(&v, sizeof v);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readAcDbHandle(AcDbHandle* handle) {
    Adesk::UInt64 v = 0;
    if (takeKind(kHandle)) takeRaw(&v, sizeof v);
    if (handle) *handle = m_status == Acad::eOk ? AcDbHandle(v) : AcDbHandle();
    return m_status;
}

// Neighbouring writes merge into one run: 3 bytes and then 5 give one kind, a count of 8 and eight
// bytes, 17 in all. A length of 0 adds nothing to the stream, not even a kind.
Acad::ErrorStatus BinaryDwgFiler::writeBytes(const void* buffer, Adesk::ULongPtr length) {
    if (m_status != Acad::eOk || length == 0) return m_status;
    if (!buffer) return fail(Acad::eInvalidInput), m_status;
    // A write right after a run of bytes extends that run.
    if (m_lastBytesRun != static_cast<size_t>(-1) && m_bytes.size() >= m_lastBytesRun + sizeof(Adesk::UInt64)) {
        Adesk::UInt64 run = 0;
        std::memcpy(&run, m_bytes.data() + m_lastBytesRun, sizeof run);
        // True only while the last run still reaches the end of the stream; once another item lies
        // behind it, a new run starts.
        if (m_lastBytesRun + sizeof run + run == m_bytes.size()) {
            run += length;
            std::memcpy(m_bytes.data() + m_lastBytesRun, &run, sizeof run);
            putRaw(buffer, length);
            return m_status;
        }
    }
    putKind(kBytes);
    m_lastBytesRun = m_bytes.size();
    Adesk::UInt64 run = length;
    putRaw(&run, sizeof run);
    putRaw(buffer, length);
    return m_status;
}

// The caller may cut the bytes differently from the writer: a run of 8 can be read as 3 and 5,
// with m_runLeft at 5 between the calls, and one read can cross several runs. A null buffer skips
// the bytes.
Acad::ErrorStatus BinaryDwgFiler::readBytes(void* buffer, Adesk::ULongPtr length) {
    unsigned char* out = static_cast<unsigned char*>(buffer);
    Adesk::ULongPtr done = 0;
    while (done < length && m_status == Acad::eOk) {
        if (m_runLeft == 0) {
            Adesk::UInt64 run = 0;
            if (!takeKind(kBytes) || !takeRaw(&run, sizeof run)) break;
            if (run > m_bytes.size() - m_pos) {
                fail(Acad::eInvalidInput);
                break;
            }
            m_runLeft = run;
            if (run == 0) continue;
        }
        Adesk::ULongPtr part = std::min<Adesk::ULongPtr>(length - done, m_runLeft);
        if (!takeRaw(out ? out + done : nullptr, out ? part : 0)) break;
        if (!out) m_pos += part;
        m_runLeft -= part;
        done += part;
    }
    // Clears the whole buffer, the bytes already copied included, so a failed read gives no
    // partial data.
    if (m_status != Acad::eOk && out && length) std::memset(out, 0, length);
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::writeAddress(const void* address) {
    if (m_status != Acad::eOk) return m_status;
    Adesk::UInt64 v = reinterpret_cast<Adesk::UInt64>(address);
    putKind(kAddress);
    putRaw(&v, sizeof v);
    return m_status;
}
Acad::ErrorStatus BinaryDwgFiler::readAddress(void** address) {
    Adesk::UInt64 v = 0;
    if (takeKind(kAddress)) takeRaw(&v, sizeof v);
    if (address) *address = m_status == Acad::eOk ? reinterpret_cast<void*>(v) : nullptr;
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::writeId(unsigned char, const AcDbObjectId& id) {
    if (m_status != Acad::eOk) return m_status;
    // A file stream carries the handle, which keeps its meaning outside the process; the other
    // types carry the id's in-memory value, which is valid only inside it.
    Adesk::UInt64 v = carriesHandles(m_type) ? id.handle().value() : static_cast<Adesk::UInt64>(id.asOldId());
    putKind(kId);
    putRaw(&v, sizeof v);
    return m_status;
}

Acad::ErrorStatus BinaryDwgFiler::readId(unsigned char, AcDbObjectId* id) {
    AcDbObjectId result;
    Adesk::UInt64 v = 0;
    if (takeKind(kId) && takeRaw(&v, sizeof v) && v != 0) {
        if (carriesHandles(m_type)) {
            // The true argument asks the database to create an id for a handle it does not know
            // yet, so a reference can be read before the object it points to. With no database the
            // id is null, without an error.
            if (m_db) m_db->getAcDbObjectId(result, true, AcDbHandle(v));
        } else if (dbimpl::isKnownStub(reinterpret_cast<void*>(v))) {
            result = AcDbObjectId(reinterpret_cast<AcDbStub*>(v));
        } else {
            fail(Acad::eInvalidInput);  // not an id of this process: a damaged stream
        }
    }
    if (m_status != Acad::eOk) result.setNull();
    if (m_map && translatesIds(m_type) && !result.isNull()) {
        AcDbIdPair pair(result, AcDbObjectId(), false);
        // An id that the map does not hold, or that it pairs with null, stays as it is.
        if (m_map->compute(pair) && !pair.value().isNull()) result = pair.value();
    }
    if (id) *id = result;
    return m_status;
}

// All four reference types share kId, so the stream does not record which one was written;
// matching them is up to the caller.
Acad::ErrorStatus BinaryDwgFiler::readHardOwnershipId(AcDbObjectId* id) { return readId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::writeHardOwnershipId(const AcDbObjectId& id) { return writeId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::readSoftOwnershipId(AcDbObjectId* id) { return readId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::writeSoftOwnershipId(const AcDbObjectId& id) { return writeId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::readHardPointerId(AcDbObjectId* id) { return readId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::writeHardPointerId(const AcDbObjectId& id) { return writeId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::readSoftPointerId(AcDbObjectId* id) { return readId(kId, id); }
Acad::ErrorStatus BinaryDwgFiler::writeSoftPointerId(const AcDbObjectId& id) { return writeId(kId, id); }

// Method 0 counts from the start, 1 from the current position and 2 from the end: in 100 bytes,
// offset -10 with method 2 gives 90. A bad target is returned as an error without entering
// m_status, and a good one does not clear an earlier error.
Acad::ErrorStatus BinaryDwgFiler::seek(Adesk::Int64 offset, int method) {
    Adesk::Int64 base = method == 0 ? 0 : (method == 1 ? static_cast<Adesk::Int64>(m_pos)
                                                       : static_cast<Adesk::Int64>(m_bytes.size()));
    Adesk::Int64 target = base + offset;
    if (method < 0 || method > 2 || target < 0 || target > static_cast<Adesk::Int64>(m_bytes.size()))
        return Acad::eInvalidInput;
    m_pos = static_cast<size_t>(target);
    // A run in progress is given up, so the target has to be the kind byte of an item for the next
    // read to succeed.
    m_runLeft = 0;
    return Acad::eOk;
}
