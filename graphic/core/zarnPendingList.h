// A part's pending PFACE list, kept packed. As a result-buffer chain the
// list of a pipe part is some 1,500 nodes of 40 bytes and a heap block for
// every empty text; its values take a sixth of that. The packed list holds
// the kind of each element (two bits) and the values in arrays sized to what
// they hold; a point that comes again (the lines of a part meet in few
// points) is kept once and named by its number. chain() makes a
// result-buffer chain equal to the list taken. A chain with elements of
// other kinds (or a text without its buffer, or more points than the
// numbers reach) is kept as it was given. The list of a mesh has a fixed
// shape: its kinds follow from its counts and are not stored.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ge/gepnt3d.h"
#include "ut/resbuf.h"

class zarnPendingList {
public:
    zarnPendingList() = default;
    ~zarnPendingList();
    zarnPendingList(zarnPendingList&& other) noexcept;
    zarnPendingList& operator=(zarnPendingList&& other) noexcept;
    zarnPendingList(const zarnPendingList&) = delete;
    zarnPendingList& operator=(const zarnPendingList&) = delete;

    bool empty() const { return m_count == 0 && m_chain == nullptr; }
    void clear();

    // Room for exactly these elements (texts: empty or not), so that adding
    // them never allocates on its own.
    void reserve(int texts, int points, int shorts);
    // The elements of a list built in place: RTSTR, RT3DPOINT and RTSHORT.
    // Out of memory they throw std::bad_alloc, which the builder catches;
    // false when a point would be one more than the numbers reach.
    void addText(const ACHAR* text);
    bool addPoint(const AcGePoint3d& p);
    void addShort(Adesk::Int16 n) {
        m_shorts.push_back(n);
        addKind(kShort);
    }
    // The list is complete: what only the building needed goes.
    void finish();

    // The list of a mesh's vertices and faces in the shape zarnWalkPface
    // gives: "._PFACE", the vertices, "", per face its four numbers and "",
    // a last "" (the numbers cast to shorts, as there). False, with the list
    // empty, when the vertices are more than the numbers reach; out of
    // memory it throws std::bad_alloc.
    bool takeMesh(const std::vector<AcGePoint3d>& vertices, const std::vector<std::array<int, 4>>& faces);

    // Takes the chain over: packs and frees it, or keeps it as it is.
    void take(resbuf* list);
    // A new chain equal to the list, for the caller to free; null when the
    // list is empty or memory ran out.
    resbuf* chain() const;

