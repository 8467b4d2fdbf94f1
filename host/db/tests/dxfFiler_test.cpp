// The DXF filer as objects see it: what a dxfOutFields writes, where an
// object's data end for its dxfInFields, subclass markers, push back and the
// filer's error state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "db/dxfFiler.h"
#include "db/dxfTagReader.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "ut/acutprint.h"

namespace {

// next returns false at the end of the content as well as on an error, so failed is asked
// afterwards to tell the two apart. The check is not fatal: tags read before the error still go to
// the caller.
std::vector<DxfTag> tagsOf(const std::string& content) {
    DxfTagReader r(content);
    std::vector<DxfTag> tags;
    DxfTag t;
    while (r.next(t)) tags.push_back(t);
    EXPECT_FALSE(r.failed()) << r.error().c_str();
    return tags;
}

class DxfFilerTest : public ::testing::Test {
protected:
    AcDbDatabase db{true};
};

}  // namespace

TEST_F(DxfFilerTest, WritesEveryValueKindAsItsGroups) {
    DxfTagWriter w;
    DxfTagFiler f(w, &db);
    AcDbObjectId nod = db.namedObjectsDictionaryId();
    // ads_binary takes a plain char pointer, hence the cast on the literal. The last byte is above
    // 0x7F and must still come out as two digits: 01 02 FF gives 0102FF.
    ads_binary chunk{3, const_cast<char*>("\x01\x02\xff")};
    EXPECT_EQ(f.writeString(AcDb::kDxfSubclass, L"clZarnRootGraphic4"), Acad::eOk);
    f.writeInt32(AcDb::kDxfInt32, -40000);
    f.writeInt16(AcDb::kDxfInt16, 5);
    f.writeDouble(AcDb::kDxfReal, 0.1);
    f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 3));
    // Group 11 is the x of this point; its y goes out under 21, ten higher. The vector below steps
    // the same way, from 210 to 220 and 230.
    f.writePoint2d(static_cast<AcDb::DxfCode>(11), AcGePoint2d(4, 5));
    f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 0, 1));
    f.writeObjectId(AcDb::kDxfSoftPointerId, nod);
    // A null id is written as handle 0; the group is not left out.
    f.writeObjectId(AcDb::kDxfHardPointerId, AcDbObjectId());
    f.writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(0xABCULL));
    f.writeBool(AcDb::kDxfBool, true);
    f.writeBChunk(AcDb::kDxfBinaryChunk, chunk);
    f.writeInt64(AcDb::kDxfInt64, -5);
    EXPECT_EQ(f.filerStatus(), Acad::eOk);

    // The dictionary's handle is the database's choice, so the expected text takes it from the
    // object instead of a fixed number.
    ACHAR nodHex[20];
    nod.handle().getIntoAsciiBuffer(nodHex, 20);
    std::string expected = "100\nclZarnRootGraphic4\n 90\n-40000\n 70\n5\n 40\n0.1\n"
                           " 10\n1.0\n 20\n2.0\n 30\n3.0\n 11\n4.0\n 21\n5.0\n"
                           "210\n0.0\n220\n0.0\n230\n1.0\n330\n" + hostNarrow(nodHex) + "\n340\n0\n"
                           "  5\nABC\n290\n1\n310\n0102FF\n160\n-5\n";
    EXPECT_EQ(w.content(), expected);
}

TEST_F(DxfFilerTest, AWriteTheWriterRefusesFailsTheFilerAndSticks) {
    DxfTagWriter w;
    DxfTagFiler f(w, &db);
    EXPECT_NE(f.writeString(static_cast<AcDb::DxfCode>(-3), L"x"), Acad::eOk);
    EXPECT_EQ(f.filerStatus(), Acad::eFilerError);
    EXPECT_NE(std::wstring(f.errorMessage()).find(L"group code -3"), std::wstring::npos);
    // This write is valid in itself. It answers the kept error, and the empty content shows that
    // it put nothing out.
    EXPECT_EQ(f.writeInt16(AcDb::kDxfInt16, 1), Acad::eFilerError);
    EXPECT_TRUE(w.content().empty());
}

