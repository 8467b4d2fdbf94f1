// The host's own entities and objects through a saved drawing: each comes back
// as its class (not as a kept raw record) with its fields, and saving the
// opened drawing again writes the same records.
#include <functional>
#include <string>
#include <vector>

#include "db/binaryDwgFiler.h"
#include "db/db.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfRawRecord.h"
#include "db/dxfTag.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
const double kPi = 3.14159265358979323846;

// A failed save is recorded without stopping, since a function that returns a value cannot use the
// ASSERT_ macros. The caller then gets whatever text the writer left in content, so a later
// comparison may fail as well; the first message, with the writer's error, is the one to read.
std::string save(AcDbDatabase* db) {
    std::string content;
    std::wstring error;
    EXPECT_EQ(dxfWriteDrawing(db, content, error), Acad::eOk) << hostNarrow(error);
    return content;
}

// The same object in another drawing: the one under the same handle.
AcDbObjectId sameIn(AcDbDatabase* other, AcDbObjectId id) {
    // Object ids belong to one drawing, while handles are written to the file and read back from
    // it, so the handle links the two drawings. The false asks for no new id when the handle is
    // unknown. A null id then comes back, and the caller finds out when it checks the open status.
    AcDbObjectId found;
    if (other->getAcDbObjectId(found, false, id.handle()) != Acad::eOk) return AcDbObjectId();
    return found;
}

// Turns an id list into text so that lists can be compared across drawings, with order and length
// both counting. The space after each handle keeps neighbours apart: 1 and 23 give "1 23 ", while
// 12 and 3 give "12 3 ".
std::wstring handlesOf(const AcDbObjectIdArray& ids) {
    std::wstring out;
    for (int i = 0; i < ids.length(); ++i) out += std::to_wstring(ids[i].handle().value()) + L" ";
    return out;
}

// Gives an empty name when the id cannot be opened or the record has no name, so a lost style
// shows up as a failed comparison with the expected name.
std::wstring styleName(AcDbObjectId id) {
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
    return style.openStatus() == Acad::eOk && style->name() ? style->name() : L"";
}

// Compares by distance with a small absolute tolerance, because a point may have gone through a
// plane's coordinates and back. The exact comparison is left to the second save in checkComesBack,
// which compares the file text.
void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const char* what) {
    EXPECT_LT(got.distanceTo(want), 1e-9)
        << what << ": " << got.x << "," << got.y << "," << got.z << " instead of " << want.x << "," << want.y << ","
        << want.z;
}

// What a case made in the drawing: the record under test and the ids it refers to.
struct Made {
    // Stays null when a case could not build its object; checkComesBack stops on that before it
    // saves anything.
    AcDbObjectId id;
    // The position in this array is the link between make and check: index i in the reopened
    // drawing is the object that stood at index i here.
    AcDbObjectIdArray others;
};
Made only(AcDbObjectId id) {
    Made made;
    made.id = id;
    return made;
}

// The fixture's checkComesBack takes a RecordCase and RecordCase's functions take the fixture, so
// one of the two has to be declared ahead.
struct RecordCase;

// The case functions are lambdas outside this class, so whatever they need from the fixture goes
// through its public members. A case must run after freshDrawing, which fills the style id it may
// use.
class DxfHostRecordsTest : public DbFixture {
public:
    AcDbDatabase* drawing() const { return db(); }
    AcDbObjectId linetype(const std::wstring& name) { return addLinetype(name, L"__ __ __"); }
    // A fresh drawing with the layer and the text style the cases use.
    void freshDrawing() {
        // The table tests run their cases one after another in a single fixture. Without a new
        // drawing here, records of earlier cases would stand in the later files too, and the
        // search for a record type could find the wrong case's record.
        hostNewDrawing();
        addLayer(L"PIPES", 5);
        iso = addTextStyle(L"ISO", 0.0, L"isocp.shx");
    }
    // An entity on PIPES in colour 3, appended to model space.
    AcDbObjectId add(AcDbEntity* e) {
        // Layer and colour are set while the caller's pointer is still open. After appendEntity
        // the entity is reached through its id, as the point case does when it opens it again for
        // write. A colour set before this call is replaced by index 3.
        e->setLayer(L"PIPES");
        e->setColorIndex(3);
        return appendEntity(e);
    }
    // Belongs to the drawing made last by freshDrawing; an id kept from an earlier one must not be
    // used in its place.
    AcDbObjectId iso;
    // Set by the line case alone, so other cases cannot count on it.
    AcDbObjectId dashed;
    // Saves what the case makes, opens the file (without its entities'
    // subclass markers when asked) and checks the object and a second save.
    void checkComesBack(const RecordCase& c, bool withoutMarkers);
};

struct RecordCase {
    const char* label;
    // Does not settle the class by itself: the polyface mesh, the 2D polyline and the 3D polyline
    // are all written as POLYLINE, and the reader has to tell them apart from the rest of the
    // record. That is why the class is given separately.
    const ACHAR* recordType;           // its "0" line in the file
    // Held as the function and not as its result, so that desc() is called while a test runs and
    // not while this table is being initialised at program start.
    AcRxClass* (*cls)();               // the class it must come back as
    std::function<Made(DxfHostRecordsTest&)> make;
    // Checks the reopened object (open for read); back is its drawing and
    // others the ids the case made, in that drawing.
    std::function<void(const AcDbObject*, AcDbDatabase* back, const AcDbObjectIdArray& others)> check;
};

