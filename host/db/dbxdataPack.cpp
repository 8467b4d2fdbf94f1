#include "db/dbxdataPack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dbimpl {

// The header: the number of groups. Each group: its type (int16) and its
// value's kind (one byte), then its value as its kind holds it. A text: its
// form (none, one byte a character when all are ASCII, else four), its
// length (uint32), its characters. A binary chunk: its length (int16),
// whether it has bytes (one byte), then the bytes. The other kinds: the
// bytes of their union member.
struct XdataPack {
    int32_t groups;
};

namespace {
enum TextForm : unsigned char { kNoText = 0, kNarrow = 1, kWide = 4 };

size_t valueBytes(RbKind kind) {
    switch (kind) {
    case RbKind::Real: return sizeof(double);
    case RbKind::Point: return 3 * sizeof(double);
    case RbKind::Short: return sizeof(short);
    case RbKind::Int32: return sizeof(int32_t);
    case RbKind::Int64: return sizeof(int64_t);
    case RbKind::Name: return 2 * sizeof(Adesk::LongPtr);
    default: return 0;
    }
}

// Copies the value of a kind that is not a text nor binary; answers its size.
// The sizes are known here, so each copy is a move or two.
size_t copyValue(void* to, const void* from, RbKind kind) {
    switch (kind) {
    case RbKind::Short: memcpy(to, from, sizeof(short)); return sizeof(short);
    case RbKind::Int32: memcpy(to, from, sizeof(int32_t)); return sizeof(int32_t);
    case RbKind::Real: memcpy(to, from, sizeof(double)); return sizeof(double);
    case RbKind::Int64: memcpy(to, from, sizeof(int64_t)); return sizeof(int64_t);
    case RbKind::Name: memcpy(to, from, 2 * sizeof(Adesk::LongPtr)); return 2 * sizeof(Adesk::LongPtr);
    case RbKind::Point: memcpy(to, from, 3 * sizeof(double)); return 3 * sizeof(double);
    default: return 0;
    }
}

// What packing a group needs to know of it, found once.
struct Facts {
    RbKind kind = RbKind::None;
    TextForm form = kNoText;
    size_t length = 0;  // of a text
    size_t bytes = 0;   // the group's in the pack
};

Facts factsOf(const resbuf* rb) {
    Facts f;
    f.kind = acutRbKind(rb->restype);
    f.bytes = sizeof(int16_t) + 1;
    if (f.kind == RbKind::Text) {
        if (const ACHAR* text = rb->resval.rstring) {
            uint32_t all = 0;
            size_t n = 0;
            for (; text[n]; ++n) all |= static_cast<uint32_t>(text[n]);
            f.length = n;
            f.form = all < 0x80 ? kNarrow : kWide;
        }
        f.bytes += 1 + sizeof(uint32_t) + f.length * f.form;
    } else if (f.kind == RbKind::Binary) {
        const short clen = rb->resval.rbinary.clen;
        f.bytes += sizeof(short) + 1 + (rb->resval.rbinary.buf && clen > 0 ? static_cast<size_t>(clen) : 0);
    } else {
        f.bytes += valueBytes(f.kind);
    }
    return f;
}

unsigned char* put(unsigned char* at, const void* what, size_t n) {
    memcpy(at, what, n);
    return at + n;
}
}  // namespace

XdataPack* packXdata(const resbuf* chain) {
    if (!chain) return nullptr;
    // The facts of the first groups are kept between the two walks (most
    // chains have a few groups).
    constexpr size_t kKept = 16;
    Facts kept[kKept];
    size_t bytes = sizeof(XdataPack);
    int32_t groups = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++groups) {
        const Facts f = factsOf(rb);
        if (static_cast<size_t>(groups) < kKept) kept[groups] = f;
        bytes += f.bytes;
    }
    XdataPack* pack = static_cast<XdataPack*>(malloc(bytes));
    if (!pack) return nullptr;
    pack->groups = groups;
    unsigned char* at = reinterpret_cast<unsigned char*>(pack) + sizeof(XdataPack);
    size_t i = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++i) {
        const Facts f = i < kKept ? kept[i] : factsOf(rb);
        const int16_t type = rb->restype;
        at = put(at, &type, sizeof type);
        *at++ = static_cast<unsigned char>(f.kind);
        if (f.kind == RbKind::Text) {
            const uint32_t n = static_cast<uint32_t>(f.length);
            *at++ = f.form;
            at = put(at, &n, sizeof n);
            const ACHAR* text = rb->resval.rstring;
            if (f.form == kWide) at = put(at, text, f.length * sizeof(ACHAR));
            else
                for (size_t c = 0; c < f.length; ++c) *at++ = static_cast<unsigned char>(text[c]);
        } else if (f.kind == RbKind::Binary) {
            const short clen = rb->resval.rbinary.clen;
            const bool has = rb->resval.rbinary.buf != nullptr;
            at = put(at, &clen, sizeof clen);
            *at++ = has ? 1 : 0;
            if (has && clen > 0) at = put(at, rb->resval.rbinary.buf, static_cast<size_t>(clen));
        } else {
            at += copyValue(at, &rb->resval, f.kind);
        }
    }
    return pack;
}

void freeXdataPack(XdataPack* pack) { free(pack); }

long xdataPackGroups(const XdataPack* pack) { return pack ? pack->groups : 0; }

resbuf* unpackXdata(const XdataPack* pack) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (XdataCursor c(pack); const resbuf* rb = c.next();) {
        resbuf* copy = acutDupRbChain(rb);
        if (!copy) {
            acutRelRb(head);
            return nullptr;
        }
        *tail = copy;
        tail = &copy->rbnext;
    }
    return head;
}

XdataCursor::XdataCursor(const XdataPack* pack) {
    if (!pack) return;
    m_at = reinterpret_cast<const unsigned char*>(pack) + sizeof(XdataPack);
    m_left = pack->groups;
}

const resbuf* XdataCursor::next() {
    if (m_left <= 0) return nullptr;
    --m_left;
    int16_t type;
    memcpy(&type, m_at, sizeof type);
    m_at += sizeof type;
    const RbKind kind = static_cast<RbKind>(*m_at++);
    m_rb = resbuf{};
    m_rb.restype = type;
    if (kind == RbKind::Text) {
        const unsigned char form = *m_at++;
        uint32_t n;
        memcpy(&n, m_at, sizeof n);
        m_at += sizeof n;
        if (form == kNoText) return &m_rb;
        // Most texts of extended data are short: those take no allocation.
        ACHAR* text = m_short;
        if (n >= kShortText) {
            m_text.resize(n);
            text = &m_text[0];
        }
        if (form == kWide) memcpy(text, m_at, n * sizeof(ACHAR));
        else
            for (uint32_t i = 0; i < n; ++i) text[i] = m_at[i];
        text[n] = 0;
        m_at += static_cast<size_t>(n) * form;
        m_rb.resval.rstring = text;
    } else if (kind == RbKind::Binary) {
        short clen;
        memcpy(&clen, m_at, sizeof clen);
        m_at += sizeof clen;
        const bool has = *m_at++ != 0;
        m_rb.resval.rbinary.clen = clen;
        if (has) {
            m_rb.resval.rbinary.buf = reinterpret_cast<char*>(const_cast<unsigned char*>(m_at));
            if (clen > 0) m_at += clen;
        }
    } else {
        m_at += copyValue(&m_rb.resval, m_at, kind);
    }
    return &m_rb;
}

}  // namespace dbimpl
