// Groups of another program's records that the host's classes do not hold
// (thickness, transparency, plot style, material, another program's
// subclass, block flags and paths) come back from an open and a save where
// they stood; what the host cannot keep is reported once.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbimpl.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfFiler.h"
#include "db/dxfKeptGroups.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// Only EXPECT is used here because ASSERT cannot leave a function that returns a value. A failed
// write is recorded with the writer's message, and the test goes on with whatever content was
// produced.
std::string save(AcDbDatabase* db) {
    std::string content;
    std::wstring error;
    EXPECT_EQ(dxfWriteDrawing(db, content, error), Acad::eOk) << hostNarrow(error);
    return content;
}

// The record of the given type that holds the handle, as its lines.
std::string recordText(const std::string& file, const std::string& type, const std::string& handle) {
    // Each round starts at the next record of the type. The step of four passes the "  0\n" just
    // matched, so the same record is not found again. An empty string means that no record of the
    // type holds the handle.
    for (size_t pos = 0;; pos += 4) {
        pos = file.find("  0\n" + type + "\n", pos);
        if (pos == std::string::npos) return std::string();
        // The search starts past the record's own "  0\n" and stops at the line break before the
        // next one. The +1 below keeps that line break, so the text ends with its last value's
        // line end and can be compared whole with the records in the tests. The last record of a
        // file runs to the file's end.
        size_t end = file.find("\n  0\n", pos + 4);
        std::string rec = file.substr(pos, end == std::string::npos ? std::string::npos : end + 1 - pos);
        // The line breaks on both sides make this an exact match of a whole group 5 line: handle
        // A0 does not match A01, nor a 330 or 347 that names A0.
        if (rec.find("\n  5\n" + handle + "\n") != std::string::npos) return rec;
    }
}

class DxfKeptGroupsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The true argument builds a default drawing, so model space and the symbol tables exist
        // before their handles are asked for. The base class sets up the host first, and TearDown
        // undoes this in reverse.
        base = new AcDbDatabase(true);
        modelSpace = hostNarrow(hexOf(base->modelSpaceId()));
    }
    void TearDown() override {
        delete base;
        // Databases returned by open() belong to the fixture, so a test must not delete them.
        // Object pointers opened in a test body are closed when the body ends, before this runs.
        for (AcDbDatabase* db : opened) delete db;
        HostFixture::TearDown();
    }
    static std::wstring hexOf(AcDbObjectId id) {
        // A handle has at most 16 hex digits, so 20 characters hold it with its terminating zero.
        ACHAR hex[20];
        id.handle().getIntoAsciiBuffer(hex, 20);
        return hex;
    }
    // A new drawing of the host with these records in a section.
    std::string drawingWith(const std::string& records, const std::string& section = "ENTITIES") {
        // The text comes from a fresh save of base, so handles taken from base, such as
        // modelSpace, are valid owners in the records inserted here.
        std::string file = save(base);
        size_t at = file.find("  2\n" + section + "\n");
        EXPECT_NE(at, std::string::npos);
        // The offset is the length of the matched text: four characters for "  2\n", the name, and
        // one line break, which makes 13 for ENTITIES. The records therefore come first in the
        // section, ahead of what the host wrote there.
        return file.insert(at + section.size() + 5, records);
    }
    AcDbDatabase* open(const std::string& file, DxfReadResult& result) {
        EXPECT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
        // The database is taken over even if the read reported an error, so that it is freed in
        // either case. Callers have to check the returned pointer for null.
        if (result.db) opened.push_back(result.db);
        return result.db;
    }
    // Opens the file, saves it, opens and saves that again: both saves are the same.
    std::string openAndSave(const std::string& file, DxfReadResult& result) {
        AcDbDatabase* db = open(file, result);
        if (!db) return std::string();
        std::string saved = save(db);
        DxfReadResult again;
        AcDbDatabase* db2 = open(saved, again);
        // If the second open fails, an empty string is compared with the first save and the test
        // fails here. The warnings of the second open stay in the local result; a caller sees only
        // those of the first.
        EXPECT_EQ(db2 ? save(db2) : std::string(), saved) << "a second save differs";
        return saved;
    }
    AcDbDatabase* base = nullptr;
    std::vector<AcDbDatabase*> opened;
    std::string modelSpace;
};

struct PlaceCase {
    const char* what;
    std::string record;    // as another program wrote it (with @MS for model space)
    std::string expected;  // as the host writes it back (empty: as read)
};

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The position moves past the inserted text, so a replacement that contains the searched text
    // is not replaced again and the loop ends.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

}  // namespace

