// Opening and closing objects, access checks, handles and entity names, erase.
#include <cctype>
#include <string>
#include <vector>

#include "testEntities.h"
#include "ut/acutprint.h"
#include "testing/dbFixture.h"

namespace {
// Tests the open and close protocol of database objects, erasing, handles and entity names, and
// lookups in the symbol tables. The object tests start from the id that newEntity() returns and
// open it themselves in the mode they need. The table tests add layers through the fixture, then
// compare name lists or looked-up ids. An open left behind makes a later open in a conflicting
// mode fail, so a fresh write opening often serves as the probe that everything was closed.
class OpenCloseTest : public DbFixture {
protected:
    AcDbObjectId newEntity() { return appendEntity(new TestPointEntity()); }
};

// One row of the table: the object is already open in one mode and is then opened again in
// another. The text also becomes part of the test's name.
struct OpenCase {
    const char* what;
    AcDb::OpenMode held;      // how the object is already open
    AcDb::OpenMode wanted;
    // eOk also tells the test that there is a second opening to close.
    Acad::ErrorStatus expected;
};

class OpenConflicts : public OpenCloseTest, public ::testing::WithParamInterface<OpenCase> {};

// Opens the object twice and closes it once for each opening that succeeded. Two readers need two
// closes; a write after a read is refused and leaves one.
TEST_P(OpenConflicts, SecondOpeningAnswersByMode) {
    const OpenCase& c = GetParam();
    AcDbObjectId id = newEntity();
    AcDbObject* first = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(first, id, c.held), Acad::eOk);
    AcDbObject* second = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(second, id, c.wanted), c.expected) << c.what;
    if (c.expected == Acad::eOk) {
        // Both openings hand out the same object, not a copy, so the close below gives back only
        // one of them.
        EXPECT_EQ(second, first);
        EXPECT_EQ(second->close(), Acad::eOk);
    } else {
        EXPECT_EQ(second, nullptr);
    }
    EXPECT_EQ(first->close(), Acad::eOk);
    // Everything was given back: a write opening works now.
    ASSERT_EQ(acdbOpenAcDbObject(first, id, AcDb::kForWrite), Acad::eOk);
    first->close();
}

