// CString: MFC's wide string. It lives in the platform library because it
// crosses module boundaries (version texts, parameter reads).
#pragma once
#include <cstdarg>
#include <string>
#include "win/wintypes.h"

// Converts implicitly from and to a wide text, so literals and CString objects mix freely in
// calls. Changing methods work in place; Left, Right, Mid, the spans and Tokenize return new
// strings.
class ARXHOST_API CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);
    CString(wchar_t ch, int repeat = 1);
    // Explicit, because the bytes are read as UTF-8 and widened; a narrow text shouldn't slip in
    // unnoticed.
    explicit CString(const char* narrowUtf8);
    explicit CString(const std::wstring& text);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* text);
    CString& operator=(wchar_t ch);

    int GetLength() const;
    bool IsEmpty() const;
    void Empty();
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const;
    // The pointer leads into this string and is good only until the text changes or the object
    // dies. No conversion runs for an argument in the "..." of Format, so pass GetString() there.
    operator const wchar_t*() const;
    const wchar_t* GetString() const;
    const std::wstring& str() const { return m_text; }

    // A writable buffer of at least minLength characters; ReleaseBuffer ends
    // the text at newLength or, with -1, at the first terminator.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // printf-style formatting with the host's rules ("%s" takes a wide text).
    void Format(const wchar_t* format, ...);
    // The caller does va_start and va_end, and must not read on from args after the call.
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);
    // Loads the string resource from the current resource module.
    BOOL LoadString(UINT id);

    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* text);
    void AppendChar(wchar_t ch);

    // Negative, zero or positive, like wcscmp; null counts as an empty text.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;
    // start is both input and output: begin with 0, pass the same variable again, and stop once it
    // is -1.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* chars) const;

    // These change the string itself and return it for chaining; copy first to keep the original.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* chars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* chars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* chars);

    // Both forms of Replace, and Remove, return how many matches they changed; Insert and Delete
    // return the new length.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

private:
    // May hold nulls between GetBuffer and ReleaseBuffer, and GetLength counts them.
    std::wstring m_text;
};

ARXHOST_API CString operator+(const CString& a, const CString& b);
ARXHOST_API CString operator+(const CString& a, const wchar_t* b);
ARXHOST_API CString operator+(const wchar_t* a, const CString& b);
ARXHOST_API CString operator+(const CString& a, wchar_t b);
ARXHOST_API bool operator==(const CString& a, const CString& b);
// Needed beside the CString pair: with conversions in both directions, comparing a CString with a
// wide text would otherwise be ambiguous between this class's == and the built-in pointer ==.
ARXHOST_API bool operator==(const CString& a, const wchar_t* b);
ARXHOST_API bool operator==(const wchar_t* a, const CString& b);
ARXHOST_API bool operator!=(const CString& a, const CString& b);
ARXHOST_API bool operator!=(const CString& a, const wchar_t* b);
ARXHOST_API bool operator!=(const wchar_t* a, const CString& b);
ARXHOST_API bool operator<(const CString& a, const CString& b);
