// The commands that change what acedTrans converts with: UCS (the current
// user coordinate system), VIEW (named views of the current viewport) and
// ZOOM (its centre and size). Named UCSs and views are kept by the host for
// the session, not in the drawing.
#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <vector>

#include "ut/numberText.h"
#include "db/dbblocknesting.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ed/acedTrans.h"
#include "ge/gegbl.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "gi/giviewports.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"

namespace {

// A UCS in world coordinates. Z is not stored because it follows as x cross y. A default frame is
// the world, which World, Entity and a bare Enter rely on.
struct UcsFrame {
    AcGePoint3d origin;
    AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
};

// Keys of both maps are upper case, as askName makes them; previousUcs has its newest frame at the
// back.
struct SessionState {
    std::map<std::wstring, UcsFrame> namedUcs;
    std::vector<UcsFrame> previousUcs;
    std::map<std::wstring, HostViewport> namedViews;
};

SessionState& session() {
    static SessionState s;
    return s;
}


UcsFrame currentUcs() {
    UcsFrame f;
    hostGetCurrentUcs(f.origin, f.x, f.y);
    return f;
}

// Makes f current and remembers the frame it replaces. The old frame is read before the change but
// pushed only after success, so a refused frame leaves the history as it was.
bool setUcs(const UcsFrame& f) {
    UcsFrame before = currentUcs();
    if (!hostSetCurrentUcs(f.origin, f.x, f.y)) return false;
    auto& prev = session().previousUcs;
    prev.push_back(before);
    // Ten steps are kept: the eleventh push drops the oldest.
    if (prev.size() > 10) prev.erase(prev.begin());
    return true;
}

// Typed points are in the current UCS, so convert them before changing it; afterwards the same
// numbers would mean another place.
AcGePoint3d ucsToWorld(const ads_point p) {
    AcGeMatrix3d m;
    acedGetCurrentUCS(m);
    return m * asPnt3d(p);
}

// An angle typed in degrees, or two points whose direction in the UCS's XY
// plane gives it.
int getAngle(const ACHAR* prompt, double& radians) {
    std::wstring next;
    // A comma in the waiting input marks a point and selects the two-point form. From 1,1 to 1,3
    // the differences are 0 in x and 2 in y, so atan2 gives 90 degrees.
    if (hostPeekInput(next) && next.find(L',') != std::wstring::npos) {
        ads_point a, b;
        if (acedGetPoint(nullptr, prompt, a) != RTNORM) return RTCAN;
        if (acedGetPoint(a, L"\nSecond point: ", b) != RTNORM) return RTCAN;
        radians = std::atan2(b[1] - a[1], b[0] - a[0]);
        return RTNORM;
    }
    ads_real r = AcGe::kPi / 2;
    int rc = acedGetAngle(nullptr, prompt, &r);
    if (rc == RTNONE) rc = RTNORM;  // Enter takes the default of 90 degrees
    radians = r;
    return rc;
}

int askName(const ACHAR* prompt, std::wstring& name) {
    ACHAR buf[256] = L"";
    int rc = acedGetString(0, prompt, buf, 256);
    if (rc != RTNORM) return rc;
    name = hostUpper(buf);
    return name.empty() ? RTERROR : RTNORM;
}

// ucsAxis holds components along the current UCS axes; the weighted sum below turns it into the
// world vector that rotateBy needs here. The origin stays. Starting from the world, 90 degrees
// about Z turns X to (0,1,0) and Y to (-1,0,0).
int rotateUcs(const AcGeVector3d& ucsAxis) {
    double angle = 0;
    int rc = getAngle(L"\nRotation angle about the axis <90>: ", angle);
    if (rc != RTNORM) return rc;
    UcsFrame f = currentUcs();
    AcGeVector3d z = f.x.crossProduct(f.y);
    AcGeVector3d axis = f.x * ucsAxis.x + f.y * ucsAxis.y + z * ucsAxis.z;
    f.x.rotateBy(angle, axis);
    f.y.rotateBy(angle, axis);
    return setUcs(f) ? RTNORM : RTERROR;
}

// Options that set a new UCS go through setUcs, so Previous can take them back. A cancelled prompt
// returns before anything is set.
int ucsCommand() {
    acedInitGet(0, L"World Origin 3point X Y Z ZAxis View Entity Previous Save Restore Delete");
    ads_point p;
    int rc = acedGetPoint(nullptr, L"\nUCS origin or [World/Origin/3point/X/Y/Z/ZAxis/View/Entity/Previous/Save/Restore/Delete] <World>: ", p);
    if (rc == RTNORM) {
        UcsFrame f = currentUcs();
        f.origin = ucsToWorld(p);
        return setUcs(f) ? RTNORM : RTERROR;
    }
    if (rc == RTNONE) return setUcs(UcsFrame()) ? RTNORM : RTERROR;
    if (rc != RTKWORD) return rc;
    ACHAR kw[64] = L"";
    acedGetInput(kw, 64);
    const std::wstring k = kw;
    if (k == L"World" || k == L"Entity") {
        // The object system of every entity of this host is the world; the
        // entity's name that follows the option is taken and not needed.
        std::wstring entityName;
        if (k == L"Entity" && hostPendingInput() > 0) hostPopInput(entityName);
        return setUcs(UcsFrame()) ? RTNORM : RTERROR;
    }
    if (k == L"Origin") {
        if (acedGetPoint(nullptr, L"\nNew origin: ", p) != RTNORM) return RTCAN;
        UcsFrame f = currentUcs();
        f.origin = ucsToWorld(p);
        return setUcs(f) ? RTNORM : RTERROR;
    }
    if (k == L"3point") {
        ads_point a, b, c;
        if (acedGetPoint(nullptr, L"\nNew origin: ", a) != RTNORM) return RTCAN;
        if (acedGetPoint(a, L"\nPoint on the positive X axis: ", b) != RTNORM) return RTCAN;
        if (acedGetPoint(a, L"\nPoint in the positive XY plane: ", c) != RTNORM) return RTCAN;
        AcGePoint3d o = ucsToWorld(a), px = ucsToWorld(b), py = ucsToWorld(c);
        UcsFrame f;
        f.origin = o;
        f.x = px - o;
        // Y is rebuilt at right angles to X, so the third point only chooses the plane and the
        // positive side. With o = 0,0,0, px = 2,0,0 and py = 1,3,0, z is 0,0,6 and y is 0,12,0.
        // Points on one line make both z and y zero.
        AcGeVector3d z = f.x.crossProduct(py - o);
        f.y = z.crossProduct(f.x);
        if (!setUcs(f)) {
            acutPrintf(L"\nThe three points do not make a plane.\n");
            return RTERROR;
        }
        return RTNORM;
    }
    if (k == L"X") return rotateUcs(AcGeVector3d::kXAxis);
    if (k == L"Y") return rotateUcs(AcGeVector3d::kYAxis);
    if (k == L"Z") return rotateUcs(AcGeVector3d::kZAxis);
    if (k == L"ZAxis") {
        ads_point a, b;
        if (acedGetPoint(nullptr, L"\nNew origin: ", a) != RTNORM) return RTCAN;
        if (acedGetPoint(a, L"\nPoint on the positive Z axis: ", b) != RTNORM) return RTCAN;
        AcGePoint3d o = ucsToWorld(a);
        AcGeVector3d z = ucsToWorld(b) - o;
        // Two equal points give no direction, so they are refused before an X axis is derived from
        // z.
        if (z.isZeroLength()) return RTERROR;
        UcsFrame f;
        f.origin = o;
        f.x = z.perpVector();
        // Z cross X completes a right-handed frame; Z is normalised so that the distance between
        // the two points does not scale Y.
        f.y = z.normal().crossProduct(f.x);
        return setUcs(f) ? RTNORM : RTERROR;
    }
    if (k == L"View") {
        // The XY plane across the screen, the origin kept.
        AcGePoint3d o;
        AcGeVector3d x, y, z;
        hostCurrentViewport().eyeToWorld().getCoordSystem(o, x, y, z);
        UcsFrame f;
        f.origin = currentUcs().origin;
        f.x = x;
        f.y = y;
        return setUcs(f) ? RTNORM : RTERROR;
    }
    if (k == L"Previous") {
        auto& prev = session().previousUcs;
        if (prev.empty()) {
            acutPrintf(L"\nNo previous UCS.\n");
            return RTERROR;
        }
        UcsFrame f = prev.back();
        prev.pop_back();
        // Bypasses setUcs so that the step back is not itself recorded. Repeated use walks further
        // back instead of swapping between two frames.
        return hostSetCurrentUcs(f.origin, f.x, f.y) ? RTNORM : RTERROR;
    }
    // Just Save, Restore and Delete get this far, and each needs a name.
    std::wstring name;
    if ((rc = askName(L"\nUCS name: ", name)) != RTNORM) return rc;
    auto& named = session().namedUcs;
    if (k == L"Save") {
        named[name] = currentUcs();
        return RTNORM;
    }
    auto it = named.find(name);
    if (it == named.end()) {
        acutPrintf(L"\nUCS %s not found.\n", name.c_str());
        return RTERROR;
    }
    if (k == L"Restore") return setUcs(it->second) ? RTNORM : RTERROR;
    named.erase(it);  // Delete
    return RTNORM;
}

int viewCommand() {
    acedInitGet(RSG_NONULL, L"Save Restore Delete");
    ACHAR kw[64] = L"";
    int rc = acedGetKword(L"\nView option [Save/Restore/Delete]: ", kw, 64);
    if (rc != RTNORM) return rc;
    std::wstring name;
    if ((rc = askName(L"\nView name: ", name)) != RTNORM) return rc;
    auto& views = session().namedViews;
    const std::wstring k = kw;
    if (k == L"Save") {
        views[name] = hostCurrentViewport();
        return RTNORM;
    }
    auto it = views.find(name);
    if (it == views.end()) {
        acutPrintf(L"\nView %s not found.\n", name.c_str());
        return RTERROR;
    }
    if (k == L"Restore") {
        HostViewport& vp = hostCurrentViewport();
        // The assignment below overwrites the live viewport, number included. A view saved in
        // viewport 2 and restored in viewport 3 must leave it numbered 3.
        short number = vp.number;
        vp = it->second;
        vp.number = number;  // the view goes into the current viewport
        return RTNORM;
    }
    views.erase(it);
    return RTNORM;
}

// The box of model space seen in the current view (display coordinates).
bool modelSpaceBox(double& minX, double& minY, double& maxX, double& maxY) {
    // Zeroed so the outputs are defined even when the answer is false: no database, unreadable
    // model space, or nothing with extents.
    minX = minY = maxX = maxY = 0.0;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk) return false;
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (space->newIterator(raw) != Acad::eOk) return false;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    const AcGeMatrix3d w2e = hostCurrentViewport().worldToEye();
    bool any = false;
    HostBlockWalkScope walk;  // the references of model space share the bounds
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
        AcDbExtents ext;
        bool has = ent->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
        // Closed before the test on has, so entities without usable extents are closed too.
        ent->close();
        if (!has) continue;
        // The bits of c pick the corner: 1 for x, 2 for y, 4 for z, so c = 5 is maximum x, minimum
        // y, maximum z. All eight are needed because the view's direction decides which corners
        // are outermost.
        for (int c = 0; c < 8; ++c) {
            AcGePoint3d corner((c & 1 ? ext.maxPoint() : ext.minPoint()).x, (c & 2 ? ext.maxPoint() : ext.minPoint()).y,
                               (c & 4 ? ext.maxPoint() : ext.minPoint()).z);
            AcGePoint3d e = w2e * corner;
            // The first corner starts the box; otherwise the zeros set above would stretch it to
            // the display origin.
            if (!any) minX = maxX = e.x, minY = maxY = e.y, any = true;
            minX = std::fmin(minX, e.x), maxX = std::fmax(maxX, e.x);
            minY = std::fmin(minY, e.y), maxY = std::fmax(maxY, e.y);
        }
    }
    return any;
}