TEST_F(DxfKeptGroupsTest, GroupsTheClassDoesNotHoldComeBackWhereTheyStood) {
    // A record with markers has to come back exactly as read, so its numbers and padding are
    // already in the form the writer uses. Only the line without markers has a different expected
    // text: its 39 is read before the start point, but comes back after the class's own last
    // group, 31, with both markers written in.
    const PlaceCase cases[] = {
        {"thickness, transparency, plot style, material and extrusion of a line",
         "  0\nLINE\n  5\nA0\n330\n@MS\n100\nAcDbEntity\n  8\n0\n347\nB0\n440\n33554496\n390\nB1\n100\nAcDbLine\n"
         " 39\n2.5\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n210\n0.0\n220\n0.0\n230\n-1.0\n",
         ""},
        {"a circle's thickness before its centre",
         "  0\nCIRCLE\n  5\nA1\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 39\n1.25\n 10\n1.0\n 20\n2.0\n"
         " 30\n0.0\n 40\n2.5\n210\n0.0\n220\n0.0\n230\n1.0\n",
         ""},
        {"another program's subclass stays whole before the next marker",
         "  0\nLINE\n  5\nA2\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbFremd\n  1\nx\n 40\n7.5\n100\nAcDbLine\n"
         " 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n",
         ""},
        {"another program's subclass after the class's last one",
         "  0\nLINE\n  5\nA6\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
         " 11\n3.0\n 21\n4.0\n 31\n0.0\n100\nAcDbFremd\n  1\nx\n",
         ""},
        {"an application's group before the owner",
         "  0\nLINE\n  5\nA3\n102\n{QBX_APP\n  1\nnote\n102\n}\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
         " 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n",
         ""},
        {"a record without markers keeps them at the end of its last subclass",
         "  0\nLINE\n  5\nA4\n330\n@MS\n  8\n0\n 39\n2.5\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n",
         "  0\nLINE\n  5\nA4\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
         " 11\n3.0\n 21\n4.0\n 31\n0.0\n 39\n2.5\n"},
        {"flags and groups of a lightweight polyline and its constant width",
         "  0\nLWPOLYLINE\n  5\nA5\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n2\n 70\n129\n 43\n0.5\n"
         " 39\n3.0\n 10\n0.0\n 20\n0.0\n 40\n0.5\n 41\n0.5\n 10\n1.0\n 20\n0.0\n 40\n0.5\n 41\n0.5\n210\n0.0\n220\n0.0\n"
         "230\n1.0\n",
         ""},
        {"a text with its second marker and nothing to keep",
         "  0\nTEXT\n  5\nA7\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n40.0\n 20\n0.0\n 30\n0.0\n"
         " 40\n2.5\n  1\nText 4\n 50\n30.0\n  7\nStandard\n210\n0.0\n220\n0.0\n230\n1.0\n100\nAcDbText\n",
         ""},
        {"a text's group after its second marker",
         "  0\nTEXT\n  5\nA8\n330\n@MS\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n40.0\n 20\n0.0\n 30\n0.0\n"
         " 40\n2.5\n  1\nText 4\n 50\n30.0\n  7\nStandard\n210\n0.0\n220\n0.0\n230\n1.0\n100\nAcDbText\n"
         " 39\n1.5\n",
         ""},
    };
    std::string records;
    // All cases share one drawing, so each needs a handle of its own. This also shows that the
    // groups kept for one record do not end up on another.
    for (const PlaceCase& c : cases) records += c.record;
    replaceAll(records, "@MS", modelSpace);
    DxfReadResult result;
    std::string saved = openAndSave(drawingWith(records), result);
    // Whatever was kept must not be reported as well, so a single warning of any kind fails the
    // test.
    for (const std::wstring& w : result.warnings) ADD_FAILURE() << hostNarrow(w);
    for (const PlaceCase& c : cases) {
        std::string want = c.expected.empty() ? c.record : c.expected;
        replaceAll(want, "@MS", modelSpace);
        // Type and handle are cut from the wanted text itself. For "  0\nLINE\n  5\nA0\n" the type
        // runs from offset 4 to the line break at 8, and the handle starts at 8 + 5 = 13. Exactly
        // two characters are taken, so a new case needs a two-digit handle.
        std::string type = want.substr(4, want.find('\n', 4) - 4);
        std::string handle = want.substr(want.find("\n  5\n") + 5, 2);
        // The whole record is compared, so a group that is missing, doubled or moved fails as
        // surely as a changed value.
        EXPECT_EQ(recordText(saved, type, handle), want) << c.what;
    }
}

