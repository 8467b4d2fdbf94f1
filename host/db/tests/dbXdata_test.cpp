// Extended data through the ads functions and on objects.
#include <cctype>
#include <string>
#include <vector>

#include "db/dbcurves.h"
#include "db/dbline.h"
#include "db/dbpfmesh.h"
#include "ed/commands.h"
#include "testEntities.h"
#include "testing/dbFixture.h"

namespace {
// Tests extended data from both sides: through entity lists read, changed and written back with
// the ads functions, and through setXData, xData and hostTakeXData on open objects. SetUp gives
// each test one fresh entity, known both by id and by entity name. modWith() sends a changed list
// and room() tells how much space is left, so a test can show that data were stored or that a
// refusal changed nothing. Applications must be registered before their data are accepted.
class XdataTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        id = appendEntity(new TestPointEntity());
        acdbGetAdsName(name, id);
    }
    // The entity's data list with the application's extended data, changed by
    // appending the groups after the -3 marker (added when missing).
    int modWith(resbuf* groups) {
        // The asterisk asks for the data of all applications.
        resbuf* app = acutBuildList(RTSTR, L"*", 0);
        resbuf* data = acdbEntGetX(name, app);
        acutRelRb(app);
        resbuf* last = data;
        bool marker = false;
        for (resbuf* rb = data; rb; rb = rb->rbnext) {
            if (rb->restype == -3) {
                // drop what followed: the list replaces it
                acutRelRb(rb->rbnext);
                // The tail was just released; without this the list would keep a pointer to freed
                // memory.
                rb->rbnext = nullptr;
                marker = true;
                last = rb;
                break;
            }
            last = rb;
        }
        if (!marker) {
            // An entity without extended data has no marker in its list yet.
            last->rbnext = acutNewRb(-3);
            last = last->rbnext;
        }
        last->rbnext = groups;
        int rc = acdbEntMod(data);
        acutRelRb(data);
        return rc;
    }
    // Starts from -1, so a call that fails without writing cannot look like a full or empty
    // entity.
    long room() {
        long r = -1;
        EXPECT_EQ(acdbXdRoom(name, &r), RTNORM);
        return r;
    }
    AcDbObjectId id;
    ads_name name = {0, 0};
};

TEST_F(XdataTest, RegAppAddsOnceToTheApplicationTable) {
    EXPECT_EQ(acdbRegApp(L"QBX_TMP"), RTNORM);
    // Names ignore case, so this is the same application again and is refused without a second
    // record.
    EXPECT_EQ(acdbRegApp(L"qbx_tmp"), RTERROR);
    EXPECT_EQ(acdbRegApp(L""), RTERROR);
    EXPECT_EQ(acdbRegApp(nullptr), RTERROR);
    EXPECT_EQ(tableNames(db()->regAppTableId()), L"ACAD,QBX_TMP");
}

TEST_F(XdataTest, EntModStoresKeyedGroupsAndEntGetXGivesThemBack) {
    acdbRegApp(L"QBX_TMP");
    double p[3] = {1, 2, 3};
    EXPECT_EQ(modWith(acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"geo", 1011, p, 1040, 2.5, 1002, L"}", 0)),
              RTNORM);
    resbuf* app = acutBuildList(RTSTR, L"QBX_TMP", 0);
    resbuf* data = acdbEntGetX(name, app);
    acutRelRb(app);
    std::wstring codes;
    bool afterMarker = false;
    // Only the groups behind the marker are collected, so the entity's own groups do not affect
    // the comparison.
    for (resbuf* rb = data; rb; rb = rb->rbnext) {
        if (rb->restype == -3) afterMarker = true;
        else if (afterMarker) codes += std::to_wstring(rb->restype) + L" ";
    }
    EXPECT_EQ(codes, L"1001 1002 1000 1011 1040 1002 ");
    // The first groups name the entity and its handle.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->restype, -1);
    EXPECT_EQ(data->resval.rlname[0], name[0]);
    acutRelRb(data);
}

struct BadList {
    const char* what;
    // A function and not a finished chain, since modWith() consumes what it is given.
    resbuf* (*groups)();
};

class EntModRefusals : public XdataTest, public ::testing::WithParamInterface<BadList> {};

