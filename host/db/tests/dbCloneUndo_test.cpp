// Copies, deep clones, wblock clones, undo and the modification notice.
#include <string>
#include <vector>

#include "db/dbimpl.h"
#include "db/dbundo.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ed/input.h"
#include "ed/sysvar.h"
#include "testEntities.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
// Checks how entities are copied and how changes are taken back, both through direct database
// calls and through commands such as COPY, MIRROR and UNDO. The fixture's helpers put test
// entities into model space and read them back by id, and they close what they open before they
// return. Commands take their answers from a queue, so a test pushes the answers first and then
// runs the command. Reactors record or make changes along the way; they are registered by address,
// so they have to be off the list before they go out of scope.
class CloneUndoTest : public DbFixture {
protected:
    // The fields are set before the entity joins the drawing, so no setter runs on it as a drawing
    // object. From appendEntity on the drawing owns it, which is why callers keep the id and not
    // the pointer.
    AcDbObjectId addPoint(const AcGePoint3d& p, int count, const std::wstring& label) {
        auto* e = new TestPointEntity();
        e->setPosition(p);
        e->setCount(count);
        e->setLabel(label);
        return appendEntity(e);
    }
    // The last constructor argument allows erased entities to be opened as well. A failed open
    // gives (-1, -1, -1), a value no test expects, so it shows up as a failed comparison and not
    // as a null access.
    AcGePoint3d positionOf(AcDbObjectId id) {
        AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForRead, true);
        return e.openStatus() == Acad::eOk ? e->position() : AcGePoint3d(-1, -1, -1);
    }
    // Returns -1 when the entity cannot be opened. The tests compare with positive counts, so a
    // failed open cannot pass for a right answer.
    int countOf(AcDbObjectId id) {
        AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForRead, true);
        return e.openStatus() == Acad::eOk ? e->count() : -1;
    }
};

TEST_F(CloneUndoTest, CloneIsMadeByTheConstructorAndFilledThroughTheCopyFiler) {
    AcDbObjectId id = addPoint(AcGePoint3d(1, 2, 3), 7, L"seven");
    AcDbObjectPointer<TestPointEntity> src(id, AcDb::kForRead);
    // The counter is static and runs on from whatever was constructed earlier, so only the
    // difference across clone() says anything.
    int before = TestPointEntity::constructions;
    TestPointEntity* copy = TestPointEntity::cast(src->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TestPointEntity::constructions, before + 1);
    EXPECT_EQ(copy->lastReadFiler, AcDb::kCopyFiler);
    // A null id shows that the clone belongs to no database. Nobody else will free it, so the test
    // deletes it, and the transformed copy below, itself.
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->count(), 7);
    EXPECT_EQ(copy->label(), L"seven");
    EXPECT_EQ(copy->layerId(), src->layerId());
    // getTransformedCopy hands a new entity back through this pointer. The source at x = 1 shifted
    // by 10 gives a copy at 11, while the source must still read 1.
    AcDbEntity* moved = nullptr;
    ASSERT_EQ(src->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), moved), Acad::eOk);
    EXPECT_DOUBLE_EQ(TestPointEntity::cast(moved)->position().x, 11.0);
    EXPECT_DOUBLE_EQ(src->position().x, 1.0);
    delete moved;
    delete copy;
}

// Records the clone notifications and what the clones hold at the end one.
class CloneRecorder : public AcEditorReactor {
public:
    std::vector<std::string> events;
    // Positions are kept by value, because the clones may move after the notification. The COPY
    // test compares this early position with the final one.
    std::vector<AcGePoint3d> clonePositionsAtEnd;
    void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) override { events.push_back("begin"); }
    void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) override { events.push_back("xlation"); }
    void endDeepClone(AcDbIdMapping& idMap) override {
        events.push_back("end");
        AcDbIdMappingIter it(idMap);
        for (it.start(); !it.done(); it.next()) {
            AcDbIdPair pair;
            it.getMap(pair);
            // The mapping can also hold pairs for objects that were only referred to. Their value
            // is no new object, so opening it for write here would touch something that was not
            // copied.
            if (!pair.isCloned()) continue;
            // Clones are closed by now and can be opened, as the copy reactor does.
            AcDbObjectPointer<TestPointEntity> clone(pair.value(), AcDb::kForWrite);
            // The typed pointer opens only a TestPointEntity; a clone of another class fails to
            // open and is left out without an error.
            if (clone.openStatus() == Acad::eOk) clonePositionsAtEnd.push_back(clone->position());
        }
    }
};

