// The texts entities hold, as small as they can be held: a drawing holds
// hundreds of thousands of them.
// HostTextString: an entity's text in a block of just its length behind one
// pointer (a std::wstring takes 32 bytes of the object and holds only three
// characters of its own).
// HostShortText: a short UTF-8 name (an attribute's tag) in 11 bytes of
// no alignment, so that small fields beside it fill its last word.
#pragma once
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "ut/adesk.h"

class HostTextString {
public:
    HostTextString() = default;
    explicit HostTextString(const ACHAR* text) { assign(text); }
    HostTextString(const HostTextString& other) { assign(other.c_str()); }
    HostTextString(HostTextString&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}
    HostTextString& operator=(const HostTextString& other) { assign(other.c_str()); return *this; }
    HostTextString& operator=(HostTextString&& other) noexcept { std::swap(m_text, other.m_text); return *this; }
    HostTextString& operator=(const ACHAR* text) { assign(text); return *this; }
    HostTextString& operator=(const std::wstring& text) { assign(text.c_str(), text.size()); return *this; }
    ~HostTextString() { delete[] m_text; }

    // Valid until the text changes.
    const ACHAR* c_str() const { return m_text ? m_text : L""; }
    size_t size() const { return m_text ? wcslen(m_text) : 0; }
    bool empty() const { return !m_text; }
    // A copy of the text (null: empty); text may lie in this one's own block.
    void assign(const ACHAR* text) { assign(text, text ? wcslen(text) : 0); }
    void assign(const ACHAR* text, size_t length) {
        ACHAR* copy = nullptr;
        if (length > 0) {
            copy = new ACHAR[length + 1];
            wmemcpy(copy, text, length);
            copy[length] = L'\0';
        }
        delete[] m_text;
        m_text = copy;
    }

private:
    ACHAR* m_text = nullptr;  // null when empty
};

// Up to 10 bytes lie in place; a longer text lies in a block of its own,
// whose address the first bytes hold, marked by the last byte (which ends
// a text in place).
class HostShortText {
public:
    HostShortText() = default;
    HostShortText(const HostShortText& other) { assign(other.c_str()); }
    HostShortText& operator=(const HostShortText& other) { assign(other.c_str()); return *this; }
    HostShortText& operator=(const std::string& text) { assign(text.c_str()); return *this; }
    ~HostShortText() { release(); }

    // Valid until the text changes.
    const char* c_str() const { return onHeap() ? block() : m_bytes; }
    std::string str() const { return c_str(); }
    // text may lie in this one.
    void assign(const char* text) {
        const size_t length = std::strlen(text);
        char bytes[sizeof m_bytes] = {};
        if (length <= kLast) {
            std::memcpy(bytes, text, length + 1);
        } else {
            char* copy = new char[length + 1];
            std::memcpy(copy, text, length + 1);
            std::memcpy(bytes, &copy, sizeof copy);
            bytes[kLast] = kOnHeap;
        }
        release();
        std::memcpy(m_bytes, bytes, sizeof bytes);
    }

private:
    static constexpr size_t kLast = 10;
    static constexpr char kOnHeap = 1;
    bool onHeap() const { return m_bytes[kLast] == kOnHeap; }
    char* block() const {
        char* at = nullptr;
        std::memcpy(&at, m_bytes, sizeof at);
        return at;
    }
    void release() {
        if (onHeap()) delete[] block();
        m_bytes[0] = m_bytes[kLast] = '\0';
    }
    char m_bytes[kLast + 1] = {};
};
