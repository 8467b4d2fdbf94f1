// The copy and update reactors with the module loaded, driven through the
// host's COPY, MIRROR and GRIP_STRETCH as a user drives them.
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbidmap.h"
#include "db/dbtext.h"
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "graphic/core/zarnModelSpace.h"
#include "graphic/parts/zarnPartClasses.h"
#include "graphic/recess/recessTexts.h"
#include "graphicModuleFixture.h"

namespace {

const ACHAR* const kApp = L"QBX_TMP";

class Reactors : public GraphicModule {
protected:
    static AcDbObjectId addText(const ACHAR* text) {
        AcDbObjectId id;
        appendToModelSpace(new AcDbText(AcGePoint3d(1, 1, 0), text), id);
        return id;
    }
    // A part whose "Besch" list holds the given texts.
    AcDbObjectId addPart(const std::vector<std::wstring>& besch) {
        // The list alternates between the handle of a text and its role, such as L"T1". Index 0
        // appends, so the given order is kept.
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(L"XRE");
        for (const std::wstring& t : besch) part->insertDataItem(kApp, L"Besch", 0, 1000, nullptr, 0, t.c_str());
        AcDbObjectId id;
        appendToModelSpace(part, id);
        return id;
    }
    std::vector<std::wstring> beschOf(AcDbObjectId id) {
        clZarnRootGraphic4* part = openPart(id, AcDb::kForWrite);
        // A text that no list contains makes the comparison fail with a readable message where a
        // null part would crash.
        if (!part) return {L"<no part>"};
        // The texts are copied out while the part is open, since its array must not be used after
        // the close.
        std::vector<std::wstring> texts(part->beschArray().begin(), part->beschArray().end());
        part->close();
        return texts;
    }
    // The copies of the given entities by COPY, in selection order.
    std::vector<AcDbObjectId> copy(const std::vector<AcDbObjectId>& ids) {
        // The handles select the entities, the empty answer ends the selection, and the two points
        // give a shift of 100 along X.
        std::vector<std::wstring> answers;
        for (const AcDbObjectId& id : ids) answers.push_back(handleOf(id));
        answers.insert(answers.end(), {L"", L"0,0,0", L"100,0,0"});
        EXPECT_EQ(runCommand(L"COPY", answers), RTNORM) << hostNarrow(transcript());
        // This relies on the copies being the last entities added to model space, in the order of
        // selection.
        return newest(ids.size());
    }
    // The last n entities of model space, oldest first.
    static std::vector<AcDbObjectId> newest(size_t n) {
        std::vector<AcDbObjectId> all;
        ads_name name, next;
        // A null name asks for the first entity. An empty drawing gives an empty list.
        if (acdbEntNext(nullptr, name) != RTNORM) return all;
        for (;;) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            all.push_back(id);
            if (acdbEntNext(name, next) != RTNORM) break;
            // ads_name is an array and cannot be assigned, so its two elements are copied one by
            // one.
            name[0] = next[0];
            name[1] = next[1];
        }
        // With fewer than n entities the list is simply shorter, which is why callers check its
        // size before they index it.
        return std::vector<AcDbObjectId>(all.end() - static_cast<long>(std::min(n, all.size())), all.end());
    }
};

TEST_F(Reactors, CopiedPartNamesTheTextsCopiedWithIt) {
    const AcDbObjectId t1 = addText(L"A = 0.02 m2"), t2 = addText(L"V = 0.01 m3");
    const std::vector<std::wstring> source = {handleOf(t1), L"T1", handleOf(t2), L"T2"};
    const AcDbObjectId part = addPart(source);
    // The part is selected first, so copies[0] is the new part and the two others are the new
    // texts. Its handles must change to those texts while the roles and the source part stay as
    // they were.
    const std::vector<AcDbObjectId> copies = copy({part, t1, t2});
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(beschOf(copies[0]),
              (std::vector<std::wstring>{handleOf(copies[1]), L"T1", handleOf(copies[2]), L"T2"}));
    EXPECT_EQ(beschOf(part), source);
}

