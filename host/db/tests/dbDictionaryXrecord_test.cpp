// Dictionaries and xrecords: the semantics the parameter records rely on.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "testing/dbFixture.h"

namespace {
// Checks how dictionaries keep their keys and objects, how xrecords store chains of values, and
// what both refuse. The helpers build a dictionary, fill it with xrecords and read keys or text
// back, and each closes what it opened so that a test can open the same objects in a mode of its
// own. Ownership runs through all of it: a chain handed to a record is copied and still has to be
// freed, a chain read from a record belongs to the reader, and an object that a dictionary refused
// stays with its creator.
class DictionaryTest : public DbFixture {
protected:
    // A dictionary under the named-object dictionary, closed.
    AcDbObjectId makeDictionary(const wchar_t* name) {
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(db()->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        AcDbDictionary* dict = new AcDbDictionary();
        AcDbObjectId id;
        // setAt makes the new object part of the database but leaves it open. It has to be closed,
        // not deleted, and later opens by id depend on that close.
        EXPECT_EQ(nod->setAt(name, dict, id), Acad::eOk);
        dict->close();
        nod->close();
        return id;
    }
    // Takes over the chain: it is freed here, so a caller can pass the result of acutBuildList
    // directly and must not use it afterwards. A null chain gives a record without any values.
    AcDbObjectId addXrecord(AcDbObjectId dictId, const wchar_t* key, resbuf* chain) {
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
        AcDbXrecord* rec = new AcDbXrecord();
        AcDbObjectId id;
        // The record joins the dictionary before it is filled. An existing entry under the same
        // key is replaced, which the replacement test uses.
        EXPECT_EQ(dict->setAt(key, rec, id), Acad::eOk);
        if (chain) {
            EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
        }
        acutRelRb(chain);
        rec->close();
        dict->close();
        return id;
    }
    std::vector<std::wstring> keysInOrder(AcDbObjectId dictId) {
        std::vector<std::wstring> keys;
        AcDbDictionary* dict = nullptr;
        // A failed open returns an empty list, which does not match the keys a test expects.
        if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return keys;
        AcDbDictionaryIterator* it = dict->newIterator();
        for (; !it->done(); it->next()) keys.push_back(it->name());
        // The iterator belongs to the caller and is deleted while the dictionary it walks is still
        // open.
        delete it;
        dict->close();
        return keys;
    }
    // Reads the text of the first element. The markers in angle brackets tell a record that did
    // not open from one without text at its start, so a failed comparison says which it was.
    std::wstring firstText(AcDbObjectId recId) {
        AcDbXrecord* rec = nullptr;
        if (acdbOpenObject(rec, recId, AcDb::kForRead) != Acad::eOk) return L"<not open>";
        resbuf* chain = nullptr;
        rec->rbChain(&chain);
        // The record can be closed before the chain is used because rbChain gives a copy. The text
        // is then copied once more before that chain is freed.
        rec->close();
        std::wstring text = chain && chain->restype == 1 ? chain->resval.rstring : L"<none>";
        acutRelRb(chain);
        return text;
    }
};

TEST_F(DictionaryTest, EntriesIterateInInsertionOrderAndKeysIgnoreCase) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    // The keys are added as B, A, C, so neither a sorted nor a reversed order could pass for
    // insertion order.
    for (const wchar_t* key : {L"ZRN_B", L"ZRN_A", L"ZRN_C"}) addXrecord(dict, key, nullptr);
    EXPECT_EQ(keysInOrder(dict), (std::vector<std::wstring>{L"ZRN_B", L"ZRN_A", L"ZRN_C"}));

    AcDbDictionary* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, dict, AcDb::kForRead), Acad::eOk);
    AcDbObjectId a, lower;
    EXPECT_EQ(d->getAt(L"ZRN_A", a), Acad::eOk);
    EXPECT_EQ(d->getAt(L"zrn_a", lower), Acad::eOk);
    EXPECT_EQ(a, lower);
    EXPECT_TRUE(d->has(L"ZRN_C"));
    EXPECT_FALSE(d->has(L"ZRN_D"));
    // The cast gives the null pointer the type of a key. A null key counts as not found.
    EXPECT_FALSE(d->has(static_cast<const ACHAR*>(nullptr)));
    AcDbObjectId none;
    EXPECT_EQ(d->getAt(L"ZRN_D", none), Acad::eKeyNotFound);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(d->numEntries(), 3u);
    d->close();
}

TEST_F(DictionaryTest, SetAtReplacesTheEntryInPlaceAndErasesTheOldObject) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId first = addXrecord(dict, L"ONE", acutBuildList(1, L"old", 0));
    addXrecord(dict, L"TWO", nullptr);
    // The key differs from ONE only in case, so it hits the existing entry. The entry keeps its
    // first place but takes the new spelling, which gives the order one, TWO.
    AcDbObjectId replacement = addXrecord(dict, L"one", acutBuildList(1, L"new", 0));

    EXPECT_NE(first, replacement);
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(keysInOrder(dict), (std::vector<std::wstring>{L"one", L"TWO"}));
    AcDbDictionary* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, dict, AcDb::kForRead), Acad::eOk);
    AcDbObjectId now;
    EXPECT_EQ(d->getAt(L"ONE", now), Acad::eOk);
    d->close();
    EXPECT_EQ(now, replacement);
    EXPECT_EQ(firstText(now), L"new");
}