// A new row is picked up by the full round trip, and also by the pass without markers if its class
// derives from AcDbEntity. Values in a row should differ from the defaults and from one another,
// otherwise a dropped or swapped field would go unnoticed.
const RecordCase kCases[] = {
    {"Line", L"LINE", AcDbLine::desc,
     [](DxfHostRecordsTest& t) {
         // With every entity property away from its default.
         t.dashed = t.linetype(L"DASHED");
         // Both ends use different values on every axis, with negative ones among them, so a
         // swapped end, a swapped axis or a lost sign changes the result.
         AcDbLine* line = new AcDbLine(AcGePoint3d(1.5, -2.25, 3), AcGePoint3d(10, 20, -4));
         line->setLinetype(t.dashed);
         line->setLinetypeScale(0.25);
         line->setLineWeight(AcDb::kLnWt050);
         line->setVisibility(AcDb::kInvisible);
         return only(t.add(line));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbLine* l = AcDbLine::cast(o);
         expectPoint(l->startPoint(), AcGePoint3d(1.5, -2.25, 3), "start");
         expectPoint(l->endPoint(), AcGePoint3d(10, 20, -4), "end");
         EXPECT_STREQ(l->linetype(), L"DASHED");
         EXPECT_DOUBLE_EQ(l->linetypeScale(), 0.25);
         EXPECT_EQ(l->lineWeight(), AcDb::kLnWt050);
         EXPECT_EQ(l->visibility(), AcDb::kInvisible);
     }},
    {"Solid", L"SOLID", AcDbSolid::desc,
     [](DxfHostRecordsTest& t) {
         // The corners go row by row and not round the outline: the third, (0, 3), lies above the
         // first and the fourth, (5, 3.25), above the second. The uneven fourth corner makes the
         // shape asymmetric, so a mix-up between corners three and four shows.
         return only(t.add(new AcDbSolid(AcGePoint3d(0, 0, 0.5), AcGePoint3d(4, 0, 0.5), AcGePoint3d(0, 3, 0.5),
                                         AcGePoint3d(5, 3.25, 0.5))));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbSolid* s = AcDbSolid::cast(o);
         const AcGePoint3d want[4] = {{0, 0, 0.5}, {4, 0, 0.5}, {0, 3, 0.5}, {5, 3.25, 0.5}};
         for (Adesk::UInt16 i = 0; i < 4; ++i) {
             AcGePoint3d p;
             EXPECT_EQ(s->getPointAt(i, p), Acad::eOk);
             expectPoint(p, want[i], "corner");
         }
     }},
    {"Face", L"3DFACE", AcDbFace::desc,
     [](DxfHostRecordsTest& t) {
         // Each corner's z equals its index, 0 to 3, so the check can compare p.z with i and see
         // the order at once. The edge flags alternate from true, which is why an edge is expected
         // to be visible exactly when its index is even.
         return only(t.add(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 1), AcGePoint3d(2, 2, 2),
                                        AcGePoint3d(0, 2, 3), true, false, true, false)));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbFace* f = AcDbFace::cast(o);
         for (Adesk::UInt16 i = 0; i < 4; ++i) {
             AcGePoint3d p;
             EXPECT_EQ(f->getVertexAt(i, p), Acad::eOk);
             EXPECT_DOUBLE_EQ(p.z, i) << "corner " << i;
             Adesk::Boolean visible = false;
             EXPECT_EQ(f->isEdgeVisibleAt(i, visible), Acad::eOk);
             EXPECT_EQ(visible != 0, i % 2 == 0) << "edge " << i;
         }
     }},
    {"PolyFaceMesh", L"POLYLINE", AcDbPolyFaceMesh::desc,
     [](DxfHostRecordsTest& t) {
         AcDbPolyFaceMesh* mesh = new AcDbPolyFaceMesh();
         for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                      AcGePoint3d(0, 1, 0), AcGePoint3d(0.5, 0.5, 2)})
             mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
         // Face corners are numbered from 1 in the order the vertices were appended, so this face
         // uses the four base points and leaves out the fifth, the apex.
         mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4));
         // The zero in fourth place makes this face a triangle of vertices 1, 2 and 5. The second
         // flag hides the edge that starts at its second corner.
         mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0, true, false, true, true));
         return only(t.add(mesh));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbPolyFaceMesh* m = AcDbPolyFaceMesh::cast(o);
         ASSERT_EQ(m->numVertices(), 5);
         ASSERT_EQ(m->numFaces(), 2);
         expectPoint(m->vertexAt(4), AcGePoint3d(0.5, 0.5, 2), "apex");
         Adesk::Int16 v[4];
         m->faceAt(0, v);
         EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{1, 2, 3, 4}));
         m->faceAt(1, v);
         // A hidden edge is given as a negative corner number: the triangle 1, 2, 5 with its
         // second edge hidden reads 1, -2, 5, and the unused fourth corner stays 0.
         EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{1, -2, 5, 0}));
     }},
    // A spline-fit 2D polyline in a tilted plane: its vertices go out in the
    // plane's own coordinates and come back where they were.
    {"2dPolyline", L"POLYLINE", AcDb2dPolyline::desc,
     [](DxfHostRecordsTest& t) {
         AcGePoint3dArray frame;
         for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 3, 0), AcGePoint3d(5, -1, 0),
                                      AcGePoint3d(7, 2, 0)})
             frame.append(p);
         // The points all have z 0; the height comes from the elevation, 1.5. The rotation that
         // follows then tilts the plane, so both the normal and the elevation are needed to find
         // the vertices again.
         auto* pline = new AcDb2dPolyline(AcDb::k2dCubicSplinePoly, frame, 1.5, false);
         pline->transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 1, 0), AcGePoint3d(1, 0, 2)));
         return only(t.add(pline));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDb2dPolyline* p = AcDb2dPolyline::cast(o);
         // Four, as given: points along the fitted curve would raise this count if they were taken
         // for vertices of the frame.
         ASSERT_EQ(p->numVerts(), 4);
         EXPECT_EQ(p->polyType(), AcDb::k2dCubicSplinePoly);
         EXPECT_FALSE(p->isClosed());
         AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 1, 0), AcGePoint3d(1, 0, 2));
         // The expected point is built the same way as the original: (5, -1) in the plane, lifted
         // to z 1.5 by the elevation, then turned by the same rotation.
         expectPoint(p->vertexAt(2), AcGePoint3d(5, -1, 1.5).transformBy(turn), "third vertex");
         // Adding the origin turns both vectors into points, so expectPoint can compare them; a
         // flipped normal would lie 2 away.
         expectPoint(AcGePoint3d::kOrigin + p->normal(), AcGePoint3d::kOrigin + turn * AcGeVector3d::kZAxis, "normal");
     }},
    {"3dPolyline", L"POLYLINE", AcDb3dPolyline::desc,
     [](DxfHostRecordsTest& t) {
         AcGePoint3dArray points;
         for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 1), AcGePoint3d(4, 3, -2)})
             points.append(p);
         return only(t.add(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true)));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDb3dPolyline* p = AcDb3dPolyline::cast(o);
         // Closing the polyline is a flag and adds no vertex: the first point is not repeated at
         // the end, so three stay three.
         ASSERT_EQ(p->numVerts(), 3);
         EXPECT_EQ(p->polyType(), AcDb::k3dSimplePoly);
         EXPECT_TRUE(p->isClosed());
         expectPoint(p->vertexAt(2), AcGePoint3d(4, 3, -2), "last vertex");
     }},
    {"Text", L"TEXT", AcDbText::desc,
     [](DxfHostRecordsTest& t) {
         // The two umlaut characters test the text encoding through the file. kPi / 6 is 30
         // degrees and the oblique angle below, kPi / 12, is 15 degrees.
         AcDbText* text = new AcDbText(AcGePoint3d(1, 2, 0), L"DN 150 Grüße", t.iso, 2.5, kPi / 6);
         text->setWidthFactor(0.8);
         text->setOblique(kPi / 12);
         text->setHorizontalMode(AcDb::kTextRight);
         text->setVerticalMode(AcDb::kTextTop);
         // Differs from the insertion point (1, 2, 0) on purpose. The text keeps two points, and
         // equal values would hide one being written in the other's place.
         text->setAlignmentPoint(AcGePoint3d(7, 5, 0));
         return only(t.add(text));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbText* t = AcDbText::cast(o);
         EXPECT_STREQ(t->textStringConst(), L"DN 150 Grüße");
         EXPECT_EQ(styleName(t->textStyle()), L"ISO");
         EXPECT_DOUBLE_EQ(t->height(), 2.5);
         // Angles are held in radians but written to the file in degrees, and that conversion can
         // change the last bits. They get a tolerance, while height and width factor are written
         // as they stand and are compared as doubles.
         EXPECT_NEAR(t->rotation(), kPi / 6, 1e-12);
         EXPECT_DOUBLE_EQ(t->widthFactor(), 0.8);
         EXPECT_NEAR(t->oblique(), kPi / 12, 1e-12);
         EXPECT_EQ(t->horizontalMode(), AcDb::kTextRight);
         EXPECT_EQ(t->verticalMode(), AcDb::kTextTop);
         expectPoint(t->position(), AcGePoint3d(1, 2, 0), "position");
         expectPoint(t->alignmentPoint(), AcGePoint3d(7, 5, 0), "alignment");
     }},
    {"MText", L"MTEXT", AcDbMText::desc,
     [](DxfHostRecordsTest& t) {
         AcDbMText* m = new AcDbMText();
         // The contents are 325 characters long: 20 before the run of y, 300 in it and 5 after.
         // DXF splits MTEXT contents into pieces of 250 characters, so this needs a full piece and
         // a rest of 75 that must be joined in order. The backslash codes have to come back as
         // written, not as line breaks or fonts.
         std::wstring contents = L"{\\fArial|b1;Pumpe}\\P" + std::wstring(300, L'y') + L"\\Pend";
         m->setContents(contents.c_str());
         m->setLocation(AcGePoint3d(0, 10, 1));
         m->setTextHeight(1.75);
         m->setWidth(40);
         m->setAttachment(AcDbMText::kBottomRight);
         m->setRotation(kPi / 4);
         m->setTextStyle(t.iso);
         return only(t.add(m));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbMText* m = AcDbMText::cast(o);
         EXPECT_EQ(std::wstring(m->contentsConst()),
                   L"{\\fArial|b1;Pumpe}\\P" + std::wstring(300, L'y') + L"\\Pend");
         expectPoint(m->location(), AcGePoint3d(0, 10, 1), "location");
         EXPECT_DOUBLE_EQ(m->textHeight(), 1.75);
         EXPECT_DOUBLE_EQ(m->width(), 40);
         EXPECT_EQ(m->attachment(), AcDbMText::kBottomRight);
         EXPECT_NEAR(m->rotation(), kPi / 4, 1e-12);
         EXPECT_EQ(styleName(m->textStyle()), L"ISO");
     }},
    {"Point", L"POINT", AcDbPoint::desc,
     [](DxfHostRecordsTest& t) {
         AcDbPoint* point = new AcDbPoint(AcGePoint3d(-3, 4.125, 9));
         // Appended first because add sets colour index 3, which would replace a true colour set
         // earlier. The point is then opened again through its id to receive the colour.
         AcDbObjectId id = t.add(point);
         // A true colour over the colour index.
         AcDbObjectPointer<AcDbPoint> open(id, AcDb::kForWrite);
         AcCmColor rgb;
         rgb.setRGB(200, 100, 7);
         // If the open fails, the point keeps index 3 and the isByColor check below reports it.
         if (open.openStatus() == Acad::eOk) open->setColor(rgb);
         return only(id);
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbPoint* p = AcDbPoint::cast(o);
         expectPoint(p->position(), AcGePoint3d(-3, 4.125, 9), "position");
         AcCmColor color = p->color();
         EXPECT_TRUE(color.isByColor());
         EXPECT_EQ(color.red(), 200);
         EXPECT_EQ(color.green(), 100);
         EXPECT_EQ(color.blue(), 7);
     }},
    {"Circle", L"CIRCLE", AcDbCircle::desc,
     [](DxfHostRecordsTest& t) {
         // The normal is tilted away from the z axis, so the centre has to be converted to the
         // plane's coordinates for the file and back again on reading.
         return only(t.add(new AcDbCircle(AcGePoint3d(3, -2, 5), AcGeVector3d(0, 1, 1).normal(), 2.5)));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbCircle* c = AcDbCircle::cast(o);
         expectPoint(c->center(), AcGePoint3d(3, -2, 5), "centre");
         // The length of the difference also catches a reversed normal, which would describe the
         // same circle but give a length of 2.
         EXPECT_LT((c->normal() - AcGeVector3d(0, 1, 1).normal()).length(), 1e-12);
         EXPECT_DOUBLE_EQ(c->radius(), 2.5);
     }},
    {"Arc", L"ARC", AcDbArc::desc,
     [](DxfHostRecordsTest& t) {
         // The arc runs from 60 to 270 degrees, a sweep of 210. With start and end swapped it
         // would be the other 150 degrees of the circle.
         return only(t.add(new AcDbArc(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 0, 1), 4, kPi / 3, 3 * kPi / 2)));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbArc* a = AcDbArc::cast(o);
         expectPoint(a->center(), AcGePoint3d(10, 20, 0), "centre");
         EXPECT_DOUBLE_EQ(a->radius(), 4);
         EXPECT_NEAR(a->startAngle(), kPi / 3, 1e-12);
         EXPECT_NEAR(a->endAngle(), 3 * kPi / 2, 1e-12);
     }},
    // In a tilted plane the file holds the plane's coordinates; saving the
    // opened drawing must not move the arc by a digit.
    {"TiltedArc", L"ARC", AcDbArc::desc,
     [](DxfHostRecordsTest& t) {
         return only(t.add(new AcDbArc(AcGePoint3d(-7.3, 2.9, 11.1), AcGeVector3d(-0.3, 0.5, 0.8), 1.3, 0.1, 2.9)));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbArc* a = AcDbArc::cast(o);
         // The normal given is not of unit length, so the expected values come from an arc built
         // with the same arguments. Start and end points are compared instead of angles: they
         // depend on the centre, normal, radius and angles together, so an error in any of these
         // moves them.
         AcDbArc want(AcGePoint3d(-7.3, 2.9, 11.1), AcGeVector3d(-0.3, 0.5, 0.8), 1.3, 0.1, 2.9);
         expectPoint(a->center(), want.center(), "centre");
         expectPoint(a->startPoint(), want.startPoint(), "start");
         expectPoint(a->endPoint(), want.endPoint(), "end");
     }},
    {"Polyline", L"LWPOLYLINE", AcDbPolyline::desc,
     [](DxfHostRecordsTest& t) {
         AcDbPolyline* p = new AcDbPolyline();
         // The last three arguments are bulge, start width and end width. A bulge is the tangent
         // of a quarter of the arc's angle, positive when the arc runs counterclockwise: 0.5 is an
         // arc of about 106 degrees.
         p->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
         p->addVertexAt(1, AcGePoint2d(4, 0));
         // The bulge of the last vertex shapes the segment back to the first one, which exists
         // because the polyline is closed. Being negative, it also tests that the sign survives.
         p->addVertexAt(2, AcGePoint2d(4, 3), -0.25);
         p->setClosed(true);
         p->setElevation(7.5);
         return only(t.add(p));
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray&) {
         const AcDbPolyline* p = AcDbPolyline::cast(o);
         ASSERT_EQ(p->numVerts(), 3u);
         EXPECT_TRUE(p->isClosed());
         EXPECT_DOUBLE_EQ(p->elevation(), 7.5);
         AcGePoint2d pt;
         p->getPointAt(2, pt);
         EXPECT_TRUE(pt.isEqualTo(AcGePoint2d(4, 3)));
         double bulge = 0, w0 = 0, w1 = 0;
         p->getBulgeAt(0, bulge);
         EXPECT_DOUBLE_EQ(bulge, 0.5);
         p->getBulgeAt(2, bulge);
         EXPECT_DOUBLE_EQ(bulge, -0.25);
         p->getWidthsAt(0, w0, w1);
         EXPECT_DOUBLE_EQ(w0, 1.0);
         EXPECT_DOUBLE_EQ(w1, 2.0);
     }},
    {"Group", L"GROUP", AcDbGroup::desc,
     [](DxfHostRecordsTest& t) {
         Made made;
         made.others.append(t.add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
         made.others.append(t.add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1)));
         AcDbDictionary* groups = nullptr;
         // Returning here leaves made.id null, which checkComesBack reports as a failed case.
         if (hostGetGroupDictionary(t.drawing(), groups, AcDb::kForWrite) != Acad::eOk) return made;
         AcDbGroup* g = new AcDbGroup(L"Pumpen der Anlage 2", false);
         // Once setAt succeeds the drawing owns the group and it must be closed, not deleted. If
         // setAt fails, nobody else owns it and it has to be deleted here. The group is opened
         // again by id afterwards to receive its members.
         if (groups->setAt(L"PUMPS", g, made.id) == Acad::eOk) g->close();
         else delete g;
         // An object left open for write makes the save fail, so the dictionary must be closed
         // before the case returns. The smart pointer to the group below closes it by going out of
         // scope.
         groups->close();
         AcDbObjectPointer<AcDbGroup> group(made.id, AcDb::kForWrite);
         // Members in the reverse of their handle order: the group's order is kept.
         if (group.openStatus() == Acad::eOk) {
             group->append(made.others[1]);
             group->append(made.others[0]);
         }
         return made;
     },
     [](const AcDbObject* o, AcDbDatabase*, const AcDbObjectIdArray& others) {
         const AcDbGroup* g = AcDbGroup::cast(o);
         EXPECT_STREQ(g->name(), L"PUMPS");
         EXPECT_STREQ(g->description(), L"Pumpen der Anlage 2");
         EXPECT_FALSE(g->isSelectable());
         AcDbObjectIdArray members;
         g->allEntityIds(members);
         AcDbObjectIdArray want;
         want.append(others[1]);
         want.append(others[0]);
         // The circle was made after the line and so has the higher handle, yet it comes first
         // here. A reader that sorted the members by handle would give the reverse.
         EXPECT_EQ(handlesOf(members), handlesOf(want));
     }},
    {"SortentsTable", L"SORTENTSTABLE", AcDbSortentsTable::desc,
     [](DxfHostRecordsTest& t) {
         Made made;
         for (int i = 0; i < 3; ++i)
             made.others.append(t.add(new AcDbPoint(AcGePoint3d(i, 0, 0))));
         AcDbObjectId ms = t.drawing()->modelSpaceId();
         AcDbObjectPointer<AcDbBlockTableRecord> block(ms, AcDb::kForWrite);
         // The draw order table lives in the block's extension dictionary, which has to be created
         // while the block is open for write. The steps go from owner to owned: block, dictionary,
         // table.
         if (block.openStatus() != Acad::eOk || block->createExtensionDictionary() != Acad::eOk) return made;
         AcDbObjectPointer<AcDbDictionary> ext(block->extensionDictionary(), AcDb::kForWrite);
         block.close();
         AcDbSortentsTable* table = new AcDbSortentsTable();
         table->setBlockId(ms);
         // If the table is not taken over by the dictionary it is still owned here and must be
         // deleted. On success made.id is filled and the drawing owns it.
         if (ext.openStatus() != Acad::eOk || ext->setAt(L"ACAD_SORTENTS", table, made.id) != Acad::eOk) {
             delete table;
             return made;
         }
         table->close();
         ext.close();
         AcDbObjectPointer<AcDbSortentsTable> sorted(made.id, AcDb::kForWrite);
         AcDbObjectIdArray first;
         first.append(made.others[0]);
         AcDbObjectIdArray last;
         last.append(made.others[2]);
         if (sorted.openStatus() == Acad::eOk) {
             // Top is drawn last and bottom is drawn first. From the order 0, 1, 2, moving 0 to
             // the top gives 1, 2, 0, and moving 2 to the bottom gives 2, 1, 0. That is the full
             // reverse of the handle order, so a lost table cannot give the same answer.
             sorted->moveToTop(first);
             sorted->moveToBottom(last);
         }
         return made;
     },
     [](const AcDbObject* o, AcDbDatabase* back, const AcDbObjectIdArray& others) {
         const AcDbSortentsTable* s = AcDbSortentsTable::cast(o);
         // The block id must have been turned into one of the reopened drawing; an id of the first
         // drawing would not be equal.
         EXPECT_EQ(s->blockId(), back->modelSpaceId());
         AcDbObjectIdArray order;
         EXPECT_EQ(s->getFullDrawOrder(order), Acad::eOk);
         AcDbObjectIdArray want;
         want.append(others[2]);
         want.append(others[1]);
         want.append(others[0]);
         EXPECT_EQ(handlesOf(order), handlesOf(want));
     }},
};

