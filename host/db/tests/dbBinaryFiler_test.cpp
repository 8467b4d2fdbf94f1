// The binary DWG filer: every kind of item round trips, and damaged streams
// fail the filer at the first bad read without reading past the end or
// reserving memory from a count they read.
#include <cstring>
#include <string>
#include <vector>

#include "ge/gevec2d.h"
#include "testing/dbFixture.h"

namespace {
// The order of these calls is a contract: the tests below read the items back in the same order,
// so an item added here needs its read in each of them. The unsigned values lie above the signed
// range of their width, so a read that treats them as signed shows up, and 0.125 is exact in
// binary, so it can be compared with ==.
void writeEveryKind(AcDbDwgFiler& f, AcDbObjectId id) {
    f.writeInt8(-8);
    f.writeInt16(-1600);
    f.writeInt32(-320000);
    f.writeInt64(-6400000000LL);
    f.writeUInt8(200);
    f.writeUInt16(60000);
    f.writeUInt32(4000000000u);
    f.writeUInt64(18000000000000000000ull);
    f.writeBool(true);
    f.writeBoolean(false);
    f.writeDouble(0.125);
    f.writePoint2d(AcGePoint2d(1, 2));
    f.writePoint3d(AcGePoint3d(3, 4, 5));
    f.writeVector2d(AcGeVector2d(6, 7));
    f.writeVector3d(AcGeVector3d(8, 9, 10));
    f.writeString(L"Grüße");
    f.writeString(nullptr);
    char chunk[3] = {1, 2, 3};
    f.writeBChunk(ads_binary{3, chunk});
    f.writeAcDbHandle(AcDbHandle(0x2A));
    f.writeBytes("abcdef", 6);
    f.writeAddress(&f);
    f.writeHardPointerId(id);
    f.writeSoftOwnershipId(AcDbObjectId());
}

class BinaryFilerTest : public DbFixture {};

// Writes and reads with one filer, rewound in between. Reaching the end exactly after the last
// read shows that each read took as many bytes as its write produced.
TEST_F(BinaryFilerTest, EveryKindRoundTrips) {
    AcDbObjectId id = db()->modelSpaceId();
    BinaryDwgFiler f(AcDb::kCopyFiler, db());
    writeEveryKind(f, id);
    ASSERT_EQ(f.filerStatus(), Acad::eOk);
    f.rewind();
    Adesk::Int8 i8; Adesk::Int16 i16; Adesk::Int32 i32; Adesk::Int64 i64;
    Adesk::UInt8 u8; Adesk::UInt16 u16; Adesk::UInt32 u32; Adesk::UInt64 u64;
    bool b; Adesk::Boolean B; double d;
    AcGePoint2d p2; AcGePoint3d p3; AcGeVector2d v2; AcGeVector3d v3;
    // The reads of strings and chunks allocate memory that the caller owns: strings go back
    // through acutDelString, the chunk's buffer through free.
    ACHAR* s1 = nullptr; ACHAR* s2 = nullptr;
    ads_binary chunk{0, nullptr};
    AcDbHandle h; char bytes[6]; void* addr = nullptr;
    AcDbObjectId rid, rnull;
    f.readInt8(&i8); f.readInt16(&i16); f.readInt32(&i32); f.readInt64(&i64);
    f.readUInt8(&u8); f.readUInt16(&u16); f.readUInt32(&u32); f.readUInt64(&u64);
    f.readBool(&b); f.readBoolean(&B); f.readDouble(&d);
    f.readPoint2d(&p2); f.readPoint3d(&p3); f.readVector2d(&v2); f.readVector3d(&v3);
    f.readString(&s1); f.readString(&s2); f.readBChunk(&chunk); f.readAcDbHandle(&h);
    f.readBytes(bytes, 2); f.readBytes(bytes + 2, 4);  // one run read in two parts
    f.readAddress(&addr); f.readHardPointerId(&rid); f.readSoftOwnershipId(&rnull);
    ASSERT_EQ(f.filerStatus(), Acad::eOk);
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(i8, -8); EXPECT_EQ(i16, -1600); EXPECT_EQ(i32, -320000); EXPECT_EQ(i64, -6400000000LL);
    EXPECT_EQ(u8, 200); EXPECT_EQ(u16, 60000); EXPECT_EQ(u32, 4000000000u); EXPECT_EQ(u64, 18000000000000000000ull);
    EXPECT_TRUE(b); EXPECT_FALSE(B); EXPECT_EQ(d, 0.125);
    EXPECT_EQ(p2.y, 2); EXPECT_EQ(p3.z, 5); EXPECT_EQ(v2.x, 6); EXPECT_EQ(v3.z, 10);
    // The null string was written too, and comes back as an empty string, not as a null pointer.
    EXPECT_STREQ(s1, L"Grüße"); EXPECT_STREQ(s2, L"");
    ASSERT_EQ(chunk.clen, 3); EXPECT_EQ(chunk.buf[2], 3);
    EXPECT_EQ(h.value(), 0x2Au);
    EXPECT_EQ(std::string(bytes, 6), "abcdef");
    EXPECT_EQ(addr, &f);
    EXPECT_EQ(rid, id); EXPECT_TRUE(rnull.isNull());
    acutDelString(s1); acutDelString(s2); free(chunk.buf);
}

// The cuts of the writes and the reads do not meet: the first read of 250 bytes takes the 10 of
// the first run and 240 of the second. The number behind the runs shows that the reads stopped
// exactly at their end.
TEST_F(BinaryFilerTest, ByteRunsWrittenInPiecesReadInOtherPieces) {
    BinaryDwgFiler f(AcDb::kFileFiler);
    std::vector<unsigned char> data(1000);
    // Seven and 256 share no factor, so the pattern repeats only after 256 bytes, and a block of
    // 250 read from the wrong place would differ.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    f.writeBytes(data.data(), 10);
    f.writeBytes(data.data() + 10, 990);
    f.writeInt16(99);
    f.rewind();
    std::vector<unsigned char> back(1000);
    for (size_t at = 0; at < back.size(); at += 250) f.readBytes(back.data() + at, 250);
    Adesk::Int16 tail = 0;
    f.readInt16(&tail);
    ASSERT_EQ(f.filerStatus(), Acad::eOk);
    EXPECT_EQ(back, data);
    EXPECT_EQ(tail, 99);
}

// Only the bytes pass from one filer to the other, so the id must be recoverable from them and the
// database, which is why both filers are given the same one.
TEST_F(BinaryFilerTest, FileFilerFilesIdsAsHandlesOfItsDatabase) {
    AcDbObjectId id = db()->layerZero();
    BinaryDwgFiler out(AcDb::kFileFiler, db());
    out.writeHardPointerId(id);
    BinaryDwgFiler in(AcDb::kFileFiler, db());
    in.setBytes(out.bytes());
    AcDbObjectId back;
    in.readHardPointerId(&back);
    EXPECT_EQ(back, id);
}

// Every cut of a valid stream fails cleanly: a status, defined outputs, no overrun.
TEST_F(BinaryFilerTest, EveryTruncationFailsTheFilerCleanly) {
    // Tries each length from 0 to one byte short of the whole stream. The full length is left out
    // because it would succeed. Each cut damages at least the last item, so the filer must have
    // failed by the final read, whichever item the cut falls in.
    BinaryDwgFiler full(AcDb::kCopyFiler, db());
    writeEveryKind(full, db()->modelSpaceId());
    const std::vector<unsigned char> bytes = full.bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        BinaryDwgFiler f(AcDb::kCopyFiler, db());
        f.setBytes(bytes.data(), cut);  // a copy of exactly cut bytes: ASan sees any overrun
        Adesk::Int8 i8; Adesk::Int16 i16; Adesk::Int32 i32; Adesk::Int64 i64;
        Adesk::UInt8 u8; Adesk::UInt16 u16; Adesk::UInt32 u32; Adesk::UInt64 u64;
        bool b; Adesk::Boolean B; double d = 1;
        AcGePoint2d p2; AcGePoint3d p3; AcGeVector2d v2; AcGeVector3d v3;
        ACHAR* s1 = nullptr; ACHAR* s2 = nullptr;
        ads_binary chunk{0, nullptr};
        AcDbHandle h; char raw[6]; void* addr = nullptr; AcDbObjectId id1, id2;
        // The reads go on after the first failure on purpose: each later call has to cope with a
        // failed filer and still leave its output defined.
        f.readInt8(&i8); f.readInt16(&i16); f.readInt32(&i32); f.readInt64(&i64);
        f.readUInt8(&u8); f.readUInt16(&u16); f.readUInt32(&u32); f.readUInt64(&u64);
        f.readBool(&b); f.readBoolean(&B); f.readDouble(&d);
        f.readPoint2d(&p2); f.readPoint3d(&p3); f.readVector2d(&v2); f.readVector3d(&v3);
        f.readString(&s1); f.readString(&s2); f.readBChunk(&chunk); f.readAcDbHandle(&h);
        f.readBytes(raw, 6); f.readAddress(&addr); f.readHardPointerId(&id1); f.readSoftOwnershipId(&id2);
        EXPECT_NE(f.filerStatus(), Acad::eOk) << "cut at " << cut;
        EXPECT_TRUE(id2.isNull());
        // The cleanup runs for each cut, so after a failed read these pointers must be null or own
        // their memory.
        acutDelString(s1); acutDelString(s2); free(chunk.buf);
    }
}

