#include "db/dxfTagReader.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <pthread.h>

#include "db/dxfTagScanner.h"
#include "ut/acutprint.h"
#include "win/threadPlacement.h"

namespace {
// A batch holds this many tags, or fewer when their texts pass kBatchBytes:
// handing a batch over costs a lock, a few thousand tags pay for it. Two
// batches in hand, one filled while the other is read, keep the memory of a
// large file's reading flat and small; the scanner is the faster of the two
// threads, and a third batch would only wait, filled, and leave the caches
// before the reader came to it.
constexpr size_t kBatchTags = 16384;
constexpr size_t kBatchBytes = size_t(1) << 20;
constexpr size_t kBatches = 2;
// The first batches are smaller, each twice the one before, so the reader
// starts on a file's first records at once rather than after a full batch.
constexpr size_t kFirstBatchTags = 512;

// The tags of a batch are written past the caches: the reader reads them
// on another core, which holds the lines of the batch it read before, and
// taking each line back from there costs the scanner more than its reading.
// The fields are read one by one, as they were stored: a wider read of
// narrower stores not yet written would wait for them.
inline void streamTag(const DxfScannedTag& tag, DxfScannedTag& to) {
#if defined(__x86_64__)
    static_assert(sizeof(DxfScannedTag) == 32 && offsetof(DxfScannedTag, line) == 4 &&
                      offsetof(DxfScannedTag, kind) == 8 && offsetof(DxfScannedTag, keepsText) == 12 &&
                      offsetof(DxfScannedTag, at) == 16 && offsetof(DxfScannedTag, length) == 20 &&
                      offsetof(DxfScannedTag, handle) == 24,
                  "four 8-byte stores");
    auto pair = [](uint32_t low, uint32_t high) {
        // Kept apart, or the compiler reads both fields at once.
        asm("" : "+r"(high));
        return static_cast<long long>(low | static_cast<uint64_t>(high) << 32);
    };
    long long* p = reinterpret_cast<long long*>(&to);
    _mm_stream_si64(p, pair(static_cast<uint32_t>(tag.code), static_cast<uint32_t>(tag.line)));
    _mm_stream_si64(p + 1, pair(static_cast<uint32_t>(tag.kind), tag.keepsText ? 1u : 0u));
    _mm_stream_si64(p + 2, pair(tag.at, tag.length));
    _mm_stream_si64(p + 3, static_cast<long long>(tag.handle));
#else
    to = tag;
#endif
}
// Orders the streamed stores before the batch is handed over.
inline void streamed() {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}

// Whether eight (or four) bytes hold only ASCII without a caret: a caret
// byte becomes zero, and a zero byte borrows its high bit.
inline bool plainWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const uint64_t x = w ^ (kOnes * static_cast<unsigned char>('^'));
    return !((w | ((x - kOnes) & ~x)) & kHighs);
}
inline bool plainWord(uint32_t w) {
    constexpr uint32_t kOnes = 0x01010101u, kHighs = 0x80808080u;
    const uint32_t x = w ^ (kOnes * static_cast<unsigned char>('^'));
    return !((w | ((x - kOnes) & ~x)) & kHighs);
}
template <class Word>
inline Word wordAt(const char* p) {
    Word w;
    memcpy(&w, p, sizeof w);
    return w;
}
// Eight bytes, known to be ASCII, as wide characters.
inline void widenEight(const char* p, wchar_t* to) {
#if defined(__x86_64__)
    static_assert(sizeof(wchar_t) == 4, "wide characters of four bytes");
    const __m128i zero = _mm_setzero_si128();
    const __m128i shorts = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(shorts, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(shorts, zero));
#else
    for (int i = 0; i < 8; ++i) to[i] = static_cast<unsigned char>(p[i]);
#endif
}