// The entity records of BLOCKS and ENTITIES without their subclass markers,
// as drawings of the older format (and many programs) write them.
std::string withoutEntityMarkers(const std::string& file) {
    std::string out;
    // Both headings start on a code line, which lets the loop step through whole pairs from there.
    // The file needs both sections in this order, and whatever lies before BLOCKS or from OBJECTS
    // on is copied unchanged.
    size_t from = file.find("  2\nBLOCKS\n"), to = file.find("  2\nOBJECTS\n");
    out = file.substr(0, from);
    for (size_t at = from; at < to;) {
        // The inner find ends the code line and the outer one ends the value line. For
        // "100\nAcDbLine\n" they stop at offsets 3 and 12, so the next pair starts at offset 13.
        size_t end = file.find('\n', file.find('\n', at) + 1) + 1;  // one code and its value
        // Only the code line is looked at, so a value that happens to be 100 is kept. The walk by
        // pairs is what makes this possible; a plain text search could not tell a code from a
        // value.
        if (file.compare(at, 4, "100\n") != 0) out.append(file, at, end - at);
        at = end;
    }
    return out + file.substr(to);
}

// A fatal failure inside checkComesBack leaves that function only, so the remaining cases still
// run, and the trace names the case a message belongs to.
TEST_F(DxfHostRecordsTest, HostRecordsComeBackAsTheirClassesWithTheirFields) {
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.label);
        checkComesBack(c, false);
    }
}

