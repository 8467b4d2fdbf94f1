// One object's record read as items: where its data end, how points and
// subclass markers are read, and what a damaged record answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dxfItemStream.h"
#include "db/dxfTagReader.h"
#include "db/dxfTagWriter.h"

namespace {

// Turns DXF text into the tag list the stream works on. A reader error marks the running test as
// failed but does not stop it, so the tags read up to that point still come back.
std::vector<DxfTag> tagsOf(const std::string& content) {
    DxfTagReader r(content);
    std::vector<DxfTag> tags;
    DxfTag t;
    while (r.next(t)) tags.push_back(t);
    EXPECT_FALSE(r.failed()) << r.error().c_str();
    return tags;
}

// The record of a small entity: base data, a subclass marker, its own fields,
// then extended data and the next record.
const char* kRecord =
    "  5\n1F\n330\n1A\n100\nAcDbEntity\n  8\n0\n"
    "100\nclZarnRootGraphic4\n 90\n1\n 10\n1.0\n 20\n2.0\n 30\n3.0\n"
    " 11\n4.0\n 21\n5.0\n  1\nQBX_TMP\n 40\n2.5\n 70\n5\n"
    "1001\nQBX_TMP\n1000\nmrv\n  0\nENDSEC\n";

}  // namespace

TEST(DxfItemStream, DataEndAtExtendedDataOrNextRecord) {
    struct Case {
        const char* name;
        std::string content;
        // Index into the tag list, not a byte offset: kRecord has 14 tags from group 5 to group
        // 70, so its end is 14, the index of the 1001 tag.
        size_t end;
    };
    // Whichever boundary comes first wins. In the second case the 0 tag at index 2 ends the data,
    // although a 1001 follows it.
    const Case cases[] = {
        {"extended data first", kRecord, 14},
        {"next record", "  5\n1F\n 70\n1\n  0\nLINE\n1001\nX\n", 2},
        {"input ends", "  5\n1F\n 70\n1\n", 2},
        {"empty record", "  0\nLINE\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DxfTag> tags = tagsOf(c.content);
        EXPECT_EQ(dxfObjectDataEnd(tags), c.end);
        DxfItemStream s(tags);
        resbuf rb{};
        int items = 0;
        while (s.readItem(&rb) == Acad::eOk) ++items;
        // At the end the buffer's type is reset too, so a caller that looks only at restype does
        // not take the last item for a new one.
        EXPECT_EQ(rb.restype, RTNONE);
        EXPECT_TRUE(s.atEOF());
        // Reading on at the end keeps answering the end, never the next record.
        EXPECT_EQ(s.readItem(&rb), Acad::eEndOfObject);
        EXPECT_EQ(s.end(), c.end);
    }
}

TEST(DxfItemStream, ItemsCarryTheirKindsAndPointsAreOneItem) {
    std::vector<DxfTag> tags = tagsOf(kRecord);
    ads_name seen = {0, 0};
    // The callback turns a handle into an ads_name. Multiplying by 16 makes the result differ from
    // the raw handle: 1A becomes 0x1A0, which shows that group 330 went through the callback,
    // while group 5 stays text.
    DxfItemStream s(tags, [&](uint64_t h, ads_name n) {
        n[0] = static_cast<Adesk::LongPtr>(h) * 16;
        n[1] = 0;
        seen[0] = n[0];
        return true;
    });
    resbuf rb{};
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 5);
    EXPECT_STREQ(rb.resval.rstring, L"1F");
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 330);
    EXPECT_EQ(rb.resval.rlname[0], 0x1A * 16);
    EXPECT_TRUE(s.atSubclassData(L"clZarnRootGraphic4"));  // skips the entity's unread fields
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 90);
    EXPECT_EQ(rb.resval.rlong, 1);
    // Groups 10, 20 and 30 are used up by this single read, and the item carries the code of the
    // first.
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 10);
    EXPECT_EQ(rb.resval.rpoint[0], 1.0);
    EXPECT_EQ(rb.resval.rpoint[1], 2.0);
    EXPECT_EQ(rb.resval.rpoint[2], 3.0);
    // Group 21 is followed by group 1 instead of 31, and that text must still be there for the
    // next read.
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);  // a 2D point: z is 0
    EXPECT_EQ(rb.restype, 11);
    EXPECT_EQ(rb.resval.rpoint[1], 5.0);
    EXPECT_EQ(rb.resval.rpoint[2], 0.0);
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_STREQ(rb.resval.rstring, L"QBX_TMP");
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.resval.rreal, 2.5);
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 70);
    EXPECT_EQ(rb.resval.rint, 5);
    // The end is that of the object's own data: 14 of the 17 tags are used, and atExtendedData
    // tells that a 1001 stopped the reading.
    EXPECT_TRUE(s.atEOF());
    EXPECT_TRUE(s.atExtendedData());
    EXPECT_EQ(s.readItem(&rb), Acad::eEndOfObject);
}

