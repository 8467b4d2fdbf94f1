// The builders of the eleven part classes with the real module loaded: the
// vertex and face counts of their PFACE lists for a table of parameters,
// where those go (pending or the polyface shell), the grip and profile
// items, a few vertices placed from the fixed frame, the closed and open
// recess forms chosen by the preset file, and the refusals of inputs the
// builders cannot use.
#include <cmath>
#include <cstdio>
#include <limits>

#include "db/dbpfmesh.h"
#include "db/dbxdata.h"
#include "ed/edreactor.h"
#include "outside/standin.h"
#include "partTestSupport.h"

namespace {

using namespace partTest;

class Builders : public PartBuilds {};

struct BuildCase {
    const wchar_t* typeCode;
    std::vector<double> params;
    int segments;
    bool closed;  // sixth preset entry 1
    int vertices, faces;
    bool pending;   // the list stays pending (else the shell of a part made with flag 1)
    int grips, prof;  // items of "grip" and "prof"; -1: the keys are left alone
};

TEST_F(Builders, VertexAndFaceCounts) {
    const std::vector<double> pipe = {0, 0, 0, 100, 50, 296};  // L' = 300 mm
    const BuildCase cases[] = {
        // Two bands of 2(m + 1), eight mark points, two fans of 25 lines and
        // 4 x 30 hatch lines; m + m band quads.
        {L"PRC", pipe, 12, false, 448, 218, true, 6, 1},
        {L"PRC", pipe, 1, false, 360, 174, true, 6, 1},
        {L"PRE", pipe, 12, false, 448, 218, true, 6, 26},
        // 5(m + 1) tube vertices, 4m quads, 2 x 30 lines; XTT keeps its body flag.
        {L"XTT", pipe, 12, false, 245, 156, false, 6, 26},
        // 10 outline vertices, 16 edges, line groups of 24, 40, 30, 40, 24, 40.
        {L"PRW", pipe, 12, false, 406, 214, true, -1, -1},
        // L itself: two outlines, 9 + 28 fixed faces, groups of 40, 40 and 4 x 30.
        {L"PRX", {0, 0, 0, 100, 50, 300}, 12, false, 420, 237, true, 2, 1},
        // Two outlines, 36 edges, groups of 40, 30, 30.
        {L"PRY", pipe, 12, false, 220, 136, true, -1, -1},
        {L"XRC", {0, 0, 0, 100, 100, 300}, 12, true, 104, 73, false, 2, 26},
        {L"XRC", {0, 0, 0, 100, 100, 300}, 12, false, 125, 96, false, 2, 26},
        {L"XRE", {0, 0, 0, 100, 100, 200}, 12, true, 104, 73, false, 4, 26},
        {L"XRE", {0, 0, 0, 100, 100, 200}, 12, false, 50, 24, false, 4, 26},
        {L"XRE", {0, 0, 0, 100, 100, 200}, 3, false, 14, 6, false, 4, 8},
        {L"XRW", {0, 0, 0, 240, 500, 1000}, 12, true, 20, 11, false, 6, 5},
        {L"XRW", {0, 0, 0, 240, 500, 1000}, 12, false, 20, 9, false, 6, 5},
        {L"XRX", {0, 0, 0, 240, 500, 1000}, 12, true, 20, 11, false, 6, 5},
        {L"XRX", {0, 0, 0, 240, 500, 1000}, 12, false, 20, 9, false, 6, 5},
        {L"XRY", {0, 0, 0, 240, 500, 1000}, 12, true, 40, 19, false, 6, 5},
        {L"XRY", {0, 0, 0, 240, 500, 1000}, 12, false, 10, 5, false, 6, 5},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(hostNarrow(c.typeCode) + " n " + std::to_string(c.segments) +
                     (c.closed ? " closed" : " open"));
        writePresets(c.closed ? "0\n0\n1\n1\n1\n1\n" : "0\n0\n1\n1\n1\n0\n");
        const PartKind& k = kind(c.typeCode);
        PartPtr part = makePart(k, c.params, c.segments);
        part->keyedData().grip.append(AcGePoint3d(7, 7, 7));
        part->keyedData().prof.append(AcGePoint3d(7, 7, 7));
        clearTranscript();
        ASSERT_EQ(part->buildGeometry(), 1) << hostNarrow(transcript());

        const MeshCounts mesh = meshOf(*part);
        EXPECT_TRUE(mesh.sound);
        EXPECT_EQ(mesh.vertices, c.vertices);
        EXPECT_EQ(mesh.faces, c.faces);
        if (c.pending) {
            EXPECT_NE(part->pendingList(), nullptr);
            EXPECT_EQ(part->bodyFlag(), clZarnRootGraphic4::kNoRepresentation);
        } else {
            EXPECT_EQ(part->pendingList(), nullptr);
            EXPECT_EQ(part->bodyFlag(), clZarnRootGraphic4::kPFaceRepresentation);
            EXPECT_EQ(part->pfaceMember().edgeFlagsMode(), 1);
            EXPECT_EQ(part->shellBuffer().count, c.vertices);
        }
        EXPECT_EQ(part->keyedData().grip.length(), c.grips < 0 ? 1 : c.grips);
        EXPECT_EQ(part->keyedData().prof.length(), c.prof < 0 ? 1 : c.prof);
        EXPECT_EQ(part->keyedData().geo.length(), 6);
        // A second build starts from empty lists.
        ASSERT_EQ(part->buildGeometry(), 1);
        EXPECT_EQ(meshOf(*part).vertices, c.vertices);
        if (c.grips >= 0) {
            EXPECT_EQ(part->keyedData().grip.length(), c.grips);
        }
    }
}

// The ring frame of PRC and XRC has the axes x0, z0, -y0 of the part frame
// and its origin moved 2 mm against x0: in the fixed frame a point (x, y, z)
// of it stands at O + (y, z, x - 2).
AcGePoint3d ringPoint(double x, double y, double z) {
    return AcGePoint3d(kOrigin.x + y, kOrigin.y + z, kOrigin.z + x - 2.0);
}

AcGePoint3d listVertex(const resbuf* list, int number) {
    const resbuf* rb = list->rbnext;
    for (int i = 1; i < number; ++i) rb = rb->rbnext;
    return asPnt3d(rb->resval.rpoint);
}

TEST_F(Builders, VerticesStandInThePartFrames) {
    writePresets("0\n0\n1\n1\n1\n1\n");
    struct Probe {
        const wchar_t* typeCode;
        std::vector<double> params;
        int vertex;
        AcGePoint3d world;
    };
    const Probe probes[] = {
        // Ring 1 starts at 90 degrees on end 1, 152 mm from the middle.
        {L"PRC", {0, 0, 0, 100, 50, 300}, 1, ringPoint(0, 50, -152)},
        {L"PRC", {0, 0, 0, 100, 50, 300}, 2, ringPoint(0, 50, -150)},
        // After the two bands of 50: the mark points at 135, 225, 315 and 45
        // degrees on end 2, then the same 2 mm further in.
        {L"PRC", {0, 0, 0, 100, 50, 300}, 101, ringPoint(-50 * M_SQRT1_2, 50 * M_SQRT1_2, 152)},
        {L"PRC", {0, 0, 0, 100, 50, 300}, 104, ringPoint(50 * M_SQRT1_2, 50 * M_SQRT1_2, 152)},
        {L"PRC", {0, 0, 0, 100, 50, 300}, 105, ringPoint(-50 * M_SQRT1_2, 50 * M_SQRT1_2, 150)},
        // The fans: PRC's from 135 degrees on end 2, PRE's from 45 degrees on end 1.
        {L"PRC", {0, 0, 0, 100, 50, 300}, 109, ringPoint(-50 * M_SQRT1_2, 50 * M_SQRT1_2, 152)},
        {L"PRC", {0, 0, 0, 100, 50, 300}, 110, ringPoint(0, 0, 152)},
        {L"PRE", {0, 0, 0, 100, 50, 300}, 109, ringPoint(50 * M_SQRT1_2, 50 * M_SQRT1_2, -152)},
        // XRC's closed mantle runs over L + 4 along the normal of the triple's plane.
        {L"XRC", {0, 0, 0, 100, 100, 300}, 2, ringPoint(0, 50, 152)},
        {L"XRC", {0, 0, 0, 100, 100, 300}, 3, ringPoint(0, 50, -152)},
        // XRE's ring frame is not moved and runs the other way: x0, -z0, y0.
        {L"XRE", {0, 0, 0, 100, 100, 200}, 2, AcGePoint3d(kOrigin.x - 50, kOrigin.y - 100, kOrigin.z)},
        // The rectangular recesses fill 0 <= x <= A, |y| <= B/2, -L <= z <= 0.
        {L"XRW", {0, 0, 0, 240, 500, 1000}, 2, toWorld(240, -250, 0)},
        {L"XRW", {0, 0, 0, 240, 500, 1000}, 8, toWorld(240, -250, -1000)},
        {L"XRY", {0, 0, 0, 240, 500, 1000}, 4, toWorld(240, 250, 0)},
        // PRX: F0 moved by A/2, the outline A x B x L.
        {L"PRX", {0, 0, 0, 100, 50, 300}, 1, toWorld(100, -25, 0)},
        {L"PRX", {0, 0, 0, 100, 50, 300}, 16, toWorld(0, 25, -300)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(hostNarrow(p.typeCode) + " vertex " + std::to_string(p.vertex));
        PartPtr part = makePart(kind(p.typeCode), p.params);
        part->useDeferredPFace();
        ASSERT_EQ(part->buildGeometry(), 1);
        ASSERT_NE(part->pendingList(), nullptr);
        const AcGePoint3d got = listVertex(part->pendingList(), p.vertex);
        EXPECT_NEAR(got.distanceTo(p.world), 0.0, 1e-9)
            << got.x << " " << got.y << " " << got.z;
    }
}

// Every length the builders place is converted to drawing units, the
// 2 mm wall and 4 mm lengthening and the stroke steps with them; the 2.0 of
// XRE's end mark alone is added in drawing units.
TEST_F(Builders, LengthsInDrawingUnits) {
    struct UnitProbe {
        int unit;
        const wchar_t* typeCode;
        std::vector<double> params;
        bool closed;
        int vertex;
        AcGePoint3d offset;  // from the origin, in world coordinates
    };
    const UnitProbe probes[] = {
        // PRC: ring 1 at 90 degrees on end 1 and 2 mm further in, in a ring
        // frame 2 mm against x0; the third hatch stroke two steps of 304/30
        // mm from end 2.
        {1, L"PRC", {0, 0, 0, 100, 50, 300}, false, 2, {50, -150, -2}},
        {10, L"PRC", {0, 0, 0, 100, 50, 300}, false, 1, {5, -15.2, -0.2}},
        {10, L"PRC", {0, 0, 0, 100, 50, 300}, false, 2, {5, -15, -0.2}},
        {10, L"PRC", {0, 0, 0, 100, 50, 300}, false, 213, {5, 15.2 - 2 * 30.4 / 30, -0.2}},
        // XRC's open wall: the inner outline 2 mm inside the outer one.
        {1, L"XRC", {0, 0, 0, 100, 100, 300}, false, 3, {48, 152, -2}},
        {10, L"XRC", {0, 0, 0, 100, 100, 300}, false, 3, {4.8, 15.2, -0.2}},
        // XRE's end mark, a square of half side D/8 + 2.0 on the end -L/2.
        {1, L"XRE", {0, 0, 0, 100, 100, 200}, true, 101, {-14.5, 100, 14.5}},
        {10, L"XRE", {0, 0, 0, 100, 100, 200}, true, 101, {-3.25, 10, 3.25}},
        // PRW's outline inset by 2 mm over L + 4 mm.
        {10, L"PRW", {0, 0, 0, 100, 50, 296}, false, 2, {-30, 2.4, 9.8}},
    };
    for (const UnitProbe& p : probes) {
        SCOPED_TRACE(hostNarrow(p.typeCode) + " unit " + std::to_string(p.unit) + " vertex " +
                     std::to_string(p.vertex));
        standinSetInt(L"Qbx_Set_read.unit", p.unit);
        writePresets(p.closed ? "0\n0\n1\n1\n1\n1\n" : "0\n0\n1\n1\n1\n0\n");
        PartPtr part = makePart(kind(p.typeCode), p.params);
        part->useDeferredPFace();
        ASSERT_EQ(part->buildGeometry(), 1);
        ASSERT_NE(part->pendingList(), nullptr);
        const AcGePoint3d got = listVertex(part->pendingList(), p.vertex);
        const AcGePoint3d want = kOrigin + p.offset.asVector();
        EXPECT_NEAR(got.distanceTo(want), 0.0, 1e-9) << got.x - kOrigin.x << " " << got.y - kOrigin.y
                                                      << " " << got.z - kOrigin.z;
    }
}

// The UCS goes to the world where the insertion points of PRC, PRW, PRX and
// PRY put it there, and once more in PRX's own builder.
TEST_F(Builders, WorldUcsCommands) {
    struct UcsCount : AcEditorReactor {
        int ucs = 0;
        void commandWillStart(const ACHAR* name) override {
            if (std::wstring(name).find(L"UCS") != std::wstring::npos) ++ucs;
        }
    };
    const std::pair<const wchar_t*, int> counts[] = {
        {L"PRC", 1}, {L"PRE", 0}, {L"PRW", 1}, {L"PRX", 2}, {L"PRY", 1}, {L"XTT", 0},
        {L"XRC", 0}, {L"XRE", 0}, {L"XRW", 0}, {L"XRX", 0}, {L"XRY", 0},
    };
    for (const auto& [typeCode, expected] : counts) {
        SCOPED_TRACE(hostNarrow(typeCode));
        PartPtr part = makePart(kind(typeCode), {0, 0, 0, 100, 100, 300});
        UcsCount commands;
        acedEditor->addReactor(&commands);
        EXPECT_EQ(part->buildGeometry(), 1);
        acedEditor->removeReactor(&commands);
        EXPECT_EQ(commands.ucs, expected);
    }
}

TEST_F(Builders, GripItemsOfTheRecessParts) {
    PartPtr xrw = makePart(kind(L"XRW"), {0, 0, 0, 240, 500, 1000});
    ASSERT_EQ(xrw->buildGeometry(), 1);
    const zarnPointList& grip = xrw->keyedData().grip;
    ASSERT_EQ(grip.length(), 6);
    EXPECT_TRUE(grip[2].isEqualTo(toWorld(120, -250, -500)));
    EXPECT_TRUE(grip[3].isEqualTo(toWorld(120, 250, -500)));
    EXPECT_TRUE(grip[4].isEqualTo(toWorld(120, 0, 0)));
    PartPtr xrx = makePart(kind(L"XRX"), {0, 0, 0, 240, 500, 1000});
    ASSERT_EQ(xrx->buildGeometry(), 1);
    EXPECT_TRUE(xrx->keyedData().grip[4].isEqualTo(toWorld(120, 0, -1000)));
    EXPECT_TRUE(xrx->keyedData().prof[3].isEqualTo(toWorld(0, 250, -1000)));
    PartPtr xry = makePart(kind(L"XRY"), {0, 0, 0, 240, 500, 1000});
    ASSERT_EQ(xry->buildGeometry(), 1);
    EXPECT_TRUE(xry->keyedData().grip[4].isEqualTo(toWorld(0, 0, -500)));
    EXPECT_TRUE(xry->keyedData().grip[5].isEqualTo(toWorld(240, 0, -500)));
    // XRE's grips are the quadrant points of its middle section, not its ends.
    PartPtr xre = makePart(kind(L"XRE"), {0, 0, 0, 100, 100, 200});
    ASSERT_EQ(xre->buildGeometry(), 1);
    ASSERT_EQ(xre->keyedData().grip.length(), 4);
    EXPECT_TRUE(xre->keyedData().grip[0].isEqualTo(AcGePoint3d(kOrigin.x + 50, kOrigin.y, kOrigin.z)));
}

TEST_F(Builders, OpenXryLeavesItsFaceThroughTheOrigin) {
    PartPtr part = makePart(kind(L"XRY"), {0, 0, 0, 240, 500, 1000});
    part->useDeferredPFace();
    ASSERT_EQ(part->buildGeometry(), 1);
    const resbuf* list = part->pendingList();
    ASSERT_NE(list, nullptr);
    const resbuf* rb = list->rbnext;
    while (rb->restype == RT3DPOINT) rb = rb->rbnext;
    int faces = 0;
    for (rb = rb->rbnext; rb->restype == RTSHORT; rb = rb->rbnext->rbnext) {
        bool allOnZ0 = true;
        for (int k = 0; k < 4; ++k, rb = k < 4 ? rb->rbnext : rb) {
            // Local z = 0 is world x = O.x in the fixed frame.
            allOnZ0 = allOnZ0 && std::abs(listVertex(list, rb->resval.rint).x - kOrigin.x) < 1e-9;
        }
        EXPECT_FALSE(allOnZ0) << "face " << faces;
        ++faces;
    }
    EXPECT_EQ(faces, 5);
}

TEST_F(Builders, RecessFormByThePresetFile) {
    struct FormCase {
        const char* what;
        const char* file;  // null: no file
        bool closed;
    };
    const FormCase forms[] = {
        {"sixth entry 1", "0\n0\n1\n1\n1\n1\n", true},
        {"sixth entry 0", "0\n0\n1\n1\n1\n0\n", false},
        {"sixth entry 2", "1\n1\n1\n1\n1\n2\n", false},
        {"five lines, padded with 0", "1\n1\n1\n1\n1\n", false},
        {"no file", nullptr, false},
    };
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.what);
        const std::string path = installRoot() + "/COM/SM/AUSSPVORVALS.VAL";
        if (f.file) writePresets(f.file);
        else std::remove(path.c_str());
        PartPtr part = makePart(kind(L"XRW"), {0, 0, 0, 240, 500, 1000});
        clearTranscript();
        ASSERT_EQ(part->buildGeometry(), 1);
        EXPECT_EQ(meshOf(*part).faces, f.closed ? 11 : 9);
        EXPECT_EQ(countInTranscript(L"Cannot find AUSSPVOR.VAL !\n"), f.file ? 0 : 1);
    }
}

