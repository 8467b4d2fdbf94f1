// clCoordFrame: a local frame from an origin, a point on the local X axis and
// a point in the local XY plane, with point and vector conversion between the
// frame and world coordinates. The builders, grip moves and the recess code
// place their geometry through it; it is a plain value class made on the stack.
#pragma once
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ut/resbuf.h"

class clCoordFrame {
public:
    // Codes of transPoint: what stands for world coordinates and for the frame.
    static constexpr short kWorldCode = 0;
    static constexpr short kFrameCode = 1;

    clCoordFrame();
    ~clCoordFrame();
    clCoordFrame(const clCoordFrame& other);
    clCoordFrame& operator=(const clCoordFrame& other);

    int setIdentity();
    // Multiplies the frame of the triple onto the current matrix from the
    // right; 0 and no change when the plane point lies on the X axis line.
    int setFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                           const AcGePoint3d& planePoint);
    int setFromPointCopies(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                           const AcGePoint3d& planePoint);
    // The turned frame: origin at the origin, X = y1, Y = -z1, Z = -x1 of the
    // plain frame of the triple. 0 (identity left) for a collinear triple.
    int rebuildFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                               const AcGePoint3d& planePoint);
    // As above, and the two auxiliary world points: a = origin + 10 y1,
    // b = origin - 10 z1; untouched on failure.
    int rebuildFromThreePointsWithAxes(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                       const AcGePoint3d& planePoint, AcGePoint3d& a,
                                       AcGePoint3d& b);

    // Local to world; vectorFlag 0 converts a point, any other value a vector.
    // Input and output may be the same. Answers 1.
    int toWorld(const double* in, double* out, int vectorFlag) const;
    int toWorld(const AcGePoint3d& in, AcGePoint3d& out, int vectorFlag) const;
    // The point (x, y, z) of the frame in world coordinates, as toWorld gives
    // it. Inline: a part's build places every vertex of its mesh through it.
    AcGePoint3d worldPoint(double x, double y, double z) const { return m_matrix * AcGePoint3d(x, y, z); }
    // World to local; 0 with the output untouched when the matrix is singular.
    int toLocal(const double* in, double* out, int vectorFlag) const;
    int toLocal(const AcGePoint3d& in, AcGePoint3d& out, int vectorFlag) const;

    // Shaped like acedTrans with the frame standing for the UCS: from 1 to 0
    // converts to world, from 0 to 1 to local; other pairs leave the result.
    // The displacement flag is accepted and ignored.
    void transPoint(const double* point, const resbuf* from, const resbuf* to, int displacement,
                    double* result) const;

    // Shaped like acedCommand with one command and one option: the UCS
    // commands reset the frame instead of the host's UCS, "._UCSICON" is
    // dropped, anything else goes to the host.
    void runCommand(int type1, const ACHAR* command, int type2, const ACHAR* option,
                    int terminator);

    // 1 when an edge from p0 is shorter than 1e-6 or both edges are parallel
    // (|cos| above 0.999999), else 0.
    static int arePointsAligned(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                const AcGePoint3d& p2);

    const AcGeMatrix3d& matrix() const { return m_matrix; }
    const resbuf* worldCode() const { return m_worldCode; }
    const resbuf* frameCode() const { return m_frameCode; }

private:
    AcGeMatrix3d m_matrix;
    resbuf* m_worldCode;
    resbuf* m_frameCode;
};

// A fresh frame set from three world points: the identity for a collinear
// triple, so local coordinates are then drawn as world coordinates.
clCoordFrame zarnFrameFromPoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                 const AcGePoint3d& planePoint);
