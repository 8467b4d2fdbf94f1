// The host's own objects through a drawing file: what each class writes in
// its DXF fields comes back through its reader.
#include <cmath>
#include <string>
#include <utility>

#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfFiler.h"
#include "db/dxfTagReader.h"
#include "db/dxfTagWriter.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
// Tests take one of two ways through the DXF code. roundTrip sends a whole drawing through text
// and back, tables and dictionaries included; throughDxfFields further down sends the fields of
// one entity alone. The first yields a database and the second an entity, and in both cases the
// test deletes what it gets.
class DxfRoundTripTest : public DbFixture {
protected:
    // Saves the working drawing and reads it into a new database (owned by the test).
    AcDbDatabase* roundTrip(std::string* text = nullptr) {
        std::string content;
        std::wstring error;
        // EXPECT and not ASSERT, because a failing ASSERT leaves with a plain return and this
        // function has a value to return. A failed save or read is therefore noted and the
        // function goes on, so callers check the pointer they get.
        EXPECT_EQ(dxfWriteDrawing(db(), content, error), Acad::eOk) << hostNarrow(error);
        // Handing out the text lets a test compare it with what a later save writes.
        if (text) *text = content;
        DxfReadResult result;
        EXPECT_EQ(dxfReadDrawing(content, result), Acad::eOk) << hostNarrow(result.error);
        // A warning fails the test even when the read itself reports eOk: a drawing the host wrote
        // must be read back without complaint.
        for (const std::wstring& w : result.warnings) ADD_FAILURE() << "warning: " << hostNarrow(w);
        return result.db;
    }
};

// Looks at order and contents apart: the name lists show the order of records, the two blocks
// after them open single records and compare their data.
TEST_F(DxfRoundTripTest, TablesKeepTheirOrderAndRecordData) {
    AcDbObjectId dashed = addLinetype(L"MITTE", L"Mitte ____ _ ____");
    {
        // The pointer closes the record at the end of this block, so the linetype is no longer
        // open for write when the drawing is saved.
        AcDbObjectPointer<AcDbLinetypeTableRecord> lt(dashed, AcDb::kForWrite);
        lt->setNumDashes(2);
        // A positive length is a dash and a negative one a gap. The pattern length counts both by
        // size: 12.5 + 2.5 = 15.0.
        lt->setDashLengthAt(0, 12.5);
        lt->setDashLengthAt(1, -2.5);
        lt->setPatternLength(15.0);
    }
    // ZRN_B goes in before ZRN_A on purpose. A table that came back sorted by name would give
    // 0,ZRN_A,ZRN_B and fail the comparison below.
    addLayer(L"ZRN_B", 251, L"MITTE");
    addLayer(L"ZRN_A", 3);
    addTextStyle(L"ISO", 3.5, L"isocp.shx");
    AcDbDatabase* back = roundTrip();
    ASSERT_NE(back, nullptr);
    AcDbDatabase* keep = db();
    // The database just read becomes the working one while its records are examined; the fixture's
    // own is remembered in keep and put back at the end.
    acdbHostApplicationServices()->setWorkingDatabase(back);
    EXPECT_EQ(tableNames(back->layerTableId()), L"0,ZRN_B,ZRN_A");
    EXPECT_EQ(tableNames(back->linetypeTableId()), L"ByBlock,ByLayer,Continuous,MITTE");
    EXPECT_EQ(tableNames(back->textStyleTableId()), L"Standard,ISO");
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(back->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(L"ZRN_B", layer, AcDb::kForRead), Acad::eOk);
        table->close();
        EXPECT_EQ(layer->color().colorIndex(), 251);
        // The linetype is opened through the id the layer holds, not by its name, so this also
        // shows that the link between the two tables was made again in the new database.
        AcDbObjectPointer<AcDbLinetypeTableRecord> lt(layer->linetypeObjectId(), AcDb::kForRead);
        layer->close();
        ASSERT_EQ(lt.openStatus(), Acad::eOk);
        EXPECT_STREQ(lt->name(), L"MITTE");
        EXPECT_STREQ(lt->comments(), L"Mitte ____ _ ____");
        ASSERT_EQ(lt->numDashes(), 2);
        // The gap must keep its minus sign; read as 2.5 it would be a second dash.
        EXPECT_DOUBLE_EQ(lt->dashLengthAt(1), -2.5);
        EXPECT_DOUBLE_EQ(lt->patternLength(), 15.0);
    }
    {
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(back->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
        AcDbTextStyleTableRecord* style = nullptr;
        // The style was made as ISO and is asked for as iso: looking up a name ignores case.
        ASSERT_EQ(table->getAt(L"iso", style, AcDb::kForRead), Acad::eOk);
        table->close();
        EXPECT_DOUBLE_EQ(style->textSize(), 3.5);
        const ACHAR* font = nullptr;
        style->fileName(font);
        EXPECT_STREQ(font, L"isocp.shx");
        style->close();
    }
    // The working database is switched back before back is deleted, otherwise the host would be
    // left pointing at a deleted database.
    acdbHostApplicationServices()->setWorkingDatabase(keep);
    delete back;
}

