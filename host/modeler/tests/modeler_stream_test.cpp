// Save and restore: round trips, and damaged streams fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "modeler_testutil.h"

using namespace AModeler;
using amtest::Bytes;

namespace {

// The sizes are asserted first because the loops index both bodies by the counts of the first. An
// ASSERT leaves just this helper, not the test that called it. Coordinates are compared without a
// tolerance, as saving must not round them.
void expectSameBody(const Body& a, const Body& b) {
    ASSERT_EQ(a.vertexCount(), b.vertexCount());
    ASSERT_EQ(a.faceCount(), b.faceCount());
    for (int i = 0; i < a.vertexCount(); ++i) EXPECT_EQ(a.vertices()[i], b.vertices()[i]);
    for (int i = 0; i < a.faceCount(); ++i) {
        EXPECT_EQ(a.faces()[i].loop, b.faces()[i].loop);
        EXPECT_EQ(a.faces()[i].edgeFlags, b.faces()[i].edgeFlags);
    }
}

TEST(ModelerStream, RoundTripKeepsVerticesFacesAndFlags) {
    // The empty body belongs here too: it must save and restore successfully, and not be taken for
    // a failure.
    const Body bodies[] = {
        Body(),
        Body::box(Point3d(1, 2, 3), Vector3d(4, 5, 6)),
        Body::pipe(Line3d({0, 0, 0}, {0, 0, 10}), Vector3d(1, 0, 0), 3.0, 2.0, 12),
        Body::torus(Line3d({0, 0, 0}, {1, 1, 0}), 10.0, 2.0, 16, 8),
    };
    for (const Body& b : bodies) {
        Bytes bytes;
        ASSERT_TRUE(b.save(&bytes));
        Body back = Body::box(Point3d(), Vector3d(1, 1, 1));  // replaced by the restore
        ASSERT_TRUE(back.restore(&bytes));
        // The restore must use up exactly what the save wrote, so that data stored behind a body
        // can be read next.
        EXPECT_EQ(bytes.pos, bytes.data.size());
        expectSameBody(b, back);
    }
}

// Stream layout: "AMODELER", version, payload length, payload, FNV-1a of the payload.
struct Stream {
    std::string payload;
    Adesk::UInt32 version = 1;
    // While these are true, bytes() works out the right length and checksum. Clearing one puts the
    // value of length or sum into the stream instead, which damages that field alone.
    bool fixLength = true, fixChecksum = true;
    Adesk::UInt32 length = 0, sum = 0;