// Widens bytes that hold only ASCII without a caret, as most texts do, eight
// at a time (the last eight overlap those before them); false, part of them
// written, when they hold others.
inline bool widenPlainAscii(const char* p, size_t n, wchar_t* to) {
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            if (!plainWord(wordAt<uint64_t>(p + i))) return false;
            widenEight(p + i, to + i);
        }
        if (i < n) {
            if (!plainWord(wordAt<uint64_t>(p + n - 8))) return false;
            widenEight(p + n - 8, to + n - 8);
        }
        return true;
    }
    if (n >= 4) {
        if (!plainWord(wordAt<uint32_t>(p)) || !plainWord(wordAt<uint32_t>(p + n - 4))) return false;
    } else {
        for (size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) >= 0x80 || p[i] == '^') return false;
    }
    for (size_t i = 0; i < n; ++i) to[i] = static_cast<unsigned char>(p[i]);
    return true;
}

// The value of a text tag from its value line: UTF-8 widened, control
// characters decoded.
inline void decodeTextValue(std::string_view line, std::wstring& out) {
    out.resize(line.size());
    if (widenPlainAscii(line.data(), line.size(), &out[0])) return;
    out.clear();
    dxfAppendWidened(line, out);
    if (out.find(L'^') != std::wstring::npos) out = dxfDecodeText(out);
}
}  // namespace

// Tags the scanner read, in the file's order, with what came with them. A
// batch is compact and read front to back, as it passes from one thread to
// the other: the tags' texts wait in one buffer, as bytes, and become wide
// texts in the tags the reader hands out (whose buffers stay on its side).
struct DxfTagReader::Batch {
    std::vector<DxfScannedTag> tags;  // the first count are read
    size_t count = 0;
    DxfScannedBytes bytes;  // the tags' texts
    // What the scanner repaired, each with the index of the tag it read then.
    std::vector<std::pair<size_t, std::wstring>> repairs;
    // The scanner answers no more after these tags: its fault (if any), its
    // last line, or what it threw.
    bool last = false;
    uint64_t bytesRead = 0;  // of the input, through the batch's last tag
    std::wstring error;
    int errorLine = 0;
    int line = 0;
    std::exception_ptr thrown;
};

// The scanner and, for a file, the thread that runs it: it fills the empty
// batches and queues them; the reader takes them in turn and gives them back.
// Without a thread the reader has the one batch filled when it needs it.
struct DxfTagReader::Source {
    explicit Source(std::string_view content) : scanner(content) {}
    Source(int fd, uint64_t size) : scanner(fd, size) {}
    ~Source() { stop(); }

    void startThread();
    // Gives back the batch handed out (if any) and answers the next one.
    Batch* take(Batch* done);
    // Ends the thread: the scanner is the caller's again.
    void stop();
    void fill(Batch& b);
    void run();

    DxfTagScanner scanner;
    Batch batches[kBatches];
    std::thread thread;
    std::mutex mutex;
    std::condition_variable filled, emptied;
    std::deque<Batch*> full, empty;
    bool stopping = false;
    size_t batchTags = kFirstBatchTags;  // what the next batch may hold
};

void DxfTagReader::Source::fill(Batch& b) {
    b.count = 0;
    b.bytes.used = 0;
    b.repairs.clear();
    b.last = false;
    b.thrown = nullptr;
    const size_t most = batchTags, mostBytes = kBatchBytes / (kBatchTags / batchTags);
    batchTags = std::min(kBatchTags, 2 * batchTags);
    try {
        DxfScannedTag tag;
        while (b.count < most && b.bytes.used < mostBytes) {
            // Room as it is needed: a reader of a few tags takes little.
            if (b.count == b.tags.size()) b.tags.resize(std::min(most, std::max<size_t>(64, 2 * b.count)));
            if (!scanner.next(tag, b.bytes)) {
                b.last = true;
                break;
            }
            streamTag(tag, b.tags[b.count]);
            std::vector<std::wstring>& repairs = scanner.repairs();
            if (!repairs.empty()) {
                for (std::wstring& r : repairs) b.repairs.emplace_back(b.count, std::move(r));
                repairs.clear();
            }
            ++b.count;
        }
    } catch (...) {
        // Out of memory, say: the reader throws it where the scanner did.
        b.thrown = std::current_exception();
        b.last = true;
    }
    streamed();
    b.bytesRead = scanner.bytesRead();
    if (b.last) {
        b.error = scanner.error();
        b.errorLine = scanner.errorLine();
        b.line = scanner.line();
    }
}