// Stores three records with the same six groups in a dictionary of their own, then checks the
// order of the keys and, for one record, the groups by number and by value.
TEST_F(DxfRoundTripTest, DictionariesAndXrecordsKeepEveryGroup) {
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db()->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        AcDbDictionary* dict = new AcDbDictionary();
        AcDbObjectId dictId;
        nod->setAt(L"ZRN_DICT", dict, dictId);
        // The parent can be closed at once. The new dictionary stays open after setAt and is
        // closed on its own once its records are in.
        nod->close();
        // The keys are in neither rising nor falling alphabetical order, so the list read back
        // shows whether the order of insertion was kept.
        for (const wchar_t* key : {L"ZRN_MRVPARAMETER", L"ZRN_A", L"ZRN_MRVAUSSPARUNG"}) {
            AcDbXrecord* rec = new AcDbXrecord();
            AcDbObjectId id;
            dict->setAt(key, rec, id);
            double p[3] = {1, 2, 3};
            // The list is pairs of group number and value, ended by 0. It mixes the kinds of value
            // a group can have: text with umlauts and quotes, a real, a negative short, a long, a
            // point and an empty text. 123456 does not fit in 16 bits, so group 90 has to travel
            // as a long.
            resbuf* chain = acutBuildList(1, L"Grüße, \"quoted\"", 40, 0.1, 70, -3, 90, 123456, 10, p, 1, L"", 0);
            EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
            // The chain is released here, long before the drawing is saved, so the record must
            // have taken its own copy of the values.
            acutRelRb(chain);
            rec->close();
        }
        dict->close();
    }
    AcDbDatabase* back = roundTrip();
    ASSERT_NE(back, nullptr);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(back->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbDictionary* dict = nullptr;
    AcDbObject* obj = nullptr;
    ASSERT_EQ(nod->getAt(L"ZRN_DICT", obj, AcDb::kForRead), Acad::eOk);
    nod->close();
    // The dictionary hands out a plain object; the cast gives null if something other than a
    // dictionary was read under this key.
    dict = AcDbDictionary::cast(obj);
    ASSERT_NE(dict, nullptr);
    std::wstring keys;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next()) keys += std::wstring(it->name()) + L";";
    delete it;
    EXPECT_EQ(keys, L"ZRN_MRVPARAMETER;ZRN_A;ZRN_MRVAUSSPARUNG;");
    ASSERT_EQ(dict->getAt(L"ZRN_A", obj, AcDb::kForRead), Acad::eOk);
    dict->close();
    AcDbXrecord* rec = AcDbXrecord::cast(obj);
    ASSERT_NE(rec, nullptr);
    resbuf* chain = nullptr;
    // The chain belongs to the caller, who releases it at the end of the test. It outlives the
    // record, which is closed on the next line.
    rec->rbChain(&chain);
    rec->close();
    std::wstring seen;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) seen += std::to_wstring(rb->restype) + L" ";
    // The last 1 is the group with the empty text. A writer or reader that dropped empty values
    // would end the list at 10.
    EXPECT_EQ(seen, L"1 40 70 90 10 1 ");
    ASSERT_NE(chain, nullptr);
    EXPECT_STREQ(chain->resval.rstring, L"Grüße, \"quoted\"");
    EXPECT_DOUBLE_EQ(chain->rbnext->resval.rreal, 0.1);
    EXPECT_EQ(chain->rbnext->rbnext->resval.rint, -3);
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rlong, 123456);
    // The z value is the one to look at: a point read as two numbers would still have its 1 and 2
    // right.
    EXPECT_DOUBLE_EQ(chain->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
    acutRelRb(chain);
    delete back;
}

