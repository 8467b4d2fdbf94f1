// The shared utilities' drawing helpers in a fresh drawing: spaces, symbols
// and arcs, text heights, groups, layers, draw order, temporary entities,
// the zoom to a set, keyed extended-data chains and the Properties palette
// guard.
#include <gtest/gtest.h>

#include <cmath>

#include "common/CDisableOPM.h"
#include "common/clTempVisualStyle.h"
#include "common/clTemporaryEntities.h"
#include "common/entityBlink.h"
#include "common/dbEntityCreators.h"
#include "common/dbGroupHelpers.h"
#include "common/dbSpaceHelpers.h"
#include "common/dbTableHelpers.h"
#include "common/keyedXdata.h"
#include "ed/aced.h"
#include "ed/acedTrans.h"
#include "ed/selset.h"
#include "ed/visualstyle.h"
#include "gi/giviewports.h"
#include "mfc/acadframe.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// The creators under test mostly return only a bool, so the tests find what was made through
// last(), the newest entity of the drawing.
class DbHelpers : public DbFixture {
protected:
    // Gives a null id when the drawing has no entity. Comparing last() before and after a call
    // that must fail shows that nothing was appended.
    AcDbObjectId last()
    {
        ads_name name;
        AcDbObjectId id;
        if (acdbEntLast(name) == RTNORM)
            acdbGetObjectId(id, name);
        return id;
    }
    std::vector<AcGePoint3d> verticesOfLast()
    {
        std::vector<AcGePoint3d> out;
        AcDbPolyline* pline = nullptr;
        // The typed open also fails when the newest entity is no AcDbPolyline. The empty result
        // then trips the size check of the caller.
        if (acdbOpenObject(pline, last(), AcDb::kForRead) != Acad::eOk)
            return out;
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            AcGePoint3d p;
            pline->getPointAt(i, p);
            out.push_back(p);
        }
        pline->close();
        return out;
    }
    static void setReal(const wchar_t* name, double value)
    {
        resbuf rb;
        // restype tells acedSetVar which member of the union to read, so it has to match the rreal
        // set below.
        rb.restype = RTREAL;
        rb.resval.rreal = value;
        acedSetVar(name, &rb);
    }
};

TEST_F(DbHelpers, AppendToSpaceTakesOnlyNewEntities)
{
    AcDbObjectId id;
    EXPECT_EQ(appendToSpace(nullptr, id, nullptr, true, true), kHelperInvalidInput);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // With the last argument false the line stays open after the append. That is why the test
    // closes it itself, after the second append was refused.
    ASSERT_EQ(appendToSpace(db(), id, line, true, false), Acad::eOk);
    EXPECT_EQ(appendToSpace(db(), id, line, true, true), kHelperNotNewOrWritable) << "already in the drawing";
    line->close();
    EXPECT_EQ(last(), id);
    // A handle that belongs to no object is reported as invalid input.
    EXPECT_EQ(eraseByHandle(L"FFFFF"), kHelperInvalidInput);
    EXPECT_EQ(eraseByHandle(handleText(id).c_str()), Acad::eOk);
    EXPECT_TRUE(id.isErased());
}

