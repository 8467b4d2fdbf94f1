// What an object holds for the database: the handle index, the extras that
// only some objects carry, and an entity's layer and linetype names, which
// are kept beside the ids only while an entity has nowhere to find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbidhandles.h"
#include "db/dbimpl.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
struct HandleCase {
    const char* what;
    std::vector<Adesk::UInt64> handles;  // in the order they are entered
};

class HandleIndex : public ::testing::TestWithParam<HandleCase> {};

TEST_P(HandleIndex, FindsEveryHandleAndWalksThemInOrder) {
    const HandleCase& c = GetParam();
    std::vector<AcDbStub> stubs(c.handles.size());
    HandleTable table;
    for (size_t i = 0; i < c.handles.size(); ++i) {
        stubs[i].handle = AcDbHandle(c.handles[i]);
        table.insert(&stubs[i]);
    }
    // What was entered early stays found while the table grows and moves handles.
    for (size_t j = 0; j < c.handles.size(); ++j) ASSERT_EQ(table.find(c.handles[j]), &stubs[j]) << c.what << " " << j;
    EXPECT_EQ(table.size(), c.handles.size());
    std::vector<Adesk::UInt64> walked;
    table.forEach([&](AcDbStub* s) { walked.push_back(s->handle.value()); });
    std::vector<Adesk::UInt64> sorted = c.handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(walked, sorted) << c.what;
    for (Adesk::UInt64 absent : {Adesk::UInt64(0), sorted.back() + 1, Adesk::UInt64(1) << 40})
        if (!std::binary_search(sorted.begin(), sorted.end(), absent)) {
            EXPECT_EQ(table.find(absent), nullptr);
        }
}

std::vector<Adesk::UInt64> range(Adesk::UInt64 from, Adesk::UInt64 to, Adesk::UInt64 step = 1) {
    std::vector<Adesk::UInt64> v;
    for (Adesk::UInt64 h = from; h < to; h += step) v.push_back(h);
    return v;
}
std::vector<Adesk::UInt64> join(std::vector<Adesk::UInt64> a, const std::vector<Adesk::UInt64>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HandleIndex,
    ::testing::Values(
        HandleCase{"ascending", range(1, 3000)},
        HandleCase{"descending", [] { auto v = range(1, 3000); std::reverse(v.begin(), v.end()); return v; }()},
        // Stray large handles first; the dense ones that follow grow past two of them.
        HandleCase{"stray then dense", join({12001, 1ull << 62, 6001}, range(2, 14000, 2))},
        HandleCase{"sparse steps", range(16, 60000, 7)},
        HandleCase{"interleaved", [] {
                       std::vector<Adesk::UInt64> v;
                       for (Adesk::UInt64 h = 1; h < 1500; ++h) {
                           v.push_back(h);
                           v.push_back(100000 - h);
                       }
                       return v;
                   }()}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

class ObjectStateTest : public DbFixture {
protected:
    // Whether the object carries more than its state: extras, or extended
    // data in their place.
    static bool hasExtras(AcDbObjectId id) {
        AcDbStub* s = id;
        if (!s || !s->obj) return false;
        const AcDbObject::State& st = dbimpl::state(s->obj);
        return st.moreIfAny() != nullptr || st.xdata() != nullptr;
    }
};

TEST_F(ObjectStateTest, OnlyObjectsThatCarryRareDataHoldExtras) {
    addLayer(L"PIPES");
    AcDbObjectId plain = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    auto* circle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 3);
    circle->setLayer(L"PIPES");
    AcDbObjectId onLayer = appendEntity(circle);
    AcDbObjectId withXdata = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    {
        AcDbObjectPointer<AcDbLine> line(withXdata, AcDb::kForWrite);
        resbuf* xd = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", AcDb::kDxfXdAsciiString, L"kept", 0);
        EXPECT_EQ(line->setXData(xd), Acad::eOk);
        acutRelRb(xd);
    }
    // A write session's undo records leave with its close.
    {
        AcDbObjectPointer<AcDbLine> line(plain, AcDb::kForWrite);
        line->setEndPoint(AcGePoint3d(5, 0, 0));
    }
    EXPECT_FALSE(hasExtras(plain));
    EXPECT_FALSE(hasExtras(onLayer));
    EXPECT_TRUE(hasExtras(withXdata));

    // The same after the drawing went through a file.
    std::string content;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(db(), content, error), Acad::eOk) << hostNarrow(error);
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(content, result), Acad::eOk) << hostNarrow(result.error);
    AcDbDatabase* back = result.db;
    int entities = 0;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(back->modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(ms.openStatus(), Acad::eOk);
        for (int i = 0; i < ms->hostEntityCount(); ++i) {
            AcDbObjectPointer<AcDbEntity> e(ms->hostEntityAt(i), AcDb::kForRead);
            ASSERT_EQ(e.openStatus(), Acad::eOk);
            resbuf* xd = e->xData();
            EXPECT_EQ(hasExtras(e->objectId()), xd != nullptr) << hostNarrow(e->isA()->name());
            if (AcDbCircle::cast(e.object())) {
                EXPECT_STREQ(e->layer(), L"PIPES");
            }
            acutRelRb(xd);
            ++entities;
        }
    }
    EXPECT_EQ(entities, 3);
    delete back;
    // A LINE is the most common entity of a drawing: it stays one small block.
    EXPECT_LE(sizeof(AcDbLine), 120u);
}