// The same groups without subclass markers: each entity class takes its own.
TEST_F(DxfHostRecordsTest, EntitiesWithoutSubclassMarkersComeBackAsTheirClasses) {
    for (const RecordCase& c : kCases) {
        // Groups and draw order tables are written in the OBJECTS section, where
        // withoutEntityMarkers changes nothing, so running them here would repeat the first test.
        if (!c.cls()->isDerivedFrom(AcDbEntity::desc())) continue;
        SCOPED_TRACE(c.label);
        checkComesBack(c, true);
    }
}

void DxfHostRecordsTest::checkComesBack(const RecordCase& c, bool withoutMarkers) {
    freshDrawing();
    Made made = c.make(*this);
    // Stops a case whose make gave up, before its incomplete drawing is saved and compared.
    ASSERT_FALSE(made.id.isNull());
    std::string first = save(db());

    DxfReadResult result;
    const std::string read = withoutMarkers ? withoutEntityMarkers(first) : first;
    if (withoutMarkers) {
        // Guards the helper itself: if the markers were still there, this pass would show nothing
        // beyond the first test.
        ASSERT_EQ(read.find("100\nAcDbEntity\n"), std::string::npos);
    }
    ASSERT_EQ(dxfReadDrawing(read, result), Acad::eOk) << hostNarrow(result.error);
    // The cases hold only what the host can represent, so a single warning from the reader already
    // counts as a failure.
    for (const std::wstring& w : result.warnings) ADD_FAILURE() << "warning: " << hostNarrow(w);
    // The reader hands over a drawing that the caller has to delete.
    AcDbDatabase* back = result.db;
    AcDbObjectId id = sameIn(back, made.id);
    AcDbObjectIdArray others;
    for (int i = 0; i < made.others.length(); ++i) others.append(sameIn(back, made.others[i]));
    {
        // The surrounding braces close the object before the drawing is saved again and deleted.
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
        ASSERT_EQ(obj.openStatus(), Acad::eOk);
        EXPECT_EQ(dxfRawDataOf(obj.object()), nullptr) << "kept as a raw " << hostNarrow(c.recordType);
        // isA gives the exact class, so a base class or a sibling that is also written as POLYLINE
        // does not pass. The check is fatal because the case functions use the result of their
        // cast without testing it for null.
        ASSERT_EQ(obj->isA(), c.cls()) << hostNarrow(obj->isA()->name());
        if (const AcDbEntity* e = AcDbEntity::cast(obj.object())) {
            EXPECT_STREQ(e->layer(), L"PIPES");
            // The point case sets a true colour over the index, so the index is compared for the
            // other entities only and the point checks its own colour.
            if (!e->color().isByColor()) {
                EXPECT_EQ(e->colorIndex(), 3);
            }
            EXPECT_EQ(e->ownerId(), back->modelSpaceId());
        }
        c.check(obj.object(), back, others);
    }
    EXPECT_NE(first.find("  0\n" + hostNarrow(c.recordType) + "\n"), std::string::npos);
    // Saving the opened drawing writes the same records.
    EXPECT_EQ(save(back), first);
    delete back;
}
}  // namespace

