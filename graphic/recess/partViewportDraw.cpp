// clZarnRootGraphic4 in one viewport: recess parts show their 2D symbol in
// a view along a world axis and their polyface in any other view; the other
// parts draw nothing here (their 3D drawing is the world drawing). Viewports
// that clip show a part only when its axis crosses the front plane, and a
// back-clipping viewport marks the part with a small filled disc.
#include <cmath>

#include "db/db.h"
#include "gi/gidraw.h"
#include "graphic/core/clCoordFrame.h"
#include "graphic/core/clUnit.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "graphic/recess/recessSettings.h"
#include "graphic/recess/recessSymbols.h"

namespace {

// A missing symbol height is created as 0.0, so the symbols of that
// drawing lie in the part's planes.
constexpr double kMissingSymbolHeight = 0.0;

// The back-clip marker: a disc of this diameter (millimetres) about the
// part origin, standing across the part axis, and this far (millimetres)
// in front of its plane.
constexpr double kBackClipMarkerDiameter = 100.0;
constexpr double kBackClipMarkerLift = 1.0;

// The symbols read "geo" points 1 to 4; the clipping tests read points 1
// and 4.
constexpr int kSymbolGeoPoints = 4;

enum class ViewKind { kOblique, kX, kY, kZ };

ViewKind viewKindOf(const AcGeVector3d& v) {
    if (v.isParallelTo(AcGeVector3d::kXAxis, AcGeContext::gTol)) return ViewKind::kX;
    if (v.isParallelTo(AcGeVector3d::kYAxis, AcGeContext::gTol)) return ViewKind::kY;
    if (v.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol)) return ViewKind::kZ;
    return ViewKind::kOblique;
}

double toDrawingUnits(double millimetres) {
    mm2unit(getUnitInstance(), 1, &millimetres);
    return millimetres;
}

AcDbDatabase* workingDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Opens a layer of the working drawing for read: the table status, or the
// lookup status, or eOk with the record open (the caller closes it).
Acad::ErrorStatus openLayer(const ACHAR* name, AcDbLayerTableRecord*& layer) {
    layer = nullptr;
    AcDbDatabase* db = workingDatabase();
    if (db == nullptr) return Acad::eNullObjectPointer;
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = table->getAt(name != nullptr ? name : L"", layer, AcDb::kForRead);
    table->close();
    return es;
}

}  // namespace

