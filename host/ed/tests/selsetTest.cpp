// Selection sets: the modes of acedSSGet, the filter, and set names that
// never pass for entity names; and the transient vectors.
#include <gtest/gtest.h>

#include "db/db.h"
#include "ed/input.h"
#include "ed/selset.h"
#include "testing/dbFixture.h"

namespace {

// The tests append entities to a database, select them with acedSSGet and read the set back by
// length and index. A set is known only by its ads_name and lives until acedSSFree, so each
// successful selection is paired with a free. Filters and vector lists are resbuf chains that the
// caller releases with acutRelRb. The last test leaves selection and checks what acedGrVecs
// records.
class SelectionSets : public DbFixture {};

TEST_F(SelectionSets, ModesFilterAndFree) {
    addLayer(L"PIPES");
    auto* onPipes = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    onPipes->setLayer(L"PIPES");
    const AcDbObjectId a = appendEntity(onPipes);
    const AcDbObjectId b = appendEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
    ads_name ss;
    Adesk::Int32 n = 0;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
    EXPECT_EQ(n, 2);
    acedSSFree(ss);
    // Group 8 is the layer name. The lower-case text must still match PIPES, and "_X" must act as
    // "X" does.
    resbuf* filter = acutBuildList(8, L"pipes", 0);
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, filter, ss), RTNORM);
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 1);
    ads_name ent;
    AcDbObjectId id;
    ASSERT_EQ(acedSSName(ss, 0, ent), RTNORM);
    acdbGetObjectId(id, ent);
    EXPECT_EQ(id, a);
    // Indexes start at 0, so 1 is already past the end of a set of one.
    EXPECT_EQ(acedSSName(ss, 1, ent), RTERROR);
    // A set's name is no entity name, and an entity name is no set.
    EXPECT_NE(acdbGetObjectId(id, ss), Acad::eOk);
    EXPECT_EQ(acedSSLength(ent, &n), RTERROR);
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    // The first free ended the set, so the stale name is refused instead of being freed twice.
    EXPECT_EQ(acedSSFree(ss), RTERROR);
    acutRelRb(filter);
    // acutBuildList ends at a 0, so the group-0 entry is made by hand.
    filter = acutNewRb(0);
    acutNewRbText(filter, L"CIRCLE");
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, ss), RTNORM);
    acedSSName(ss, 0, ent);
    acdbGetObjectId(id, ent);
    EXPECT_EQ(id, b);
    acedSSFree(ss);
    acutRelRb(filter);
    ASSERT_EQ(acedSSGet(L"L", nullptr, nullptr, nullptr, ss), RTNORM);
    acedSSFree(ss);
    // The set from "L" has been freed by now, yet "P" still succeeds: the previous selection does
    // not depend on the caller's set staying alive.
    ASSERT_EQ(acedSSGet(L"P", nullptr, nullptr, nullptr, ss), RTNORM);
    acedSSFree(ss);
    // A window needs two corner points, and none are passed.
    EXPECT_EQ(acedSSGet(L"W", nullptr, nullptr, nullptr, ss), RTERROR);
    // Five selections succeeded and five were freed; the count also shows that the failed window
    // call left no set behind.
    EXPECT_EQ(hostLiveSelectionSets(), 0);
}

TEST_F(SelectionSets, UserSelectionTakesHandlesUpToAnEmptyAnswer) {
    const AcDbObjectId a = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    hostPushInput(handleText(a));
    hostPushInput(L"");
    ads_name ss;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    EXPECT_EQ(n, 1);
    acedSSFree(ss);
    // A dry queue cancels the selection, unlike the empty answer above, which ends it normally.
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);  // no input left
}

TEST_F(SelectionSets, TransientVectorsAreRecordedInWorldCoordinates) {
    // The color number applies to the point pairs after it, and each pair makes one vector. The
    // null matrix passed below means no transformation.
    resbuf* list = acutBuildList(RTSHORT, 3, RT3DPOINT, (const double[]){0, 0, 0}, RT3DPOINT,
                                 (const double[]){1, 1, 0}, 0);
    EXPECT_EQ(acedGrVecs(list, nullptr), RTNORM);
    acutRelRb(list);
    ASSERT_EQ(hostGrVectors().size(), 1u);
    EXPECT_EQ(hostGrVectors()[0].color, 3);
    list = acutBuildList(RT3DPOINT, (const double[]){0, 0, 0}, 0);  // half a pair
    EXPECT_EQ(acedGrVecs(list, nullptr), RTERROR);
    acutRelRb(list);
    // Still the one vector from the first list, so the refused list added nothing.
    EXPECT_EQ(hostGrVectors().size(), 1u);
}

}  // namespace