    // Lowest byte first, whatever the host's order: 0x01020304 is stored as 04 03 02 01.
    void u32(Adesk::UInt32 v) {
        for (int i = 0; i < 4; ++i) payload.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void f64(double d) {
        Adesk::UInt64 v;
        // Copies the bit pattern of the double, so NaN and every other value can be written
        // unchanged.
        std::memcpy(&v, &d, 8);
        for (int i = 0; i < 8; ++i) payload.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // The header and checksum are put together afresh on each call, so changes made to the payload
    // beforehand are covered by a matching checksum.
    std::string bytes() const {
        std::string out = "AMODELER";
        auto put = [&out](Adesk::UInt32 v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put(version);
        put(fixLength ? static_cast<Adesk::UInt32>(payload.size()) : length);
        out += payload;
        Adesk::UInt32 h = 2166136261u;
        // The unsigned type matters: a negative char would be sign-extended and alter the upper
        // bits of the hash as well. The multiplication wraps at 32 bits, as the hash requires.
        for (unsigned char c : payload) {
            h ^= c;
            h *= 16777619u;
        }
        put(fixChecksum ? h : sum);
        return out;
    }
};

// A triangle body written by hand. Payload offsets: 0 vertex count, 4 face
// count, 8 the vertices (24 bytes each), 80 the loop size, 84 the indices,
// 96 the flags, 108 the normal.
Stream triangle() {
    Stream s;
    s.u32(3);
    s.u32(1);
    const double pts[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const auto& p : pts)
        for (double c : p) s.f64(c);
    s.u32(3);
    for (Adesk::UInt32 i = 0; i < 3; ++i) s.u32(i);
    for (int i = 0; i < 3; ++i) s.u32(0);
    // The normal (0, 0, 1) agrees with the counterclockwise loop and ends the payload at 108 + 24
    // = 132 bytes.
    s.f64(0);
    s.f64(0);
    s.f64(1);
    return s;
}

TEST(ModelerStream, DamagedStreamsFailAndLeaveTheBodyEmpty) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
    };
    // Overwrites the 32-bit value that stands at a given place of the payload.
    auto patched = [](size_t offset, Adesk::UInt32 v) {
        // The values are captured by copy because the returned function runs after this call has
        // ended. It patches before calling bytes(), so the checksum matches and the bad value has
        // to be caught by the checks on the content.
        return [offset, v]() {
            Stream s = triangle();
            for (int i = 0; i < 4; ++i) s.payload[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            return s.bytes();
        };
    };
    // The stream has 152 bytes: 16 of header, 132 of payload and 4 of checksum. Cutting 30
    // therefore ends inside the payload, cutting 2 splits the checksum, and byte 30 is payload
    // offset 14, within the first coordinate.
    const std::string good = triangle().bytes();
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"magic only", [] { return std::string("AMODELER"); }},
        {"wrong magic", [good] { std::string b = good; b[0] = 'X'; return b; }},
        {"unknown version", [] { Stream s = triangle(); s.version = 7; return s.bytes(); }},
        {"absurd payload length", [] { Stream s = triangle(); s.fixLength = false; s.length = 0xFFFFFFF0u; return s.bytes(); }},
        {"payload length longer than the bytes", [] { Stream s = triangle(); s.fixLength = false; s.length = 4000; return s.bytes(); }},
        {"truncated in the payload", [good] { return good.substr(0, good.size() - 30); }},
        {"truncated checksum", [good] { return good.substr(0, good.size() - 2); }},
        {"flipped payload byte", [good] { std::string b = good; b[30] ^= 0x40; return b; }},
        {"absurd vertex count", patched(0, 0x7FFFFFFFu)},
        {"more vertices than bytes", patched(0, 100)},
        {"absurd face count", patched(4, 0xFFFFFFFFu)},
        {"loop of two", patched(80, 2)},
        {"loop larger than the bytes", patched(80, 1000000)},
        {"index beyond the vertices", patched(92, 3)},
        {"collinear loop", [] {
             Stream s = triangle();
             // the third vertex onto the line of the first two
             double two = 2.0;
             // The vertices start at 8 and the third one 48 bytes later, so this sets its x and
             // the next copy its y. It moves from (0, 1, 0) to (2, 0, 0), in line with the other
             // two.
             std::memcpy(&s.payload[8 + 48], &two, 8);
             double zero = 0.0;
             std::memcpy(&s.payload[8 + 56], &zero, 8);
             return s.bytes();
         }},
        {"not-a-number coordinate", [nan] {
             Stream s = triangle();
             std::memcpy(&s.payload[8], &nan, 8);
             return s.bytes();
         }},
        {"trailing bytes in the payload", [] { Stream s = triangle(); s.u32(0); return s.bytes(); }},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        bytes.data = c.bytes();
        // Starting from a filled body shows that a failed restore clears the old content and
        // leaves no half-read vertices behind.
        Body b = Body::box(Point3d(), Vector3d(1, 1, 1));
        EXPECT_FALSE(b.restore(&bytes)) << c.name;
        EXPECT_TRUE(b.isEmpty()) << c.name;
        EXPECT_EQ(b.vertexCount(), 0) << c.name;
    }
    // The hand-written stream itself is good.
    Bytes ok;
    ok.data = good;
    Body b;
    // Without this check, a mistake in the hand-written layout could make all the cases above fail
    // for the wrong reason.
    ASSERT_TRUE(b.restore(&ok));
    EXPECT_EQ(b.faceCount(), 1);
    EXPECT_FALSE(b.restore(nullptr));
    EXPECT_FALSE(b.save(nullptr));
}

// A sink that fails after some bytes: save reports it.
class FailingSink : public SaveRestoreCallback {
public:
    bool restoreBytes(void*, int) override { return false; }
    // The first call succeeds and the second fails, so save has to check the result of later
    // writes too, not just the first.
    bool saveBytes(const void*, int) override { return ++calls < 2; }
    int calls = 0;
};

TEST(ModelerStream, FailingCallbacksAreReported) {
    FailingSink sink;
    EXPECT_FALSE(Body::box(Point3d(), Vector3d(1, 1, 1)).save(&sink));
    Body b = Body::box(Point3d(), Vector3d(1, 1, 1));
    // Here the very first read fails, and the box held before must be gone all the same.
    EXPECT_FALSE(b.restore(&sink));
    EXPECT_TRUE(b.isEmpty());
}

}  // namespace
