/*
 * Wraps one std::wstring in the MFC string interface, with int lengths and positions and -1 for
 * not found. Positions are checked or clamped first, because substr, insert and erase throw
 * std::out_of_range for one past the end. The trims for blanks or for one character build a
 * character set and pass it to the overload that does the work. Code that writes through a raw
 * pointer calls GetBuffer first and ReleaseBuffer afterwards, which brings the length back in step
 * with the text.
 */
#include "mfc/cstring.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "ut/acutprint.h"

CString::CString() = default;
CString::CString(const CString& other) = default;
CString::CString(CString&& other) noexcept = default;
CString::CString(const wchar_t* text) : m_text(text ? text : L"") {}
// Stops at the first terminator or after length characters, whichever comes first, so text needs
// no terminator if length characters can be read. L"ab\0cd" with length 5 gives "ab".
CString::CString(const wchar_t* text, int length) {
    if (text && length > 0) m_text.assign(text, wcsnlen(text, static_cast<size_t>(length)));
}
// A negative repeat has to become 0 here: converted to size_t it would ask for a huge string.
CString::CString(wchar_t ch, int repeat) : m_text(repeat > 0 ? repeat : 0, ch) {}
CString::CString(const char* narrowUtf8) : m_text(narrowUtf8 ? hostWiden(narrowUtf8) : std::wstring()) {}
CString::CString(const std::wstring& text) : m_text(text) {}
CString::~CString() = default;

CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(CString&& other) noexcept = default;
CString& CString::operator=(const wchar_t* text) {
    m_text = text ? text : L"";
    return *this;
}
CString& CString::operator=(wchar_t ch) {
    m_text.assign(1, ch);
    return *this;
}

int CString::GetLength() const { return static_cast<int>(m_text.size()); }
bool CString::IsEmpty() const { return m_text.empty(); }
void CString::Empty() { m_text.clear(); }
// An index outside the text gives the terminator character, so a scan that stops at L'\0' also
// stops at the end.
wchar_t CString::GetAt(int i) const {
    return (i >= 0 && i < GetLength()) ? m_text[i] : L'\0';
}
void CString::SetAt(int i, wchar_t ch) {
    if (i >= 0 && i < GetLength()) m_text[i] = ch;
}
wchar_t CString::operator[](int i) const { return GetAt(i); }
CString::operator const wchar_t*() const { return m_text.c_str(); }
const wchar_t* CString::GetString() const { return m_text.c_str(); }

// Only grows the text, never cuts it. The added characters are nulls that GetLength counts until
// ReleaseBuffer trims them. An empty string still yields a valid pointer, to its terminator.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength), L'\0');
    return &m_text[0];
}
// Unlike GetBuffer this also shortens: the text ends up with exactly length characters, cut or
// padded with nulls.
wchar_t* CString::GetBufferSetLength(int length) {
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
    return &m_text[0];
}
void CString::ReleaseBuffer(int newLength) {
    // The search is bounded by the size, so a buffer filled to its last character keeps its full
    // length. A newLength above the current size is ignored, as there is no written text to extend
    // over.
    if (newLength < 0) m_text.resize(wcsnlen(m_text.c_str(), m_text.size()));
    else if (static_cast<size_t>(newLength) <= m_text.size()) m_text.resize(static_cast<size_t>(newLength));
}

void CString::Format(const wchar_t* format, ...) {
    va_list ap;
    va_start(ap, format);
    // The result is complete before m_text is replaced, so an argument may point into this same
    // string.
    m_text = hostFormatV(format, ap);
    va_end(ap);
}
void CString::FormatV(const wchar_t* format, va_list args) { m_text = hostFormatV(format, args); }
void CString::AppendFormat(const wchar_t* format, ...) {
    va_list ap;
    va_start(ap, format);
    m_text += hostFormatV(format, ap);
    va_end(ap);
}

CString& CString::operator+=(const CString& other) { m_text += other.m_text; return *this; }
CString& CString::operator+=(const wchar_t* text) { if (text) m_text += text; return *this; }
CString& CString::operator+=(wchar_t ch) { m_text += ch; return *this; }
void CString::Append(const wchar_t* text) { if (text) m_text += text; }
void CString::AppendChar(wchar_t ch) { m_text += ch; }

