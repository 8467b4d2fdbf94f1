// Numbers the module reads from texts and rounds come out as in the "C"
// locale when the thread runs under one with a decimal comma: the extended
// data writer, the record items and the rounding helper.
#include <cmath>
#include <vector>

#include "RaventoNew/xrecordItems.h"
#include "common/Mathutil.h"
#include "db/db.h"
#include "graphic/core/zarnEedWriter.h"
#include "graphicModuleFixture.h"
#include "testing/commaLocale.h"

namespace {

class CommaLocaleNumbers : public GraphicModule {};

TEST_F(CommaLocaleNumbers, AreReadAndRoundedAsUnderTheCLocale) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    AcDbObjectId id;
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbEntity* target = newBody();
        ASSERT_EQ(space->appendAcDbEntity(id, target), Acad::eOk);
        target->close();
        space->close();
    }
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);

    CommaLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale could be made on this machine";

    // Leading white space is skipped, a number ends at the first character
    // that cannot continue it, and what cannot be read is 0.
    const std::vector<short> codes = {1040, 1041, 1011, 1010, 1070, 1071, 1042};
    const std::vector<const ACHAR*> texts = {L"2.5", L"  .75x", L" 1.5 -2.25 3e1", L"0.5,7", L"12.9", L"", L"1,5"};
    ASSERT_EQ(madeed(name, L"QBX_TMP", L"Vals", 1, codes.data(), texts.data(), static_cast<int>(codes.size())),
              RTNORM);
    resbuf* apps = acutBuildList(RTSTR, L"QBX_TMP", 0);
    resbuf* data = acdbEntGetX(name, apps);
    acutRelRb(apps);
    std::vector<const resbuf*> items;
    for (const resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype >= 1010) items.push_back(rb);
    ASSERT_EQ(items.size(), codes.size());
    EXPECT_EQ(items[0]->resval.rreal, 2.5);
    EXPECT_EQ(items[1]->resval.rreal, 0.75);
    EXPECT_EQ(AcGePoint3d(items[2]->resval.rpoint[0], items[2]->resval.rpoint[1], items[2]->resval.rpoint[2]),
              AcGePoint3d(1.5, -2.25, 30));
    EXPECT_EQ(AcGePoint3d(items[3]->resval.rpoint[0], items[3]->resval.rpoint[1], items[3]->resval.rpoint[2]),
              AcGePoint3d(0.5, 0, 0));
    EXPECT_EQ(items[4]->resval.rint, 12);
    EXPECT_EQ(items[5]->resval.rlong, 0);
    EXPECT_EQ(items[6]->resval.rreal, 1.0) << "a comma ends the number";
    acutRelRb(data);

    // A record item given as text is stored and read back as the same real.
    ASSERT_EQ(storeXrecordItem(L"ZRN_DICT", L"ZRN_LOCALETEST", 1, L" 2.5 m", kItemKindNumber), 1);
    ASSERT_EQ(storeXrecordItem(L"ZRN_DICT", L"ZRN_LOCALETEST", 2, L"-0.5", kItemKindNumber), 1);
    double real = 0;
    float single = 0;
    EXPECT_TRUE(readXrecordReal(L"ZRN_DICT", L"ZRN_LOCALETEST", 1, real));
    EXPECT_EQ(real, 2.5);
    EXPECT_TRUE(readXrecordFloat(L"ZRN_DICT", L"ZRN_LOCALETEST", 2, single));
    EXPECT_EQ(single, -0.5f);

    struct RoundCase {
        double value;
        int decimals;
        double expected;
    };
    const RoundCase rounds[] = {{1.25, 1, 1.3}, {-0.125, 2, -0.13}, {1234.5678, -2, 1200.0}, {2.5, 0, 3.0},
                                {0.000123456, 5, 0.00012}};
    for (const RoundCase& c : rounds) EXPECT_EQ(Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

}  // namespace
