// The recess update on parts of the loaded module: dimension texts, area and
// volume by type code and selector, level changes after moves and grip
// stretches, the label from the value file, and the linked texts, paragraph
// texts and lines the part names under "Besch".
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "graphic/recess/recessUpdate.h"
#include "tests/graphic/graphicModuleFixture.h"

namespace {

namespace tp = recessTextParam;

// Each test builds a part, links drawing entities to it, runs updateAnnotations in one mode and
// reads the outcome back from the part's text lists and from the reopened entities.
class RecessUpdate : public GraphicModule {
protected:
    // A part of the type's class with A, B, L, the level text, the head "AS",
    // unit kind 1, the selector and a third line; eight grip points at z 0.
    PartPtr makePart(const std::wstring& type, double a = 1000, double b = 400, double l = 250,
                     const std::wstring& level = L"OK=1500 FFB", const std::wstring& selector = L"allasp1") {
        PartPtr part(newRecessPart(type.c_str(), a, b, l, level, selector));
        // The parameters can only be set on a part that exists; a null part goes back so that the
        // caller can assert on it.
        if (!part) return part;
        part->setStringParam(tp::kThirdLine, L"third");
        // A marker value: a type that leaves its second dimension text alone still shows 77 after
        // the update, as the XRY case expects.
        part->setStringParam(tp::kDimension2, L"77");
        for (int i = 0; i < 8; ++i) part->keyedData().grip.append(AcGePoint3d(10.0 * i, 0, 0));
        return part;
    }
    static std::wstring param(clZarnRootGraphic4* part, int i) {
        const std::wstring* t = part->keyedData().stringParam(i);
        return t ? *t : L"<none>";
    }
    static std::wstring beschT(clZarnRootGraphic4* part, int i) {
        const zarnTextList& l = part->keyedData().beschT;
        return i < l.length() ? l[i] : L"<none>";
    }

    // Linked entities: appended to model space and named in "Besch".
    static void link(clZarnRootGraphic4* part, AcDbObjectId id, const ACHAR* role) {
        // "Besch" is a flat list of pairs, the handle first and its role right after it. Swapping
        // the two appends would break each pair that follows.
        part->keyedData().besch.append(handleOf(id));
        part->keyedData().besch.append(role);
    }
    // At text height 1.0 the tests count one drawing unit per character, so a width can be read
    // off as the length of the text.
    static AcDbObjectId addText(const ACHAR* text) {
        return append(new AcDbText(AcGePoint3d(1, 2, 0), text, AcDbObjectId(), 1.0));
    }
    static AcDbObjectId addMText(const ACHAR* contents) {
        AcDbMText* m = new AcDbMText;
        m->setTextHeight(1.0);
        m->setContents(contents);
        return append(m);
    }
    static AcDbObjectId addLine(const AcGePoint3d& s, const AcGePoint3d& e) { return append(new AcDbLine(s, e)); }

    // The contents are copied before the entity is closed. Leaving it open for read would make the
    // next open for write fail.
    static std::wstring contentsOf(AcDbObjectId id) {
        AcDbMText* m = nullptr;
        if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return L"<not a paragraph>";
        std::wstring s = m->contentsConst();
        m->close();
        return s;
    }
    // An entity that is no line gives two points at the origin, which then fail the comparison
    // with the expected points.
    static std::pair<AcGePoint3d, AcGePoint3d> pointsOf(AcDbObjectId id) {
        AcDbLine* l = nullptr;
        if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return {};
        std::pair<AcGePoint3d, AcGePoint3d> p{l->startPoint(), l->endPoint()};
        l->close();
        return p;
    }