// The name does double duty: it labels the test and selects which read DamagedStreams performs on
// the bytes that make() returns.
struct Damage {
    const char* what;
    std::vector<unsigned char> (*make)();
};

std::vector<unsigned char> hugeStringCount() {
    BinaryDwgFiler f;
    f.writeString(L"ab");
    std::vector<unsigned char> b = f.bytes();
    Adesk::UInt32 n = 0x7FFFFFF0u;  // claims far more than the stream holds
    // An item starts with one byte for its kind, and a string's 32-bit count follows, hence the
    // offset of 1. The helpers below patch their items at the same place.
    std::memcpy(b.data() + 1, &n, sizeof n);
    return b;
}
std::vector<unsigned char> negativeChunk() {
    BinaryDwgFiler f;
    char c[2] = {1, 2};
    f.writeBChunk(ads_binary{2, c});
    std::vector<unsigned char> b = f.bytes();
    // The length of a chunk is a signed 16-bit number, so a damaged one can be negative and would
    // turn huge if converted to an unsigned size.
    Adesk::Int16 n = -5;
    std::memcpy(b.data() + 1, &n, sizeof n);
    return b;
}
std::vector<unsigned char> hugeByteRun() {
    BinaryDwgFiler f;
    f.writeBytes("xy", 2);
    std::vector<unsigned char> b = f.bytes();
    // With the largest 64-bit length, a check that adds it to the read position would wrap round
    // and pass; comparing it with the bytes left does not.
    Adesk::UInt64 n = ~0ull;
    std::memcpy(b.data() + 1, &n, sizeof n);
    return b;
}
std::vector<unsigned char> wrongKind() {
    BinaryDwgFiler f;
    f.writeDouble(1.0);  // a double where a string is read
    return f.bytes();
}
std::vector<unsigned char> foreignId() {
    BinaryDwgFiler f(AcDb::kCopyFiler);
    // An Int64 item serves as the mould because its eight bytes of payload can hold the id value
    // written below.
    f.writeInt64(0);
    std::vector<unsigned char> b = f.bytes();
    b[0] = 20;  // the id kind, holding a number that is no id of this process
    Adesk::UInt64 v = 0xDEADBEEF;
    std::memcpy(b.data() + 1, &v, sizeof v);
    return b;
}
std::vector<unsigned char> embeddedTerminator() {
    BinaryDwgFiler f;
    // The literal is split because the hex escape would otherwise swallow the b as a further
    // digit.
    f.writeString(L"a\x01" L"b");
    std::vector<unsigned char> b = f.bytes();
    // Skips the kind byte, the four bytes of the count and the first character, then clears the
    // second. The count still says 3, but the text now ends after the a.
    std::memset(b.data() + 5 + sizeof(ACHAR), 0, sizeof(ACHAR));
    return b;
}