class CloneWithReactor : public CloneUndoTest {
protected:
    // The base fixture is set up before the recorder is added, and torn down after it is removed,
    // so the recorder is attached only while the fixture stands.
    void SetUp() override {
        CloneUndoTest::SetUp();
        acedEditor->addReactor(&recorder);
    }
    void TearDown() override {
        // The editor holds a bare pointer to the member, so it must be taken off before the test
        // object is destroyed.
        acedEditor->removeReactor(&recorder);
        CloneUndoTest::TearDown();
    }
    CloneRecorder recorder;
};

TEST_F(CloneWithReactor, DeepCloneFillsTheMappingAndNotifiesInOrder) {
    AcDbObjectId a = addPoint(AcGePoint3d(1, 0, 0), 1, L"a");
    AcDbObjectId b = addPoint(AcGePoint3d(2, 0, 0), 2, L"b");
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    AcDbIdMapping idMap;
    int before = TestPointEntity::constructions;
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), idMap), Acad::eOk);
    // Two sources give exactly two constructor calls. A higher number would mean that the deep
    // clone builds temporary objects as well.
    EXPECT_EQ(TestPointEntity::constructions, before + 2);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "xlation", "end"}));
    // compute() searches by the key already in the pair and fills in the value and the flags. The
    // null id and false are just placeholders for those results.
    AcDbIdPair pair(b, AcDbObjectId(), false);
    ASSERT_TRUE(idMap.compute(pair));
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    EXPECT_NE(pair.value(), b);
    EXPECT_EQ(countOf(pair.value()), 2);
    AcDbDatabase* orig = nullptr;
    idMap.origDb(orig);
    EXPECT_EQ(orig, db());
    // Two sources plus two clones. The clones are appended to the owner passed in, here the same
    // model space.
    EXPECT_EQ(modelSpaceEntities(), 4);
    {
        AcDbObjectPointer<TestPointEntity> clone(pair.value(), AcDb::kForRead);
        EXPECT_EQ(clone->lastReadFiler, AcDb::kIdXlateFiler);  // read last by the translation
        EXPECT_EQ(clone->ownerId(), db()->modelSpaceId());
    }
}

TEST_F(CloneUndoTest, ReferencesBetweenClonedObjectsPointToTheClones) {
    AcDbObjectId target = addPoint(AcGePoint3d(), 1, L"target");
    // This one is left out of the ids on purpose, so that the reference from b leads outside the
    // cloned set.
    AcDbObjectId other = addPoint(AcGePoint3d(), 2, L"not cloned");
    AcDbObjectId a = addPoint(AcGePoint3d(), 3, L"refers to target");
    AcDbObjectId b = addPoint(AcGePoint3d(), 4, L"refers to other");
    {
        // The inner block closes both entities before deepCloneObjects runs, because the clone has
        // to read them and an object still open for write would be in the way.
        AcDbObjectPointer<TestPointEntity> pa(a, AcDb::kForWrite);
        pa->setReference(target);
        AcDbObjectPointer<TestPointEntity> pb(b, AcDb::kForWrite);
        pb->setReference(other);
    }
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {target, a, b}) ids.append(id);
    AcDbIdMapping idMap;
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), idMap), Acad::eOk);
    // Looks up the clone of a source in the finished mapping. The result of compute() is not
    // checked here; the asserts on the open status below catch a clone that cannot be opened.
    auto cloneOf = [&](AcDbObjectId id) {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        idMap.compute(pair);
        return pair.value();
    };
    AcDbObjectPointer<TestPointEntity> ca(cloneOf(a), AcDb::kForRead);
    AcDbObjectPointer<TestPointEntity> cb(cloneOf(b), AcDb::kForRead);
    ASSERT_EQ(ca.openStatus(), Acad::eOk);
    ASSERT_EQ(cb.openStatus(), Acad::eOk);
    // References are translated after the objects are copied: target is in the mapping, so the
    // clone of a gets the new id, not the one it was copied with.
    EXPECT_EQ(ca->reference(), cloneOf(target));
    EXPECT_EQ(cb->reference(), other) << "an object that was not cloned stays the reference";
}

