// The insertion and connection points of the eleven part classes, from one
// fixed frame that turns and moves the part: the six "geo" points of the two
// end frames, the end points and axis vector appended to the part's lists,
// "InsertPoints", the UCS set to the world by the classes that do so, and
// the refusals with each class's own message.
#include <cmath>
#include <limits>

#include "ed/acedTrans.h"
#include "outside/standin.h"
#include "partTestSupport.h"

namespace {

using namespace partTest;

// One row per part class, read by three of the tests. The points are in the part frame and go
// through toWorld before they are compared, so a row stays valid wherever the frame is placed.
struct InsertCase {
    const wchar_t* typeCode;
    // End frame 1 (origin, x-axis point, plane point), then end frame 2, in
    // the part frame, for A = 100, B = 50, L = 300.
    double local[6][3];
    // True when the appended axis vector runs from end 2 to end 1, as for XRE; otherwise it runs
    // from end 1 to end 2.
    bool vectorFromEnd2;
    // When false, computeInsertPoints must leave the list exactly as it found it, even on success.
    bool writesInsertPoints;
    bool setsWorldUcs;
    const wchar_t* dimensionMessage;  // on a dimension not above zero; "" none
};

// Each frame's x-axis point is the other frame's origin, at y = -L/2 and L/2, so -150 and 150 for
// L = 300. PX2 decides which way frame 2 faces: with -50 its normal (x axis cross plane direction)
// is opposite to that of frame 1, with 50 both point along +z.
#define ALONG_Y(PX2) {{0, -150, 0}, {0, 150, 0}, {-50, -150, 0}, {0, 150, 0}, {0, -150, 0}, {PX2, 150, 0}}
// Here the two ends lie 100 apart in x, both at z = -150. PX2 of 0 or 100 moves the plane point of
// frame 2 along its own x axis, so the plane and its normal stay the same.
#define ALONG_Z(PX2) {{0, 0, -150}, {100, 0, -150}, {0, 25, -150}, {100, 0, -150}, {0, 0, -150}, {PX2, -25, -150}}
// The refusal test compares these texts with the entire transcript, so the inner spaces and the
// place of the line break count.
const wchar_t* const kFirst = L"(A <= 0. || B <= 0. || L <= 0.)\n";
const wchar_t* const kSecond = L"( A <= 0. || B <= 0. || L <= 0. )\n";
const wchar_t* const kThird = L"\n Falsche Parms, clMrvSanmrvXRX";
const InsertCase kCases[] = {
    {L"PRC", ALONG_Y(-50), false, true, true, kFirst},
    {L"PRY", ALONG_Y(-50), false, true, true, kFirst},
    {L"PRW", ALONG_Y(-50), false, true, true, kFirst},
    {L"PRX", ALONG_Y(-50), false, true, true, kFirst},
    {L"PRE", ALONG_Z(0), false, false, false, kFirst},
    {L"XRC", ALONG_Y(-50), false, true, false, kSecond},
    {L"XRE", ALONG_Y(50), true, true, false, L""},
    {L"XRW", ALONG_Z(100), false, true, false, L""},
    {L"XRX", ALONG_Z(0), false, true, false, kThird},
    {L"XRY", {{50, 0, 0}, {50, 0, -300}, {50, 25, 0}, {50, 0, -300}, {50, 0, 0}, {50, -25, -300}},
     false, true, false, L""},
    {L"XTT", ALONG_Y(-50), false, true, false, L""},
};
#undef ALONG_Y
#undef ALONG_Z

// Put into a list before the call, it shows whether the list was replaced, extended or left alone.
const AcGePoint3d kMarker(7, 7, 7);

bool ucsIsWorld() {
    AcGeMatrix3d m;
    acedGetCurrentUCS(m);
    return m.isEqualTo(AcGeMatrix3d::kIdentity);
}

// The tolerance is an absolute distance in world units. A NaN coordinate fails too, since no
// comparison with NaN holds.
void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const std::string& what) {
    EXPECT_NEAR(got.distanceTo(want), 0.0, 1e-9)
        << what << ": (" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x
        << ", " << want.y << ", " << want.z << ")";
}

