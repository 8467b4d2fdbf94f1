#include "db/dxfKeptGroups.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "db/dxfTagWriter.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

// The subclasses the host's classes registered; the index of each names it
// in the kept bytes.
struct Registry {
    std::unordered_map<std::wstring, DxfHeldCodes> byName;
    std::vector<const std::wstring*> names;
    // The same by views of the names (a look-up makes no text).
    std::unordered_map<std::wstring_view, const DxfHeldCodes*> byView;
    // Every text asked, with its answer (null for a class that registered
    // nothing, which most classes are): entries stay where they are.
    using Answer = std::pair<const std::wstring, const DxfHeldCodes*>;
    std::unordered_map<std::wstring, const DxfHeldCodes*> answers;
    std::mutex answersLock;
    static constexpr size_t kMostAnswers = 4096;
    // Classes ask with the same few texts of their own: the answer last given
    // for a text at that address, given again once the text is seen to match.
    // Two places per address, so two texts that share one do not take turns.
    struct Recent {
        const ACHAR* at = nullptr;
        const Answer* answer = nullptr;
    };
    static constexpr size_t kRecent = 64;
    Recent recent[kRecent];
    static size_t slotOf(const ACHAR* at) { return ((reinterpret_cast<std::uintptr_t>(at) >> 2) % kRecent) & ~size_t(1); }
};
Registry& registry() {
    static Registry r;
    return r;
}

// Markers in the kept bytes: a registration's index, or these.
constexpr uint16_t kBeforeMarkers = 0xFFFE;
constexpr uint16_t kInlineMarker = 0xFFFF;

// How an item's value is kept.
enum Kind : uint8_t { kText, kReal, kInteger, kReference, kBinary };

void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}
void putBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
    putVarint(out, n);
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

// Reads the kept bytes with every length checked.
struct Cursor {
    const std::vector<uint8_t>& b;
    size_t at = 0;
    bool ok = true;
    bool need(size_t n) {
        if (!ok || b.size() - at < n) ok = false;
        return ok;
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
        at += 2;
        return v;
    }
    uint8_t u8() { return need(1) ? b[at++] : 0; }
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (!need(1)) return 0;
            uint8_t c = b[at++];
            v |= static_cast<uint64_t>(c & 0x7F) << shift;
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::string_view bytes() {
        uint64_t n = varint();
        if (!need(n)) return {};
        std::string_view s(reinterpret_cast<const char*>(b.data() + at), n);
        at += n;
        return s;
    }
    double real() {
        double v = 0;
        if (!need(8)) return 0;
        std::memcpy(&v, b.data() + at, 8);
        at += 8;
        return v;
    }
};

// One item: its code and value; false at damage.
struct Item {
    int code = 0;
    Kind kind = kText;
    std::string_view bytes;
    double real = 0;
    int64_t integer = 0;
    uint64_t handle = 0;
};
bool readItem(Cursor& c, Item& item) {
    item.code = c.u16();
    item.kind = static_cast<Kind>(c.u8());
    switch (item.kind) {
    case kText: case kBinary: item.bytes = c.bytes(); break;
    case kReal: item.real = c.real(); break;
    case kInteger: {
        uint64_t z = c.varint();
        item.integer = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
        break;
    }
    case kReference: item.handle = c.varint(); break;
    default: c.ok = false;
    }
    return c.ok && item.code <= kDxfMaxGroupCode;
}

bool readRunHead(Cursor& c, DxfKeptGroups::Run& run) {
    uint16_t marker = c.u16();
    run.beforeMarkers = marker == kBeforeMarkers;
    run.marker.clear();
    if (marker == kInlineMarker) {
        dxfAppendWidened(c.bytes(), run.marker);
    } else if (!run.beforeMarkers) {
        const Registry& r = registry();
        if (marker >= r.names.size()) return c.ok = false;
        run.marker = *r.names[marker];
    }
    run.markerOcc = c.u8();
    run.anchorCode = c.u16();
    run.anchorOcc = c.u16();
    run.count = c.u16();
    run.itemsAt = c.at;
    return c.ok;
}

