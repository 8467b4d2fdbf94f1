// Parts of all eleven types in a drawing: saved as DXF under their DXF
// names, read back as their own classes and rebuilt from their parameters
// to the meshes they had; a part whose stored values the builders cannot use
// comes back with its values kept and says why it is not built.
#include <sstream>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "graphic/core/zarnModelSpace.h"
#include "testing/blockEntities.h"
#include "partTestSupport.h"

namespace {

using namespace partTest;

// The type code picks the class through kind(), and the DXF name is what the saved file must
// contain. The numbers go to addParam in list order, so A, B and L sit at indexes 3, 4 and 5.
struct DrawnPart {
    const wchar_t* typeCode;
    const wchar_t* dxfName;
    std::vector<double> params;
};

// Order matters: the parts are appended in this order and later matched to the model space ids by
// index. PRW, PRX and PRY carry their class name as DXF name.
const DrawnPart kDrawn[] = {
    {L"PRC", L"ZARNSANGWBPRC4", {0, 0, 0, 100, 50, 296}},  {L"PRE", L"ZARNSANGWBPRE4", {0, 0, 0, 100, 50, 296}},
    {L"PRW", L"clMrvSanmrvPRW", {0, 0, 0, 100, 50, 296}},  {L"PRX", L"clMrvSanmrvPRX", {0, 0, 0, 100, 50, 300}},
    {L"PRY", L"clMrvSanmrvPRY", {0, 0, 0, 100, 50, 296}},  {L"XTT", L"ZARNSANGWBXTT4", {0, 0, 0, 100, 50, 296}},
    {L"XRC", L"ZARNSANGWBXRC4", {0, 0, 0, 100, 100, 300}}, {L"XRE", L"ZARNSANGWBXRE4", {0, 0, 0, 100, 100, 200}},
    {L"XRW", L"ZARNSANGWBXRW4", {0, 0, 0, 240, 500, 1000}}, {L"XRX", L"ZARNSANGWBXRX4", {0, 0, 0, 240, 500, 1000}},
    {L"XRY", L"ZARNSANGWBXRY4", {0, 0, 0, 240, 500, 1000}},
};

// The lines of two texts of as many lines that differ, as "line: a | b".
std::string changedLines(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string out, la, lb;
    int n = 0, shown = 0;
    while (std::getline(ia, la) && std::getline(ib, lb)) {
        ++n;
        if (la != lb && shown++ < 10) out += "\n" + std::to_string(n) + ": " + la + " | " + lb;
    }
    return out;
}

class PartDrawing : public PartBuilds {
protected:
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, so the caller compares
    // the number of ids again after reopening.
    static void append(AcDbEntity* entity) {
        AcDbObjectId id;
        appendToModelSpace(entity, id);
        ASSERT_TRUE(id.isValid());
    }
    // Returns the text of the saved file and leaves the reopened drawing as the current one. Ids
    // have to be fetched after this call.
    std::string saveAndReopen() {
        const std::string file = scratchDir() + "/parts.dxf";
        EXPECT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk);
        std::ifstream in(file);
        std::stringstream content;
        content << in.rdbuf();
        // Cleared between saving and opening, so a later look at the transcript finds only what
        // the reopening said.
        clearTranscript();
        EXPECT_EQ(hostOpenDrawing(hostWiden(file).c_str()), Acad::eOk);
        return content.str();
    }
};

TEST_F(PartDrawing, EveryTypeComesBackAsItsClassWithItsMesh) {
    std::vector<int> vertices;
    for (const DrawnPart& d : kDrawn) {
        PartPtr part = makePart(kind(d.typeCode), d.params);
        part->setTypeCode(d.typeCode);
        ASSERT_EQ(part->buildGeometry(), 1) << hostNarrow(d.typeCode);
        // Counted before release(), because the test's pointer gives the part up on the next line.
        vertices.push_back(meshOf(*part).vertices);
        append(part.release());
    }
    const std::string file = saveAndReopen();
    // The line breaks on both sides make the name match only as a whole line, as DXF writes a
    // value, and not as part of a longer name.
    for (const DrawnPart& d : kDrawn)
        EXPECT_NE(file.find("\n" + hostNarrow(d.dxfName) + "\n"), std::string::npos) << hostNarrow(d.dxfName);

    const std::vector<AcDbObjectId> ids = modelSpaceIds();
    // Stops here on a wrong count, since the loop uses one index for ids, kDrawn and vertices.
    ASSERT_EQ(ids.size(), std::size(kDrawn));
    for (size_t i = 0; i < ids.size(); ++i) {
        const DrawnPart& d = kDrawn[i];
        SCOPED_TRACE(hostNarrow(d.typeCode));
        clZarnRootGraphic4* part = openAs<clZarnRootGraphic4>(kind(d.typeCode).className, ids[i], AcDb::kForWrite);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->typeCode(), d.typeCode);
        const MeshCounts mesh = meshOf(*part);
        EXPECT_TRUE(mesh.sound);
        EXPECT_EQ(mesh.vertices, vertices[i]);
        EXPECT_EQ(part->keyedData().geo.length(), 6);
        // The rebuild refilled the part's own lists from the first end point on.
        EXPECT_GE(kind(d.typeCode).lists(part).grips->length(), 2);
        part->close();
    }
}

