// clMrvZarnBody4: registration, the held body and the builders.
#include "graphic/core/clMrvZarnBody4.h"

#include "graphic/core/zarnClassRegistration.h"

namespace {

// rxInit registers the class under this name and desc() looks it up by the same name, so both must
// use this one constant.
constexpr const ACHAR* kBodyClassName = L"clMrvZarnBody4";
constexpr const ACHAR* kBodyDxfName = L"ZARNBODIES2";

// Factory handed to the class registration; each call returns a new object that belongs to the
// caller.
AcRxObject* makeBody() { return new clMrvZarnBody4(); }

// The builders take angles in degrees and the modeller gets radians: 90 becomes pi / 2.
double radians(double degrees) { return degrees * (AModeler::kPi / 180.0); }

// The modeller's axis: from the start point along end minus start.
AModeler::Line3d axisLine(const double start[3], const double end[3]) {
    // The direction keeps the distance between the points as its length: start (0,0,2) and end
    // (0,0,5) give (0,0,3). Equal points give a zero direction, which is not caught here.
    const AModeler::Point3d s(start[0], start[1], start[2]);
    const AModeler::Point3d e(end[0], end[1], end[2]);
    return AModeler::Line3d(s, e - s);
}

AModeler::Point3d toModeler(const AcGePoint3d& p) { return AModeler::Point3d(p.x, p.y, p.z); }

}  // namespace

AcRxClass* clMrvZarnBody4::gpDesc = nullptr;

// The pointer is cached once found. While the class is not registered the lookup gives null and is
// repeated on the next call.
AcRxClass* clMrvZarnBody4::desc() {
    if (gpDesc) return gpDesc;
    return gpDesc = acrxFindClass(kBodyClassName);
}

AcRxClass* clMrvZarnBody4::isA() const { return clMrvZarnBody4::desc(); }

void clMrvZarnBody4::rxInit() {
    zarnRegisterClass(gpDesc, kBodyClassName, L"AcDbEntity", 0, &makeBody, kBodyDxfName);
}

void clMrvZarnBody4::rxUninit() {
    if (gpDesc != nullptr) deleteAcRxClass(gpDesc);
    // Clearing the pointer makes a second call harmless and sends desc() back to the lookup
    // instead of returning a deleted class.
    gpDesc = nullptr;
}

clMrvZarnBody4::clMrvZarnBody4() = default;

clMrvZarnBody4::~clMrvZarnBody4() = default;

// Hands out the held body itself, not a copy, so changes made through the reference change this
// entity. A later builder call assigns new contents to the same object, and a reference kept from
// before then shows the new body.
AModeler::Body& clMrvZarnBody4::body() {
    assertReadEnabled();
    return m_body;
}

AModeler::Body& clMrvZarnBody4::bodyCopy() {
    // Made from the first caller's body and kept for the module's lifetime.
    static AModeler::Body copy = m_body;
    return copy;
}

// Appends to the array without clearing it; a caller that wants only this body's vertices passes
// an empty one.
void clMrvZarnBody4::vertexList(AcGePoint3dArray& points) const {
    assertReadEnabled();
    for (const AModeler::Point3d& p : m_body.vertices()) points.append(AcGePoint3d(p.x, p.y, p.z));
}

// This answer steers three places: while it is 0, finishBuild skips the modeller's check, makeSkin
// passes false for its checking argument, and makeExtrusionAlongPath does not merge coplanar
// entities.
int clMrvZarnBody4::checkValidity() { return 0; }

// Common end of the make methods: 0 means the body was not checked, 1 that it was checked and
// found valid, and an invalid body throws. The new body is already in m_body at that point, so
// after an exception the previous one is gone.
int clMrvZarnBody4::finishBuild() {
    if (checkValidity() == 0) return 0;
    if (m_body.isValid(-1)) return 1;
    throw AModeler::Exception(1);
}

// Like the other make methods, this replaces the held body as a whole; nothing of the former shape
// is merged in.
int clMrvZarnBody4::makeBox(const AModeler::Point3d& corner, const AModeler::Vector3d& size) {
    m_body = AModeler::Body::box(corner, size);
    return finishBuild();
}

// The radius and approx go to the modeller as given, with no range check on this side.
int clMrvZarnBody4::makeSphere(const AModeler::Point3d& center, double radius, int approx) {
    m_body = AModeler::Body::sphere(center, radius, approx);
    return finishBuild();
}

int clMrvZarnBody4::makeCylinder(const double axisStart[3], const double axisEnd[3],
                                 const AModeler::Vector3d& startVector, double radius, int approx) {
    // An array parameter is really a pointer and can be null. Refusing it before the assignment
    // keeps the old body, but the 0 returned is the same as for a body built and not checked.
    if (!axisStart || !axisEnd) return 0;
    m_body = AModeler::Body::cylinder(axisLine(axisStart, axisEnd), startVector, radius, approx);
    return finishBuild();
}

