// The keyed store of a part on its own: item numbering, the codes each key
// takes, the foreign application and the type-code quirks callers rely on.
#include <gtest/gtest.h>

#include <string>

#include "graphic/core/zarnKeyedData.h"

namespace {

// Exercises zarnKeyedData by itself, without a drawing: items go in through insertDataItem, are
// replaced by subEed, cleared by deleteKey and read back through getDataItem or the store's own
// lists. Items are numbered from 1, and index 0 on an insert into a list appends. Under "mrv" item
// 1 is the type code and the parameters follow, so item 2 is getParam(0). The tests use fresh
// stores, so no items carry over from one test to the next.
const ACHAR* const kApp = L"QBX_TMP";

// Reads one text item and gives a refused call and a null text different markers, so a failed
// comparison tells them apart. The result is a copy and does not depend on the store's answer
// pointer after the return.
std::wstring textItem(zarnKeyedData& d, const ACHAR* key, int index) {
    short code = 0;
    ACHAR* text = nullptr;
    if (d.getDataItem(kApp, key, index, &code, nullptr, &text) != RTNORM) return L"<error>";
    EXPECT_EQ(code, zarnKeyCodes::kText);
    return text ? text : L"<null>";
}

TEST(KeyedData, NewPartAnswersTypeCodeAndProbe) {
    zarnKeyedData d;
    // A store that nobody has filled already has an item 1 under "mrv", the type code "XXX".
    EXPECT_EQ(textItem(d, L"mrv", 1), L"XXX");
    short code = 0;
    ACHAR* text = nullptr;
    EXPECT_EQ(d.getDataItem(L"QBX_TMQ", L"mrv", 1, &code, nullptr, &text), RTERROR);
    // This name differs in case alone, so the application name is compared exactly.
    EXPECT_EQ(d.getDataItem(L"qbx_tmp", L"mrv", 1, &code, nullptr, &text), RTERROR);
    EXPECT_EQ(d.getDataItem(nullptr, L"mrv", 1, &code, nullptr, &text), RTERROR);
    // Index -1 only asks whether the application is the part's.
    EXPECT_EQ(d.getDataItem(kApp, L"noSuchKey", -1, nullptr, nullptr, nullptr), RTNORM);
    EXPECT_EQ(d.getDataItem(kApp, L"noSuchKey", 1, &code, nullptr, &text), RTERROR);
    EXPECT_EQ(d.getDataItem(L"OTHER", L"noSuchKey", -1, nullptr, nullptr, nullptr), RTERROR);
}

TEST(KeyedData, ParametersThroughMrv) {
    zarnKeyedData d;
    const double v = 2.5;
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 0, 1040, &v, nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(d.getParam(0), 2.5);
    short code = 0;
    double* value = nullptr;
    ASSERT_EQ(d.getDataItem(kApp, L"mrv", 2, &code, &value, nullptr), RTNORM);
    EXPECT_EQ(code, 1040);
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(*value, 2.5);
    // The pointer is the part's own number: a later change shows through it.
    d.setParam(0, 4.0);
    EXPECT_DOUBLE_EQ(*value, 4.0);
    // One parameter is stored and it is item 2, so item 3 does not exist yet.
    EXPECT_EQ(d.getDataItem(kApp, L"mrv", 3, &code, &value, nullptr), RTERROR);

    // Inserting at item 2 goes in front of the first parameter.
    const double w = 1.0;
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 2, 1040, &w, nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(d.getParam(0), 1.0);
    EXPECT_DOUBLE_EQ(d.getParam(1), 4.0);
    // Past the end, with a wrong code or without a value: refused.
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 5, 1040, &w, nullptr), RTERROR);
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 2, 1000, &w, L"x"), RTERROR);
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 2, 1040, nullptr, nullptr), RTERROR);
    EXPECT_EQ(d.paramCount(), 2);
    // Reading outside the list gives 0.0 and no error. A zero therefore does not show that a
    // parameter exists; paramCount does.
    EXPECT_DOUBLE_EQ(d.getParam(7), 0.0);
    EXPECT_DOUBLE_EQ(d.getParam(-1), 0.0);
}