TEST_F(DictionaryTest, RemoveTakesTheEntryAndLeavesTheObject) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId rec = addXrecord(dict, L"KEEP", acutBuildList(1, L"still here", 0));
    AcDbDictionary* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, dict, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId removed;
    // Unlike replacing through setAt, removing only drops the entry. The record is not erased and
    // can still be opened by its id, with its text in place.
    EXPECT_EQ(d->remove(L"keep", removed), Acad::eOk);
    EXPECT_EQ(removed, rec);
    EXPECT_EQ(d->remove(L"KEEP"), Acad::eKeyNotFound);
    EXPECT_FALSE(d->has(L"KEEP"));
    d->close();
    EXPECT_FALSE(rec.isErased());
    EXPECT_EQ(firstText(rec), L"still here");
}

TEST_F(DictionaryTest, ChangesNeedTheDictionaryOpenForWrite) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbDictionary* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, dict, AcDb::kForRead), Acad::eOk);
    AcDbXrecord* rec = new AcDbXrecord();
    AcDbObjectId id;
    EXPECT_EQ(d->setAt(L"X", rec, id), Acad::eNotOpenForWrite);
    EXPECT_EQ(d->remove(L"X"), Acad::eNotOpenForWrite);
    d->close();
    // A refused setAt takes no ownership, so the record is still the caller's to delete. The same
    // holds for the second record below.
    delete rec;  // never joined the database
    // A dictionary outside any database cannot take entries.
    AcDbDictionary loose;
    AcDbXrecord* rec2 = new AcDbXrecord();
    EXPECT_EQ(loose.setAt(L"X", rec2, id), Acad::eNotInDatabase);
    delete rec2;
}

// The records' stamp moves with every chance of a change to a dictionary or
// an xrecord, and only then: reading, appending entities and adding layers
// leave it, and no other database ever shows it.
TEST_F(DictionaryTest, RecordStampMovesWithDictionariesAndXrecordsOnly) {
    // Zero is kept for no database, so a real one must show something else even before any record
    // is added.
    const Adesk::UInt64 fresh = hostRecordChangeStamp(db());
    EXPECT_NE(fresh, 0u);
    EXPECT_EQ(hostRecordChangeStamp(nullptr), 0u);
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId rec = addXrecord(dict, L"R", acutBuildList(1, L"a", 0));
    Adesk::UInt64 stamp = hostRecordChangeStamp(db());
    EXPECT_GT(stamp, fresh);

    // The steps run in this order on the same objects, and each is compared with the stamp left by
    // the one before it, so a step that moves the stamp does not disturb the next.
    const struct {
        const char* step;
        std::function<void()> run;
        bool moves;
    } steps[] = {
        {"read the record", [&] { firstText(rec); }, false},
        {"append a line", [&] { appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }, false},
        {"add a layer", [&] { addLayer(L"L1"); }, false},
        {"rewrite the record", [&] {
             AcDbXrecord* x = nullptr;
             // An ASSERT returns from the function it stands in, here only the lambda; the loop
             // over the steps goes on.
             ASSERT_EQ(acdbOpenObject(x, rec, AcDb::kForWrite), Acad::eOk);
             resbuf* chain = acutBuildList(1, L"b", 0);
             x->setFromRbChain(*chain);
             acutRelRb(chain);
             x->close();
         }, true},
        {"upgrade a reading of the record", [&] {
             AcDbXrecord* x = nullptr;
             ASSERT_EQ(acdbOpenObject(x, rec, AcDb::kForRead), Acad::eOk);
             // Nothing is written in this step. Getting write access is enough to move the stamp,
             // because a change could follow.
             EXPECT_EQ(x->upgradeOpen(), Acad::eOk);
             x->close();
         }, true},
        {"add an entry as a reader does", [&] {
             AcDbDictionary* d = nullptr;
             ASSERT_EQ(acdbOpenObject(d, dict, AcDb::kForRead), Acad::eOk);
             // The dictionary is open only for read here, so a stamp tied to write access alone
             // would miss this entry.
             d->hostAddEntry(L"OTHER", rec);
             d->close();
         }, true},
        {"add an xrecord", [&] { addXrecord(dict, L"S", nullptr); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        const Adesk::UInt64 now = hostRecordChangeStamp(db());
        EXPECT_EQ(now != stamp, s.moves);
        // Carried forward for the next comparison, and after the loop it is the latest stamp that
        // the new database has to exceed.
        stamp = now;
    }

    // A database made later, whatever its address, shows a stamp of its own.
    auto* other = new AcDbDatabase(true, false);
    EXPECT_GT(hostRecordChangeStamp(other), stamp);
    delete other;
}

// Adds nothing to the helpers; it gives the xrecord tests a suite name of their own.
class XrecordTest : public DictionaryTest {};

TEST_F(XrecordTest, RbChainIsACopyTheCallerOwns) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    // Group codes and values alternate: text under 1, a real under 40, an integer under 70. The
    // final 0 ends the list and is not stored as an element.
    AcDbObjectId id = addXrecord(dict, L"R", acutBuildList(1, L"text", 40, 2.5, 70, 7, 0));
    AcDbXrecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    resbuf* copy = nullptr;
    ASSERT_EQ(rec->rbChain(&copy), Acad::eOk);
    ASSERT_NE(copy, nullptr);
    // Changing and freeing the copy leaves the record alone.
    acutNewRbText(copy, L"changed");
    copy->rbnext->resval.rreal = 9.0;
    acutRelRb(copy);
    resbuf* again = nullptr;
    // A second copy is taken while the record is still open. Had the first one shared memory with
    // the record, the changed values or the freed elements would show up here.
    rec->rbChain(&again);
    rec->close();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->restype, 1);
    EXPECT_STREQ(again->resval.rstring, L"text");
    ASSERT_NE(again->rbnext, nullptr);
    EXPECT_DOUBLE_EQ(again->rbnext->resval.rreal, 2.5);
    ASSERT_NE(again->rbnext->rbnext, nullptr);
    EXPECT_EQ(again->rbnext->rbnext->resval.rint, 7);
    acutRelRb(again);
}