TEST_F(DxfFilerTest, ReadingStopsAtTheObjectsEndAndResolvesReferences) {
    std::vector<DxfTag> tags = tagsOf(
        "  5\n2A\n330\n1\n100\nAcDbEntity\n  8\nRohr\n100\nclZarnRootGraphic4\n 90\n2\n"
        " 10\n1\n 20\n2\n 30\n3\n340\n77\n1001\nQBX_TMP\n1000\nmrv\n");
    std::vector<uint64_t> asked;
    // The resolver gets the handle as a number and fills both halves of an ads_name. Keeping the
    // handles asked for shows later that the 330 ahead of the subclass data was passed over
    // without being resolved.
    DxfTagFiler f(tags, &db, [&](uint64_t h, Adesk::LongPtr* name) {
        asked.push_back(h);
        name[0] = static_cast<Adesk::LongPtr>(h);
        name[1] = 0;
        return true;
    });
    resbuf rb;
    EXPECT_FALSE(f.atExtendedData());
    // A match moves the filer past the marker, over the handle, owner and AcDbEntity groups, so
    // the next item is the 90.
    EXPECT_TRUE(f.atSubclassData(L"clZarnRootGraphic4"));
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 90);
    ASSERT_EQ(f.readResBuf(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 10);
    // Groups 10, 20 and 30 arrive as one item, so the read after it gives the 340.
    EXPECT_EQ(rb.resval.rpoint[2], 3.0);
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 340);
    EXPECT_EQ(rb.resval.rlname[0], 0x77);
    EXPECT_EQ(asked, std::vector<uint64_t>{0x77});
    EXPECT_TRUE(f.atEOF());
    EXPECT_TRUE(f.atEndOfObject());
    EXPECT_TRUE(f.atExtendedData());
    // The end of the data is no failure; the extended data stay for the reader.
    EXPECT_EQ(f.readItem(&rb), Acad::eEndOfObject);
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
    // Ten tags (indexes 0 to 9) come before the 1001, so the data end at index 10, counted from
    // the record's start and not from the subclass marker.
    EXPECT_EQ(f.dataEnd(), 10u);
    // A rewound filer reads the record again from its start.
    EXPECT_EQ(f.rewindFiler(), 1);
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 5);
    EXPECT_STREQ(rb.resval.rstring, L"2A");
}

TEST_F(DxfFilerTest, ErrorsAreKeptAndLaterReadsAnswerThem) {
    struct Case {
        const char* name;
        std::string content;
        Acad::ErrorStatus status;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"point without y", " 10\n1.0\n 40\n2\n", Acad::eInvalidDxfCode, L"\nError: expected group code 20"},
        {"group without a value type", "500\nx\n", Acad::eInvalidResBuf, L"a group without a value type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DxfTag> tags = tagsOf(c.content);
        DxfTagFiler f(tags, &db, nullptr);
        resbuf rb;
        EXPECT_EQ(f.readItem(&rb), c.status);
        EXPECT_EQ(rb.restype, RTNONE);
        EXPECT_EQ(f.filerStatus(), c.status);
        EXPECT_NE(std::wstring(f.errorMessage()).find(c.message), std::wstring::npos);
        EXPECT_EQ(f.readItem(&rb), c.status);
        f.resetFilerStatus();
        EXPECT_EQ(f.filerStatus(), Acad::eOk);
        EXPECT_STREQ(f.errorMessage(), L"");
    }
    // An object's own refusal: status and formatted message as it set them.
    std::vector<DxfTag> tags = tagsOf(" 91\n1\n");
    DxfTagFiler f(tags, &db, nullptr);
    resbuf rb;
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    ASSERT_EQ(f.pushBackItem(), Acad::eOk);
    f.setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 90);
    EXPECT_EQ(f.filerStatus(), Acad::eInvalidDxfCode);
    EXPECT_STREQ(f.errorMessage(), L"\nError: expected group code 90");
    EXPECT_EQ(f.line(), 1);
}
