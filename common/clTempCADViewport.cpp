/*
 * Saves the current view as a named view, zooms on request, and removes the named view at the end.
 * Every constructor saves before it zooms, so the saved view is the one from before the change.
 * Zooming to entities measures them in a UCS aligned with the view, carries the centre through
 * world coordinates back to the caller's UCS, and ends in one of the simpler zoom calls.
 */
#include "common/clTempCADViewport.h"

#include <cwchar>

#include "common/AdsSysvar.h"
#include "common/clAutoCadUCS.h"
#include "common/currentTime.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbxdata.h"
#include "ed/acedTrans.h"
#include "ed/commands.h"
#include "ed/selset.h"

clTempCADViewport::clTempCADViewport(int restore) : m_restore(restore) { saveViewport(); }

clTempCADViewport::clTempCADViewport(const ads_point pt, int restore) : m_restore(restore) {
    saveViewport();
    setViewTo(pt);
}

clTempCADViewport::clTempCADViewport(const ads_point pt, double height, int restore) : m_restore(restore) {
    saveViewport();
    setViewTo(pt, height);
}

clTempCADViewport::clTempCADViewport(const ads_name ent, double factor, int restore) : m_restore(restore) {
    saveViewport();
    setViewTo(ent, factor);
}

clTempCADViewport::~clTempCADViewport() { restorViewport(); }

void clTempCADViewport::saveViewport() {
    // The name varies only with the time, so when it is taken the loop repeats until the clock
    // yields another.
    for (;;) {
        swprintf(m_viewName, 64, L"ZRN_TEMPVIEW%lld", static_cast<long long>(currentTime64(nullptr)));
        ads_name found;
        if (acdbTblObjName(L"VIEW", m_viewName, found) != RTNORM) break;
    }
    acedCommand(RTSTR, L"._VIEW", RTSTR, L"_S", RTSTR, m_viewName, RTNONE);
}

void clTempCADViewport::restorViewport() {
    // Restoring must come before deleting, since it needs the named view.
    if (m_restore) acedCommand(RTSTR, L"._VIEW", RTSTR, L"_R", RTSTR, m_viewName, RTNONE);
    acedCommand(RTSTR, L"._VIEW", RTSTR, L"_D", RTSTR, m_viewName, RTNONE);
}

int clTempCADViewport::setViewTo(const ads_point pt) {
    return acedCommand(RTSTR, L"._zoom", RTSTR, L"_c", RT3DPOINT, pt, RTSTR, L"", RTNONE);
}

int clTempCADViewport::setViewTo(const ads_point pt, double height) {
    return acedCommand(RTSTR, L"._zoom", RTSTR, L"_c", RT3DPOINT, pt, RTREAL, height, RTNONE);
}

bool clTempCADViewport::getBounds(const ads_name ent, double lower[2], double upper[2]) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents ext;
    const bool have = e->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
    e->close();
    if (!have) return false;
    resbuf world, ucs;
    world.restype = ucs.restype = RTSHORT;
    world.resval.rint = 0;
    ucs.resval.rint = 1;
    bool first = true;
    // The bits of the index pick the corner: 5 is binary 101 and takes the high x, low y and high
    // z. All eight are needed because in a rotated UCS any of them may be outermost. The result
    // encloses the world box, so it can be larger than the entity itself.
    for (int corner = 0; corner < 8; ++corner) {
        const AcGePoint3d& lo = ext.minPoint();
        const AcGePoint3d& hi = ext.maxPoint();
        ads_point p = {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        acedTrans(p, &world, &ucs, 0, p);
        for (int k = 0; k < 2; ++k) {
            // The first corner seeds both limits, so the caller's arrays need no starting values.
            if (first || p[k] < lower[k]) lower[k] = p[k];
            if (first || p[k] > upper[k]) upper[k] = p[k];
        }
        first = false;
    }
    return true;
}

int clTempCADViewport::setViewTo(const ads_name ent, double factor) {
    AdsSysvar icon(L"UCSICON", static_cast<short>(0), true);
    double lower[2] = {0, 0}, upper[2] = {0, 0};
    bool have = false;
    ads_point centre = {0, 0, 0};
    {
        // The inner scope ends the life of viewUcs, which brings the previous UCS back, also on
        // the early return.
        clAutoCadUCS viewUcs(1);
        viewUcs.setViewDirUCS();
        Adesk::Int32 count = 0;
        // A name that is no selection set fails here and is measured as a single entity.
        if (acedSSLength(ent, &count) == RTNORM) {
            for (Adesk::Int32 i = 0; i < count; ++i) {
                ads_name member;
                double lo[2], hi[2];
                if (acedSSName(ent, i, member) != RTNORM || !getBounds(member, lo, hi)) continue;
                for (int k = 0; k < 2; ++k) {
                    lower[k] = have ? std::min(lower[k], lo[k]) : lo[k];
                    upper[k] = have ? std::max(upper[k], hi[k]) : hi[k];
                }
                have = true;
            }
        } else {
            have = getBounds(ent, lower, upper);
        }
        if (!have) return RTNONE;
        centre[X] = (lower[0] + upper[0]) / 2.0;
        centre[Y] = (lower[1] + upper[1]) / 2.0;
        resbuf from, to;
        from.restype = to.restype = RTSHORT;
        from.resval.rint = 1;
        to.resval.rint = 0;
        // World coordinates survive the change of UCS at the end of this scope; the second
        // acedTrans then expresses the centre in the restored UCS, which the zoom command reads.
        acedTrans(centre, &from, &to, 0, centre);
    }
    resbuf from, to;
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 0;
    to.resval.rint = 1;
    acedTrans(centre, &from, &to, 0, centre);
    const double width = upper[0] - lower[0];
    // The zoom takes a height, so a box wider than the screen's proportions needs a larger one.
    // For a box 200 by 50 on a 1000 by 500 screen, 0.25 is below 0.5 and the height becomes 500 *
    // 200 / 1000 = 100; a factor of 1.1 then asks for 110.
    double height = upper[1] - lower[1];
    AdsSysvar screen(L"SCREENSIZE", false);
    const double sw = screen.getPoint()[0], sh = screen.getPoint()[1];
    // A box without width (a vertical line in view) keeps its height.
    if (width > 0.0 && sw > 0.0 && height / width < sh / sw) height = sh * width / sw;
    // With no height to zoom to, as for a single point, the view is only centred and the factor is
    // unused.
    if (height <= 0.0) return setViewTo(centre);
    return setViewTo(centre, height * factor);
}