TEST_F(DxfKeptGroupsTest, TableRecordsKeepTheirFlagsAndLinks) {
    // A layer frozen, referenced (64) and with plot style and material; a
    // linetype whose dash shows a text (74 and the groups after it).
    std::string file = drawingWith(
        "  0\nLAYER\n  5\nC0\n330\n@LT\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nROHR\n 70\n65\n"
        " 62\n3\n  6\nContinuous\n370\n-3\n390\nF0\n347\nF1\n"
        "  0\nLTYPE\n  5\nC1\n330\n@TT\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nGAS\n 70\n0\n"
        "  3\nGas -- GAS --\n 72\n65\n 73\n2\n 40\n0.95\n 49\n0.5\n 74\n0\n 49\n-0.2\n 74\n2\n 75\n0\n340\nD\n"
        " 46\n0.1\n 50\n0.0\n 44\n-0.1\n 45\n-0.05\n  9\nGAS\n",
        "TABLES");
    // The records go into the tables of their kinds.
    DxfReadResult probe;
    // The table handles are read from a drawing opened from a save of base, the same source the
    // text in file was built on. They can be filled in afterwards because the records carry the
    // placeholders @LT and @TT.
    AcDbDatabase* db = open(save(base), probe);
    ASSERT_NE(db, nullptr);
    replaceAll(file, "@LT", hostNarrow(hexOf(db->layerTableId())));
    replaceAll(file, "@TT", hostNarrow(hexOf(db->linetypeTableId())));
    DxfReadResult result;
    std::string saved = openAndSave(file, result);
    std::string layer = recordText(saved, "LAYER", "C0");
    EXPECT_NE(layer.find(" 70\n65\n"), std::string::npos) << layer;
    // The three groups are sought as one run: the kept 390 and 347 must follow the lineweight
    // directly and in the order they were read.
    EXPECT_NE(layer.find("370\n-3\n390\nF0\n347\nF1\n"), std::string::npos) << layer;
    std::string linetype = recordText(saved, "LTYPE", "C1");
    // The text begins at the second dash's own 49, so the groups from 74 on must stay with that
    // dash. Gathered at the end of the record without their dash, they would not match.
    EXPECT_NE(linetype.find(" 49\n-0.2\n 74\n2\n 75\n0\n340\nD\n 46\n0.1\n 50\n0.0\n 44\n-0.1\n 45\n-0.05\n  9\nGAS\n"),
              std::string::npos)
        << linetype;
}

TEST_F(DxfKeptGroupsTest, AReferenceAmongKeptGroupsFollowsARecordThatTookANewHandle) {
    // The second layer's handle is taken by the first: it gets a new one, and
    // the line's kept 347 that names it names the new handle.
    std::string file = drawingWith(
        "  0\nLAYER\n  5\nC0\n330\n@LT\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nL1\n 70\n0\n 62\n7\n"
        "  0\nLAYER\n  5\nC0\n330\n@LT\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nL2\n 70\n0\n 62\n7\n",
        "TABLES");
    size_t at = file.find("  2\nENTITIES\n");
    // The offset 13 is the length of "  2\nENTITIES\n". The line goes in before the placeholders
    // are replaced below, so its @MS is filled in together with the layers' @LT.
    file.insert(at + 13, "  0\nLINE\n  5\nA0\n330\n@MS\n100\nAcDbEntity\n  8\n0\n347\nC0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n"
                         " 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n");
    DxfReadResult probe;
    AcDbDatabase* first = open(save(base), probe);
    ASSERT_NE(first, nullptr);
    replaceAll(file, "@LT", hostNarrow(hexOf(first->layerTableId())));
    replaceAll(file, "@MS", modelSpace);
    DxfReadResult result;
    AcDbDatabase* db = open(file, result);
    ASSERT_NE(db, nullptr);
    AcDbObjectId l2;
    {
        // The inner scope closes the layer table before the drawing is saved.
        AcDbObjectPointer<AcDbLayerTable> layers(db->layerTableId(), AcDb::kForRead);
        ASSERT_EQ(layers->getAt(L"L2", l2), Acad::eOk);
    }
    // Without this check the test could pass with nothing translated: if L2 still had C0, a 347
    // written back unchanged would match too. As L1 holds C0, an untranslated 347 would point at
    // the wrong layer.
    ASSERT_NE(hexOf(l2), L"C0");
    std::string line = recordText(save(db), "LINE", "A0");
    EXPECT_NE(line.find("347\n" + hostNarrow(hexOf(l2)) + "\n"), std::string::npos) << line;
}