void DxfTagReader::Source::startThread() {
    for (Batch& b : batches) empty.push_back(&b);
    try {
        thread = std::thread([this, reader = hostCurrentProcessor()] {
            pthread_setname_np(pthread_self(), "dxf tags");
            hostKeepOffProcessor(reader);
            run();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the reader fills its batches itself.
        empty.clear();
    }
}

void DxfTagReader::Source::run() {
    for (;;) {
        Batch* b = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            emptied.wait(lock, [this] { return stopping || !empty.empty(); });
            if (stopping) return;
            b = empty.front();
            empty.pop_front();
        }
        fill(*b);
        {
            std::lock_guard<std::mutex> lock(mutex);
            full.push_back(b);
        }
        filled.notify_one();
        if (b->last) return;
    }
}

DxfTagReader::Batch* DxfTagReader::Source::take(Batch* done) {
    if (!thread.joinable()) {
        fill(batches[0]);
        return &batches[0];
    }
    std::unique_lock<std::mutex> lock(mutex);
    if (done) {
        empty.push_back(done);
        emptied.notify_one();
    }
    filled.wait(lock, [this] { return !full.empty(); });
    Batch* b = full.front();
    full.pop_front();
    return b;
}

void DxfTagReader::Source::stop() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    emptied.notify_one();
    thread.join();
}

DxfTagReader::DxfTagReader(std::string_view content) : m_source(std::make_unique<Source>(content)) { start(false); }

DxfTagReader::DxfTagReader(std::string&& content) : m_owned(std::move(content)) {
    m_source = std::make_unique<Source>(std::string_view(m_owned));
    start(false);
}

DxfTagReader::DxfTagReader(int fd, uint64_t size) : m_source(std::make_unique<Source>(fd, size)) { start(true); }

void DxfTagReader::start(bool threaded) {
    const DxfTagScanner& scanner = m_source->scanner;
    if (scanner.failed()) {
        // No drawing at all (binary, unreadable): known before any tag.
        m_error = scanner.error();
        m_errorLine = scanner.errorLine();
        m_ended = true;
    } else if (threaded) {
        m_source->startThread();
    }
}

DxfTagReader::~DxfTagReader() = default;


void DxfTagReader::fail(int line, const std::wstring& message) {
    if (failed()) return;  // the first fault is the one worth reporting
    copyNumberTexts();
    m_errorLine = line;
    m_error = hostFormat(L"line %d: %ls", line, message.c_str());
    // Nothing more is read: the thread need not read on.
    m_ended = true;
    m_at = m_count = 0;
    m_source->stop();
}

bool DxfTagReader::peek(DxfTag& tag) {
    if (!next(tag)) return false;
    pushBack(tag);
    return true;
}

void DxfTagReader::pushBack(const DxfTag& tag) { m_pushed.push_back(tag); }

bool DxfTagReader::nextBatch() {
    copyNumberTexts();
    for (;;) {
        if (m_ended) return false;
        if (m_batch && m_batch->last) {
            // The scanner's end: its fault, if any, stands after every tag it read.
            const Batch& b = *m_batch;
            m_ended = true;
            m_line = b.line;
            for (; m_repairAt < b.repairs.size(); ++m_repairAt) m_repairs.push_back(std::move(m_batch->repairs[m_repairAt].second));
            if (b.thrown) std::rethrow_exception(b.thrown);
            if (!b.error.empty() && !failed()) {
                m_error = b.error;
                m_errorLine = b.errorLine;
            }
            return false;
        }
        if (m_batch) m_bytesBefore = m_batch->bytesRead;
        m_batch = m_source->take(m_batch);
        m_at = 0;
        m_count = m_batch->count;
        m_repairAt = 0;
        const uint64_t in = m_batch->bytesRead > m_bytesBefore ? m_batch->bytesRead - m_bytesBefore : 0;
        m_bytesPerTag = m_count ? (in << 16) / m_count : 0;
        m_nextRepair = m_batch->repairs.empty() ? kNoRepair : m_batch->repairs[0].first;
        if (m_count) return true;
    }
}

void DxfTagReader::setNumberTexts(std::string* texts) {
    copyNumberTexts();
    m_numberTexts = texts;
}

