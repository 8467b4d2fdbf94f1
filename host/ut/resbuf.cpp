#include "ut/resbuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <vector>

namespace {
RbKind kindOfType(int t) {
    switch (t) {
    case RTREAL: case RTANG: case RTORINT: return RbKind::Real;
    case RTPOINT: case RT3DPOINT: return RbKind::Point;
    case RTSHORT: return RbKind::Short;
    case RTLONG: return RbKind::Int32;
    case RTINT64: case RTLONG_PTR: return RbKind::Int64;
    case RTSTR: return RbKind::Text;
    case RTENAME: case RTPICKS: return RbKind::Name;
    case RTNONE: case RTVOID: case RTLB: case RTLE: case RTDOTE: case RTNIL:
    case RTDXF0: case RTT: case RTRESBUF: case RTMODELESS: return RbKind::None;
    default: break;
    }
    // DXF group codes. The extended-data marker -3 may carry the application
    // text (the part-data chains do): it is freed and copied as any text.
    if (t == -1 || t == -2 || t == -5) return RbKind::Name;
    if (t == -3 || t == -4) return RbKind::Text;
    if (t < 0) return RbKind::None;
    if (t <= 9) return RbKind::Text;
    if (t <= 19) return RbKind::Point;
    if (t <= 59) return RbKind::Real;
    if (t <= 79) return RbKind::Short;
    if (t <= 99) return RbKind::Int32;
    if (t == 100 || t == 101 || t == 102 || t == 105) return RbKind::Text;
    if (t >= 110 && t <= 119) return RbKind::Point;
    if (t >= 120 && t <= 149) return RbKind::Real;
    if (t >= 160 && t <= 169) return RbKind::Int64;
    if (t >= 170 && t <= 179) return RbKind::Short;
    if (t >= 210 && t <= 219) return RbKind::Point;
    if (t >= 220 && t <= 239) return RbKind::Real;
    if (t >= 270 && t <= 299) return RbKind::Short;
    if (t >= 300 && t <= 309) return RbKind::Text;
    if (t >= 310 && t <= 319) return RbKind::Binary;
    if (t >= 320 && t <= 329) return RbKind::Text;
    if (t >= 330 && t <= 369) return RbKind::Name;
    if (t >= 370 && t <= 389) return RbKind::Short;
    if (t >= 390 && t <= 399) return RbKind::Text;
    if (t >= 400 && t <= 409) return RbKind::Short;
    if (t >= 410 && t <= 419) return RbKind::Text;
    if (t >= 420 && t <= 429) return RbKind::Int32;
    if (t >= 430 && t <= 439) return RbKind::Text;
    if (t >= 440 && t <= 459) return RbKind::Int32;
    if (t >= 460 && t <= 469) return RbKind::Real;
    if (t >= 470 && t <= 481) return RbKind::Text;
    if (t == 999) return RbKind::Text;
    if (t == 1004) return RbKind::Binary;
    if (t >= 1000 && t <= 1009) return RbKind::Text;
    if (t >= 1010 && t <= 1019) return RbKind::Point;
    if (t >= 1020 && t <= 1059) return RbKind::Real;
    if (t >= 1060 && t <= 1070) return RbKind::Short;
    if (t == 1071) return RbKind::Int32;
    return RbKind::None;
}

// The kinds of the group codes, which every filed item asks, in a table.
constexpr int kTableCodes = 1072;
struct GroupKinds {
    RbKind kind[kTableCodes];
    GroupKinds() {
        for (int t = 0; t < kTableCodes; ++t) kind[t] = kindOfType(t);
    }
};
}  // namespace

RbKind acutRbKind(int t) {
    static const GroupKinds groups;
    return (t >= 0 && t < kTableCodes) ? groups.kind[t] : kindOfType(t);
}

// A null text yields an empty string; null comes back only when malloc fails. The count includes
// the terminator, so "AB" copies 3 characters.
ACHAR* acutNewString(const ACHAR* text) {
    if (!text) text = L"";
    size_t n = wcslen(text) + 1;
    ACHAR* s = static_cast<ACHAR*>(malloc(n * sizeof(ACHAR)));
    if (s) wmemcpy(s, text, n);
    return s;
}

void acutDelString(ACHAR*& text) {
    free(text);
    text = nullptr;
}