Acad::ErrorStatus clZarnRootGraphic4::getLayerColorIndex(const ACHAR* layerName, Adesk::Int32& colorIndex) {
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = openLayer(layerName, layer);
    if (es != Acad::eOk) return es;
    colorIndex = static_cast<Adesk::Int32>(layer->color().colorIndex());
    layer->close();
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::getLayerLinetypeId(const ACHAR* layerName, AcDbObjectId& linetypeId) {
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = openLayer(layerName, layer);
    if (es != Acad::eOk) return es;
    linetypeId = layer->linetypeObjectId();
    layer->close();
    return Acad::eOk;
}

void clZarnRootGraphic4::subViewportDraw(AcGiViewportDraw* vd) {
    assertReadEnabled();
    m_segmentCache.removeAll();
    m_markerCount = 0;
    if (vd == nullptr) return;
    vd->subEntityTraits().setSelectionMarker(0);

    AcGePoint3d camera, target;
    vd->viewport().getCameraLocation(camera);
    vd->viewport().getCameraTarget(target);
    const AcGeVector3d view = camera - target;
    const bool recess = isRecessSymbolType(m_data.typeCode);
    if (viewKindOf(view) == ViewKind::kOblique) {
        // Whatever the representation: the symbols stand in for the body
        // only along the axes.
        if (recess) m_pface.drawShell(vd);
        return;
    }

    Adesk::Boolean clipFront = false, clipBack = false;
    double front = 0.0, back = 0.0;
    vd->viewport().getFrontAndBackClipValues(clipFront, clipBack, front, back);
    const bool clipping = clipFront || clipBack;
    if (clipping && !passesClipping(vd)) return;

    double height = readRecessReal(kRecessHeightItem, kMissingSymbolHeight);
    const int geoCount = m_data.geo.length();
    // A clipping view shows a built part in its own planes.
    if (clipping && geoCount >= 5 && geoCount <= 7) height = 0.0;
    setGlobalHoehe(height);

    if (recess && m_data.paramCount() > 5 && geoCount >= kSymbolGeoPoints) {
        recessSymbolInput in;
        in.view = view;
        in.height = height;
        in.a = m_data.getParam(3);
        in.b = m_data.getParam(4);
        in.l = m_data.getParam(5);
        mm2unit(getUnitInstance(), 3, &in.a, &in.b, &in.l);
        for (int i = 0; i < kSymbolGeoPoints; ++i) in.g[i] = m_data.geo[i];
        recessSymbolPen pen(*vd, m_segmentCache, m_markerCount);
        drawRecessSymbol(m_data.typeCode, in, pen);
    }
    if (zarnGlobalDisplay2d() != 0 && m_BodyFlag != kNoRepresentation) restoreModuleLayerTraits(vd);
}

// The front plane must cross the part between "geo" points 1 and 4 (or the
// part lie between the planes); a back plane alone marks the part. A part
// with fewer than four "geo" points cannot be tested and is not drawn.
bool clZarnRootGraphic4::passesClipping(AcGiViewportDraw* vd) {
    Adesk::Boolean clipFront = false, clipBack = false;
    double f = 0.0, b = 0.0;
    vd->viewport().getFrontAndBackClipValues(clipFront, clipBack, f, b);
    if (m_data.geo.length() < kSymbolGeoPoints) return false;
    if (!clipFront) {
        drawBackClipMarker(vd);
        return true;
    }
    AcGeMatrix3d worldToEye;
    vd->viewport().getWorldToEyeTransform(worldToEye);
    const double z0 = (worldToEye * m_data.geo[0]).z;
    const double z3 = (worldToEye * m_data.geo[3]).z;
    return (z0 > f && f > z3) || (z3 > f && f > z0) || (z3 <= f && f > z0 && z3 > b) ||
           (f > z3 && z0 > b);
}

// A filled chord segment over 0 to 120 degrees and a 12-gon about the part
// origin, in the plane across the part axis, in the entity's colour.
void clZarnRootGraphic4::drawBackClipMarker(AcGiViewportDraw* vd) {
    const double r = toDrawingUnits(kBackClipMarkerDiameter);
    const double z = toDrawingUnits(kBackClipMarkerLift);
    const clCoordFrame p = zarnFrameFromPoints(m_data.geo[0], m_data.geo[1], m_data.geo[2]);
    AcGePoint3d across, up;
    p.toWorld(AcGePoint3d(0, 0, r), across, 0);
    p.toWorld(AcGePoint3d(0, r, 0), up, 0);
    const clCoordFrame m = zarnFrameFromPoints(m_data.geo[0], across, up);
    auto onCircle = [&](double degrees) {
        const double t = degrees * 3.14159265358979323846 / 180.0;
        AcGePoint3d w;
        m.toWorld(AcGePoint3d(r / 2 * std::cos(t), r / 2 * std::sin(t), z), w, 0);
        return w;
    };
    AcGiSubEntityTraits& traits = vd->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    vd->geometry().circularArc(onCircle(0), onCircle(60), onCircle(120), kAcGiArcChord);
    traits.setColor(colorIndex());
    traits.setFillType(kAcGiFillNever);
    AcGePoint3d ring[13];
    for (int k = 0; k <= 12; ++k) ring[k] = onCircle(30.0 * k);
    vd->geometry().polyline(13, ring, nullptr, -1);
}

// With the 2D switch on, the traits pass through the module layer's colour
// and linetype and come back to the entity's own; nothing is drawn with them.
void clZarnRootGraphic4::restoreModuleLayerTraits(AcGiViewportDraw* vd) {
    AcGiSubEntityTraits& traits = vd->subEntityTraits();
    const AcDbObjectId layerBefore = traits.layerId();
    const AcDbObjectId linetypeBefore = traits.lineTypeId();
    const std::wstring& layer = zarnGlobalLayer();
    Adesk::Int32 color = 0;
    AcDbObjectId linetype;
    if (getLayerColorIndex(layer.c_str(), color) == Acad::eOk)
        traits.setColor(static_cast<Adesk::UInt16>(color));
    if (getLayerLinetypeId(layer.c_str(), linetype) == Acad::eOk) traits.setLineType(linetype);
    traits.setLayer(layerBefore);
    traits.setLineType(linetypeBefore);
    traits.setColor(colorIndex());
}
