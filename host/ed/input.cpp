// The input queue and the scripted prompt functions.
#include "ed/input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "ed/commands.h"
#include "ed/input_impl.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

namespace {

// Supplies answers to prompts from code instead of a keyboard. Answers wait in a shared queue,
// refilled one line at a time from an optional source, or in a stack of private lists whose
// innermost one hides everything else. Each prompt function takes over the settings left by
// acedInitGet, draws answers through nextAnswer and, except for plain strings, asks again until
// one fits. When answers run out, the running command is marked cancelled and the prompt returns
// RTCAN. All of this lives in one InputState, so acedInitGet must come directly before the prompt
// it is meant for.
constexpr double kPi = 3.14159265358979323846;

struct InputState {
    std::deque<HostInputItem> queue;
    // One list for each command run from code that is still going, innermost last; only the last
    // is read.
    std::vector<std::deque<HostInputItem>> privateLists;
    HostInputSource source;
    // Copied into each line the source delivers, where it keeps nextAnswer from printing the
    // answer a second time.
    bool sourceTyped = false;
    // A stack of effective settings: each entry already takes the ones below it into account, so
    // the last alone decides.
    std::vector<bool> echo;
    // These flags and the keywords wait for the next prompt, which takes and clears them.
    int initFlags = 0;
    std::wstring keywords;
    // The last keyword a prompt accepted, kept for acedGetInput. A later prompt answered with a
    // plain value leaves it alone.
    std::wstring lastKeyword;
};
InputState& state() {
    static InputState* s = new InputState;
    return *s;
}

// Tries 15 digits first for a short text and goes to 17 only when reading it back gives another
// number. 0.1 stays "0.1", while 0.1 + 0.2 becomes "0.30000000000000004". Values that pass through
// text on their way to a prompt keep their exact value this way.
std::wstring formatReal(double d) {
    std::wstring s = hostFormat(L"%.15g", d);
    if (hostWcsToD(s.c_str(), nullptr) != d) s = hostFormat(L"%.17g", d);
    return s;
}

bool takeItem(HostInputItem& item) {
    InputState& s = state();
    if (!s.privateLists.empty()) {
        auto& list = s.privateLists.back();
        // An exhausted private list ends the input even if the shared queue still holds lines;
        // this is what stops a command run from code from eating a script's next line.
        if (list.empty()) return false;
        item = list.front();
        list.pop_front();
        return true;
    }
    // The source is asked only when the queue is empty, and for one line at a time, so queued
    // items come before it.
    if (s.queue.empty() && s.source) {
        std::wstring line;
        if (s.source(line)) {
            HostInputItem fromSource;
            fromSource.text = line;
            fromSource.shownAsTyped = s.sourceTyped;
            s.queue.push_back(fromSource);
        }
    }
    if (s.queue.empty()) return false;
    item = s.queue.front();
    s.queue.pop_front();
    return true;
}

std::wstring trim(const std::wstring& t) {
    size_t b = 0, e = t.size();
    while (b < e && std::iswspace(t[b])) ++b;
    while (e > b && std::iswspace(t[e - 1])) --e;
    return t.substr(b, e - b);
}

void print(const std::wstring& text) {
    if (hostPromptsEcho()) hostPrintText(text);
}

wchar_t upperChar(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }

// White space as iswspace tells it, ASCII without the locale's tables.
bool isSpace(wchar_t c) {
    if (c < 0x80) return c == L' ' || (c >= L'\t' && c <= L'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// Whether the upper-case answer is the keyword's start, without regard to case.
bool startsKeyword(std::wstring_view upperAnswer, std::wstring_view keyword) {
    // Expects the answer already in upper case; only the keyword's characters are folded here. An
    // empty answer would match anything, so the caller rules it out first.
    if (upperAnswer.size() > keyword.size()) return false;
    for (size_t i = 0; i < upperAnswer.size(); ++i)
        if (upperAnswer[i] != upperChar(keyword[i])) return false;
    return true;
}

// The keyword an answer names: in full or by abbreviation (at least the
// keyword's leading capitals, and one character), without regard to case.
// A leading '_' asks for the global keyword (after " _ " in the list).
// The list is read in place: commands that code runs (a part's build runs
// UCS) answer their prompts here many times.
bool matchKeyword(const std::wstring& keywordList, const std::wstring& answerIn, std::wstring& keyword) {
    size_t b = 0, e = answerIn.size();
    while (b < e && isSpace(answerIn[b])) ++b;
    while (e > b && isSpace(answerIn[e - 1])) --e;
    // A view into the caller's string, as the word lists below are views into the keyword list;
    // both strings must stay unchanged until the function returns.
    std::wstring_view answer(answerIn.data() + b, e - b);
    if (answer.empty()) return false;
    bool global = false;
    if (answer[0] == L'_') {
        global = true;
        answer.remove_prefix(1);
        if (answer.empty()) return false;
    }
    std::vector<std::wstring_view> local, globalNames;
    local.reserve(16);
    std::vector<std::wstring_view>* into = &local;
    const std::wstring_view list = keywordList;
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && isSpace(list[i])) ++i;
        size_t start = i;
        while (i < list.size() && !isSpace(list[i])) ++i;
        if (start == i) break;
        std::wstring_view word = list.substr(start, i - start);
        // A lone underscore is the divider: words before it are local names, words after it global
        // ones.
        if (word == L"_") into = &globalNames;
        else into->push_back(word);
    }
    // Without a global list of the same length, the local names stand for both.
    const std::vector<std::wstring_view>& globals = globalNames.size() == local.size() ? globalNames : local;
    // With the list "Ja Nein _ Yes No", the answer "j" is matched against the local names and "_y"
    // against the global ones. Both give "Yes", because the global name at the same position is
    // returned.
    const std::vector<std::wstring_view>& candidates = global ? globals : local;
    std::wstring a(answer);
    for (auto& c : a) c = upperChar(c);
    for (size_t k = 0; k < candidates.size(); ++k) {
        const std::wstring_view kw = candidates[k];
        size_t capitals = 0;
        while (capitals < kw.size() && std::iswupper(kw[capitals])) ++capitals;
        // A keyword without leading capitals still needs one character. "LType" has two, so "L" is
        // too short while "lt" and "LTYPE" match.
        if (capitals == 0) capitals = 1;
        // The first match in list order wins: with "Close Copy", the answer "c" gives Close.
        if (!startsKeyword(a, kw)) continue;
        if (a.size() < std::min(capitals, kw.size())) continue;
        keyword = std::wstring(globals[k]);
        return true;
    }
    return false;
}

// One answer for a prompt. RTNORM with the item; RTCAN when nothing is left
// (the running command counts as cancelled).
int nextAnswer(const ACHAR* prompt, HostInputItem& item, bool printPrompt = true) {
    if (printPrompt && prompt) print(prompt);
    if (!takeItem(item)) {
        // Running out of input is treated like the user pressing cancel. The mark makes
        // hostRunCommand report a cancelled command even if a module function ignores the RTCAN it
        // gets.
        print(L"*Cancel*\n");
        hostCancelActiveCommand();
        return RTCAN;
    }
    // An answer the user has already seen as typed is not printed again.
    if (!item.shownAsTyped && hostPromptsEcho()) print(item.asText() + L"\n");
    return RTNORM;
}

// Takes the settings at the start of a prompt, so they serve that one prompt, including its
// repeated questions, and are gone afterwards even if it is cancelled.
struct InitGetScope {
    int flags;
    std::wstring keywords;
    InitGetScope() : flags(state().initFlags), keywords(std::move(state().keywords)) {
        state().initFlags = 0;
        // A string that was moved from has no guaranteed content, so it is emptied explicitly.
        state().keywords.clear();
    }
};

bool parseInt(const std::wstring& text, long& out) {
    std::wstring t = trim(text);
    if (t.empty()) return false;
    wchar_t* end = nullptr;
    // wcstol reports overflow through errno but never resets it, so an old error would otherwise
    // spoil a good number.
    errno = 0;
    long v = std::wcstol(t.c_str(), &end, 10);
    // The whole text must be used up: "12" passes, "12.5" and "12abc" do not. On failure out keeps
    // its value.
    if (errno || *end) return false;
    out = v;
    return true;
}

bool parseReal(const std::wstring& text, double& out) {
    std::wstring t = trim(text);
    if (t.empty()) return false;
    wchar_t* end = nullptr;
    double v = hostWcsToD(t.c_str(), &end);
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads "x,y" or "x,y,z", with a leading '@' for an offset from base. "@3,4" from base 1,2,0 gives
// 4,6,0. A missing z counts as 0, so a relative point keeps the base's z.
bool parsePoint(const std::wstring& text, const double* base, ads_point out) {
    std::wstring t = trim(text);
    bool relative = !t.empty() && t[0] == L'@';
    if (relative) t = t.substr(1);
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = t.find(L',', start);
        parts.push_back(t.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    // An empty part, as in "1,,2", is still counted here and is then refused by parseReal.
    if (parts.size() < 2 || parts.size() > 3) return false;
    double v[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parseReal(parts[i], v[i])) return false;
    if (relative && !base) return false;
    // Written only after all parts have been read, so a refused text leaves out untouched.
    for (int i = 0; i < 3; ++i) out[i] = v[i] + (relative ? base[i] : 0.0);
    return true;
}

}  // namespace

std::wstring HostInputItem::asText() const {
    switch (type) {
    // An angle is written in radians, as it is stored.
    case RTREAL: case RTANG: return formatReal(value[0]);
    case RTSHORT: case RTLONG: return std::to_wstring(integer);
    case RTPOINT: return formatReal(value[0]) + L"," + formatReal(value[1]);
    case RT3DPOINT: return formatReal(value[0]) + L"," + formatReal(value[1]) + L"," + formatReal(value[2]);
    case RTENAME: return hostFormat(L"<Entity name: %llx>", static_cast<long long>(name[0]));
    default: return text;
    }
}

// Goes to the end of the shared queue even while a private list is open, so a command run from
// code does not see it.
void hostPushInput(const std::wstring& line) {
    HostInputItem item;
    item.text = line;
    state().queue.push_back(item);
}
void hostPushInputItem(const HostInputItem& item) { state().queue.push_back(item); }
void hostPushInputFront(const std::vector<HostInputItem>& items) {
    // Unlike the other push functions, this one adds to the list being read now, so the first of
    // the items is the next answer.
    auto& q = state().privateLists.empty() ? state().queue : state().privateLists.back();
    q.insert(q.begin(), items.begin(), items.end());
}
bool hostPopInputItem(HostInputItem& item) { return takeItem(item); }
bool hostPopInput(std::wstring& line) {
    HostInputItem item;
    if (!takeItem(item)) return false;
    line = item.asText();
    return true;
}
bool hostPeekInput(std::wstring& line) {
    InputState& s = state();
    HostInputItem item;
    // Taking the item and putting it back lets a peek pull a line from the source; the line then
    // waits in the queue.
    if (!takeItem(item)) return false;
    line = item.asText();
    auto& q = s.privateLists.empty() ? s.queue : s.privateLists.back();
    q.push_front(item);
    return true;
}
// Counts what is already waiting in the list being read, not what the source could still deliver.
size_t hostPendingInput() {
    InputState& s = state();
    return s.privateLists.empty() ? s.queue.size() : s.privateLists.back().size();
}
// Leaves the source and the echo stack in place; the reset hook removes the source itself.
void hostClearInput() {
    InputState& s = state();
    s.queue.clear();
    s.privateLists.clear();
    s.initFlags = 0;
    s.keywords.clear();
    s.lastKeyword.clear();
}
void hostSetInputSource(HostInputSource source) { state().source = std::move(source); }
void hostSetInputSourceTyped(bool typed) { state().sourceTyped = typed; }

void hostBeginPrivateInput(const std::vector<HostInputItem>& items) {
    state().privateLists.emplace_back(items.begin(), items.end());
}
void hostEndPrivateInput() {
    // hostClearInput may have dropped the lists while a scope that will end one was still alive,
    // hence the test.
    if (!state().privateLists.empty()) state().privateLists.pop_back();
}
// Combined with the current setting, so an inner scope cannot bring back prompts an outer one
// hides. After pushing false and then true, prompts are still hidden.
void hostPushPromptEcho(bool on) { state().echo.push_back(on && hostPromptsEcho()); }
void hostPopPromptEcho() {
    if (!state().echo.empty()) state().echo.pop_back();
}
bool hostPromptsEcho() { return state().echo.empty() || state().echo.back(); }

// Does not take over the acedInitGet settings; they stay pending for the next prompt that does. On
// RTCAN answer is unchanged.
int hostPromptLine(const ACHAR* prompt, std::wstring& answer) {
    HostInputItem item;
    int rc = nextAnswer(prompt, item);
    if (rc == RTNORM) answer = item.asText();
    return rc;
}

// Replaces both settings at once, so a null list also drops keywords left from an earlier call.
int acedInitGet(int flags, const ACHAR* keywordList) {
    state().initFlags = flags;
    state().keywords = keywordList ? keywordList : L"";
    return RTNORM;
}

int acedGetInput(ACHAR* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    const std::wstring& kw = state().lastKeyword;
    if (kw.size() + 1 > bufLen) {
        // wcsncpy adds no terminator when it cuts the text. With room for 4 characters, "Close"
        // becomes "Clo" plus the terminating zero.
        wcsncpy(result, kw.c_str(), bufLen - 1);
        result[bufLen - 1] = 0;
        return RTINPUTTRUNCATED;
    }
    wcscpy(result, kw.c_str());
    return RTNORM;
}

namespace {
int copyOut(const std::wstring& text, ACHAR* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    // One place is kept for the terminator; the zero-size case was refused above, so the
    // subtraction cannot wrap.
    size_t n = std::min(text.size(), bufLen - 1);
    wmemcpy(result, text.c_str(), n);
    result[n] = 0;
    return n < text.size() ? RTINPUTTRUNCATED : RTNORM;
}

// A wrong or missing answer: the complaint on its own line, then the prompt again.
void askAgain(const ACHAR* prompt, const std::wstring& complaint) {
    print(L"\n" + complaint + L"\n");
    if (prompt) print(prompt);
}

// The common loop of the number and point prompts: empty answers, keywords
// and complaints about wrong answers.
template <typename Parse>
int askValue(const ACHAR* prompt, const InitGetScope& init, const wchar_t* complaint, Parse parse) {
    // The prompt is printed by nextAnswer the first time only, since askAgain has already repeated
    // it after a complaint.
    bool first = true;
    for (;;) {
        HostInputItem item;
        int rc = nextAnswer(prompt, item, first);
        first = false;
        if (rc != RTNORM) return rc;
        std::wstring text = item.type == RTSTR ? item.text : item.asText();
        // Only a text answer can be empty or a keyword; numbers and points passed from code go
        // straight to parse.
        if (item.type == RTSTR && trim(text).empty()) {
            if (init.flags & RSG_NONULL) {
                askAgain(prompt, L"Value required.");
                continue;
            }
            return RTNONE;
        }
        // Keywords are tried before the value, so a keyword that could also be read as a number
        // wins.
        if (item.type == RTSTR && !init.keywords.empty()) {
            std::wstring kw;
            if (matchKeyword(init.keywords, text, kw)) {
                state().lastKeyword = kw;
                return RTKWORD;
            }
        }
        // parse returns null to accept, an empty string to ask for the prompt's general complaint,
        // or a complaint of its own. Each refused answer is used up, so the loop ends at the
        // latest when the input does.
        const wchar_t* why = parse(item, text);
        if (!why) return RTNORM;
        askAgain(prompt, *why ? why : complaint);
    }
}

// What RSG_NOZERO and RSG_NONEG refuse in a number; null when it passes.
const wchar_t* flagRefusal(int flags, double v) {
    // Zero passes RSG_NONEG alone; both flags are needed to insist on more than zero.
    if ((flags & RSG_NOZERO) && v == 0) return L"Value must be nonzero.";
    if ((flags & RSG_NONEG) && v < 0) return L"Value must be positive.";
    return nullptr;
}
}  // namespace

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
    // Not read here, but needed so that settings meant for this prompt do not reach the next one.
    InitGetScope init;
    (void)cronly;  // one answer is one line: blanks never end it early
    HostInputItem item;
    int rc = nextAnswer(prompt, item);
    if (rc != RTNORM) {
        if (result && bufLen) result[0] = 0;
        return rc;
    }
    return copyOut(item.asText(), result, bufLen);
}

int acedGetInt(const ACHAR* prompt, int* result) {
    InitGetScope init;
    return askValue(prompt, init, L"Requires an integer between -32768 and 32767.",
                    [&](const HostInputItem& item, const std::wstring& text) -> const wchar_t* {
                        long v = 0;
                        // A real passed from code goes through its text: 5.0 reads as "5" and is
                        // accepted, 2.5 is refused.
                        if (item.type == RTSHORT || item.type == RTLONG) v = static_cast<long>(item.integer);
                        else if (!parseInt(text, v)) return L"";
                        // Applied to values from code as well, so a long of 40000 is refused like
                        // a typed one.
                        if (v < -32768 || v > 32767) return L"";
                        if (const wchar_t* why = flagRefusal(init.flags, v)) return why;
                        if (result) *result = static_cast<int>(v);
                        return nullptr;
                    });
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
    InitGetScope init;
    return askValue(prompt, init, L"Requires numeric value.",
                    [&](const HostInputItem& item, const std::wstring& text) -> const wchar_t* {
                        double v = 0;
                        if (item.type == RTREAL || item.type == RTANG) v = item.value[0];
                        else if (item.type == RTSHORT || item.type == RTLONG) v = static_cast<double>(item.integer);
                        else if (!parseReal(text, v)) return L"";
                        // Checked before the result is written, so a refused value never reaches
                        // the caller.
                        if (const wchar_t* why = flagRefusal(init.flags, v)) return why;
                        if (result) *result = v;
                        return nullptr;
                    });
}

int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result) {
    InitGetScope init;
    return askValue(prompt, init, L"Requires numeric distance or two points.",
                    [&](const HostInputItem& item, const std::wstring& text) -> const wchar_t* {
                        double v = 0;
                        ads_point p;
                        // A plain number is tried before a point, and a point counts only when
                        // there is a base to measure from. From base 0,0,0 both "3,4" and "@3,4"
                        // give 5. A point passed from code arrives here as its text.
                        if (item.type == RTREAL) v = item.value[0];
                        else if (item.type == RTSHORT || item.type == RTLONG) v = static_cast<double>(item.integer);
                        else if (parseReal(text, v)) {
                        } else if (base && parsePoint(text, base, p))
                            v = std::sqrt((p[0] - base[0]) * (p[0] - base[0]) + (p[1] - base[1]) * (p[1] - base[1]) +
                                          (p[2] - base[2]) * (p[2] - base[2]));
                        else return L"";
                        if (const wchar_t* why = flagRefusal(init.flags, v)) return why;
                        if (result) *result = v;
                        return nullptr;
                    });
}

