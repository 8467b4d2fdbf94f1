#include "outside/standin.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <map>

#include "rx/hostreset.h"
#include "ut/numberText.h"

namespace {

struct StandinStore {
    std::map<std::wstring, std::wstring> settings;
    std::map<std::wstring, int> counters;
    bool hooked = false;
};

StandinStore& store()
{
    static StandinStore s;
    // The reset hook is added on first use rather than at load, so the
    // order in which the library's objects start does not matter.
    if (!s.hooked) {
        // Set before the hook is added, so a nested call to store() would not add it again.
        s.hooked = true;
        hostAddResetHook(L"outside.standin", [] { standinReset(); });
    }
    return s;
}

// Null and empty keys share one entry.
std::wstring keyOf(const ACHAR* key) { return key ? std::wstring(key) : std::wstring(); }

}  // namespace

void standinSet(const ACHAR* key, const ACHAR* value)
{
    store().settings[keyOf(key)] = value ? value : L"";
}

void standinSetInt(const ACHAR* key, long long value)
{
    store().settings[keyOf(key)] = std::to_wstring(value);
}

void standinUnset(const ACHAR* key) { store().settings.erase(keyOf(key)); }

bool standinHas(const ACHAR* key) { return store().settings.count(keyOf(key)) != 0; }

std::wstring standinText(const ACHAR* key, const ACHAR* fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(keyOf(key));
    // Only a missing key gives the fallback; a stored empty text is returned as it is.
    if (it == settings.end())
        return fallback ? fallback : L"";
    return it->second;
}

long long standinInt(const ACHAR* key, long long fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(keyOf(key));
    if (it == settings.end() || it->second.empty())
        return fallback;
    wchar_t* end = nullptr;
    // wcstoll sets errno on failure but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    const long long value = std::wcstoll(it->second.c_str(), &end, 10);
    // The whole text must be a number in range: "12" gives 12, "12x" gives the fallback.
    if (errno != 0 || !end || *end != L'\0')
        return fallback;
    return value;
}

double standinReal(const ACHAR* key, double fallback)
{
    const auto& settings = store().settings;
    auto it = settings.find(keyOf(key));
    if (it == settings.end() || it->second.empty())
        return fallback;
    wchar_t* end = nullptr;
    const double value = hostWcsToD(it->second.c_str(), &end);
    if (!end || *end != L'\0')
        return fallback;
    return value;
}

// A new counter starts at 0, so the first call returns 1.
int standinCount(const ACHAR* name) { return ++store().counters[keyOf(name)]; }

int standinCalls(const ACHAR* name)
{
    const auto& counters = store().counters;
    auto it = counters.find(keyOf(name));
    // Looks up without adding, so asking for an unknown name leaves no entry.
    return it == counters.end() ? 0 : it->second;
}

void standinReset()
{
    // The hooked flag stays set; clearing it would add the hook again on the next use.
    StandinStore& s = store();
    s.settings.clear();
    s.counters.clear();
}