// The host entities' DXF fields, written and read through the DXF filer.
template <class T>
T* throughDxfFields(const T* source, AcDbDatabase* db) {
    // The source writes its fields as text, the text is split into tags again, and a
    // default-constructed T reads them. What the new object holds can thus only come from its
    // defaults or from the fields written. The caller deletes the result.
    DxfTagWriter writer;
    {
        DxfTagFiler out(writer, db);
        EXPECT_EQ(source->dxfOutFields(&out), Acad::eOk);
    }
    std::vector<DxfTag> tags;
    DxfTagReader reader(writer.content());
    DxfTag tag;
    while (reader.next(tag)) tags.push_back(tag);
    T* back = new T();
    // The callback answers false to whatever number it is asked for, so nothing that comes back
    // this way, the layer and the text style included, relies on its help. The filer gets the same
    // database the source was written with, which is where names are found.
    DxfTagFiler in(tags, db, [](uint64_t, Adesk::LongPtr*) { return false; });
    EXPECT_EQ(back->dxfInFields(&in), Acad::eOk);
    return back;
}

TEST_F(DxfRoundTripTest, HostEntitiesKeepPropertiesAndGeometry) {
    addLayer(L"PIPES", 5);
    // The four flags after the corners say which edges are visible: edge 1 is hidden, edges 0, 2
    // and 3 are shown.
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 1), AcGePoint3d(0, 2, 1), true, false,
                  true, true);
    face.setLayer(L"PIPES");
    face.setColorIndex(1);
    AcDbFace* f = throughDxfFields(&face, db());
    EXPECT_STREQ(f->layer(), L"PIPES");
    EXPECT_EQ(f->colorIndex(), 1);
    AcGePoint3d corner;
    f->getVertexAt(2, corner);
    // Corners count from 0, so corner 2 is (2, 2, 1), one of the two that lie above the ground
    // plane.
    EXPECT_DOUBLE_EQ(corner.z, 1.0);
    // Set to true first, so a call that left the variable alone would not pass for a hidden edge.
    Adesk::Boolean visible = true;
    f->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    delete f;

    AcDbPolyFaceMesh mesh;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)})
        mesh.appendVertex(new AcDbPolyFaceMeshVertex(p));
    // Face records number the vertices from 1, and 0 means there is no such corner: 1, 2, 3, 4 is
    // the whole square and 1, 3, 4, 0 a triangle. The mesh takes over the vertices and records it
    // accepts, so none is deleted here.
    mesh.appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4));
    mesh.appendFaceRecord(new AcDbFaceRecord(1, 3, 4, 0));
    // The mesh's own record is the POLYLINE head: the polyface flag and the
    // counts (its VERTEX records are the drawing writer's, see dxfHostRecords_test).
    DxfTagWriter writer;
    {
        DxfTagFiler out(writer, db());
        EXPECT_EQ(mesh.dxfOutFields(&out), Acad::eOk);
    }
    // Each entry is a group number padded to three places, then its value on the next line. Group
    // 71 holds the 4 vertices and group 72 the 2 faces.
    for (const char* group : {"100\nAcDbPolyFaceMesh\n", " 70\n64\n", " 71\n4\n", " 72\n2\n"})
        EXPECT_NE(writer.content().find(group), std::string::npos) << group;
}
// A text's alignment point, plane, width factor, oblique angle and modes
// stay as set whatever its position does (an alignment point that was never
// set goes with the position), through a copy and through a drawing file.
TEST_F(DxfRoundTripTest, ATextKeepsItsLayoutApartFromItsPosition) {
    const double pi = 3.14159265358979323846;
    AcDbText text(AcGePoint3d(1, 2, 0), L"ZRN");
    // Position and alignment point both go from (1, 2) to (2, 3), because the move is applied to
    // the whole text.
    text.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 0)));
    EXPECT_EQ(text.alignmentPoint(), AcGePoint3d(2, 3, 0)) << "never set: it goes with the position";
    // Setting the position is not the same as moving the text: the alignment point stays at (2, 3)
    // while the position jumps to (7, 7).
    text.setPosition(AcGePoint3d(7, 7, 0));
    EXPECT_EQ(text.alignmentPoint(), AcGePoint3d(2, 3, 0)) << "the position moves alone";
    // The alignment point is set to exactly where the position is, then the position leaves. It
    // must stay at (7, 7), so being equal to the position must not be taken for never having been
    // set.
    text.setAlignmentPoint(AcGePoint3d(7, 7, 0));
    text.setPosition(AcGePoint3d(8, 7, 0));
    EXPECT_EQ(text.alignmentPoint(), AcGePoint3d(7, 7, 0));

    // One layout to apply; what names it in the failure messages.
    struct Case {
        const char* what;
        AcDb::TextHorzMode horz;
        AcDb::TextVertMode vert;
        double widthFactor, oblique;
        AcGeVector3d normal;
    };
    // The cases run in turn on the same text, so the order counts: the last one goes back to the
    // defaults and would show a width factor, angle or plane left over from the two before. The
    // normal (0, 0.6, 0.8) has length 1, since 0.36 + 0.64 = 1.
    const Case cases[] = {
        {"right and top, narrow, slanted", AcDb::kTextRight, AcDb::kTextTop, 0.8, pi / 12, AcGeVector3d(0, 0, 1)},
        {"fitted in a turned plane", AcDb::kTextFit, AcDb::kTextBase, 1.0, 0.0, AcGeVector3d(0, 0.6, 0.8)},
        {"left and base again", AcDb::kTextLeft, AcDb::kTextBase, 1.0, 0.0, AcGeVector3d(0, 0, 1)},
    };
    for (const Case& c : cases) {
        text.setHorizontalMode(c.horz);
        text.setVerticalMode(c.vert);
        text.setWidthFactor(c.widthFactor);
        text.setOblique(c.oblique);
        text.setNormal(c.normal);
        AcDbText* copy = AcDbText::cast(text.clone());
        ASSERT_NE(copy, nullptr);
        AcDbText* back = throughDxfFields(&text, db());
        // The text itself is checked beside its copy and the one read back, so a setter that fails
        // is told apart from a clone or a filer that loses something.
        for (const AcDbText* t : {static_cast<const AcDbText*>(&text), static_cast<const AcDbText*>(copy),
                                  static_cast<const AcDbText*>(back)}) {
            const char* which = t == &text ? "made" : t == copy ? "copied" : "through a file";
            EXPECT_EQ(t->horizontalMode(), c.horz) << c.what << ", " << which;
            EXPECT_EQ(t->verticalMode(), c.vert) << c.what << ", " << which;
            EXPECT_DOUBLE_EQ(t->widthFactor(), c.widthFactor) << c.what << ", " << which;
            // The angle gets a tolerance because the file holds it in degrees: pi / 12 is written
            // as about 15 and turned into radians again, which may cost the last digit.
            EXPECT_NEAR(t->oblique(), c.oblique, 1e-12) << c.what << ", " << which;
            EXPECT_TRUE(t->normal().isEqualTo(c.normal)) << c.what << ", " << which;
            EXPECT_EQ(t->position(), AcGePoint3d(8, 7, 0)) << c.what << ", " << which;
            // A file carries the alignment point of a text aligned otherwise than left and base.
            if (t != back || !t->isDefaultAlignment()) {
                EXPECT_EQ(t->alignmentPoint(), AcGePoint3d(7, 7, 0)) << c.what << ", " << which;
            }
        }
        delete copy;
        delete back;
    }
    // The text itself may be set from what it holds.
    text.setTextString(text.textStringConst() + 1);
    // The argument above pointed into the text's own string, one character past the Z. The setter
    // must finish reading it before it gives up or overwrites the old contents; then ZRN becomes
    // RN.
    EXPECT_STREQ(text.textStringConst(), L"RN");
    text.setTextString(L"");
    // An empty text reads back as an empty string and not as null, which this comparison would
    // refuse.
    EXPECT_STREQ(text.textStringConst(), L"");
}

