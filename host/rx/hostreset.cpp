/*
 * Keeps an ordered list of named callbacks, created on first use, and runs them from a copy.
 */
#include "rx/hostreset.h"

#include <string>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::wstring, std::function<void()>>>& hooks() {
    static std::vector<std::pair<std::wstring, std::function<void()>>> list;
    return list;
}
}  // namespace

void hostAddResetHook(const ACHAR* name, std::function<void()> hook) {
    std::wstring key = name ? name : L"";
    for (auto& entry : hooks())
        if (entry.first == key) {
            // Replacing in place keeps the hook's original position in the run order.
            entry.second = std::move(hook);
            return;
        }
    hooks().emplace_back(key, std::move(hook));
}

void hostRemoveResetHook(const ACHAR* name) {
    // A null name means the empty name, as when adding.
    std::wstring key = name ? name : L"";
    auto& list = hooks();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) {
            list.erase(it);
            return;
        }
}

void hostRunResetHooks() {
    // A hook may add another; run over a copy.
    auto copy = hooks();
    // A hook removed during the run is still called from the copy, and one added waits for the
    // next run. Empty functions are skipped because calling one throws.
    for (auto& entry : copy)
        if (entry.second) entry.second();
}
