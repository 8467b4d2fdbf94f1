// The SVG view of a drawing: the document is well-formed XML with the
// elements the drawing needs, projected along the view; the SVGOUT command
// writes model space to a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dbtext.h"
#include "db/dbpline.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "gi/gi.h"
#include "gi/gisvg.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"
#include "win/safeFile.h"

namespace {

// A small strict checker: balanced elements, quoted attributes, known
// entities. Counts the elements by name and keeps the attributes of each.
struct XmlCheck {
    // Stays true until the first failure; the parse loop tests it, so scanning stops even where
    // fail() is called without a return.
    bool ok = true;
    std::string error;
    std::map<std::string, int> count;
    // In the order the start tags appear, so front() is the root. An element is added once its
    // whole tag has been accepted.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> elements;
    // Text runs that hold more than white space, kept as written: entities are checked but not
    // decoded, so expected strings contain &amp; and the like.
    std::vector<std::string> texts;

    explicit XmlCheck(const std::string& s) { parse(s); }
    // Walks the string once, alternating between text runs and tags, with the names of the open
    // elements as a stack. An empty string passes the loop untouched and fails at the end with "no
    // root".
    void parse(const std::string& s) {
        size_t i = 0;
        std::vector<std::string> open;
        // The XML declaration is stepped over because it has no closing tag and would otherwise be
        // taken for the root element.
        if (s.compare(0, 5, "<?xml") == 0) i = s.find("?>") + 2;
        while (ok && i < s.size()) {
            if (s[i] != '<') {
                size_t end = s.find('<', i);
                std::string text = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
                if (!entitiesOk(text)) fail("bad entity in text");
                if (text.find_first_not_of(" \n\t\r") != std::string::npos) {
                    if (open.empty()) fail("text outside the root");
                    texts.push_back(text);
                }
                i = end == std::string::npos ? s.size() : end;
                continue;
            }
            // A tag ends at the first '>', so that character has to be written as &gt; inside an
            // attribute value; a raw one cuts the tag short and fails the attribute checks.
            size_t end = s.find('>', i);
            if (end == std::string::npos) return fail("unclosed tag");
            std::string tag = s.substr(i + 1, end - i - 1);
            i = end + 1;
            if (!tag.empty() && tag[0] == '/') {
                // The name must equal the innermost open one exactly, so <a><b></a></b> fails at
                // </a>.
                if (open.empty() || open.back() != tag.substr(1)) return fail("mismatched </" + tag.substr(1) + ">");
                open.pop_back();
                continue;
            }
            bool selfClosing = !tag.empty() && tag.back() == '/';
            // The slash goes before the name and attributes are read; otherwise <g/> would be
            // named "g/" and a trailing slash would be parsed as an attribute.
            if (selfClosing) tag.pop_back();
            std::istringstream in(tag);
            std::string name;
            in >> name;
            if (name.empty()) return fail("empty tag");
            // An empty stack with elements already recorded means the root has been closed, and a
            // document may have one root.
            if (open.empty() && !elements.empty()) return fail("second root");
            std::map<std::string, std::string> attrs;
            size_t p = name.size();
            while (p < tag.size()) {
                while (p < tag.size() && tag[p] == ' ') ++p;
                if (p >= tag.size()) break;
                size_t eq = tag.find('=', p);
                // The length test comes before tag[eq + 1] is read, so a tag that ends in '=' is
                // refused without indexing past its end.
                if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') return fail("bad attribute");
                size_t close = tag.find('"', eq + 2);
                if (close == std::string::npos) return fail("unquoted attribute");
                std::string value = tag.substr(eq + 2, close - eq - 2);
                if (!entitiesOk(value) || value.find('<') != std::string::npos) return fail("bad attribute value");
                // emplace does not insert when the name exists, which is how a repeated attribute
                // is noticed.
                if (!attrs.emplace(tag.substr(p, eq - p), value).second) return fail("repeated attribute");
                p = close + 1;
            }
            ++count[name];
            elements.emplace_back(name, attrs);
            if (!selfClosing) open.push_back(name);
        }
        // Both closing checks are skipped after an earlier failure, so the error that stopped the
        // scan is the one reported.
        if (ok && !open.empty()) fail("unclosed <" + open.back() + ">");
        if (ok && elements.empty()) fail("no root");
    }
    void fail(const std::string& why) {
        ok = false;
        error = why;
    }
    // Every '&' must begin one of the five predefined entities; numeric references such as &#38;
    // are refused as well.
    static bool entitiesOk(const std::string& t) {
        for (size_t i = t.find('&'); i != std::string::npos; i = t.find('&', i + 1)) {
            static const char* const known[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
            bool found = false;
            for (const char* k : known) found = found || t.compare(i, std::strlen(k), k) == 0;
            if (!found) return false;
        }
        return true;
    }
};

// Draws what the test gives it.
class PlainDrawable : public AcGiDrawable {
public:
    // Wraps a callback that issues the geometry, so each test can describe its drawing in place
    // without a drawable class of its own.
    explicit PlainDrawable(std::function<void(AcGiWorldDraw*)> f) : m_f(std::move(f)) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override {
        m_f(wd);
        return true;
    }

private:
    std::function<void(AcGiWorldDraw*)> m_f;
};

// Three drawables are recorded once into one recorder, and the same recording is then projected
// from the front and from the top. All the geometry lies in the plane Y = 0, which the front view
// shows in true shape and the top view sees edge on.
TEST(GiSvg, SmallDrawingBecomesWellFormedSvgWithItsElements) {
    GiRecorder rec;
    PlainDrawable lines([](AcGiWorldDraw* wd) {
        AcGePoint3d pts[3] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}};
        wd->subEntityTraits().setColor(1);
        wd->geometry().polyline(3, pts);
        wd->geometry().circle({5, 0, 2}, 1.0, AcGeVector3d(0, -1, 0));
        wd->geometry().circularArc({0, 0, 0}, {1, 0, 1}, {2, 0, 0});
    });
    PlainDrawable square([](AcGiWorldDraw* wd) {
        // Two triangles; the diagonal 0-2 is invisible in both.
        AcGePoint3d v[4] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
        // Each face is its vertex count followed by that many vertex indices: 3 with 0, 1, 2, then
        // 3 with 0, 2, 3, making eight entries in all.
        Adesk::Int32 faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
        // One flag per edge in face order: 0-1, 1-2, 2-0, then 0-2, 2-3, 3-0. The two zeros are
        // the shared diagonal, which leaves four visible edges for the line count below.
        Adesk::UInt8 vis[6] = {1, 1, 0, 0, 1, 1};
        AcGiEdgeData e;
        e.setVisibility(vis);
        wd->geometry().shell(4, v, 8, faces, &e);
    });
    PlainDrawable label([](AcGiWorldDraw* wd) {
        // The string holds characters that XML reserves, so the document is well-formed only if
        // they are escaped. Its height of 6 is also the topmost point the view box has to cover.
        wd->geometry().text({0, 0, 6}, AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), 1.0, 1.0, 0.0, L"a<b & \"c\"");
    });
    hostResetViewports();
    for (AcGiDrawable* d : std::initializer_list<AcGiDrawable*>{&lines, &square, &label}) hostDrawEntity(d, rec);

    AcGeVector3d front;
    ASSERT_TRUE(hostViewDirectionByName(L"Front", front));
    std::string svg = hostSvgDocument(rec, front, L"front & centre");
    XmlCheck xml(svg);
    ASSERT_TRUE(xml.ok) << xml.error << "\n" << svg;
    EXPECT_EQ(xml.elements.front().first, "svg");
    EXPECT_EQ(xml.elements.front().second["xmlns"], "http://www.w3.org/2000/svg");
    // One group for each of the three entities drawn.
    EXPECT_EQ(xml.count["g"], 3);
    EXPECT_EQ(xml.count["polyline"], 2);  // the polyline and the arc
    EXPECT_EQ(xml.count["polygon"], 1 + 2);  // the circle, the shell's two faces
    EXPECT_EQ(xml.count["line"], 4);         // the square's outline, not its diagonal
    EXPECT_EQ(xml.count["text"], 1);
    EXPECT_EQ(xml.count["title"], 1);
    // In document order: the title, the style sheet and the label. The style sheet's text at index
    // 1 is not compared.
    ASSERT_EQ(xml.texts.size(), 3u);
    EXPECT_EQ(xml.texts[0], "front &amp; centre");
    EXPECT_EQ(xml.count["style"], 1);
    EXPECT_EQ(xml.texts[2], "a&lt;b &amp; &quot;c&quot;");
    // The front view shows world X to the right and Z up (page y down).
    for (const auto& el : xml.elements)
        if (el.first == "polyline") {
            EXPECT_EQ(el.second.at("points"), "0,0 10,0 10,-5");
            EXPECT_EQ(el.second.at("stroke"), "#ff0000");
            break;
        }
    std::map<std::string, std::string> root = xml.elements.front().second;
    std::istringstream box(root["viewBox"]);
    double x, y, w, h;
    box >> x >> y >> w >> h;
    // The box must hold X from 0 to 10 and Z from 0 to 6. Page y is -Z, so its top edge is at -6
    // or above and its bottom edge at 0 or below.
    EXPECT_LE(x, 0.0);
    EXPECT_LE(y, -6.0);
    EXPECT_GE(x + w, 10.0);
    EXPECT_GE(y + h, 0.0);
    // Strokes are a pixel of the page wide in drawing units, for viewers
    // that ignore vector-effect (rsvg-convert draws a width of 1 as a whole unit).
    const double scale = std::min(std::stod(root["width"]) / w, std::stod(root["height"]) / h);
    for (const auto& el : xml.elements)
        if (el.first == "g") {
            EXPECT_NEAR(std::stod(el.second.at("stroke-width")) * scale, 1.0, 1e-6);
        }

    // The top view of the same drawing flattens it onto X.
    XmlCheck top(hostSvgDocument(rec, AcGeVector3d(0, 0, 1)));
    ASSERT_TRUE(top.ok) << top.error;
    // The upright edges of the square project to single points here, yet each visible edge still
    // gives its own line element.
    EXPECT_EQ(top.count["line"], 4);
}