TEST_F(XrecordTest, EmptyRecordGivesANullChain) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId id = addXrecord(dict, L"EMPTY", nullptr);
    AcDbXrecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
    // The pointer starts as a value that is not null and must not be followed, so finding null
    // afterwards proves that rbChain wrote it.
    resbuf* chain = reinterpret_cast<resbuf*>(0x1);
    EXPECT_EQ(rec->rbChain(&chain), Acad::eOk);
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(rec->rbChain(nullptr), Acad::eNullObjectPointer);
    rec->close();
}

// One way to make setFromRbChain refuse a chain: either the host's switch or a bad second element.
// The restype and nullText fields count only when addElement is set.
struct RefusedChain {
    const char* what;
    bool refusalSwitch;
    bool addElement;      // put an element of restype after a valid first element
    int restype;
    bool nullText;
};

class XrecordRefusal : public XrecordTest, public ::testing::WithParamInterface<RefusedChain> {};

TEST_P(XrecordRefusal, RefusedChainLeavesTheOldChain) {
    const RefusedChain& c = GetParam();
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId id = addXrecord(dict, L"R", acutBuildList(1, L"old", 0));

    resbuf* chain = acutBuildList(1, L"new", 0);
    if (c.addElement) {
        chain->rbnext = acutNewRb(c.restype);
        // A text group gets a string, so that the group code is the reason for the refusal and not
        // a missing text. The null text case skips this and leaves group 1 without a string.
        if (acutRbKind(c.restype) == RbKind::Text && !c.nullText) acutNewRbText(chain->rbnext, L"x");
    }
    // The switch is global to the host, so it is on only around the attempt and off again before
    // the record is read back.
    hostSetXrecordRefusal(c.refusalSwitch);
    AcDbXrecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_NE(rec->setFromRbChain(*chain), Acad::eOk) << c.what;
    rec->close();
    hostSetXrecordRefusal(false);
    acutRelRb(chain);
    // The first element of the new chain is valid, yet old must still be there: a chain is taken
    // whole or not at all, with no part stored before the bad element is met.
    EXPECT_EQ(firstText(id), L"old") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Chains, XrecordRefusal,
                         ::testing::Values(RefusedChain{"host switch", true, false, 0, false},
                                           RefusedChain{"object start group 0", false, true, 0, false},
                                           RefusedChain{"handle group 5", false, true, 5, false},
                                           RefusedChain{"subclass marker 100", false, true, 100, false},
                                           RefusedChain{"application group 1001", false, true, 1001, false},
                                           RefusedChain{"negative group", false, true, -3, false},
                                           RefusedChain{"null text", false, true, 1, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // description is converted: "host switch" becomes host_switch. The
                             // results must stay different from each other, so new cases need
                             // distinct descriptions.
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(XrecordTest, RefusalSwitchIsOffAgainInTheNextTest) {
    EXPECT_FALSE(hostXrecordRefusal());
}

TEST_F(XrecordTest, SetFromRbChainNeedsWriteAccess) {
    AcDbObjectId dict = makeDictionary(L"ZRN_DICT");
    AcDbObjectId id = addXrecord(dict, L"R", acutBuildList(1, L"old", 0));
    AcDbXrecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
    resbuf* chain = acutBuildList(1, L"new", 0);
    // The chain itself is valid, so the read mode is the only reason for the refusal. As after a
    // success, the chain is still the caller's to free.
    EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eNotOpenForWrite);
    acutRelRb(chain);
    rec->close();
    EXPECT_EQ(firstText(id), L"old");
}
}  // namespace