// INSERT of a drawing file rebuilds its parts before it copies them into
// the block: those whose copies carry their representation (XTT and the
// recess parts; the pipe parts' pending list is not copied) arrive with the
// mesh they had.
TEST_F(PartDrawing, PartsOfAnInsertedDrawingArriveRebuilt) {
    std::vector<int> vertices;
    std::vector<const DrawnPart*> drawn;
    for (const DrawnPart& d : kDrawn) {
        if (d.typeCode[0] != L'X') continue;
        PartPtr part = makePart(kind(d.typeCode), d.params);
        part->setTypeCode(d.typeCode);
        ASSERT_EQ(part->buildGeometry(), 1) << hostNarrow(d.typeCode);
        vertices.push_back(meshOf(*part).vertices);
        drawn.push_back(&d);
        append(part.release());
    }
    const std::string file = scratchDir() + "/Teile.dxf";
    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk);
    hostNewDrawing();
    ASSERT_EQ(runCommand(L"INSERT", {hostWiden(file), L"0,0", L"", L"", L""}), RTNORM) << hostNarrow(transcript());

    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::vector<AcDbObjectId> ids;
    {
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        AcDbObjectId block;
        ASSERT_EQ(table->getAt(L"Teile", block), Acad::eOk);
        ids = blockEntityIds(block);
    }
    ASSERT_EQ(ids.size(), drawn.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(hostNarrow(drawn[i]->typeCode));
        clZarnRootGraphic4* part = openAs<clZarnRootGraphic4>(kind(drawn[i]->typeCode).className, ids[i], AcDb::kForRead);
        ASSERT_NE(part, nullptr);
        const MeshCounts mesh = meshOf(*part);
        EXPECT_TRUE(mesh.sound);
        EXPECT_EQ(mesh.vertices, vertices[i]);
        part->close();
    }
}

// Moved and turned parts hold values no short number gives: what the first
// save writes of them, every later save of the opened drawing writes again.
TEST_F(PartDrawing, MovedAndTurnedPartsSaveTheSameAfterOpening) {
    AcGeMatrix3d turn, tilt;
    turn.setToRotation(0.7, AcGeVector3d(0, 0, 1), AcGePoint3d(12.5, -3.25, 0));
    tilt.setToRotation(0.3, AcGeVector3d(1, 2, 3), AcGePoint3d(0, 0, 0));
    const AcGeMatrix3d moves = AcGeMatrix3d::translation(AcGeVector3d(123.456, -78.9, 0.1)) * turn * tilt;
    for (const DrawnPart& d : kDrawn) {
        PartPtr part = makePart(kind(d.typeCode), d.params);
        part->setTypeCode(d.typeCode);
        ASSERT_EQ(part->buildGeometry(), 1) << hostNarrow(d.typeCode);
        ASSERT_EQ(part->transformBy(moves), Acad::eOk) << hostNarrow(d.typeCode);
        append(part.release());
    }
    const std::string first = saveAndReopen();
    const std::string second = saveAndReopen();
    EXPECT_EQ(first, second) << "changed lines: " << changedLines(first, second);
}

TEST_F(PartDrawing, StoredValuesTheBuildersCannotUseAreKeptAndReported) {
    // Each refused entry has one bad value: XTT has segment count 0 with usable dimensions, PRW
    // has L = 2e6 with a usable count. XRW is sound, which its null message marks.
    const RefusedInput stored[] = {
        {L"XTT", {0, 0, 0, 100, 50, 296}, 0, L"\n Part XTT not built: segment count 0 is outside 1 to 1000.\n"},
        {L"PRW", {0, 0, 0, 100, 50, 2e6}, 12, L"\n Part PRW not built: dimensions A, B and L must be finite"},
        {L"XRW", {0, 0, 0, 240, 500, 1000}, 12, nullptr},
    };
    // buildGeometry is not called before the save, so the expected messages can only come from the
    // rebuild on reopening.
    for (const RefusedInput& s : stored) append(makePart(kind(s.typeCode), s.params, s.segments).release());
    saveAndReopen();
    const std::vector<AcDbObjectId> ids = modelSpaceIds();
    ASSERT_EQ(ids.size(), std::size(stored));
    for (size_t i = 0; i < ids.size(); ++i) {
        const RefusedInput& s = stored[i];
        SCOPED_TRACE(hostNarrow(s.typeCode));
        if (s.message) {
            // Exactly one report is allowed, so a rebuild that runs twice and repeats its message
            // fails too.
            EXPECT_EQ(countInTranscript(s.message), 1) << hostNarrow(transcript());
        }
        clZarnRootGraphic4* part = openAs<clZarnRootGraphic4>(kind(s.typeCode).className, ids[i], AcDb::kForRead);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getSegmentCount(), s.segments);
        ASSERT_EQ(part->paramCount(), 6);
        // Index 5 is L, so for PRW this shows that the refused 2e6 came through the file unaltered
        // rather than clamped or reset.
        EXPECT_EQ(part->getParam(5), s.params[5]);
        // Only the sound part has a mesh.
        EXPECT_EQ(part->pfaceMember().numVertices() > 0 || part->pendingList() != nullptr, s.message == nullptr);
        part->close();
    }
}

}  // namespace
