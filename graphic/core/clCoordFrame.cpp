#include "graphic/core/clCoordFrame.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "ge/geline3d.h"
#if __has_include("ed/acedCommand.h")
#include "ed/acedCommand.h"
#define ZARN_HAVE_ACEDCOMMAND 1
#endif

namespace {

// Axes are normalised without a tolerance floor worth speaking of, so that
// tiny but valid frames keep their direction.
AcGeTol axisTolerance() {
    AcGeTol tol;
    tol.setEqualVector(1e-15);
    return tol;
}

// The trailing 0 ends the argument list of acutBuildList. The result is a one-item list that its
// holder must free with acutRelRb.
resbuf* newCode(short value) { return acutBuildList(RTSHORT, static_cast<int>(value), 0); }

// The 0 returned on failure equals kWorldCode, so callers must look at ok before using the value.
short codeOf(const resbuf* rb, bool& ok) {
    ok = rb != nullptr && rb->restype == RTSHORT;
    return ok ? rb->resval.rint : 0;
}

// A point (vectorFlag 0) or a vector through the matrix; in and out may be
// the same array.
void applyMatrix(const AcGeMatrix3d& m, const double* in, double* out, int vectorFlag) {
    // A point takes the frame's origin into account, a vector does not: with origin (5,0,0) and
    // unturned axes, (1,0,0) becomes (6,0,0) as a point and stays (1,0,0) as a vector.
    if (vectorFlag == 0) {
        asAdsPoint(m * asPnt3d(in), out);
        return;
    }
    const AcGeVector3d r = m * asVec3d(in);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
}

}  // namespace

clCoordFrame::clCoordFrame() : m_worldCode(newCode(kWorldCode)), m_frameCode(newCode(kFrameCode)) {
    m_matrix.setToIdentity();
}

clCoordFrame::~clCoordFrame() {
    acutRelRb(m_worldCode);
    acutRelRb(m_frameCode);
}

// Each object builds its own code buffers because the destructor frees them; copying the pointers
// would free them twice.
clCoordFrame::clCoordFrame(const clCoordFrame& other)
    : m_matrix(other.m_matrix), m_worldCode(newCode(kWorldCode)), m_frameCode(newCode(kFrameCode)) {}

clCoordFrame& clCoordFrame::operator=(const clCoordFrame& other) {
    // Only the matrix differs between objects. The code buffers hold the same constants
    // everywhere, so each side keeps its own.
    m_matrix = other.m_matrix;
    return *this;
}

int clCoordFrame::setIdentity() {
    m_matrix.setToIdentity();
    return 1;
}

int clCoordFrame::setFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                     const AcGePoint3d& planePoint) {
    // Origin and X-axis point at one place give no line, hence no frame.
    if (origin.isEqualTo(xAxisPoint)) return 0;
    AcGeLine3d axis(origin, xAxisPoint);
    // The line has no ends, so a plane point behind the origin or beyond the X axis point is
    // refused as well.
    if (axis.isOn(planePoint, AcGeContext::gTol)) return 0;

    AcGeVector3d x = xAxisPoint - origin;
    AcGeVector3d q = planePoint - origin;
    // The plane point need not be square to the X axis. With x = (2,0,0) and q = (1,3,0), z is
    // (0,0,6) and y is (0,12,0), which normalise to a right-handed set of axes.
    AcGeVector3d z = x.crossProduct(q);
    AcGeVector3d y = z.crossProduct(x);
    const AcGeTol tol = axisTolerance();
    x.normalize(tol);
    y.normalize(tol);
    z.normalize(tol);

    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, x, y, z);
    // A local point passes through the new frame first and the old matrix second, so the triple is
    // read in the coordinates of the frame held so far.
    m_matrix = m_matrix * frame;
    return 1;
}

int clCoordFrame::setFromPointCopies(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                     const AcGePoint3d& planePoint) {
    const AcGePoint3d o = origin, p = xAxisPoint, q = planePoint;
    return setFromThreePoints(o, p, q);
}

int clCoordFrame::rebuildFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                         const AcGePoint3d& planePoint) {
    AcGePoint3d a, b;
    return rebuildFromThreePointsWithAxes(origin, xAxisPoint, planePoint, a, b);
}