TEST_F(Builders, HandOverByRepresentation) {
    struct HandOver {
        const wchar_t* typeCode;
        void (clZarnRootGraphic4::*flag)();
        bool pending;
        Adesk::Int16 flagAfter;
    };
    const HandOver cases[] = {
        // The pipe parts always leave their list pending, with no representation.
        {L"PRC", &clZarnRootGraphic4::useBodyRepresentation, true, 0},
        {L"PRW", &clZarnRootGraphic4::usePFaceRepresentation, true, 0},
        // XTT and the recess parts: pending for flags -2 and 0, else the shell.
        {L"XTT", &clZarnRootGraphic4::useBodyRepresentation, false, -1},
        {L"XTT", &clZarnRootGraphic4::useDeferredPFace, true, -2},
        {L"XRC", &clZarnRootGraphic4::clearRepresentation, true, 0},
        {L"XRC", &clZarnRootGraphic4::usePFaceRepresentation, false, -1},
    };
    for (const HandOver& c : cases) {
        SCOPED_TRACE(hostNarrow(c.typeCode) + " flag after " + std::to_string(c.flagAfter));
        PartPtr part = makePart(kind(c.typeCode), {0, 0, 0, 100, 100, 300});
        (part.get()->*c.flag)();
        ASSERT_EQ(part->buildGeometry(), 1);
        EXPECT_EQ(part->pendingList() != nullptr, c.pending);
        EXPECT_EQ(part->bodyFlag(), c.flagAfter);
        if (!c.pending) {
            EXPECT_GT(part->pfaceMember().numVertices(), 0);
        }
    }
}

