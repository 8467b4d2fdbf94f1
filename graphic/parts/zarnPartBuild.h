// The steps every part builder shares: the check of its inputs, the
// subdivision of an edge into stroke lines, the turned frames of the
// circular and the centred rectangular parts, the check that a mesh can be
// numbered and held, and the hand-over of the PFACE list to the part.
#pragma once
#include <memory>
#include <vector>

#include "graphic/core/clCoordFrame.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/parts/zarnPartMesh.h"

// Inputs a builder takes from callers and drawing files.
constexpr int kZarnMaxSegments = 1000;
constexpr double kZarnMaxDimensionMm = 1e6;
// PFACE numbers its vertices with shorts.
constexpr int kZarnMaxPFaceVertices = 32767;

// The 2 mm band, wall and inset of the parts, and the 4 mm they are longer
// than their length L.
constexpr double kZarnWallMm = 2.0;
constexpr double kZarnExtraLengthMm = 4.0;

// The part's A, B and L (parameters 3 to 5) finite and below 1e6 mm, the
// frame points the builder uses finite and, for the builders that divide a
// circle, its segment count 1 to 1000; otherwise says why the part is not built and
// answers false. Dimensions not above zero are left to computeInsertPoints
// and its messages.
bool zarnCheckBuildInputs(clZarnRootGraphic4& part, const ACHAR* typeCode, bool usesSegments,
                          bool usesSecondFrame = false);

// Where the builder's list goes: kept pending for the PFACE command when the
// part is to be emitted or has no representation of its own, else into the
// part's polyface shell.
bool zarnListStaysPending(clZarnRootGraphic4& part);

// A mesh of this many vertices can be numbered (and, going to the shell,
// held by the part's buffer); otherwise says so and answers false.
bool zarnMeshFits(const ACHAR* typeCode, double vertices, bool pending);

// Builds the PFACE list and hands it over: pending, or the part switched to
// its polyface with the list as its shell. 0 when memory ran out.
int zarnHandOver(clZarnRootGraphic4& part, const zarnPartMesh& mesh, bool pending);

// A key of points replaced by the list (application QBX_TMP).
void zarnWritePointKey(clZarnRootGraphic4& part, const ACHAR* key, const zarnPointList& points);

// The drawing's recess settings for the strokes (distance and minimum
// count, a missing item written with its default) and the unit code, read
// once per build: a build subdivides up to six edges, and every read is an
// xrecord lookup and a question to the settings service.
struct zarnStrokeSettings {
    zarnStrokeSettings();
    int unitCode = 1;
    double distanceMm = 0.0;
    double minimumCount = 0.0;
};

// An edge of the given length (drawing units) subdivided with those
// settings: the step, and the number of strokes j = 0, 1, ... while
// j < count.
struct zarnStrokes {
    double step = 0.0;
    double count = 1.0;
    double lines = 1.0;  // a real: checked against the mesh limits before use
};
zarnStrokes zarnSubdivide(const zarnStrokeSettings& settings, double length);

// The frame through three points given in the frame f: the origin, a point
// on its x axis and one in its xy plane.
clCoordFrame zarnFrameThrough(const clCoordFrame& f, const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                              const AcGePoint3d& planePoint);
// The ring frame of the circular parts: from F0, the axes x0, z0, -y0 with
// the origin moved by t against x0 (no move for t = 0).
clCoordFrame zarnRingFrame(const clCoordFrame& f0, double t);
// F0 moved by a along x0.
clCoordFrame zarnShiftedFrame(const clCoordFrame& f0, double a);
// A frame moved by h along its own z axis.
clCoordFrame zarnRaisedFrame(const clCoordFrame& frame, double h);

// cos and sin of the m + 1 section angles pi/2 + i * 2 pi / m of a circle
// divided into m steps; the last repeats the first. The parts of a drawing
// mostly share a few segment counts: the values of the counts used last are
// kept and shared, not worked out again for every build.
struct zarnSections {
    explicit zarnSections(int m);
    int m;
    const double* cosines;  // m + 1 values each
    const double* sines;

private:
    std::shared_ptr<const std::vector<double>> m_values;  // the cosines, then the sines
};

// The wall of a tube of outer radius r and inner radius q over the length l
// centred on the frame's z axis: per section the closed outline outside,
// end z = +l/2, inside, end z = -l/2 (five vertices, the first repeated), its
// first vertex also into the profile; then 4m quads between neighbouring
// sections.
void zarnAddTubeWall(zarnPartMesh& mesh, const clCoordFrame& frame, const zarnSections& sec, double r,
                     double q, double l, zarnPointList& profPoints);
// The quadrant points (0, -r), (0, r), (-r, 0), (r, 0) of the frame's middle
// section, in world coordinates.
void zarnAppendQuadrants(const clCoordFrame& frame, double r, zarnPointList& points);

// The start every builder shares, after its own reading: the lists emptied,
// computeInsertPoints run, the part frame F0 built from the first triple and
// A, B, L + extra and the wall t converted to drawing units.
struct zarnBuildStart {
    double extraLengthMm = kZarnExtraLengthMm;  // L' = L + this
    double wallMm = kZarnWallMm;                // t
    const ACHAR* collinearMessage = L"Punkte sind kolinear.";
    bool saysDimensions = true;  // the first dimension message on a converted value not above zero
    bool setsWorldUcs = false;   // "._UCS" "_World" once more after computeInsertPoints
    // The points the builder's grip and profile lists come to hold, those of
    // computeInsertPoints included: the lists take room for them at once.
    int gripRoom = 2;
    int profRoom = 1;
};
struct zarnBuildFrame {
    double a = 0.0, b = 0.0, l = 0.0, t = 0.0;  // drawing units; l is L'
    clCoordFrame f0;
};
bool zarnStartBuild(clZarnRootGraphic4& part, const zarnBuildStart& start, zarnPointList& gripPoints,
                    zarnPointList& profPoints, zarnBuildFrame& out);
