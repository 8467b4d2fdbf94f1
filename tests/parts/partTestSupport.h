// What the part-class tests share: a part of any of the eleven classes made
// by the loaded module, with its own point lists reachable through the
// class it is, and one fixed frame in which its local points are checked.
#pragma once
#include <memory>
#include <stdexcept>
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
#include "tests/graphic/graphicModuleFixture.h"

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

struct EntityDeleter {
    void operator()(AcDbEntity* e) const { delete e; }
};
using PartPtr = std::unique_ptr<clZarnRootGraphic4, EntityDeleter>;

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
// at 3, 4, 5).
inline PartPtr makePart(const PartKind& k, std::initializer_list<double> params) {
    AcRxClass* cls = acrxFindClass(k.className);
    if (cls == nullptr) return nullptr;
    PartPtr part(static_cast<clZarnRootGraphic4*>(cls->create()));
    for (double v : params) part->addParam(v);
    part->setFramePoints(kOrigin, kXAxisPoint, kPlanePoint);
    return part;
}

}  // namespace partTest