// A part about to be emitted builds for the PFACE command whatever its
// representation: XTT and a recess made with a body keep it and leave their
// shell empty, and the mesh reaches the drawing.
TEST_F(Builders, AnEmittedPartKeepsItsListForThePFaceCommand) {
    const std::pair<const wchar_t*, int> cases[] = {{L"XTT", 245}, {L"XRC", 125}};
    for (const auto& [typeCode, vertices] : cases) {
        SCOPED_TRACE(hostNarrow(typeCode));
        PartPtr part = makePart(kind(typeCode), {0, 0, 0, 100, 100, 300});
        ASSERT_EQ(part->bodyFlag(), clZarnRootGraphic4::kBodyRepresentation);
        part->rebuildAndEmit();
        EXPECT_EQ(part->bodyFlag(), clZarnRootGraphic4::kBodyRepresentation);
        EXPECT_EQ(part->pfaceMember().numVertices(), 0);
        ads_name last = {0, 0};
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
        AcDbPolyFaceMesh* mesh = nullptr;
        ASSERT_EQ(acdbOpenObject(mesh, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(mesh->numVertices(), vertices);
        mesh->close();
    }
}

TEST_F(Builders, InputsTheBuildersCannotUseAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const RefusedInput refusals[] = {
        {L"PRC", {0, 0, 0, 100, 50, 300}, 0, L"\n Part PRC not built: segment count 0 is outside 1 to 1000.\n"},
        {L"XRE", {0, 0, 0, 100, 50, 300}, 1001, L"\n Part XRE not built: segment count 1001 is outside 1 to 1000.\n"},
        {L"XTT", {0, 0, 0, 100, 50, 300}, -3, L"segment count -3"},
        {L"PRW", {0, 0, 0, inf, 50, 300}, 12, L"\n Part PRW not built: dimensions A, B and L must be finite and below 1000000 mm.\n"},
        {L"XRY", {0, 0, 0, 100, 50, 1e6}, 12, L"Part XRY not built: dimensions"},
        {L"PRY", {0, 0, 0, 100, -inf, 300}, 12, L"Part PRY not built: dimensions"},
        // A frame point that is not a number: the origin, or a point of the
        // second triple, which XTT uses.
        {L"XRC", {0, 0, 0, 100, 50, 300}, 12, L"\n Part XRC not built: its frame points must be finite.\n"},
        {L"XTT", {0, 0, 0, 100, 50, 300}, 12, L"\n Part XTT not built: its frame points must be finite.\n"},
        // 4 x 99,999 strokes of 10 mm and 2 x 40 across: more than PFACE can number.
        {L"PRX", {0, 0, 0, 100, 50, 999990}, 12, L"\n Part PRX not built: its mesh would need 800172 vertices, more than 32767.\n"},
        // 2000 sections of 5 vertices: more than the part's shell holds.
        {L"XTT", {0, 0, 0, 100, 50, 296}, 1000, L"\n Part XTT not built: its mesh would need 10125 vertices, more than 10000.\n"},
    };
    for (const RefusedInput& r : refusals) {
        SCOPED_TRACE(hostNarrow(r.message));
        PartPtr part = makePart(kind(r.typeCode), r.params, r.segments);
        if (std::wstring(r.message).find(L"frame") != std::wstring::npos) {
            const AcGePoint3d notANumber(0, std::nan(""), 0);
            if (std::wstring(r.typeCode) == L"XTT") part->setSecondFramePoints(kOrigin, notANumber, kPlanePoint);
            else part->setFramePoints(notANumber, kXAxisPoint, kPlanePoint);
        }
        clearTranscript();
        EXPECT_EQ(part->buildGeometry(), 0);
        EXPECT_EQ(countInTranscript(r.message), 1) << hostNarrow(transcript());
        EXPECT_EQ(part->pendingList(), nullptr);
        EXPECT_EQ(part->bodyFlag(), clZarnRootGraphic4::kBodyRepresentation);
        EXPECT_EQ(part->pfaceMember().numVertices(), 0);
    }
    // A second triple that is not a number leaves the parts that do not use it alone.
    PartPtr recess = makePart(kind(L"XRC"), {0, 0, 0, 100, 50, 300});
    recess->setSecondFramePoints(kOrigin, AcGePoint3d(0, std::nan(""), 0), kPlanePoint);
    EXPECT_EQ(recess->buildGeometry(), 1);
    // The same tube pending for the PFACE command fits.
    PartPtr tube = makePart(kind(L"XTT"), {0, 0, 0, 100, 50, 296});
    tube->setSegmentCount(1000);
    tube->useDeferredPFace();
    ASSERT_EQ(tube->buildGeometry(), 1);
    EXPECT_EQ(countList(tube->pendingList()).vertices, 10125);
}

TEST_F(Builders, ARefusedFrameBuildsNothing) {
    for (const PartKind& k : kKinds) {
        SCOPED_TRACE(hostNarrow(k.typeCode));
        PartPtr part = makePart(k, {0, 0, 0, 100, 100, 300});
        part->setFramePoints(kOrigin, kXAxisPoint, AcGePoint3d(1010.0, 2000.0, 300.0));
        clearTranscript();
        EXPECT_EQ(part->buildGeometry(), 0);
        EXPECT_EQ(countInTranscript(L"Punkte sind kolinear."), 1);
        EXPECT_EQ(part->pendingList(), nullptr);
        EXPECT_TRUE(k.lists(part.get()).grips->isEmpty());
        EXPECT_TRUE(k.lists(part.get()).prof->isEmpty());
    }
}

}  // namespace