    // Walks the elements in order as visit(type, point, number): the point
    // of an RT3DPOINT, the number of an RTSHORT (zero and the origin else).
    // Stops when visit answers false.
    template <class Visit>
    void forEach(Visit visit) const {
        walk([&visit](short type, const ACHAR*, const AcGePoint3d& p, Adesk::Int16 n) { return visit(type, p, n); });
    }

private:
    // The elements in order as visit(type, text, point, number), the text of
    // an RTSTR too.
    template <class Visit>
    void walk(Visit visit) const {
        const AcGePoint3d none;
        for (const resbuf* rb = m_chain; rb != nullptr; rb = rb->rbnext) {
            const bool isPoint = rb->restype == RT3DPOINT, isShort = rb->restype == RTSHORT;
            if (!visit(rb->restype, rb->restype == RTSTR ? rb->resval.rstring : nullptr,
                       isPoint ? asPnt3d(rb->resval.rpoint) : none, isShort ? rb->resval.rint : Adesk::Int16(0)))
                return;
        }
        if (m_meshShape) {
            walkMesh(visit);
            return;
        }
        std::size_t point = 0, number = 0, text = 0;
        for (std::size_t i = 0; i < m_count; ++i) {
            const Kind kind = kindAt(i);
            const bool more = kind == kPoint   ? visit(RT3DPOINT, nullptr, m_points[m_pointRefs[point++]], Adesk::Int16(0))
                              : kind == kShort ? visit(RTSHORT, nullptr, none, m_shorts[number++])
                              : kind == kText  ? visit(RTSTR, m_texts[text++].c_str(), none, Adesk::Int16(0))
                                               : visit(RTSTR, L"", none, Adesk::Int16(0));
            if (!more) return;
        }
    }
    template <class Visit>
    void walkMesh(Visit& visit) const {
        const AcGePoint3d none;
        if (!visit(RTSTR, kPfaceCommand, none, Adesk::Int16(0))) return;
        const AcGePoint3d* points = meshPoints();
        const std::uint16_t* refs = meshRefs();
        for (std::size_t v = 0; v < m_meshVertices; ++v)
            if (!visit(RT3DPOINT, nullptr, points[refs[v]], Adesk::Int16(0))) return;
        if (!visit(RTSTR, L"", none, Adesk::Int16(0))) return;
        const Adesk::Int16* numbers = meshNumbers();
        for (std::size_t i = 0; i < m_meshNumbers; i += 4) {
            for (std::size_t j = i; j < i + 4; ++j)
                if (!visit(RTSHORT, nullptr, none, numbers[j])) return;
            if (!visit(RTSTR, L"", none, Adesk::Int16(0))) return;
        }
        (void)visit(RTSTR, L"", none, Adesk::Int16(0));
    }
    const AcGePoint3d* meshPoints() const { return reinterpret_cast<const AcGePoint3d*>(m_mesh.get()); }
    const std::uint16_t* meshRefs() const {
        return reinterpret_cast<const std::uint16_t*>(m_mesh.get() + m_meshPoints * sizeof(AcGePoint3d));
    }
    const Adesk::Int16* meshNumbers() const {
        return reinterpret_cast<const Adesk::Int16*>(m_mesh.get() + m_meshPoints * sizeof(AcGePoint3d) +
                                                     m_meshVertices * sizeof(std::uint16_t));
    }
    static constexpr const ACHAR* kPfaceCommand = L"._PFACE";

    enum Kind : unsigned char { kPoint = 0, kShort = 1, kEmptyText = 2, kText = 3 };
    // Inline, as a list of a part is some thousand elements. The kinds are
    // packed into 32-bit words, not bytes: a store to a byte may alias any
    // member, which makes the compiler read the count back after every one.
    static constexpr std::size_t kKindsPerWord = 16;
    void addKind(Kind kind) {
        const std::size_t word = m_count / kKindsPerWord;
        if (word == m_kinds.size()) m_kinds.push_back(0);
        m_kinds[word] |= static_cast<std::uint32_t>(kind) << (2 * (m_count % kKindsPerWord));
        ++m_count;
    }
    Kind kindAt(std::size_t i) const {
        return static_cast<Kind>((m_kinds[i / kKindsPerWord] >> (2 * (i % kKindsPerWord))) & 3u);
    }
    // The number of the point among the points kept, added when new.
    std::size_t numberOf(const AcGePoint3d& p);
    void growIndex();

    std::vector<std::uint32_t> m_kinds;       // sixteen elements to a word
    std::size_t m_count = 0;                  // elements packed
    std::vector<AcGePoint3d> m_points;        // each point once
    std::vector<std::uint16_t> m_pointRefs;   // per point element, its number
    // While building: number + 1 by hash, 0 free (at most 0xFFFF points).
    std::vector<std::uint16_t> m_index;
    std::vector<Adesk::Int16> m_shorts;
    std::vector<std::wstring> m_texts;   // the texts that are not empty
    resbuf* m_chain = nullptr;           // a chain of other kinds, as taken
    // A mesh's list, in one block: each point once, then per vertex the
    // number of its point, then the face numbers. No kinds nor texts.
    bool m_meshShape = false;
    std::unique_ptr<unsigned char[]> m_mesh;
    std::size_t m_meshPoints = 0, m_meshVertices = 0, m_meshNumbers = 0;
};