// Extended data of every kind come back as given from where the object holds
// them: in the extras' place while they are all it carries, in the extras
// beside other rare data, and through a copy of the object.
TEST_F(ObjectStateTest, ExtendedDataComeBackAsGivenWhereverTheObjectHoldsThem) {
    acdbRegApp(L"APP_A");
    acdbRegApp(L"APP_B");
    const char bytes[] = {0, 1, 'x', static_cast<char>(0xff)};
    ads_binary chunk{};
    chunk.clen = sizeof bytes;
    chunk.buf = const_cast<char*>(bytes);
    const double p[3] = {1.0 / 3, -2.5e300, 0.0};
    resbuf* given = acutBuildList(1001, L"APP_A", 1000, L"plain", 1000, L"Gr\u00fc\u00dfe \u2211", 1000, L"", 1002, L"{",
                                  1003, L"0", 1004, &chunk, 1005, L"1F", 1002, L"}", 1001, L"APP_B", 1010, p, 1011, p,
                                  1040, 0.1, 1041, -7.25, 1070, -5, 1071, 123456789, 0);
    // And many more groups than most data have.
    resbuf* last = given;
    while (last->rbnext) last = last->rbnext;
    for (int i = 0; i < 40; ++i) last = last->rbnext = i % 2 ? acutBuildList(1000, L"more", 0) : acutBuildList(1070, i, 0);
    long size = 0;
    for (const resbuf* rb = given; rb; rb = rb->rbnext) size += dbimpl::xdataGroupSize(rb);
    // The groups of a chain, each as text, in order.
    auto told = [](const resbuf* chain) {
        auto hex = [](double v) {
            char t[40];
            snprintf(t, sizeof t, "%a ", v);
            return std::string(t);
        };
        std::vector<std::string> out;
        for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
            std::string one = std::to_string(rb->restype) + ":";
            switch (acutRbKind(rb->restype)) {
            case RbKind::Text: one += rb->resval.rstring ? hostNarrow(rb->resval.rstring) : "(none)"; break;
            case RbKind::Binary: one += std::string(rb->resval.rbinary.buf, static_cast<size_t>(rb->resval.rbinary.clen)); break;
            case RbKind::Point:
                for (double v : rb->resval.rpoint) one += hex(v);
                break;
            case RbKind::Real: one += hex(rb->resval.rreal); break;
            case RbKind::Short: one += std::to_string(rb->resval.rint); break;
            case RbKind::Int32: one += std::to_string(rb->resval.rlong); break;
            default: one += "?"; break;
            }
            out.push_back(one);
        }
        return out;
    };
    const std::vector<std::string> want = told(given);
    AcDbObjectId id = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    ASSERT_EQ(line->setXData(given), Acad::eOk);
    acutRelRb(given);
    const AcDbObject::State& st = dbimpl::state(line.object());
    auto held = [&line, &told] {
        resbuf* xd = line->xData();
        std::vector<std::string> t = told(xd);
        acutRelRb(xd);
        return t;
    };
    EXPECT_EQ(held(), want);
    // Beside an extension dictionary the data stand in the extras; alone again,
    // in their place.
    dbimpl::state(line.object()).setExtDict(db()->layerTableId());
    EXPECT_NE(st.moreIfAny(), nullptr);
    EXPECT_EQ(held(), want);
    dbimpl::state(line.object()).setExtDict(AcDbObjectId());
    EXPECT_EQ(held(), want);
    line->close();
    line.open(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(st.moreIfAny(), nullptr);
    EXPECT_EQ(held(), want);
    EXPECT_EQ(line->xDataSize(), size);
    // A copy of the object carries them too.
    AcDbObject* copy = AcDbObject::cast(line->clone());
    ASSERT_NE(copy, nullptr);
    resbuf* copied = copy->xData();
    EXPECT_EQ(told(copied), want);
    acutRelRb(copied);
    delete copy;
}