// Centres the current viewport on a box in display coordinates and fits its height. e2w is taken
// before the target moves, because the box was measured in the old view.
void showBox(double minX, double minY, double maxX, double maxY) {
    HostViewport& vp = hostCurrentViewport();
    const AcGeMatrix3d e2w = vp.eyeToWorld();
    AcGePoint2d screen = hostScreenSize();
    double w = maxX - minX, h = maxY - minY;
    // On an 800 by 600 screen, a box 400 wide and 100 high needs 400 * 600 / 800 = 300, which
    // replaces 100.
    double height = h;
    // The whole width must fit the screen's proportions.
    if (screen.x > 0 && screen.y > 0 && w * screen.y / screen.x > height) height = w * screen.y / screen.x;
    vp.target = e2w * AcGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0.0);
    // A box without size, such as a single point, moves the target but keeps the old height.
    if (height > 0.0 && std::isfinite(height)) vp.viewSize = height;
}

int zoomCommand() {
    acedInitGet(0, L"Center Extents Window");
    ACHAR kw[64] = L"";
    ads_point a;
    int rc = acedGetPoint(nullptr, L"\nZoom [Center/Extents/Window] or first corner: ", a);
    std::wstring k;
    if (rc == RTKWORD) {
        acedGetInput(kw, 64);
        k = kw;
    } else if (rc == RTNORM) {
        k = L"Window";
    } else {
        // Enter ends the command normally with the view unchanged.
        return rc == RTNONE ? RTNORM : rc;
    }
    HostViewport& vp = hostCurrentViewport();
    if (k == L"Center") {
        ads_point c;
        if (acedGetPoint(nullptr, L"\nCentre point: ", c) != RTNORM) return RTCAN;
        ACHAR h[64] = L"";
        if (acedGetString(0, L"\nMagnification or height: ", h, 64) == RTCAN) return RTCAN;
        std::wstring text = h;
        double height = vp.viewSize;
        if (!text.empty()) {
            wchar_t* end = nullptr;
            double v = hostWcsToD(text.c_str(), &end);
            // With a height of 100, "2x" gives 50 and "40" gives 40; empty text keeps 100.
            bool factor = end != nullptr && (*end == L'x' || *end == L'X');
            // The negated comparison also catches NaN. Nothing has been assigned to the viewport
            // yet, so refused input leaves the view alone.
            if (end == text.c_str() || !(v > 0.0) || !std::isfinite(v)) {
                acutPrintf(L"\nRequires a positive height or magnification.\n");
                return RTERROR;
            }
            height = factor ? vp.viewSize / v : v;
        }
        vp.target = ucsToWorld(c);
        vp.viewSize = height;
        return RTNORM;
    }
    if (k == L"Extents") {
        double minX, minY, maxX, maxY;
        if (modelSpaceBox(minX, minY, maxX, maxY)) showBox(minX, minY, maxX, maxY);
        return RTNORM;
    }
    // Window: two corners.
    if (rc != RTNORM && acedGetPoint(nullptr, L"\nFirst corner: ", a) != RTNORM) return RTCAN;
    ads_point b;
    if (acedGetPoint(a, L"\nOpposite corner: ", b) != RTNORM) return RTCAN;
    const AcGeMatrix3d w2e = vp.worldToEye();
    // Both corners go to display coordinates, where the window is parallel to the screen; fmin and
    // fmax then let them be given in any order.
    AcGePoint3d ea = w2e * ucsToWorld(a), eb = w2e * ucsToWorld(b);
    showBox(std::fmin(ea.x, eb.x), std::fmin(ea.y, eb.y), std::fmax(ea.x, eb.x), std::fmax(ea.y, eb.y));
    return RTNORM;
}

}  // namespace