// A polyline's bulges are drawn as arcs and its widths as filled outlines;
// an aligned text starts where its alignment puts it.
TEST(GiSvg, PolylineBulgesAndWidthsAndTextAlignment) {
    GiRecorder rec;
    AcDbPolyline arc;  // a half circle of radius 5 from (0,0) to (10,0), clockwise: over the top
    // A bulge is the tangent of a quarter of the arc's angle, so a half circle has tan(45°) = 1;
    // the minus sign makes it clockwise.
    arc.addVertexAt(0, AcGePoint2d(0, 0), -1.0);
    arc.addVertexAt(1, AcGePoint2d(10, 0));
    AcDbPolyline wide;
    // The last two arguments are the start and end widths. A width of 2 about y 20 reaches from 19
    // to 21, which is -19 to -21 on the page.
    wide.addVertexAt(0, AcGePoint2d(0, 20), 0.0, 2.0, 2.0);
    wide.addVertexAt(1, AcGePoint2d(10, 20));
    AcDbText right(AcGePoint3d(0, 30, 0), L"ABCD", AcDbObjectId(), 2.0, 0.0);
    right.setHorizontalMode(AcDb::kTextRight);
    // With right alignment this point places the text, not the position given to the constructor:
    // the expected start is 20 - 4 * 2 = 12, not 0.
    right.setAlignmentPoint(AcGePoint3d(20, 30, 0));
    hostResetViewports();
    for (AcGiDrawable* d : std::initializer_list<AcGiDrawable*>{&arc, &wide, &right}) hostDrawEntity(d, rec);
    XmlCheck xml(hostSvgDocument(rec, AcGeVector3d(0, 0, 1)));
    ASSERT_TRUE(xml.ok) << xml.error;
    std::vector<std::string> polylines, polygons;
    std::map<std::string, std::string> text;
    for (const auto& el : xml.elements) {
        if (el.first == "polyline") polylines.push_back(el.second.at("points"));
        // The marker is joined to the points so that one comparison checks both the outline and
        // that it has a fill.
        if (el.first == "polygon") polygons.push_back(el.second.at("points") + (el.second.count("fill") ? " filled" : ""));
        if (el.first == "text") text = el.second;
    }
    ASSERT_EQ(polylines.size(), 2u);
    // The arc's points lie on the circle about (5,0), its middle at y 5 (page y is -y).
    std::istringstream pts(polylines[0]);
    std::string pair;
    int onCircle = 0, points = 0;
    bool apex = false;
    while (pts >> pair) {
        double x = std::stod(pair.substr(0, pair.find(','))), y = -std::stod(pair.substr(pair.find(',') + 1));
        ++points;
        if (std::fabs(std::hypot(x - 5, y) - 5) < 1e-9) ++onCircle;
        // The top of the arc must itself be one of the points written, not merely lie between two
        // of them.
        if (std::fabs(x - 5) < 1e-9 && std::fabs(y - 5) < 1e-9) apex = true;
    }
    // The two end points lie on the circle too, so a plain chord would pass the next check; more
    // than two points rules it out.
    EXPECT_GT(points, 2);
    EXPECT_EQ(onCircle, points);
    EXPECT_TRUE(apex) << polylines[0];
    // The wide segment: an outline one unit to each side, filled.
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0], "0,-21 10,-21 10,-19 0,-19 filled");
    // Four cells of height 2 end at the alignment point.
    EXPECT_EQ(text["x"], "12");
    EXPECT_EQ(text["y"], "-30");
}