TEST_F(CloneWithReactor, CopyCommandMovesTheClonesAfterTheEndNotification) {
    AcDbObjectId a = addPoint(AcGePoint3d(1, 1, 0), 5, L"a");
    // The answers select the last entity, end the selection with an empty line, and give base and
    // second point. The displacement is their difference, (10, 5), so the copy goes from (1, 1) to
    // (11, 6).
    for (const wchar_t* answer : {L"L", L"", L"0,0", L"10,5"}) hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"COPY"), RTNORM);
    // One recorded position means the clone could be opened for write during the notification.
    // Reactors therefore see it at the place of its source, before the command shifts it.
    ASSERT_EQ(recorder.clonePositionsAtEnd.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.clonePositionsAtEnd[0].x, 1.0) << "not yet moved at the end notification";
    ads_name last;
    // The copy was appended last, so the last entity of the drawing is the clone. Comparing its id
    // with a guards against having picked up the source again.
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId copy;
    acdbGetObjectId(copy, last);
    EXPECT_NE(copy, a);
    EXPECT_DOUBLE_EQ(positionOf(copy).x, 11.0);
    EXPECT_DOUBLE_EQ(positionOf(copy).y, 6.0);
    EXPECT_DOUBLE_EQ(positionOf(a).x, 1.0);
    EXPECT_EQ(countOf(copy), 5);
}

TEST_F(CloneUndoTest, CopyCommandSelectsByHandleAndUndoTakesTheCopiesAway) {
    AcDbObjectId a = addPoint(AcGePoint3d(0, 0, 0), 1, L"a");
    addPoint(AcGePoint3d(5, 0, 0), 2, L"b");
    // ZZ is no hexadecimal handle, so it must bring a message without ending the selection or
    // losing the entity already chosen. The empty answer after it ends the selection.
    for (const std::wstring& answer : {handleText(a), std::wstring(L"ZZ"), std::wstring(), std::wstring(L"0,0"),
                                       std::wstring(L"0,3")})
        hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"COPY"), RTNORM);
    EXPECT_NE(transcript().find(L"Invalid selection"), std::wstring::npos);
    EXPECT_EQ(modelSpaceEntities(), 3);
    // An empty answer accepts the default of UNDO, which takes back one command. The count drops
    // from 3 to 2: the copy goes, the two points appended before COPY stay.
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTNORM);
    EXPECT_EQ(modelSpaceEntities(), 2);
}