TEST_F(ObjectStateTest, AnEntityOutsideADrawingFindsItsLayerByNameWhereItGoes) {
    addLayer(L"PIPES");
    addLinetype(L"DASHED");
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(line->setLayer(L"PIPES"), Acad::eOk);
    ASSERT_EQ(line->setLinetype(L"DASHED"), Acad::eOk);
    AcDbObjectId id = appendEntity(line);
    AcDbEntity* copy = nullptr;
    {
        AcDbObjectPointer<AcDbLine> original(id, AcDb::kForRead);
        copy = AcDbEntity::cast(original->clone());
    }
    ASSERT_NE(copy, nullptr);
    // The drawing the copy's ids lead to goes; the copy still knows its names.
    AcDbDatabase* next = hostNewDrawing();
    EXPECT_STREQ(copy->layer(), L"PIPES");
    EXPECT_STREQ(copy->linetype(), L"DASHED");
    AcDbObjectId pipes = addLayer(L"PIPES");
    addLinetype(L"DASHED");
    AcDbObjectId placed = appendEntity(copy);
    ASSERT_FALSE(placed.isNull());
    AcDbObjectPointer<AcDbLine> there(placed, AcDb::kForRead);
    ASSERT_EQ(there.openStatus(), Acad::eOk);
    EXPECT_EQ(there->layerId(), pipes);
    EXPECT_EQ(there->linetypeId().database(), next);
    EXPECT_STREQ(there->linetype(), L"DASHED");
    // In the drawing the names come from the records; none is kept aside.
    EXPECT_FALSE(hasExtras(placed));
}
TEST_F(ObjectStateTest, ABlockTakesManyEntitiesOnceEachInTheirOrder) {
    AcDbObjectId listed = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectId a, b, c;
    for (AcDbObjectId* id : {&a, &b, &c}) {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
        ASSERT_EQ(db()->addAcDbObject(*id, line), Acad::eOk);
        line->close();
    }
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db()->modelSpaceId(), AcDb::kForWrite);
    ASSERT_EQ(ms.openStatus(), Acad::eOk);
    ms->hostAddEntities({b, a, b, listed, AcDbObjectId(), c, a});
    ASSERT_EQ(ms->hostEntityCount(), 4);
    const AcDbObjectId want[] = {listed, b, a, c};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ms->hostEntityAt(i), want[i]) << i;
    for (AcDbObjectId id : {a, b, c}) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        EXPECT_EQ(line->ownerId(), db()->modelSpaceId());
        // The marks of the call are gone with it.
        EXPECT_FALSE(dbimpl::state(line.object()).hostMark);
    }
    // A second call leaves what is listed as it is.
    ms->hostAddEntities({c, a});
    EXPECT_EQ(ms->hostEntityCount(), 4);
    // Taking "new" entities, a block that lists some still leaves those out.
    ms->hostAddNewEntities({c, a});
    EXPECT_EQ(ms->hostEntityCount(), 4);
}
}  // namespace
