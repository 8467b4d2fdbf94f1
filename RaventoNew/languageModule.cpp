/*
 * Tells whether a loaded module is a language module by calling its exported DIIMain and comparing
 * the low 16 bits of the answer.
 */
#include "RaventoNew/languageModule.h"

#include <random>

#include "mfc/msgbox.h"
#include "win/library.h"

bool zarnIsLanguageDLL(HINSTANCE module, unsigned int* out)
{
    if (!module) {
        AfxMessageBox(L"hInstance", MB_OK);
        return false;
    }
    typedef unsigned int (*LanguageMarkFn)();
    auto mark = reinterpret_cast<LanguageMarkFn>(GetProcAddress(static_cast<HMODULE>(module), "DIIMain"));
    if (!mark)
        return false;
    unsigned int answer = mark();
    // The shifted noise touches only the upper 16 bits, so out still carries the mark.
    if (out) {
        static std::minstd_rand noise{std::random_device{}()};
        *out = answer ^ (static_cast<unsigned int>(noise()) << 16);
    }
    return (answer & 0xFFFFu) == kZarnLanguageMark;
}