TEST(KeyedData, TypeCodeInsertReplacesYetAnswersError) {
    zarnKeyedData d;
    // The text is stored although the answer is RTERROR, so a caller must not take that answer to
    // mean that nothing changed. Index 0 replaces as well here, because there is a single type
    // code and nothing to append to.
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 1, 1000, nullptr, L"XRC"), RTERROR);
    EXPECT_EQ(d.typeCode, L"XRC");
    EXPECT_EQ(d.insertDataItem(kApp, L"mrv", 0, 1000, nullptr, L"PRE"), RTERROR);
    EXPECT_EQ(d.typeCode, L"PRE");
    // Replacement answers RTNORM whatever the code.
    EXPECT_EQ(d.subEed(kApp, L"mrv", 1, 1040, 0.0, L"XTT"), RTNORM);
    EXPECT_EQ(textItem(d, L"mrv", 1), L"XTT");
}

// One insert into an empty point list. The expected answer also gives the expected length: 1 after
// RTNORM, 0 after a refusal.
struct PointInsertCase {
    const char* name;
    int index;
    short code;
    int expected;
};

TEST(KeyedData, PointInsertTable) {
    const PointInsertCase cases[] = {
        {"wrong code for a point key", 1, 1000, RTERROR},
        {"past count + 1 on an empty list", 3, 1011, RTERROR},
        {"negative index", -2, 1011, RTERROR},
        {"first item", 1, 1011, RTNORM},
        {"append", 0, 1011, RTNORM},
    };
    for (const auto& c : cases) {
        // A new store for each case keeps the list empty, which the index limits in the table are
        // counted from.
        zarnKeyedData d;
        const double p[3] = {1.0, 2.0, 3.0};
        EXPECT_EQ(d.insertDataItem(kApp, L"geo", c.index, c.code, p, nullptr), c.expected) << c.name;
        EXPECT_EQ(d.geo.length(), c.expected == RTNORM ? 1 : 0) << c.name;
    }
    zarnKeyedData d;
    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    ASSERT_EQ(d.insertDataItem(kApp, L"grip", 0, 1011, a, nullptr), RTNORM);
    // Inserting at 1 pushes the first point to item 2, so item 1 now reads 4, 5, 6 and item 3 is
    // past the end.
    ASSERT_EQ(d.insertDataItem(kApp, L"grip", 1, 1011, b, nullptr), RTNORM);
    short code = 0;
    double* value = nullptr;
    ASSERT_EQ(d.getDataItem(kApp, L"grip", 1, &code, &value, nullptr), RTNORM);
    EXPECT_EQ(code, 1011);
    EXPECT_DOUBLE_EQ(value[0], 4.0);
    EXPECT_DOUBLE_EQ(value[2], 6.0);
    EXPECT_EQ(d.getDataItem(kApp, L"grip", 3, &code, &value, nullptr), RTERROR);
    // Index 0 means append on an insert; for reading it names no item.
    EXPECT_EQ(d.getDataItem(kApp, L"grip", 0, &code, &value, nullptr), RTERROR);
    // Points cannot be replaced in place.
    EXPECT_EQ(d.subEed(kApp, L"grip", 1, 1011, 0.0, nullptr), RTERROR);
}