TEST_F(Reactors, PartCopiedAloneKeepsTheRolesWithoutHandles) {
    const AcDbObjectId t1 = addText(L"A"), t2 = addText(L"B");
    struct Case {
        const char* name;
        std::vector<std::wstring> besch, copied;
    };
    // The texts are not selected, so the new part has no copy to name. Its handles become empty,
    // but each role keeps its place in its pair.
    const Case cases[] = {
        {"pairs", {handleOf(t1), L"T1", handleOf(t2), L"T2"}, {L"", L"T1", L"", L"T2"}},
        // A trailing text without its partner is left out.
        {"odd_list", {handleOf(t1), L"T1", handleOf(t2)}, {L"", L"T1"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        const AcDbObjectId part = addPart(c.besch);
        const std::vector<AcDbObjectId> copies = copy({part});
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(beschOf(copies[0]), c.copied) << c.name;
        EXPECT_EQ(beschOf(part), c.besch) << c.name;
    }
}

TEST_F(Reactors, TwoPartsCopiedTogetherEachKeepTheirOwnPairs) {
    const AcDbObjectId t1 = addText(L"A"), t2 = addText(L"B");
    // The first list has an unpaired end: it must not shift the second part's pairs.
    const AcDbObjectId p1 = addPart({handleOf(t1), L"T1", L"dangling"});
    const AcDbObjectId p2 = addPart({handleOf(t2), L"T2"});
    const std::vector<AcDbObjectId> copies = copy({p1, p2, t1, t2});
    ASSERT_EQ(copies.size(), 4u);
    // By selection order copies[2] comes from t1 and copies[3] from t2. The unpaired "dangling" is
    // gone from the first copy, and the second pair is complete.
    EXPECT_EQ(beschOf(copies[0]), (std::vector<std::wstring>{handleOf(copies[2]), L"T1"}));
    EXPECT_EQ(beschOf(copies[1]), (std::vector<std::wstring>{handleOf(copies[3]), L"T2"}));
}

TEST_F(Reactors, OnlyACommandNamedCopySwitchesTheRemapOn) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId text = addText(L"A");
    const AcDbObjectId part = addPart({handleOf(text), L"T1"});
    // Clones made from code between the notifications of a command.
    auto cloneDuring = [&](const ACHAR* command) {
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandWillStart(command); });
        AcDbObjectIdArray ids;
        ids.append(part);
        ids.append(text);
        AcDbIdMapping map;
        EXPECT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandEnded(command); });
        return newest(2);
    };
    // The lower-case run has to come first, because after a COPY the remap stays on and would
    // change this clone too. Its list still names the original text.
    std::vector<AcDbObjectId> lower = cloneDuring(L"copy");
    EXPECT_EQ(beschOf(lower[0]), (std::vector<std::wstring>{handleOf(text), L"T1"})) << "watched, not remapped";
    std::vector<AcDbObjectId> upper = cloneDuring(L"COPY");
    EXPECT_EQ(beschOf(upper[0]), (std::vector<std::wstring>{handleOf(upper[1]), L"T1"}));
    // The remap stays on after a COPY: a mirror's clones are remapped too.
    ASSERT_EQ(runCommand(L"MIRROR", {handleOf(part), handleOf(text), L"", L"0,0,0", L"1,0,0", L""}), RTNORM)
        << hostNarrow(transcript());
    std::vector<AcDbObjectId> mirrored = newest(2);
    EXPECT_EQ(beschOf(mirrored[0]), (std::vector<std::wstring>{handleOf(mirrored[1]), L"T1"}));
}

