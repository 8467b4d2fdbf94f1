// The base part entity loaded from the module: what every construction asks
// of the outside modules, the keyed interface through the part's slots, the
// parameter accessors and the keyed data written onto another entity.
#include <memory>
#include <string>

#include "db/db.h"
#include "gi/gihostdraw.h"
#include "graphic/core/zarnModelSpace.h"
#include "graphicModuleFixture.h"

namespace {

// Every keyed call in this file passes this application name. The same read under another name,
// L"ACAD", is answered with RTERROR.
const ACHAR* const kApp = L"QBX_TMP";
const wchar_t* const kPreferNotLoaded = L"Not loaded : mrv_prefer01.arx.";

// The number is a running total that clearTranscript() leaves alone, so tests take a reading first
// and compare differences.
int settingsCalls() { return standinCalls(L"Qbx_Set_read.qbx_setread"); }

class Part : public GraphicModule {};

TEST_F(Part, ConstructionAsksSettingsOnceAndPreferencesTwice) {
    const int before = settingsCalls();
    PartPtr part(newPart());
    ASSERT_TRUE(part);
    EXPECT_EQ(settingsCalls() - before, 1);
    // Without the preferences module each lookup tries to load it by the
    // name the module asks for, and says so.
    EXPECT_EQ(countInTranscript(kPreferNotLoaded), 2);
    // A copy is a construction too.
    clearTranscript();
    // The settings total runs on, so 2 below means one call for the original and one for the
    // clone. The transcript was cleared just before, so its 2 belongs to the clone alone.
    std::unique_ptr<AcRxObject> copy(part->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(settingsCalls() - before, 2);
    EXPECT_EQ(countInTranscript(kPreferNotLoaded), 2);
    EXPECT_EQ(part->unitCode(), 1);
}

TEST_F(Part, ConstructionTakesTheUnitFromTheSettings) {
    // The value has to be in place before newPart(), because the unit is picked up during
    // construction. Without it a new part answers 1, as the test above shows.
    standinSetInt(L"Qbx_Set_read.unit", 10);
    PartPtr part(newPart());
    EXPECT_EQ(part->unitCode(), 10);
}

TEST_F(Part, PreferencesServiceFoundUnderItsOwnName) {
    ASSERT_TRUE(loadModule(L"mrv_preferNew01"));
    // Cleared after the load, so that only messages from the construction below are counted.
    clearTranscript();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    PartPtr part(newPart());
    ASSERT_TRUE(part);
    // The module is asked for as mrv_prefer01, which is not loaded: both
    // lookups print, and both reach the service by its registered name, whose
    // parameter set writes the drawing's parameter record.
    EXPECT_EQ(countInTranscript(kPreferNotLoaded), 2);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId zrnDict;
    // The result is kept in a variable so that the dictionary is closed whether or not the entry
    // is there. The check itself follows after the close.
    const bool hasDict = named->getAt(L"ZRN_DICT", zrnDict) == Acad::eOk;
    named->close();
    EXPECT_TRUE(hasDict);
}

TEST_F(Part, NewPartDefaults) {
    PartPtr part(newPart());
    EXPECT_EQ(part->typeCode(), L"XXX");
    EXPECT_EQ(part->appName(), L"QBX_TMP");
    EXPECT_EQ(part->bodyFlag(), 1);
    EXPECT_EQ(part->getDisplayMode(), 2);
    EXPECT_EQ(part->getSegmentCount(), 12);
    EXPECT_EQ(part->getUpdateFlag(), 1);
    EXPECT_EQ(part->getEmitFlag(), 0);
    // -1 marks that no last grip is stored yet, since 0 would be a valid index.
    EXPECT_EQ(part->lastGrip(0), -1);
    // The two points lie one unit from the origin along X and Y, so a new part starts in the world
    // frame.
    EXPECT_TRUE(part->xAxisPoint().isEqualTo(AcGePoint3d(1, 0, 0)));
    EXPECT_TRUE(part->secondPlanePoint().isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_TRUE(part->hasTypeCodeItem());
}

TEST_F(Part, KeyedInterfaceThroughTheSlots) {
    PartPtr part(newPart());
    short code = 0;
    ACHAR* text = nullptr;
    double* value = nullptr;
    // Outputs the caller does not want are passed as null. Index 1 of the "mrv" key holds the type
    // code and answers through the text pointer.
    ASSERT_EQ(part->getDataItem(kApp, L"mrv", 1, &code, nullptr, nullptr, &text), RTNORM);
    EXPECT_EQ(std::wstring(text), L"XXX");
    EXPECT_EQ(part->getDataItem(L"ACAD", L"mrv", 1, &code, nullptr, nullptr, &text), RTERROR);

    const double v = 2.5;
    // Index 0 appends: the value becomes parameter 0. It is read back below at index 2, because
    // index 1 belongs to the type code.
    EXPECT_EQ(part->insertDataItem(kApp, L"mrv", 0, 1040, &v, 0, nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(part->getParam(0), 2.5);
    ASSERT_EQ(part->getDataItem(kApp, L"mrv", 2, &code, &value, nullptr, nullptr), RTNORM);
    EXPECT_EQ(code, 1040);
    EXPECT_DOUBLE_EQ(*value, 2.5);
    // The type code is replaced although the answer is RTERROR, so a caller cannot read that
    // answer as "nothing changed".
    EXPECT_EQ(part->insertDataItem(kApp, L"mrv", 1, 1000, nullptr, 0, L"XRC"), RTERROR);
    EXPECT_EQ(part->typeCode(), L"XRC");

    // Both declarations of SubEed behave alike.
    EXPECT_EQ(part->SubEed(kApp, L"mrv", 2, 1040, 7.0, static_cast<void*>(nullptr), nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(part->getParam(0), 7.0);
    // The typed null pointer in the call above selects one overload, the plain 0 here the other.
    // Changing either argument's type would leave one declaration untested.
    EXPECT_EQ(part->SubEed(kApp, L"mrv", 2, 1040, 8.0, 0, nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(part->getParam(0), 8.0);
    // Index 3 would be parameter 1, but only parameter 0 exists, so the call is refused.
    EXPECT_EQ(part->SubEed(kApp, L"mrv", 3, 1040, 9.0, 0, nullptr), RTERROR);

    // Deleting the key resets the parameters but not the type code, which keeps the L"XRC" written
    // through the same key.
    EXPECT_EQ(part->deleteKey(kApp, L"mrv"), RTNORM);
    EXPECT_DOUBLE_EQ(part->getParam(0), 0.0);
    EXPECT_EQ(part->typeCode(), L"XRC");
}

TEST_F(Part, ParameterAndPointAccessors) {
    PartPtr part(newPart());
    part->addParam(1.0);
    part->addParam(2.0);
    const double nine = 9.0;
    part->setParam(1, &nine);
    // The count checked below stays at 2, so setting beyond the end does not grow the list either.
    part->setParam(5, &nine);  // past the end: nothing
    EXPECT_DOUBLE_EQ(part->getParam(1), 9.0);
    EXPECT_EQ(part->paramCount(), 2);

    // Both inserts use index 0 and still come out in call order, "first" at 0 and "second" at 1,
    // so index 0 means append and not insert in front.
    part->insertDataItem(kApp, L"Infos", 0, 1000, nullptr, 0, L"first");
    part->insertDataItem(kApp, L"Infos", 0, 1000, nullptr, 0, L"second");
    EXPECT_EQ(std::wstring(part->getStringParam(1)), L"second");
    // Past the end: an empty text, also right after a non-empty answer.
    EXPECT_EQ(std::wstring(part->getStringParam(5)), L"");
    part->setStringParam(0, L"changed");
    part->setStringParam(4, L"ignored");
    EXPECT_EQ(std::wstring(part->getStringParam(0)), L"changed");

    const double p[3] = {1, 2, 3};
    // A point stored under "geo" with code 1011 is what the custom transform point accessors read.
    part->insertDataItem(kApp, L"geo", 0, 1011, p, 0, nullptr);
    EXPECT_EQ(part->numCustomXformPoint(), 1);
    EXPECT_TRUE(part->GetCustomXformPoint(0).isEqualTo(AcGePoint3d(1, 2, 3)));
    // An index below zero or past the end answers the origin. The stored point (1, 2, 3) is none
    // of these, so a wrong clamp to the nearest entry would show.
    EXPECT_TRUE(part->CustomXformPoint(-1).isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(part->GetCustomXformPoint(1).isEqualTo(AcGePoint3d(0, 0, 0)));

    // The three arguments are absolute points and not directions: the second and third lie one
    // unit from the origin point along X and Y.
    const ads_point o = {5, 5, 5}, x = {6, 5, 5}, q = {5, 6, 5};
    part->setFramePoints(o, x, q);
    EXPECT_TRUE(part->origin().isEqualTo(AcGePoint3d(5, 5, 5)));
    // This takes over the current origin, so it has to come after setFramePoints() to give (5, 5,
    // 5).
    part->storeReferencePoint();
    EXPECT_TRUE(part->referencePoint().isEqualTo(AcGePoint3d(5, 5, 5)));
}

TEST_F(Part, SelectAndCenterSnapWalkCompleteTriples) {
    PartPtr part(newPart());
    // Each call appends one point on the X axis. With the sixth point the list forms two triples,
    // 0, 1, 2 and 10, 11, 12.
    auto addGeo = [&part](double x) {
        const double p[3] = {x, 0, 0};
        part->insertDataItem(kApp, L"geo", 0, 1011, p, 0, nullptr);
    };
    for (double x : {0.0, 1.0, 2.0, 10.0, 11.0}) addGeo(x);
    // The value (7, 7, 7) occurs nowhere in the data, so any write to the outputs would be
    // noticed.
    AcGePoint3d o(7, 7, 7), xa(7, 7, 7), pl(7, 7, 7);
    // Five points: no second complete triple, select answers 0 and writes nothing.
    EXPECT_EQ(part->select(o, xa, pl, nullptr, AcGePoint3d(10, 0, 0)), 0);
    EXPECT_TRUE(o.isEqualTo(AcGePoint3d(7, 7, 7)));
    EXPECT_TRUE(part->CenterSnap(AcGePoint3d(10, 0, 0)).isEqualTo(AcGePoint3d(0, 0, 0)));
    addGeo(12.0);
    // From x = 9 the first triple starts 9 away and the second only 1 away, so the second wins.
    // Its first point goes to o and its third to pl.
    EXPECT_EQ(part->select(o, xa, pl, nullptr, AcGePoint3d(9, 0, 0)), RTNORM);
    EXPECT_TRUE(o.isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(pl.isEqualTo(AcGePoint3d(12, 0, 0)));
    // Distance is measured to the first point of a triple. At x = 5, tested next, both triples
    // start 5 away. Measured to the nearest point of each it would be 3 against 5 and no tie.
    EXPECT_TRUE(part->CenterSnap(AcGePoint3d(9, 0, 0)).isEqualTo(AcGePoint3d(10, 0, 0)));
    // A tie keeps the earlier triple.
    EXPECT_TRUE(part->CenterSnap(AcGePoint3d(5, 0, 0)).isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(Part, DrawsItsRepresentationThenAsksForTheViews) {
    // The flag names the representation to choose: 1 is the body, -1 the polyface and 0 none.
    struct Case {
        const ACHAR* typeCode;
        Adesk::Int16 flag;
        bool drawsShell;
    };
    // With L"PRC" either representation gives a shell and clearing it gives none. The last two
    // rows show that a representation alone is not enough, as the type code can keep the shell
    // from being drawn.
    const Case cases[] = {
        {L"PRC", -1, true}, {L"PRC", 1, true}, {L"PRC", 0, false}, {L"XRE", -1, false}, {L"XRC", 1, false},
    };
    for (const auto& c : cases) {
        PartPtr part(newPart());
        part->setTypeCode(c.typeCode);
        // Body and polyface are both filled in every case, so only the type code and the flag can
        // decide the outcome. The cast is needed because bodyMember() hands out a const reference.
        const_cast<clMrvZarnBody4&>(part->bodyMember()).makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
        PFaceList list;
        list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
        part->pfaceMember().CreateShell(list.get());
        if (c.flag == 1) part->useBodyRepresentation();
        else if (c.flag == -1) part->usePFaceRepresentation();
        else part->clearRepresentation();
        GiRecorder recorder;
        // The world drawing answers false, so the host goes on to the views.
        EXPECT_FALSE(hostDrawEntity(part.get(), recorder)) << hostNarrow(c.typeCode);
        bool shell = false;
        // Only shells from the world drawing phase count. Whatever the part draws when asked for
        // the views is left out of the result.
        for (const GiCall& call : recorder.geometryCalls())
            if (call.kind == GiCallKind::kShell && call.phase == GiPhase::kWorldDraw) shell = true;
        EXPECT_EQ(shell, c.drawsShell) << hostNarrow(c.typeCode) << " " << c.flag;
    }
}

TEST_F(Part, TransformMovesFramesAndLists) {
    PartPtr part(newPart());
    const double p[3] = {1, 0, 0};
    // The same point goes into two lists, so both must arrive at (1, 0, 7) after the move.
    part->insertDataItem(kApp, L"grip", 0, 1011, p, 0, nullptr);
    part->insertDataItem(kApp, L"InsertPoints", 0, 1011, p, 0, nullptr);
    PFaceList list;
    list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
    part->pfaceMember().CreateShell(list.get());
    part->usePFaceRepresentation();
    ASSERT_EQ(part->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7))), Acad::eOk);
    // The reference point is the exception: it stays at the origin while the frame and the lists
    // move by 7 in Z.
    EXPECT_TRUE(part->referencePoint().isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(part->origin().isEqualTo(AcGePoint3d(0, 0, 7)));
    EXPECT_TRUE(part->secondXAxisPoint().isEqualTo(AcGePoint3d(1, 0, 7)));
    EXPECT_TRUE(part->gripPointArray()[0].isEqualTo(AcGePoint3d(1, 0, 7)));
    EXPECT_TRUE(part->keyedData().insertPoints[0].isEqualTo(AcGePoint3d(1, 0, 7)));
    EXPECT_TRUE(part->pfaceMember().getVertexAt(2).isEqualTo(AcGePoint3d(1, 1, 7)));
    // Any stretch point moves the whole part.
    AcDbIntArray one;
    one.append(0);
    part->moveStretchPointsAt(one, AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(part->origin().isEqualTo(AcGePoint3d(1, 0, 7)));
}

TEST_F(Part, AppendedToModelSpaceAndClosed) {
    // A raw pointer is used because the drawing owns the part once it is appended. A PartPtr would
    // delete it a second time.
    clZarnRootGraphic4* part = newPart();
    part->setTypeCode(L"PRE");
    AcDbObjectId id;
    appendToModelSpace(part, id);
    ASSERT_FALSE(id.isNull());
    // No readers means the append left the part closed, so it can be opened again through its id.
    EXPECT_EQ(part->numReaders(), 0);
    clZarnRootGraphic4* back = openPart(id, AcDb::kForRead);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->typeCode(), L"PRE");
    EXPECT_EQ(back->ownerId(), acdbHostApplicationServices()->workingDatabase()->modelSpaceId());
    back->close();
    // An entity already in a drawing is refused and stays with the caller, open.
    AcDbObjectId again;
    back = openPart(id, AcDb::kForWrite);
    ASSERT_NE(back, nullptr);
    // The refusal shows only in the id staying null. The caller then still has to close the
    // entity, as done below.
    appendToModelSpace(back, again);
    EXPECT_TRUE(again.isNull());
    EXPECT_TRUE(back->isWriteEnabled());
    back->close();
}

TEST_F(Part, ExtentsExplodeAndMarkedEdgesFollowTheRepresentation) {
    PartPtr part(newPart());
    // The box ends at (2, 3, 4) and the triangle at (5, 6, 0), so each extents answer tells which
    // representation it came from.
    const_cast<clMrvZarnBody4&>(part->bodyMember()).makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(2, 3, 4));
    PFaceList list;
    list.point(0, 0, 0).point(5, 0, 0).point(5, 6, 0).text().face({1, 2, 3}).text();
    part->pfaceMember().CreateShell(list.get());

    AcDbExtents box;
    part->useBodyRepresentation();
    ASSERT_EQ(part->getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(2, 3, 4)));
    AcGePoint3d from, to;
    EXPECT_EQ(part->GetMarkedEdgeVertices(0, from, to), 1);
    // Only the length is checked, so the test does not depend on the order of the body's edges.
    // The shortest edge of this box is 2 long.
    EXPECT_GT(from.distanceTo(to), 1.0);

    part->usePFaceRepresentation();
    AcDbExtents flat;
    ASSERT_EQ(part->getGeomExtents(flat), Acad::eOk);
    EXPECT_TRUE(flat.maxPoint().isEqualTo(AcGePoint3d(5, 6, 0)));
    // Marker 1 is the second edge of the triangle and runs from its second point to its third.
    ASSERT_EQ(part->GetMarkedEdgeVertices(1, from, to), 1);
    EXPECT_TRUE(from.isEqualTo(AcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(to.isEqualTo(AcGePoint3d(5, 6, 0)));
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(part->explode(pieces), Acad::eOk);
    EXPECT_EQ(pieces.length(), 1);
    // The caller owns the exploded pieces. They come as void pointers and have to be cast back
    // before the delete, or no destructor would run.
    for (void* p : pieces) delete static_cast<AcDbEntity*>(p);

    part->clearRepresentation();
    AcDbVoidPtrArray none;
    EXPECT_EQ(part->explode(none), Acad::eOk);
    EXPECT_EQ(none.length(), 0);
    // Nothing matches: the answer is 1 and the points stay.
    AcGePoint3d keep(7, 7, 7), keep2(8, 8, 8);
    EXPECT_EQ(part->GetMarkedEdgeVertices(0, keep, keep2), 1);
    EXPECT_TRUE(keep.isEqualTo(AcGePoint3d(7, 7, 7)));
}

TEST_F(Part, DisplayBodyFollowsTheRepresentation) {
    PartPtr part(newPart());
    clMrvZarnBody4& body = const_cast<clMrvZarnBody4&>(part->bodyMember());
    body.makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    // No representation was chosen yet, so a new part shows its body by default.
    EXPECT_FALSE(part->displayBody().isEmpty());
    part->usePFaceRepresentation();
    // The body member still holds the box. displayBody() goes by the chosen representation and not
    // by what is stored.
    EXPECT_TRUE(part->displayBody().isEmpty());
}

}  // namespace