// Whether an item of the kept bytes, with the run it stands in, answers the
// question; false at damage.
template <class Question>
bool anyItem(const std::vector<uint8_t>& bytes, Question question) {
    Cursor c{bytes};
    while (c.ok && c.at < bytes.size()) {
        DxfKeptGroups::Run r;
        if (!readRunHead(c, r)) return false;
        Item item;
        for (int i = 0; i < r.count && readItem(c, item); ++i)
            if (question(r, item)) return true;
    }
    return false;
}

}  // namespace

DxfSubclassGroups::DxfSubclassGroups(const ACHAR* marker, std::initializer_list<int> codes) {
    Registry& r = registry();
    auto placed = r.byName.emplace(marker, DxfHeldCodes());
    DxfHeldCodes& held = placed.first->second;
    if (placed.second) {
        held.index = static_cast<uint16_t>(r.names.size());
        r.names.push_back(&placed.first->first);
        r.byView.emplace(placed.first->first, &held);
        // A class registered now may have been asked for before.
        std::lock_guard<std::mutex> hold(r.answersLock);
        auto asked = r.answers.find(placed.first->first);
        if (asked != r.answers.end()) asked->second = &held;
    }
    for (int code : codes)
        if (code >= 0 && code <= kDxfMaxGroupCode) held.codes.set(static_cast<size_t>(code));
}

namespace {
// Whether a null-ended text is the name (which holds no null).
bool sameText(const std::wstring& name, const ACHAR* text) { return std::wcscmp(name.c_str(), text) == 0; }
bool sameText(const std::wstring& name, std::wstring_view text) { return name == text; }

template <class Text>
const DxfHeldCodes* heldOfMarker(const ACHAR* at, Text marker) {
    Registry& r = registry();
    Registry::Recent* pair = &r.recent[Registry::slotOf(at)];
    for (int way = 0; way < 2; ++way)
        if (pair[way].at == at && pair[way].answer && sameText(pair[way].answer->first, marker))
            return pair[way].answer->second;
    const std::wstring_view name(marker);
    const Registry::Answer* answer = nullptr;
    {
        std::lock_guard<std::mutex> hold(r.answersLock);
        auto it = r.answers.find(std::wstring(name));
        if (it == r.answers.end()) {
            auto known = r.byView.find(name);
            const DxfHeldCodes* held = known == r.byView.end() ? nullptr : known->second;
            // Files name any markers they like: only so many are remembered.
            if (r.answers.size() >= Registry::kMostAnswers) return held;
            it = r.answers.emplace(std::wstring(name), held).first;
        }
        answer = &*it;
    }
    // The newer answer goes first; the one before keeps the second place.
    pair[1] = pair[0];
    pair[0] = Registry::Recent{at, answer};
    return answer->second;
}
}  // namespace

const DxfHeldCodes* dxfHeldCodesOf(std::wstring_view marker) { return heldOfMarker(marker.data(), marker); }

const DxfHeldCodes* dxfHeldCodesOfClass(const ACHAR* marker) { return marker ? heldOfMarker(marker, marker) : nullptr; }

namespace {
struct SharedKept {
    DxfKeptGroups kept;  // first: a pointer to it is one to the entry
    size_t refs = 0;
};
struct SharedTable {
    std::mutex lock;
    std::unordered_map<std::string_view, SharedKept*> byBytes;
};
SharedTable& shared() {
    static SharedTable* t = new SharedTable;  // outlives the objects of every drawing
    return *t;
}
std::string_view keyOf(const DxfKeptGroups& kept) {
    return std::string_view(reinterpret_cast<const char*>(kept.bytes().data()), kept.bytes().size());
}
}  // namespace

const DxfKeptGroups* dxfShareKeptGroups(DxfKeptGroups kept) {
    if (kept.empty()) return nullptr;
    SharedTable& t = shared();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.byBytes.find(keyOf(kept));
    if (found != t.byBytes.end()) {
        ++found->second->refs;
        return &found->second->kept;
    }
    SharedKept* entry = new SharedKept{std::move(kept), 1};
    t.byBytes.emplace(keyOf(entry->kept), entry);
    return &entry->kept;
}

const DxfKeptGroups* dxfRetainKeptGroups(const DxfKeptGroups* kept) {
    if (!kept) return nullptr;
    std::lock_guard<std::mutex> hold(shared().lock);
    ++reinterpret_cast<SharedKept*>(const_cast<DxfKeptGroups*>(kept))->refs;
    return kept;
}