TEST_F(DbHelpers, SymbolsAndShapesHaveTheirCorners)
{
    // The rectangle is centred on its point: 4 by 2 gives x from -2 to 2 and y from -1 to 1. The
    // arrow of 100 from (10,0) has a shaft up to y 100, head corners 75 to either side (x 85 and
    // -65) and its tip at 175. A negative length turns it downwards. The valve of 40 starts in the
    // middle and reaches 20 sideways and 10 up and down.
    struct Case {
        const char* what;
        std::function<bool()> make;
        std::vector<AcGePoint3d> vertices;
    } cases[] = {
        {"rectangle", [] { return createRectangle(AcGePoint3d(0, 0, 0), 4, 2, 0); },
         {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}}},
        {"arrow up", [] { return createArrowSymbol(AcGePoint3d(10, 0, 5), 100); },
         {{10, 0, 5}, {10, 100, 5}, {85, 100, 5}, {10, 175, 5}, {-65, 100, 5}, {10, 100, 5}}},
        {"arrow down", [] { return createArrowSymbol(AcGePoint3d(0, 0, 0), -100); },
         {{0, 0, 0}, {0, -100, 0}, {75, -100, 0}, {0, -175, 0}, {-75, -100, 0}, {0, -100, 0}}},
        {"valve", [] { return createValveSymbol(AcGePoint3d(0, 0, 0), 40); },
         {{0, 0, 0}, {20, -10, 0}, {20, 10, 0}, {-20, -10, 0}, {-20, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        std::vector<AcGePoint3d> got = verticesOfLast();
        // Has to be an ASSERT, since the loop below uses the index of one list to read the other.
        ASSERT_EQ(got.size(), c.vertices.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i].isEqualTo(c.vertices[i], AcGeTol())) << i << ": " << got[i].x << "," << got[i].y;
    }
    // A rectangle without width must be refused before anything is appended, so the newest entity
    // has to stay the same.
    AcDbObjectId before = last();
    EXPECT_FALSE(createRectangle(AcGePoint3d(0, 0, 0), 0, 2, 0));
    EXPECT_EQ(last(), before);
}

// The vertex polylines read their points in the current UCS, like the
// other creators; the 3D one is closed and takes the linetype only when the
// drawing has it.
TEST_F(DbHelpers, VertexPolylinesFollowTheUcsAndTheirOptions)
{
    addLayer(L"PIPES", 2);
    addLinetype(L"DASHED");
    // The UCS origin lies at world x 100, so the input point (3,4) must turn up at world (103,4).
    // A creator that skipped the transformation would leave it at x 3.
    acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 9), AcGePoint3d(3, 4, 9), AcGePoint3d(6, 0, 9)})
        points.append(p);

    ASSERT_TRUE(createSplinePolyline(points, 2.0, L"PIPES"));
    {
        // The smart pointer closes the polyline at the end of its block, so the object is not left
        // open for the calls that follow.
        AcDbObjectPointer<AcDb2dPolyline> pline(last(), AcDb::kForRead);
        ASSERT_EQ(pline.openStatus(), Acad::eOk);
        EXPECT_EQ(pline->polyType(), AcDb::k2dCubicSplinePoly);
        EXPECT_FALSE(pline->isClosed());
        EXPECT_STREQ(pline->layer(), L"PIPES");
        ASSERT_EQ(pline->numVerts(), 3);
        EXPECT_TRUE(pline->vertexAt(1).isEqualTo(AcGePoint3d(103, 4, 2), AcGeTol())) << "x and y at the elevation";
    }

    // An existing linetype is taken, while an unknown name and a null one both leave ByLayer
    // without failing the call. Colour 256 is AutoCAD's ByLayer colour, so it must pass through as
    // well as the plain indices 1 and 5.
    struct Case {
        const ACHAR* linetype;
        int colour;
        const ACHAR* wantLinetype;
    } cases[] = {{L"DASHED", 1, L"DASHED"}, {L"NOSUCH", 5, L"ByLayer"}, {nullptr, 256, L"ByLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        ASSERT_TRUE(create3dPolyline(points, nullptr, c.linetype, c.colour));
        AcDbObjectPointer<AcDb3dPolyline> pline(last(), AcDb::kForRead);
        ASSERT_EQ(pline.openStatus(), Acad::eOk);
        EXPECT_EQ(pline->polyType(), AcDb::k3dSimplePoly);
        EXPECT_TRUE(pline->isClosed());
        EXPECT_EQ(pline->colorIndex(), c.colour);
        EXPECT_STRCASEEQ(hostNarrow(pline->linetype()).c_str(), hostNarrow(c.wantLinetype).c_str());
        // The 3D polyline keeps the z of each point, here 9, where the spline polyline above
        // replaced it with its elevation of 2.
        EXPECT_TRUE(pline->vertexAt(2).isEqualTo(AcGePoint3d(106, 0, 9), AcGeTol()));
    }
    AcDbObjectId before = last();
    // A single point makes no segment, so both creators must refuse it and append nothing.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 1, 1));
    EXPECT_FALSE(createSplinePolyline(one, 0.0));
    EXPECT_FALSE(create3dPolyline(one, nullptr, nullptr, 1));
    EXPECT_EQ(last(), before);
}

