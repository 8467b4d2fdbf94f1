// The insertion and connection points of the part classes: the two end
// frames of a part, placed from its frame points and its dimensions A, B and
// L, written as the six points of "geo", the end points appended to the grip
// list and the axis vector to the profile list. The members of the family
// differ only in the values of zarnInsertSpec.
#pragma once
#include "graphic/core/clZarnRootGraphic4.h"

// Where the end frames stand in the part frame.
enum class zarnEndLayout {
    kAlongY,          // ends at y = -L/2 and +L/2, plane points at x = -A/2
    kAlongYOpposite,  // as kAlongY, the second plane point at x = +A/2
    kAlongZ,          // ends at x = 0 and x = A on z = -L/2, plane points at y = +B/2, -B/2
    kAlongZSameSide,  // as kAlongZ, the second plane point at (A, -B/2)
    kDepth,           // ends at z = 0 and z = -L on x = A/2
};

// What the part says when a dimension is not above zero.
enum class zarnDimensionMessage { kNone, kFirst, kSecond, kThird };

struct zarnInsertSpec {
    zarnEndLayout layout;
    zarnDimensionMessage message;
    bool writesInsertPoints;  // the three frame points as "InsertPoints"
    bool setsWorldUcs;        // the host's UCS to the world first
    bool vectorFromEnd2;      // the axis vector points from end 2 to end 1
    bool checksAfterConversion;  // says so when fewer than 3 parameters, tests converted values
};

// The members of the family, by the class that uses them.
extern const zarnInsertSpec kInsertPRC;  // PRC, PRY
extern const zarnInsertSpec kInsertPRW;  // PRW, PRX
extern const zarnInsertSpec kInsertPRE;
extern const zarnInsertSpec kInsertXRC;
extern const zarnInsertSpec kInsertXRE;
extern const zarnInsertSpec kInsertXRW;
extern const zarnInsertSpec kInsertXRX;
extern const zarnInsertSpec kInsertXRY;
extern const zarnInsertSpec kInsertXTT;

// 1 with "geo" written and both lists appended to; 0 for fewer than three
// parameters, a dimension not above zero (or not a number) or collinear
// frame points, "geo" and the lists then untouched.
int zarnComputeInsertPoints(clZarnRootGraphic4& part, const zarnInsertSpec& spec,
                            zarnPointList& gripPoints, zarnPointList& profPoints);

// The local end frames (origin, x-axis point, plane point of end 1, then of
// end 2) for converted dimensions.
void zarnEndFrames(zarnEndLayout layout, double a, double b, double l, AcGePoint3d frames[6]);