int clCoordFrame::rebuildFromThreePointsWithAxes(const AcGePoint3d& origin,
                                                 const AcGePoint3d& xAxisPoint,
                                                 const AcGePoint3d& planePoint, AcGePoint3d& a,
                                                 AcGePoint3d& b) {
    const AcGePoint3d o = origin, p = xAxisPoint, q = planePoint;  // callers may pass a and b
    // A part's build turns the frame of its triple twice (its insertion
    // points, then its own frame): the last turn is kept with what it was
    // made from, the tolerance included, and given again for the same bits.
    struct LastTurn {
        bool made = false;
        double from[11] = {};
        int answer = 0;
        AcGeMatrix3d matrix;
        AcGePoint3d a, b;
    };
    static LastTurn last;
    const double from[11] = {o.x, o.y, o.z, p.x, p.y, p.z, q.x, q.y, q.z, AcGeContext::gTol.equalPoint(),
                             AcGeContext::gTol.equalVector()};
    if (last.made && std::memcmp(from, last.from, sizeof from) == 0) {
        m_matrix = last.matrix;
        if (last.answer == 0) return 0;
        a = last.a;
        b = last.b;
        return 1;
    }
    last.made = false;
    AcGePoint3d auxA, auxB;
    setIdentity();
    const int answer = setFromThreePoints(o, p, q);
    if (answer != 0) {
        toWorld(AcGePoint3d(0.0, 10.0, 0.0), auxA, 0);
        setIdentity();
        setFromThreePoints(o, auxA, p);  // axes y1, x1, -z1
        toWorld(AcGePoint3d(0.0, 0.0, 10.0), auxB, 0);
        setIdentity();
        setFromThreePoints(o, auxA, auxB);
    }
    std::memcpy(last.from, from, sizeof from);
    last.answer = answer;
    last.matrix = m_matrix;
    last.a = auxA;
    last.b = auxB;
    last.made = true;
    if (answer == 0) return 0;
    a = auxA;
    b = auxB;
    return 1;
}

int clCoordFrame::toWorld(const double* in, double* out, int vectorFlag) const {
    if (in == nullptr || out == nullptr) return 0;
    if (vectorFlag == 0) asAdsPoint(worldPoint(in[0], in[1], in[2]), out);
    else applyMatrix(m_matrix, in, out, vectorFlag);
    return 1;
}

int clCoordFrame::toWorld(const AcGePoint3d& in, AcGePoint3d& out, int vectorFlag) const {
    return toWorld(asDblArray(in), asDblArray(out), vectorFlag);
}

int clCoordFrame::toLocal(const double* in, double* out, int vectorFlag) const {
    if (in == nullptr || out == nullptr) return 0;
    // The inverse exists only for a regular matrix, so this test has to come before it.
    if (m_matrix.isSingular(AcGeContext::gTol)) return 0;
    applyMatrix(m_matrix.inverse(), in, out, vectorFlag);
    return 1;
}

int clCoordFrame::toLocal(const AcGePoint3d& in, AcGePoint3d& out, int vectorFlag) const {
    return toLocal(asDblArray(in), asDblArray(out), vectorFlag);
}

void clCoordFrame::transPoint(const double* point, const resbuf* from, const resbuf* to,
                              int /*displacement*/, double* result) const {
    bool okFrom = false, okTo = false;
    const short f = codeOf(from, okFrom);
    const short t = codeOf(to, okTo);
    if (!okFrom || !okTo || point == nullptr || result == nullptr) return;
    if (f == kFrameCode && t == kWorldCode) toWorld(point, result, 0);
    else if (f == kWorldCode && t == kFrameCode) toLocal(point, result, 0);
}

void clCoordFrame::runCommand(int type1, const ACHAR* command, int type2, const ACHAR* option,
                              int terminator) {
    if (command != nullptr) {
        // The match is exact and case-sensitive: "_.UCS" or "ucs" would go on to the host. The
        // option is not looked at, so any UCS command means a reset to the identity.
        if (std::wcscmp(command, L"._UCS") == 0 || std::wcscmp(command, L"_UCS") == 0 ||
            std::wcscmp(command, L"UCS") == 0) {
            setIdentity();
            return;
        }
        if (std::wcscmp(command, L"._UCSICON") == 0) return;
    }
#ifdef ZARN_HAVE_ACEDCOMMAND
    acedCommand(type1, command, type2, option, terminator);
#endif
}

int clCoordFrame::arePointsAligned(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                   const AcGePoint3d& p2) {
    AcGeVector3d e1 = p1 - p0;
    AcGeVector3d e2 = p2 - p0;
    const double l1 = e1.length(), l2 = e2.length();
    // Leaving here also keeps the divisions below away from a zero length.
    if (l1 <= 1e-6 || l2 <= 1e-6) return 1;
    e1 /= l1;
    e2 /= l2;
    // The absolute value makes opposite directions count as aligned. The limit corresponds to an
    // angle of about 0.08 degrees.
    return std::fabs(e1.dotProduct(e2)) > 0.999999 ? 1 : 0;
}

clCoordFrame zarnFrameFromPoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                 const AcGePoint3d& planePoint) {
    clCoordFrame f;
    f.setIdentity();
    f.setFromThreePoints(origin, xAxisPoint, planePoint);
    return f;
}
