// The keyed data written as extended data onto an entity of the drawing:
// one group per key, items at their positions, conversion by group code, the
// room left on the entity, and a text equal to a key name.
#include <string>
#include <vector>

#include "db/db.h"
#include "graphic/core/zarnEedWriter.h"
#include "graphicModuleFixture.h"

namespace {

// Writes keyed items onto an entity as extended data, reads them back with acdbEntGetX and
// compares the two. SetUp puts a body into model space and keeps its entity name; write, items and
// group work on that one entity, so the calls of a test build on each other until newTarget swaps
// in another. items flattens the application's data into pairs of code and text, and group cuts
// the values of one key out of them. The last test comes from the other side and lets a part write
// its own store through add_eeds.
const ACHAR* const kApp = L"QBX_TMP";

// An entity of model space to write onto.
class EedWriter : public GraphicModule {
protected:
    void SetUp() override {
        GraphicModule::SetUp();
        newTarget();
    }

    // Points m_id and m_name at a new body; the earlier target stays in the drawing, but write and
    // items no longer reach it. The ASSERT macros leave by a plain return, so this has to be void,
    // and a failure ends this helper but not the loop that calls it.
    void newTarget() {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        ASSERT_NE(db, nullptr);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbEntity* target = newBody();
        ASSERT_EQ(space->appendAcDbEntity(m_id, target), Acad::eOk);
        // After the append the drawing owns the body, so it is closed and not deleted. Left open
        // for write it would block later opens.
        target->close();
        space->close();
        ASSERT_EQ(acdbGetAdsName(m_name, m_id), Acad::eOk);
    }

    // The count comes from codes, so texts must be at least as long. The start position counts the
    // items of the group from 1, without the key name in front of them.
    int write(const ACHAR* key, int start, std::vector<short> codes, std::vector<const ACHAR*> texts) {
        return madeed(m_name, kApp, key, start, codes.data(), texts.data(), static_cast<int>(codes.size()));
    }

    // The application's extended data as (code, text of the value) pairs.
    std::vector<std::pair<int, std::wstring>> items() {
        std::vector<std::pair<int, std::wstring>> out;
        resbuf* apps = acutBuildList(RTSTR, kApp, 0);
        resbuf* data = acdbEntGetX(m_name, apps);
        acutRelRb(apps);
        bool inXdata = false;
        for (resbuf* rb = data; rb; rb = rb->rbnext) {
            // The list begins with the entity's ordinary data. What comes before the -3 marker is
            // dropped, and so is the marker itself.
            if (rb->restype == -3) inXdata = true;
            if (!inXdata || rb->restype == -3) continue;
            std::wstring v;
            // The kind decides which member of the value union may be read. %g drops trailing
            // zeros, so a real of 2.5 gives "2.5" and a point gives "1,2,3", the spelling the
            // expected values use.
            switch (acutRbKind(rb->restype)) {
            case RbKind::Text: v = rb->resval.rstring ? rb->resval.rstring : L""; break;
            case RbKind::Real: v = hostFormat(L"%g", rb->resval.rreal); break;
            case RbKind::Point: v = hostFormat(L"%g,%g,%g", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]); break;
            case RbKind::Short: v = std::to_wstring(rb->resval.rint); break;
            case RbKind::Int32: v = std::to_wstring(rb->resval.rlong); break;
            default: v = L"?"; break;
            }
            out.emplace_back(rb->restype, v);
        }
        acutRelRb(data);
        return out;
    }

    // The items of one key's group, values only.
    std::vector<std::wstring> group(const std::wstring& key) {
        std::vector<std::wstring> out;
        const auto all = items();
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            // A group is known by an opening brace with the key right behind it. An item that
            // merely equals the key has no brace in front and is passed over. The values start two
            // entries on and end at the next 1002.
            if (all[i].first == 1002 && all[i].second == L"{" && all[i + 1].first == 1000 && all[i + 1].second == key) {
                for (size_t j = i + 2; j < all.size() && all[j].first != 1002; ++j) out.push_back(all[j].second);
                break;
            }
        }
        return out;
    }

    AcDbObjectId m_id;
    ads_name m_name = {0, 0};
};