namespace {
// A drawing saved while one of its objects is open for write would lack it:
// the save fails and names it, whether it is an entity or another object.
TEST_F(DxfHostRecordsTest, AnObjectOpenForWriteFailsTheSave) {
    freshDrawing();
    AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(hostGetGroupDictionary(db(), groups, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId group;
    AcDbGroup* g = new AcDbGroup(L"held");
    ASSERT_EQ(groups->setAt(L"HELD", g, group), Acad::eOk);
    // Group and dictionary are closed again so that the loop below starts with nothing open and
    // holds one object at a time.
    g->close();
    groups->close();
    for (AcDbObjectId held : {line, group}) {
        // Shows that the drawing can be saved while the object is closed, and serves as the
        // reference for the save after the failed attempt.
        std::string before = save(db());
        SCOPED_TRACE(hostNarrow(held.objectClass()->name()));
        {
            AcDbObjectPointer<AcDbObject> open(held, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            std::string content;
            std::wstring error;
            EXPECT_NE(dxfWriteDrawing(db(), content, error), Acad::eOk);
            // A handle has at most 16 hexadecimal digits, so 20 characters are enough with the
            // terminating null. The handle in the message lets a user find the object.
            ACHAR hex[20];
            held.handle().getIntoAsciiBuffer(hex, 20);
            EXPECT_NE(error.find(std::wstring(L"object ") + hex + L" is open for write"), std::wstring::npos)
                << hostNarrow(error);
        }
        // Closed again, it is saved as before.
        EXPECT_EQ(save(db()), before);
    }
}
}  // namespace

namespace {
// Changes the first match only. A missing pattern is a failure, because otherwise a change in how
// the writer formats its records would leave the text as it was and the test would quietly examine
// an unedited file.
void replaceOnce(std::string& s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

// The saved drawing with its polyface mesh (POLYLINE, VERTEX records, SEQEND)
// as older saves of this host wrote it: one MESH record.
std::string withOlderMeshRecord(const std::string& saved, const std::vector<AcGePoint3d>& points,
                                const std::string& faceList) {
    const std::string polyline = "  0\nPOLYLINE\n";
    size_t head = saved.find(polyline);
    // What lies between the POLYLINE heading and this marker is the common entity part, with
    // handle, owner, layer and colour. It is reused for the MESH record, so the mesh keeps its
    // handle and can be found by it.
    size_t body = saved.find("100\nAcDbPolyFaceMesh\n", head);
    size_t seqend = saved.find("  0\nSEQEND\n", body);
    // The search starts four characters on, past the "  0\n" that begins SEQEND itself, and so
    // finds the start of the record after it.
    size_t after = saved.find("  0\n", seqend + 4);
    EXPECT_TRUE(head != std::string::npos && body != std::string::npos && after != std::string::npos);
    if (after == std::string::npos) return saved;
    std::string mesh = "  0\nMESH\n" + saved.substr(head + polyline.size(), body - head - polyline.size()) +
                       "100\nAcDbSubDMesh\n 71\n2\n 72\n0\n 91\n0\n 92\n" + std::to_string(points.size()) + "\n";
    for (const AcGePoint3d& p : points)
        mesh += " 10\n" + dxfFormatReal(p.x) + "\n 20\n" + dxfFormatReal(p.y) + "\n 30\n" + dxfFormatReal(p.z) + "\n";
    mesh += faceList + " 94\n0\n 95\n0\n 90\n0\n";
    // The handles the VERTEX records and SEQEND took are not taken in that file.
    size_t removed = 0;
    // Counts the VERTEX records of this polyline. Both corners and faces are written as VERTEX, so
    // five points and one face give six; the bound at after keeps out later polylines.
    for (size_t at = saved.find("  0\nVERTEX\n", head); at < after; at = saved.find("  0\nVERTEX\n", at + 1)) ++removed;
    const std::string seed = "$HANDSEED\n  5\n";
    size_t at = saved.find(seed) + seed.size();
    size_t end = saved.find('\n', at);
    // The seed is the next free handle, in hexadecimal. It goes back by the VERTEX records and one
    // more for SEQEND: with six removed, a seed of 60 becomes 59, since 96 - 7 = 89. This holds as
    // long as those handles were the last ones given out. A wrong seed would make the saved text
    // differ from this file.
    unsigned long value = std::stoul(saved.substr(at, end - at), nullptr, 16) - removed - 1;
    ACHAR hex[20];
    AcDbHandle(value).getIntoAsciiBuffer(hex, 20);
    // Relies on the seed standing before the polyline, which holds because the header section
    // comes first in the file.
    return saved.substr(0, at) + hostNarrow(hex) + saved.substr(end, head - end) + mesh + saved.substr(after);
}

// Another program's MESH may hold what a polyface mesh cannot (faces of more
// than four corners, smoothing, creases, a face list that does not add up):
// such a record is kept as read and saved back whole; the host's own (as
// older saves wrote it) stays a mesh.
TEST_F(DxfHostRecordsTest, MeshRecordsThePolyfaceMeshCannotHoldAreKeptWhole) {
    freshDrawing();
    AcDbPolyFaceMesh* mesh = new AcDbPolyFaceMesh();
    // The fifth point is used by no face of the mesh; it gives the pentagon case a valid fifth
    // corner, number 4 when counted from 0.
    const std::vector<AcGePoint3d> points = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                             AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0.5, 0)};
    for (const AcGePoint3d& p : points) mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4));
    AcDbObjectId id = add(mesh);
    // The size after 93 counts the face's corner count along with its corners: one 4 and four
    // corner numbers make 5. Corners are counted from 0 here, so the face 1, 2, 3, 4 above becomes
    // 0, 1, 2, 3.
    const std::string faces = " 93\n5\n 90\n4\n 90\n0\n 90\n1\n 90\n2\n 90\n3\n";
    const std::string saved = withOlderMeshRecord(save(db()), points, faces);
    // Must match the end of the record that withOlderMeshRecord builds, or replaceOnce will not
    // find it.
    const std::string rest = " 94\n0\n 95\n0\n 90\n0\n";
    struct Case {
        const char* label;
        std::string from, to;
    };
    // Each case makes one change to an otherwise acceptable record. Some are valid meshes that are
    // simply richer: the pentagon's list has size 6, one count and five corners. Others contradict
    // themselves: corner 9 with only five vertices, a list size of 7 with five numbers following,
    // or a count of six vertices with five given.
    const Case cases[] = {
        {"pentagon", faces, " 93\n6\n 90\n5\n 90\n0\n 90\n1\n 90\n2\n 90\n3\n 90\n4\n"},
        {"smoothed", " 91\n0\n", " 91\n2\n"},
        {"creases", rest, " 94\n1\n 90\n0\n 90\n1\n 95\n1\n140\n3.5\n 90\n0\n"},
        {"overrides", rest, " 94\n0\n 95\n0\n 90\n1\n 91\n0\n 92\n1\n 90\n1\n 62\n1\n"},
        {"corner beyond the vertices", faces, " 93\n5\n 90\n4\n 90\n0\n 90\n1\n 90\n2\n 90\n9\n"},
        {"face list shorter than its size", faces, " 93\n7\n 90\n4\n 90\n0\n 90\n1\n 90\n2\n 90\n3\n"},
        {"fewer vertices than counted", " 92\n5\n", " 92\n6\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file = saved;
        replaceOnce(file, c.from, c.to);
        DxfReadResult result;
        ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
        AcDbDatabase* back = result.db;
        {
            AcDbObjectPointer<AcDbObject> obj(sameIn(back, id), AcDb::kForRead);
            ASSERT_EQ(obj.openStatus(), Acad::eOk);
            const DxfRawData* raw = dxfRawDataOf(obj.object());
            EXPECT_NE(raw, nullptr);
            if (raw) {
                EXPECT_EQ(raw->type, L"MESH");
            }
        }
        // Keeping the record whole means keeping its contradictions too: the text must match to
        // the character, with the wrong counts still in it.
        EXPECT_EQ(save(back), file);
        delete back;
    }
    // The file as saved gives the mesh.
    DxfReadResult result;
    // The counterpart to the cases above: the unedited record must not be kept raw. Opening it
    // through a pointer for AcDbPolyFaceMesh fails for an object of another class, so the status
    // alone answers this.
    ASSERT_EQ(dxfReadDrawing(saved, result), Acad::eOk);
    {
        AcDbObjectPointer<AcDbPolyFaceMesh> back(sameIn(result.db, id), AcDb::kForRead);
        EXPECT_EQ(back.openStatus(), Acad::eOk);
    }
    delete result.db;
}
}  // namespace

namespace {
// Another program's polyline may give one width for all vertices (43): the
// vertices that give none of their own take it.
TEST_F(DxfHostRecordsTest, APolylinesConstantWidthReachesItsVertices) {
    freshDrawing();
    AcDbPolyline* pline = new AcDbPolyline();
    pline->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 1.0, 2.0);
    pline->addVertexAt(1, AcGePoint2d(4, 0));
    AcDbObjectId id = add(pline);
    std::string file = save(db());
    // The common width goes in after the vertex count and the flags, ahead of the vertices. The
    // reader therefore meets it first and has to let a vertex's own widths override it.
    replaceOnce(file, "100\nAcDbPolyline\n 90\n2\n 70\n0\n", "100\nAcDbPolyline\n 90\n2\n 70\n0\n 43\n0.75\n");
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
    {
        AcDbObjectPointer<AcDbPolyline> back(sameIn(result.db, id), AcDb::kForRead);
        ASSERT_EQ(back.openStatus(), Acad::eOk);
        double w0 = 0, w1 = 0;
        back->getWidthsAt(0, w0, w1);
        EXPECT_DOUBLE_EQ(w0, 1.0);
        EXPECT_DOUBLE_EQ(w1, 2.0);
        // The second vertex was added without widths, so it takes 0.75 at both ends, while the
        // first keeps its own 1 and 2.
        back->getWidthsAt(1, w0, w1);
        EXPECT_DOUBLE_EQ(w0, 0.75);
        EXPECT_DOUBLE_EQ(w1, 0.75);
    }
    delete result.db;
}

// The vertex count a polyline's record gives is no limit: a record that
// gives too few, too many or an absurd count still has the vertices it holds.
TEST_F(DxfHostRecordsTest, APolylinesVertexCountDoesNotBoundItsVertices) {
    freshDrawing();
    AcDbPolyline* pline = new AcDbPolyline();
    for (unsigned i = 0; i < 3; ++i) pline->addVertexAt(i, AcGePoint2d(i, 2.0 * i));
    AcDbObjectId id = add(pline);
    const std::string saved = save(db());
    // One count is too small, one is right, and the others are far too large, negative or the
    // largest 32-bit signed value. A reader that reserved memory or stopped by this number would
    // fail on some of them.
    for (const char* count : {"1", "3", "1000000", "-5", "2147483647"}) {
        std::string file = saved;
        replaceOnce(file, "100\nAcDbPolyline\n 90\n3\n", std::string("100\nAcDbPolyline\n 90\n") + count + "\n");
        DxfReadResult result;
        ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
        {
            AcDbObjectPointer<AcDbPolyline> back(sameIn(result.db, id), AcDb::kForRead);
            ASSERT_EQ(back.openStatus(), Acad::eOk) << count;
            ASSERT_EQ(back->numVerts(), 3u) << count;
            AcGePoint2d pt;
            back->getPointAt(2, pt);
            // The vertices are (0, 0), (1, 2) and (2, 4), so the last one shows that reading went
            // on past a count of 1 with the coordinates still paired correctly.
            EXPECT_TRUE(pt.isEqualTo(AcGePoint2d(2, 4))) << count;
        }
        delete result.db;
    }
}
}  // namespace

