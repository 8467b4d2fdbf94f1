// HostTextString: an entity's text in a block of just its length behind one
// pointer. A std::wstring takes 32 bytes of the object and holds only three
// characters of its own, and a drawing holds hundreds of thousands of texts.
#pragma once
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
