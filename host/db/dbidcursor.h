// A cursor over a snapshot of object ids: the walk that every table and
// block iterator makes, skipping erased ids when asked.
#pragma once
#include "db/dbid.h"

class ARXHOST_API IdListCursor {
public:
    IdListCursor() = default;
    explicit IdListCursor(const AcDbObjectIdArray& ids) : m_ids(ids) {}

    void start(bool atBeginning, bool skipDeleted);
    bool done() const { return m_pos < 0 || m_pos >= m_ids.length(); }
    void step(bool forward, bool skipDeleted);
    // The id under the cursor, or the null id and eInvalidIndex when done.
    Acad::ErrorStatus current(AcDbObjectId& id) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

private:
    void skip(bool forward, bool skipDeleted);
    AcDbObjectIdArray m_ids;
    int m_pos = 0;
};