TEST_F(DbHelpers, ArcThroughPassesThroughItsPoints)
{
    // Only the first, the last and the point at index 2 of 4 define the arc. (7,7) lies about
    // 9.899 from the origin, just off the circle of radius 10. Had it been used instead, the
    // radius would be about 10.001 and the 1e-9 check would fail.
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : {AcGePoint3d(10, 0, 0), AcGePoint3d(7, 7, 0), AcGePoint3d(0, 10, 0),
                                 AcGePoint3d(-10, 0, 0)})
        pts.append(p);
    ASSERT_TRUE(createArcThrough(pts));
    AcDbArc* arc = nullptr;
    ASSERT_EQ(acdbOpenObject(arc, last(), AcDb::kForRead), Acad::eOk);
    // An AcDbArc runs counterclockwise, so going from (10,0) to (-10,0) takes it over the top,
    // through (0,10).
    EXPECT_LT(arc->startPoint().distanceTo(AcGePoint3d(10, 0, 0)), 1e-9);
    EXPECT_LT(arc->endPoint().distanceTo(AcGePoint3d(-10, 0, 0)), 1e-9);
    EXPECT_NEAR(arc->radius(), 10.0, 1e-9);
    EXPECT_NEAR(arc->center().distanceTo(AcGePoint3d(0, 10, 0)), 10.0, 1e-9) << "the middle point lies on it";
    arc->close();
    // Cuts the list to two points, which do not determine an arc.
    pts.setLogicalLength(2);
    EXPECT_FALSE(createArcThrough(pts));
}

TEST_F(DbHelpers, TextHeightFallsBackToTextSize)
{
    // A style height of 0 means that the height is not fixed, so the current TEXTSIZE applies: 2.0
    // for Zero, but the style's own 3.5 for Fixed.
    addTextStyle(L"Zero", 0.0);
    addTextStyle(L"Fixed", 3.5);
    setReal(L"TEXTSIZE", 2.0);
    for (auto [style, expected] : {std::pair<const wchar_t*, double>{L"Zero", 2.0}, {L"Fixed", 3.5}}) {
        resbuf rb;
        rb.restype = RTSTR;
        rb.resval.rstring = const_cast<ACHAR*>(style);
        // getTextHeight gets no style as argument and goes by the current one, so each case has to
        // make its style current first.
        ASSERT_EQ(acedSetVar(L"TEXTSTYLE", &rb), RTNORM);
        double height = 0;
        ASSERT_TRUE(getTextHeight(height));
        EXPECT_EQ(height, expected) << hostNarrow(style);
    }
    AcDbObjectId id;
    ASSERT_TRUE(createText(AcGePoint3d(1, 2, 0), L"T", 0, 5, L"0", 1, 0, false, true, id));
    // For justified text the alignment point places the text and the position follows from it.
    // Moving only the position would not move such a text.
    ASSERT_TRUE(moveTextTo(id, AcGePoint3d(4, 4, 0)));
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(4, 4, 0)) << "a centred text moves its alignment point";
    text->close();
}

TEST_F(DbHelpers, GroupsHoldTheirMembersAndGoWithTheirMode)
{
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i)
        ids.append(appendEntity(new AcDbPoint(AcGePoint3d(i, 0, 0))));
    // Repeats the first id, so the list has four entries for three entities. The member count of 3
    // below shows that the repeat was dropped.
    ids.append(ids[0]);
    addLayer(L"GROUPS");
    ASSERT_TRUE(createGroup(ids, L"G1", L"GROUPS"));
    EXPECT_TRUE(groupExists(L"G1"));
    EXPECT_FALSE(groupExists(nullptr));
    AcDbObjectIdArray members;
    ASSERT_TRUE(getGroupMembersOfHandle(handleText(ids[1]).c_str(), members));
    EXPECT_EQ(members.length(), 3) << "each id once";
    // Mode 2 spares the entity it is given and erases the other members together with the group.
    // After that ids[1] belongs to no group, which sets up the mode 1 call below.
    eraseGroupOf(ids[1], 2);
    EXPECT_FALSE(ids[1].isErased());
    EXPECT_TRUE(ids[0].isErased());
    EXPECT_TRUE(ids[2].isErased());
    members.removeAll();
    EXPECT_FALSE(getGroupMembers(ids[1], members)) << "the group went";
    eraseGroupOf(ids[1], 1);
    EXPECT_TRUE(ids[1].isErased()) << "mode 1 without a group erases the entity";
}