void dxfReleaseKeptGroups(const DxfKeptGroups* kept) {
    if (!kept) return;
    SharedTable& t = shared();
    std::lock_guard<std::mutex> hold(t.lock);
    SharedKept* entry = reinterpret_cast<SharedKept*>(const_cast<DxfKeptGroups*>(kept));
    if (--entry->refs) return;
    t.byBytes.erase(keyOf(entry->kept));
    delete entry;
}

bool dxfIsReferenceCode(int code) { return (code >= 330 && code <= 369) || (code >= 390 && code <= 399); }

void DxfKeptGroupsBuilder::startRun(bool beforeMarkers, std::wstring_view marker, int markerOcc, int anchorCode,
                             int anchorOcc) {
    if (beforeMarkers) {
        putU16(m_kept.m_bytes, kBeforeMarkers);
    } else {
        const DxfHeldCodes* held = dxfHeldCodesOf(marker);
        if (held) {
            putU16(m_kept.m_bytes, held->index);
        } else {
            putU16(m_kept.m_bytes, kInlineMarker);
            std::string narrow = hostNarrow(std::wstring(marker));
            putBytes(m_kept.m_bytes, narrow.data(), narrow.size());
        }
    }
    m_building.beforeMarkers = beforeMarkers;
    m_building.marker.assign(marker.data(), marker.size());
    m_building.markerOcc = markerOcc;
    m_building.anchorCode = anchorCode;
    m_building.anchorOcc = anchorOcc;
    m_kept.m_bytes.push_back(static_cast<uint8_t>(markerOcc > 255 ? 255 : markerOcc));
    putU16(m_kept.m_bytes, static_cast<uint16_t>(anchorCode));
    putU16(m_kept.m_bytes, static_cast<uint16_t>(anchorOcc > 0xFFFF ? 0xFFFF : anchorOcc));
    m_countAt = m_kept.m_bytes.size();
    putU16(m_kept.m_bytes, 0);
}

void DxfKeptGroupsBuilder::addTag(const DxfTag& t, uint64_t reference) {
    // A run holds at most 65535 items; the next ones start another at the same place.
    uint16_t count = static_cast<uint16_t>(m_kept.m_bytes[m_countAt] | (m_kept.m_bytes[m_countAt + 1] << 8));
    if (count == 0xFFFF) {
        const DxfKeptGroups::Run r = m_building;
        startRun(r.beforeMarkers, r.marker, r.markerOcc, r.anchorCode, r.anchorOcc);
        count = 0;
    }
    putU16(m_kept.m_bytes, static_cast<uint16_t>(t.code));
    switch (dxfValueKind(t.code)) {
    case DxfValueKind::Real:
        m_kept.m_bytes.push_back(kReal);
        m_kept.m_bytes.insert(m_kept.m_bytes.end(), reinterpret_cast<const uint8_t*>(&t.real),
                       reinterpret_cast<const uint8_t*>(&t.real) + 8);
        break;
    case DxfValueKind::Int16: case DxfValueKind::Int32: case DxfValueKind::Int64:
        m_kept.m_bytes.push_back(kInteger);
        putVarint(m_kept.m_bytes, (static_cast<uint64_t>(t.integer) << 1) ^ static_cast<uint64_t>(t.integer >> 63));
        break;
    case DxfValueKind::Handle:
        m_kept.m_bytes.push_back(kReference);
        putVarint(m_kept.m_bytes, reference);
        break;
    case DxfValueKind::Binary: {
        m_kept.m_bytes.push_back(kBinary);
        std::string narrow = hostNarrow(t.text);
        putBytes(m_kept.m_bytes, narrow.data(), narrow.size());
        break;
    }
    case DxfValueKind::Text:
        if (dxfIsReferenceCode(t.code) && reference) {
            m_kept.m_bytes.push_back(kReference);
            putVarint(m_kept.m_bytes, reference);
        } else {
            m_kept.m_bytes.push_back(kText);
            std::string narrow = hostNarrow(t.text);
            putBytes(m_kept.m_bytes, narrow.data(), narrow.size());
        }
        break;
    }
    ++count;
    m_kept.m_bytes[m_countAt] = static_cast<uint8_t>(count);
    m_kept.m_bytes[m_countAt + 1] = static_cast<uint8_t>(count >> 8);
}