TEST_F(DxfKeptGroupsTest, CopiesCarryTheKeptGroupsAndDamagedBytesAreRefused) {
    std::string file = drawingWith("  0\nLINE\n  5\nA0\n330\n" + modelSpace +
                                   "\n100\nAcDbEntity\n  8\n0\n440\n33554496\n100\nAcDbLine\n 39\n2.5\n 10\n0.0\n 20\n0.0\n"
                                   " 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n");
    DxfReadResult result;
    AcDbDatabase* db = open(file, result);
    ASSERT_NE(db, nullptr);
    AcDbObjectId id;
    // With false as second argument the lookup does not create an id for an unknown handle, so a
    // line that was lost in reading fails here.
    ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(L"A0")), Acad::eOk);
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    const DxfKeptGroups* kept = dxfKeptGroupsOf(line.object());
    ASSERT_NE(kept, nullptr);
    // The clone is not added to a database, so the test owns it and deletes it below.
    AcDbLine* copy = AcDbLine::cast(line->clone());
    ASSERT_NE(copy, nullptr);
    const DxfKeptGroups* copied = dxfKeptGroupsOf(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->bytes(), kept->bytes());
    // A kept group is asked for by its subclass marker together with its code: the thickness lies
    // under AcDbLine, the transparency under AcDbEntity.
    EXPECT_TRUE(copied->has(L"AcDbLine", 39));
    EXPECT_TRUE(copied->has(L"AcDbEntity", 440));
    delete copy;
    // Bytes cut inside their last item (the thickness: code, kind, eight
    // bytes), or with a marker no registration has, are refused whole.
    std::vector<uint8_t> bytes = kept->bytes();
    ASSERT_GT(bytes.size(), 11u);
    // The last item takes eleven bytes, so these cuts leave between one and ten of them. A cut of
    // all eleven is not tried, because it would end on the boundary between two items and not
    // inside one.
    for (size_t cut = bytes.size() - 10; cut < bytes.size(); ++cut) {
        DxfKeptGroups damaged;
        EXPECT_FALSE(damaged.assign(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut))))
            << "cut at " << cut;
        // Refused whole also means that the intact items before the cut are not left behind in the
        // object.
        EXPECT_TRUE(damaged.empty());
    }
    std::vector<uint8_t> unknown = bytes;
    // Only the first two bytes change and the length stays right, so the refusal comes from the
    // marker and not from a cut.
    unknown[0] = 0xF0;
    unknown[1] = 0x7F;
    DxfKeptGroups refused;
    EXPECT_FALSE(refused.assign(unknown));
}

TEST_F(DxfKeptGroupsTest, ExternalReferencesAndAnonymousBlocksKeepTheirFlagsAndPaths) {
    {
        // The block table is open for writing only within this scope, and is closed again before
        // base is saved.
        AcDbObjectPointer<AcDbBlockTable> blocks(base->blockTableId(), AcDb::kForWrite);
        const struct {
            const ACHAR* name;
            Adesk::Int16 flags;
            const ACHAR* path;
        } made[] = {{L"GRUNDRISS", 4 | 16, L"plaene/grundriss.dxf"}, {L"REGAL", 8 | 16, L"../regal.dxf"},
                    {L"*U1", 1, L""}, {L"MARKE", 2, L""}};
        for (const auto& m : made) {
            AcDbBlockTableRecord* b = new AcDbBlockTableRecord();
            ASSERT_EQ(b->setName(m.name), Acad::eOk);
            b->hostSetBlockFlags(m.flags);
            b->setPathName(m.path);
            ASSERT_EQ(blocks->add(b), Acad::eOk);
            // A record stays open after it is added, so it has to be closed here before the
            // drawing is saved.
            b->close();
        }
    }
    // Another program's description of a block (group 4) comes back too.
    std::string file = save(base);
    size_t at = file.find("  1\nplaene/grundriss.dxf\n");
    ASSERT_NE(at, std::string::npos);
    // The offset 25 is the four characters of "  1\n", the 20 of the path and its line break, so
    // group 4 lands directly after the path.
    file.insert(at + 25, "  4\nder Grundriss\n");
    DxfReadResult result;
    std::string saved = openAndSave(file, result);
    int said = 0;
    for (const std::wstring& w : result.warnings)
        if (w.find(L"external references are kept") != std::wstring::npos) ++said;
    // Two of the four blocks are external references, yet the message may come only once for the
    // drawing.
    EXPECT_EQ(said, 1);
    AcDbObjectPointer<AcDbBlockTable> blocks(result.db->blockTableId(), AcDb::kForRead);
    AcDbBlockTableRecord* xref = nullptr;
    ASSERT_EQ(blocks->getAt(L"GRUNDRISS", xref, AcDb::kForRead), Acad::eOk);
    const ACHAR* path = nullptr;
    // The path is compared while the record is still open. The record was opened by getAt and must
    // be closed by hand, unlike the table, whose pointer object closes it.
    xref->pathName(path);
    EXPECT_TRUE(xref->isFromExternalReference());
    EXPECT_FALSE(xref->isFromOverlayReference());
    EXPECT_STREQ(path, L"plaene/grundriss.dxf");
    xref->close();
    // The flags 4 | 16 are written as 20, and 8 | 16 below as 24. The description has to follow
    // the path directly, where it was inserted above.
    EXPECT_NE(saved.find("  2\nGRUNDRISS\n 70\n20\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nGRUNDRISS\n  1\n"
                         "plaene/grundriss.dxf\n  4\nder Grundriss\n"),
              std::string::npos);
    EXPECT_NE(saved.find("  2\nREGAL\n 70\n24\n"), std::string::npos);
    EXPECT_NE(saved.find("  2\n*U1\n 70\n1\n"), std::string::npos);
    EXPECT_NE(saved.find("  2\nMARKE\n 70\n2\n"), std::string::npos);
}