// No editing command makes a trial copy of an entity to see whether it can
// move: only the entities themselves and their clones in the drawing are
// transformed, so no copy outside the drawing ever runs a module's code.
TEST_F(CloneUndoTest, EditingCommandsTransformNoCopyOutsideTheDrawing) {
    const AcDbObjectId a = addPoint(AcGePoint3d(1, 0, 0), 1, L"a");
    const std::wstring h = handleText(a);
    // Each row holds the command name followed by its answers. All rows select the same handle, so
    // the source has to survive every command; the last, empty answer of MIRROR accepts the
    // default and keeps it.
    const std::vector<std::vector<std::wstring>> commands = {
        {L"COPY", h, L"", L"0,0", L"10,0"},     {L"MIRROR", h, L"", L"0,0", L"1,0", L""},
        {L"MOVE", h, L"", L"0,0", L"0,5"},      {L"ROTATE", h, L"", L"0,0", L"90"},
        {L"STRETCH", h, L"", L"0,0", L"1,1"},
    };
    for (const std::vector<std::wstring>& c : commands) {
        // The counter is static and is reset for each command, so a failure names the command that
        // caused it. The loop below starts at 1 because element 0 is the command name.
        TestPointEntity::detachedTransforms = 0;
        for (size_t i = 1; i < c.size(); ++i) hostPushInput(c[i]);
        EXPECT_EQ(hostRunCommand(c[0]), RTNORM) << hostNarrow(c[0]);
        EXPECT_EQ(TestPointEntity::detachedTransforms, 0) << hostNarrow(c[0]);
    }
}

// A clone that cannot be moved would lie on its source: it goes again and
// is reported; MIRROR erases only the sources whose mirrored copies stand.
TEST_F(CloneUndoTest, AnEntityThatCannotMoveIsNotCopied) {
    // The label is what matters here: the test above moves an entity with the same position and
    // count but another label. Changing this text can turn the entity into one that moves.
    const AcDbObjectId fixed = addPoint(AcGePoint3d(1, 0, 0), 1, L"fixed");
    const AcDbObjectId free = addPoint(AcGePoint3d(2, 0, 0), 2, L"free");
    for (const std::wstring& answer : {handleText(fixed), handleText(free), std::wstring(), std::wstring(L"0,0"),
                                       std::wstring(L"0,5")})
        hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"COPY"), RTNORM);
    EXPECT_NE(transcript().find(L"TestPointEntity <" + handleText(fixed) + L"> cannot be moved; it is not copied."),
              std::wstring::npos)
        << hostNarrow(transcript());
    // Two sources and the copy of free. A clone of fixed left behind would make it 4.
    EXPECT_EQ(modelSpaceEntities(), 3);
    for (const std::wstring& answer : {handleText(fixed), std::wstring(), std::wstring(L"0,0"), std::wstring(L"0,5")})
        hostPushInput(answer);
    // With the only selected entity refused, no copy is made and the command reports an error,
    // whereas the mixed selection above still ends normally.
    EXPECT_EQ(hostRunCommand(L"COPY"), RTERROR) << "nothing left to copy";
    EXPECT_EQ(modelSpaceEntities(), 3);
    // The answer Yes asks MIRROR to erase its sources. Free is replaced by its mirrored copy, one
    // added and one erased, and fixed stays because it has no copy, so the count remains 3.
    for (const std::wstring& answer : {handleText(fixed), handleText(free), std::wstring(), std::wstring(L"0,0"),
                                       std::wstring(L"1,0"), std::wstring(L"Yes")})
        hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"MIRROR"), RTNORM);
    EXPECT_FALSE(fixed.isErased());
    EXPECT_TRUE(free.isErased());
    EXPECT_EQ(modelSpaceEntities(), 3);
}

// Changes editor reactors make while a command starts or ends belong to the
// command's undo group, whichever way it ended: one UNDO takes back all.
class WritesAtCommandEdges : public AcEditorReactor {
public:
    AcDbObjectId target;
    void commandWillStart(const ACHAR*) override { bump(); }
    void commandEnded(const ACHAR*) override { bump(); }
    void commandCancelled(const ACHAR*) override { bump(); }
    // Adds one to the target at each edge of a command. The pointer closes on return, so the
    // command that follows finds the entity free to open; a target that cannot be opened is left
    // alone.
    void bump() {
        AcDbObjectPointer<TestPointEntity> e(target, AcDb::kForWrite);
        if (e.openStatus() == Acad::eOk) e->setCount(e->count() + 1);
    }
};

