// The database's index from handle to id stub. Handles of a drawing are
// mostly dense (1 to the handle seed), so they index a flat array of stub
// pointers: eight bytes a handle, where a tree node costs sixty-four. A
// handle far beyond the others (a drawing from another program may jump) goes
// to a small ordered side table, so a stray large handle cannot make the
// array huge; it joins the array when the array grows past it.
#pragma once
#include <map>
#include <vector>

#include "ut/adesk.h"

struct AcDbStub;

class HandleTable {
public:
    // The stub of a handle, or null.
    AcDbStub* find(Adesk::UInt64 handle) const;
    // Enters a stub under its handle, which must not be entered yet.
    void insert(AcDbStub* stub);
    size_t size() const { return m_count; }

    // Calls f(stub) for every stub in handle order. f may enter new stubs
    // (the walk does not break; whether it meets them is not said).
    template <class F>
    void forEach(F f) const {
        for (size_t i = 0; i < m_dense.size(); ++i)
            if (AcDbStub* s = m_dense[i]) f(s);
        for (auto it = m_sparse.begin(); it != m_sparse.end();) {
            Adesk::UInt64 handle = it->first;
            f(it->second);
            it = m_sparse.upper_bound(handle);
        }
    }

private:
    // Every side-table handle is at least m_dense.size(): the array's
    // handles come first in order.
    std::vector<AcDbStub*> m_dense;
    std::map<Adesk::UInt64, AcDbStub*> m_sparse;
    size_t m_count = 0;
};
