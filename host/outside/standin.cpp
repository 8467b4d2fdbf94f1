/*
 * Keeps one process-wide store of text settings and call counters, created on first use. Setters
 * write text, and the number readers parse it again on each call, giving the caller's fallback
 * when it does not parse. The host's reset hook empties both maps.
 */
#include "outside/standin.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string_view>

#include "rx/hostreset.h"
#include "ut/numberText.h"

namespace {

// Looked up by the caller's text without a copy: a stand-in such as the
// settings service answers every part a drawing builds.
struct StandinStore {
    std::map<std::wstring, std::wstring, std::less<>> settings;
    std::map<std::wstring, int, std::less<>> counters;
    bool hooked = false;
};

StandinStore& store()
{
    static StandinStore s;
    // The reset hook is added on first use rather than at load, so the
    // order in which the library's objects start does not matter.
    if (!s.hooked) {
        // Set before the hook is added, so a reset that comes back through here cannot add it
        // twice.
        s.hooked = true;
        hostAddResetHook(L"outside.standin", [] { standinReset(); });
    }
    return s;
}

// A null key becomes the empty key here and in viewOf, so writes and lookups agree.
std::wstring keyOf(const ACHAR* key) { return key ? std::wstring(key) : std::wstring(); }
std::wstring_view viewOf(const ACHAR* key) { return key ? std::wstring_view(key) : std::wstring_view(); }

}  // namespace

void standinSet(const ACHAR* key, const ACHAR* value)
{
    // A null value is stored as empty text: standinHas then answers true and standinText gives the
    // empty text, while the number readers fall back.
    store().settings[keyOf(key)] = value ? value : L"";
}

void standinSetInt(const ACHAR* key, long long value)
{
    store().settings[keyOf(key)] = std::to_wstring(value);
}

void standinUnset(const ACHAR* key) { store().settings.erase(keyOf(key)); }

bool standinHas(const ACHAR* key) { return store().settings.count(viewOf(key)) != 0; }

std::wstring standinText(const ACHAR* key, const ACHAR* fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(viewOf(key));
    if (it == settings.end())
        return fallback ? fallback : L"";
    return it->second;
}

long long standinInt(const ACHAR* key, long long fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(viewOf(key));
    if (it == settings.end() || it->second.empty())
        return fallback;
    wchar_t* end = nullptr;
    // wcstoll reports overflow only through errno and never clears it, so an old error would
    // reject a good number.
    errno = 0;
    const long long value = std::wcstoll(it->second.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, "12x" the fallback.
    if (errno != 0 || !end || *end != L'\0')
        return fallback;
    return value;
}

double standinReal(const ACHAR* key, double fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(viewOf(key));
    if (it == settings.end() || it->second.empty())
        return fallback;
    wchar_t* end = nullptr;
    const double value = hostWcsToD(it->second.c_str(), &end);
    if (!end || *end != L'\0')
        return fallback;
    return value;
}

int standinCount(const ACHAR* name)
{
    auto& counters = store().counters;
    auto it = counters.find(viewOf(name));
    if (it == counters.end())
        it = counters.emplace(keyOf(name), 0).first;
    // A new counter starts at 0, so the first call answers 1.
    return ++it->second;
}

int standinCalls(const ACHAR* name)
{
    const auto& counters = store().counters;
    auto it = counters.find(viewOf(name));
    return it == counters.end() ? 0 : it->second;
}

void standinReset()
{
    StandinStore& s = store();
    // The hooked flag stays set, since the hook outlives the reset.
    s.settings.clear();
    s.counters.clear();
}
