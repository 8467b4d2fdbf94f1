// Transactions: objects stay open until the outermost transaction ends;
// aborting puts them back.
#include "db/dbtrans.h"
#include "testEntities.h"
#include "testing/dbFixture.h"

namespace {
// Runs the global transaction manager against point entities whose count serves as the visible
// state. Since tm is shared by the whole process, a test has to end or abort what it started.
class TransactionTest : public DbFixture {
protected:
    AcDbObjectId addPoint(int count) {
        auto* e = new TestPointEntity();
        e->setCount(count);
        return appendEntity(e);
    }
    int countOf(AcDbObjectId id) {
        // The last argument admits erased objects, so a count can be read whatever the erase
        // state; -1 stands for an opening that failed.
        AcDbObjectPointer<TestPointEntity> e(id, AcDb::kForRead, true);
        return e.openStatus() == Acad::eOk ? e->count() : -1;
    }
    bool isClosed(AcDbObjectId id) {
        AcDbObject* obj = nullptr;
        // Asking for write access is the probe: it is refused while someone else holds the object
        // open. A successful probe is closed at once so that it leaves no trace.
        if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true) != Acad::eOk) return false;
        obj->close();
        return true;
    }
    AcDbTransactionManager* tm = acdbTransactionManager;
};

TEST_F(TransactionTest, EndClosesEverythingAtTheOutermostEnd) {
    AcDbObjectId id = addPoint(1);
    tm->startTransaction();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(tm->getObject(obj, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* again = nullptr;
    tm->startTransaction();
    // The outer transaction already holds the object for read. A plain second opening would be
    // refused, while the manager raises its own opening and returns the same pointer.
    ASSERT_EQ(tm->getObject(again, id, AcDb::kForWrite), Acad::eOk) << "read upgraded to write";
    EXPECT_EQ(again, obj);
    TestPointEntity::cast(again)->setCount(2);
    EXPECT_EQ(tm->numActiveTransactions(), 2);
    EXPECT_EQ(tm->endTransaction(), Acad::eOk);
    EXPECT_FALSE(isClosed(id)) << "still open with the outer transaction";
    EXPECT_EQ(tm->endTransaction(), Acad::eOk);
    EXPECT_TRUE(isClosed(id));
    EXPECT_EQ(countOf(id), 2);
    // With both transactions ended there is none left to end or to fetch objects through.
    EXPECT_EQ(tm->endTransaction(), Acad::eNotApplicable);
    EXPECT_EQ(tm->getObject(obj, id, AcDb::kForRead), Acad::eNotApplicable);
}

TEST_F(TransactionTest, AbortPutsObjectsBackAndErasesNewOnes) {
    AcDbObjectId id = addPoint(1);
    // Taken after addPoint, so that the comparison at the end covers the aborted transaction
    // alone.
    int groups = hostUndoGroupCount();
    tm->startTransaction();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(tm->getObject(obj, id, AcDb::kForWrite), Acad::eOk);
    TestPointEntity::cast(obj)->setCount(99);
    obj->erase();
    AcDbObject* space = nullptr;
    ASSERT_EQ(tm->getObject(space, db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecord* ms = AcDbBlockTableRecord::cast(space);
    ASSERT_NE(ms, nullptr);
    auto* added = new TestPointEntity();
    AcDbObjectId addedId;
    ASSERT_EQ(ms->appendAcDbEntity(addedId, added), Acad::eOk);
    // Hands the new entity to the transaction, which from then on closes it, or erases it on
    // abort. The test therefore closes neither added nor the block.
    EXPECT_EQ(tm->addNewlyCreatedDBRObject(added), Acad::eOk);
    EXPECT_EQ(tm->abortTransaction(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(countOf(id), 1);
    EXPECT_TRUE(addedId.isErased());
    EXPECT_TRUE(isClosed(id));
    EXPECT_TRUE(isClosed(db()->modelSpaceId()));
    EXPECT_EQ(hostUndoGroupCount(), groups) << "an aborted transaction leaves nothing to undo";
}

TEST_F(TransactionTest, ObjectsThatCannotBeHadAreNotHeld) {
    AcDbObjectId id = addPoint(1);
    AcDbObject* outside = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(outside, id, AcDb::kForRead), Acad::eOk);
    tm->startTransaction();
    AcDbObject* obj = nullptr;
    // The read opening was made outside the manager, so it cannot be raised to write and the
    // object must not be recorded as held.
    EXPECT_EQ(tm->getObject(obj, id, AcDb::kForWrite), Acad::eWasOpenForRead);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(tm->getObject(obj, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    tm->abortTransaction();
    outside->close();
    // The sole opening known to the test has been closed, so a failing probe would mean that the
    // transaction had kept the object after all.
    EXPECT_TRUE(isClosed(id));
}
TEST_F(TransactionTest, ADrawingThatGoesTakesItsObjectsOutOfTheTransaction) {
    tm->startTransaction();
    {
        // The database dies while the transaction still has its block open for write; ending the
        // transaction must not touch that block any more.
        AcDbDatabase other(true);
        AcDbObject* obj = nullptr;
        ASSERT_EQ(tm->getObject(obj, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    }
    // The transaction no longer holds the deleted drawing's block.
    EXPECT_EQ(tm->endTransaction(), Acad::eOk);
}
}  // namespace