namespace {
// A 2D polyline's normal too long to measure (its length overflows) keeps
// its direction: the plane turned over stays turned over.
TEST_F(DxfHostRecordsTest, APolylineNormalTooLongToMeasureKeepsItsDirection) {
    freshDrawing();
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(1, 2, 0), AcGePoint3d(4, -1, 0)}) points.append(p);
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.5, false);
    // Half a turn about the x axis takes the normal from +z to -z and the second point from (4,
    // -1, 0.5) to (4, 1, -0.5).
    pline->transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin));
    const AcGePoint3d second = pline->vertexAt(1);
    AcDbObjectId id = add(pline);
    std::string file = save(db());
    const size_t head = file.find("AcDb2dPolyline\n");
    ASSERT_NE(head, std::string::npos);
    const size_t z = file.find("230\n", head) + 4;
    // If the group is missing, find gives npos, and adding 4 wraps it round to 3; the comparison
    // with 4 catches that.
    ASSERT_GT(z, 4u);
    // The square of 3e231 is beyond the range of a double, so a length computed the plain way is
    // infinite and dividing by it would lose the direction. The vertices are stored in the plane's
    // coordinates, so they would land in the wrong place along with the normal.
    file.replace(z, file.find('\n', z) - z, "-3e231");
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
    {
        AcDbObjectPointer<AcDb2dPolyline> back(sameIn(result.db, id), AcDb::kForRead);
        ASSERT_EQ(back.openStatus(), Acad::eOk);
        expectPoint(AcGePoint3d::kOrigin + back->normal(), AcGePoint3d(0, 0, -1), "normal");
        expectPoint(back->vertexAt(1), second, "second vertex");
    }
    delete result.db;
}
}  // namespace

