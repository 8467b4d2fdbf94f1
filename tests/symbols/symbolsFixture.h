// Parts drawn in one view at a time: a part of a type code with its
// parameters and "geo" points set directly (the symbols read nothing else),
// a view along a direction, and what the viewport drawing recorded, split
// into outline segments (each after its own selection marker) and strokes,
// and the part's segment cache after the drawing.
#pragma once
#include <memory>
#include <vector>

#include "../graphic/graphicModuleFixture.h"
#include "gi/gihostdraw.h"
#include "graphic/recess/recessSettings.h"

// One two-point polyline of the viewport drawing.
struct DrawnSegment {
    AcGePoint3d from, to;
    Adesk::LongPtr marker = 0;
};

struct ViewDrawing {
    std::vector<DrawnSegment> outlines;  // in drawing order
    std::vector<DrawnSegment> strokes;
    std::vector<GiCall> others;          // every other viewport geometry call
    std::vector<AcGePoint3d> cache;
};

class SymbolsTest : public GraphicModule {
protected:
    // Item 3 of the recess settings (the module's load check wrote 100.0).
    static void setSymbolHeight(double h) { writeRecessReal(kRecessHeightItem, h); }

    // A part of the type with A, B and L at parameters 3, 4 and 5 and the
    // given "geo" points (g0 to g5).
    static PartPtr recessPart(const ACHAR* typeCode, double a, double b, double l,
                              const std::vector<AcGePoint3d>& geo) {
        PartPtr part(newPart());
        part->setTypeCode(typeCode);
        for (int i = 0; i < 6; ++i) part->addParam(i == 3 ? a : i == 4 ? b : i == 5 ? l : 0.0);
        for (const AcGePoint3d& p : geo) part->customXformPoints().append(p);
        return part;
    }
    // The frames of a part lying along world X from the origin: local x
    // along X, y along Y, z along Z; the second frame at x = 700.
    static std::vector<AcGePoint3d> alongX(double z0 = 0.0, double z3 = 0.0) {
        return {{0, 0, z0}, {100, 0, z0}, {0, 100, z0}, {700, 0, z3}, {800, 0, z3}, {700, 100, z3}};
    }

    static HostViewport viewAlong(const AcGeVector3d& direction) {
        HostViewport v;
        v.direction = direction;
        return v;
    }

    static ViewDrawing drawIn(clZarnRootGraphic4* part, const HostViewport& view) {
        GiRecorder recorder;
        hostDrawEntityInView(part, recorder, view);
        ViewDrawing d;
        // The drawing starts by setting marker 0; every later marker
        // belongs to the outline segment that follows it.
        bool started = false, markerSet = false;
        for (const GiCall& c : recorder.calls()) {
            if (c.phase != GiPhase::kViewportDraw) continue;
            if (c.kind == GiCallKind::kSetSelectionMarker) {
                markerSet = started;
                started = true;
                continue;
            }
            if (!c.isGeometry()) continue;
            if (c.kind == GiCallKind::kPolyline && c.points.size() == 2) {
                DrawnSegment s{c.points[0], c.points[1], c.traits.selectionMarker};
                (markerSet ? d.outlines : d.strokes).push_back(s);
            } else {
                d.others.push_back(c);
            }
            markerSet = false;
        }
        for (const AcGePoint3d& p : part->segmentCache()) d.cache.push_back(p);
        return d;
    }
};
