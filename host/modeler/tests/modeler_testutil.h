// Shared helpers of the modeller tests.
#pragma once
#include <string>
#include <vector>

#include "modeler/amodeler.h"

namespace amtest {

// Every output polygon with its edges' points and flags.
struct Polygon {
    std::vector<AModeler::Point3d> points;
    std::vector<unsigned> flags;
    bool closedLoop = true;  // each edge's next() is the next edge of the polygon
};

class Collect : public AModeler::OutputTriangleCallback {
public:
    void outputTriangle(AModeler::Edge* edges[], int n) override {
        Polygon p;
        for (int i = 0; i < n; ++i) {
            p.points.push_back(edges[i]->point());
            p.flags.push_back(edges[i]->flags());
            if (edges[i]->next() != edges[(i + 1) % n]) p.closedLoop = false;
        }
        polygons.push_back(p);
    }
    void outputTriStrip(const AModeler::Point3d[], int) override { ++strips; }
    std::vector<Polygon> polygons;
    int strips = 0;
};

// The volume, taken about the first vertex.
inline double volume(const AModeler::Body& b) {
    if (b.vertices().empty()) return 0.0;
    const AModeler::Point3d base = b.vertices()[0];
    double v = 0.0;
    for (const auto& f : b.faces()) {
        const auto p0 = b.vertices()[static_cast<size_t>(f.loop[0])] - base;
        for (size_t i = 1; i + 1 < f.loop.size(); ++i) {
            const auto a = b.vertices()[static_cast<size_t>(f.loop[i])] - base;
            const auto c = b.vertices()[static_cast<size_t>(f.loop[i + 1])] - base;
            v += p0.dot(a.cross(c));
        }
    }
    return v / 6.0;
}

// A byte sink and source for save and restore.
class Bytes : public AModeler::SaveRestoreCallback {
public:
    bool restoreBytes(void* buf, int n) override {
        if (n < 0 || static_cast<size_t>(n) > data.size() - pos) return false;
        std::copy(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos) + n,
                  static_cast<char*>(buf));
        pos += static_cast<size_t>(n);
        return true;
    }
    bool saveBytes(const void* buf, int n) override {
        data.append(static_cast<const char*>(buf), static_cast<size_t>(n));
        return true;
    }
    std::string data;
    size_t pos = 0;
};

}  // namespace amtest