    // An output stream creates no folders, so both levels come first. A second call replaces the
    // file, and empty bytes still leave a file that can be found.
    void writeValueFile(const std::string& bytes) const {
        mkdir((installRoot() + "/COM").c_str(), 0755);
        mkdir((installRoot() + "/COM/SM").c_str(), 0755);
        std::ofstream(installRoot() + "/COM/SM/AUS_VAL_CUS.VAL", std::ios::binary) << bytes;
    }
};

void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

// The sizes a, b and l go in as millimetres. The texts d7 to d9 come out in drawing units, while
// area and volume are in metres whatever the unit code.
struct AreaCase {
    const char* name;
    std::wstring type, selector;
    double a, b, l;
    long long unitCode;
    std::wstring d7, d8, d9;  // text parameters 7 to 9 after the update
    std::wstring area, volume, dimensions;
};

TEST_F(RecessUpdate, DimensionTextsAreaAndVolumeOnATableOfParts) {
    const std::wstring m2 = L" m\u00b2", m3 = L" m\u00b3";
    // For XRC with allasp1 the area is d7 * d8 = 1000 * 400 mm, or 0.40 m², and d9 = 250 makes
    // 0.10 m³ of it. Under allasp4 the area is d7 * d9 = 400 * 1000. XRY works with the 77 it
    // kept: 0.4 * 0.077 = 0.0308, shown as 0.03. For allasp2 the diameter is d9 = 300, so pi / 4 *
    // 0.3 * 0.3 = 0.0707, and with the depth d8 = 250 the volume is 0.0177, shown as 0.02.
    const AreaCase cases[] = {
        {"XRC", L"XRC", L"allasp1", 1000, 400, 250, 1, L"1000.000000", L"400.000000", L"250.000000",
         L"Area   =     0.40" + m2, L"Volume =     0.10" + m3, L"    1000,      400,      250"},
        {"XRC in a centimetre drawing", L"XRC", L"allasp1", 1000, 400, 250, 10, L"100.000000", L"40.000000",
         L"25.000000", L"Area   =     0.40" + m2, L"Volume =     0.10" + m3, L"     100,       40,       25"},
        {"XRW", L"XRW", L"allasp3", 1000, 400, 250, 1, L"400.000000", L"1000.000000", L"250.000000",
         L"Area   =     0.40" + m2, L"Volume =     0.10" + m3, L"     400,     1000,      250"},
        {"XRE", L"XRE", L"allasp1", 1000, 400, 250, 1, L"1000.000000", L"250.000000", L"400.000000",
         L"Area   =     0.25" + m2, L"Volume =     0.10" + m3, L"    1000,      250,      400"},
        {"XRY keeps its second text", L"XRY", L"allasp1", 1000, 400, 250, 1, L"400.000000", L"77", L"250.000000",
         L"Area   =     0.03" + m2, L"Volume =     0.01" + m3, L"     400,       77,      250"},
        {"XRX takes the common mapping", L"XRX", L"allasp4", 1000, 400, 250, 1, L"400.000000", L"250.000000",
         L"1000.000000", L"Area   =     0.40" + m2, L"Volume =     0.10" + m3, L"     400,      250,     1000"},
        {"round by d9", L"XRC", L"allasp2", 0, 250, 300, 1, L"0.000000", L"250.000000", L"300.000000",
         L"Area   =     0.07" + m2, L"Volume =     0.02" + m3, L"       0,      250,      300"},
        {"round by d7", L"XRC", L"allasp5", 300, 250, 0, 1, L"300.000000", L"250.000000", L"0.000000",
         L"Area   =     0.07" + m2, L"Volume =     0.02" + m3, L"     300,      250,        0"},
        {"other selector: empty texts", L"PRC", L"none", 1000, 400, 250, 1, L"400.000000", L"250.000000",
         L"1000.000000", L"", L"", L"     400,      250,     1000"},
    };
    for (const auto& c : cases) {
        // The unit code has to be in place before the update asks for it; it holds on for later
        // parts until it is set again.
        standinSetInt(L"Qbx_Set_read.unit", c.unitCode);
        PartPtr part = makePart(c.type, c.a, c.b, c.l, L"OK=1500 FFB", c.selector);
        ASSERT_TRUE(part) << c.name;
        // No grip is named as moved here, so the grip mode is used for its dimension, area, volume
        // and label texts.
        updateAnnotations(part.get(), kRecessUpdateGrip);
        EXPECT_EQ(param(part.get(), tp::kDimension1), c.d7) << c.name;
        EXPECT_EQ(param(part.get(), tp::kDimension2), c.d8) << c.name;
        EXPECT_EQ(param(part.get(), tp::kDimension3), c.d9) << c.name;
        EXPECT_EQ(beschT(part.get(), 0), c.area) << c.name;
        EXPECT_EQ(beschT(part.get(), 1), c.volume) << c.name;
        EXPECT_EQ(beschT(part.get(), 6), c.dimensions) << c.name;
    }
    // The label lines go to BeschT 2 to 4.
    standinSetInt(L"Qbx_Set_read.unit", 1);
    PartPtr part = makePart(L"XRC");
    updateAnnotations(part.get(), kRecessUpdateGrip);
    // Two dimensions only, because the part has no entries in infoVals1 that would switch on the
    // third.
    EXPECT_EQ(beschT(part.get(), 2), L"AS 1000/400 mm");
    EXPECT_EQ(beschT(part.get(), 3), L"OK= 1500 FFB");
    EXPECT_EQ(beschT(part.get(), 4), L"third");
}

// A settings module that answers a unit code below 1: the update counts it
// as 1 throughout, so the label shows the same values as in a millimetre
// drawing and not the dimension texts unconverted.
TEST_F(RecessUpdate, UnitCodeBelowOneCountsAsOneInTheLabel) {
    for (long long code : {0LL, -10LL}) {
        standinSetInt(L"Qbx_Set_read.unit", code);
        PartPtr part = makePart(L"XRC");
        // Kind 2 makes a conversion visible: 1000 shown as 100.0 proves that the label counted the
        // drawing as millimetres.
        part->setStringParam(tp::kUnitKind, L"2");
        updateAnnotations(part.get(), kRecessUpdateGrip);
        EXPECT_EQ(param(part.get(), tp::kDimension1), L"1000.000000") << code;
        EXPECT_EQ(beschT(part.get(), 2), L"AS 100.0/40.0 cm") << code;
        EXPECT_EQ(beschT(part.get(), 0), L"Area   =     0.40 m\u00b2") << code;
    }
}

// level1 is the stored level text, level5 the stored level value padded to eight characters, and
// label2 what the linked text shows. The three can differ, since the stored level is in
// millimetres and the label follows the unit kind.
struct MoveCase {
    const char* name;
    std::wstring level, kind;
    long long unitCode;
    double dz;                 // drawing units
    std::wstring level1, level5, label2;
};

TEST_F(RecessUpdate, LevelAfterAMove) {
    // Levels measured from the floor rise with the part, and RD levels fall: 1500 - 100 = 1400. In
    // a centimetre drawing -10 units are -100 mm, so 1500 becomes 1400. A move of 0.7 gives
    // 1500.7, cut to 1500 in the text but rounded to 1501 in the value. Without a height change,
    // or without a known unit word, the stored level is not touched, not even to drop a fraction.
    const MoveCase cases[] = {
        {"up 100 from the floor", L"OK=1500 FFB", L"1", 1, 100, L"OK= 1600 FFB", L"    1600", L"OK= 1600 FFB"},
        {"up 100 from the ceiling", L"OK=1500 RD", L"1", 1, 100, L"OK= 1400 RD", L"    1400", L"OK= 1400 RD"},
        {"RFB in centimetres", L"UK=1500 RFB", L"1", 10, -10, L"UK= 1400 RFB", L"    1400", L"UK= 1400 RFB"},
        {"fractions: text truncated, value rounded", L"OK=1500 FFB", L"1", 1, 0.7, L"OK= 1500 FFB", L"    1501",
         L"OK= 1500 FFB"},
        {"shown in centimetres", L"OK=1500 FFB", L"2", 1, 100, L"OK= 1600 FFB", L"    1600", L"OK= 160 FFB"},
        {"horizontal move: texts stay", L"OK=1500.7 FFB", L"1", 1, 0, L"OK=1500.7 FFB", L"", L"OK= 1500 FFB"},
        {"unknown unit word stays", L"OK=1500 XYZ", L"1", 1, 100, L"OK=1500 XYZ", L"", L"OK= 1500 XYZ"},
        {"level text that does not parse", L"level?", L"1", 1, 100, L"level?", L"", L"level?"},
        {"no unit word", L"OK=1500", L"1", 1, 100, L"OK=1500", L"", L"OK= 1500 "},
    };
    for (const auto& c : cases) {
        standinSetInt(L"Qbx_Set_read.unit", c.unitCode);
        PartPtr part = makePart(L"XRC", 1000, 400, 250, c.level);
        part->setStringParam(tp::kUnitKind, c.kind.c_str());
        const AcDbObjectId text = addText(L"old");
        link(part.get(), text, L"T2");
        // The old origin must be stored before the new one is set, because the update takes the
        // height change from the difference. The x shift from 5 to 50 comes along to show that
        // only z counts.
        part->origin() = AcGePoint3d(5, 5, 20);
        part->storeReferencePoint();
        part->origin() = AcGePoint3d(50, 5, 20 + c.dz);
        updateAnnotations(part.get(), kRecessUpdateTransform);
        EXPECT_EQ(param(part.get(), tp::kLevel), c.level1) << c.name;
        EXPECT_EQ(param(part.get(), tp::kLevelValue), c.level5) << c.name;
        EXPECT_EQ(textOf(text), c.label2) << c.name;
        // The area is a grip stretch's business.
        EXPECT_EQ(beschT(part.get(), 0), L"") << c.name;
    }
}

// A grip field holds an index into the grip list, counted from 0, and -1 stands for no grip. The
// first grip carries the upper edge, the second the lower edge, the third the whole part.
struct GripCase {
    const char* name;
    std::wstring level;
    int grip1, grip2, grip3;
    double gripZ;  // z of the moved grip; the grip stood at z 0
    std::wstring level1, label2, shown;
};

TEST_F(RecessUpdate, LevelAfterAGripStretch) {
    // Without the file the update would also print its "Cannot find" message, and the exact
    // comparison of the transcript would fail.
    writeValueFile("");  // the update prints nothing but the first pass's move
    // An MA level lies in the middle, so an edge moved by 100 shifts it by 50, to 1550. An OK
    // level follows only the first grip and a UK level only the second, each by the full 100. From
    // the ceiling the sign turns: 1500 - 100 = 1400. The third grip moves the level as well, 1500
    // + 30 = 1530, but the printed move stays 0 because that number covers the first two grips
    // alone.
    const GripCase cases[] = {
        {"middle moves by half", L"MA=1500 FFB", 2, -1, -1, 100, L"MA= 1550 FFB", L"MA= 1550 FFB", L"\n 50.000000"},
        {"upper edge", L"OK=1500 FFB", 2, -1, -1, 100, L"OK= 1600 FFB", L"OK= 1600 FFB", L"\n 100.000000"},
        {"upper edge from the ceiling", L"OK=1500 RD", 2, -1, -1, 100, L"OK= 1400 RD", L"OK= 1400 RD",
         L"\n -100.000000"},
        {"lower edge by the first grip: no change", L"UK=1500 FFB", 2, -1, -1, 100, L"UK=1500 FFB", L"UK= 1500 FFB",
         L"\n 0.000000"},
        {"lower edge by the second grip", L"UK=1500 FFB", -1, 3, -1, 100, L"UK= 1600 FFB", L"UK= 1600 FFB",
         L"\n 100.000000"},
        {"upper edge by the second grip: no change", L"OK=1500 FFB", -1, 3, -1, 100, L"OK=1500 FFB",
         L"OK= 1500 FFB", L"\n 0.000000"},
        {"the whole part", L"UK=1500 FFB", -1, -1, 4, 30, L"UK= 1530 FFB", L"UK= 1530 FFB", L"\n 0.000000"},
        {"the whole part from the ceiling", L"OK=1500 RD", -1, -1, 4, 30, L"OK= 1470 RD", L"OK= 1470 RD",
         L"\n 0.000000"},
        {"a grip beyond the list", L"OK=1500 FFB", 99, -1, 99, 100, L"OK=1500 FFB", L"OK= 1500 FFB",
         L"\n 0.000000"},
        {"whole part with a level that does not parse", L"level?", -1, -1, 4, 30, L"level?", L"level?",
         L"\n 0.000000"},
    };
    for (const auto& c : cases) {
        PartPtr part = makePart(L"XRC", 1000, 400, 250, c.level);
        const int moved = c.grip1 >= 0 ? c.grip1 : c.grip2 >= 0 ? c.grip2 : c.grip3;
        // The part has eight grips, so index 99 must not be used here. The update gets it all the
        // same and has to leave the level alone.
        if (moved < 8) {
            // The old position is saved before z changes. In the other order both points would be
            // equal and the move would be 0.
            part->lastGripPoint() = part->gripPointArray()[moved];
            part->gripPointArray()[moved].z = c.gripZ;
        }
        part->setLastGrip1(c.grip1);
        part->setLastGrip2(c.grip2);
        part->setLastGrip3(c.grip3);
        // The transcript is compared whole, so it may hold only what this one update prints.
        clearTranscript();
        updateAnnotations(part.get(), kRecessUpdateGrip);
        EXPECT_EQ(param(part.get(), tp::kLevel), c.level1) << c.name;
        EXPECT_EQ(transcript(), c.shown) << c.name;
        EXPECT_EQ(beschT(part.get(), 3), c.label2) << c.name;
    }
    // A centimetre drawing: 10 units up are 100 mm.
    standinSetInt(L"Qbx_Set_read.unit", 10);
    PartPtr part = makePart(L"XRC", 1000, 400, 250, L"OK=1500 FFB");
    part->lastGripPoint() = part->gripPointArray()[1];
    part->gripPointArray()[1].z = 10;
    part->setLastGrip1(1);
    updateAnnotations(part.get(), kRecessUpdateGrip);
    EXPECT_EQ(param(part.get(), tp::kLevel), L"OK= 1600 FFB");
    EXPECT_EQ(param(part.get(), tp::kLevelValue), L"    1600");
}

TEST_F(RecessUpdate, LabelFromTheValueFile) {
    PartPtr part = makePart(L"XRC");
    part->setStringParam(tp::kOption, L"40");  // 32: the head insert, 8: the component text
    // The pair at the end of the insert becomes a blank, so the head reads "AS-A " and the prefix
    // "P" follows it directly.
    part->setStringParam(tp::kHeadInsert, L"-A$\u00a7");
    part->setStringParam(tp::kPrefix, L"P");
    part->setStringParam(tp::kComponent, L"W12");
    // These two entries are the label's flags A and B. With A set, allasp1 shows 1000/400/250
    // where the other tests get 1000/400.
    part->keyedData().infoVals1.append(L"1");
    part->keyedData().infoVals1.append(L"0");
    // Without the file the update goes on, with empty section texts.
    updateAnnotations(part.get(), kRecessUpdateLabel);
    EXPECT_NE(transcript().find(L"Cannot find ZARNPad.exe !\n"), std::wstring::npos);
    // One role string can name several label lines: M1M2M3 puts all three into a single paragraph
    // text, parted by carriage return and newline.
    const AcDbObjectId m = addMText(L"x");
    link(part.get(), m, L"M1M2M3");
    // The blanks around "Bauteil:" are trimmed on reading. The storey section is there too, but
    // option 40 = 32 + 8 does not ask for it, so "EG" must not appear.
    writeValueFile("[BauteilText]\n  Bauteil: \n$$\n[StockwerkText]\nEG\n$$\n");
    // The first update left the "Cannot find" message in the transcript; without clearing it the
    // next check would fail.
    clearTranscript();
    updateAnnotations(part.get(), kRecessUpdateLabel);
    EXPECT_EQ(transcript().find(L"Cannot find"), std::wstring::npos);
    EXPECT_EQ(contentsOf(m), L"AS-A P 1000/400/250 mm\r\nOK= 1500 FFB\r\nthird, Bauteil: W12");
    // The label alone: no area, no level change.
    EXPECT_EQ(beschT(part.get(), 0), L"");
    EXPECT_EQ(beschT(part.get(), 3), L"OK= 1500 FFB");
}

TEST_F(RecessUpdate, LinkedTextsAndLinesFollowTheLabel) {
    PartPtr part = makePart(L"XRC");
    // The widths before the update are 3, 10 and 1, so the second text decides the shift.
    const AcDbObjectId t1 = addText(L"old"), t2 = addText(L"older text"), t3 = addText(L"x");
    // It is linked only after the first update, because a paragraph text takes the decision on the
    // shift away from the single texts.
    const AcDbObjectId m23 = addMText(L"x");
    // This line is linked as a text and the next entity, a text, as a line. The update must pass
    // over both and go on with the entries that follow.
    const AcDbObjectId notAText = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    const AcDbObjectId notALine = addText(L"stays");
    // LB from (5,15) to (5,5): the moves run along world Y.
    const AcDbObjectId lb = addLine(AcGePoint3d(5, 15, 0), AcGePoint3d(5, 5, 0));
    const AcDbObjectId lc = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0));
    const AcDbObjectId la = addLine(AcGePoint3d(7, 7, 0), AcGePoint3d(8, 8, 0));
    const AcDbObjectId l2 = addLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 20, 0));
    const AcDbObjectId l5 = addLine(AcGePoint3d(3, 3, 0), AcGePoint3d(4, 30, 0));
    const AcDbObjectId l4 = addLine(AcGePoint3d(6, 6, 0), AcGePoint3d(6, 9, 0));
    const AcDbObjectId ll = addLine(AcGePoint3d(9, 9, 0), AcGePoint3d(9, 19, 0));
    link(part.get(), t1, L"T1");
    link(part.get(), t2, L"T2");
    link(part.get(), t3, L"T3");
    link(part.get(), notAText, L"T1");
    link(part.get(), notALine, L"L3");
    // A handle that belongs to no entity has to be skipped in the same way.
    part->keyedData().besch.append(L"FFFFF");
    part->keyedData().besch.append(L"T1");
    // The text linked as T3 comes again as T4. That role writes nothing, or the "third" expected
    // below would be overwritten.
    link(part.get(), t3, L"T4");
    for (auto [id, role] : {std::pair{lb, L"LB"}, {lc, L"LC"}, {la, L"LA"}, {l2, L"L2"}, {l5, L"L10"}, {l4, L"L4"},
                            {ll, L"LL"}})
        link(part.get(), id, role);

    // Single-line texts only: the lines move by the widest text before (10)
    // minus the widest after (14 cells of "AS 1000/400 mm"): -4 along Y.
    updateAnnotations(part.get(), kRecessUpdateLabel);
    EXPECT_EQ(textOf(t1), L"AS 1000/400 mm");
    EXPECT_EQ(textOf(t2), L"OK= 1500 FFB");
    EXPECT_EQ(textOf(t3), L"third");
    EXPECT_EQ(textOf(notALine), L"stays");
    expectPoint(pointsOf(notAText).second, AcGePoint3d(1, 1, 0), "a line linked as text");
    expectPoint(pointsOf(l2).first, AcGePoint3d(1, 1, 0), "L2 start");
    // The text grew by 14 - 10 = 4 cells, so this end goes from y 20 to 24, toward the start of
    // LB. The start of L2 stays; L10 moves with both of its ends.
    expectPoint(pointsOf(l2).second, AcGePoint3d(2, 24, 0), "L2 end");
    expectPoint(pointsOf(l5).first, AcGePoint3d(3, 7, 0), "L10 start");
    expectPoint(pointsOf(l5).second, AcGePoint3d(4, 34, 0), "L10 end");
    expectPoint(pointsOf(l4).second, AcGePoint3d(6, 9, 0), "L4");
    expectPoint(pointsOf(ll).second, AcGePoint3d(9, 19, 0), "LL");
    // The LB line gives the direction and is not moved itself, so a later update measures along
    // the same line.
    expectPoint(pointsOf(lb).second, AcGePoint3d(5, 5, 0), "LB");
    EXPECT_EQ(beschT(part.get(), 3), L"OK= 1500 FFB");

    // A paragraph text decides the shift: its width change, 14 - 1 cells.
    link(part.get(), m23, L"M2M3");
    updateAnnotations(part.get(), kRecessUpdateLabel);
    EXPECT_EQ(contentsOf(m23), L"\r\nOK= 1500 FFB\r\nthird");
    // The widest paragraph line goes from 1 cell to the 12 of "OK= 1500 FFB". The difference of 11
    // takes the end from y 24 to 13.
    expectPoint(pointsOf(l2).second, AcGePoint3d(2, 24 - 11, 0), "L2 end after the paragraph");
}

