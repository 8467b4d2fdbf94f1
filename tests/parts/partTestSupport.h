// What the part-class tests share: a part of any of the eleven classes made
// by the loaded module, with its own point lists reachable through the
// class it is; one fixed frame in which its local points are checked; the
// vertex and face counts of a PFACE list or a polyface shell; and the
// module with recess settings and presets set for building.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>
#include <string>

#include "graphic/parts/clMrvSanmrvPRC.h"
#include "graphic/parts/clMrvSanmrvPRE.h"
#include "graphic/parts/clMrvSanmrvPRW.h"
#include "graphic/parts/clMrvSanmrvPRX.h"
#include "graphic/parts/clMrvSanmrvPRY.h"
#include "graphic/parts/clMrvSanmrvXRC.h"
#include "graphic/parts/clMrvSanmrvXRE.h"
#include "graphic/parts/clMrvSanmrvXRW.h"
#include "graphic/parts/clMrvSanmrvXRX.h"
#include "graphic/parts/clMrvSanmrvXRY.h"
#include "graphic/parts/clMrvSanmrvXTT.h"
#include "graphic/core/zarnFaceList.h"
#include "tests/recess/recessSettingsFixture.h"

namespace partTest {

struct PointLists {
    zarnPointList* grips;
    zarnPointList* prof;
};

template <class T>
PointLists listsOf(clZarnRootGraphic4* part) {
    T* p = static_cast<T*>(part);
    return {&p->m_gripPoints, &p->m_profPoints};
}

// One part class by its type code.
struct PartKind {
    const wchar_t* typeCode;
    const wchar_t* className;
    PointLists (*lists)(clZarnRootGraphic4*);
};

#define PART_KIND(CODE) {L"" #CODE, L"clMrvSanmrv" #CODE, &listsOf<clMrvSanmrv##CODE>}
inline const PartKind kKinds[] = {
    PART_KIND(PRC), PART_KIND(PRE), PART_KIND(PRW), PART_KIND(PRX), PART_KIND(PRY), PART_KIND(XTT),
    PART_KIND(XRC), PART_KIND(XRE), PART_KIND(XRW), PART_KIND(XRX), PART_KIND(XRY),
};
#undef PART_KIND

inline const PartKind& kind(const std::wstring& typeCode) {
    for (const PartKind& k : kKinds)
        if (typeCode == k.typeCode) return k;
    throw std::runtime_error("no part kind " + hostNarrow(typeCode));
}

// The fixed frame: origin O, x-axis point O - 7 x, plane point O + (3, 0, 4).
// The part frame then has x = world z, y = -world y, z = world x: a local
// point (x, y, z) stands at O + (z, -y, x).
inline const AcGePoint3d kOrigin(1000.0, 2000.0, 300.0);
inline const AcGePoint3d kXAxisPoint(993.0, 2000.0, 300.0);
inline const AcGePoint3d kPlanePoint(1003.0, 2000.0, 304.0);
inline AcGePoint3d toWorld(double x, double y, double z) {
    return AcGePoint3d(kOrigin.x + z, kOrigin.y - y, kOrigin.z + x);
}

// A part of the kind, in the fixed frame, with the parameters given (A, B, L
// at 3, 4, 5) and the segment count.
inline PartPtr makePart(const PartKind& k, const std::vector<double>& params, int segments = 12) {
    AcRxClass* cls = acrxFindClass(k.className);
    if (cls == nullptr) return nullptr;
    PartPtr part(static_cast<clZarnRootGraphic4*>(cls->create()));
    for (double v : params) part->addParam(v);
    part->setSegmentCount(static_cast<Adesk::Int16>(segments));
    part->setFramePoints(kOrigin, kXAxisPoint, kPlanePoint);
    return part;
}

// Parameters and segment count a builder refuses, and the line it says.
struct RefusedInput {
    const wchar_t* typeCode;
    std::vector<double> params;
    int segments;
    const wchar_t* message;
};

struct MeshCounts {
    int vertices = 0;
    int faces = 0;
    bool sound = false;  // the PFACE form, every face four numbers within 1..vertices
};

inline MeshCounts countList(const resbuf* rb) {
    MeshCounts c;
    auto isText = [](const resbuf* r, const wchar_t* t) {
        return r && r->restype == RTSTR && std::wstring(r->resval.rstring) == t;
    };
    if (!isText(rb, L"._PFACE")) return c;
    for (rb = rb->rbnext; rb && rb->restype == RT3DPOINT; rb = rb->rbnext) ++c.vertices;
    if (!isText(rb, L"")) return c;
    rb = rb->rbnext;
    while (rb && rb->restype == RTSHORT) {
        for (int k = 0; k < 4; ++k, rb = rb->rbnext) {
            if (!rb || rb->restype != RTSHORT) return c;
            const int n = std::abs(rb->resval.rint);
            if (n < 1 || n > c.vertices) return c;
        }
        if (!isText(rb, L"")) return c;
        rb = rb->rbnext;
        ++c.faces;
    }
    c.sound = isText(rb, L"") && rb->rbnext == nullptr;
    return c;
}

inline MeshCounts countShell(const ZarnPFace4& pface) {
    MeshCounts c;
    c.vertices = pface.numVertices();
    c.sound = true;
    zarnForEachFace(pface.faceList(), [&](int first, int n) {
        ++c.faces;
        if (n != 4) c.sound = false;
        for (int k = 0; k < n; ++k) {
            const int v = zarnFaceEntry(pface.faceList(), first + k);
            if (v < 0 || v >= c.vertices) c.sound = false;
        }
    });
    return c;
}

// The module with the drawing's recess settings and the installation's
// preset file set for building parts.
class PartBuilds : public RecessSettingsModule {
protected:
    void SetUp() override {
        RecessSettingsModule::SetUp();
        // Distance 10 mm and at least 21 strokes: 300 mm gives 30 strokes,
        // 100 mm 40 (two halvings), 33.3 mm 24 (three halvings).
        storeItems({10.0, 21.0, 100.0});
        writePresets("0\n0\n1\n1\n1\n0\n");
    }
    void writePresets(const std::string& bytes) const {
        std::string dir = installRoot() + "/COM";
        mkdir(dir.c_str(), 0755);
        dir += "/SM";
        mkdir(dir.c_str(), 0755);
        std::ofstream(dir + "/AUSSPVORVALS.VAL", std::ios::binary) << bytes;
    }
    // The mesh the part holds: its pending list, else its polyface shell.
    static MeshCounts meshOf(clZarnRootGraphic4& part) {
        if (part.pendingList() != nullptr) return countList(part.pendingList());
        return countShell(part.pfaceMember());
    }
};

}  // namespace partTest