// A refusal names the mode already held, not the one asked for: write after read gives
// eWasOpenForRead. Notify is not symmetric: it may join a writer, but a writer may not join it.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenConflicts,
    ::testing::Values(OpenCase{"readers share", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
                      OpenCase{"write after read", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
                      OpenCase{"read after write", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
                      OpenCase{"write after write", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
                      OpenCase{"notify while written", AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
                      OpenCase{"write while notified", AcDb::kForNotify, AcDb::kForWrite, Acad::eWasOpenForNotify}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "readers share" becomes "readers_share". The cast keeps isalnum
                             // defined for negative char values.
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(OpenCloseTest, BadIdsAreRefusedWithoutOpening) {
    // A junk value that is not null, so the check below proves that the failed call cleared the
    // pointer. It is never dereferenced.
    AcDbObject* obj = reinterpret_cast<AcDbObject*>(0x1);
    EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_EQ(obj, nullptr);
    // A number that is no id of this process (a damaged entity name).
    AcDbObjectId bogus;
    // The number is not kept as it is: an unknown one leaves the id null.
    bogus.setFromOldId(0x1234);
    EXPECT_TRUE(bogus.isNull());
    // An id of a database that is gone.
    AcDbObjectId stale;
    {
        // The database lives only in this block, while the id copied out of it lives on.
        AcDbDatabase other(true);
        stale = other.modelSpaceId();
        EXPECT_TRUE(stale.isValid());
    }
    // The same id was valid inside the block, so validity follows the database and is not fixed
    // when the id is copied.
    EXPECT_FALSE(stale.isValid());
    // The stale id is refused with another status than the null id above.
    EXPECT_EQ(acdbOpenAcDbObject(obj, stale, AcDb::kForRead), Acad::eInvalidInput);
}

// The failed opening asks for write access. Had it left the object open, the second opening would
// answer eWasOpenForWrite instead of eOk.
TEST_F(OpenCloseTest, OpeningAsTheWrongClassLeavesNothingOpen) {
    AcDbObjectId id = newEntity();
    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(acdbOpenObject(dict, id, AcDb::kForWrite), Acad::eNotThatKindOfClass);
    EXPECT_EQ(dict, nullptr);
    TestPointEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->close();
}

TEST_F(OpenCloseTest, CloseWithoutOpeningIsAnErrorNotACrash) {
    AcDbObjectId id = newEntity();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->close(), Acad::eOk);
    // The database still owns the object after the first close, so the pointer can be used; only
    // the opening is gone.
    EXPECT_EQ(obj->close(), Acad::eNotOpenForRead);
}

// A violation is counted, not returned: setters and getters give no status, so the test reads the
// running count after each step.
TEST_F(OpenCloseTest, AccessChecksCountViolationsAndObjectsOutsideADatabasePass) {
    TestPointEntity loose;  // outside any database: every check passes
    loose.setPosition(AcGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(loose.position().y, 2.0);
    EXPECT_EQ(hostDbAccessViolations(), 0);

    AcDbObjectId id = newEntity();
    TestPointEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    // The object is open, but not for write, which takes the count from 0 to 1.
    ent->setCount(5);  // write access while open for read
    EXPECT_EQ(hostDbAccessViolations(), 1);
    ent->close();
    // The result is dropped on purpose; the access itself is what raises the count to 2.
    ent->position();  // read access while closed
    EXPECT_EQ(hostDbAccessViolations(), 2);
    EXPECT_NE(transcript().find(L"not open"), std::wstring::npos);
    // Both violations were provoked, so they are cleared again; the test itself relies on starting
    // from a count of zero.
    hostDbResetDiagnostics();
}

TEST_F(OpenCloseTest, HolderClosesOnEveryPath) {
    AcDbObjectId id = newEntity();
    {
        // The holder opens in its constructor and closes at the end of the block, so no close
        // appears here.
        AcDbObjectPointer<TestPointEntity> p(id, AcDb::kForWrite);
        ASSERT_EQ(p.openStatus(), Acad::eOk);
        p->setCount(3);
    }
    {
        AcDbObjectPointer<TestPointEntity> p(id, AcDb::kForWrite);
        ASSERT_EQ(p.openStatus(), Acad::eOk) << "the first holder closed it";
        // The value written through the first holder was kept by the object itself.
        EXPECT_EQ(p->count(), 3);
    }
    // A holder of a new object deletes it when it never joined a database.
    int before = TestPointEntity::constructions;
    { AcDbObjectPointer<TestPointEntity> p(new TestPointEntity()); }
    // Exactly one construction: the object handed in, with no copy made by the holder.
    EXPECT_EQ(TestPointEntity::constructions, before + 1);
}

// Walks one object through refusal, erase, second erase and return. The order matters, as each
// step depends on the state the one before it left.
TEST_F(OpenCloseTest, EraseNeedsWriteAccessAndHidesTheObject) {
    AcDbObjectId id = newEntity();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    // The refusal changes nothing, so the object can be closed and opened again for write as
    // usual.
    EXPECT_EQ(obj->erase(), Acad::eNotOpenForWrite);
    obj->close();
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    // The object is still open for write here, so this status comes from its erased state and not
    // from the access check.
    EXPECT_EQ(obj->erase(), Acad::eWasErased);
    obj->close();
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eWasErased);
    // The last argument lets an erased object be opened; without it the line above answers
    // eWasErased.
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    // False takes the erase back, after which the id no longer counts as erased.
    EXPECT_EQ(obj->erase(false), Acad::eOk);
    obj->close();
    EXPECT_FALSE(id.isErased());
    TestPointEntity loose;
    // An object that never joined a database cannot be erased, though it would pass the access
    // checks.
    EXPECT_EQ(loose.erase(), Acad::eNotInDatabase);
}

struct HandleCase {
    Adesk::UInt64 value;
    const wchar_t* text;
};

class HandleText : public ::testing::TestWithParam<HandleCase> {};

// Checks both directions, so a value must survive the trip to text and back.
TEST_P(HandleText, UpperCaseHexWithoutLeadingZeros) {
    // A 64-bit value has at most 16 hex digits, and the terminator makes 17. The largest case
    // fills the buffer exactly.
    ACHAR buf[17];
    AcDbHandle(GetParam().value).getIntoAsciiBuffer(buf);
    EXPECT_STREQ(buf, GetParam().text);
    EXPECT_EQ(AcDbHandle(GetParam().text).value(), GetParam().value);
}

// The cases cover zero, which still prints one digit, inner zeros that must stay, and all 16
// digits. The prefix turns "2A" into the test name "h2A".
INSTANTIATE_TEST_SUITE_P(Values, HandleText,
                         ::testing::Values(HandleCase{0, L"0"}, HandleCase{0x2A, L"2A"}, HandleCase{0x100, L"100"},
                                           HandleCase{0xABCDEF, L"ABCDEF"},
                                           HandleCase{0xFFFFFFFFFFFFFFFFull, L"FFFFFFFFFFFFFFFF"}),
                         [](const auto& info) { return "h" + hostNarrow(info.param.text); });

TEST(HandleParse, TextsThatAreNoHandlesGiveTheNullHandle) {
    // The texts fail in different ways: empty, a letter that is no hex digit, a sign, a blank
    // inside, 17 digits where 16 fit, and a prefix.
    for (const wchar_t* bad : {L"", L"G1", L"-1", L"1 2", L"12345678901234567", L"0x10"})
        EXPECT_TRUE(AcDbHandle(bad).isNull()) << hostNarrow(bad);
    EXPECT_TRUE(AcDbHandle(static_cast<const ACHAR*>(nullptr)).isNull());
    // Parsing takes lower case, though printing gives upper case.
    EXPECT_EQ(AcDbHandle(L"2a").value(), 0x2Au);
    // The size passed below counts the terminator, so three places hold two digits of ABCD.
    ACHAR small[3];
    AcDbHandle(0xABCD).getIntoAsciiBuffer(small, 3);
    EXPECT_STREQ(small, L"AB");  // cut, never overrun
}

TEST_F(OpenCloseTest, HandlesAndEntityNamesLeadBackToTheObject) {
    AcDbObjectId first = newEntity();
    AcDbObjectId last = newEntity();
    // Handles grow in the order of creation, and the ids compare the same way.
    EXPECT_LT(first.handle(), last.handle());
    EXPECT_TRUE(first < last);

    ads_name name;
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    EXPECT_EQ(id, last);

    ads_name byHandle;
    // The handle is given as text and comes back as an entity name, which is then turned into an
    // id to compare.
    ASSERT_EQ(acdbHandEnt(handleText(first).c_str(), byHandle), RTNORM);
    ASSERT_EQ(acdbGetObjectId(id, byHandle), Acad::eOk);
    EXPECT_EQ(id, first);
    ads_name back;
    ASSERT_EQ(acdbGetAdsName(back, first), Acad::eOk);
    EXPECT_EQ(back[0], byHandle[0]);

    // These are an empty text, one that is not hex, and a well-formed handle that no object has.
    for (const wchar_t* bad : {L"", L"ZZ", L"FFFFFF"}) EXPECT_EQ(acdbHandEnt(bad, byHandle), RTERROR);
    // The handle of a non-entity (a table) is no entity name.
    EXPECT_EQ(acdbHandEnt(handleText(db()->layerTableId()).c_str(), byHandle), RTERROR);
    ads_name garbage = {0x1234, 0};
    EXPECT_EQ(acdbGetObjectId(id, garbage), Acad::eInvalidAdsName);
    // The id held the first entity before the call, so null here shows that a failure clears it.
    EXPECT_TRUE(id.isNull());

    // The last entity skips erased ones.
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    acdbGetObjectId(id, name);
    // The failed conversion above left the id null, so this match comes from the new name alone.
    EXPECT_EQ(id, first);
}

TEST_F(OpenCloseTest, HandlesAreUniqueAndStayWithTheObject) {
    AcDbObjectIdArray all;
    db()->hostAllObjectIds(all);
    // Each handle is strictly greater than its neighbour before it, which proves at once that the
    // list is sorted and has no duplicates.
    for (int i = 1; i < all.length(); ++i) EXPECT_LT(all[i - 1].handle(), all[i].handle());
    AcDbObjectId id = newEntity();
    AcDbHandle h = id.handle();
    AcDbObjectId found;
    ASSERT_EQ(db()->getAcDbObjectId(found, false, h), Acad::eOk);
    EXPECT_EQ(found, id);
    EXPECT_EQ(db()->getAcDbObjectId(found, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
    AcDbObjectId taken;
    TestPointEntity* dup = new TestPointEntity();
    // The handle already belongs to the entity added above, so the new object is refused.
    EXPECT_EQ(db()->hostAddObjectWithHandle(taken, dup, h), Acad::eHandleInUse);
    // The refused object did not join the database and still belongs to the test.
    delete dup;
}

class TablesTest : public DbFixture {};

TEST_F(TablesTest, NewDrawingHoldsTheStandardRecords) {
    EXPECT_EQ(tableNames(db()->layerTableId()), L"0");
    EXPECT_EQ(tableNames(db()->linetypeTableId()), L"ByBlock,ByLayer,Continuous");
    EXPECT_EQ(tableNames(db()->textStyleTableId()), L"Standard");
    EXPECT_EQ(tableNames(db()->blockTableId()), L"*Model_Space,*Paper_Space");
    EXPECT_FALSE(db()->modelSpaceId().isNull());
}

TEST_F(TablesTest, RecordsIterateInTableOrderAndSkipErasedOnes) {
    addLinetype(L"MITTE", L"center");
    // The names are added out of alphabetical order, so a sorted listing could not pass for the
    // table's own order.
    for (const wchar_t* name : {L"Z_LAST", L"A_FIRST", L"M_MIDDLE"}) addLayer(name, 3, L"MITTE");
    addTextStyle(L"ISO", 2.5, L"isocp.shx");
    EXPECT_EQ(tableNames(db()->layerTableId()), L"0,Z_LAST,A_FIRST,M_MIDDLE");
    EXPECT_EQ(tableNames(db()->textStyleTableId()), L"Standard,ISO");

    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db()->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(lt->getAt(L"a_first", rec, AcDb::kForWrite), Acad::eOk);
    // The table can be closed while its record stays open; each has its own opening.
    lt->close();
    EXPECT_EQ(rec->color().colorIndex(), 3);
    AcDbLinetypeTableRecord* ltype = nullptr;
    ASSERT_EQ(acdbOpenObject(ltype, rec->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(ltype->name(), L"MITTE");
    ltype->close();
    // Erasing needs the write access that getAt was asked for.
    rec->erase();
    rec->close();
    EXPECT_EQ(tableNames(db()->layerTableId()), L"0,Z_LAST,M_MIDDLE");
}

// The lookup in place answers what an open for read and getAt answer, also
// where the open is refused.
TEST_F(TablesTest, LookUpInPlaceAnswersAsOpenAndGetAt) {
    const AcDbObjectId layer = addLayer(L"Walls");
    // Clears the id before each call, so an id from an earlier lookup cannot pass for a new
    // answer.
    auto lookUp = [](AcDbObjectId table, AcRxClass* cls, const ACHAR* name, AcDbObjectId& id) {
        id = AcDbObjectId();
        return AcDbSymbolTable::hostLookUp(table, cls, name, id);
    };
    AcDbObjectId id;
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbLayerTable::desc(), L"WALLS", id), Acad::eOk);
    EXPECT_EQ(id, layer);
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbLayerTable::desc(), L"Doors", id), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    // The name exists in this table, but the class given does not match the table, and that
    // decides.
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbLinetypeTable::desc(), L"Walls", id), Acad::eNotThatKindOfClass);
    EXPECT_EQ(lookUp(AcDbObjectId(), AcDbLayerTable::desc(), L"Walls", id), Acad::eNullObjectId);
    // Through the base class the table is opened and closed as before.
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbSymbolTable::desc(), L"walls", id), Acad::eOk);
    EXPECT_EQ(id, layer);
    AcDbLayerTable* lt = nullptr;
    // Holding the table for write makes the lookup fail like a read after write, with the id left
    // null.
    ASSERT_EQ(db()->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbLayerTable::desc(), L"Walls", id), Acad::eWasOpenForWrite);
    EXPECT_TRUE(id.isNull());
    lt->close();
    // An erased record is not found, as getAt does not find it.
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    rec->erase();
    rec->close();
    EXPECT_EQ(lookUp(db()->layerTableId(), AcDbLayerTable::desc(), L"Walls", id), Acad::eKeyNotFound);
}

// Records found by name as the table grows one record at a time, as names
// change and as records are erased and their names taken again.
TEST_F(TablesTest, LookupsByNameFollowTheTable) {
    std::vector<AcDbObjectId> layers;
    for (int i = 0; i < 300; ++i) {
        const std::wstring name = L"Layer" + std::to_wstring(i);
        layers.push_back(addLayer(name));
        // Stops at the first failed addition, since the lookups below index this list.
        ASSERT_FALSE(layers.back().isNull()) << i;
        // Every record so far, in any case, between the additions.
        const std::wstring earlier = L"LAYER" + std::to_wstring(i / 2);
        AcDbObjectId id;
        EXPECT_EQ(AcDbSymbolTable::hostLookUp(db()->layerTableId(), AcDbLayerTable::desc(), earlier.c_str(), id),
                  Acad::eOk);
        EXPECT_EQ(id, layers[i / 2]) << i;
    }
    // Gives the null id both when the table cannot be opened and when the name is not found. It
    // closes the table before returning, so the write openings and additions between calls are not
    // blocked.
    auto find = [this](const ACHAR* name, bool erasedToo = false) {
        AcDbLayerTable* lt = nullptr;
        AcDbObjectId id;
        if (db()->getLayerTable(lt, AcDb::kForRead) != Acad::eOk) return id;
        lt->getAt(name, id, erasedToo);
        lt->close();
        return id;
    };
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layers[7], AcDb::kForWrite), Acad::eOk);
    // The old name must stop answering and the new one must answer with the same id.
    ASSERT_EQ(rec->setName(L"Renamed"), Acad::eOk);
    rec->close();
    EXPECT_TRUE(find(L"Layer7").isNull());
    EXPECT_EQ(find(L"renamed"), layers[7]);
    ASSERT_EQ(acdbOpenObject(rec, layers[8], AcDb::kForWrite), Acad::eOk);
    rec->erase();
    rec->close();
    EXPECT_TRUE(find(L"Layer8").isNull());
    EXPECT_EQ(find(L"Layer8", true), layers[8]);
    // The erased record does not block its name, so a second record may take it in another case.
    const AcDbObjectId again = addLayer(L"layer8");
    ASSERT_FALSE(again.isNull());
    // Without erased records the new one answers; with them, the older one does.
    EXPECT_EQ(find(L"LAYER8"), again);
    EXPECT_EQ(find(L"LAYER8", true), layers[8]) << "the erased record stands first in the table";
    EXPECT_EQ(find(L"Layer299"), layers[299]);
    // One past the last name that was added.
    EXPECT_TRUE(find(L"Layer300").isNull());
}