TEST_F(DxfKeptGroupsTest, WhatTheHostCannotKeepIsReportedOnceWithACountPerKind) {
    std::string file = drawingWith("  0\nLINE\n  5\nA0\n102\n{ACAD_REACTORS\n330\nD0\n330\nD1\n102\n}\n330\n" + modelSpace +
                                   "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n"
                                   " 21\n1.0\n 31\n0.0\n");
    // The section is put in whole, with its own ENDSEC, just before the OBJECTS section, so the
    // sections around it stay intact.
    file.insert(file.find("  0\nSECTION\n  2\nOBJECTS\n"), "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n1\n310\nAB\n  0\nENDSEC\n");
    DxfReadResult result;
    ASSERT_NE(open(file, result), nullptr);
    std::vector<std::wstring> reports;
    // Searching backwards from position 0 can match only at the start, so this picks the messages
    // that begin with the prefix. Other warnings are allowed here.
    for (const std::wstring& w : result.warnings)
        if (w.rfind(L"not kept on saving: ", 0) == 0) reports.push_back(w);
    ASSERT_EQ(reports.size(), 1u);
    // The count is of the references, not of the group that encloses them: D0 and D1 make two,
    // while the 102 lines add nothing. Both kinds share one message.
    EXPECT_EQ(reports[0], L"not kept on saving: 2 persistent reactors, 1 THUMBNAILIMAGE section");
}

// The answer for a marker is remembered, also when no class registered it:
// a class that registers after it was asked is then known by it, and a text
// at an address that held another is not taken for the other.
TEST(DxfHeldCodes, AClassRegisteredAfterItWasAskedForIsKnownByItsText) {
    const std::wstring late = L"ZarnTestLateSubclass";
    // Both ways of asking, by the address of a text and by the text itself, are used before the
    // registration, so each has had the chance to remember a null answer.
    EXPECT_EQ(dxfHeldCodesOfClass(late.c_str()), nullptr);
    EXPECT_EQ(dxfHeldCodesOf(late), nullptr);
    // The string is declared before the registration, so the characters handed to it outlive it.
    DxfSubclassGroups registration(late.c_str(), {40, 41});
    const DxfHeldCodes* held = dxfHeldCodesOfClass(late.c_str());
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->holds(40));
    EXPECT_FALSE(held->holds(42));
    // Asked by text, the answer is the very same object, not merely an equal one.
    EXPECT_EQ(dxfHeldCodesOf(late), held);

    // One address now holds three texts in turn: the registered name, an unknown one and the
    // registered name again. An answer remembered for the address alone would be wrong at the
    // second or the third step.
    ACHAR buffer[32];
    std::wcscpy(buffer, late.c_str());
    EXPECT_EQ(dxfHeldCodesOfClass(buffer), held);
    std::wcscpy(buffer, L"ZarnTestNoSuchSubclass");
    EXPECT_EQ(dxfHeldCodesOfClass(buffer), nullptr);
    std::wcscpy(buffer, late.c_str());
    EXPECT_EQ(dxfHeldCodesOfClass(buffer), held);
}