TEST(DxfItemStream, SubclassMarkersAndPushBack) {
    std::vector<DxfTag> tags = tagsOf(kRecord);
    // No handle callback is needed here, because the marker search steps over the 330 tag before
    // it is ever read as an item.
    DxfItemStream s(tags);
    resbuf rb{};
    // A marker that is not in the record moves nothing.
    EXPECT_FALSE(s.atSubclassData(L"AcDbLine"));
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 5);
    // The item read last comes again after a push back; only one step back.
    EXPECT_EQ(s.pushBackItem(), Acad::eOk);
    EXPECT_EQ(s.pushBackItem(), Acad::eInvalidContext);
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 5);
    EXPECT_TRUE(s.atSubclassData(L"AcDbEntity"));
    EXPECT_EQ(s.pushBackItem(), Acad::eInvalidContext);  // a marker step is no item read
    // Names are compared exactly.
    EXPECT_FALSE(s.atSubclassData(L"clzarnrootgraphic4"));
    EXPECT_TRUE(s.atSubclassData(L"clZarnRootGraphic4"));
    // A marker of the extended data or of the next record is never reached.
    EXPECT_FALSE(s.atSubclassData(L"AcDbEntity"));
    // A push back of a point hands back the whole point.
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 10);
    EXPECT_EQ(s.pushBackItem(), Acad::eOk);
    ASSERT_EQ(s.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, 10);
    EXPECT_EQ(rb.resval.rpoint[2], 3.0);
}

