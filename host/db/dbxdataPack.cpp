#include "db/dbxdataPack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dbimpl {

// The header: the number of groups. Each group: its type (int16), then its
// value as its kind holds it. A text: its form (none, one byte a character
// when all are ASCII, else four), its length (uint32), its characters. A
// binary chunk: its length (int16), whether it has bytes (one byte), then
// the bytes. The other kinds: the bytes of their union member.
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

TextForm formOf(const ACHAR* text, size_t& length) {
    length = 0;
    if (!text) return kNoText;
    bool narrow = true;
    for (; text[length]; ++length)
        if (static_cast<uint32_t>(text[length]) >= 0x80) narrow = false;
    return narrow ? kNarrow : kWide;
}

size_t groupBytes(const resbuf* rb) {
    size_t n = sizeof(int16_t);
    switch (acutRbKind(rb->restype)) {
    case RbKind::Text: {
        size_t length;
        const TextForm form = formOf(rb->resval.rstring, length);
        return n + 1 + sizeof(uint32_t) + (form == kNoText ? 0 : length * form);
    }
    case RbKind::Binary: {
        const bool has = rb->resval.rbinary.buf != nullptr;
        const short clen = rb->resval.rbinary.clen;
        return n + sizeof(short) + 1 + (has && clen > 0 ? static_cast<size_t>(clen) : 0);
    }
    default: return n + valueBytes(acutRbKind(rb->restype));
    }
}

unsigned char* put(unsigned char* at, const void* what, size_t n) {
    if (n) memcpy(at, what, n);
    return at + n;
}
}  // namespace

XdataPack* packXdata(const resbuf* chain) {
    if (!chain) return nullptr;
    size_t bytes = sizeof(XdataPack);
    int32_t groups = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++groups) bytes += groupBytes(rb);
    XdataPack* pack = static_cast<XdataPack*>(malloc(bytes));
    if (!pack) return nullptr;
    pack->groups = groups;
    unsigned char* at = reinterpret_cast<unsigned char*>(pack) + sizeof(XdataPack);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        const int16_t type = rb->restype;
        at = put(at, &type, sizeof type);
        const RbKind kind = acutRbKind(type);
        if (kind == RbKind::Text) {
            size_t length;
            const TextForm form = formOf(rb->resval.rstring, length);
            const uint32_t n = static_cast<uint32_t>(length);
            *at++ = form;
            at = put(at, &n, sizeof n);
            if (form == kWide) at = put(at, rb->resval.rstring, length * sizeof(ACHAR));
            else if (form == kNarrow)
                for (size_t i = 0; i < length; ++i) *at++ = static_cast<unsigned char>(rb->resval.rstring[i]);
        } else if (kind == RbKind::Binary) {
            const short clen = rb->resval.rbinary.clen;
            const bool has = rb->resval.rbinary.buf != nullptr;
            at = put(at, &clen, sizeof clen);
            *at++ = has ? 1 : 0;
            if (has && clen > 0) at = put(at, rb->resval.rbinary.buf, static_cast<size_t>(clen));
        } else {
            at = put(at, &rb->resval, valueBytes(kind));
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
    m_rb = resbuf{};
    m_rb.restype = type;
    const RbKind kind = acutRbKind(type);
    if (kind == RbKind::Text) {
        const unsigned char form = *m_at++;
        uint32_t n;
        memcpy(&n, m_at, sizeof n);
        m_at += sizeof n;
        if (form == kNoText) return &m_rb;
        m_text.resize(n);
        if (form == kWide) {
            memcpy(&m_text[0], m_at, n * sizeof(ACHAR));
        } else {
            for (uint32_t i = 0; i < n; ++i) m_text[i] = m_at[i];
        }
        m_at += static_cast<size_t>(n) * form;
        m_rb.resval.rstring = &m_text[0];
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
        const size_t n = valueBytes(kind);
        if (n) memcpy(&m_rb.resval, m_at, n);
        m_at += n;
    }
    return &m_rb;
}

}  // namespace dbimpl