// A paragraph's rotation and attachment point stay as set, through a copy
// and through a drawing file, and back at their defaults they read so.
TEST_F(DxfRoundTripTest, AParagraphKeepsItsRotationAndAttachment) {
    AcDbMText mtext;
    mtext.setContents(L"two\\Plines");
    // The first pair sets both values away from their defaults and the second puts them back on
    // the same object. A default that is simply not stored must then replace the earlier 0.5 and
    // not leave it standing.
    for (const auto& c : {std::make_pair(0.5, AcDbMText::kBottomRight), std::make_pair(0.0, AcDbMText::kTopLeft)}) {
        mtext.setRotation(c.first);
        mtext.setAttachment(c.second);
        AcDbMText* copy = AcDbMText::cast(mtext.clone());
        ASSERT_NE(copy, nullptr);
        AcDbMText* back = throughDxfFields(&mtext, db());
        for (const AcDbMText* m : {static_cast<const AcDbMText*>(copy), static_cast<const AcDbMText*>(back)}) {
            EXPECT_NEAR(m->rotation(), c.first, 1e-12) << (m == copy ? "copied" : "through a file");
            EXPECT_EQ(m->attachment(), c.second) << (m == copy ? "copied" : "through a file");
            // The \P inside the contents is a paragraph break in the text's own notation and must
            // come through as those two characters.
            EXPECT_STREQ(m->contentsConst(), L"two\\Plines");
        }
        delete copy;
        delete back;
    }
}