// Whatever is recorded, the result must still parse. Each bad call below is meant to vanish from
// the document without taking the valid ones with it.
TEST(GiSvg, NothingDrawnAndDamagedGeometryStillGiveADocument) {
    GiRecorder empty;
    // The view direction has zero length here as well, so no projection can be derived from it.
    XmlCheck a(hostSvgDocument(empty, AcGeVector3d(0, 0, 0)));
    EXPECT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.count["g"], 0);

    GiRecorder rec;
    AcGiWorldGeometry& g = rec.worldDraw().geometry();
    const double nan = std::nan("");
    AcGePoint3d bad[2] = {{nan, 0, 0}, {1, 1, 1}};
    g.polyline(2, bad);
    AcGePoint3d v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The leading 5 announces five vertex indices, but three follow, so reading the face as
    // declared would run past the end of the list.
    Adesk::Int32 broken[4] = {5, 0, 1, 2};
    g.shell(3, v, 4, broken);
    g.circularArc({0, 0, 0}, {1, 0, 0}, {2, 0, 0});  // collinear: drawn as a polyline
    // The start direction is parallel to the normal and the sweep is not a number, so this arc has
    // no usable plane or extent.
    g.circularArc({0, 0, 0}, 1.0, AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 1), nan);
    g.xline({0, 0, 0}, {1, 1, 0});
    XmlCheck b(hostSvgDocument(rec, AcGeVector3d(0, 0, 1)));
    EXPECT_TRUE(b.ok) << b.error;
    // The collinear arc accounts for this one polyline; the polyline with a NaN point and the arc
    // with a NaN sweep add none. The one line below is the xline, so the broken shell adds no
    // edges.
    EXPECT_EQ(b.count["polyline"], 1);
    EXPECT_EQ(b.count["line"], 1);

    AcGeVector3d dir(7, 7, 7);
    EXPECT_FALSE(hostViewDirectionByName(L"sideways", dir));
    // A failed lookup leaves the caller's vector as it was.
    EXPECT_TRUE(dir.isEqualTo({7, 7, 7}));
}

