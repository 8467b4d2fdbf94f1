#include <gtest/gtest.h>

#include "mfc/cstring.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"
#include "win/com.h"

TEST(AcutPrintf, WideStringConventionAndCLocale) {
    hostSetEcho(false);
    hostClearTranscript();
    acutPrintf(L"Not loaded : %s.\n", L"mrv_prefer01.arx");
    // 2.25 is exact in binary, so "%5.1f" meets a true tie and rounds to the even digit: 2.2,
    // padded to five places.
    acutPrintf(L"%hs|%S|%c|%.2f|%I64d|%5.1f%%", "narrow", "narrow2", L'x', 1.5, (long long)1 << 40, 2.25);
    EXPECT_EQ(hostTranscript(), L"Not loaded : mrv_prefer01.arx.\nnarrow|narrow2|x|1.50|1099511627776|  2.2%");
    hostClearTranscript();
    EXPECT_TRUE(hostTranscript().empty());
    hostSetEcho(true);
}

TEST(ResultBuffers, BuildListOwnsItsTextsAndDuplicatesDeeply) {
    ads_point p = {1, 2, 3};
    // The extended-data marker holds its application's text as the part-data
    // chains give it: copied, and freed with the chain (no leak, no double free).
    resbuf* rb = acutBuildList(-3, L"QBX_TMP", RTSTR, L"abc", 40, 2.5, 70, 7, 10, p, 1000, L"x", 0);
    ASSERT_NE(rb, nullptr);
    resbuf* marked = acutDupRbChain(rb);
    acutRelRb(rb);
    ASSERT_NE(marked, nullptr);
    EXPECT_STREQ(marked->resval.rstring, L"QBX_TMP");
    resbuf* copy = marked->rbnext;
    marked->rbnext = nullptr;
    acutRelRb(marked);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->resval.rstring, L"abc");
    EXPECT_EQ(copy->rbnext->resval.rreal, 2.5);
    EXPECT_EQ(copy->rbnext->rbnext->resval.rint, 7);
    EXPECT_EQ(copy->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
    EXPECT_STREQ(copy->rbnext->rbnext->rbnext->rbnext->resval.rstring, L"x");
    EXPECT_EQ(copy->rbnext->rbnext->rbnext->rbnext->rbnext, nullptr);
    acutRelRb(copy);
}

TEST(ResultBuffers, NodesHandedOutAgainStartEmpty) {
    // Nodes of a freed chain are handed out again: each must come as new,
    // with no value, text or link left from its last chain.
    ads_point p = {1, 2, 3};
    // From the second round on, both the mixed chain and the single nodes can be built from nodes
    // used before.
    for (int round = 0; round < 3; ++round) {
        resbuf* chain = acutBuildList(RTSTR, L"abc", 10, p, 70, 7, RT3DPOINT, p, 0);
        ASSERT_NE(chain, nullptr);
        acutRelRb(chain);
        for (int i = 0; i < 8; ++i) {
            resbuf* rb = acutNewRb(RTSTR);
            ASSERT_NE(rb, nullptr);
            EXPECT_EQ(rb->restype, RTSTR);
            EXPECT_EQ(rb->rbnext, nullptr);
            EXPECT_EQ(rb->resval.rstring, nullptr);
            // Looks at a point's last coordinate on a text node, because the chain just freed held
            // points and clearing the text alone could leave that value behind.
            EXPECT_EQ(rb->resval.rpoint[2], 0.0);
            rb->rbnext = acutNewRb(RTSHORT);
            ASSERT_NE(rb->rbnext, nullptr);
            EXPECT_EQ(rb->rbnext->resval.rint, 0);
            EXPECT_NE(rb->rbnext, rb);
            acutRelRb(rb);
        }
    }
    // Freed nodes are counted as ready again (none where the pool is off).
    resbuf* three = acutBuildList(RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, 0);
    const size_t held = hostResultBufferSpareBytes();
    acutRelRb(three);
    const size_t freed = hostResultBufferSpareBytes() - held;
    EXPECT_TRUE(freed == 0 || freed >= 3 * sizeof(resbuf)) << freed;
    // The three nodes are alike, so the bytes they add must divide evenly by three.
    EXPECT_EQ(freed % 3, 0u);
}