// Stores a known text first, then checks after the refusal that both the room and the text are as
// before. The room alone would miss an exchange of equal size.
TEST_P(EntModRefusals, RefusedListChangesNothing) {
    acdbRegApp(L"QBX_TMP");
    ASSERT_EQ(modWith(acutBuildList(1001, L"QBX_TMP", 1000, L"old", 0)), RTNORM);
    long before = room();
    EXPECT_EQ(modWith(GetParam().groups()), RTERROR) << GetParam().what;
    EXPECT_EQ(room(), before);
    TestPointEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    // The chain is a copy for the caller: it is still read after the object is closed and must be
    // released here.
    resbuf* x = e->xData(L"QBX_TMP");
    e->close();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->rbnext, nullptr);
    EXPECT_STREQ(x->rbnext->resval.rstring, L"old");
    acutRelRb(x);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EntModRefusals,
    ::testing::Values(
        BadList{"unregistered application", [] { return acutBuildList(1001, L"NOT_THERE", 1000, L"x", 0); }},
        BadList{"unclosed brace", [] { return acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"x", 0); }},
        BadList{"closing brace first", [] { return acutBuildList(1001, L"QBX_TMP", 1002, L"}", 0); }},
        BadList{"group before any application", [] { return acutBuildList(1000, L"x", 0); }},
        BadList{"code that is no extended data", [] { return acutBuildList(1001, L"QBX_TMP", 40, 1.0, 0); }},
        BadList{"more than the room", [] {
            // Six texts of 3000 characters make 18000 bytes. The list copies its strings, so this
            // local one may end with the function.
            std::wstring big(3000, L'x');
            return acutBuildList(1001, L"QBX_TMP", 1000, big.c_str(), 1000, big.c_str(), 1000, big.c_str(),
                                 1000, big.c_str(), 1000, big.c_str(), 1000, big.c_str(), 0);
        }}),
    [](const ::testing::TestParamInfo<BadList>& info) {
        std::string n = info.param.what;
        for (char& c : n) if (c == ' ') c = '_';
        return n;
    });

// One chain and the number of bytes it must count for. The sums in the table are left open to show
// the share of each group.
struct SizeCase {
    const char* what;
    resbuf* (*chain)();
    long size;
};

class XdSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(XdSize, CountsEveryGroup) {
    resbuf* rb = GetParam().chain();
    long size = -1;
    EXPECT_EQ(acdbXdSize(rb, &size), RTNORM);
    EXPECT_EQ(size, GetParam().size) << GetParam().what;
    acutRelRb(rb);
}