TEST_F(DbHelpers, LayersLinetypesAndDrawOrder)
{
    addLinetype(L"DASHED");
    // Taken just before the call, so that only the change made by createLayer is counted.
    int changes = hostLayerTableChangeCount();
    ASSERT_TRUE(createLayer(L"NEW", 3, L"DASHED"));
    EXPECT_EQ(hostLayerTableChangeCount(), changes + 1);
    EXPECT_TRUE(createLayer(L"NEW", 5, nullptr)) << "an existing layer";
    EXPECT_TRUE(layerExists(L"new"));
    EXPECT_FALSE(linetypeExists(L""));
    std::vector<CString> names;
    getLayerNames(names);
    // Layer 0, which every drawing has, and NEW. Asking for NEW a second time succeeded but added
    // no second record.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], CString(L"NEW"));

    // Starts from 0 so that the 127 read back, all seven low bits set, can only come from
    // moveToTop.
    setSortents(0);
    AcDbObjectId a = appendEntity(new AcDbPoint(AcGePoint3d(0, 0, 0)));
    AcDbObjectId b = appendEntity(new AcDbPoint(AcGePoint3d(1, 0, 0)));
    // a was appended before b and would lie beneath it; after the move the order is b, a.
    moveToTop(a);
    resbuf rb;
    ASSERT_EQ(acedGetVar(L"SORTENTS", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 127);
    // The table comes back open, so the test has to close it after reading.
    AcDbSortentsTable* table = getSortentsTable(b);
    ASSERT_NE(table, nullptr);
    AcDbObjectIdArray order;
    table->getFullDrawOrder(order);
    table->close();
    ASSERT_EQ(order.length(), 2);
    EXPECT_EQ(order[1], a) << "drawn last, on top";
}

TEST_F(DbHelpers, TemporaryEntitiesAreErasedOnceWhenTheHolderGoes)
{
    AcDbObjectId id = appendEntity(new AcDbPoint(AcGePoint3d(0, 0, 0)));
    {
        // The holder takes over the entity here and erases it in its destructor. Both append calls
        // are refused because the id is held already, so the list keeps one entry and the erase
        // happens once.
        clTemporaryEntities temp(id);
        EXPECT_FALSE(temp.append(id));
        EXPECT_FALSE(temp.appendLast()) << "the last entity is held already";
        EXPECT_EQ(temp.ids().length(), 1);
    }
    EXPECT_TRUE(id.isErased());
}

TEST_F(DbHelpers, ZoomToASinglePointSaysSoAndKeepsTheView)
{
    AcDbObjectIdArray ids;
    ids.append(appendEntity(new AcDbPoint(AcGePoint3d(5, 5, 0))));
    double size = hostCurrentViewport().viewSize;
    // One point has no extent to fit a window around. The call still counts as successful, but it
    // prints the message and leaves the view size alone.
    EXPECT_TRUE(zoomToIds(ids, 1.0));
    EXPECT_NE(transcript().find(L"Same point detected, change the view please!"), std::wstring::npos);
    EXPECT_EQ(hostCurrentViewport().viewSize, size);
    // A factor of 0.001 is refused, whereas 1.0 was accepted for the same ids.
    EXPECT_FALSE(zoomToIds(ids, 0.001));
    ids.append(appendEntity(new AcDbPoint(AcGePoint3d(105, 55, 0))));
    EXPECT_TRUE(zoomToIds(ids, 2.0));
    // The middle of (5,5) and (105,55) is (55,30). The factor of 2 changes the size of the view,
    // not its centre.
    EXPECT_LT(hostCurrentViewport().target.distanceTo(AcGePoint3d(55, 30, 0)), 1e-6);
}

// key "K" { a b } in an application's data, with another application after it.
resbuf* keyedChain()
{
    // Eight nodes; the final 0 only ends the argument list. Counted from the key, index 1 is the
    // text a, index 2 the real 2.5, and index 3 would be the closing brace. The caller owns the
    // chain and releases it with acutRelRb.
    return acutBuildList(1001, L"APP", 1002, L"{", 1000, L"K", 1000, L"a", 1040, 2.5, 1002, L"}", 1001, L"OTHER",
                         1000, L"K", 0);
}

int chainLength(const resbuf* rb)
{
    int n = 0;
    for (; rb; rb = rb->rbnext)
        ++n;
    return n;
}

TEST(KeyedXdata, RemovalsByIndexAndName)
{
    // Each case starts from the eight nodes of keyedChain. Removing one item leaves 7. Index 0
    // removes both braces, the key and its two items, five nodes, and leaves 3. Keys match without
    // regard to case, as the lower-case k shows.
    struct Case {
        const wchar_t* key;
        int index;
        int status;
        int lengthAfter;
    } cases[] = {
        {L"k", 2, kXdataOk, 7},      // the real goes
        {L"K", 3, kXdataNotFound, 8}, // reaches the closing brace
        {L"K", 0, kXdataOk, 3},      // the whole braced group
        {L"X", 0, kXdataOk, 8},      // no key, index 0: nothing
        {L"X", 1, kXdataNotFound, 8},
        {L"K", -1, kXdataNotFound, 8},
    };
    for (const Case& c : cases) {
        // A new chain for each case, since a removal changes the chain it is given.
        resbuf* chain = keyedChain();
        EXPECT_EQ(removeXdataItem(chain, c.key, c.index), c.status) << c.index;
        EXPECT_EQ(chainLength(chain), c.lengthAfter) << c.index;
        acutRelRb(chain);
    }
    EXPECT_EQ(removeXdataItem(static_cast<resbuf*>(nullptr), L"K", 1), kXdataInvalidInput);
    resbuf* chain = keyedChain();
    // Here the item is found by its text instead of its index. B is not in the group and leaves
    // the chain alone; A matches a without regard to case and takes one node away.
    EXPECT_EQ(removeXdataNamedItem(&chain, L"K", L"B"), kXdataNotFound);
    EXPECT_EQ(removeXdataNamedItem(&chain, L"K", L"A"), kXdataOk);
    EXPECT_EQ(chainLength(chain), 7);
    EXPECT_EQ(removeXdataNamedItem(&chain, nullptr, L"A"), kXdataInvalidInput);
    acutRelRb(chain);
    // The key's only text goes with its group.
    chain = acutBuildList(1001, L"APP", 1002, L"{", 1000, L"K", 1000, L"a", 1002, L"}", 0);
    // With its last item gone the key would stand alone, so the key and both braces go too. Of
    // five nodes only the application name stays.
    EXPECT_EQ(removeXdataNamedItem(&chain, L"K", L"a"), kXdataOk);
    EXPECT_EQ(chainLength(chain), 1);
    acutRelRb(chain);
}

TEST(KeyedXdata, TypedItemsAreReadAndReplacedInPlace)
{
    resbuf* chain = keyedChain();
    double real = 0;
    CString text;
    // Given a value beforehand so the check below can show that a failed read leaves the output
    // variable untouched.
    short s = 7;
    EXPECT_EQ(getXdataReal(chain, L"K", 2, real), kXdataOk);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(getXdataString(chain, L"K", 1, text), kXdataOk);
    EXPECT_EQ(text, CString(L"a"));
    EXPECT_EQ(getXdataShort(chain, L"K", 1, s), kXdataNotFound) << "a text is no short";
    EXPECT_EQ(s, 7);
    EXPECT_EQ(getXdataReal(chain, L"K", 3, real), kXdataNotFound) << "beyond the group";
    // The two setters report success differently: this one with kXdataOk, the one for strings with
    // RTNORM.
    EXPECT_EQ(setXdataReal(chain, L"K", 2, 4.0), kXdataOk);
    EXPECT_EQ(setXdataString(chain, L"K", 1, L"changed"), RTNORM);
    EXPECT_EQ(setXdataReal(chain, nullptr, 2, 1.0), kXdataInvalidInput);
    int count = 0;
    resbuf* first = nullptr;
    // The count leaves out the key itself, so the text and the real give 2. first points at the
    // first item inside the chain and is therefore not released on its own.
    EXPECT_EQ(countXdataItems(chain, L"K", count, &first), kXdataOk);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(first->resval.rstring, L"changed");
    // The copy takes just the first four nodes and so ends inside the group. It has its own nodes,
    // which is why it is released apart from the chain.
    resbuf* copy = copyXdataChain(&chain, 4);
    EXPECT_EQ(chainLength(copy), 4) << "1001, 1002, 1000, 1000";
    // Joining hangs the new node on the end of copy, so one release of joined frees both parts;
    // releasing copy as well would free it twice.
    resbuf* joined = appendRbChain(copy, acutBuildList(1070, 3, 0));
    EXPECT_EQ(chainLength(joined), 5);
    acutRelRb(joined);
    acutRelRb(chain);
}

TEST_F(DbHelpers, BlinkingEndsAtAPickAndLeavesTheEntitiesUnhighlighted)
{
    AcDbObjectIdArray ids;
    ids.append(appendEntity(new AcDbPoint(AcGePoint3d(0, 0, 0))));
    // Cursor moves alone must not end the blinking; the pick queued after them does.
    for (int i = 0; i < 13; ++i)
        hostPushInput(L"move 1,1");
    hostPushInput(L"pick 2,2");
    hostPushInput(L"NEXTCOMMAND");
    ASSERT_TRUE(blinkUntilInput(ids));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(entity->isHighlighted());
    entity->close();
    std::wstring next;
    ASSERT_TRUE(hostPeekInput(next));
    EXPECT_EQ(next, L"NEXTCOMMAND") << "the pick ended it; what follows stays queued";
    hostClearInput();
    // With no entities there is nothing to blink, so the call returns false at once, without
    // needing input.
    EXPECT_FALSE(blinkUntilInput(AcDbObjectIdArray()));

    // Outlines: drawn every twelfth event, and once more when left shown.
    AcGePoint3dArray square;
    // Three points give two segments, as the outline is not closed back to its start, and the
    // empty outline passed along adds none. Two segments drawn twice make the four vectors
    // expected below.
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)})
        square.append(p);
    for (int i = 0; i < 12; ++i)
        hostPushInput(L"move 1,1");
    hostPushInput(L"key q");
    size_t before = hostGrVectors().size();
    ASSERT_TRUE(blinkPolylines({square, AcGePoint3dArray()}));
    EXPECT_EQ(hostGrVectors().size(), before + 4) << "two segments, drawn and drawn away";
    // The key that ended the blinking was taken from the queue along with the moves.
    EXPECT_EQ(hostPendingInput(), 0u);
}

