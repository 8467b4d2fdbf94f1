// The view and UCS system variables, bound to the current viewport and the
// current UCS, and their reset between tests.
//
// VIEWDIR, VIEWCTR and TARGET are answered in UCS coordinates, as a host
// does. As in a host, the view and UCS variables are read-only: views change
// through hostViewports() and the UCS through acedSetCurrentUCS; cvport,
// UCSICON and SCREENSIZE can be set.
#include "ed/acedTrans.h"
#include "ed/sysvar.h"
#include "gi/giviewports.h"
#include "rx/hostreset.h"

namespace {

AcGeMatrix3d worldToUcs() {
    AcGeMatrix3d m;
    acedGetCurrentUCS(m);
    return m.inverse();
}

int putPoint(resbuf* out, int type, double x, double y, double z) {
    out->restype = static_cast<short>(type);
    out->resval.rpoint[0] = x;
    out->resval.rpoint[1] = y;
    out->resval.rpoint[2] = type == RTPOINT ? 0.0 : z;
    return RTNORM;
}

int putPoint(resbuf* out, const AcGePoint3d& p) { return putPoint(out, RT3DPOINT, p.x, p.y, p.z); }
int putVector(resbuf* out, const AcGeVector3d& v) { return putPoint(out, RT3DPOINT, v.x, v.y, v.z); }

int putReal(resbuf* out, double value) {
    out->restype = RTREAL;
    out->resval.rreal = value;
    return RTNORM;
}

int putShort(resbuf* out, short value) {
    out->restype = RTSHORT;
    out->resval.rint = value;
    return RTNORM;
}

// The current UCS's origin and axes, in world coordinates.
struct CurrentUcs {
    CurrentUcs() { hostGetCurrentUcs(origin, xAxis, yAxis); }
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
};

void registerViewVariables() {
    hostRegisterSysVar(L"VIEWDIR", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putVector(out, worldToUcs() * hostCurrentViewport().direction); },
                       nullptr, true);
    hostRegisterSysVar(L"VIEWCTR", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putPoint(out, worldToUcs() * hostCurrentViewport().target); },
                       nullptr, true);
    hostRegisterSysVar(L"TARGET", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putPoint(out, worldToUcs() * hostCurrentViewport().target); },
                       nullptr, true);
    hostRegisterSysVar(L"VIEWSIZE", RTREAL, nullptr,
                       [](resbuf* out) { return putReal(out, hostCurrentViewport().viewSize); }, nullptr, true);
    hostRegisterSysVar(L"LENSLENGTH", RTREAL, nullptr,
                       [](resbuf* out) { return putReal(out, hostCurrentViewport().lensLength); }, nullptr, true);
    hostRegisterSysVar(
        L"SCREENSIZE", RTPOINT, nullptr,
        [](resbuf* out) {
            AcGePoint2d s = hostScreenSize();
            return putPoint(out, RTPOINT, s.x, s.y, 0.0);
        },
        [](const resbuf* in) {
            if (!(in->resval.rpoint[0] > 0.0) || !(in->resval.rpoint[1] > 0.0)) return RTERROR;
            hostSetScreenSize(AcGePoint2d(in->resval.rpoint[0], in->resval.rpoint[1]));
            return RTNORM;
        });
    hostRegisterSysVar(
        L"cvport", RTSHORT, nullptr,
        [](resbuf* out) { return putShort(out, hostCurrentViewport().number); },
        [](const resbuf* in) { return hostSetCurrentViewport(in->resval.rint) ? RTNORM : RTERROR; });
    hostRegisterSysVar(L"UCSORG", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putPoint(out, CurrentUcs().origin); }, nullptr, true);
    hostRegisterSysVar(L"UCSXDIR", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putVector(out, CurrentUcs().xAxis); }, nullptr, true);
    hostRegisterSysVar(L"UCSYDIR", RT3DPOINT, nullptr,
                       [](resbuf* out) { return putVector(out, CurrentUcs().yAxis); }, nullptr, true);
    hostRegisterSysVar(L"WORLDUCS", RTSHORT, nullptr,
                       [](resbuf* out) {
                           AcGeMatrix3d m;
                           acedGetCurrentUCS(m);
                           return putShort(out, m.isEqualTo(AcGeMatrix3d::kIdentity) ? 1 : 0);
                       },
                       nullptr, true);
    // UCSICON stays a stored variable of the table (default 3).
}

struct RegisterViewState {
    RegisterViewState() {
        registerViewVariables();
        hostAddResetHook(L"geo.view", [] {
            hostResetViewports();
            hostResetUcs();
        });
    }
} g_registerViewState;

}  // namespace
