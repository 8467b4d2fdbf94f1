// The drawing-setup reader: which dictionary and entry it reads, the unit
// snapping and its derived values, and the linear-units test.
#include <gtest/gtest.h>

#include <cmath>

#include "common/clDrawingSetup.h"
#include "common/namedObjectHelpers.h"
#include "db/db.h"
#include "ed/sysvar.h"
#include "setupEntry.h"
#include "testing/dbFixture.h"

namespace {

// Writes setup entries into a drawing's named dictionaries and checks what the reader makes of
// them. The reader object is a fixture member, while setEntry puts the entries into the current
// test's drawing before the getters are asked. Defaults, precedence between two dictionaries and
// unusable numbers are covered that way. Further tests look at length conversion and at the
// helpers that find or create named entries, whose returned objects are open and must be closed by
// the caller.
class DrawingSetup : public DbFixture {
protected:
    void setEntry(const wchar_t* dictionary, const wchar_t* entry, double value) {
        addSetupEntry(db(), dictionary, entry, value);
    }
    clDrawingSetup setup;
};

TEST_F(DrawingSetup, DefaultsWithoutSetup) {
    EXPECT_EQ(setup.getDrawingScale(), 50.0);
    EXPECT_EQ(setup.getDrawingUnit(), 1);
    EXPECT_EQ(setup.getUnitTolerance(), 1.0);
}

// The common dictionary is chosen as soon as it exists, entry by entry fallback does not happen:
// SCALE 100 in the other dictionary is passed over and the scale is the default 50. With unit 1000
// the tolerance is 1 / 1000 = 0.001.
TEST_F(DrawingSetup, CommonSetupWinsEvenWithoutTheEntry) {
    setEntry(kSetupDictionary, L"SCALE", 100);
    setEntry(kCommonSetupDictionary, L"UNIT", 1000);
    EXPECT_EQ(setup.getDrawingScale(), 50.0);
    EXPECT_EQ(setup.getDrawingUnit(), 1000);
    EXPECT_EQ(setup.getUnitTolerance(), 0.001);
    EXPECT_EQ(setup.getDrawingUnitMetres(), 1.0);
    EXPECT_EQ(setup.getDrawingUnitCode(), 3);
}

TEST_F(DrawingSetup, EntryNamesIgnoreCase) {
    setEntry(kSetupDictionary, L"scale", 20);
    EXPECT_EQ(setup.getDrawingScale(), 20.0);
}

struct ValueCase {
    const char* name;
    double value;
    double scale;  // what getDrawingScale answers for this SCALE
    int unit;      // what getDrawingUnit answers for this UNIT
};

class SetupValues : public DrawingSetup, public ::testing::WithParamInterface<ValueCase> {};

// One value feeds both entries, which treat it differently: the scale is kept as given, the unit
// is snapped. So 999.95 stays as a scale but becomes unit 1000, while 1000.2 is too far off and
// falls back to unit 1. Zero, negative and non-finite values give both defaults.
TEST_P(SetupValues, ScaleAndUnitOnlyWhenUsable) {
    setEntry(kSetupDictionary, L"SCALE", GetParam().value);
    setEntry(kSetupDictionary, L"UNIT", GetParam().value);
    EXPECT_EQ(setup.getDrawingScale(), GetParam().scale);
    EXPECT_EQ(setup.getDrawingUnit(), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupValues,
                         ::testing::Values(ValueCase{"nearThousand", 999.95, 999.95, 1000},
                                           ValueCase{"offThousand", 1000.2, 1000.2, 1},
                                           ValueCase{"ten", 10.05, 10.05, 10},
                                           ValueCase{"zero", 0.0, 50.0, 1},
                                           ValueCase{"negative", -100.0, 50.0, 1},
                                           ValueCase{"infinite", INFINITY, 50.0, 1},
                                           ValueCase{"noValue", NAN, 50.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingSetup, ImperialLinearUnitsDivideBy254) {
    EXPECT_EQ(toDrawingLength(254), 254);
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = 4;
    ASSERT_EQ(acedSetVar(L"lunits", &rb), RTNORM);
    // With this setting the length is divided by 25.4: 254 / 25.4 = 10.
    EXPECT_DOUBLE_EQ(toDrawingLength(254), 10);
}

TEST_F(DrawingSetup, NamedObjectEntriesAreMadeOnceAndFoundAgain) {
    EXPECT_EQ(findNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForRead), nullptr);
    AcDbObject* made = getOrCreateNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForRead);
    ASSERT_NE(made, nullptr);
    // The id is taken before close, since the pointer may not be used afterwards; the id still
    // identifies the entry.
    const AcDbObjectId id = made->objectId();
    made->close();
    AcDbObject* again = findNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForRead);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objectId(), id);
    again->close();
}

TEST_F(DrawingSetup, AnEntryOpenElsewhereIsNeverReplaced) {
    setEntry(L"ZRN_X", L"A", 7);
    AcDbObject* held = findNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForRead);
    ASSERT_NE(held, nullptr);
    const AcDbObjectId id = held->objectId();
    // Open for read already: it cannot be had for write, and is not made anew.
    EXPECT_EQ(getOrCreateNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForWrite), nullptr);
    // The read open has to end before the next lookup, which then shows the same id and still an
    // Xrecord.
    held->close();
    AcDbObject* after = findNamedObjectEntry(L"ZRN_X", L"A", AcDb::kForRead);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->objectId(), id);
    EXPECT_NE(AcDbXrecord::cast(after), nullptr);
    after->close();
}

}  // namespace