int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result) {
    InitGetScope init;
    (void)base;
    return askValue(prompt, init, L"Requires valid numeric angle or second point.",
                    [&](const HostInputItem& item, const std::wstring& text) -> const wchar_t* {
                        double v = 0;
                        // Three sources, two units: an RTANG value is used as it is, while an
                        // RTREAL or a typed number is in degrees, so typed 90 becomes about
                        // 1.5708.
                        if (item.type == RTANG) v = item.value[0];  // radians, as passed from code
                        else if (item.type == RTREAL) v = item.value[0] * kPi / 180.0;
                        else if (parseReal(text, v)) v = v * kPi / 180.0;  // typed in degrees
                        else return L"";
                        if (result) *result = v;
                        return nullptr;
                    });
}

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result) {
    InitGetScope init;
    return askValue(prompt, init, L"Point or option keyword required.",
                    [&](const HostInputItem& item, const std::wstring& text) -> const wchar_t* {
                        ads_point p = {0, 0, 0};
                        if (item.type == RTPOINT || item.type == RT3DPOINT) {
                            for (int i = 0; i < 3; ++i) p[i] = item.value[i];
                            // An item queued directly may carry a z although its type says 2D; it
                            // is dropped here.
                            if (item.type == RTPOINT) p[2] = 0;
                        } else if (!parsePoint(text, base, p)) return L"";
                        if (result)
                            for (int i = 0; i < 3; ++i) result[i] = p[i];
                        return nullptr;
                    });
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen) {
    InitGetScope init;
    bool first = true;
    for (;;) {
        HostInputItem item;
        int rc = nextAnswer(prompt, item, first);
        first = false;
        if (rc != RTNORM) return rc;
        // Unlike the value prompts, this one matches items of other types by their text too, so a
        // number passed from code can pick a keyword.
        std::wstring text = item.asText();
        if (trim(text).empty()) {
            if (init.flags & RSG_NONULL) {
                askAgain(prompt, L"Value required.");
                continue;
            }
            if (result && bufLen) result[0] = 0;
            return RTNONE;
        }
        std::wstring kw;
        // Without a keyword list, any answer that is not blank is accepted and returned trimmed.
        if (init.keywords.empty() || matchKeyword(init.keywords, text, kw)) {
            if (init.keywords.empty()) kw = trim(text);
            // Stored in full before copying, so acedGetInput with a larger buffer can still fetch
            // a keyword that is cut off here.
            state().lastKeyword = kw;
            return copyOut(kw, result, bufLen);
        }
        askAgain(prompt, L"Invalid option keyword.");
    }
}

namespace {
struct InputStartup {
    InputStartup() {
        hostAddResetHook(L"input", [] {
            // Clearing the lists does not remove the source, so it is dropped separately;
            // otherwise the next prompt would refill the queue from it.
            hostClearInput();
            hostSetInputSource(nullptr);
        });
    }
} g_inputStartup;
}  // namespace
