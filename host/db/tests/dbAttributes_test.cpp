// Block references with attributes and attribute definitions read from
// another program's drawing: one entity with its attributes, moved, copied,
// erased and undone whole, drawn with them, and saved as read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfRawRecord.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "gi/gihostdraw.h"
#include "gi/girecorder.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// As ezdxf writes it: a block with a circle and two attribute definitions,
// and a reference to it with both attributes (the second one invisible,
// the first with extended data), whose ATTRIB records name model space as
// their owner.
const char* const kAttributedDrawing =
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  8\n0\n  2\nSYM\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    "  0\nCIRCLE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n"
    "  0\nATTDEF\n  5\n33\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n1.0\n 20\n0.0\n 30\n0.0\n 40\n0.5\n  1\n\n"
    "100\nAcDbAttributeDefinition\n280\n0\n  3\nName?\n  2\nNAME\n 70\n0\n"
    "  0\nATTDEF\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n1.0\n 20\n-1.0\n 30\n0.0\n 40\n0.5\n  1\n\n"
    "100\nAcDbAttributeDefinition\n280\n0\n  3\n\n  2\nNUM\n 70\n1\n 73\n4\n"
    "  0\nENDBLK\n  8\n0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nINSERT\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSYM\n"
    " 10\n10.0\n 20\n10.0\n 30\n0.0\n"
    "  0\nATTRIB\n  5\n37\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n11.0\n 20\n10.0\n 30\n0.0\n"
    " 40\n0.5\n  1\nPump\n100\nAcDbAttribute\n280\n0\n  2\nNAME\n 70\n0\n 74\n2\n"
    "1001\nZARN\n1000\nkept\n"
    "  0\nATTRIB\n  5\n38\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n11.0\n 20\n9.0\n 30\n0.0\n"
    " 40\n0.5\n  1\n7\n100\nAcDbAttribute\n280\n0\n  2\nNUM\n 70\n1\n 73\n4\n"
    "  0\nSEQEND\n  5\n39\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

class AttributeTest : public DbFixture {
protected:
    AcDbObjectId reference(const wchar_t* handle = L"35") {
        AcDbObjectId id;
        db()->getAcDbObjectId(id, false, AcDbHandle(handle));
        return id;
    }
    // Each attribute of the reference: its owner, tag, text and position.
    struct Seen {
        AcDbObjectId id, owner;
        std::wstring tag, text;
        AcGePoint3d position;
        bool erased = false;
    };
    static std::vector<Seen> attributesOf(AcDbObjectId refId) {
        std::vector<Seen> out;
        AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForRead, true);
        if (ref.openStatus() != Acad::eOk) return out;
        AcDbObjectIterator* it = ref->attributeIterator();
        for (; !it->done(); it->step()) {
            AcDbObjectPointer<AcDbAttribute> a(it->objectId(), AcDb::kForRead, true);
            if (a.openStatus() != Acad::eOk) continue;
            out.push_back({a->objectId(), a->ownerId(), a->tagText(), a->textStringConst(), a->position(),
                           a->isErased()});
        }
        delete it;
        return out;
    }
    // The handles of model space's entities, in order.
    std::vector<AcDbObjectId> modelSpaceIds() {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db()->modelSpaceId(), AcDb::kForRead);
        for (int i = 0; i < ms->hostEntityCount(); ++i)
            if (!ms->hostEntityAt(i).isErased()) ids.push_back(ms->hostEntityAt(i));
        return ids;
    }
    static void run(const wchar_t* command, std::initializer_list<const wchar_t*> answers, int expected = RTNORM) {
        for (const wchar_t* a : answers) hostPushInput(a);
        EXPECT_EQ(hostRunCommand(command), expected) << hostNarrow(command);
    }
};

