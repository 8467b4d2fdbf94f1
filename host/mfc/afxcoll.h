// MFC's array collections: CWordArray (16-bit unsigned entries) and
// CStringArray. Only what the suite asks of them; indices are checked, and an
// index outside the array answers a zero or empty entry instead of touching
// memory beyond it.
#pragma once
#include <cstdint>
#include <vector>

#include "mfc/cstring.h"

template <class T>
class CZarnArray {
public:
    typedef std::intptr_t INT_PTR;
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(INT_PTR size) { m_items.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
    void RemoveAll() { m_items.clear(); }
    INT_PTR Add(const T& item) {
        m_items.push_back(item);
        return GetSize() - 1;
    }
    // Grows the array with default entries up to the index.
    void SetAtGrow(INT_PTR index, const T& item) {
        if (index < 0) return;
        if (index >= GetSize()) m_items.resize(static_cast<std::size_t>(index) + 1);
        m_items[static_cast<std::size_t>(index)] = item;
    }
    void SetAt(INT_PTR index, const T& item) {
        if (index >= 0 && index < GetSize()) m_items[static_cast<std::size_t>(index)] = item;
    }
    T GetAt(INT_PTR index) const {
        return index >= 0 && index < GetSize() ? m_items[static_cast<std::size_t>(index)] : T();
    }
    T operator[](INT_PTR index) const { return GetAt(index); }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 1 || index >= GetSize()) return;
        const INT_PTR end = index + count < GetSize() ? index + count : GetSize();
        m_items.erase(m_items.begin() + index, m_items.begin() + end);
    }

private:
    std::vector<T> m_items;
};

class CWordArray : public CZarnArray<WORD> {};
// The typed array template; the argument type is MFC's and not used here.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CZarnArray<TYPE> {};
class CStringArray : public CZarnArray<CString> {};
