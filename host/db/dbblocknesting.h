// Blocks inside blocks: the bounds of every walk through nested block
// references (drawing, extents, SVG) and the refusal of blocks that contain
// themselves.
//
// A block that holds a reference to itself, directly or through other
// blocks, would draw and measure without end; a drawing read from a file
// keeps such references as raw records (they draw nothing and are written
// back as read), and INSERT does not make such a block. Walks are bounded
// all the same, as blocks can be put together through the API: a reference
// nested deeper than kHostBlockNestingLimit is left out, and one walk
// reaches at most kHostBlockEntityLimit entities through references. Both
// lie far beyond what a real drawing holds.
#pragma once
#include <string>
#include <vector>

#include "db/dbdatabase.h"

constexpr int kHostBlockNestingLimit = 32;
constexpr long kHostBlockEntityLimit = 1000000;

// One level of a walk into a block: made by each block reference it draws
// or measures. The outermost level starts the walk (unless a
// HostBlockWalkScope did) and, when it ends, prints one warning for each
// limit the walk met.
class ARXHOST_API HostBlockLevel {
public:
    HostBlockLevel();
    ~HostBlockLevel();
    HostBlockLevel(const HostBlockLevel&) = delete;
    HostBlockLevel& operator=(const HostBlockLevel&) = delete;
    // False when this level lies deeper than the limit: the block is left out.
    bool entered() const { return m_entered; }
    // Counts one entity of the block; false once the walk has reached its
    // total, and the entity and the rest are left out.
    bool take();

private:
    bool m_entered;
};

// An operation that walks many references (an SVG document, the extents of
// model space) as one walk: their entities count toward one total.
class ARXHOST_API HostBlockWalkScope {
public:
    HostBlockWalkScope();
    ~HostBlockWalkScope();
    HostBlockWalkScope(const HostBlockWalkScope&) = delete;
    HostBlockWalkScope& operator=(const HostBlockWalkScope&) = delete;
};

// True when the block holds a reference to target, directly or through the
// blocks its references place.
ARXHOST_API bool hostBlockReaches(AcDbObjectId block, AcDbObjectId target);

// Each reference through which a block of the database contains itself
// (those that link blocks of one cycle) is replaced, under its own id, by a
// raw record of it, with a warning naming it. Answers how many. A caller
// that knows every block the database's references place passes them
// (placed): a block none places lies on no cycle, and its entities (model
// space's million) are not walked.
ARXHOST_API int hostKeepSelfReferencesRaw(AcDbDatabase* db, std::vector<std::wstring>& warnings,
                                          const std::vector<AcDbObjectId>* placed = nullptr);