// Result buffers come from a pool of nodes: a PFACE list of a part is
// thousands of them, built and freed at every build, and a node from the
// pool costs a pointer move instead of a heap call. Nodes live in blocks that
// stay for the life of the process; a freed node goes onto its thread's free
// list and is the next one handed out. Under AddressSanitizer every node is
// its own heap allocation, so use after free and leaks of chains are still
// reported.
#if defined(__SANITIZE_ADDRESS__)
#define ZARN_RB_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_RB_POOL 0
#endif
#endif
#ifndef ZARN_RB_POOL
#define ZARN_RB_POOL 1
#endif

namespace {

#if ZARN_RB_POOL
// The free-list link lies over the first bytes of the resbuf, so giving a node back overwrites its
// rbnext.
union PoolNode {
    resbuf rb;
    PoolNode* nextFree;
};

constexpr size_t kNodesPerBlock = 4096;

struct NodePool {
    PoolNode* freeList = nullptr;
    PoolNode* carve = nullptr;  // the unused rest of the newest block
    size_t carveLeft = 0;
    size_t freeCount = 0;  // nodes on the free list
};

// Initial-exec: the host library is loaded with the program, and the free
// list is reached at every node without a call into the loader.
thread_local NodePool t_pool __attribute__((tls_model("initial-exec")));

// Blocks are never given back: a node freed on another thread than the one
// that made it stays valid on that thread's free list.
std::mutex g_blocksMutex;
std::vector<void*>& blocks() {
    static auto* all = new std::vector<void*>;
    return *all;
}

// Takes the last freed node first, then carves from the current block, and calls malloc only when
// both are used up. Null means that malloc failed.
resbuf* takeNode() {
    NodePool& pool = t_pool;
    PoolNode* node = pool.freeList;
    if (node != nullptr) {
        pool.freeList = node->nextFree;
        --pool.freeCount;
    } else {
        if (pool.carveLeft == 0) {
            void* block = malloc(kNodesPerBlock * sizeof(PoolNode));
            if (block == nullptr) return nullptr;
            {
                std::lock_guard<std::mutex> lock(g_blocksMutex);
                blocks().push_back(block);
            }
            pool.carve = static_cast<PoolNode*>(block);
            pool.carveLeft = kNodesPerBlock;
        }
        node = pool.carve++;
        --pool.carveLeft;
    }
    // A recycled node still holds an old link and value, a carved one whatever malloc left.
    // Zeroing makes rbnext and the value pointers null, which the end of a chain and freeValue
    // rely on.
    memset(&node->rb, 0, sizeof(resbuf));
    return &node->rb;
}

void giveNode(resbuf* rb) {
    PoolNode* node = reinterpret_cast<PoolNode*>(rb);
    node->nextFree = t_pool.freeList;
    t_pool.freeList = node;
    ++t_pool.freeCount;
}

// A thread's first takeNode leaves 4095 uncarved nodes and an empty free list; releasing that node
// brings the count to 4096.
size_t spareBytes() { return (t_pool.freeCount + t_pool.carveLeft) * sizeof(PoolNode); }
#else
resbuf* takeNode() { return static_cast<resbuf*>(calloc(1, sizeof(resbuf))); }
void giveNode(resbuf* rb) { free(rb); }
size_t spareBytes() { return 0; }
#endif

}  // namespace

size_t hostResultBufferSpareBytes() { return spareBytes(); }

resbuf* acutNewRb(int restype) {
    resbuf* rb = takeNode();
    if (rb) rb->restype = static_cast<short>(restype);
    return rb;
}

// The kind comes from restype as it is now, so changing restype after a value is stored could free
// something that is not a pointer.
static void freeValue(resbuf* rb) {
    switch (acutRbKind(rb->restype)) {
    case RbKind::Text: free(rb->resval.rstring); rb->resval.rstring = nullptr; break;
    case RbKind::Binary: free(rb->resval.rbinary.buf); rb->resval.rbinary.buf = nullptr; break;
    default: break;
    }
}

int acutRelRb(resbuf* rb) {
    while (rb) {
        // Read before giveNode, which writes its link over rbnext.
        resbuf* next = rb->rbnext;
        freeValue(rb);
        giveNode(rb);
        rb = next;
    }
    return RTNORM;
}

