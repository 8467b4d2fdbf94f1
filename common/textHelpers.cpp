/*
 * Compares UTF-8 text with wide text by widening it first, and finds the last backslash in
 * constant or writable text.
 */
#include "common/textHelpers.h"

#include <cwchar>

#include "ut/acutprint.h"

bool stringEqualsW(const char* text, const ACHAR* wide)
{
    if (!text || !wide)
        return false;
    return hostWiden(text) == wide;
}

const ACHAR* findLastBackslash(const ACHAR* text)
{
    return text ? std::wcsrchr(text, L'\\') : nullptr;
}

ACHAR* findLastBackslash(ACHAR* text)
{
    return text ? std::wcsrchr(text, L'\\') : nullptr;
}
