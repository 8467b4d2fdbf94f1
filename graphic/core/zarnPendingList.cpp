#include "graphic/core/zarnPendingList.h"

#include <new>
#include <utility>

#include "graphic/core/zarnResbufChain.h"

namespace {

bool packable(const resbuf* rb) {
    return rb->restype == RT3DPOINT || rb->restype == RTSHORT ||
           (rb->restype == RTSTR && rb->resval.rstring != nullptr);
}

}  // namespace

zarnPendingList::~zarnPendingList() { clear(); }

zarnPendingList::zarnPendingList(zarnPendingList&& other) noexcept
    : m_kinds(std::move(other.m_kinds)),
      m_count(std::exchange(other.m_count, 0)),
      m_points(std::move(other.m_points)),
      m_shorts(std::move(other.m_shorts)),
      m_texts(std::move(other.m_texts)),
      m_chain(std::exchange(other.m_chain, nullptr)) {}

zarnPendingList& zarnPendingList::operator=(zarnPendingList&& other) noexcept {
    if (this != &other) {
        clear();
        m_kinds = std::move(other.m_kinds);
        m_count = std::exchange(other.m_count, 0);
        m_points = std::move(other.m_points);
        m_shorts = std::move(other.m_shorts);
        m_texts = std::move(other.m_texts);
        m_chain = std::exchange(other.m_chain, nullptr);
    }
    return *this;
}

void zarnPendingList::clear() {
    // Swapped out, so that the memory goes and not only the elements.
    std::vector<unsigned char>().swap(m_kinds);
    std::vector<AcGePoint3d>().swap(m_points);
    std::vector<Adesk::Int16>().swap(m_shorts);
    std::vector<std::wstring>().swap(m_texts);
    m_count = 0;
    acutRelRb(m_chain);
    m_chain = nullptr;
}

void zarnPendingList::reserve(int texts, int points, int shorts) {
    const std::size_t t = texts > 0 ? static_cast<std::size_t>(texts) : 0;
    const std::size_t p = points > 0 ? static_cast<std::size_t>(points) : 0;
    const std::size_t s = shorts > 0 ? static_cast<std::size_t>(shorts) : 0;
    m_kinds.reserve((m_count + t + p + s + 3) / 4);
    m_points.reserve(m_points.size() + p);
    m_shorts.reserve(m_shorts.size() + s);
}

void zarnPendingList::addKind(Kind kind) {
    const std::size_t byte = m_count / 4;
    if (byte == m_kinds.size()) m_kinds.push_back(0);
    m_kinds[byte] = static_cast<unsigned char>(m_kinds[byte] | (kind << (2 * (m_count % 4))));
    ++m_count;
}

zarnPendingList::Kind zarnPendingList::kindAt(std::size_t i) const {
    return static_cast<Kind>((m_kinds[i / 4] >> (2 * (i % 4))) & 3);
}

void zarnPendingList::addText(const ACHAR* text) {
    if (text == nullptr || *text == L'\0') {
        addKind(kEmptyText);
        return;
    }
    m_texts.emplace_back(text);
    addKind(kText);
}

void zarnPendingList::addPoint(const AcGePoint3d& p) {
    m_points.push_back(p);
    addKind(kPoint);
}

void zarnPendingList::addShort(Adesk::Int16 n) {
    m_shorts.push_back(n);
    addKind(kShort);
}

void zarnPendingList::take(resbuf* list) {
    clear();
    if (list == nullptr) return;
    int texts = 0, points = 0, shorts = 0;
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
        if (!packable(rb)) {
            m_chain = list;
            return;
        }
        if (rb->restype == RT3DPOINT) ++points;
        else if (rb->restype == RTSHORT) ++shorts;
        else ++texts;
    }
    try {
        reserve(texts, points, shorts);
        for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
            if (rb->restype == RT3DPOINT) addPoint(asPnt3d(rb->resval.rpoint));
            else if (rb->restype == RTSHORT) addShort(rb->resval.rint);
            else addText(rb->resval.rstring);
        }
    } catch (const std::bad_alloc&) {
        // Without room to pack it, the list stays as it came.
        clear();
        m_chain = list;
        return;
    }
    acutRelRb(list);
}

resbuf* zarnPendingList::chain() const {
    if (m_chain != nullptr) return acutDupRbChain(m_chain);
    zarnResbufChain out;
    std::size_t point = 0, number = 0, text = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        bool added = false;
        switch (kindAt(i)) {
        case kPoint: added = out.addPoint(RT3DPOINT, m_points[point++]); break;
        case kShort: added = out.addShort(RTSHORT, m_shorts[number++]); break;
        case kEmptyText: added = out.addText(RTSTR, L""); break;
        case kText: added = out.addText(RTSTR, m_texts[text++].c_str()); break;
        }
        if (!added) return nullptr;
    }
    return out.release();
}