TEST_F(CloneUndoTest, ReactorWritesAtACommandsEndsAreUndoneWithIt) {
    const AcDbObjectId a = addPoint(AcGePoint3d(1, 0, 0), 1, L"a");
    WritesAtCommandEdges reactor;
    reactor.target = a;
    acedEditor->addReactor(&reactor);
    struct Case {
        const char* name;
        std::vector<std::wstring> answers;  // the MOVE's
        int rc;
    };
    // The second case leaves out the last point. The queue runs dry at that prompt and the command
    // ends as cancelled, which leads to commandCancelled in place of commandEnded.
    const Case cases[] = {
        {"ended", {handleText(a), L"", L"0,0", L"0,5"}, RTNORM},
        {"cancelled", {handleText(a), L"", L"0,0"}, RTCAN},
    };
    for (const Case& c : cases) {
        const int groups = hostUndoGroupCount();
        for (const std::wstring& answer : c.answers) hostPushInput(answer);
        EXPECT_EQ(hostRunCommand(L"MOVE"), c.rc) << c.name;
        // The count goes from 1 to 2 at the start and to 3 at the end, in both cases. The group
        // count below then shows that neither write opened a group of its own.
        EXPECT_EQ(countOf(a), 3) << c.name;
        EXPECT_EQ(hostUndoGroupCount(), groups + 1) << c.name;
        // The reactor is off the list while the undo runs, so that it cannot add to the count that
        // is checked next.
        acedEditor->removeReactor(&reactor);
        EXPECT_EQ(hostUndo(1), 1) << c.name;
        acedEditor->addReactor(&reactor);
        // Being back at 1 is also the starting state of the next case, whose expected 3 depends on
        // it.
        EXPECT_EQ(countOf(a), 1) << c.name;
        EXPECT_DOUBLE_EQ(positionOf(a).y, 0.0) << c.name;
    }
    // The reactor is a local object and must leave the list before the function returns. The loop
    // uses only EXPECT checks, since an ASSERT would return early and skip this line.
    acedEditor->removeReactor(&reactor);
}

TEST_F(CloneUndoTest, WblockCloneCarriesEntitiesAndTheirLayersIntoAnotherDrawing) {
    AcDbObjectId layer = addLayer(L"PIPES", 5);
    auto* e = new TestPointEntity();
    e->setLayer(layer);
    e->setCount(9);
    AcDbObjectId id = appendEntity(e);
    AcDbObjectIdArray ids;
    ids.append(id);
    // wblock creates the drawing and hands it to the caller, who deletes it at the end.
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(db()->wblock(out, ids, AcGePoint3d(1, 0, 0)), Acad::eOk);
    ASSERT_NE(out, nullptr);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(out->modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(ms.openStatus(), Acad::eOk);
    ASSERT_EQ(ms->hostEntityCount(), 1);
    {
        AcDbObjectPointer<TestPointEntity> clone(ms->hostEntityAt(0), AcDb::kForRead);
        ASSERT_EQ(clone.openStatus(), Acad::eOk);
        EXPECT_EQ(clone->count(), 9);
        // The base point becomes the origin of the new drawing: the entity's x of 0 minus 1 gives
        // -1.
        EXPECT_DOUBLE_EQ(clone->position().x, -1.0);
        // The layer id must belong to the new drawing. An id kept from the source would point into
        // another database and dangle once that one is gone.
        EXPECT_EQ(clone->layerId().database(), out);
        EXPECT_STREQ(clone->layer(), L"PIPES");
    }
    // The block record lives in the new drawing, so it has to be closed before the drawing is
    // deleted. The clone was already closed by the inner block.
    ms.close();
    delete out;
}

TEST_F(CloneUndoTest, UndoRestoresTheStateBeforeTheWriteSession) {
    AcDbObjectId id = addPoint(AcGePoint3d(1, 2, 3), 4, L"before");
    int groups = hostUndoGroupCount();
    // No command runs here, so the test opens and closes the undo group by hand, the way a command
    // would do around its work.
    hostUndoBeginGroup();
    {
        AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite);
        e->setCount(40);  // the snapshot is taken here, before the change
        e->setLabel(L"after");
        e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    }
    hostUndoEndGroup();
    EXPECT_EQ(hostUndoGroupCount(), groups + 1);
    EXPECT_EQ(countOf(id), 40);
    // The return value is the number of groups taken back. All three changes go together: count 40
    // to 4, the label to its old text, and x from 11 to 1.
    EXPECT_EQ(hostUndo(1), 1);
    EXPECT_EQ(countOf(id), 4);
    EXPECT_DOUBLE_EQ(positionOf(id).x, 1.0);
    AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForRead);
    EXPECT_EQ(e->label(), L"before");
    // The last filer the entity read from is the undo one, which shows that the old state came in
    // through its own field reading.
    EXPECT_EQ(e->lastReadFiler, AcDb::kUndoFiler);
}