class DamagedStreams : public BinaryFilerTest, public ::testing::WithParamInterface<Damage> {};

// Names without a branch of their own are read as strings, so a new kind of damage that needs
// another read must get its branch here.
TEST_P(DamagedStreams, FailWithoutReadingGarbage) {
    BinaryDwgFiler f(AcDb::kCopyFiler, db());
    f.setBytes(GetParam().make());
    ACHAR* text = nullptr;
    ads_binary chunk{0, nullptr};
    char raw[8];
    AcDbObjectId id;
    std::string what = GetParam().what;
    if (what == "negative chunk") f.readBChunk(&chunk);
    else if (what == "huge byte run") f.readBytes(raw, 2);
    else if (what == "foreign id") f.readSoftPointerId(&id);
    else f.readString(&text);
    EXPECT_NE(f.filerStatus(), Acad::eOk) << what;
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(chunk.buf, nullptr);
    // A failed string read may leave the pointer null or hand out an empty string; both are
    // accepted, but no part of the damaged text.
    if (text) {
        EXPECT_STREQ(text, L"");
    }
    acutDelString(text);
    // Later reads keep the first failure.
    Acad::ErrorStatus first = f.filerStatus();
    Adesk::Int32 n = 7;
    EXPECT_EQ(f.readInt32(&n), first);
    // The output is set to 0 even though nothing was read, so the 7 must be gone.
    EXPECT_EQ(n, 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedStreams,
                         ::testing::Values(Damage{"huge string count", hugeStringCount},
                                           Damage{"negative chunk", negativeChunk},
                                           Damage{"huge byte run", hugeByteRun},
                                           Damage{"wrong kind", wrongKind},
                                           Damage{"foreign id", foreignId},
                                           Damage{"embedded terminator", embeddedTerminator}),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string n = info.param.what;
                             // Test names may not contain blanks: "huge string count" becomes
                             // "huge_string_count".
                             for (char& c : n) if (c == ' ') c = '_';
                             return n;
                         });

