/*
 * Keeps named object pointers in one vector, and lookup by key or by object is a linear scan from
 * the front. Key lookups go through one find, whose -1 covers both an unknown and a null key, so
 * callers need no null test of their own. Iterators hold just the dictionary's address and a
 * position, and read the live vector at each call, so the dictionary must outlive them.
 */
#include "rx/rxdict.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

struct AcRxDictionary::Impl {
    std::vector<std::pair<std::wstring, AcRxObject*>> entries;
    // The key's length is taken once, so that most entries differ by their
    // length alone: services and classes are looked up for every part built.
    int find(const ACHAR* key) const {
        if (!key) return -1;
        const std::wstring_view wanted(key);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == wanted) return static_cast<int>(i);
        return -1;
    }
};

AcRxDictionary::AcRxDictionary() : m_impl(new Impl) {}
AcRxDictionary::~AcRxDictionary() { delete m_impl; }

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
    int i = m_impl->find(key);
    return i < 0 ? nullptr : m_impl->entries[static_cast<size_t>(i)].second;
}

// A replaced object keeps its entry's position. Null comes back for a new key, for a refused null
// key, and when the old entry held null.
AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
    if (!key) return nullptr;
    int i = m_impl->find(key);
    if (i >= 0) {
        AcRxObject* old = m_impl->entries[static_cast<size_t>(i)].second;
        m_impl->entries[static_cast<size_t>(i)].second = object;
        return old;
    }
    m_impl->entries.emplace_back(key, object);
    return nullptr;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
    int i = m_impl->find(key);
    if (i < 0) return nullptr;
    AcRxObject* old = m_impl->entries[static_cast<size_t>(i)].second;
    // Later entries move down one place, which open iterators do not notice: with A, B, C and an
    // iterator on B (index 1), removing A leaves it on C.
    m_impl->entries.erase(m_impl->entries.begin() + i);
    return old;
}

// Takes out the first match only; an object entered under two keys stays under the later one.
AcRxObject* AcRxDictionary::removeObject(const AcRxObject* object) {
    if (!object) return nullptr;
    auto& e = m_impl->entries;
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it->second == object) {
            AcRxObject* old = it->second;
            e.erase(it);
            return old;
        }
    return nullptr;
}

bool AcRxDictionary::has(const ACHAR* key) const { return m_impl->find(key) >= 0; }
bool AcRxDictionary::has(const AcRxObject* object) const {
    if (!object) return false;
    for (auto& entry : m_impl->entries)
        if (entry.second == object) return true;
    return false;
}
Adesk::UInt32 AcRxDictionary::numEntries() const { return static_cast<Adesk::UInt32>(m_impl->entries.size()); }
AcRxDictionaryIterator* AcRxDictionary::newIterator() const { return new AcRxDictionaryIterator(this); }

AcRxDictionaryIterator::AcRxDictionaryIterator(const AcRxDictionary* dict) : m_dict(dict) {}
AcRxDictionaryIterator::~AcRxDictionaryIterator() = default;
bool AcRxDictionaryIterator::done() const { return !m_dict || m_index >= m_dict->numEntries(); }
// Answers whether an entry is there after the step, so with one entry the first call already gives
// false.
bool AcRxDictionaryIterator::next() {
    if (done()) return false;
    ++m_index;
    return !done();
}
const ACHAR* AcRxDictionaryIterator::key() const {
    // The text belongs to the entry; adding or removing entries can leave this pointer dangling.
    return done() ? nullptr : m_dict->m_impl->entries[m_index].first.c_str();
}
AcRxObject* AcRxDictionaryIterator::object() const {
    return done() ? nullptr : m_dict->m_impl->entries[m_index].second;
}

namespace {
struct RegisterDictionaryClass {
    RegisterDictionaryClass() { AcRxDictionary::rxInit(); }
} g_registerDictionaryClass;
}  // namespace