// A tag is held in place up to 10 bytes of UTF-8 and in a block of its own
// beyond: either way it comes back as given, set again from itself, through
// a copy and through a drawing file.
TEST_F(DxfRoundTripTest, AttributeTagsOfEveryLengthComeBackAsGiven) {
    // The lengths lie on both sides of the limit: 10 bytes still fit in place, 11 do not. The tags
    // with umlauts show that bytes count and not characters, as each umlaut takes two: six
    // characters make 7 bytes in the first and 5 * 2 + 1 = 11 in the second.
    const wchar_t* const tags[] = {L"N", L"TEN_BYTES_", L"ELEVEN_BYTE", L"GR\u00d6SSE",  // 7 bytes
                                   L"\u00c4\u00d6\u00dc\u00c4\u00d6X",  // 11 bytes
                                   L"A_TAG_OF_FORTY_CHARACTERS_AND_MORE_STILL"};
    for (const wchar_t* tag : tags) {
        // Each attribute starts with the short tag FIRST, so setting a long one also goes through
        // the change from the place inside the object to a separate block.
        AcDbAttribute attribute(AcGePoint3d(1, 2, 0), L"value", L"FIRST");
        ASSERT_EQ(attribute.setTag(tag), Acad::eOk) << hostNarrow(tag);
        ASSERT_EQ(attribute.setTag(attribute.tagText().c_str()), Acad::eOk);
        EXPECT_EQ(attribute.tagText(), tag);
        AcDbAttribute* copy = AcDbAttribute::cast(attribute.clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->tagText(), tag) << "copied";
        AcDbAttribute* back = throughDxfFields(&attribute, db());
        EXPECT_EQ(back->tagText(), tag) << "through a file";
        // The value is checked as well, since it is stored beside the tag and must not be
        // disturbed by it.
        EXPECT_STREQ(back->textStringConst(), L"value");
        delete copy;
        delete back;
    }
}

