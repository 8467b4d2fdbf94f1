// An object's extended data as the object holds them: the groups of a chain
// packed into one allocation, about a sixth of what the chain's nodes and
// texts take (a tenth of a drawing's entities may carry some). They are read
// back group by group as result buffers, or unpacked into a chain of their
// own for a caller to keep.
#pragma once
#include <string>

#include "ut/resbuf.h"

namespace dbimpl {

struct XdataPack;  // malloc'd bytes: a small header, then the groups

// The groups of a chain, packed (null for an empty chain); the chain is
// left as it is. Null also when no room was to be had.
XdataPack* packXdata(const resbuf* chain);
void freeXdataPack(XdataPack* pack);
// A chain of the groups of a pack (null: none), for the caller to free.
resbuf* unpackXdata(const XdataPack* pack);
// How many groups a pack holds.
long xdataPackGroups(const XdataPack* pack);

// Reads a pack's groups in turn:
//   for (XdataCursor c(pack); const resbuf* rb = c.next();) ...
class XdataCursor {
public:
    explicit XdataCursor(const XdataPack* pack);
    // The next group, or null after the last. It stays valid until the next
    // call; its rbnext is null, and its text or binary bytes are the cursor's
    // (copy them to keep them).
    const resbuf* next();

private:
    const unsigned char* m_at = nullptr;
    long m_left = 0;
    resbuf m_rb{};
    static constexpr size_t kShortText = 64;
    ACHAR m_short[kShortText];
    std::wstring m_text;
};

}  // namespace dbimpl