namespace {
// Another program's TEXT and MTEXT without a style group have the style
// "Standard" (not the drawing's current one); an angle read as 30 degrees is
// written back as 30.
TEST_F(DxfHostRecordsTest, TextsWithoutStyleTakeStandardAndKeepTheirAngle) {
    freshDrawing();
    // Makes ISO the current style, so a reader that fell back on the current style would give ISO
    // and could be told apart from one that takes Standard.
    db()->setTextstyle(iso);
    AcDbObjectId text = add(new AcDbText(AcGePoint3d(1, 2, 0), L"A", iso, 2.5, 0.0));
    AcDbMText* para = new AcDbMText();
    para->setContents(L"B");
    para->setTextStyle(iso);
    AcDbObjectId mtext = add(para);
    std::string file = save(db());
    // Takes out the style group and puts an angle of 30 degrees in its place. The text itself, A
    // here and B below, makes the pattern match the intended record.
    replaceOnce(file, "  1\nA\n  7\nISO\n", "  1\nA\n 50\n30\n");
    replaceOnce(file, "  1\nB\n  7\nISO\n", "  1\nB\n 50\n30\n");
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
    AcDbDatabase* back = result.db;
    AcDbObjectId standard;
    {
        AcDbObjectPointer<AcDbTextStyleTable> styles(back->textStyleTableId(), AcDb::kForRead);
        ASSERT_EQ(styles->getAt(L"Standard", standard), Acad::eOk);
    }
    {
        AcDbObjectPointer<AcDbText> t(sameIn(back, text), AcDb::kForRead);
        ASSERT_EQ(t.openStatus(), Acad::eOk);
        EXPECT_EQ(t->textStyle(), standard);
        AcDbObjectPointer<AcDbMText> m(sameIn(back, mtext), AcDb::kForRead);
        ASSERT_EQ(m.openStatus(), Acad::eOk);
        EXPECT_EQ(m->textStyle(), standard);
    }
    std::string again = save(back);
    // The search starts at the entities so that a match cannot come from an earlier section.
    size_t entities = again.find("ENTITIES\n");
    // An angle of 30 degrees turned into radians and back can end up a digit off, such as
    // 29.999999999999996; the writer must still give 30.0. The two patterns differ because TEXT
    // writes its angle before the style and MTEXT after it.
    for (const char* written : {"  1\nA\n 50\n30.0\n  7\nStandard\n", "  1\nB\n  7\nStandard\n 50\n30.0\n"})
        EXPECT_NE(again.find(written, entities), std::string::npos) << written;
    delete back;
}
}  // namespace