struct LineRoleCase {
    const ACHAR* role;
    AcGePoint3d start, end;  // of the line (0,1)-(10,1) after the update
};

TEST_F(RecessUpdate, EveryLineRoleOnItsOwn) {
    // The label text shrinks from 16 cells to 14: a shift of 2 along the LB
    // line, which runs from its end (0,0) toward its start (10,0).
    const AcGePoint3d s(0, 1, 0), e(10, 1, 0), endMoved(8, 1, 0);
    // For L5 and L10 both ends move by 2, so the start goes from x 0 to -2 and the length is kept.
    // The six other moving roles shift the end alone, from 10 to 8, and the line gets shorter. The
    // remaining roles leave the line as it was.
    const LineRoleCase cases[] = {
        {L"L2", s, endMoved},  {L"L7", s, endMoved},  {L"L3", s, endMoved}, {L"L8", s, endMoved},
        {L"L6", s, endMoved},  {L"L11", s, endMoved}, {L"L5", AcGePoint3d(-2, 1, 0), endMoved},
        {L"L10", AcGePoint3d(-2, 1, 0), endMoved},    {L"L4", s, e},        {L"L9", s, e},
        {L"LA", s, e},         {L"LL", s, e},         {L"L1", s, e},        {L"L12", s, e},
    };
    for (const auto& c : cases) {
        // Each role needs a fresh part and a fresh text. The update rewrites the text to 14 cells,
        // so a second run on it would find no width change and move nothing.
        PartPtr part = makePart(L"XRC");
        link(part.get(), addText(L"1234567890123456"), L"T1");
        link(part.get(), addLine(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0)), L"LB");
        link(part.get(), addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0)), L"LC");
        const AcDbObjectId line = addLine(s, e);
        link(part.get(), line, c.role);
        updateAnnotations(part.get(), kRecessUpdateLabel);
        const std::string role = hostNarrow(c.role);
        expectPoint(pointsOf(line).first, c.start, (role + " start").c_str());
        expectPoint(pointsOf(line).second, c.end, (role + " end").c_str());
    }
}