// A name asked again is answered as the table stands then: after its record
// was erased, brought back, renamed, or another record took its name, and
// for names of every length and case.
TEST_F(TablesTest, NamesAskedAgainFollowTheTable) {
    auto lookUp = [this](const ACHAR* name) {
        AcDbObjectId id;
        AcDbSymbolTable::hostLookUp(db()->layerTableId(), AcDbLayerTable::desc(), name, id);
        return id;
    };
    // Opens with erased records allowed, since bringing one back would otherwise be refused. It
    // returns nothing because ASSERT_EQ needs a void function.
    auto setErased = [](AcDbObjectId id, bool erased) {
        AcDbLayerTableRecord* rec = nullptr;
        ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(rec->erase(erased), Acad::eOk);
        rec->close();
    };
    const std::wstring longName(40, L'W');
    std::vector<AcDbObjectId> layers;
    for (int i = 0; i < 400; ++i) layers.push_back(addLayer(L"L" + std::to_wstring(i)));
    const AcDbObjectId walls = addLayer(L"Walls"), longOne = addLayer(longName);
    // The second round repeats the same questions with nothing changed between, so both rounds
    // must agree.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 400; ++i) ASSERT_EQ(lookUp((L"L" + std::to_wstring(i)).c_str()), layers[i]) << i;
        EXPECT_EQ(lookUp(L"Walls"), walls);
        EXPECT_EQ(lookUp(L"WALLS"), walls);
        EXPECT_EQ(lookUp(longName.c_str()), longOne);
    }
    setErased(walls, true);
    EXPECT_TRUE(lookUp(L"Walls").isNull());
    setErased(walls, false);
    EXPECT_EQ(lookUp(L"Walls"), walls);
    // Erased, its name taken by another, then back: the one first in the table answers.
    setErased(walls, true);
    // This addition succeeds only because the first record of that name is erased at this point.
    const AcDbObjectId other = addLayer(L"walls");
    ASSERT_FALSE(other.isNull());
    // Asked twice in a row: the answer must be the same when it is repeated.
    EXPECT_EQ(lookUp(L"Walls"), other);
    EXPECT_EQ(lookUp(L"Walls"), other);
    // Now two live records share one name, and their place in the table decides between them.
    setErased(walls, false);
    EXPECT_EQ(lookUp(L"Walls"), walls);
    EXPECT_EQ(lookUp(L"Walls"), walls);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layers[5], AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(rec->setName(L"Renamed"), Acad::eOk);
    rec->close();
    EXPECT_TRUE(lookUp(L"L5").isNull());
    EXPECT_EQ(lookUp(L"renamed"), layers[5]);
    // The neighbour of the renamed layer keeps its own answer.
    EXPECT_EQ(lookUp(L"L6"), layers[6]);
}

TEST_F(TablesTest, NamesAreCheckedAndUnique) {
    EXPECT_FALSE(addLayer(L"Layer1").isNull());
    EXPECT_TRUE(addLayer(L"LAYER1").isNull()) << "names ignore case";
    // An empty name and names with reserved characters give a null id, like the duplicate above.
    for (const wchar_t* bad : {L"", L"a<b", L"a/b", L"a\"b", L"a;b", L"a*b"})
        EXPECT_TRUE(addLayer(bad).isNull()) << hostNarrow(bad);
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db()->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord();
    rec->setName(L"X");
    // The record itself is fine; the table is open for read only, and that is why it is refused.
    EXPECT_EQ(lt->add(rec), Acad::eNotOpenForWrite);
    lt->close();
    // The table did not take the record, so the test must delete it.
    delete rec;
}
}  // namespace