// A reference's scale factors stay as set, through a copy and through a
// drawing file, and back at 1 they read so.
TEST_F(DxfRoundTripTest, ABlockReferenceKeepsItsScaleFactors) {
    AcDbBlockReference ref(AcGePoint3d(1, 2, 3), db()->modelSpaceId());
    // Three different factors, one of them negative, would show axes mixed up or a lost sign. The
    // second pass returns the same reference to 1, where leftovers of the first would be seen.
    for (const AcGeScale3d& scale : {AcGeScale3d(2.0, -1.0, 0.5), AcGeScale3d(1.0, 1.0, 1.0)}) {
        ASSERT_EQ(ref.setScaleFactors(scale), Acad::eOk);
        AcDbBlockReference* copy = AcDbBlockReference::cast(ref.clone());
        ASSERT_NE(copy, nullptr);
        AcDbBlockReference* back = throughDxfFields(&ref, db());
        for (const AcDbBlockReference* r : {static_cast<const AcDbBlockReference*>(&ref),
                                            static_cast<const AcDbBlockReference*>(copy),
                                            static_cast<const AcDbBlockReference*>(back)}) {
            const AcGeScale3d got = r->scaleFactors();
            // Compared exactly: 2, -1, 0.5 and 1 have exact binary values, so writing and reading
            // them may not change a bit.
            EXPECT_EQ(got.sx, scale.sx);
            EXPECT_EQ(got.sy, scale.sy);
            EXPECT_EQ(got.sz, scale.sz);
        }
        delete copy;
        delete back;
    }
    // A factor of 0 is refused, and the refused call changes nothing: the reference keeps the 1.0
    // of the last pass.
    EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1.0, 0.0, 1.0)), Acad::eInvalidInput);
    EXPECT_EQ(ref.scaleFactors().sy, 1.0);
}

TEST_F(DxfRoundTripTest, TextsKeepStyleAnglesAndLongContents) {
    // The style has no fixed height of its own (0.0), so the 3.5 checked below is the text's.
    AcDbObjectId iso = addTextStyle(L"ISO", 0.0, L"isocp.shx");
    AcDbText text(AcGePoint3d(1, 2, 0), L"ZRN = 2.50 OK", iso, 3.5, 3.14159265358979323846 / 2);
    text.setHorizontalMode(AcDb::kTextCenter);
    // The text is centred, so its alignment point is written to the file; x is 5 there and 1 at
    // the position, which tells the two apart.
    text.setAlignmentPoint(AcGePoint3d(5, 2, 0));
    AcDbText* t = throughDxfFields(&text, db());
    EXPECT_STREQ(t->textStringConst(), L"ZRN = 2.50 OK");
    // The ids can be compared directly because the text is read back into the same database.
    EXPECT_EQ(t->textStyle(), iso);
    EXPECT_NEAR(t->rotation(), 3.14159265358979323846 / 2, 1e-12);
    EXPECT_DOUBLE_EQ(t->height(), 3.5);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
    EXPECT_DOUBLE_EQ(t->alignmentPoint().x, 5.0);
    delete t;

    AcDbMText mtext;
    // 600 characters and the five of \Pend make 605. DXF splits a paragraph's text into pieces of
    // 250 characters, so the reader has to join several groups in the right order.
    std::wstring longText(600, L'x');
    longText += L"\\Pend";
    mtext.setContents(longText.c_str());
    mtext.setLocation(AcGePoint3d(0, 10, 0));
    mtext.setTextStyle(iso);
    mtext.setAttachment(AcDbMText::kMiddleCenter);
    AcDbMText* m = throughDxfFields(&mtext, db());
    EXPECT_EQ(std::wstring(m->contentsConst()), longText);
    EXPECT_EQ(m->attachment(), AcDbMText::kMiddleCenter);
    EXPECT_EQ(m->textStyle(), iso);
    delete m;

    // Moving and turning a text turns its direction and keeps its size.
    AcDbText turned(AcGePoint3d(1, 0, 0), L"a", iso, 2.0, 0.0);
    // A quarter turn about the origin takes (1, 0) to (0, 1) and the direction from 0 to pi / 2;
    // the height stays 2.
    turned.transformBy(AcGeMatrix3d::rotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    EXPECT_NEAR(turned.rotation(), 3.14159265358979323846 / 2, 1e-12);
    EXPECT_NEAR(turned.position().y, 1.0, 1e-12);
    EXPECT_NEAR(turned.height(), 2.0, 1e-12);
}
TEST_F(DxfRoundTripTest, ArcsInATiltedPlaneComeBackWhereTheyWere) {
    const double pi = 3.14159265358979323846;
    struct Case { AcGeVector3d normal; };
    // DXF gives an arc's centre and angles in axes derived from its normal, and picks the X axis
    // by another rule when the normal is very close to Z. (1, 1, 1) and (0.001, 0, 1) fall on
    // different sides of that rule, and (0, 0, -1) looks at the plane from below.
    for (const Case& c : {Case{AcGeVector3d(0, 0, 1)}, Case{AcGeVector3d(0, 0, -1)}, Case{AcGeVector3d(1, 1, 1)},
                          Case{AcGeVector3d(0.001, 0, 1)}}) {
        AcDbArc arc(AcGePoint3d(3, -2, 5), c.normal, 2.0, pi / 6, pi);
        AcDbArc* back = throughDxfFields(&arc, db());
        // Points in space are compared and not angles: if writer and reader chose different axes,
        // the angles could agree while the arc lay somewhere else.
        EXPECT_TRUE(back->startPoint().isEqualTo(arc.startPoint())) << c.normal.x << "," << c.normal.z;
        EXPECT_TRUE(back->endPoint().isEqualTo(arc.endPoint()));
        EXPECT_TRUE(back->center().isEqualTo(arc.center()));
        delete back;
    }
}
// Angles that no number of degrees gives exactly (turned arcs, angles set in
// radians): the first save already writes what every later one writes.
TEST_F(DxfRoundTripTest, ArcAnglesSavedOnceReadBackAsThemselves) {
    // The factors give 200 pairs of angles that are not round in degrees, many of them beyond a
    // full turn: at i = 200 the end angle is about 197.5 radians, more than 31 turns.
    for (int i = 1; i <= 200; ++i) {
        AcDbArc* arc = new AcDbArc(AcGePoint3d(i, 0, 0), AcGeVector3d(0, 0, 1), 1.0, i * 0.0123456789, i * 0.987654321);
        AcGeMatrix3d turn;
        turn.setToRotation(i * 0.31415926, AcGeVector3d(0, 0, 1), AcGePoint3d(7, 3, 0));
        arc->transformBy(turn);
        // The drawing takes the arc over, so it is not deleted here.
        appendEntity(arc);
    }
    std::string first, second;
    AcDbDatabase* back = roundTrip(&first);
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(back, second, error), Acad::eOk) << hostNarrow(error);
    // The whole text is compared, so an angle that shifts in its last digit on the second save is
    // enough to fail.
    EXPECT_EQ(second, first);
    delete back;
}

