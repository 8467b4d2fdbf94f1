// clAutoCadUCS: keeps the current UCS under a temporary named UCS for the
// time of an operation, sets the UCS through the host's UCS command, and
// when destroyed restores the previous UCS (when asked) in the viewport where
// it was saved and deletes the temporary one. The 1/0 answers say whether the
// command returned RTNORM.
#pragma once
#include "db/dbid.h"
#include "ge/gevec3d.h"
#include "ut/resbuf.h"

class clAutoCadUCS {
public:
    explicit clAutoCadUCS(int restore);
    enum WorldTag { kWorld };
    enum ViewTag { kView };
    clAutoCadUCS(WorldTag, int restore);
    clAutoCadUCS(ViewTag, int restore);
    clAutoCadUCS(const ads_name ent, int restore);
    clAutoCadUCS(const ads_point origin, int restore);
    clAutoCadUCS(const ACHAR* ucsName, int restore);
    virtual ~clAutoCadUCS();
    clAutoCadUCS(const clAutoCadUCS&) = delete;
    clAutoCadUCS& operator=(const clAutoCadUCS&) = delete;

    int reset();
    int setWCS();
    int setDirectionUCS(const ads_point a, const ads_point b);
    int set3UCS(const ads_point a, const ads_point b);
    int set3PUCS(const ads_point a, const ads_point b, const ads_point c);
    int setEntityUCS(const ads_name ent);
    int setEntityUCS(AcDbObjectId id);
    int setViewDirUCS();
    int setNamedUCS(const ACHAR* name);
    int moveBy(const ads_point pt);
    int rotateBy(double angle, const AcGeVector3d& axis);
    static int ucsExists(const ACHAR* name);
    static int saveUCS(const ACHAR* name);
    static int restoreUCS(const ACHAR* name);
    static int deleteUCS(const ACHAR* name);
    // Advances the cursor to the first RTSHORT and answers its value; the
    // cursor at the end and (unsigned)-1 when there is none.
    static unsigned firstShortValue(const resbuf*& cursor);
    const ACHAR* temporaryName() const { return m_tempName; }

private:
    void begin();
    int m_viewport = 0;
    ACHAR m_namedUcs[256] = L"";
    ACHAR m_tempName[64] = L"";
    int m_restore;
};

class clAutoCad3PUCS : public clAutoCadUCS {
public:
    clAutoCad3PUCS(const ads_point a, const ads_point b, const ads_point c, int restore);
};
