// Not a host feature: a German locale (decimal comma, Latin-1 texts) made
// current for the calling thread while the guard lives, so a test can show
// that numbers and texts come out the same under any locale. The process
// locale is never touched (uselocale acts on the thread only). The build
// makes the locale with localedef into its own folder; without it the guard
// is inactive and the test says so.
#pragma once
#include <locale.h>

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // Whether the locale is in effect (it formats 1.5 as "1,5").
    bool active() const { return m_locale != nullptr; }

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};