int clMrvZarnBody4::makeCone(const double axisStart[3], const double axisEnd[3],
                             const AModeler::Vector3d& startVector, double startRadius,
                             double endRadius, int approx) {
    if (!axisStart || !axisEnd) return 0;
    // The two radii belong to the start and the end of the axis in that order, so swapping the
    // axis points without swapping the radii turns the cone round.
    m_body = AModeler::Body::cone(axisLine(axisStart, axisEnd), startVector, startRadius, endRadius,
                                  approx);
    return finishBuild();
}

// Here the two radii are outer and inner, not start and end as in makeCone. Both are plain
// doubles, so the compiler will not notice a mix-up.
int clMrvZarnBody4::makePipe(const double axisStart[3], const double axisEnd[3],
                             const AModeler::Vector3d& startVector, double outerRadius,
                             double innerRadius, int approx) {
    if (!axisStart || !axisEnd) return 0;
    m_body = AModeler::Body::pipe(axisLine(axisStart, axisEnd), startVector, outerRadius,
                                  innerRadius, approx);
    return finishBuild();
}

int clMrvZarnBody4::makePipeConic(const double axisStart[3], const double axisEnd[3],
                                  const AModeler::Vector3d& startVector, double startOuter,
                                  double startInner, double endOuter, double endInner, int approx) {
    if (!axisStart || !axisEnd) return 0;
    // Radii go in pairs per end, outer first: 10, 8, 6, 5 means 10 over 8 at the start and 6 over
    // 5 at the end.
    m_body = AModeler::Body::pipeConic(axisLine(axisStart, axisEnd), startVector, startOuter,
                                       startInner, endOuter, endInner, approx);
    return finishBuild();
}

// The corners are passed on in the order given, with no test here for coplanar points or for
// orientation.
int clMrvZarnBody4::makeTetrahedron(const AModeler::Point3d& p1, const AModeler::Point3d& p2,
                                    const AModeler::Point3d& p3, const AModeler::Point3d& p4) {
    m_body = AModeler::Body::tetrahedron(p1, p2, p3, p4);
    return finishBuild();
}

int clMrvZarnBody4::makeTorus(const double axisStart[3], const double axisEnd[3],
                              double majorRadius, double minorRadius, int majorApprox,
                              int minorApprox) {
    if (!axisStart || !axisEnd) return 0;
    // Unlike the cylinder and the cone, the torus takes no start vector, but it has two
    // approximation values, one for each radius.
    m_body = AModeler::Body::torus(axisLine(axisStart, axisEnd), majorRadius, minorRadius,
                                   majorApprox, minorApprox);
    return finishBuild();
}

int clMrvZarnBody4::makeReducingElbow(const AModeler::Point3d& bendCenter,
                                      const AModeler::Point3d& startPoint,
                                      const AModeler::Point3d& endPoint, double startRadius,
                                      double endRadius, int approx, int bendApprox) {
    // All three points are modeller points passed by reference, so there is no null case to refuse
    // as in the axis builders.
    m_body = AModeler::Body::reducingElbow(bendCenter, startPoint, endPoint, startRadius, endRadius,
                                           approx, bendApprox);
    return finishBuild();
}

int clMrvZarnBody4::makeRectangleToCircleReducer(const AModeler::Point3d& rectCenter,
                                                 const AModeler::Vector2d& size,
                                                 const double circlePoint[3],
                                                 const double circleDirection[3], double radius,
                                                 int approx) {
    // Both arrays are read just below, so either one being null ends the call with the old body
    // kept. For the circle point (0,0,2) and direction (0,0,1) the axis runs up from the point;
    // axisLine would take the second array as an end point and give (0,0,-1).
    if (!circlePoint || !circleDirection) return 0;
    // The direction is the axis itself, not an end point.
    const AModeler::Line3d axis(AModeler::Point3d(circlePoint[0], circlePoint[1], circlePoint[2]),
                                AModeler::Vector3d(circleDirection[0], circleDirection[1],
                                                   circleDirection[2]));
    m_body = AModeler::Body::rectangleToCircleReducer(rectCenter, size,
                                                      AModeler::Circle3d(axis, radius), approx);
    return finishBuild();
}

int clMrvZarnBody4::makeConvexHull(const AcGePoint3d* points, int count) {
    // The points are converted into a temporary array that only has to last for the convexHull
    // call. A null pointer or a count of zero or less leaves it empty, and the modeller is then
    // called with a count of 0.
    std::vector<AModeler::Point3d> modelerPoints;
    if (points != nullptr)
        for (int i = 0; i < count; ++i) modelerPoints.push_back(toModeler(points[i]));
    m_body = AModeler::Body::convexHull(modelerPoints.data(), static_cast<int>(modelerPoints.size()));
    return finishBuild();
}

// Adds one face to the body already held instead of replacing it, and does not run finishBuild.
// Fewer than three points cannot bound a face, so such a call is dropped without a message.
void clMrvZarnBody4::addFace(const AModeler::Point3d* points, int count) {
    if (points == nullptr || count < 3) return;
    m_body.addFace(points, count, 0, true);
}

