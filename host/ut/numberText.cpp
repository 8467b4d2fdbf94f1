#include "ut/numberText.h"

#include <locale.h>
#include <stdlib.h>
#include <wchar.h>

namespace {
// Made once and never freed: the object is read-only and shared by threads.
locale_t cLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
}  // namespace

double hostStrToD(const char* text, char** end) { return strtod_l(text, end, cLocale()); }
double hostWcsToD(const wchar_t* text, wchar_t** end) { return wcstod_l(text, end, cLocale()); }