TEST_F(CloneUndoTest, UndoBringsErasedObjectsBackAndTakesNewOnesAway) {
    // Appended before the group opens, so undoing the group brings back the erased point without
    // also taking away its creation.
    AcDbObjectId keep = addPoint(AcGePoint3d(), 1, L"keep");
    hostUndoBeginGroup();
    {
        AcDbObjectPointer<TestPointEntity> e(keep, AcDb::kForWrite);
        e->erase();
    }
    AcDbObjectId added = addPoint(AcGePoint3d(), 2, L"new");
    hostUndoEndGroup();
    EXPECT_TRUE(keep.isErased());
    EXPECT_EQ(modelSpaceEntities(), 1);
    hostUndo(1);
    EXPECT_FALSE(keep.isErased());
    // Undoing an append erases the object and does not destroy it, so the id stays usable and can
    // be asked for its state.
    EXPECT_TRUE(added.isErased());
    EXPECT_EQ(modelSpaceEntities(), 1);
    // The newer point is still known to the drawing but erased, so the search for the last entity
    // has to pass over it and arrive at keep.
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    EXPECT_EQ(id, keep);
}

TEST_F(CloneUndoTest, PartialUndoRecordsReplayThroughTheObject) {
    AcDbObjectId id = appendEntity(new TestPartialEntity());
    hostUndoBeginGroup();
    // Each pass opens and closes the entity, giving two write sessions in one group. The shifts
    // add up to 3, and the undo must replay both records to return to 0.
    for (double dx : {1.0, 2.0}) {
        AcDbObjectPointer<TestPartialEntity> e(id, AcDb::kForWrite);
        e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(dx, 0, 0)));
    }
    hostUndoEndGroup();
    hostUndo(1);
    AcDbObjectPointer<TestPartialEntity> e(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(e->position().x, 0.0);
    EXPECT_EQ(e->partialUndos, 2);
    // The replay flag must be cleared once the undo is over, or later changes would still be taken
    // for part of a replay.
    EXPECT_FALSE(hostUndoReplaying());
}

TEST_F(CloneUndoTest, CommandsAreUndoneOneAtATime) {
    AcDbObjectId a = addPoint(AcGePoint3d(), 1, L"a");
    AcDbObjectId b = addPoint(AcGePoint3d(), 2, L"b");
    // L takes the last entity that is not erased: first b, then, with b gone, a. That leaves two
    // commands, each with its own group.
    hostPushInput(L"L");
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"ERASE"), RTNORM);  // b
    hostPushInput(L"L");
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"ERASE"), RTNORM);  // a
    EXPECT_TRUE(a.isErased());
    EXPECT_EQ(hostRunCommand(L"U"), RTNORM);
    EXPECT_FALSE(a.isErased());
    EXPECT_TRUE(b.isErased());
    hostPushInput(L"1");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTNORM);
    EXPECT_FALSE(b.isErased());
    // Further back the appending of b is undone.
    int groupsLeft = hostUndoGroupCount();
    hostPushInput(L"1");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTNORM);
    // Appending outside a command also leaves an undo group, so the same UNDO reaches past the
    // commands and takes exactly one more group.
    EXPECT_EQ(hostUndoGroupCount(), groupsLeft - 1);
    EXPECT_TRUE(b.isErased());
    // Zero is refused as a number of steps and ends the command with an error.
    hostPushInput(L"0");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTERROR);
}