bool DxfKeptGroups::assign(std::vector<uint8_t> bytes) {
    m_bytes.clear();
    Cursor c{bytes};
    while (c.ok && c.at < bytes.size()) {
        Run r;
        if (!readRunHead(c, r)) break;
        Item item;
        for (int i = 0; i < r.count; ++i)
            if (!readItem(c, item)) break;
    }
    if (!c.ok) return false;
    m_bytes = std::move(bytes);
    return true;
}

std::vector<DxfKeptGroups::Run> DxfKeptGroups::runs() const {
    std::vector<Run> out;
    Cursor c{m_bytes};
    while (c.ok && c.at < m_bytes.size()) {
        Run r;
        if (!readRunHead(c, r)) break;
        Item item;
        for (int i = 0; i < r.count && readItem(c, item); ++i)
            if (i == 0 && item.code == 100 && item.kind == kText) dxfAppendWidened(item.bytes, r.opensSubclass);
        out.push_back(std::move(r));
    }
    return out;
}

bool DxfKeptGroups::has(std::wstring_view marker, int code) const {
    return anyItem(m_bytes, [&](const Run& r, const Item& item) {
        return !r.beforeMarkers && r.marker == marker && item.code == code;
    });
}

bool DxfKeptGroups::hasMarker(std::wstring_view marker) const {
    const std::string narrow = hostNarrow(std::wstring(marker));
    return anyItem(m_bytes, [&](const Run&, const Item& item) {
        return item.code == 100 && item.kind == kText && item.bytes == narrow;
    });
}

bool DxfKeptGroups::writeRun(const Run& run, DxfTagWriter& w) const {
    Cursor c{m_bytes};
    c.at = run.itemsAt;
    Item item;
    std::wstring text;
    for (int i = 0; i < run.count; ++i) {
        if (!readItem(c, item)) return false;
        bool ok = true;
        switch (item.kind) {
        case kText:
            text.clear();
            dxfAppendWidened(item.bytes, text);
            ok = w.writeText(item.code, text);
            break;
        case kReal: ok = w.writeReal(item.code, item.real); break;
        case kInteger: ok = w.writeInteger(item.code, item.integer); break;
        case kReference: ok = w.writeHex(item.code, item.handle); break;
        case kBinary: {
            // Kept as the file's hex digits.
            std::vector<unsigned char> bytes;
            auto digit = [](char ch) {
                return ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch - 'A' + 10;
            };
            for (size_t k = 0; k + 1 < item.bytes.size(); k += 2)
                bytes.push_back(static_cast<unsigned char>(digit(item.bytes[k]) * 16 + digit(item.bytes[k + 1])));
            ok = w.writeBinary(item.code, bytes.data(), bytes.size());
            break;
        }
        }
        if (!ok) return false;
    }
    return true;
}

namespace {

// The items of a record as the item stream reads them: a point is its x, y
// and (optional) z tag.
size_t itemEnd(const std::vector<DxfTag>& tags, size_t i, size_t end) {
    const int code = tags[i].code;
    const bool point = (code >= 10 && code <= 19) || (code >= 110 && code <= 119) || (code >= 210 && code <= 219) ||
                       (code >= 1010 && code <= 1019);
    if (!point) return i + 1;
    size_t next = i + 1;
    if (next < end && tags[next].code == tags[i].code + 10) ++next;
    if (next < end && tags[next].code == tags[i].code + 20) ++next;
    return next;
}

bool wasTaken(const DxfKeepRules& rules, size_t i) {
    if (rules.readBy) return rules.readBy[i] != 0;
    if (i >= rules.takenEnd) return false;
    if (rules.skipped)
        for (const auto& s : *rules.skipped)
            if (i >= s.first && i < s.second) return false;
    return true;
}

}  // namespace

