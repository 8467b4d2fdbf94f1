// Inside the modeller: the shared construction of faceted bodies. Every
// primitive is a loft through closed rings of points (a revolution's rings
// are turned copies of its profile), built with consistently ordered faces
// and then turned outward as a whole by the sign of its volume.
#pragma once
#include <functional>
#include <vector>

#include "modeler/ambody.h"

namespace AModeler {
namespace build {

typedef std::vector<Point3d> Ring;
// Flags of the edge from ring[i][k] to ring[i][k + 1] (along), or from
// ring[i][k] to ring[i + 1][k] (across).
typedef std::function<unsigned(size_t i, size_t k)> EdgeRule;

// No body of the suite needs more; more means bad input.
constexpr size_t kMaxLoftVertices = 2u * 1000u * 1000u;

int clampApprox(int approx);
bool finite(double v);
// Unit u perpendicular to axis, from the start vector (or the axis's own
// perpendicular); v = axis x u.
void axisFrame(const Vector3d& axis, const Vector3d& startVector, Vector3d& u, Vector3d& v);
Ring circle(const Point3d& center, const Vector3d& u, const Vector3d& v, double radius, int n);
// Rings all of one size, 3 or more points each. wrap joins the last ring to
// the first; caps closes the first and last ring with a face each. Vertices
// closer than 1e-9 are merged, so rings that shrink to a point give
// triangles.
Body loft(const std::vector<Ring>& rings, bool wrap, bool caps, const EdgeRule& along, const EdgeRule& across);
// A profile with vertex data expanded into points; corner[k] tells whether
// point k is an original profile vertex (else it lies inside an arc).
bool expandProfile(const Point3d* profile, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                   Ring& points, std::vector<bool>& corner);
// Reverses every face when the body's volume is negative.
void orientOutward(Body& body);

}  // namespace build
}  // namespace AModeler