// Same rules as the overload above, but the caller also supplies the face normal and the data for
// each vertex; vertexData is passed on without a null test.
void clMrvZarnBody4::addFace(const AModeler::Point3d* points,
                             AModeler::PolygonVertexData* const* vertexData, int count,
                             const AModeler::Vector3d& normal) {
    if (points == nullptr || count < 3) return;
    m_body.addFace(points, vertexData, count, normal, 0, true);
}

int clMrvZarnBody4::makePyramid(const AModeler::Point3d* profile,
                                AModeler::PolygonVertexData* const* vertexData, int count,
                                const AModeler::Vector3d& normal, const AModeler::Point3d& apex) {
    // A null profile is passed with count 0, whatever count the caller gave, so the count never
    // promises points that are not there. The other profile builders do the same.
    m_body = AModeler::Body::pyramid(profile, vertexData, profile ? count : 0, normal, apex);
    return finishBuild();
}

int clMrvZarnBody4::makeExtrusion(const AModeler::Point3d* profile,
                                  AModeler::PolygonVertexData* const* vertexData, int count,
                                  const AModeler::Vector3d& normal,
                                  const AModeler::Vector3d& extrusion,
                                  const AModeler::Point3d& fixedPoint, double scale,
                                  double twistDegrees) {
    // Only the twist is converted to radians; scale is a plain factor and goes through unchanged.
    m_body = AModeler::Body::extrusion(profile, vertexData, profile ? count : 0, normal, extrusion,
                                       fixedPoint, scale, radians(twistDegrees));
    return finishBuild();
}

int clMrvZarnBody4::makeAxisRevolution(const AModeler::Point3d* profile,
                                       AModeler::PolygonVertexData* const* vertexData, int count,
                                       const AModeler::Vector3d& normal,
                                       const AcGePoint3d& axisStart, const AcGePoint3d& axisEnd,
                                       double angleDegrees, int approx,
                                       const AModeler::Point3d& fixedPoint, double scale,
                                       double twistDegrees) {
    // The axis comes as two host points and is converted here, while the profile is already in
    // modeller points. Both the revolution angle and the twist are given in degrees: 180 arrives
    // as pi.
    m_body = AModeler::Body::axisRevolution(profile, vertexData, profile ? count : 0, normal,
                                            toModeler(axisStart), toModeler(axisEnd),
                                            radians(angleDegrees), approx, fixedPoint, scale,
                                            radians(twistDegrees));
    return finishBuild();
}

// Takes no axis, fixed point, scale or twist, unlike makeAxisRevolution; only the angle needs
// converting.
int clMrvZarnBody4::makeEndpointRevolution(const AModeler::Point3d* profile,
                                           AModeler::PolygonVertexData* const* vertexData,
                                           int count, const AModeler::Vector3d& normal,
                                           double angleDegrees, int approx) {
    m_body = AModeler::Body::endpointRevolution(profile, vertexData, profile ? count : 0, normal,
                                                radians(angleDegrees), approx);
    return finishBuild();
}

int clMrvZarnBody4::makeSkin(clMrvZarnBody4* const* profiles, int count, bool closed,
                             AModeler::MorphingMap* const* morphingMaps) {
    // Null profiles are left out and the others keep their order: A, null, B gives two bodies, and
    // the count passed on is 2. The array holds pointers into the profiles, and body() asserts
    // read access, so every profile must be open and stay alive during the call.
    std::vector<const AModeler::Body*> bodies;
    if (profiles != nullptr)
        for (int i = 0; i < count; ++i)
            if (profiles[i] != nullptr) bodies.push_back(&profiles[i]->body());
    m_body = AModeler::Body::skin(bodies.data(), static_cast<int>(bodies.size()), closed,
                                  checkValidity() != 0, morphingMaps, false, true);
    return finishBuild();
}

int clMrvZarnBody4::makeExtrusionAlongPath(const AModeler::Body& startProfile,
                                           const AModeler::Body& endProfile,
                                           const AModeler::Point3d* path,
                                           AModeler::PolygonVertexData* const* vertexData,
                                           int count, bool closedPath, bool smooth,
                                           const AModeler::Point3d& fixedPoint, double scale,
                                           double twistDegrees,
                                           const AModeler::MorphingMap& morphingMap) {
    // The profiles are passed as finished bodies, and only the path comes as an array. A null path
    // is sent with count 0.
    m_body = AModeler::Body::extrusionAlongPath(startProfile, endProfile, path, vertexData,
                                                path ? count : 0, closedPath, smooth, fixedPoint,
                                                scale, radians(twistDegrees), morphingMap);
    // Merging changes the body, so it comes before finishBuild, whose check then sees the final
    // shape.
    if (checkValidity() != 0) m_body.mergeCoplanarEntities(true, true, nullptr);
    return finishBuild();
}
