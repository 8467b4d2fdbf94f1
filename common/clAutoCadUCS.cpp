/*
 * Drives the host's UCS command so that a coordinate system can be changed for a scope and put
 * back afterwards. Each constructor runs begin() first, which saves the current UCS under an
 * unused name and notes the viewport; only then does it apply its own UCS, and the destructor
 * works back from those records. The setters act on the viewport that is current when they are
 * called. The dot in "._ucs" reaches the built-in command even if it was redefined, and the
 * underscores keep the options independent of the host's language.
 */
#include "common/clAutoCadUCS.h"

#include <unistd.h>

#include <cmath>
#include <cwchar>

#include "common/currentTime.h"
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ed/sysvar.h"
#include "ut/acutgeom.h"

namespace {

// Makes temporary names unique within one second of one process.
int g_ucsCounter = 0;

// Answers 0 both for a stored 0 and for a variable that cannot be read or is not a short.
int shortVar(const ACHAR* name) {
    resbuf rb;
    return acedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT ? rb.resval.rint : 0;
}

void setShortVar(const ACHAR* name, int value) {
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(name, &rb);
}

int ucs(const ACHAR* option, const ACHAR* name) {
    if (!name) return 0;
    return acedCommand(RTSTR, L"._ucs", RTSTR, option, RTSTR, name, RTNONE) == RTNORM ? 1 : 0;
}

}  // namespace