TEST_F(RecessUpdate, PairsAndFramesOfTheLines) {
    PartPtr part = makePart(L"XRC");
    const AcDbObjectId t1 = addText(L"1234567890123456");  // 16 cells: the shift is 16 - 14 = 2
    // L2 and L7 form a pair. Each of them moves when it is linked alone, but with both present
    // only one may.
    const AcDbObjectId first = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcDbObjectId later = addLine(AcGePoint3d(0, 1, 0), AcGePoint3d(10, 1, 0));
    link(part.get(), t1, L"T1");
    link(part.get(), first, L"L2");
    link(part.get(), later, L"L7");
    // No LB and LC lines: nothing to move along, the lines stay.
    updateAnnotations(part.get(), kRecessUpdateLabel);
    // The text did shrink by 2 cells in this run; the line stays only because there is no
    // direction to move along.
    expectPoint(pointsOf(later).second, AcGePoint3d(10, 1, 0), "without a frame");

    // LB runs from x 10 to 0 along X, so the shift shows in x alone.
    const AcDbObjectId lb = addLine(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
    const AcDbObjectId lc = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0));
    link(part.get(), lb, L"LB");
    link(part.get(), lc, L"LC");
    // The text now reads 14 cells already: give it 16 again.
    AcDbText* t = nullptr;
    // The text has to be closed again before the update can open it for writing.
    ASSERT_EQ(acdbOpenObject(t, t1, AcDb::kForWrite), Acad::eOk);
    t->setTextString(L"1234567890123456");
    t->close();
    updateAnnotations(part.get(), kRecessUpdateLabel);
    // The later of the pair is the one moved.
    expectPoint(pointsOf(later).second, AcGePoint3d(8, 1, 0), "the later of a pair");
    expectPoint(pointsOf(first).second, AcGePoint3d(10, 0, 0), "the earlier of a pair");

    // A mode the update does not know changes nothing.
    ASSERT_EQ(acdbOpenObject(t, t1, AcDb::kForWrite), Acad::eOk);
    t->setTextString(L"kept");
    t->close();
    const std::wstring before = param(part.get(), tp::kDimension1);
    // A label update would replace "kept" with the first label line, so the unchanged text shows
    // that mode 5 did nothing.
    updateAnnotations(part.get(), 5);
    EXPECT_EQ(textOf(t1), L"kept");
    EXPECT_EQ(param(part.get(), tp::kDimension1), before);
}