TEST_F(EedWriter, NewGroupHoldsTheItemsInOrder) {
    ASSERT_EQ(write(L"Infos", 1, {1000, 1000}, {L"a", L"b"}), RTNORM);
    const auto all = items();
    // Two items and four entries of framing: the application name, the opening brace, the key and
    // the closing brace.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], (std::pair<int, std::wstring>{1001, L"QBX_TMP"}));
    EXPECT_EQ(all[1], (std::pair<int, std::wstring>{1002, L"{"}));
    EXPECT_EQ(all[2], (std::pair<int, std::wstring>{1000, L"Infos"}));
    EXPECT_EQ(all[3].second, L"a");
    EXPECT_EQ(all[4].second, L"b");
    EXPECT_EQ(all[5], (std::pair<int, std::wstring>{1002, L"}"}));
}

TEST_F(EedWriter, StartIndexPlacesTheItem) {
    struct Case {
        int start;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {1, {L"new", L"a", L"b"}},
        {2, {L"a", L"new", L"b"}},
        {3, {L"a", L"b", L"new"}},
        {9, {L"a", L"b", L"new"}},  // past the end: before the closer
    };
    for (const auto& c : cases) {
        newTarget();  // a fresh entity per case
        ASSERT_EQ(write(L"BeschT", 1, {1000, 1000}, {L"a", L"b"}), RTNORM);
        // This write meets an existing group and has to insert into it, not open a second one.
        // With a and b stored, start 2 gives a, new, b.
        ASSERT_EQ(write(L"BeschT", c.start, {1000}, {L"new"}), RTNORM);
        EXPECT_EQ(group(L"BeschT"), c.expected) << c.start;
    }
}

TEST_F(EedWriter, ConversionByGroupCode) {
    // The values go in as text and must come out in the type of their code: 1071 and 1070 as
    // integers, 1040 as a real, 1011 as a point. Blanks going in and commas coming out show that
    // the point was parsed.
    ASSERT_EQ(write(L"Vals", 1, {1071, 1070, 1040, 1011}, {L"12", L"-3", L"2.5", L"1 2 3"}), RTNORM);
    const auto all = items();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[3], (std::pair<int, std::wstring>{1071, L"12"}));
    EXPECT_EQ(all[4], (std::pair<int, std::wstring>{1070, L"-3"}));
    EXPECT_EQ(all[5], (std::pair<int, std::wstring>{1040, L"2.5"}));
    EXPECT_EQ(all[6], (std::pair<int, std::wstring>{1011, L"1,2,3"}));
}

TEST_F(EedWriter, CodeOutsideTheTableWritesNothing) {
    // The first item is valid in both refused calls, so the empty result shows that a bad code
    // later in the list also keeps the good items before it from being written.
    EXPECT_EQ(write(L"Infos", 1, {1000, 1001}, {L"a", L"QBX_TMP"}), RTERROR);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(write(L"Infos", 1, {1000, 5}, {L"a", L"b"}), RTERROR);
    EXPECT_TRUE(items().empty());
    // An entity name the drawing does not know.
    ads_name unknown = {987654321, 0};
    const short code = 1000;
    const ACHAR* text = L"x";
    // An entity that cannot be found answers RTNIL, which sets it apart from the RTERROR of a
    // refused code.
    EXPECT_EQ(madeed(unknown, kApp, L"Infos", 1, &code, &text, 1), RTNIL);
}