namespace {
// A layer whose name the host cannot take (over 255 characters) stays whole,
// as read, and the reader names it; it never joins the table with no name.
// An entity on it stands on layer 0 and keeps the layer's name for the file,
// also through the records undo keeps.
TEST_F(DxfHostRecordsTest, ALayerNameTooLongIsKeptWholeAndNamed) {
    freshDrawing();
    const AcDbObjectId lineId = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    std::string file = save(db());
    const std::string longName(300, 'L');
    // The layer record and the line's reference are changed separately, and both need the same
    // name so that the line still refers to that layer.
    replaceOnce(file, "  2\nPIPES\n", "  2\n" + longName + "\n");
    replaceOnce(file, "  8\nPIPES\n", "  8\n" + longName + "\n");
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
    bool named = false;
    // The name and the reason must stand in the same warning, so that a user with several layers
    // can tell which one is meant.
    for (const std::wstring& w : result.warnings)
        named = named || (w.find(hostWiden(longName)) != std::wstring::npos &&
                          w.find(L"not a valid symbol name") != std::wstring::npos);
    EXPECT_TRUE(named) << (result.warnings.empty() ? std::string("no warnings") : hostNarrow(result.warnings[0]));
    {
        AcDbObjectPointer<AcDbLayerTable> layers(result.db->layerTableId(), AcDb::kForRead);
        AcDbSymbolTableIterator* it = nullptr;
        layers->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getRecordId(id);
            AcDbObjectPointer<AcDbSymbolTableRecord> rec(id, AcDb::kForRead);
            EXPECT_STRNE(rec->name(), L"") << "a layer without a name";
        }
        // The iterator belongs to whoever asked for it.
        delete it;
    }
    {
        AcDbObjectPointer<AcDbLine> line(sameIn(result.db, lineId), AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(line->layerId(), result.db->layerZero());
        // Writes the line's fields to an undo record and reads them straight back into the same
        // line. The rewind is needed so that reading starts at the first field. If the kept layer
        // name were not part of these fields, the save below would put the line on layer 0.
        BinaryDwgFiler undo(AcDb::kUndoFiler, result.db);
        ASSERT_EQ(line->dwgOutFields(&undo), Acad::eOk);
        undo.rewind();
        ASSERT_EQ(line->dwgInFields(&undo), Acad::eOk);
    }
    const std::string saved = save(result.db);
    EXPECT_NE(saved.find("  2\n" + longName + "\n"), std::string::npos);
    EXPECT_NE(saved.find("AcDbEntity\n  8\n" + longName + "\n"), std::string::npos) << "the line's layer";
    DxfReadResult again;
    ASSERT_EQ(dxfReadDrawing(saved, again), Acad::eOk) << hostNarrow(again.error);
    // Saving is stable from here on: reading the saved file and writing it again gives the same
    // text, so the long name is not altered a little with each round.
    EXPECT_EQ(save(again.db), saved);
    delete again.db;
    delete result.db;
}
}  // namespace

namespace {
// A table record without its name (group 2, or an empty one) could not be
// found by name, and other programs refuse the file it is written into: it
// is dropped, and the reader says where it stood.
TEST_F(DxfHostRecordsTest, ATableRecordWithoutANameIsDropped) {
    for (const char* type : {"LAYER", "LTYPE", "STYLE", "APPID", "VPORT", "VIEW", "UCS", "DIMSTYLE", "BLOCK_RECORD"}) {
        // The first variant has no group 2 at all; the second has one with an empty value. Both
        // must be treated alike.
        for (const char* name : {"", "  2\n\n"}) {
            SCOPED_TRACE(std::string(type) + (*name ? " with an empty name" : " without a name"));
            // DIMSTYLE records carry their handle in group 105, the other table records in group
            // 5.
            const std::string handle = std::string(type) == "DIMSTYLE" ? "105" : "  5";
            const std::string file = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\n" + std::string(type) +
                                     "\n  5\nA0\n  0\n" + type + "\n" + handle + "\nA1\n330\nA0\n" + name +
                                     " 70\n0\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
            DxfReadResult result;
            ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
            bool said = false;
            for (const std::wstring& w : result.warnings)
                said = said || w.find(L"line 11: a " + hostWiden(type) + L" record without a name is dropped") == 0;
            EXPECT_TRUE(said) << (result.warnings.empty() ? std::string("no warnings") : hostNarrow(result.warnings[0]));
            const std::string saved = save(result.db);
            // The type and handle are searched for together, since the handle alone could turn up
            // in another record of the saved drawing.
            EXPECT_EQ(saved.find("  0\n" + std::string(type) + "\n" + handle + "\nA1\n"), std::string::npos);
            delete result.db;
        }
    }
}
}  // namespace

namespace {
// A layer name with a character no layer may hold cannot be kept for other
// programs either: the entity goes to layer 0, and the warning names it.
TEST_F(DxfHostRecordsTest, AnEntityOnALayerNoNameMayHoldGoesToLayerZeroWithAWord) {
    // A file with just an ENTITIES section, so the layer is not defined anywhere either. The
    // character < is not allowed in symbol names.
    const std::string file = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\nA1\n100\nAcDbEntity\n  8\nA<B\n100\nAcDbLine\n"
                             " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    DxfReadResult result;
    ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
    bool said = false;
    for (const std::wstring& w : result.warnings)
        said = said || w.find(L"LINE A1: the layer \"A<B\" is no layer name; the entity goes to layer 0") != std::wstring::npos;
    EXPECT_TRUE(said) << (result.warnings.empty() ? std::string("no warnings") : hostNarrow(result.warnings[0]));
    const std::string saved = save(result.db);
    // The line itself is not lost: it is saved under its own handle, with the owner following.
    EXPECT_NE(saved.find("  5\nA1\n330\n"), std::string::npos);
    // Unlike a name that is merely too long, this one is gone from the whole file, from the entity
    // as well as from the layer table.
    EXPECT_EQ(saved.find("A<B"), std::string::npos);
    delete result.db;
}
}  // namespace