TEST_F(DxfRoundTripTest, PolylinesKeepVerticesBulgesAndWidths) {
    AcDbPolyline pline;
    // After the point come the bulge, the start width and the end width. The second vertex leaves
    // them at their defaults, so the reader must not carry values on from the first vertex.
    pline.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
    pline.addVertexAt(1, AcGePoint2d(4, 0));
    pline.addVertexAt(2, AcGePoint2d(4, 3), -0.25);
    pline.setClosed(true);
    pline.setElevation(7.5);
    AcDbPolyline* back = throughDxfFields(&pline, db());
    ASSERT_EQ(back->numVerts(), 3u);
    EXPECT_TRUE(back->isClosed());
    EXPECT_DOUBLE_EQ(back->elevation(), 7.5);
    double bulge = 0, w0 = 0, w1 = 0;
    back->getBulgeAt(2, bulge);
    EXPECT_DOUBLE_EQ(bulge, -0.25);
    back->getWidthsAt(0, w0, w1);
    EXPECT_DOUBLE_EQ(w1, 2.0);
    double a = 0, b = 0;
    pline.getArea(a);
    back->getArea(b);
    // The area depends on the points and the bulges together, so it also covers the vertices not
    // read one by one.
    EXPECT_DOUBLE_EQ(a, b);
    delete back;
}