TEST_F(RecessUpdate, APartShortOfDataIsUpdatedWithoutHarm) {
    // No parameters, text parameters, BeschT texts or grip points, but a
    // linked text and lines: every mode runs, nothing is read past a list.
    PartPtr part(newPart());
    ASSERT_TRUE(part);
    part->setTypeCode(L"XRC");
    // Both indexes point into an empty grip list, so the update has to check them against its
    // length before it reads a point.
    part->setLastGrip1(0);
    part->setLastGrip3(2);
    const AcDbObjectId text = addText(L"old");
    link(part.get(), text, L"T2");
    link(part.get(), addLine(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0)), L"LB");
    link(part.get(), addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)), L"LA");
    // The list now has an odd length: looking for the role after this last handle would read past
    // its end.
    part->keyedData().besch.append(L"1");  // a handle without its role
    // The three modes run on the same part in turn, so the label and move passes start from what
    // the grip pass left behind.
    for (int mode : {kRecessUpdateGrip, kRecessUpdateLabel, kRecessUpdateTransform}) updateAnnotations(part.get(), mode);
    EXPECT_EQ(part->keyedData().infos.length(), 0);
    // The grip stretch leaves its texts, empty for a selector the part lacks.
    ASSERT_EQ(part->keyedData().beschT.length(), 7);
    EXPECT_EQ(beschT(part.get(), 0), L"");
    EXPECT_EQ(beschT(part.get(), 6), L"       0,        0,        0");
    // Without a selector the label lines are empty, so the linked text loses its "old" instead of
    // keeping it.
    EXPECT_EQ(textOf(text), L"");
    // A null part must simply return; the check is that the test gets past this call.
    updateAnnotations(nullptr, kRecessUpdateGrip);
}