TEST(KeyedData, TextOrderAndReplacement) {
    zarnKeyedData d;
    EXPECT_EQ(d.insertDataItem(kApp, L"Infos", 0, 1000, nullptr, L"a"), RTNORM);
    EXPECT_EQ(d.insertDataItem(kApp, L"Infos", 0, 1000, nullptr, L"b"), RTNORM);
    // With a and b appended, an insert at 1 goes in front of both and gives c, a, b.
    EXPECT_EQ(d.insertDataItem(kApp, L"Infos", 1, 1000, nullptr, L"c"), RTNORM);
    EXPECT_EQ(textItem(d, L"Infos", 1), L"c");
    EXPECT_EQ(textItem(d, L"Infos", 2), L"a");
    EXPECT_EQ(textItem(d, L"Infos", 3), L"b");
    EXPECT_EQ(d.insertDataItem(kApp, L"Infos", 1, 1000, nullptr, nullptr), RTERROR);

    const ACHAR* textKeys[] = {L"Infos", L"Besch", L"BeschT", L"InfoVals1"};
    for (const ACHAR* key : textKeys) {
        zarnKeyedData e;
        ASSERT_EQ(e.insertDataItem(kApp, key, 0, 1000, nullptr, L"old"), RTNORM);
        EXPECT_EQ(e.subEed(kApp, key, 1, 1000, 0.0, L"new"), RTNORM);
        EXPECT_EQ(textItem(e, key, 1), L"new");
        // One item is stored, so item 2 has nothing to replace: subEed does not append.
        EXPECT_EQ(e.subEed(kApp, key, 2, 1000, 0.0, L"x"), RTERROR);
        EXPECT_EQ(e.subEed(kApp, key, 1, 1040, 0.0, L"x"), RTERROR);
        EXPECT_EQ(e.subEed(L"OTHER", key, 1, 1000, 0.0, L"x"), RTERROR);
        // The refused calls must have left the text of the earlier replacement in place.
        EXPECT_EQ(textItem(e, key, 1), L"new");
    }
    // Keys are spelled exactly.
    EXPECT_EQ(d.insertDataItem(kApp, L"infos", 0, 1000, nullptr, L"z"), RTERROR);
}

TEST(KeyedData, ParameterReplacementAndDeletion) {
    zarnKeyedData d;
    d.addParam(3.0);
    EXPECT_EQ(d.subEed(kApp, L"mrv", 2, 1040, 7.0, nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(d.getParam(0), 7.0);
    EXPECT_EQ(d.subEed(kApp, L"mrv", 3, 1040, 8.0, nullptr), RTERROR);
    EXPECT_EQ(d.subEed(kApp, L"mrv", 2, 1000, 8.0, nullptr), RTERROR);

    d.typeCode = L"XRW";
    // Clearing "mrv" drops the parameters but keeps the type code, although both are read under
    // that key.
    EXPECT_EQ(d.deleteKey(kApp, L"mrv"), RTNORM);
    EXPECT_EQ(d.typeCode, L"XRW");
    EXPECT_DOUBLE_EQ(d.getParam(0), 0.0);
    EXPECT_EQ(d.paramCount(), 0);

    const double p[3] = {0, 0, 0};
    d.insertDataItem(kApp, L"BeschP", 0, 1011, p, nullptr);
    EXPECT_EQ(d.deleteKey(kApp, L"BeschP"), RTNORM);
    EXPECT_EQ(d.beschP.length(), 0);
    // Deleting an unknown key is no error, while an insert under a misspelled key is refused. A
    // foreign application is still turned away.
    EXPECT_EQ(d.deleteKey(kApp, L"unknown"), RTNORM);
    EXPECT_EQ(d.deleteKey(L"OTHER", L"geo"), RTERROR);
}

TEST(KeyedData, ResultTextIsTheModulesCopy) {
    zarnKeyedData d;
    d.insertDataItem(kApp, L"BeschT", 0, 1000, nullptr, L"first");
    d.insertDataItem(kApp, L"BeschT", 0, 1000, nullptr, L"second");
    ACHAR* t1 = nullptr;
    ACHAR* t2 = nullptr;
    short code = 0;
    ASSERT_EQ(d.getDataItem(kApp, L"BeschT", 1, &code, nullptr, &t1), RTNORM);
    ASSERT_EQ(d.getDataItem(kApp, L"BeschT", 2, &code, nullptr, &t2), RTNORM);
    EXPECT_EQ(std::wstring(t2), L"second");
    // The pointer leads to the module's own result text, so the caller must not free it.
    EXPECT_EQ(t2, zarnKeyedResultText());
    // The answer is a copy: changing the list later leaves the answer alone.
    d.beschT[1] = L"changed";
    EXPECT_EQ(std::wstring(t2), L"second");
}

}  // namespace