TEST_F(DbHelpers, VisualStyleGuardPutsTheSavedStyleBack)
{
    // The drawing's visual styles: entries of ACAD_VISUALSTYLE.
    AcDbObjectId wire, real;
    AcDbDictionary* root = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(root, AcDb::kForWrite), Acad::eOk);
    // setAt hands the new dictionary to the database but leaves it open, so it can be filled below
    // and must then be closed.
    auto* styles = new AcDbDictionary();
    AcDbObjectId stylesId;
    ASSERT_EQ(root->setAt(L"ACAD_VISUALSTYLE", styles, stylesId), Acad::eOk);
    root->close();
    for (auto [name, id] : {std::pair<const wchar_t*, AcDbObjectId*>{L"2dWireframe", &wire}, {L"Realistic", &real}}) {
        // Plain xrecords are enough here, because the guard is tested only on the names and ids of
        // the entries.
        auto* style = new AcDbXrecord();
        ASSERT_EQ(styles->setAt(name, style, *id), Acad::eOk);
        style->close();
    }
    styles->close();
    // This is the style the first guard finds and must put back.
    ASSERT_EQ(acdbSetViewportVisualStyle(wire), Acad::eOk);
    {
        clTempVisualStyle guard(true);
        // Style names are compared without regard to case; a null name matches nothing.
        EXPECT_TRUE(guard.isVisualStyle(L"2DWIREFRAME"));
        EXPECT_FALSE(guard.isVisualStyle(nullptr));
        EXPECT_EQ(clTempVisualStyle::getVisualStyleName(real), CString(L"Realistic"));
        EXPECT_EQ(clTempVisualStyle::getVisualStyleName(AcDbObjectId()), CString(L""));
        EXPECT_EQ(guard.setVisualStyle(L""), kHelperInvalidInput);
        EXPECT_EQ(guard.setVisualStyle(L"Conceptual"), kHelperNotFound);
        // Really changes the current style, so the end of the block has something to undo. The two
        // failing calls before it would not show whether the guard restores anything.
        EXPECT_EQ(guard.setVisualStyle(L"Realistic"), Acad::eOk);
    }
    AcDbObjectId current;
    ASSERT_EQ(acdbGetViewportVisualStyle(current), Acad::eOk);
    EXPECT_EQ(current, wire);
    {
        clTempVisualStyle keep(false);
        keep.setVisualStyle(L"Realistic");
    }
    acdbGetViewportVisualStyle(current);
    EXPECT_EQ(current, real) << "without restore the style stays";
}