TEST(ResultBuffers, KindsOfGroupCodes) {
    struct { int code; RbKind kind; } cases[] = {
        {1, RbKind::Text}, {10, RbKind::Point}, {40, RbKind::Real}, {70, RbKind::Short},
        {90, RbKind::Int32}, {330, RbKind::Name}, {310, RbKind::Binary}, {1000, RbKind::Text},
        {1002, RbKind::Text}, {1004, RbKind::Binary}, {1011, RbKind::Point}, {1040, RbKind::Real},
        {1070, RbKind::Short}, {1071, RbKind::Int32}, {RTSTR, RbKind::Text}, {RTNORM, RbKind::None},
        {-1, RbKind::Name}, {-3, RbKind::Text},
    };
    for (auto& c : cases) EXPECT_EQ(acutRbKind(c.code), c.kind) << c.code;
}

TEST(Bstr, LengthPrefixAndNull) {
    BSTR b = SysAllocString(L"id=8.99.0.0.1;");
    EXPECT_EQ(SysStringLen(b), 14u);
    EXPECT_STREQ(b, L"id=8.99.0.0.1;");
    SysFreeString(b);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(CStringTest, MfcBehaviour) {
    CString s;
    s.Format(L"%s=%d", L"abc", 5);
    EXPECT_EQ(s, L"abc=5");
    CString t(L"  Voreinstellungen \t");
    // Trim changes t itself, so the calls below work on the trimmed text.
    EXPECT_EQ(t.Trim(), L"Voreinstellungen");
    EXPECT_EQ(t.Left(3), L"Vor");
    EXPECT_EQ(t.Mid(3, 3), L"ein");
    EXPECT_EQ(t.Right(4), L"ngen");
    EXPECT_EQ(t.Find(L"ein"), 3);
    EXPECT_EQ(CString(L"ABC.arx").CompareNoCase(L"abc.ARX"), 0);
    wchar_t* buf = s.GetBuffer(20);
    wcscpy(buf, L"xy");
    // The text was written straight into the buffer; ReleaseBuffer finds the new length, 2, from
    // its terminator.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    int pos = 0;
    CString csv(L"a;;b;c");
    EXPECT_EQ(csv.Tokenize(L";", pos), L"a");
    // The empty field between the two semicolons is skipped, not returned as an empty token. Only
    // the call after the last token gives an empty text and sets pos to -1.
    EXPECT_EQ(csv.Tokenize(L";", pos), L"b");
    EXPECT_EQ(csv.Tokenize(L";", pos), L"c");
    EXPECT_EQ(csv.Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
}

#include "ut/acarray.h"

TEST(AcArrayTest, SearchesAndRemovals) {
    AcArray<int> a;
    for (int v : {4, 7, 4, 9}) a.append(v);
    // Searching from index 1 passes over the 4 at index 0 and finds the one at index 2.
    int start = 1, at = -1;
    EXPECT_TRUE(a.contains(4, start));
    EXPECT_TRUE(a.find(4, at, start));
    EXPECT_EQ(at, 2);
    EXPECT_EQ(a.find(7), 1);
    EXPECT_TRUE(a.find(9, at));
    EXPECT_EQ(at, 3);
    EXPECT_FALSE(a.contains(5));
    // Removes the 4 at index 2, leaving 4, 7, 9.
    EXPECT_TRUE(a.remove(4, 1));
    EXPECT_EQ(a.length(), 3);
    EXPECT_EQ(a[2], 9);
    // The end index may lie beyond the last element.
    a.removeSubArray(0, 10);
    EXPECT_TRUE(a.isEmpty());
}
