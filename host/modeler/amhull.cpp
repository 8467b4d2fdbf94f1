// Convex hull through the reentrant qhull library.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "modeler/ambody.h"

#if __has_include(<libqhull_r/qhull_ra.h>)
extern "C" {
#include <libqhull_r/qhull_ra.h>
}
#define AMODELER_HAVE_QHULL 1
#endif

namespace AModeler {

#ifdef AMODELER_HAVE_QHULL

namespace {

// One qhull run; the destructor frees everything qhull allocated, also
// after qhull reported an error.
class QhullRun {
public:
    QhullRun() {
        m_err = std::fopen("/dev/null", "w");
        qh_zero(&m_qh, m_err);
    }
    ~QhullRun() {
        qh_freeqhull(&m_qh, !qh_ALL);
        int curlong = 0, totlong = 0;
        qh_memfreeshort(&m_qh, &curlong, &totlong);
        if (m_err != nullptr) std::fclose(m_err);
    }
    QhullRun(const QhullRun&) = delete;
    QhullRun& operator=(const QhullRun&) = delete;

    // Qt is not asked for: coplanar facets are merged, so flat sides come
    // out as one face each.
    bool run(std::vector<coordT>& coords, int count) {
        char options[] = "qhull";
        return qh_new_qhull(&m_qh, 3, count, coords.data(), False, options, nullptr, m_err) == 0;
    }
    qhT* qh() { return &m_qh; }

private:
    qhT m_qh;
    FILE* m_err = nullptr;
};

}  // namespace

Body Body::convexHull(const Point3d* points, int count) {
    if (points == nullptr || count < 4) return Body();
    std::vector<coordT> coords;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (!points[i].isFinite()) continue;
        coords.push_back(points[i].x);
        coords.push_back(points[i].y);
        coords.push_back(points[i].z);
        ++used;
    }
    if (used < 4) return Body();
    QhullRun run;
    if (!run.run(coords, used)) return Body();  // flat or collinear input
    qhT* qh = run.qh();

    Body body;
    std::vector<int> idOf(static_cast<size_t>(qh->num_vertices > 0 ? qh->vertex_id + 1 : 0), -1);
    facetT* facet;
    FORALLfacets {
        setT* ordered = qh_facet3vertex(qh, facet);  // in order around the facet
        std::vector<int> loop;
        vertexT* vertex;
        vertexT** vertexp;
        FOREACHvertex_(ordered) {
            size_t id = static_cast<size_t>(vertex->id);
            if (id >= idOf.size()) idOf.resize(id + 1, -1);
            if (idOf[id] < 0) idOf[id] = body.addVertex(Point3d(vertex->point[0], vertex->point[1], vertex->point[2]), false);
            loop.push_back(idOf[id]);
        }
        qh_settempfree(qh, &ordered);
        if (loop.size() < 3) continue;
        // Turn the loop to face along the facet's outward normal.
        Vector3d n;  // Newell's normal of the loop
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point3d& a = body.vertices()[static_cast<size_t>(loop[i])];
            const Point3d& b = body.vertices()[static_cast<size_t>(loop[(i + 1) % loop.size()])];
            n = n + Vector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        if (n.dot(Vector3d(facet->normal[0], facet->normal[1], facet->normal[2])) < 0.0)
            std::reverse(loop.begin(), loop.end());
        body.addFaceByIndex(loop, std::vector<unsigned>(loop.size(), 0u));
    }
    return body;
}

#else

// Built without libqhull: no hull.
Body Body::convexHull(const Point3d*, int) { return Body(); }

#endif

}  // namespace AModeler