void DxfTagReader::copyNumberTexts() {
    if (m_textsTo > m_textsFrom) m_numberTexts->append(m_batch->bytes.data() + m_textsFrom, m_textsTo - m_textsFrom);
    m_textsFrom = m_textsTo = 0;
}

void DxfTagReader::takeRepairs() {
    std::vector<std::pair<size_t, std::wstring>>& repairs = m_batch->repairs;
    for (; m_repairAt < repairs.size() && repairs[m_repairAt].first == m_at; ++m_repairAt)
        m_repairs.push_back(std::move(repairs[m_repairAt].second));
    m_nextRepair = m_repairAt < repairs.size() ? repairs[m_repairAt].first : kNoRepair;
}

// In the reader's own loops as well as in next().
__attribute__((always_inline)) inline bool DxfTagReader::take(DxfTag& tag) {
    if (!m_pushed.empty()) {
        tag = std::move(m_pushed.back());
        m_pushed.pop_back();
        return true;
    }
    if (m_at == m_count && !nextBatch()) return false;
    Batch& b = *m_batch;
    const DxfScannedTag& from = b.tags[m_at];
    tag.code = from.code;
    tag.line = from.line;
    tag.textAt = 0;
    tag.real = 0.0;
    tag.integer = 0;
    tag.handle = 0;
    const std::string_view bytes(b.bytes.data() + from.at, from.length);
    // Where in the number texts the text of a tag goes.
    auto textsAt = [this](const DxfScannedTag& t) {
        if (m_textsTo == m_textsFrom) {
            m_textsFrom = m_textsTo = t.at;
            m_textsBase = m_numberTexts->size();
        }
        return m_textsBase + (t.at - m_textsFrom);
    };
    switch (from.kind) {
    case DxfValueKind::Text: decodeTextValue(bytes, tag.text); break;
    case DxfValueKind::Binary: tag.text.assign(bytes.begin(), bytes.end()); break;
    case DxfValueKind::Real: tag.real = from.real; break;
    case DxfValueKind::Handle: tag.handle = from.handle; break;
    default: tag.integer = from.integer; break;
    }
    if (from.kind != DxfValueKind::Text && from.kind != DxfValueKind::Binary) {
        tag.text.clear();
        if (!from.keepsText) {
            // A repaired value: written back as it reads now.
        } else if (m_numberTexts && textsAt(from) < kDxfMaxNumberTexts) {
            // Settled later, if the record is kept as read: the text (with
            // its zero byte) is copied with those next to it, the bytes
            // between them too.
            tag.textAt = static_cast<uint32_t>(textsAt(from) + 1);
            m_textsTo = from.at + from.length + 1;
        } else {
            dxfSettleNumberText(tag, bytes);
        }
    }
    if (m_at == m_nextRepair) takeRepairs();
    // The value line follows the group code's.
    m_line = tag.line + 1;
    ++m_at;
    return true;
}

bool DxfTagReader::next(DxfTag& tag) { return take(tag); }

bool DxfTagReader::nextGroups(std::vector<DxfTag>& tags, std::vector<DxfTag>& spare, DxfTag& start) {
    size_t n = 0;
    bool found = false;
    // Where the tags stand and how many there are, held here: the compiler
    // cannot tell that a tag's stores leave the vector as it was.
    DxfTag* at = tags.data();
    size_t held = tags.size();
    for (;;) {
        if (n == held) {
            if (spare.empty()) {
                tags.emplace_back();
            } else {
                tags.push_back(std::move(spare.back()));
                spare.pop_back();
            }
            at = tags.data();
            held = tags.size();
        }
        DxfTag& tag = at[n];
        if (!take(tag)) break;
        if (tag.code == 0) {
            std::swap(start, tag);
            found = true;
            break;
        }
        ++n;
    }
    while (tags.size() > n) {
        spare.push_back(std::move(tags.back()));
        tags.pop_back();
    }
    return found;
}


bool DxfTagReader::readToEnd() {
    copyNumberTexts();
    if (failed()) return false;
    m_source->stop();
    m_ended = true;
    m_at = m_count = 0;
    const std::wstring fault = m_source->scanner.readRest();
    if (!fault.empty()) fail(m_line + 1, fault);
    return !failed();
}