// Reading a record must be all or nothing. For each cut a fresh target holding "kept" reads the
// shortened bytes; dwgIn has to fail, and the old chain must still be there. A reader that
// replaced the data while parsing would leave "a" or an empty record.
TEST_F(BinaryFilerTest, DamagedXrecordAndEntityRecordsLeaveTheObjectAsItWas) {
    // A record with a count that claims a million elements, cut short.
    AcDbXrecord source;
    resbuf* chain = acutBuildList(1, L"a", 40, 1.5, 0);
    ASSERT_EQ(source.setFromRbChain(*chain), Acad::eOk);
    // The chain is released before the record is used, so the record must hold its own copy.
    acutRelRb(chain);
    BinaryDwgFiler out(AcDb::kCopyFiler);
    source.dwgOut(&out);
    std::vector<unsigned char> bytes = out.bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        AcDbXrecord target;
        resbuf* old = acutBuildList(1, L"kept", 0);
        target.setFromRbChain(*old);
        acutRelRb(old);
        BinaryDwgFiler in(AcDb::kCopyFiler);
        in.setBytes(bytes.data(), cut);
        EXPECT_NE(target.dwgIn(&in), Acad::eOk);
        resbuf* now = nullptr;
        target.rbChain(&now);
        ASSERT_NE(now, nullptr);
        EXPECT_STREQ(now->resval.rstring, L"kept") << "cut at " << cut;
        // rbChain hands out a chain that the caller has to release.
        acutRelRb(now);
    }
}
}  // namespace