TEST_F(EedWriter, ATextEqualToAKeyNameDoesNotRedirect) {
    // "Besch" stands as an item of "Infos" before the group "Besch" exists.
    ASSERT_EQ(write(L"Infos", 1, {1000, 1000}, {L"Besch", L"x"}), RTNORM);
    // A search for the bare text would stop at the item inside "Infos" and put h1 there. The
    // second write must then find the new group past that same item.
    ASSERT_EQ(write(L"Besch", 1, {1000}, {L"h1"}), RTNORM);
    ASSERT_EQ(write(L"Besch", 2, {1000}, {L"T1"}), RTNORM);
    EXPECT_EQ(group(L"Infos"), (std::vector<std::wstring>{L"Besch", L"x"}));
    EXPECT_EQ(group(L"Besch"), (std::vector<std::wstring>{L"h1", L"T1"}));
}

TEST_F(EedWriter, RoomLeftIsTrackedWhileItemsAreAdded) {
    // Items of 2,000 characters: only as many as the room holds are written,
    // and the write succeeds (no alert) instead of overfilling the entity.
    const std::wstring big(2000, L'x');
    // Twelve such items come to 24,000 characters, more than the 16K bytes of extended data an
    // entity can carry, so some must be left out.
    std::vector<short> codes(12, 1000);
    std::vector<const ACHAR*> texts(12, big.c_str());
    ASSERT_EQ(write(L"Infos", 1, codes, texts), RTNORM);
    EXPECT_EQ(transcript().find(L"entmod in madeed failed"), std::wstring::npos);
    const size_t written = group(L"Infos").size();
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 12u);
    long room = 0;
    ASSERT_EQ(acdbXdRoom(m_name, &room), RTNORM);
    EXPECT_GE(room, 0);
    // Nothing more of that size fits.
    ASSERT_EQ(write(L"Infos", 0, {1000}, {big.c_str()}), RTNORM);
    EXPECT_EQ(group(L"Infos").size(), written);
}

TEST_F(EedWriter, PartWritesItsKeysInOrder) {
    clZarnRootGraphic4* part = newPart();
    ASSERT_TRUE(part);
    const double geo[3] = {1, 2, 3};
    part->insertDataItem(kApp, L"geo", 0, 1011, geo, 0, nullptr);
    part->addParam(2.5);
    part->insertDataItem(kApp, L"Infos", 0, 1000, nullptr, 0, L"info");
    part->insertDataItem(kApp, L"Besch", 0, 1000, nullptr, 0, L"1F");
    part->insertDataItem(kApp, L"grip", 0, 1011, geo, 0, nullptr);
    part->insertDataItem(kApp, L"BeschP", 0, 1011, geo, 0, nullptr);
    part->insertDataItem(kApp, L"BeschT", 0, 1000, nullptr, 0, L"label");
    part->insertDataItem(kApp, L"InfoVals1", 0, 1000, nullptr, 0, L"0");
    // "prof" is filled so that its absence from the expected keys means something: add_eeds does
    // not write it.
    part->insertDataItem(kApp, L"prof", 0, 1011, geo, 0, nullptr);
    part->setFramePoints(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    // Different x values tell the frames apart: the first origin comes out first, then the three
    // points of this frame, then the other two of the first.
    part->setSecondFramePoints(AcGePoint3d(5, 0, 0), AcGePoint3d(6, 0, 0), AcGePoint3d(5, 1, 0));
    part->add_eeds(m_name);
    // The part was not put into a drawing, so the test still owns it.
    delete part;

    // The entry behind an opening brace is the key, so this gathers the group names in stored
    // order.
    std::vector<std::wstring> keys;
    const auto all = items();
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].first == 1002 && all[i].second == L"{") keys.push_back(all[i + 1].second);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"geo", L"mrv", L"Infos", L"InsertPoints", L"Besch",
                                               L"grip", L"BeschP", L"BeschT", L"InfoVals1"}));
    // Numbers go through six decimals.
    EXPECT_EQ(group(L"mrv"), (std::vector<std::wstring>{L"XXX", L"2.5"}));
    // The frames interleave as the start indexes place them.
    EXPECT_EQ(group(L"InsertPoints"),
              (std::vector<std::wstring>{L"0,0,0", L"5,0,0", L"6,0,0", L"5,1,0", L"1,0,0", L"0,1,0"}));
}

}  // namespace