// Each vertex keeps its own values whatever the others hold: a bulge or
// widths given to one vertex of a polyline that had none, vertices put in
// and taken out around them, through a copy and through a drawing file,
// which carries only the widths that were given.
TEST_F(DxfRoundTripTest, PolylineVerticesKeepTheirOwnBulgesAndWidths) {
    AcDbPolyline pline;
    for (int i = 0; i < 4; ++i) pline.addVertexAt(i, AcGePoint2d(i, i * i));
    ASSERT_EQ(pline.setBulgeAt(1, 0.75), Acad::eOk);
    ASSERT_EQ(pline.setWidthsAt(2, 0.0, 1.5), Acad::eOk);  // a width of 0 is a width given
    // Putting a vertex in at 0 moves the others up by one, and their bulges and widths have to
    // move with them: the bulge 0.75 goes from 1 to 2, the widths from 2 to 3.
    ASSERT_EQ(pline.addVertexAt(0, AcGePoint2d(-1, 5), -0.0), Acad::eOk);
    // Index 5 equals the number of vertices at this moment, which appends.
    ASSERT_EQ(pline.addVertexAt(5, AcGePoint2d(9, 9), 0.0, 0.25, 0.5), Acad::eOk);
    ASSERT_EQ(pline.removeVertexAt(4), Acad::eOk);  // (3, 9)
    // Index 2 is now (1, 1), so this takes back the 0.75 given above; index 3 on the next line is
    // (2, 4), which has the widths as well.
    ASSERT_EQ(pline.setBulgeAt(2, 0.0), Acad::eOk);
    ASSERT_EQ(pline.setBulgeAt(3, -2.0), Acad::eOk);
    // What one vertex must hold after all the changes.
    struct Want {
        AcGePoint2d pt;
        double bulge, startWidth, endWidth;
    };
    const Want want[] = {{AcGePoint2d(-1, 5), -0.0, 0, 0},
                         {AcGePoint2d(0, 0), 0.0, 0, 0},
                         {AcGePoint2d(1, 1), 0.0, 0, 0},
                         {AcGePoint2d(2, 4), -2.0, 0, 1.5},
                         {AcGePoint2d(9, 9), 0.0, 0.25, 0.5}};
    // signOfZero is false for the polyline read from a file, because a bulge of zero is not
    // written there and its sign cannot come back.
    auto check = [&](const AcDbPolyline& p, const char* what, bool signOfZero) {
        ASSERT_EQ(p.numVerts(), 5u) << what;
        for (unsigned i = 0; i < 5; ++i) {
            AcGePoint2d pt;
            // The starting values occur in none of the expected vertices, so a getter that left
            // them alone would be noticed.
            double bulge = 1, w0 = -1, w1 = -1;
            ASSERT_EQ(p.getPointAt(i, pt), Acad::eOk);
            ASSERT_EQ(p.getBulgeAt(i, bulge), Acad::eOk);
            ASSERT_EQ(p.getWidthsAt(i, w0, w1), Acad::eOk);
            EXPECT_EQ(pt, want[i].pt) << what << ", vertex " << i;
            EXPECT_EQ(bulge, want[i].bulge) << what << ", vertex " << i;
            if (signOfZero) {
                // -0.0 and 0.0 compare equal, so the sign needs a test of its own.
                EXPECT_EQ(std::signbit(bulge), std::signbit(want[i].bulge)) << what << ", vertex " << i;
            }
            EXPECT_EQ(w0, want[i].startWidth) << what << ", vertex " << i;
            EXPECT_EQ(w1, want[i].endWidth) << what << ", vertex " << i;
        }
    };
    check(pline, "made", true);
    AcDbPolyline* copy = AcDbPolyline::cast(pline.clone());
    ASSERT_NE(copy, nullptr);
    check(*copy, "copied", true);
    delete copy;
    AcDbPolyline* back = throughDxfFields(&pline, db());
    check(*back, "through a file", false);
    delete back;
    DxfTagWriter writer;
    {
        DxfTagFiler out(writer, db());
        ASSERT_EQ(pline.dxfOutFields(&out), Acad::eOk);
    }
    const std::string text = writer.content();
    // Counts how often a group number stands alone on a line; the line breaks on both sides keep
    // it from matching part of a longer number.
    auto groups = [&](const char* code) {
        int n = 0;
        for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) ++n;
        return n;
    };
    // Two vertices were given widths, (2, 4) and (9, 9). The start width 0 of the first is written
    // too, because it was given together with 1.5.
    EXPECT_EQ(groups("\n 40\n"), 2);
    EXPECT_EQ(groups("\n 41\n"), 2);
    // Only the -2.0 at (2, 4) is written; the zero bulges, -0.0 among them, are left out.
    EXPECT_EQ(groups("\n 42\n"), 1);
}
}  // namespace