TEST_F(DbHelpers, PropertiesGuardHoldsThePaletteUntilItEnds)
{
    HWND palette = hostSetPropertiesPalette(true);
    ASSERT_NE(palette, nullptr);
    {
        // The constructor alone already stops the redraw; the destructor allows it again.
        CDisableOPM guard;
        EXPECT_FALSE(hostWindowRedraws(palette));
        EXPECT_TRUE(guard.setRedrawOff(0)) << "held already";
        EXPECT_TRUE(hostWindowRedraws(acedGetAcadFrame()->GetSafeHwnd())) << "only the palette stops";
    }
    EXPECT_TRUE(hostWindowRedraws(palette));
    {
        CDisableOPM guard;
        // The argument is the redraw state wanted, not what the method's name suggests: 1 lets the
        // palette redraw, 0 stops it.
        EXPECT_TRUE(guard.setRedrawOff(1));
        EXPECT_TRUE(hostWindowRedraws(palette)) << "switched on before the guard ends";
        EXPECT_TRUE(guard.setRedrawOff(1)) << "nothing held";
        // After the release the guard holds nothing, so 0 has to look for the palette again. It is
        // then held once more, and the destructor must let it go.
        EXPECT_TRUE(guard.setRedrawOff(0)) << "found again";
        EXPECT_FALSE(hostWindowRedraws(palette));
    }
    EXPECT_TRUE(hostWindowRedraws(palette));
}