void clAutoCadUCS::begin() {
    resbuf rb;
    if (acedGetVar(L"UCSNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
        // wcsncpy leaves no terminator when the name has 255 characters or more, so the last
        // element is set by hand.
        wcsncpy(m_namedUcs, rb.resval.rstring, 255);
        m_namedUcs[255] = 0;
        acutDelString(rb.resval.rstring);
    }
    // Each try takes a new counter value, so a name already in the drawing is not tried twice:
    // time 1000, counter 0 and process 42 give QBX_UCS1000_0_42, the next try QBX_UCS1000_1_42.
    do {
        swprintf(m_tempName, 64, L"QBX_UCS%lu_%d_%d",
                 static_cast<unsigned long>(static_cast<uint32_t>(currentTime64(nullptr))), g_ucsCounter++,
                 static_cast<int>(getpid()));
    } while (ucsExists(m_tempName));
    saveUCS(m_tempName);
    m_viewport = shortVar(L"cvport");
}

clAutoCadUCS::clAutoCadUCS(int restore) : m_restore(restore) { begin(); }
clAutoCadUCS::clAutoCadUCS(WorldTag, int restore) : m_restore(restore) {
    begin();
    setWCS();
}
clAutoCadUCS::clAutoCadUCS(ViewTag, int restore) : m_restore(restore) {
    begin();
    setViewDirUCS();
}
clAutoCadUCS::clAutoCadUCS(const ads_name ent, int restore) : m_restore(restore) {
    begin();
    setEntityUCS(ent);
}
clAutoCadUCS::clAutoCadUCS(const ads_point origin, int restore) : m_restore(restore) {
    begin();
    moveBy(origin);
}
clAutoCadUCS::clAutoCadUCS(const ACHAR* ucsName, int restore) : m_restore(restore) {
    begin();
    setNamedUCS(ucsName);
}

// The base constructor has saved the previous UCS before the body replaces it.
clAutoCad3PUCS::clAutoCad3PUCS(const ads_point a, const ads_point b, const ads_point c, int restore)
    : clAutoCadUCS(restore) {
    set3PUCS(a, b, c);
}

clAutoCadUCS::~clAutoCadUCS() {
    const int current = shortVar(L"cvport");
    const bool switched = current != m_viewport;
    // The UCS must come back in the viewport where it was saved, so that one is made current
    // before restoring and the user's viewport is set again last.
    if (switched) setShortVar(L"cvport", m_viewport);
    if (m_restore) {
        // The named UCS is preferred and the temporary copy serves when there was no name or it
        // has since been deleted. Deletion has to follow, because the copy may be needed here.
        if (m_namedUcs[0] && ucsExists(m_namedUcs))
            restoreUCS(m_namedUcs);
        else if (ucsExists(m_tempName))
            restoreUCS(m_tempName);
    }
    if (ucsExists(m_tempName)) deleteUCS(m_tempName);
    if (switched) setShortVar(L"cvport", current);
}

// The temporary UCS stays in the drawing, so this can be called repeatedly during the object's
// life.
int clAutoCadUCS::reset() { return ucsExists(m_tempName) ? restoreUCS(m_tempName) : 0; }

int clAutoCadUCS::setWCS() { return acedCommand(RTSTR, L"._ucs", RTSTR, L"_w", RTNONE); }

int clAutoCadUCS::setDirectionUCS(const ads_point a, const ads_point b) {
    const double run = std::sqrt((b[X] - a[X]) * (b[X] - a[X]) + (b[Y] - a[Y]) * (b[Y] - a[Y]));
    const double rise = b[Z] - a[Z];
    // Two points on a vertical (or the same point) have no plan direction:
    // the elevation is a quarter turn, or nothing for the same point.
    const double elevation = run > 0.0 ? std::atan(rise / run) : (rise > 0 ? M_PI / 2 : rise < 0 ? -M_PI / 2 : 0.0);
    acedCommand(RTSTR, L"._ucs", RTSTR, L"_origin", RT3DPOINT, a, RTNONE);
    int rc = acedCommand(RTSTR, L"._ucs", RTSTR, L"_z", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
    // The command takes degrees. A rise of 10 over a run of 10 gives an elevation of 45 degrees
    // and a turn of -45 about Y; a level pair skips the turn.
    const double degrees = -elevation * 180.0 / M_PI;
    if (degrees != 0.0) rc = acedCommand(RTSTR, L"._ucs", RTSTR, L"_y", RTREAL, degrees, RTNONE);
    return rc;
}

int clAutoCadUCS::set3UCS(const ads_point a, const ads_point b) {
    ads_point c;
    // The third point lies 10 units from b, square to the left of the direction a to b: a (0,0)
    // and b (5,0) give (5,10).
    acutPolar(b, acutAngle(a, b) + M_PI / 2.0, 10.0, c);
    return acedCommand(RTSTR, L"._ucs", RTSTR, L"_3", RT3DPOINT, a, RT3DPOINT, b, RT3DPOINT, c, RTNONE);
}

int clAutoCadUCS::set3PUCS(const ads_point a, const ads_point b, const ads_point c) {
    return acedCommand(RTSTR, L"._ucs", RTSTR, L"_3P", RT3DPOINT, a, RT3DPOINT, b, RT3DPOINT, c, RTNONE);
}

int clAutoCadUCS::setEntityUCS(const ads_name ent) {
    return acedCommand(RTSTR, L"._ucs", RTSTR, L"_e", RTENAME, ent, RTNONE);
}

int clAutoCadUCS::setEntityUCS(AcDbObjectId id) {
    ads_name ent;
    const Acad::ErrorStatus es = acdbGetAdsName(ent, id);
    if (es != Acad::eOk) return es;
    return setEntityUCS(ent);
}

int clAutoCadUCS::setViewDirUCS() { return acedCommand(RTSTR, L"._ucs", RTSTR, L"_v", RTNONE); }

int clAutoCadUCS::setNamedUCS(const ACHAR* name) { return ucsExists(name) ? restoreUCS(name) : 0; }

int clAutoCadUCS::moveBy(const ads_point pt) {
    return acedCommand(RTSTR, L"._ucs", RTSTR, L"_o", RT3DPOINT, pt, RTNONE);
}

int clAutoCadUCS::rotateBy(double angle, const AcGeVector3d& axis) {
    // The first non-zero component alone picks the axis, so (0,2,5) turns about Y. A zero vector
    // sends no command.
    const ACHAR* option = axis.x != 0.0 ? L"_x" : axis.y != 0.0 ? L"_y" : axis.z != 0.0 ? L"_z" : nullptr;
    if (!option) return RTNONE;
    return acedCommand(RTSTR, L"._ucs", RTSTR, option, RTREAL, angle, RTNONE);
}

int clAutoCadUCS::ucsExists(const ACHAR* name) {
    ads_name found;
    return name && acdbTblObjName(L"UCS", name, found) == RTNORM ? 1 : 0;
}

int clAutoCadUCS::saveUCS(const ACHAR* name) { return ucs(L"_s", name); }
int clAutoCadUCS::restoreUCS(const ACHAR* name) { return ucs(L"_r", name); }
int clAutoCadUCS::deleteUCS(const ACHAR* name) { return ucs(L"_d", name); }

// The cursor stays on the node found, so step past it before searching again. A stored -1 converts
// to the same answer as no match; only a null cursor tells them apart.
unsigned clAutoCadUCS::firstShortValue(const resbuf*& cursor) {
    while (cursor && cursor->restype != RTSHORT) cursor = cursor->rbnext;
    return cursor ? static_cast<unsigned>(cursor->resval.rint) : static_cast<unsigned>(-1);
}