TEST_F(Reactors, CopyOfEntitiesWithoutPartsChangesNothing) {
    const AcDbObjectId t1 = addText(L"A");
    const AcDbObjectId part = addPart({handleOf(t1), L"T1"});
    // Only the text is selected. The part that names it must go on naming the original and not the
    // copy.
    const std::vector<AcDbObjectId> copies = copy({t1});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(beschOf(part), (std::vector<std::wstring>{handleOf(t1), L"T1"}));
}

// Two recess parts whose label line 1 goes to one shared text: after a grip
// stretch the text shows the label of the part updated last.
class UpdateReactor : public Reactors {
protected:
    AcDbObjectId addRecess(double a, double b, AcDbObjectId sharedText) {
        clZarnRootGraphic4* part = newRecessPart(L"XRC", a, b, 250.0, L"OK=1500 FFB", L"allasp1");
        if (!part) return AcDbObjectId();
        zarnKeyedData& data = part->keyedData();
        for (int i = 0; i < 8; ++i) data.grip.append(AcGePoint3d(10.0 * i, 0, 0));
        // Both recesses name the same text under role T1, so each update overwrites the label of
        // the one before.
        data.besch.append(handleOf(sharedText));
        data.besch.append(L"T1");
        AcDbObjectId id;
        appendToModelSpace(part, id);
        return id;
    }
    std::wstring areaOf(AcDbObjectId id) {
        clZarnRootGraphic4* part = openAs<clZarnRootGraphic4>(zarnPartClassOf(L"XRC"), id, AcDb::kForRead);
        if (!part) return L"<no part>";
        // Copied before the close. The string is empty until the part has been updated for the
        // first time, which the tests use as their sign.
        std::wstring area = part->keyedData().beschT[0];
        part->close();
        return area;
    }
    // A grip stretch of no length: each part is opened and told, nothing moves.
    int gripStretch(const std::vector<AcDbObjectId>& ids, bool finish = true) {
        std::vector<std::wstring> answers;
        for (const AcDbObjectId& id : ids) answers.push_back(handleOf(id));
        answers.insert(answers.end(), {L"", L"0", L"", L"0,0,0"});
        // Without the last point the command runs out of answers and ends as cancelled. With it,
        // start and end are the same point, so the shift is zero.
        if (finish) answers.push_back(L"0,0,0");
        return runCommand(L"GRIP_STRETCH", answers);
    }
};

TEST_F(UpdateReactor, GripStretchUpdatesEachPartOnceInTheOrderModified) {
    const AcDbObjectId shared = addText(L"before");
    const AcDbObjectId big = addRecess(1000, 400, shared), small = addRecess(600, 300, shared);
    ASSERT_FALSE(big.isNull());
    // The part selected last is updated last, so the text ends with the label of the big one. Its
    // own area text, checked below, shows that the small one was updated as well.
    ASSERT_EQ(gripStretch({small, big}), RTNORM);
    EXPECT_EQ(textOf(shared), L"AS 1000/400 mm");
    EXPECT_NE(areaOf(small), L"");
    // The same parts in reverse order give the other label. In the order of the drawing, where the
    // big part comes first, both stretches would end with the small one.
    ASSERT_EQ(gripStretch({big, small}), RTNORM);
    EXPECT_EQ(textOf(shared), L"AS 600/300 mm");
}

TEST_F(UpdateReactor, CancelledGripStretchUpdatesNothing) {
    const AcDbObjectId shared = addText(L"before");
    const AcDbObjectId part = addRecess(1000, 400, shared);
    // The parts were already selected when the command broke off, so the untouched label and the
    // empty area show that the update waits for a command that ends normally.
    EXPECT_EQ(gripStretch({part}, false), RTCAN);
    EXPECT_EQ(textOf(shared), L"before");
    EXPECT_EQ(areaOf(part), L"");
    // Other commands do not update either.
    ASSERT_EQ(runCommand(L"MOVE", {handleOf(shared), L"", L"0,0,0", L"1,0,0"}), RTNORM);
    EXPECT_EQ(areaOf(part), L"");
}

}  // namespace
