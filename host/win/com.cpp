/*
 * Allocates, measures and frees BSTRs with malloc and free. The pointer handed out lies eight
 * bytes into its block, so SysFreeString and SysStringLen must step back from it and accept only
 * null or a pointer made here.
 */
#include "win/com.h"

#include <cstdlib>
#include <cwchar>

// Layout: a 32-bit byte count, then the characters and a terminator; the BSTR
// points at the first character, as on Windows.
BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
    size_t bytes = static_cast<size_t>(length) * sizeof(WCHAR);
    char* block = static_cast<char*>(malloc(sizeof(uint64_t) + bytes + sizeof(WCHAR)));
    if (!block) return nullptr;
    uint32_t count = static_cast<uint32_t>(bytes);
    // The count fills the last four of the eight header bytes, directly before the text, where
    // SysStringLen reads it.
    memcpy(block + sizeof(uint64_t) - sizeof(uint32_t), &count, sizeof(count));
    WCHAR* chars = reinterpret_cast<WCHAR*>(block + sizeof(uint64_t));
    if (text) wmemcpy(chars, text, length);
    else wmemset(chars, L'\0', length);
    chars[length] = L'\0';
    return chars;
}

BSTR SysAllocString(const WCHAR* text) {
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(wcslen(text)));
}

void SysFreeString(BSTR text) {
    if (text) free(reinterpret_cast<char*>(text) - sizeof(uint64_t));
}

UINT SysStringLen(BSTR text) {
    if (!text) return 0;
    uint32_t count;
    memcpy(&count, reinterpret_cast<char*>(text) - sizeof(uint32_t), sizeof(count));
    // Characters come from the stored count, so embedded nulls count too.
    return count / sizeof(WCHAR);
}
