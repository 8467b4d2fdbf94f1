// AcArray: the host's growable array, the shape of every array the API
// passes (AcGePoint3dArray, AcDbObjectIdArray, AcDbVoidPtrArray ...).
#pragma once
#include <algorithm>
#include <vector>

// Puts the int-based array calls of the API on top of a std::vector, which owns the items and does
// the growing. Calls that change the array by position clamp or ignore an index out of range,
// while plain element access leaves the range to the caller. Searches by value share one linear
// scan that compares with ==.
template <typename T>
class AcArray {
public:
    AcArray() = default;
    // Only reserves room: the array still has length 0, and a negative size counts as 0.
    explicit AcArray(int physicalLength) { m_items.reserve(physicalLength > 0 ? physicalLength : 0); }
    AcArray(int physicalLength, int /*growLength*/) : AcArray(physicalLength) {}
    // The host's own: takes the items where they are, without a copy.
    explicit AcArray(std::vector<T>&& items) : m_items(std::move(items)) {}

    int length() const { return static_cast<int>(m_items.size()); }
    int logicalLength() const { return length(); }
    bool isEmpty() const { return m_items.empty(); }
    bool isValid(int i) const { return i >= 0 && i < length(); }

    // Not checked: the index must be valid. at() throws std::out_of_range instead, also for a
    // negative index, which becomes a huge size_t.
    T& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    T& at(int i) { return m_items.at(static_cast<size_t>(i)); }
    const T& at(int i) const { return m_items.at(static_cast<size_t>(i)); }
    // first and last need an array that is not empty.
    T& first() { return m_items.front(); }
    T& last() { return m_items.back(); }
    const T& first() const { return m_items.front(); }
    const T& last() const { return m_items.back(); }
    // The pointer holds only until the array next reallocates.
    T* asArrayPtr() { return m_items.data(); }
    const T* asArrayPtr() const { return m_items.data(); }

    // Answers the index of the new item.
    int append(const T& value) { m_items.push_back(value); return length() - 1; }
    AcArray& append(const AcArray& other) {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return *this;
    }
    AcArray& insertAt(int i, const T& value) {
        // With three items, index 9 appends and index -1 inserts at the front.
        m_items.insert(m_items.begin() + std::clamp(i, 0, length()), value);
        return *this;
    }
    AcArray& removeAt(int i) {
        if (isValid(i)) m_items.erase(m_items.begin() + i);
        return *this;
    }
    AcArray& removeLast() {
        if (!m_items.empty()) m_items.pop_back();
        return *this;
    }
    // Both ends are included. With five items, (1, 2) leaves items 0, 3 and 4, and (3, 9) is cut
    // to (3, 4); a start past the end removes nothing.
    AcArray& removeSubArray(int start, int end) {
        if (start < 0) start = 0;
        if (end >= length()) end = length() - 1;
        if (start <= end) m_items.erase(m_items.begin() + start, m_items.begin() + end + 1);
        return *this;
    }
    // Removes just the first match at or after start; later equal items stay.
    bool remove(const T& value, int start = 0) {
        int i = indexOf(value, start);
        if (i < 0) return false;
        removeAt(i);
        return true;
    }
    AcArray& removeAll() { m_items.clear(); return *this; }
    AcArray& setAt(int i, const T& value) {
        if (isValid(i)) m_items[static_cast<size_t>(i)] = value;
        return *this;
    }
    // Growing adds value-initialised items, so new pointers are null; shrinking drops items from
    // the end.
    AcArray& setLogicalLength(int n) { m_items.resize(n > 0 ? static_cast<size_t>(n) : 0); return *this; }
    // Never drops items or gives room back; a size below the present capacity has no effect.
    AcArray& setPhysicalLength(int n) { m_items.reserve(n > 0 ? static_cast<size_t>(n) : 0); return *this; }
    AcArray& reverse() { std::reverse(m_items.begin(), m_items.end()); return *this; }

    bool contains(const T& value, int start = 0) const { return indexOf(value, start) >= 0; }
    int find(const T& value) const { return indexOf(value, 0); }
    bool find(const T& value, int& foundAt, int start = 0) const {
        // Set to -1 when nothing is found.
        foundAt = indexOf(value, start);
        return foundAt >= 0;
    }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

    bool operator==(const AcArray& o) const { return m_items == o.m_items; }

private:
    // The one search behind every lookup.
    int indexOf(const T& value, int start) const {
        // A negative start searches from the front, and one past the end finds nothing.
        for (int i = std::max(start, 0); i < length(); ++i)
            if (m_items[static_cast<size_t>(i)] == value) return i;
        return -1;
    }

    std::vector<T> m_items;
};

typedef AcArray<void*> AcDbVoidPtrArray;
