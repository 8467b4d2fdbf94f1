// The body's byte stream.
#include <cstring>
#include <string>

#include "modeler/ambody.h"

namespace AModeler {

namespace {

// Eight characters without a terminating zero, so it must be written and compared by size, not as
// a C string.
const char kMagic[8] = {'A', 'M', 'O', 'D', 'E', 'L', 'E', 'R'};
const Adesk::UInt32 kVersion = 1;
// No body of the suite comes near these; larger counts mean damage.
const Adesk::UInt32 kMaxPayload = 256u * 1024u * 1024u;
const Adesk::UInt32 kMaxLoop = 1u << 20;
// Smallest stored vertex (three doubles) and face (loop size, three
// indices, three flags, the normal).
const size_t kVertexBytes = 24;
// Comes to 52 bytes. Dividing the bytes left by it bounds a face count before any face is read.
const size_t kMinFaceBytes = 4 + 3 * 4 + 3 * 4 + 24;

// Covers the payload only, not the head. The unsigned char keeps bytes above 127 from being
// sign-extended into the hash.
Adesk::UInt32 checksum(const std::string& bytes) {
    Adesk::UInt32 h = 2166136261u;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

class Writer {
public:
    // Lowest byte first on any machine, so 0x01020304 is stored as 04 03 02 01.
    void u32(Adesk::UInt32 v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // Stores the bit pattern, so a coordinate comes back exactly as it was.
    void f64(double d) {
        Adesk::UInt64 v;
        std::memcpy(&v, &d, 8);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string out;
};

// Holds a reference, so the string must outlive the reader. A read with too few bytes left returns
// false and moves nothing.
class Reader {
public:
    explicit Reader(const std::string& in) : m_in(in) {}
    size_t remaining() const { return m_in.size() - m_pos; }
    bool u32(Adesk::UInt32& v) {
        if (remaining() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<Adesk::UInt32>(static_cast<unsigned char>(m_in[m_pos++])) << (8 * i);
        return true;
    }
    bool f64(double& d) {
        if (remaining() < 8) return false;
        Adesk::UInt64 v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<Adesk::UInt64>(static_cast<unsigned char>(m_in[m_pos++])) << (8 * i);
        std::memcpy(&d, &v, 8);
        return true;
    }

private:
    const std::string& m_in;
    size_t m_pos = 0;
};

// The callback takes its length as an int, so larger sizes are refused before the cast.
bool readExactly(SaveRestoreCallback* cb, void* buf, size_t n) {
    return n <= 0x7FFFFFFF && cb->restoreBytes(buf, static_cast<int>(n));
}

// Reads in the order save writes: both counts, the vertices, then for each face its size, indices,
// flags and normal. On false the body may be partly filled, so callers must discard it.
bool parsePayload(const std::string& payload, Body& body) {
    Reader r(payload);
    Adesk::UInt32 nv = 0, nf = 0;
    if (!r.u32(nv) || !r.u32(nf)) return false;
    // Dividing avoids the overflow that multiplying the count could cause. With 48 bytes left, at
    // most 2 vertices are accepted.
    if (nv > r.remaining() / kVertexBytes) return false;
    for (Adesk::UInt32 i = 0; i < nv; ++i) {
        Point3d p;
        if (!r.f64(p.x) || !r.f64(p.y) || !r.f64(p.z) || !p.isFinite()) return false;
        body.addVertex(p, false);
    }
    if (nf > r.remaining() / kMinFaceBytes) return false;
    for (Adesk::UInt32 i = 0; i < nf; ++i) {
        Adesk::UInt32 n = 0;
        // Each corner needs 8 bytes, 4 for its index and 4 for its flags.
        if (!r.u32(n) || n < 3 || n > kMaxLoop || n > r.remaining() / 8) return false;
        std::vector<int> loop;
        std::vector<unsigned> flags;
        for (Adesk::UInt32 k = 0; k < n; ++k) {
            Adesk::UInt32 idx = 0;
            if (!r.u32(idx) || idx >= nv) return false;
            loop.push_back(static_cast<int>(idx));
        }
        for (Adesk::UInt32 k = 0; k < n; ++k) {
            Adesk::UInt32 fl = 0;
            if (!r.u32(fl)) return false;
            flags.push_back(fl);
        }
        Vector3d normal;
        // Read to move past it. The face is added from its loop and flags alone.
        if (!r.f64(normal.x) || !r.f64(normal.y) || !r.f64(normal.z)) return false;
        // The stored loop must survive as it is (no repeated or collinear vertices).
        const int before = body.faceCount();
        if (!body.addFaceByIndex(loop, flags) || body.faces()[static_cast<size_t>(before)].loop.size() != n)
            return false;
    }
    // Bytes left over after the last face also make the payload unacceptable.
    return r.remaining() == 0 && body.isValid(0);
}

}  // namespace

// Writes a 16-byte head (magic, version, payload length), the payload and a 4-byte checksum. The
// payload is built first because the head needs its length. The first failing callback ends the
// save.
bool Body::save(SaveRestoreCallback* cb) const {
    if (cb == nullptr) return false;
    Writer w;
    w.u32(static_cast<Adesk::UInt32>(m_vertices.size()));
    w.u32(static_cast<Adesk::UInt32>(m_faces.size()));
    for (const auto& p : m_vertices) {
        w.f64(p.x);
        w.f64(p.y);
        w.f64(p.z);
    }
    for (const auto& f : m_faces) {
        w.u32(static_cast<Adesk::UInt32>(f.loop.size()));
        for (int idx : f.loop) w.u32(static_cast<Adesk::UInt32>(idx));
        for (unsigned fl : f.edgeFlags) w.u32(fl);
        w.f64(f.normal.x);
        w.f64(f.normal.y);
        w.f64(f.normal.z);
    }
    Writer head;
    head.out.assign(kMagic, sizeof(kMagic));
    head.u32(kVersion);
    head.u32(static_cast<Adesk::UInt32>(w.out.size()));
    Writer tail;
    tail.u32(checksum(w.out));
    return cb->saveBytes(head.out.data(), static_cast<int>(head.out.size())) &&
           cb->saveBytes(w.out.data(), static_cast<int>(w.out.size())) &&
           cb->saveBytes(tail.out.data(), static_cast<int>(tail.out.size()));
}

// The body is emptied first and filled only after every check has passed, so a failed restore
// leaves it empty.
bool Body::restore(SaveRestoreCallback* cb) {
    *this = Body();
    if (cb == nullptr) return false;
    char head[16];
    if (!readExactly(cb, head, sizeof(head)) || std::memcmp(head, kMagic, sizeof(kMagic)) != 0) return false;
    std::string h(head + 8, 8);
    Reader hr(h);
    Adesk::UInt32 version = 0, length = 0;
    hr.u32(version);
    hr.u32(length);
    // Even a body without vertices or faces stores its two counts, which take 8 bytes.
    if (version != kVersion || length > kMaxPayload || length < 8) return false;
    // The payload grows only as bytes arrive, whatever length claims.
    std::string payload;
    char chunk[65536];
    for (Adesk::UInt32 left = length; left > 0;) {
        Adesk::UInt32 n = left < sizeof(chunk) ? left : static_cast<Adesk::UInt32>(sizeof(chunk));
        if (!readExactly(cb, chunk, n)) return false;
        payload.append(chunk, n);
        left -= n;
    }
    char tail[4];
    if (!readExactly(cb, tail, sizeof(tail))) return false;
    std::string t(tail, 4);
    Reader tr(t);
    Adesk::UInt32 sum = 0;
    tr.u32(sum);
    if (sum != checksum(payload)) return false;
    // Parsed into a separate body so that a payload failing halfway leaves nothing behind in this
    // one.
    Body restored;
    if (!parsePayload(payload, restored)) return false;
    *this = std::move(restored);
    return true;
}

}  // namespace AModeler