class ModifiedRecorder : public AcDbDatabaseReactor {
public:
    std::vector<AcDbObjectId> modified;
    // Starts true and is cleared by the first failed open, so one failure among several notices is
    // not hidden by later successes.
    bool couldRead = true;
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override {
        modified.push_back(obj->objectId());
        // The object can be opened for read during the notice.
        AcDbObject* again = nullptr;
        if (acdbOpenAcDbObject(again, obj->objectId(), AcDb::kForRead) == Acad::eOk) again->close();
        else couldRead = false;
    }
};

TEST_F(CloneUndoTest, ObjectModifiedFiresWhenAWrittenObjectIsClosed) {
    AcDbObjectId id = addPoint(AcGePoint3d(), 1, L"a");
    ModifiedRecorder reactor;
    // Added after the point was appended, so the list starts empty and holds only what the
    // sessions below cause.
    db()->addReactor(&reactor);
    { AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForRead); e->count(); }
    { AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite); }  // opened for write, nothing asserted
    // Neither a read nor a write session without a change gives a notice: being opened for write
    // is not enough.
    EXPECT_TRUE(reactor.modified.empty());
    {
        AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite);
        e->setCount(2);
        e->setCount(3);
        EXPECT_TRUE(reactor.modified.empty()) << "not before the close";
    }
    // Two setters in one session make one notice, sent at the close.
    ASSERT_EQ(reactor.modified.size(), 1u);
    EXPECT_EQ(reactor.modified[0], id);
    EXPECT_TRUE(reactor.couldRead);
    db()->removeReactor(&reactor);
    { AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite); e->setCount(4); }
    EXPECT_EQ(reactor.modified.size(), 1u);
}

// A reactor that removes itself while notified does not upset the round.
class SelfRemover : public AcDbDatabaseReactor {
public:
    int calls = 0;
    void objectModified(const AcDbDatabase* db, const AcDbObject*) override {
        ++calls;
        db->removeReactor(this);
    }
};

