// clMrvZarnBody4 drawing, explode and edge lookup, all through the
// modeller's triangulation, so that selection markers, exploded faces and
// looked-up edges count the same polygon edges in the same order.
#include "gi/gidraw.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/zarnBodyCallbacks.h"

namespace {
// Convex quadrilaterals whole, the rest as triangles.
constexpr AModeler::TriangulationType kBodyTriangulation = AModeler::kGenerateTrianglesAndQuads;
}  // namespace

Adesk::Boolean clMrvZarnBody4::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (wd == nullptr || wd->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = wd->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy) return Adesk::kTrue;
    wd->subEntityTraits().setSelectionMarker(0);
    zarnBodyBuffersReset();
    ZarnBodyAModelerCallBack callback(wd);
    m_body.triangulate(&callback, kBodyTriangulation, true);
    zarnBodyBuffersDraw(wd);
    return Adesk::kTrue;
}

Acad::ErrorStatus clMrvZarnBody4::subExplode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    ZarnBodyExplodeCallBack callback(&entitySet);
    m_body.triangulate(&callback, kBodyTriangulation, true);
    return Acad::eOk;
}

int clMrvZarnBody4::getEdge(int index, AcGePoint3d& start, AcGePoint3d& end) {
    assertReadEnabled();
    if (index < 0) return 0;
    ZarnBodyGetEdgeCallBack callback(index);
    m_body.triangulate(&callback, kBodyTriangulation, true);
    if (!callback.found()) return 0;
    start = callback.start();
    end = callback.end();
    return 1;
}