TEST_F(AttributeTest, AReferenceWithAttributesIsOneEntityAndIsSavedAsRead) {
    openDxfText(kAttributedDrawing);
    EXPECT_EQ(modelSpaceEntities(), 1);
    AcDbObjectId ref = reference();
    ASSERT_EQ(ref.objectClass(), AcDbBlockReference::desc());
    std::vector<Seen> attributes = attributesOf(ref);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].tag, L"NAME");
    EXPECT_EQ(attributes[0].text, L"Pump");
    EXPECT_EQ(attributes[1].tag, L"NUM");
    for (const Seen& a : attributes) EXPECT_EQ(a.owner, ref) << "owned by the reference, whatever the file named";
    {
        AcDbObjectPointer<AcDbAttribute> num(attributes[1].id, AcDb::kForRead);
        EXPECT_TRUE(num->isInvisible());
        EXPECT_EQ(num->fieldLength(), 4);
        AcDbObjectPointer<AcDbAttribute> name(attributes[0].id, AcDb::kForRead);
        EXPECT_EQ(name->verticalMode(), AcDb::kTextVertMid);
        resbuf* x = name->xData(L"ZARN");
        EXPECT_NE(x, nullptr) << "its extended data stay with it";
        acutRelRb(x);
    }

    std::string first = savedDxf();
    EXPECT_EQ(occurrences(first, "  0\nATTDEF\n"), 2u);
    EXPECT_NE(first.find("  3\nName?\n  2\nNAME\n"), std::string::npos);
    size_t insert = first.find("  0\nINSERT\n");
    ASSERT_NE(insert, std::string::npos);
    EXPECT_NE(first.find(" 66\n1\n", insert), std::string::npos) << first.substr(insert, 200);
    // The attributes follow it under their handles, owned by it, then a SEQEND.
    size_t a1 = first.find("  0\nATTRIB\n  5\n37\n330\n35\n", insert);
    size_t a2 = first.find("  0\nATTRIB\n  5\n38\n330\n35\n", insert);
    size_t end = first.find("  0\nSEQEND\n", insert);
    EXPECT_TRUE(a1 != std::string::npos && a2 != std::string::npos && end != std::string::npos &&
                a1 < a2 && a2 < end)
        << first.substr(insert, 1200);
    EXPECT_NE(first.find("  2\nNUM\n 70\n1\n 73\n4\n", insert), std::string::npos);
    EXPECT_NE(first.find("1000\nkept\n", insert), std::string::npos);

    // What it saved opens as the same drawing and saves the same file.
    openDxfText(first);
    EXPECT_EQ(modelSpaceEntities(), 1);
    EXPECT_EQ(attributesOf(reference()).size(), 2u);
    EXPECT_EQ(savedDxf(), first);
}

TEST_F(AttributeTest, MoveCopyEraseAndUndoTakeTheAttributesAlong) {
    openDxfText(kAttributedDrawing);
    const AcDbObjectId ref = reference();
    run(L"MOVE", {L"35", L"", L"0,0", L"5,1"});
    std::vector<Seen> moved = attributesOf(ref);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_TRUE(moved[0].position.isEqualTo(AcGePoint3d(16, 11, 0))) << moved[0].position.x;
    EXPECT_TRUE(moved[1].position.isEqualTo(AcGePoint3d(16, 10, 0)));

    // The copy is movable, so it is copied: its own attributes, owned by it, moved with it.
    run(L"COPY", {L"35", L"", L"0,0", L"0,20"});
    EXPECT_EQ(transcript().find(L"cannot be moved"), std::wstring::npos) << hostNarrow(transcript());
    std::vector<AcDbObjectId> refs = modelSpaceIds();
    ASSERT_EQ(refs.size(), 2u);
    std::vector<Seen> copied = attributesOf(refs[1]);
    ASSERT_EQ(copied.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copied[i].id, moved[i].id);
        EXPECT_EQ(copied[i].owner, refs[1]);
        EXPECT_EQ(copied[i].text, moved[i].text);
        EXPECT_TRUE(copied[i].position.isEqualTo(moved[i].position + AcGeVector3d(0, 20, 0)));
    }
    EXPECT_TRUE(attributesOf(ref)[0].position.isEqualTo(moved[0].position)) << "the source stays";
    EXPECT_EQ(occurrences(savedDxf(), "  0\nATTRIB\n"), 4u);

    // Erased, a reference takes its attributes along; the file holds none of them.
    run(L"ERASE", {L"35", L""});
    for (const Seen& a : attributesOf(ref)) EXPECT_TRUE(a.erased);
    std::string afterErase = savedDxf();
    EXPECT_EQ(occurrences(afterErase, "  0\nATTRIB\n"), 2u);
    EXPECT_EQ(occurrences(afterErase, "  0\nSEQEND\n"), 1u);

    // Each UNDO takes one command back, the attributes with their reference.
    run(L"UNDO", {L"1"});
    for (const Seen& a : attributesOf(ref)) EXPECT_FALSE(a.erased);
    run(L"UNDO", {L"1"});
    EXPECT_EQ(modelSpaceIds().size(), 1u);
    EXPECT_EQ(occurrences(savedDxf(), "  0\nATTRIB\n"), 2u);
    run(L"UNDO", {L"1"});
    std::vector<Seen> back = attributesOf(ref);
    EXPECT_TRUE(back[0].position.isEqualTo(AcGePoint3d(11, 10, 0)));
    EXPECT_TRUE(back[1].position.isEqualTo(AcGePoint3d(11, 9, 0)));
}