// wcscmp stops at the first null, so padding left from GetBuffer doesn't count here, though it
// does when two CString objects are compared with ==.
int CString::Compare(const wchar_t* text) const { return wcscmp(m_text.c_str(), text ? text : L""); }
int CString::CompareNoCase(const wchar_t* text) const {
    return wcscasecmp(m_text.c_str(), text ? text : L"");
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}
// A count above the length gives the whole text. Right(2) of "abcde" takes n = 2 and starts at 5 -
// 2 = 3, giving "de".
CString CString::Right(int count) const {
    if (count <= 0) return CString();
    size_t n = std::min(m_text.size(), static_cast<size_t>(count));
    return CString(m_text.substr(m_text.size() - n));
}
CString CString::Mid(int first) const { return Mid(first, GetLength()); }
// A negative first becomes 0 without shortening count: Mid(-2, 3) of "abcde" is "abc". A count
// that runs past the end is cut by substr, which is why the one-argument form can pass the full
// length.
CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count <= 0 || first >= GetLength()) return CString();
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}
CString CString::SpanIncluding(const wchar_t* chars) const {
    return Left(static_cast<int>(wcsspn(m_text.c_str(), chars ? chars : L"")));
}
// With a null or empty set nothing ends the span and the whole text comes back, whereas
// SpanIncluding then gives an empty one.
CString CString::SpanExcluding(const wchar_t* chars) const {
    return Left(static_cast<int>(wcscspn(m_text.c_str(), chars ? chars : L"")));
}
// Skips leading delimiters, so empty tokens are never returned and an empty result with start at
// -1 means the end. For "a,,b" and "," from 0: "a" with start 2, then "b" with start 5, then start
// -1.
CString CString::Tokenize(const wchar_t* delims, int& start) const {
    if (start < 0 || !delims) { start = -1; return CString(); }
    size_t pos = static_cast<size_t>(start);
    if (pos >= m_text.size()) { start = -1; return CString(); }
    pos = m_text.find_first_not_of(delims, pos);
    if (pos == std::wstring::npos) { start = -1; return CString(); }
    size_t end = m_text.find_first_of(delims, pos);
    if (end == std::wstring::npos) end = m_text.size();
    // Steps over the delimiter just found. After the last token this lies past the end, which the
    // size check of the next call turns into -1.
    start = static_cast<int>(end + 1);
    return CString(m_text.substr(pos, end - pos));
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    size_t p = m_text.find(ch, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
// start may equal the length here, unlike in the character search, so an empty sub is found at the
// very end.
int CString::Find(const wchar_t* sub, int start) const {
    if (!sub || start < 0 || start > GetLength()) return -1;
    size_t p = m_text.find(sub, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
int CString::ReverseFind(wchar_t ch) const {
    size_t p = m_text.rfind(ch);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
int CString::FindOneOf(const wchar_t* chars) const {
    size_t p = m_text.find_first_of(chars ? chars : L"");
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

// Maps one character to one character by the C locale's rules, so the length can't change.
CString& CString::MakeUpper() {
    for (auto& c : m_text) c = static_cast<wchar_t>(towupper(c));
    return *this;
}
CString& CString::MakeLower() {
    for (auto& c : m_text) c = static_cast<wchar_t>(towlower(c));
    return *this;
}
CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

static const wchar_t kBlanks[] = L" \t\r\n\v\f";
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }
CString& CString::TrimLeft() { return TrimLeft(kBlanks); }
CString& CString::TrimLeft(wchar_t ch) {
    const wchar_t s[2] = {ch, L'\0'};
    return TrimLeft(s);
}
// If every character is in the set, find_first_not_of gives npos and the whole text goes. A null
// or empty set matches nothing and trims nothing.
CString& CString::TrimLeft(const wchar_t* chars) {
    size_t p = m_text.find_first_not_of(chars ? chars : L"");
    m_text.erase(0, p == std::wstring::npos ? m_text.size() : p);
    return *this;
}
CString& CString::TrimRight() { return TrimRight(kBlanks); }
CString& CString::TrimRight(wchar_t ch) {
    const wchar_t s[2] = {ch, L'\0'};
    return TrimRight(s);
}
CString& CString::TrimRight(const wchar_t* chars) {
    size_t p = m_text.find_last_not_of(chars ? chars : L"");
    // p is the last character to keep: for "ab  " it is 1, and erasing starts at 2.
    m_text.erase(p == std::wstring::npos ? 0 : p + 1);
    return *this;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int n = 0;
    for (auto& c : m_text)
        if (c == oldCh) { c = newCh; ++n; }
    return n;
}
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    // An empty search text would match at every position, so the loop below would not end.
    if (!oldText || !*oldText) return 0;
    // Copies are taken first because the arguments may point into m_text, which the loop rewrites.
    std::wstring from(oldText), to(newText ? newText : L"");
    int n = 0;
    size_t p = 0;
    while ((p = m_text.find(from, p)) != std::wstring::npos) {
        m_text.replace(p, from.size(), to);
        // Continues behind the inserted text, so it isn't searched again: replacing "a" by "aa" in
        // "aa" gives "aaaa" and returns 2.
        p += to.size();
        ++n;
    }
    return n;
}
int CString::Remove(wchar_t ch) {
    size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}
int CString::Insert(int index, wchar_t ch) {
    const wchar_t s[2] = {ch, L'\0'};
    return Insert(index, s);
}
// Positions outside the text are clamped to its start or end. A null text changes nothing, and the
// return value is the resulting length either way.
int CString::Insert(int index, const wchar_t* text) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (text) m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}
// An index outside the text deletes nothing; a count that runs past the end is cut by erase.
// Returns the length that remains.
int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0) m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
// Compares full lengths, embedded nulls included, while the overloads with a plain wide text go
// through Compare and stop at the first null.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
// Orders by character value, so case matters: "Z" sorts before "a".
bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