int acutNewRbText(resbuf* rb, const ACHAR* text) {
    if (!rb || acutRbKind(rb->restype) != RbKind::Text) return RTERROR;
    free(rb->resval.rstring);
    rb->resval.rstring = acutNewString(text);
    return RTNORM;
}

int acutUpdString(const ACHAR* input, ACHAR** output) {
    if (!output) return RTERROR;
    // Copied before the old text is freed, so input may point into the old text itself.
    ACHAR* copy = acutNewString(input ? input : L"");
    free(*output);
    *output = copy;
    return RTNORM;
}

resbuf* acutBuildList(int restype, ...) {
    va_list ap;
    va_start(ap, restype);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool failed = false;
    // Type 0 ends the list, so group code 0 cannot be built here. Kind None takes no value: RTLB,
    // RTLONG, 7, RTLE, 0 gives three nodes and reads one value. A missing value shifts the later
    // reads.
    for (int t = restype; t != 0; t = va_arg(ap, int)) {
        resbuf* rb = acutNewRb(t);
        if (!rb) { failed = true; break; }
        switch (acutRbKind(t)) {
        case RbKind::Real: rb->resval.rreal = va_arg(ap, double); break;
        case RbKind::Point: {
            const double* p = va_arg(ap, const double*);
            if (p) memcpy(rb->resval.rpoint, p, sizeof(rb->resval.rpoint));
            break;
        }
        // A short arrives promoted to int and is narrowed here, so 70000 would be stored as 4464.
        case RbKind::Short: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
        case RbKind::Int32: rb->resval.rlong = va_arg(ap, int); break;
        case RbKind::Int64: rb->resval.mnInt64 = va_arg(ap, Adesk::Int64); break;
        case RbKind::Text: rb->resval.rstring = acutNewString(va_arg(ap, const ACHAR*)); break;
        case RbKind::Name: {
            const Adesk::LongPtr* n = va_arg(ap, const Adesk::LongPtr*);
            if (n) { rb->resval.rlname[0] = n[0]; rb->resval.rlname[1] = n[1]; }
            break;
        }
        case RbKind::Binary: {
            const ads_binary* b = va_arg(ap, const ads_binary*);
            // An empty chunk or a failed malloc leaves buf null and clen 0 from the zeroed node;
            // clen is set only once the bytes are there.
            if (b && b->clen > 0 && b->buf) {
                rb->resval.rbinary.buf = static_cast<char*>(malloc(b->clen));
                if (rb->resval.rbinary.buf) {
                    memcpy(rb->resval.rbinary.buf, b->buf, b->clen);
                    rb->resval.rbinary.clen = b->clen;
                }
            }
            break;
        }
        case RbKind::None: break;
        }
        if (tail) tail->rbnext = rb; else head = rb;
        tail = rb;
    }
    va_end(ap);
    // Nodes are linked only after their value is filled, so the partial chain can be released as
    // usual. A null result means a failure or a list that began with 0.
    if (failed) { acutRelRb(head); return nullptr; }
    return head;
}

resbuf* acutDupRbChain(const resbuf* src) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (; src; src = src->rbnext) {
        resbuf* rb = acutNewRb(src->restype);
        if (!rb) { acutRelRb(head); return nullptr; }
        // Copies the whole union, pointers included; for texts and chunks the branches below
        // replace the shared pointer, or both chains would free one block.
        rb->resval = src->resval;
        if (acutRbKind(src->restype) == RbKind::Text) {
            rb->resval.rstring = src->resval.rstring ? acutNewString(src->resval.rstring) : nullptr;
        } else if (acutRbKind(src->restype) == RbKind::Binary) {
            // Cleared first, so that a failed malloc leaves an empty chunk and not the source's
            // pointer.
            rb->resval.rbinary.buf = nullptr;
            rb->resval.rbinary.clen = 0;
            if (src->resval.rbinary.buf && src->resval.rbinary.clen > 0) {
                rb->resval.rbinary.buf = static_cast<char*>(malloc(src->resval.rbinary.clen));
                if (rb->resval.rbinary.buf) {
                    memcpy(rb->resval.rbinary.buf, src->resval.rbinary.buf, src->resval.rbinary.clen);
                    rb->resval.rbinary.clen = src->resval.rbinary.clen;
                }
            }
        }
        if (tail) tail->rbnext = rb; else head = rb;
        tail = rb;
    }
    return head;
}