bool hostNamedUcsExists(const ACHAR* name) {
    // Null answers false before hostUpper sees it, and the name is folded the same way as the
    // keys.
    return name != nullptr && session().namedUcs.count(hostUpper(name)) != 0;
}

bool hostNamedViewExists(const ACHAR* name) {
    return name != nullptr && session().namedViews.count(hostUpper(name)) != 0;
}

std::vector<std::wstring> hostNamedUcsNames() {
    std::vector<std::wstring> out;
    // Names come out in upper case and in the map's sorted order, not as typed.
    for (const auto& e : session().namedUcs) out.push_back(e.first);
    return out;
}

std::vector<std::wstring> hostNamedViewNames() {
    std::vector<std::wstring> out;
    for (const auto& e : session().namedViews) out.push_back(e.first);
    return out;
}

namespace {

struct RegisterViewCommands {
    RegisterViewCommands() {
        hostRegisterBuiltinCommand(L"UCS", ucsCommand);
        hostRegisterBuiltinCommand(L"VIEW", viewCommand);
        hostRegisterBuiltinCommand(L"ZOOM", zoomCommand, ACRX_CMD_TRANSPARENT);
        // Forgets the named UCSs, the named views and the UCS history; the current UCS and the
        // viewports are reset by the geo.view hook.
        hostAddResetHook(L"geo.viewCommands", [] { session() = SessionState(); });
    }
} g_registerViewCommands;

}  // namespace