class InsertPoints : public GraphicModule {
protected:
    // A turned UCS, so that setting it to the world shows.
    void turnUcs() {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(hostSetCurrentUcs(AcGePoint3d(5, 5, 5), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
        ASSERT_FALSE(ucsIsWorld());
    }
    int messages(const wchar_t* text) { return *text ? countInTranscript(text) : 0; }
};

TEST_F(InsertPoints, WorldPointsOfEveryVariant) {
    for (const InsertCase& c : kCases) {
        SCOPED_TRACE(hostNarrow(c.typeCode));
        const PartKind& k = kind(c.typeCode);
        PartPtr part = makePart(k, {0, 0, 0, 100, 50, 300});
        ASSERT_TRUE(part);
        // Classes that write the list must drop this point, giving length 3 and not 4; the others
        // must keep it.
        part->keyedData().insertPoints.append(kMarker);
        turnUcs();
        ASSERT_EQ(part->computeInsertPoints(), 1);

        const zarnPointList& geo = part->keyedData().geo;
        ASSERT_EQ(geo.length(), 6);
        for (int i = 0; i < 6; ++i)
            expectPoint(geo[i], toWorld(c.local[i][0], c.local[i][1], c.local[i][2]),
                        "geo " + std::to_string(i + 1));
        const PointLists lists = k.lists(part.get());
        ASSERT_EQ(lists.grips->length(), 2);
        expectPoint((*lists.grips)[0], geo[0], "end 1");
        expectPoint((*lists.grips)[1], geo[3], "end 2");
        ASSERT_EQ(lists.prof->length(), 1);
        // The geo points were checked against the table above, so they can serve as expected
        // values here. The vector is stored as a point, hence the origin plus axis in the
        // comparison.
        const AcGeVector3d axis = c.vectorFromEnd2 ? geo[0] - geo[3] : geo[3] - geo[0];
        expectPoint((*lists.prof)[0], AcGePoint3d::kOrigin + axis, "axis vector");

        const zarnPointList& insert = part->keyedData().insertPoints;
        if (c.writesInsertPoints) {
            ASSERT_EQ(insert.length(), 3);
            // These are the frame points in world coordinates, in the order setFramePoints takes
            // them.
            expectPoint(insert[0], kOrigin, "insert 1");
            expectPoint(insert[1], kXAxisPoint, "insert 2");
            expectPoint(insert[2], kPlanePoint, "insert 3");
        } else {
            ASSERT_EQ(insert.length(), 1);
            expectPoint(insert[0], kMarker, "insert untouched");
        }
        EXPECT_EQ(ucsIsWorld(), c.setsWorldUcs);
        EXPECT_EQ(transcript().find(L"kolinear"), std::wstring::npos);
        hostResetUcs();
    }
}

// With a unit of 10 the part's dimensions are divided but its frame stays put: L = 300 becomes 30,
// which puts the ends at y = -15 and 15, and the plane offset of 50 becomes 5.
TEST_F(InsertPoints, DimensionsInDrawingUnits) {
    standinSetInt(L"Qbx_Set_read.unit", 10);
    PartPtr part = makePart(kind(L"PRC"), {0, 0, 0, 100, 50, 300});
    ASSERT_EQ(part->computeInsertPoints(), 1);
    const zarnPointList& geo = part->keyedData().geo;
    expectPoint(geo[0], toWorld(0, -15, 0), "end 1");
    expectPoint(geo[2], toWorld(-5, -15, 0), "plane point 1");
    expectPoint(geo[3], toWorld(0, 15, 0), "end 2");
}

// geo is rebuilt by each call and stays at six points, while the grips gain two and prof gains
// one, so a second call leaves duplicates in both.
TEST_F(InsertPoints, CalledTwiceTheListsGrow) {
    for (const PartKind& k : kKinds) {
        SCOPED_TRACE(hostNarrow(k.typeCode));
        PartPtr part = makePart(k, {0, 0, 0, 100, 50, 300});
        ASSERT_EQ(part->computeInsertPoints(), 1);
        ASSERT_EQ(part->computeInsertPoints(), 1);
        EXPECT_EQ(k.lists(part.get()).grips->length(), 4);
        EXPECT_EQ(k.lists(part.get()).prof->length(), 2);
        EXPECT_EQ(part->keyedData().geo.length(), 6);
    }
}

struct Refusal {
    const char* what;
    // Ordered with A, B and L at indexes 3, 4 and 5.
    std::vector<double> params;
    bool dimensionMessage;  // the class's message on a dimension; else only XRX speaks
};

TEST_F(InsertPoints, RefusalsLeaveGeoAndListsAlone) {
    // NaN <= 0 is false, so a check written that way would let NaN through; the case demands the
    // same refusal as for zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Refusal refusals[] = {
        {"L = 0", {0, 0, 0, 100, 50, 0}, true},
        {"A negative", {0, 0, 0, -100, 50, 300}, true},
        {"B not a number", {0, 0, 0, 100, nan, 300}, true},
        {"two parameters", {0, 0}, false},
    };
    for (const Refusal& r : refusals) {
        for (const InsertCase& c : kCases) {
            SCOPED_TRACE(std::string(r.what) + " " + hostNarrow(c.typeCode));
            const PartKind& k = kind(c.typeCode);
            PartPtr part = makePart(k, r.params);
            part->keyedData().geo.append(kMarker);
            // Cleared after the part is made, so that the comparisons below see only what
            // computeInsertPoints prints.
            clearTranscript();
            EXPECT_EQ(part->computeInsertPoints(), 0);
            ASSERT_EQ(part->keyedData().geo.length(), 1);
            EXPECT_TRUE(k.lists(part.get()).grips->isEmpty());
            EXPECT_TRUE(k.lists(part.get()).prof->isEmpty());
            // These refusals come before the insert points are written, unlike the collinear one
            // in the next test.
            EXPECT_TRUE(part->keyedData().insertPoints.isEmpty());
            const bool isXrx = std::wstring(c.typeCode) == L"XRX";
            EXPECT_EQ(countInTranscript(L"\n clMrvSanmrvXRX::Anzahl Parms < 3 "),
                      !r.dimensionMessage && isXrx ? 1 : 0);
            // XRX with two parameters enters neither branch, because its message is already
            // counted above. Classes with an empty message must refuse a bad dimension silently.
            if (r.dimensionMessage && *c.dimensionMessage) {
                EXPECT_EQ(transcript(), c.dimensionMessage);
            } else if (r.dimensionMessage || !isXrx) {
                EXPECT_EQ(transcript(), L"");
            }
        }
    }
}

// A return of 0 does not mean nothing changed: the frame is refused only after InsertPoints has
// been filled, so the classes that write it keep all three points, the collinear one included.
// geo, grips and prof stay empty.
TEST_F(InsertPoints, CollinearFramePointsAfterInsertPoints) {
    for (const InsertCase& c : kCases) {
        SCOPED_TRACE(hostNarrow(c.typeCode));
        const PartKind& k = kind(c.typeCode);
        PartPtr part = makePart(k, {0, 0, 0, 100, 50, 300});
        const AcGePoint3d onTheLine(1010.0, 2000.0, 300.0);
        part->setFramePoints(kOrigin, kXAxisPoint, onTheLine);
        clearTranscript();
        EXPECT_EQ(part->computeInsertPoints(), 0);
        EXPECT_EQ(countInTranscript(L"Punkte sind kolinear."), 1);
        EXPECT_TRUE(part->keyedData().geo.isEmpty());
        EXPECT_TRUE(k.lists(part.get()).grips->isEmpty());
        ASSERT_EQ(part->keyedData().insertPoints.length(), c.writesInsertPoints ? 3 : 0);
        if (c.writesInsertPoints) expectPoint(part->keyedData().insertPoints[2], onTheLine, "insert 3");
    }
}

}  // namespace
