/*
 * Packs a result-buffer list into typed arrays and rebuilds an equal chain on request. A list
 * comes in through the add calls, through take(), which may keep the chain itself, or through
 * takeMesh(), which writes one block in a fixed layout. In the first two cases a hash index finds
 * points already kept, and finish() drops it once building ends. Filling by take() or takeMesh()
 * starts with clear(), so only one of the three forms is held at a time, and chain() relies on
 * that.
 */
#include "graphic/core/zarnPendingList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "graphic/core/zarnResbufChain.h"

namespace {

// A text with a null buffer is refused because addText() would store it as an empty text, and the
// rebuilt chain would then differ from the one taken.
bool packable(const resbuf* rb) {
    return rb->restype == RT3DPOINT || rb->restype == RTSHORT ||
           (rb->restype == RTSTR && rb->resval.rstring != nullptr);
}

std::uint64_t bitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Points are the same when their bits are: -0 stays -0 and every NaN its own.
inline bool sameBits(const AcGePoint3d& a, const AcGePoint3d& b) {
    return ((bitsOf(a.x) ^ bitsOf(b.x)) | (bitsOf(a.y) ^ bitsOf(b.y)) | (bitsOf(a.z) ^ bitsOf(b.z))) == 0;
}

// Works on the same bits that sameBits() compares, so equal points start at the same slot.
// Different points may share a hash; the comparison in the probing loops settles that.
std::size_t hashOf(const AcGePoint3d& p) {
    std::uint64_t x = 0, y = 0, z = 0;
    std::memcpy(&x, &p.x, sizeof x);
    std::memcpy(&y, &p.y, sizeof y);
    std::memcpy(&z, &p.z, sizeof z);
    // The coordinates' bits mixed so that the low bits, which pick the slot,
    // depend on all of them: round numbers end in zero bits.
    std::uint64_t h = x ^ (y * 0x9E3779B97F4A7C15ull) ^ (z * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

constexpr std::size_t kMaxPoints = 0xFFFF;  // the numbers are 16 bits

// Twice the slots of the points to come, so that a look finds its slot in a
// step or two.
std::size_t slotsFor(std::size_t points) {
    // The result stays a power of two, since callers use slots - 1 as a bit mask. For 100 points
    // it goes 64, 128, 256. At most half the slots are taken, so a probe meets a free one and
    // ends.
    std::size_t slots = 64;
    while (slots < 2 * points) slots *= 2;
    return slots;
}

}  // namespace

zarnPendingList::~zarnPendingList() { clear(); }

// Counts, flag and chain pointer are exchanged, not just copied: the source must read as empty
// afterwards, and its destructor must not free the chain that now belongs here.
zarnPendingList::zarnPendingList(zarnPendingList&& other) noexcept
    : m_kinds(std::move(other.m_kinds)),
      m_count(std::exchange(other.m_count, 0)),
      m_points(std::move(other.m_points)),
      m_pointRefs(std::move(other.m_pointRefs)),
      m_index(std::move(other.m_index)),
      m_shorts(std::move(other.m_shorts)),
      m_texts(std::move(other.m_texts)),
      m_chain(std::exchange(other.m_chain, nullptr)),
      m_meshShape(std::exchange(other.m_meshShape, false)),
      m_mesh(std::move(other.m_mesh)),
      m_meshPoints(std::exchange(other.m_meshPoints, 0)),
      m_meshVertices(std::exchange(other.m_meshVertices, 0)),
      m_meshNumbers(std::exchange(other.m_meshNumbers, 0)) {}

zarnPendingList& zarnPendingList::operator=(zarnPendingList&& other) noexcept {
    if (this != &other) {
        // Frees the chain held here before its pointer is overwritten. The self-assignment test
        // above keeps this from emptying the source.
        clear();
        m_kinds = std::move(other.m_kinds);
        m_count = std::exchange(other.m_count, 0);
        m_points = std::move(other.m_points);
        m_pointRefs = std::move(other.m_pointRefs);
        m_index = std::move(other.m_index);
        m_shorts = std::move(other.m_shorts);
        m_texts = std::move(other.m_texts);
        m_chain = std::exchange(other.m_chain, nullptr);
        m_meshShape = std::exchange(other.m_meshShape, false);
        m_mesh = std::move(other.m_mesh);
        m_meshPoints = std::exchange(other.m_meshPoints, 0);
        m_meshVertices = std::exchange(other.m_meshVertices, 0);
        m_meshNumbers = std::exchange(other.m_meshNumbers, 0);
    }
    return *this;
}

void zarnPendingList::clear() {
    // Swapped out, so that the memory goes and not only the elements.
    std::vector<std::uint32_t>().swap(m_kinds);
    std::vector<AcGePoint3d>().swap(m_points);
    std::vector<std::uint16_t>().swap(m_pointRefs);
    std::vector<std::uint16_t>().swap(m_index);
    std::vector<Adesk::Int16>().swap(m_shorts);
    std::vector<std::wstring>().swap(m_texts);
    m_count = 0;
    acutRelRb(m_chain);
    m_chain = nullptr;
    m_meshShape = false;
    m_mesh.reset();
    m_meshPoints = m_meshVertices = m_meshNumbers = 0;
}

void zarnPendingList::reserve(int texts, int points, int shorts) {
    const std::size_t t = texts > 0 ? static_cast<std::size_t>(texts) : 0;
    const std::size_t p = points > 0 ? static_cast<std::size_t>(points) : 0;
    const std::size_t s = shorts > 0 ? static_cast<std::size_t>(shorts) : 0;
    // Rounded up to whole words: 17 elements need (17 + 15) / 16 = 2.
    m_kinds.reserve((m_count + t + p + s + kKindsPerWord - 1) / kKindsPerWord);
    m_points.reserve(m_points.size() + p);
    m_pointRefs.reserve(m_pointRefs.size() + p);
    m_shorts.reserve(m_shorts.size() + s);
    if (p == 0) return;
    const std::size_t slots = slotsFor(m_points.size() + p);
    if (slots > m_index.size()) {
        // A slot depends on the table size, so a larger table is filled anew from the points. They
        // are already distinct, so no comparison is needed here.
        m_index.clear();
        m_index.resize(slots, 0);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            std::size_t k = hashOf(m_points[i]) & (slots - 1);
            while (m_index[k] != 0) k = (k + 1) & (slots - 1);
            m_index[k] = static_cast<std::uint16_t>(i + 1);
        }
    }
}

// Asking for as many points again plus one at least doubles the table: with 32 points kept, 65 are
// planned for and 64 slots become 256. It also builds the first table when there is none.
void zarnPendingList::growIndex() { reserve(0, static_cast<int>(m_points.size() + 1), 0); }

std::size_t zarnPendingList::numberOf(const AcGePoint3d& p) {
    // Must come before the mask is taken: an empty table has no valid mask, and growing moves the
    // slots.
    if (2 * (m_points.size() + 1) > m_index.size()) growIndex();
    const std::size_t mask = m_index.size() - 1;
    std::size_t k = hashOf(p) & mask;
    for (; m_index[k] != 0; k = (k + 1) & mask)
        if (sameBits(m_points[m_index[k] - 1], p)) return m_index[k] - 1;
    // Stored before its slot is set, so that a failed allocation leaves no slot naming a point
    // that is not there.
    m_points.push_back(p);
    m_index[k] = static_cast<std::uint16_t>(m_points.size());
    return m_points.size() - 1;
}

void zarnPendingList::finish() {
    std::vector<std::uint16_t>().swap(m_index);
    m_points.shrink_to_fit();
}

void zarnPendingList::addText(const ACHAR* text) {
    if (text == nullptr || *text == L'\0') {
        addKind(kEmptyText);
        return;
    }
    m_texts.emplace_back(text);
    addKind(kText);
}

bool zarnPendingList::addPoint(const AcGePoint3d& p) {
    // The limit counts point elements, repeated ones included, which also keeps number + 1 within
    // 16 bits in the index.
    if (m_pointRefs.size() >= kMaxPoints) return false;
    const std::size_t number = numberOf(p);
    m_pointRefs.push_back(static_cast<std::uint16_t>(number));
    addKind(kPoint);
    return true;
}

// Owns the list from here on. The first pass only checks and counts, so an unsuitable chain is
// kept whole before anything is packed.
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
    if (static_cast<std::size_t>(points) > kMaxPoints) {
        m_chain = list;
        return;
    }
    try {
        reserve(texts, points, shorts);
        for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
            // The answer can be dropped because the number of points was checked above.
            if (rb->restype == RT3DPOINT) (void)addPoint(asPnt3d(rb->resval.rpoint));
            else if (rb->restype == RTSHORT) addShort(rb->resval.rint);
            else addText(rb->resval.rstring);
        }
    } catch (const std::bad_alloc&) {
        // Without room to pack it, the list stays as it came.
        clear();
        m_chain = list;
        return;
    }
    finish();
    acutRelRb(list);
}

