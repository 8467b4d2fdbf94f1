// clTemporaryEntities: entities a command makes only for a while. The object
// owns the entities whose ids it holds: going away, it erases every one that
// is still valid and opens for write.
#pragma once
#include "db/dbid.h"
#include "ut/resbuf.h"

class clTemporaryEntities {
public:
    clTemporaryEntities() = default;
    explicit clTemporaryEntities(const AcDbObjectIdArray& ids);
    explicit clTemporaryEntities(AcDbObjectId id);
    explicit clTemporaryEntities(const ads_name entity);
    virtual ~clTemporaryEntities();

    clTemporaryEntities(const clTemporaryEntities&) = delete;
    clTemporaryEntities& operator=(const clTemporaryEntities&) = delete;

    // Each id not yet held; true when any was added.
    bool append(const AcDbObjectIdArray& ids);
    bool append(AcDbObjectId id);
    bool append(const ads_name entity);
    // The drawing's last entity.
    bool appendLast();
    const AcDbObjectIdArray& ids() const { return m_ids; }

private:
    AcDbObjectIdArray m_ids;
};