TEST(RecessNearestPair, LastOfTheNearestWins) {
    const AcGePoint3d grips[6] = {{0, 0, 5}, {10, 0, 6}, {20, 0, 7}, {30, 0, 8}, {40, 0, 9}, {10, 0, -3}};
    AcGePoint3d a(-1, -1, -1), b(-1, -1, -1);
    // Grips 2 and 6 lie equally near the first point in plan: the later wins.
    ASSERT_EQ(computeRecessDistances(grips, 6, AcGePoint3d(11, 1, 100), AcGePoint3d(100, 0, 0), a, b), 1);
    expectPoint(a, AcGePoint3d(11, 1, 100), "given point");
    expectPoint(b, AcGePoint3d(10, 0, -3), "grip point");
    // The second given point, nearer still.
    ASSERT_EQ(computeRecessDistances(grips, 6, AcGePoint3d(11, 1, 0), AcGePoint3d(30, 0, 50), a, b), 1);
    expectPoint(a, AcGePoint3d(30, 0, 50), "second given point");
    expectPoint(b, AcGePoint3d(30, 0, 8), "its grip");
    // Fewer than six grips: nothing measured.
    a = AcGePoint3d(-1, -1, -1);
    EXPECT_EQ(computeRecessDistances(grips, 5, AcGePoint3d(), AcGePoint3d(), a, b), 0);
    expectPoint(a, AcGePoint3d(-1, -1, -1), "untouched");
}

}  // namespace