bool zarnPendingList::takeMesh(const std::vector<AcGePoint3d>& vertices,
                               const std::vector<std::array<int, 4>>& faces) {
    clear();
    if (vertices.size() > kMaxPoints) return false;
    // The index, the points gathered and their numbers are the same buffers
    // from one mesh to the next. A slot holds the mesh's stamp and the
    // point's number + 1, so that a new mesh finds the slots free without
    // clearing them (but once every 65,535 meshes).
    static std::vector<std::uint32_t> index;
    static std::uint32_t stamp = 0;
    static std::vector<AcGePoint3d> gathered;
    static std::vector<std::uint16_t> refs;
    const std::size_t slots = slotsFor(vertices.size()), mask = slots - 1;
    // The table may be larger than this mesh needs; the mask confines it to the first slots. New
    // slots hold stamp 0, which no mesh uses.
    if (index.size() < slots) index.resize(slots, 0);
    if (++stamp > 0xFFFF) {
        std::fill(index.begin(), index.end(), 0u);
        stamp = 1;
    }
    const std::size_t n = vertices.size();
    if (gathered.size() < n) gathered.resize(n);
    if (refs.size() < n) refs.resize(n);
    // Through plain pointers: the loop stores nothing the compiler must
    // read the vectors back after.
    std::uint32_t* const slot = index.data();
    AcGePoint3d* const kept = gathered.data();
    std::uint16_t* const ref = refs.data();
    const std::uint32_t mark = stamp << 16;
    std::uint32_t count = 0;
    for (std::size_t v = 0; v < n; ++v) {
        const AcGePoint3d& p = vertices[v];
        for (std::size_t k = hashOf(p) & mask;; k = (k + 1) & mask) {
            const std::uint32_t entry = slot[k];
            // Another stamp means the slot is free for this mesh. With stamp 3 the first point
            // writes 0x00030001 and gets number 0; a repeat reads 1 from the low half and gets 0
            // again.
            if ((entry >> 16) != stamp) {
                kept[count++] = p;
                slot[k] = mark | count;
                ref[v] = static_cast<std::uint16_t>(count - 1);
                break;
            }
            const std::uint32_t number = (entry & 0xFFFFu) - 1;
            if (sameBits(kept[number], p)) {
                ref[v] = static_cast<std::uint16_t>(number);
                break;
            }
        }
    }
    // The list gets its block at its size, allocated once.
    const std::size_t numbers = 4 * faces.size();
    const std::size_t pointBytes = count * sizeof(AcGePoint3d);
    const std::size_t refBytes = n * sizeof(std::uint16_t);
    // Points come first because they need the strictest alignment; the 16-bit numbers can follow
    // without padding. The mesh accessors compute the same offsets, so the order must match
    // theirs. If the allocation throws, the list is still empty from clear().
    std::unique_ptr<unsigned char[]> block(new unsigned char[pointBytes + refBytes + numbers * sizeof(Adesk::Int16)]);
    std::uninitialized_copy(kept, kept + count, reinterpret_cast<AcGePoint3d*>(block.get()));
    std::uninitialized_copy(ref, ref + n, reinterpret_cast<std::uint16_t*>(block.get() + pointBytes));
    Adesk::Int16* number = reinterpret_cast<Adesk::Int16*>(block.get() + pointBytes + refBytes);
    for (const std::array<int, 4>& f : faces)
        for (const int n : f) ::new (static_cast<void*>(number++)) Adesk::Int16(static_cast<Adesk::Int16>(n));
    m_mesh = std::move(block);
    m_meshPoints = count;
    m_meshVertices = n;
    m_meshNumbers = numbers;
    // Five elements per face (four numbers and an empty text), and three more: the command, the
    // empty text after the vertices and the last one. Eight vertices and six faces give 8 + 30 + 3
    // = 41.
    m_count = vertices.size() + 5 * faces.size() + 3;
    m_meshShape = true;
    return true;
}

resbuf* zarnPendingList::chain() const {
    if (m_chain != nullptr) return acutDupRbChain(m_chain);
    zarnResbufChain out;
    bool added = true;
    walk([&](short type, const ACHAR* text, const AcGePoint3d& p, Adesk::Int16 n) {
        // Any type left here is a text, since chains with other kinds were copied above. The first
        // failed add stops the walk, and the answer is then null instead of a partial chain.
        added = type == RT3DPOINT ? out.addPoint(RT3DPOINT, p)
                : type == RTSHORT ? out.addShort(RTSHORT, n)
                                  : out.addText(RTSTR, text);
        return added;
    });
    return added ? out.release() : nullptr;
}