TEST(DxfItemStream, DamagedRecordsAnswerAnErrorAndDoNotMove) {
    struct Case {
        const char* name;
        std::string content;
        Acad::ErrorStatus status;
        // For a broken point this is the code that was expected and not found, such as 20 after 10
        // or 1020 after 1010.
        int restype;
    };
    // In the second case a 20 does exist, but the 1001 before it ends the data at index 1, so the
    // point must not reach across. The 1010 case has no 1001, so its data do not end there and the
    // point is really tried.
    const Case cases[] = {
        {"point without y", " 10\n1.0\n 30\n3.0\n", Acad::eInvalidDxfCode, 20},
        {"point whose y is past the end", " 10\n1.0\n1001\nX\n 20\n2.0\n", Acad::eInvalidDxfCode, 20},
        {"extended point without y", "1010\n1.0\n1000\nx\n", Acad::eInvalidDxfCode, 1020},
        {"group without a value type", "500\nx\n", Acad::eInvalidResBuf, RTNONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DxfTag> tags = tagsOf(c.content);
        DxfItemStream s(tags);
        resbuf rb{};
        EXPECT_EQ(s.readItem(&rb), c.status);
        EXPECT_EQ(rb.restype, c.restype);
        // Since a failed read does not advance, a loop must stop on the status; one that waits for
        // atEOF would never finish.
        EXPECT_FALSE(s.atEOF());
        EXPECT_EQ(s.pushBackItem(), Acad::eInvalidContext);
    }
}

TEST(DxfItemStream, ResultBuffersWriteAsTheirTagsAndReadBack) {
    ads_point p = {1.25, -2.0, 3.5};
    // The values are chosen to be hard to carry: a line feed inside line-based text, 0.1, which
    // has no exact binary form yet is compared exactly, and an empty string. The closing 0 ends
    // the argument list and is no group. A 1001 in the chain would end the data early.
    resbuf* chain = acutBuildList(1, L"text ^ with\ncontrol", 40, 0.1, 70, -3, 90, 123456, 10, p,
                                  1000, L"", 1071, -7, 0);
    resbuf* bin = acutNewRb(310);
    // The leading zero byte shows that the length, not a terminator, decides how much is written
    // and read.
    char bytes[] = {0x00, 0x41, static_cast<char>(0xFF)};
    bin->resval.rbinary.clen = 3;
    bin->resval.rbinary.buf = static_cast<char*>(malloc(3));
    memcpy(bin->resval.rbinary.buf, bytes, 3);
    resbuf* last = chain;
    while (last->rbnext) last = last->rbnext;
    // Both hand-made buffers are linked to the tail, so the one release of the chain covers them
    // as well.
    last->rbnext = bin;
    resbuf* ref = acutNewRb(330);
    ref->resval.rlname[0] = 42;
    bin->rbnext = ref;

    DxfTagWriter w;
    for (resbuf* rb = chain; rb; rb = rb->rbnext)
        ASSERT_TRUE(dxfWriteResBuf(w, *rb, [](const ads_name n) { return static_cast<uint64_t>(n[0]) + 1; }));
    std::vector<DxfTag> tags = tagsOf(w.content());
    // Undoes the writer's callback: name 42 is written as handle 43 and read back as 42. Skipping
    // either callback would give a different number.
    DxfItemStream s(tags, [](uint64_t h, ads_name n) {
        n[0] = static_cast<Adesk::LongPtr>(h) - 1;
        n[1] = 0;
        return true;
    });
    resbuf item{};
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
        ASSERT_EQ(s.readItem(&item), Acad::eOk);
        ASSERT_EQ(item.restype, rb->restype);
        switch (acutRbKind(rb->restype)) {
        case RbKind::Text: EXPECT_STREQ(item.resval.rstring, rb->resval.rstring); break;
        case RbKind::Real: EXPECT_EQ(item.resval.rreal, rb->resval.rreal); break;
        case RbKind::Short: EXPECT_EQ(item.resval.rint, rb->resval.rint); break;
        case RbKind::Int32: EXPECT_EQ(item.resval.rlong, rb->resval.rlong); break;
        case RbKind::Name: EXPECT_EQ(item.resval.rlname[0], 42); break;
        case RbKind::Point:
            for (int k = 0; k < 3; ++k) EXPECT_EQ(item.resval.rpoint[k], rb->resval.rpoint[k]);
            break;
        case RbKind::Binary:
            ASSERT_EQ(item.resval.rbinary.clen, 3);
            EXPECT_EQ(memcmp(item.resval.rbinary.buf, bytes, 3), 0);
            break;
        // A kind with no comparison above fails the test instead of passing unchecked.
        default: ADD_FAILURE() << rb->restype;
        }
    }
    EXPECT_EQ(s.readItem(&item), Acad::eEndOfObject);
    acutRelRb(chain);

    // Types without a group code in a drawing file are refused, not written.
    resbuf* foreign = acutBuildList(RTSTR, L"x", 0);
    DxfTagWriter w2;
    EXPECT_FALSE(dxfWriteResBuf(w2, *foreign, nullptr));
    EXPECT_TRUE(w2.failed());
    // The refusal has to come before the group code is put out, or half a tag would remain in the
    // content.
    EXPECT_TRUE(w2.content().empty());
    acutRelRb(foreign);
}
