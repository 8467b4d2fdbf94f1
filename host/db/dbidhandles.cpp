#include "db/dbidhandles.h"

#include <algorithm>

#include "db/dbimpl.h"

namespace {
// The array covers handles up to eight times the number of objects: a slot
// is eight bytes and a tree node some sixty-four, so the array never costs
// more than the tree would, whatever handles a drawing gives. Drawings use
// handles for records the host does not keep as objects (the vertices of a
// polyface mesh), so theirs are sparser than one to one.
size_t denseLimit(size_t count) { return 8 * count + 4096; }
}  // namespace

AcDbStub* HandleTable::find(Adesk::UInt64 handle) const {
    if (handle < m_dense.size()) return m_dense[handle];
    auto it = m_sparse.find(handle);
    return it == m_sparse.end() ? nullptr : it->second;
}

void HandleTable::insert(AcDbStub* stub) {
    Adesk::UInt64 h = stub->handle.value();
    ++m_count;
    if (h < m_dense.size()) {
        m_dense[h] = stub;
        return;
    }
    if (h >= denseLimit(m_count)) {
        m_sparse.emplace(h, stub);
        return;
    }
    size_t size = static_cast<size_t>(h) + 1;
    if (size > m_dense.capacity()) m_dense.reserve(std::max(size, m_dense.capacity() + m_dense.capacity() / 2));
    m_dense.resize(size, nullptr);
    m_dense[h] = stub;
    // Side-table handles the array now covers move into it.
    while (!m_sparse.empty() && m_sparse.begin()->first < m_dense.size()) {
        m_dense[m_sparse.begin()->first] = m_sparse.begin()->second;
        m_sparse.erase(m_sparse.begin());
    }
}