// An entity of the drawing that draws a square outline in the XY plane.
class SquareEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(SquareEntity);

protected:
    // The first point is repeated to close the outline, so five points are expected in the file.
    // No colour is set here, so the stroke follows the entity's own colour.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
        AcGePoint3d pts[5] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 0, 0}};
        wd->geometry().polyline(5, pts);
        return true;
    }
};
ACRX_DXF_DEFINE_MEMBERS(SquareEntity, AcDbEntity, 0, 0, 0, GISVGSQUARE, GiSvgTest)

class GiSvgCommandTest : public DbFixture {
protected:
    // The class has to be registered and the hierarchy rebuilt before a test creates or appends a
    // SquareEntity.
    void SetUp() override {
        DbFixture::SetUp();
        SquareEntity::rxInit();
        acrxBuildClassHierarchy();
    }
    // The class description goes last, after the base fixture has cleaned up, because entities
    // that still exist depend on it.
    void TearDown() override {
        DbFixture::TearDown();
        deleteAcRxClass(SquareEntity::desc());
    }
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string, which XmlCheck then rejects.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(GiSvgCommandTest, WritesWhatModelSpaceShowsInTheChosenView) {
    SquareEntity* sq = new SquareEntity();
    sq->setColorIndex(5);
    ASSERT_FALSE(appendEntity(sq).isNull());
    // The answers are given to the command's prompts in order. The last one is the file name; the
    // loop replaces it with the full path built from file.
    struct Case {
        std::vector<std::wstring> answers;
        const char* file;
        std::string firstPoints;
    };
    // From the front, Y is the depth and drops out, so (3,3,0) lands on 3,0 and the square
    // collapses to a line. From above, Y becomes -y on the page.
    const Case cases[] = {
        {{L"", L"top.svg"}, "top.svg", "0,0 3,0 3,-3 0,-3 0,0"},
        {{L"Front", L"front.svg"}, "front.svg", "0,0 3,0 3,0 0,0 0,0"},
        {{L"Direction", L"0,0,-1", L"below.svg"}, "below.svg", "0,0 -3,0 -3,-3 0,-3 0,0"  /* X turns left seen from below */},
    };
    for (const auto& c : cases) {
        const std::string path = scratchDir() + "/" + c.file;
        // Stops before the last answer, since the path in the scratch folder is pushed in its
        // place.
        for (size_t i = 0; i + 1 < c.answers.size(); ++i) hostPushInput(c.answers[i]);
        hostPushInput(hostWiden(path));
        ASSERT_EQ(hostRunCommand(L"SVGOUT"), RTNORM) << c.file;
        XmlCheck xml(read(path));
        ASSERT_TRUE(xml.ok) << c.file << ": " << xml.error;
        ASSERT_EQ(xml.count["polyline"], 1) << c.file;
        for (const auto& el : xml.elements)
            if (el.first == "polyline") {
                EXPECT_EQ(el.second.at("points"), c.firstPoints) << c.file;
                EXPECT_EQ(el.second.at("stroke"), "#0000ff") << c.file;
            }
    }
    // A file that cannot be written fails the command and says so.
    hostPushInput(L"Top");
    hostPushInput(hostWiden(scratchDir() + "/no/such/folder/x.svg"));
    EXPECT_EQ(hostRunCommand(L"SVGOUT"), RTERROR);
    EXPECT_NE(transcript().find(L"Could not write"), std::wstring::npos);
    // Called directly, because the command has no way to pass a null database.
    EXPECT_EQ(hostWriteModelSpaceSvg(nullptr, AcGeVector3d::kZAxis, L"x.svg"), Acad::eNullObjectPointer);
}

// Covers two ways a save may go wrong: a target that is a symbolic link, and a write that fails
// part way. In both, the bytes that were there before must survive.
TEST_F(GiSvgCommandTest, NeverWritesThroughALinkNorLeavesAStrayFile) {
    namespace fs = std::filesystem;
    ASSERT_FALSE(appendEntity(new SquareEntity()).isNull());
    const std::string victim = scratchDir() + "/victim.txt";
    const std::string link = scratchDir() + "/view.svg";
    writeFileBytes(victim, "precious");
    fs::create_symlink(victim, link);
    hostPushInput(L"Top");
    hostPushInput(hostWiden(link));
    EXPECT_EQ(hostRunCommand(L"SVGOUT"), RTERROR);
    EXPECT_NE(transcript().find(L"symbolic link"), std::wstring::npos) << hostNarrow(transcript());
    EXPECT_EQ(fileBytes(victim), "precious");
    // The link itself must remain too: the command refuses the target and does not swap the link
    // for a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    // A save that fails half way keeps the old file and leaves nothing beside it.
    const std::string plain = scratchDir() + "/plain.svg";
    writeFileBytes(plain, "old");
    // Makes the write step of the save fail as if the disk were full; ENOSPC is expected to come
    // back as eOutOfDisk.
    hostInjectSaveFault(HostSaveStep::Write, ENOSPC);
    std::wstring error;
    EXPECT_EQ(hostWriteModelSpaceSvg(db(), AcGeVector3d::kZAxis, hostWiden(plain), &error), Acad::eOutOfDisk);
    EXPECT_NE(error.find(L"writing failed"), std::wstring::npos) << hostNarrow(error);
    EXPECT_EQ(fileBytes(plain), "old");
    // Looks through the whole scratch folder, so a temporary file left by either of the two saves
    // above would be found.
    for (const auto& e : fs::directory_iterator(scratchDir()))
        EXPECT_FALSE(hostIsSaveTempName(e.path().filename().string())) << e.path();
}

}  // namespace

