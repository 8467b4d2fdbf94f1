#include "graphic/parts/zarnPartMesh.h"

#include <cstdlib>

void zarnPartMesh::reserve(int vertices, int faces) {
    m_vertices.reserve(static_cast<size_t>(vertices > 0 ? vertices : 0));
    m_faces.reserve(static_cast<size_t>(faces > 0 ? faces : 0));
}

int zarnPartMesh::add(const clCoordFrame& frame, double x, double y, double z) {
    AcGePoint3d p(x, y, z);
    frame.toWorld(p, p, 0);
    return add(p);
}

int zarnPartMesh::add(const AcGePoint3d& world) {
    m_vertices.push_back(world);
    return vertexCount();
}

namespace {

// Appends to the chain through its tail; false when memory ran out.
class ChainWriter {
public:
    ~ChainWriter() { acutRelRb(m_head); }
    bool text(const ACHAR* t) {
        resbuf* rb = next(RTSTR);
        if (rb == nullptr) return false;
        rb->resval.rstring = acutNewString(t);
        return rb->resval.rstring != nullptr;
    }
    bool point(const AcGePoint3d& p) {
        resbuf* rb = next(RT3DPOINT);
        if (rb == nullptr) return false;
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        return true;
    }
    bool number(int n) {
        resbuf* rb = next(RTSHORT);
        if (rb == nullptr) return false;
        rb->resval.rint = static_cast<short>(n);
        return true;
    }
    resbuf* release() {
        resbuf* head = m_head;
        m_head = m_tail = nullptr;
        return head;
    }

private:
    resbuf* next(int type) {
        resbuf* rb = acutNewRb(type);
        if (rb == nullptr) return nullptr;
        if (m_tail) m_tail->rbnext = rb;
        else m_head = rb;
        m_tail = rb;
        return rb;
    }
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
};

}  // namespace

resbuf* zarnPartMesh::pfaceList() const {
    ChainWriter chain;
    if (!chain.text(L"._PFACE")) return nullptr;
    for (const AcGePoint3d& p : m_vertices)
        if (!chain.point(p)) return nullptr;
    if (!chain.text(L"")) return nullptr;
    for (const std::array<int, 4>& f : m_faces) {
        for (int n : f)
            if (!chain.number(n)) return nullptr;
        if (!chain.text(L"")) return nullptr;
    }
    if (!chain.text(L"")) return nullptr;
    return chain.release();
}