TEST_F(CloneUndoTest, ReactorMayRemoveItselfDuringTheNotice) {
    AcDbObjectId id = addPoint(AcGePoint3d(), 1, L"a");
    // Two reactors are needed: if the first one's removal shifted the list under the running
    // round, the second would be skipped and its count would stay 0.
    SelfRemover first, second;
    db()->addReactor(&first);
    db()->addReactor(&second);
    { AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite); e->setCount(2); }
    { AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForWrite); e->setCount(3); }
    // One call each after two write sessions: both got the first notice, and neither was still
    // registered for the second.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(CloneUndoTest, DrawingVariablesLiveInTheWorkingDatabase) {
    resbuf rb{};
    // Variable names ignore case: this spelling and the one in capitals below reach the same
    // value. The change in between goes straight to the database, so the second read shows that no
    // separate copy is kept.
    ASSERT_EQ(acedGetVar(L"insunits", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, AcDb::kUnitsMillimeters);
    db()->setInsunits(AcDb::kUnitsMeters);
    ASSERT_EQ(acedGetVar(L"INSUNITS", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, AcDb::kUnitsMeters);
    rb.restype = RTSHORT;
    rb.resval.rint = 4;
    EXPECT_EQ(acedSetVar(L"LUNITS", &rb), RTNORM);
    EXPECT_EQ(db()->lunits(), 4);
    // A value outside the variable's range is refused.
    rb.resval.rint = 9;
    EXPECT_EQ(acedSetVar(L"LUNITS", &rb), RTERROR);

    addTextStyle(L"ISO", 3.5);
    resbuf text{};
    text.restype = RTSTR;
    text.resval.rstring = const_cast<ACHAR*>(L"iso");
    EXPECT_EQ(acedSetVar(L"TEXTSTYLE", &text), RTNORM);
    text.resval.rstring = const_cast<ACHAR*>(L"MISSING");
    EXPECT_EQ(acedSetVar(L"TEXTSTYLE", &text), RTERROR);
    // The refused MISSING leaves the style as it was, and the name comes back as the style itself
    // spells it, ISO, not as it was typed. The returned string is a new one that the caller frees.
    ASSERT_EQ(acedGetVar(L"TEXTSTYLE", &text), RTNORM);
    EXPECT_STREQ(text.resval.rstring, L"ISO");
    acutDelString(text.resval.rstring);

    // The path is split after the last backslash: the prefix keeps that backslash and the name
    // keeps its extension.
    db()->hostSetFilename(L"Z:\\Projekte\\Haus 1\\plan.dxf");
    ASSERT_EQ(acedGetVar(L"DWGPREFIX", &text), RTNORM);
    EXPECT_STREQ(text.resval.rstring, L"Z:\\Projekte\\Haus 1\\");
    acutDelString(text.resval.rstring);
    ASSERT_EQ(acedGetVar(L"DWGNAME", &text), RTNORM);
    EXPECT_STREQ(text.resval.rstring, L"plan.dxf");
    acutDelString(text.resval.rstring);
    EXPECT_EQ(acedSetVar(L"DWGNAME", &text), RTERROR);

    // Without a working database the drawing variables cannot be had.
    AcDbDatabase* keep = db();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(acedGetVar(L"TEXTSIZE", &rb), RTERROR);
    // The working database is put back before the test ends, so the teardown finds the state that
    // the setup left.
    acdbHostApplicationServices()->setWorkingDatabase(keep);
}
}  // namespace

// Appending to a block records the one entry it adds, not the block's whole
// list: the undo record of the thousandth entity is as small as the first's,
// and undoing takes the entities out of the block again, last first.
TEST_F(CloneUndoTest, AppendingRecordsItsEntryNotTheWholeBlock) {
    // Adds up the bytes of the records in the newest group that belong to model space, leaving out
    // those of the entity itself. It needs at least one closed group, since back() on an empty
    // list is undefined.
    auto blockBytesOfLastGroup = [&] {
        const UndoGroup& group = db()->hostImpl()->undoGroups.back();
        size_t bytes = 0;
        for (const UndoRecord& r : group)
            if (AcDbObjectId(r.stub) == db()->modelSpaceId()) bytes += r.bytes.size();
        return bytes;
    };
    hostUndoBeginGroup();
    addPoint(AcGePoint3d(), 0, L"first");
    hostUndoEndGroup();
    const size_t first = blockBytesOfLastGroup();
    // Without this check, a block that recorded nothing at all would pass the comparison below as
    // 0 equals 0.
    EXPECT_GT(first, 0u);
    // Each point gets a group of its own, so the newest group always describes one append. With
    // the first point this makes 1000 entities.
    for (int i = 1; i < 1000; ++i) {
        hostUndoBeginGroup();
        addPoint(AcGePoint3d(i, 0, 0), i, L"next");
        hostUndoEndGroup();
    }
    EXPECT_EQ(blockBytesOfLastGroup(), first);
    EXPECT_EQ(modelSpaceEntities(), 1000);
    EXPECT_EQ(hostUndo(3), 3);
    EXPECT_EQ(modelSpaceEntities(), 997);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db()->modelSpaceId(), AcDb::kForRead);
    // Counts the block's own list, so entries that were merely marked erased would still show up
    // here: 1000 less 3 undone leaves 997.
    EXPECT_EQ(ms->hostEntityCount(), 997) << "the undone entries leave the block's list";
}