// Windows the search must pass over: none at all, a hidden palette, and a
// window of the main frame with another title.
TEST_F(DbHelpers, PropertiesGuardWithoutAPaletteTouchesNothing)
{
    enum Case { kAbsent, kHidden, kOtherTitle };
    for (Case c : {kAbsent, kHidden, kOtherTitle}) {
        SCOPED_TRACE(static_cast<int>(c));
        HWND palette = hostSetPropertiesPalette(c != kAbsent);
        if (palette) {
            CWnd wnd;
            wnd.Attach(palette);
            // With kAbsent there is no window and this block is skipped, so the else branch serves
            // kOtherTitle alone.
            if (c == kHidden)
                wnd.ShowWindow(SW_HIDE);
            else
                wnd.SetWindowText(L"Layers");
            // A CWnd destroys the window it still holds when it goes out of scope, so the palette
            // must be detached to survive for the checks below.
            wnd.Detach();
        }
        {
            CDisableOPM guard;
            // Stopping the redraw fails when no palette is found, while allowing it succeeds,
            // since there is nothing to undo.
            EXPECT_FALSE(guard.setRedrawOff(0));
            EXPECT_TRUE(guard.setRedrawOff(1));
            if (palette) {
                EXPECT_TRUE(hostWindowRedraws(palette));
            }
        }
        if (palette) {
            EXPECT_TRUE(hostWindowRedraws(palette));
        }
        // Removes the palette, so that the next case does not start with one that is hidden or
        // renamed.
        hostSetPropertiesPalette(false);
    }
}

}  // namespace