// Another program's drawing: an attributed reference shows its block and
// attributes, a dimension its block, a paragraph text its lines; the kinds
// kept as read that draw nothing are named with their counts.
TEST_F(GiSvgCommandTest, ShowsReferencesDimensionsAndParagraphsAndNamesWhatItCannotDraw) {
    // DXF text as pairs of lines, a group code and then its value. Block SYM holds a circle and an
    // attribute definition, and block *D1 a line. In the entities, the 66/1 pair on the INSERT
    // says that attributes follow it, up to the SEQEND.
    const std::string drawing =
        "  0\nSECTION\n  2\nBLOCKS\n"
        "  0\nBLOCK\n  8\n0\n  2\nSYM\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
        "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n"
        "  0\nATTDEF\n  8\n0\n 10\n1.0\n 20\n0.0\n 30\n0.0\n 40\n0.5\n  1\n\n  3\nName?\n  2\nNAME\n 70\n0\n"
        "  0\nENDBLK\n  8\n0\n"
        "  0\nBLOCK\n  8\n0\n  2\n*D1\n 70\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
        "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n-5.0\n 30\n0.0\n 11\n40.0\n 21\n-5.0\n 31\n0.0\n"
        "  0\nENDBLK\n  8\n0\n"
        "  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nINSERT\n  5\n40\n  8\n0\n 66\n1\n  2\nSYM\n 10\n10.0\n 20\n10.0\n 30\n0.0\n"
        "  0\nATTRIB\n  5\n41\n  8\n0\n 10\n11.0\n 20\n10.0\n 30\n0.0\n 40\n0.5\n  1\nPump\n  2\nNAME\n 70\n0\n"
        "  0\nSEQEND\n  5\n42\n  8\n0\n"
        "  0\nDIMENSION\n  5\n50\n  8\n0\n  2\n*D1\n 10\n40.0\n 20\n-5.0\n 30\n0.0\n 70\n32\n"
        "  0\nMTEXT\n  5\n60\n  8\n0\n 10\n0.0\n 20\n30.0\n 30\n0.0\n 40\n2.0\n  1\n{\\H1.2x;one}\\Ptwo\n"
        "  0\nELLIPSE\n  5\n70\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n2.0\n 21\n0.0\n 31\n0.0\n 40\n0.5\n"
        "  0\nHATCH\n  5\n71\n  8\n0\n  2\nSOLID\n"
        "  0\nHATCH\n  5\n72\n  8\n0\n  2\nSOLID\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const std::string in = scratchDir() + "/foreign.dxf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened as a drawing.
    std::ofstream(in, std::ios::binary) << drawing;
    std::wstring error;
    ASSERT_EQ(hostOpenDrawing(hostWiden(in).c_str(), &error), Acad::eOk) << hostNarrow(error);
    hostPushInput(L"");
    hostPushInput(hostWiden(scratchDir() + "/foreign.svg"));
    ASSERT_EQ(hostRunCommand(L"SVGOUT"), RTNORM) << hostNarrow(transcript());
    XmlCheck xml(read(scratchDir() + "/foreign.svg"));
    ASSERT_TRUE(xml.ok) << xml.error;
    // The attribute, not its definition's tag; the paragraph's two lines, without codes.
    std::vector<std::string> texts(xml.texts.begin() + 2, xml.texts.end());
    // The title and the style sheet have been dropped from the front. \H1.2x; is a height code and
    // must not show, the braces group it, and \P starts a new line, so one MTEXT gives two texts.
    EXPECT_EQ(texts, (std::vector<std::string>{"Pump", "one", "two"}));
    // The paragraph hangs from its location, a line 5/3 of the height below the other.
    std::vector<double> baselines;
    for (const auto& el : xml.elements)
        if (el.first == "text") baselines.push_back(-std::stod(el.second.at("y")));
    ASSERT_EQ(baselines.size(), 3u);
    // Index 0 is the attribute. The paragraph's top is at y 30 and its height is 2, so the first
    // baseline is 30 - 2 = 28.
    EXPECT_NEAR(baselines[1], 28.0, 1e-9);
    // The spacing is 2 * 5/3 = 10/3, which puts this baseline near 24.667. That has no finite
    // decimal form, hence the wider tolerance for a number read back from text.
    EXPECT_NEAR(baselines[2], 28.0 - 10.0 / 3.0, 1e-6);
    int circleish = 0, dimensionLine = 0;
    for (const auto& el : xml.elements) {
        // The block's circle has radius 1 and is inserted at (10,10), so its outline starts at
        // (11,10), written 11,-10 on the page.
        if (el.first == "polygon" && el.second.at("points").find("11,-10") == 0) ++circleish;  // the circle at (10,10)
        // The line inside *D1 runs from (0,-5) to (40,-5) and must appear exactly there, not
        // shifted by the dimension's own point (40,-5).
        if (el.first == "polyline" && el.second.at("points") == "0,5 40,5") ++dimensionLine;
    }
    EXPECT_EQ(circleish, 1);
    EXPECT_EQ(dimensionLine, 1);
    const std::wstring said = transcript();
    EXPECT_NE(said.find(L"Not drawn: 1 ELLIPSE."), std::wstring::npos) << hostNarrow(said);
    EXPECT_NE(said.find(L"Not drawn: 2 HATCH."), std::wstring::npos) << hostNarrow(said);
    // The dimension was drawn through its block, so its kind must not be listed among those left
    // out.
    EXPECT_EQ(said.find(L"DIMENSION"), std::wstring::npos) << hostNarrow(said);
}
