/*
 * Tries a list of German locale names, then a build-supplied copy if one is configured, and makes
 * the first hit current for the calling thread. A probe print then checks for the decimal comma;
 * if it is missing, everything is undone and m_locale goes back to null, the state the destructor
 * takes as nothing to restore.
 */
#include "testing/commaLocale.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZARN_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_LSAN 1
#endif
#endif
#ifdef ZARN_LSAN
#include <sanitizer/lsan_interface.h>
#endif

CommaLocale::CommaLocale() {
    const char* names[] = {"de_DE.ISO-8859-1", "de_DE", "de_DE.UTF-8", "de_DE.utf8"};
    for (const char* name : names) {
        m_locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (m_locale) break;
    }
#ifdef ZARN_TEST_LOCALE_DIR
    if (!m_locale) {
        // The build's own copy, found through LOCPATH only for this lookup.
        const char* old = std::getenv("LOCPATH");
        // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
        // whether the variable was set.
        std::string saved = old ? old : "";
        ::setenv("LOCPATH", ZARN_TEST_LOCALE_DIR, 1);
#ifdef ZARN_LSAN
        __lsan_disable();  // glibc's newlocale leaks its copy of LOCPATH
#endif
        m_locale = newlocale(LC_ALL_MASK, "de_DE", static_cast<locale_t>(nullptr));
#ifdef ZARN_LSAN
        __lsan_enable();
#endif
        if (old) ::setenv("LOCPATH", saved.c_str(), 1);
        else ::unsetenv("LOCPATH");
    }
#endif
    if (!m_locale) return;
    m_previous = uselocale(m_locale);
    wchar_t probe[16];
    std::swprintf(probe, 16, L"%.1f", 1.5);
    if (std::wcscmp(probe, L"1,5") != 0) {
        // The thread must leave the locale before it is freed.
        uselocale(m_previous);
        freelocale(m_locale);
        m_locale = nullptr;
    }
}

CommaLocale::~CommaLocale() {
    if (!m_locale) return;
    uselocale(m_previous);
    freelocale(m_locale);
}