namespace {

// One walk over the record: with out null a look that only tells whether
// anything is kept (and counts what is not kept), else the building of the
// kept groups with their places.
bool walkRecord(const std::vector<DxfTag>& tags, size_t end, const DxfKeepRules& rules,
                const std::function<uint64_t(uint64_t)>& mapHandle, DxfKeptGroupsBuilder* out, DxfNotKept* notKept) {
    bool found = false;
    // The owner: the first 330 outside a 102 group, before the first marker.
    uint64_t owner = 0;
    for (size_t i = 0, depth = 0; i < end && tags[i].code != 100; ++i) {
        if (tags[i].code == 102) depth = !tags[i].text.empty() && tags[i].text[0] == L'{';
        else if (tags[i].code == 330 && !depth) {
            owner = tags[i].handle;
            break;
        }
    }
    // What each class that asked holds, looked up once per record (the walk
    // asks it for every group the class took).
    constexpr size_t kAskedAtOnce = 16;
    const DxfHeldCodes* askedHeld[kAskedAtOnce] = {};
    std::wstring_view askedName[kAskedAtOnce];
    for (size_t k = 0; k < rules.askedCount && k < kAskedAtOnce; ++k) {
        if (rules.asked[k]) askedName[k] = rules.asked[k];
        askedHeld[k] = rules.asked[k] ? dxfHeldCodesOf(askedName[k]) : nullptr;
    }
    auto heldOfAsked = [&](size_t k) {
        return k < kAskedAtOnce ? askedHeld[k] : rules.asked[k] ? dxfHeldCodesOf(rules.asked[k]) : nullptr;
    };
    // Which of the markers asked for a name is (askedCount when none).
    auto askedIndex = [&](std::wstring_view name) {
        for (size_t k = 0; k < rules.askedCount; ++k)
            if (rules.asked[k] && (k < kAskedAtOnce ? name == askedName[k] : name == rules.asked[k])) return k;
        return rules.askedCount;
    };
    // Where the walk stands.
    bool before = true;  // no marker yet
    std::wstring_view marker;  // into tags, which outlive the walk
    int markerOcc = 0;
    const DxfHeldCodes* held = nullptr;  // of the subclass; null: held whole
    bool foreign = false;                // in a subclass no class asked for
    bool secondHead = false;             // that subclass is a record's head
    bool handleHeld = false;             // the record's handle (group 5) is held
    // Counts of the markers and codes met; the lists are reused from record
    // to record (drawings are read on one thread, as the database is used),
    // so a record costs no allocation for them.
    static std::vector<std::pair<std::wstring_view, int>> markerCounts;
    static std::vector<std::pair<int, int>> codeCounts;
    markerCounts.clear();
    codeCounts.clear();
    int anchorCode = DxfKeptGroups::kAtStart, anchorOcc = 0;
    bool runOpen = false;
    auto keep = [&](size_t from, size_t to) {
        if (secondHead) {
            if (notKept) notKept->secondHeads += static_cast<int>(to - from);
            return;
        }
        found = true;
        if (!out) return;
        DxfKeptGroupsBuilder& kept = *out;
        if (!runOpen) {
            if (rules.markerless) kept.startRun(true, L"", 0, DxfKeptGroups::kAtEnd, 0);
            else kept.startRun(before, marker, markerOcc, anchorCode, anchorOcc);
            runOpen = true;
        }
        for (size_t k = from; k < to; ++k) {
            const DxfTag& t = tags[k];
            uint64_t ref = 0;
            if (dxfIsReferenceCode(t.code)) {
                uint64_t hv = t.handle;
                if (dxfValueKind(t.code) == DxfValueKind::Text) {
                    std::string digits = hostNarrow(t.text);
                    if (!dxfParseHex(digits, 16, hv)) hv = 0;
                }
                ref = hv && mapHandle ? mapHandle(hv) : hv;
            }
            kept.addTag(t, ref);
        }
    };
    auto heldItem = [&](int code) {
        if (!out) return;
        int occ = 0;
        for (auto& c : codeCounts)
            if (c.first == code) occ = ++c.second;
        if (!occ) codeCounts.emplace_back(code, occ = 1);
        anchorCode = code;
        anchorOcc = occ;
        runOpen = false;
    };
    for (size_t i = 0; i < end;) {
        const DxfTag& t = tags[i];
        size_t next = itemEnd(tags, i, end);
        if (t.code == 100 && !rules.markerless) {
            // A class's own marker: one a class was handed and knows (asked
            // for, or registered). A marker it stepped over, or read past in
            // its own groups, stays with what follows it, as another program's.
            const size_t asked = askedIndex(t.text);
            const DxfHeldCodes* registered = asked < rules.askedCount ? heldOfAsked(asked) : dxfHeldCodesOf(t.text);
            const bool known = asked < rules.askedCount || registered;
            if (rules.askedOnly ? asked < rules.askedCount : (wasTaken(rules, i) && known)) {
                before = false;
                foreign = false;
                secondHead = false;
                marker = t.text;
                markerOcc = 0;
                if (out) {
                    for (auto& m : markerCounts)
                        if (m.first == marker) markerOcc = ++m.second;
                    if (!markerOcc) markerCounts.emplace_back(marker, markerOcc = 1);
                }
                held = registered;
                codeCounts.clear();
                anchorCode = DxfKeptGroups::kAtStart;
                anchorOcc = 0;
                runOpen = false;
            } else {
                // Another program's subclass: its marker and groups stay
                // together, written where the subclass before it ends (where
                // a reader finds them as a subclass again). A second head of
                // a record (the class writes its own) would read as a record
                // of its own: it is not kept.
                foreign = true;
                secondHead = !rules.askedOnly && (t.text == L"AcDbEntity" || t.text == L"AcDbSymbolTableRecord");
                runOpen = false;
                anchorCode = DxfKeptGroups::kAtSubclassEnd;
                anchorOcc = 0;
                keep(i, next);
            }
            i = next;
            continue;
        }
        if ((before || rules.markerless) && !foreign && t.code == 102 && !t.text.empty() && t.text[0] == L'{') {
            // The owner's reactors and the extension dictionary are made from
            // the drawing when it is saved; other applications' groups are kept whole.
            size_t close = i + 1;
            while (close < end && !(tags[close].code == 102 && tags[close].text == L"}")) ++close;
            size_t after = close < end ? close + 1 : close;
            if (t.text == L"{ACAD_REACTORS") {
                for (size_t k = i + 1; k < close; ++k)
                    if (tags[k].code == 330 && tags[k].handle != owner && notKept) ++notKept->reactors;
            } else if (t.text != L"{ACAD_XDICTIONARY") {
                keep(i, after);
            }
            i = after;
            continue;
        }
        bool isHeld;
        if (rules.markerless) {
            isHeld = t.code == 5 || t.code == 330 || t.code == 360 || !rules.markerlessHeld ||
                     rules.markerlessHeld->holds(t.code);
        } else if (!foreign && before && (t.code == 5 || t.code == 105 || t.code == 330 || t.code == 360)) {
            isHeld = true;  // the handle and the owner: the reader takes them whoever reads the rest
            handleHeld = handleHeld || t.code == 5;
        } else if (t.code == 5 && !handleHeld) {
            // The reader takes a record's first handle wherever it stands, also
            // inside another program's subclass or among a class's own groups:
            // kept too, it would be written again as a second handle. The
            // subclass's other groups stay one run, in their place.
            handleHeld = true;
            i = next;
            continue;
        } else if (!wasTaken(rules, i)) {
            isHeld = false;
        } else if (rules.readBy) {
            // What the class that took it holds, wherever it stood.
            uint8_t by = rules.readBy[i];
            const DxfHeldCodes* reader = nullptr;
            bool whole = false;
            if (by != DxfKeepRules::kBeforeClasses && by <= rules.askedCount && rules.asked[by - 1]) {
                reader = heldOfAsked(by - 1u);
                whole = !reader;
            }
            isHeld = whole || (reader && reader->holds(t.code));
        } else {
            isHeld = !foreign && !before && (!held || held->holds(t.code));
        }
        if (isHeld) heldItem(t.code);
        else keep(i, next);
        i = next;
    }
    if (rules.keepTail && end < tags.size()) {
        if (!rules.markerless && out) {
            out->startRun(before, marker, markerOcc, DxfKeptGroups::kAtEnd, 0);
            runOpen = true;
        }
        keep(end, tags.size());
    }
    return found;
}

}  // namespace

DxfKeptGroups dxfKeepUnheldGroups(const std::vector<DxfTag>& tags, size_t end, const DxfKeepRules& rules,
                                  const std::function<uint64_t(uint64_t)>& mapHandle, DxfNotKept* notKept) {
    if (end > tags.size()) end = tags.size();
    // Most records keep nothing: a first look without places tells.
    if (!walkRecord(tags, end, rules, mapHandle, nullptr, notKept)) return DxfKeptGroups();
    DxfKeptGroupsBuilder kept;
    walkRecord(tags, end, rules, mapHandle, &kept, nullptr);
    return kept.take();
}