// Each group costs 2 bytes for its code plus its value, and a text adds its terminator. "QBX_TMP"
// is 2 + 8 and "geo" 2 + 4, together 16; a brace is always 3.
INSTANTIATE_TEST_SUITE_P(
    Chains, XdSize,
    ::testing::Values(
        SizeCase{"application and text", [] { return acutBuildList(1001, L"QBX_TMP", 1000, L"geo", 0); }, (2 + 8) + (2 + 4)},
        SizeCase{"braces", [] { return acutBuildList(1002, L"{", 1002, L"}", 0); }, 6},
        SizeCase{"point, real, shorts", [] {
            // A point takes 2 + 24 bytes, a real 2 + 8, a 1070 group 2 + 2 and a 1071 group 2 + 4:
            // 46 in all.
            double p[3] = {1, 2, 3};
            return acutBuildList(1011, p, 1040, 1.0, 1070, 3, 1071, 5, 0);
        }, 26 + 10 + 4 + 6},
        SizeCase{"multibyte text counts its bytes", [] { return acutBuildList(1000, L"ü", 0); }, 2 + 2 + 1},
        SizeCase{"three and four byte characters", [] { return acutBuildList(1000, L"\u20AC\U0001F600", 0); },
                 2 + 3 + 4 + 1},
        SizeCase{"a code beyond unicode is one byte", [] {
            // The highest Unicode character is 0x10FFFF, so this value has no UTF-8 form; it
            // counts as a single byte.
            const wchar_t beyond[] = {static_cast<wchar_t>(0x110000), 0};
            return acutBuildList(1000, beyond, 0);
        }, 2 + 1 + 1}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(XdataTest, SizeAndRoomRejectBadInputAndRoomShrinksWithTheData) {
    long size = 5;
    EXPECT_EQ(acdbXdSize(nullptr, &size), RTERROR);
    // Code 40 is an ordinary group code, not one of extended data.
    resbuf* bad = acutBuildList(40, 1.0, 0);
    EXPECT_EQ(acdbXdSize(bad, &size), RTERROR);
    acutRelRb(bad);
    ads_name garbage = {0x99, 0};
    EXPECT_EQ(acdbXdRoom(garbage, &size), RTERROR);

    // An entity without extended data has the whole limit free.
    EXPECT_EQ(room(), kHostXdataLimit);
    acdbRegApp(L"QBX_TMP");
    resbuf* groups = acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"geo", 1002, L"}", 0);
    long groupSize = 0;
    // Must be measured before modWith(), which releases the groups. The sum is 10 + 3 + 6 + 3 =
    // 22.
    acdbXdSize(groups, &groupSize);
    ASSERT_EQ(modWith(groups), RTNORM);
    EXPECT_EQ(room(), kHostXdataLimit - groupSize);
}

TEST_F(XdataTest, SetXDataReplacesOneApplicationAndKeepsTheOthers) {
    acdbRegApp(L"APP_A");
    acdbRegApp(L"APP_B");
    TestPointEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    resbuf* both = acutBuildList(1001, L"APP_A", 1000, L"a1", 1001, L"APP_B", 1070, 2, 0);
    EXPECT_EQ(e->setXData(both), Acad::eOk);
    acutRelRb(both);
    // Only the application named in the list is replaced; the other one is not mentioned and must
    // stay.
    resbuf* onlyA = acutBuildList(1001, L"APP_A", 1000, L"a2", 0);
    EXPECT_EQ(e->setXData(onlyA), Acad::eOk);
    acutRelRb(onlyA);
    resbuf* a = e->xData(L"APP_A");
    resbuf* b = e->xData(L"APP_B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The first group is the 1001 header, so the data begin with the second.
    EXPECT_STREQ(a->rbnext->resval.rstring, L"a2");
    EXPECT_EQ(b->rbnext->resval.rint, 2);
    acutRelRb(a);
    acutRelRb(b);
    // An application named alone removes its data.
    resbuf* dropB = acutBuildList(1001, L"APP_B", 0);
    EXPECT_EQ(e->setXData(dropB), Acad::eOk);
    acutRelRb(dropB);
    EXPECT_EQ(e->xData(L"APP_B"), nullptr);
    e->close();
}
// The first extended data an object takes: what setXData makes of them as
// if merged into none (an application twice: its later groups in the first
// one's place; one without groups: gone). A reader that hands its chain over
// (hostTakeXData) gets the same; the object keeps the chain only when it
// would have kept a copy of it as given.
TEST_F(XdataTest, FirstExtendedDataAreMergedIntoNone) {
    acdbRegApp(L"APP_A");
    acdbRegApp(L"APP_B");
    struct Case {
        const char* what;
        resbuf* (*given)();
        std::vector<std::wstring> stored;  // the texts of the stored chain in order
    };
    const Case cases[] = {
        {"two applications", [] { return acutBuildList(1001, L"APP_A", 1000, L"a", 1001, L"APP_B", 1000, L"b", 0); },
         {L"APP_A", L"a", L"APP_B", L"b"}},
        {"an application twice",
         [] { return acutBuildList(1001, L"APP_A", 1000, L"a1", 1001, L"APP_B", 1000, L"b", 1001, L"app_a", 1000, L"a2", 0); },
         {L"app_a", L"a2", L"APP_B", L"b"}},  // the later header with its groups
        {"an application without groups",
         [] { return acutBuildList(1001, L"APP_A", 1001, L"APP_B", 1000, L"b", 0); }, {L"APP_B", L"b"}},
    };
    // Runs the same cases through both ways in, which must store the same chain.
    for (bool take : {false, true}) {
        for (const Case& c : cases) {
            // A new line for each case, because only an object without extended data takes this
            // path.
            AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
            AcDbObjectId lineId = appendEntity(line);
            AcDbObject* obj = nullptr;
            ASSERT_EQ(acdbOpenObject(obj, lineId, AcDb::kForWrite), Acad::eOk);
            resbuf* given = c.given();
            EXPECT_EQ(take ? obj->hostTakeXData(given) : obj->setXData(given), Acad::eOk) << c.what;
            // The pointer is null here when the object kept the chain, so only what still belongs
            // to the test is released.
            acutRelRb(given);
            resbuf* stored = obj->xData();
            std::vector<std::wstring> texts;
            // The cases hold only text groups, so the string member may be read from each one.
            for (resbuf* rb = stored; rb; rb = rb->rbnext) texts.push_back(rb->resval.rstring ? rb->resval.rstring : L"");
            acutRelRb(stored);
            obj->close();
            EXPECT_EQ(texts, c.stored) << c.what << (take ? " (taken)" : "");
        }
    }
    // Refused (an application not registered), or merged with data held: the
    // chain stays with the caller.
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    resbuf* unknown = acutBuildList(1001, L"APP_NOT_REGISTERED", 1000, L"x", 0);
    EXPECT_NE(obj->hostTakeXData(unknown), Acad::eOk);
    EXPECT_NE(unknown, nullptr);
    acutRelRb(unknown);
    // The refused chain left the object without extended data, so this one still counts as its
    // first.
    resbuf* first = acutBuildList(1001, L"APP_A", 1000, L"a", 0);
    EXPECT_EQ(obj->hostTakeXData(first), Acad::eOk);
    EXPECT_EQ(first, nullptr);
    resbuf* second = acutBuildList(1001, L"APP_B", 1000, L"b", 0);
    // Also answers eOk, though the chain was merged and not kept. The status does not tell who
    // owns it; the pointer does.
    EXPECT_EQ(obj->hostTakeXData(second), Acad::eOk);
    EXPECT_NE(second, nullptr);
    acutRelRb(second);
    resbuf* a = obj->xData(L"APP_A");
    resbuf* b = obj->xData(L"APP_B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->rbnext->resval.rstring, L"b");
    acutRelRb(a);
    acutRelRb(b);
    obj->close();
}

// Group 0 of an entity's data list names its record as a drawing file holds
// it: a polyface mesh is a POLYLINE, as the saved file and a selection
// filter have it.
TEST_F(XdataTest, EntGetNamesTheRecordTypeOfTheFile) {
    struct Case {
        AcDbEntity* entity;
        const wchar_t* type;
    };
    for (const Case& c : {Case{new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), L"LINE"},
                          Case{new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1), L"CIRCLE"},
                          Case{new AcDbPolyFaceMesh(), L"POLYLINE"}}) {
        ads_name entity;
        acdbGetAdsName(entity, appendEntity(c.entity));
        resbuf* data = acdbEntGet(entity);
        std::wstring type;
        // The list begins with the entity's name, not with group 0, so the type has to be searched
        // for.
        for (resbuf* rb = data; rb; rb = rb->rbnext)
            if (rb->restype == 0 && rb->resval.rstring) type = rb->resval.rstring;
        acutRelRb(data);
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(XdataTest, TableLookupsByNameGiveRecordsOrRefuse) {
    ads_name rec;
    // Table names ignore case, as the lower-case name here and the upper-case ones below show.
    ASSERT_EQ(acdbTblObjName(L"layer", L"0", rec), RTNORM);
    AcDbObjectId found;
    acdbGetObjectId(found, rec);
    EXPECT_EQ(found, db()->layerZero());
    // A missing record, an unknown table and a null name are all refused with the same status.
    EXPECT_EQ(acdbTblObjName(L"LTYPE", L"NOT_THERE", rec), RTERROR);
    EXPECT_EQ(acdbTblObjName(L"NOTABLE", L"0", rec), RTERROR);
    EXPECT_EQ(acdbTblObjName(L"LAYER", nullptr, rec), RTERROR);
    // Named UCSs come from the UCS command.
    EXPECT_EQ(acdbTblObjName(L"UCS", L"QBX_UCS1_0_0", rec), RTERROR);
    // Saves the current UCS under the name, which the lookup just before did not find.
    ASSERT_EQ(acedCommand(RTSTR, L"._UCS", RTSTR, L"_S", RTSTR, L"QBX_UCS1_0_0", RTNONE), RTNORM);
    EXPECT_EQ(acdbTblObjName(L"UCS", L"qbx_ucs1_0_0", rec), RTNORM);
}
}  // namespace