// The reference shows its block (without the attribute definitions) and its
// visible attributes; a definition on its own shows its tag.
TEST_F(AttributeTest, AReferenceDrawsItsBlockAndItsVisibleAttributes) {
    openDxfText(kAttributedDrawing);
    auto textsOf = [](AcDbObjectId id) {
        std::vector<std::wstring> texts;
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        GiRecorder recorder;
        hostDrawEntity(ent.object(), recorder);
        int circles = 0;
        for (const GiCall& c : recorder.calls()) {
            if (c.kind == GiCallKind::kText) texts.push_back(c.text);
            if (c.kind == GiCallKind::kCircle) ++circles;
        }
        texts.push_back(L"circles " + std::to_wstring(circles));
        return texts;
    };
    EXPECT_EQ(textsOf(reference()), (std::vector<std::wstring>{L"Pump", L"circles 1"}));
    AcDbObjectId def;
    db()->getAcDbObjectId(def, false, AcDbHandle(L"33"));
    EXPECT_EQ(textsOf(def), (std::vector<std::wstring>{L"NAME", L"circles 0"}));
}

}  // namespace

namespace {
// INSERT of a drawing file copies its model space into a block of this
// drawing (a wblock clone): the reference there comes with clones of its
// attributes, owned by it and in this drawing, on its layer by name.
TEST_F(AttributeTest, AReferenceInsertedFromAFileBringsItsAttributes) {
    const std::string path = scratchDir() + "/Pump.dxf";
    std::string file = kAttributedDrawing;
    const std::string layer = "  8\n0\n100\nAcDbText\n 10\n11.0\n 20\n10.0";
    file.replace(file.find(layer), 5, "  8\nPIPES");
    std::ofstream(path, std::ios::binary) << file;
    ASSERT_EQ(runCommand(L"INSERT", {hostWiden(path), L"0,0", L"", L"", L""}), RTNORM) << hostNarrow(transcript());
    AcDbObjectId block;
    {
        AcDbObjectPointer<AcDbBlockTable> table(db()->blockTableId(), AcDb::kForRead);
        ASSERT_EQ(table->getAt(L"Pump", block), Acad::eOk);
    }
    AcDbObjectId ref;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> pump(block, AcDb::kForRead);
        ASSERT_EQ(pump->hostEntityCount(), 1);
        ref = pump->hostEntityAt(0);
    }
    std::vector<Seen> attributes = attributesOf(ref);
    ASSERT_EQ(attributes.size(), 2u);
    for (const Seen& a : attributes) {
        EXPECT_EQ(a.id.database(), db());
        EXPECT_EQ(a.owner, ref);
    }
    EXPECT_EQ(attributes[0].text, L"Pump");
    AcDbObjectPointer<AcDbAttribute> name(attributes[0].id, AcDb::kForRead);
    EXPECT_STREQ(name->layer(), L"PIPES");
    EXPECT_EQ(name->layerId().database(), db());
}
}  // namespace
