// The part record through the host's filers: DWG file, copy and clones with
// their representation, undo, DXF save and reopen, and damaged records.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "countingPart.h"
#include "graphicModuleFixture.h"

namespace {

// Runs a filled part through each way the host stores or duplicates it, then compares a text dump
// of the result with a dump of the source. The fill step gives each list distinct values, so a
// lost, swapped or doubled entry changes the dump. Body and polyface geometry is not in the dump,
// so the copy tests check it separately. Further tests feed in cut, edited or hand-written records
// and check the failure or the default values. The last group counts rebuilds in a shared static
// counter, which has to be reset just before the step being measured.
const ACHAR* const kApp = L"QBX_TMP";

class PartFiling : public GraphicModule {
protected:
    // A part with something in every list.
    void fill(clZarnRootGraphic4* part) {
        part->setTypeCode(L"PRC");
        part->addParam(100.0);
        part->addParam(-2.25);
        part->setDisplayMode(3);
        part->setSegmentCount(24);
        part->usePFaceRepresentation();
        // The six points differ in every coordinate or sign, so a reader that mixes up two of
        // them, or the two frames, changes the dump.
        part->setFramePoints(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6), AcGePoint3d(7, 8, 9));
        part->setSecondFramePoints(AcGePoint3d(-1, -2, -3), AcGePoint3d(-4, -5, -6), AcGePoint3d(-7, -8, -9));
        const char* pointKeys[] = {"geo", "grip", "MyPoints", "prof", "BeschP", "InsertPoints"};
        // Runs on across the keys instead of restarting: geo gets (1,10,100) and (2,20,200), grip
        // starts at 3, and InsertPoints ends with (12,120,1200). A point that lands in the wrong
        // list is therefore visible.
        double k = 1.0;
        for (const char* key : pointKeys) {
            const std::wstring wkey = hostWiden(key);
            for (int i = 0; i < 2; ++i, k += 1.0) {
                const double p[3] = {k, k * 10, k * 100};
                // Group code 1011 goes with a point and a null text; the text entries below use
                // 1000 with a null point.
                ASSERT_EQ(part->insertDataItem(kApp, wkey.c_str(), 0, 1011, p, 0, nullptr), RTNORM);
            }
        }
        const char* textKeys[] = {"Infos", "Besch", "BeschT", "InfoVals1"};
        for (const char* key : textKeys) {
            const std::wstring wkey = hostWiden(key);
            for (int i = 0; i < 2; ++i) {
                // Gives texts such as "Infos-0 äöü". The key shows which list a text belongs to,
                // the index shows its order, and the umlauts test the character conversion of each
                // format.
                const std::wstring t = wkey + L"-" + std::to_wstring(i) + L" äöü";
                ASSERT_EQ(part->insertDataItem(kApp, wkey.c_str(), 0, 1000, nullptr, 0, t.c_str()), RTNORM);
            }
        }
    }

    // Everything the record carries, as one text to compare.
    static std::wstring describe(clZarnRootGraphic4* part) {
        std::wostringstream out;
        out << part->typeCode() << L"|" << part->appName() << L"|" << part->getDisplayMode() << L"|"
            << part->bodyFlag() << L"|" << part->getSegmentCount() << L"|";
        for (int i = 0; i < part->paramCount(); ++i) out << part->getParam(i) << L",";
        auto pt = [&out](const AcGePoint3d& p) { out << p.x << L" " << p.y << L" " << p.z << L";"; };
        pt(part->origin());
        pt(part->xAxisPoint());
        pt(part->planePoint());
        pt(part->secondOrigin());
        pt(part->secondXAxisPoint());
        pt(part->secondPlanePoint());
        const zarnKeyedData& d = part->keyedData();
        for (const zarnPointList* list : {&d.geo, &d.grip, &d.myPoints, &d.prof, &d.beschP, &d.insertPoints}) {
            // The brackets mark where each list ends, so an entry that slips from the end of one
            // list to the start of the next still changes the text.
            out << L"[";
            for (const AcGePoint3d& p : *list) pt(p);
            out << L"]";
        }
        for (const zarnTextList* list : {&d.infos, &d.besch, &d.beschT, &d.infoVals1}) {
            out << L"[";
            for (const std::wstring& t : *list) out << t << L";";
            out << L"]";
        }
        return out.str();
    }

    // Compares the class of each id, so an entity the host could only keep as a proxy is not
    // counted as a part. The ids stay in model space order.
    static std::vector<AcDbObjectId> partsIn(AcDbDatabase* db) {
        std::vector<AcDbObjectId> ids;
        for (const AcDbObjectId& id : modelSpaceIds(db))
            if (id.objectClass() == acrxFindClass(L"clZarnRootGraphic4")) ids.push_back(id);
        return ids;
    }
};

TEST_F(PartFiling, FileRecordRoundTrip) {
    PartPtr part(newPart());
    fill(part.get());
    BinaryDwgFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(part->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    PartPtr back(newPart());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    // The reader has to consume exactly what the writer produced; leftover bytes would mean the
    // two sides disagree about the layout.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(describe(back.get()), describe(part.get()));
}

TEST_F(PartFiling, EmptyPartRoundTrip) {
    PartPtr part(newPart());
    BinaryDwgFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(part->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    PartPtr back(newPart());
    // The target is filled first on purpose: reading an empty record must replace the old lists
    // and parameters, not add to them or leave them standing.
    fill(back.get());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(describe(back.get()), describe(part.get()));
    EXPECT_EQ(back->paramCount(), 0);
}

TEST_F(PartFiling, FilerTypesWithoutFieldsWriteNothingOfTheRecord) {
    PartPtr part(newPart());
    fill(part.get());
    BinaryDwgFiler file(AcDb::kFileFiler);
    part->dwgOutFields(&file);
    for (AcDb::FilerType type : {AcDb::kBagFiler, AcDb::kIdXlateFiler, AcDb::kIdFiler, AcDb::kPurgeFiler}) {
        BinaryDwgFiler filer(type);
        part->dwgOutFields(&filer);
        // Only an upper bound is tested, since the entity's base class may still write data of its
        // own. A quarter of the file record's size leaves room for that but not for the filled
        // lists.
        EXPECT_LT(filer.bytes().size(), file.bytes().size() / 4) << type;
    }
}

TEST_F(PartFiling, CopiesCarryTheRepresentation) {
    struct Case {
        Adesk::Int16 flag;
        int vertices;  // of the polyface in the copy
        bool body;
    };
    // Flag 1 carries the body, -1 the polyface, and -2 and 0 carry neither. The source holds both
    // shapes in each case, so only the flag decides what arrives in the copy.
    for (const Case c : {Case{1, 0, true}, Case{-1, 3, false}, Case{-2, 0, false}, Case{0, 0, false}}) {
        PartPtr part(newPart());
        fill(part.get());
        const_cast<clMrvZarnBody4&>(part->bodyMember())
            .makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 2, 3));
        PFaceList list;
        // Three points and one face that refers to them by numbers starting at 1, which is why the
        // copy is expected to have three vertices. The face list, with its negative index, is
        // compared for the polyface case.
        list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, -3}).text();
        part->pfaceMember().CreateShell(list.get());
        // Set explicitly in each case because the fill step has already selected the polyface
        // representation.
        switch (c.flag) {
        case 1: part->useBodyRepresentation(); break;
        case -1: part->usePFaceRepresentation(); break;
        case -2: part->useDeferredPFace(); break;
        default: part->clearRepresentation(); break;
        }
        for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler}) {
            BinaryDwgFiler filer(type);
            ASSERT_EQ(part->dwgOutFields(&filer), Acad::eOk);
            filer.rewind();
            PartPtr copy(newPart());
            ASSERT_EQ(copy->dwgInFields(&filer), Acad::eOk) << c.flag;
            EXPECT_TRUE(filer.atEnd()) << c.flag << " type " << type;
            EXPECT_EQ(describe(copy.get()), describe(part.get()));
            EXPECT_EQ(copy->pfaceMember().numVertices(), c.vertices) << c.flag;
            // A box has eight corners; zero means the copy holds no body.
            EXPECT_EQ(copy->bodyMember().heldBody().vertexCount(), c.body ? 8 : 0) << c.flag;
            if (c.flag == -1) {
                EXPECT_EQ(copy->pfaceMember().faceList(), part->pfaceMember().faceList());
            }
        }
    }
}

TEST_F(PartFiling, CloneThroughTheHost) {
    PartPtr part(newPart());
    fill(part.get());
    part->useBodyRepresentation();
    const_cast<clMrvZarnBody4&>(part->bodyMember()).makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    PartPtr copy(static_cast<clZarnRootGraphic4*>(part->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(describe(copy.get()), describe(part.get()));
    EXPECT_EQ(copy->bodyMember().heldBody().faceCount(), 6);
}

TEST_F(PartFiling, DeepCloneInTheDrawing) {
    clZarnRootGraphic4* part = newPart();
    fill(part);
    part->useBodyRepresentation();
    const_cast<clMrvZarnBody4&>(part->bodyMember()).makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    // Taken before the part is handed to the drawing; from then on the test reaches it only
    // through ids.
    std::wstring expected = describe(part);
    AcDbObjectId id = append(part);
    ASSERT_FALSE(id.isNull());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping map;
    ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
    const std::vector<AcDbObjectId> parts = partsIn(db);
    ASSERT_EQ(parts.size(), 2u);
    clZarnRootGraphic4* clone = nullptr;
    // Relies on model space listing the original first and the clone after it, so index 1 is the
    // clone.
    ASSERT_NE(clone = openPart(parts[1], AcDb::kForRead), nullptr);
    EXPECT_EQ(describe(clone), expected);
    EXPECT_EQ(clone->bodyMember().heldBody().faceCount(), 6);
    clone->close();
}

TEST_F(PartFiling, UndoRestoresTheRecord) {
    clZarnRootGraphic4* part = newPart();
    fill(part);
    const std::wstring before = describe(part);
    AcDbObjectId id = append(part);
    // The group opens after the part was appended, so undoing one step takes back the edits but
    // not the part itself.
    hostUndoBeginGroup();
    ASSERT_NE(part = openPart(id, AcDb::kForWrite), nullptr);
    part->setTypeCode(L"XTT");
    part->addParam(55.0);
    // Together the three edits change a single value, the parameter list and a text list, so the
    // undo has to bring back different kinds of data.
    part->deleteKey(kApp, L"Infos");
    // Closed before the group ends, so that the changes are committed inside the group.
    part->close();
    hostUndoEndGroup();
    ASSERT_EQ(hostUndo(1), 1);
    ASSERT_NE(part = openPart(id, AcDb::kForRead), nullptr);
    EXPECT_EQ(describe(part), before);
    part->close();
}

TEST_F(PartFiling, DxfSaveAndReopen) {
    clZarnRootGraphic4* part = newPart();
    fill(part);
    const std::wstring expected = describe(part);
    append(part);
    const std::string file = scratchDir() + "/parts.dxf";
    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk);

    // The file names the class and is readable by an outside DXF reader.
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("ZARNSANGRAPHIC2"), std::string::npos);
    EXPECT_NE(content.str().find("clZarnRootGraphic4"), std::string::npos);
    // The script exits with 0 when model space holds exactly one entity and with 3 otherwise. The
    // path is passed in single quotes as an argument.
    const std::string check = "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                              "sys.exit(0 if len(list(d.modelspace())) == 1 else 3)\" '" + file + "'";
    // The outside check runs only where Python can import ezdxf; elsewhere the test goes on
    // without it.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
        EXPECT_EQ(std::system(check.c_str()), 0);
    }

    ASSERT_EQ(hostOpenDrawing(hostWiden(file).c_str()), Acad::eOk);
    // Asked for after the open, so that the search runs in the reopened drawing.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const std::vector<AcDbObjectId> parts = partsIn(db);
    ASSERT_EQ(parts.size(), 1u);
    clZarnRootGraphic4* back = nullptr;
    ASSERT_NE(back = openPart(parts[0], AcDb::kForRead), nullptr);
    EXPECT_EQ(describe(back), expected);
    back->close();
}

// A saved drawing with one part, as DXF text, for the damaged-record cases.
class PartDxfRecord : public PartFiling {
protected:
    // The fill step already adds two geo points, so the loop starts at 2: asking for 40000 adds
    // 39998 more, and the default adds none. EXPECT is used below because ASSERT cannot be used in
    // a function that returns a value.
    std::string savedDrawing(int geoPoints = 2) {
        clZarnRootGraphic4* part = newPart();
        fill(part);
        for (int i = 2; i < geoPoints; ++i) {
            const double p[3] = {double(i), 0, 0};
            part->insertDataItem(kApp, L"geo", 0, 1011, p, 0, nullptr);
        }
        append(part);
        std::string content;
        std::wstring error;
        EXPECT_EQ(dxfWriteDrawing(acdbHostApplicationServices()->workingDatabase(), content, error), Acad::eOk);
        return content;
    }
    // Replaces the first "code\nvalue\n" pair after the marker with the given
    // lines (empty: removed).
    static bool replaceAfter(std::string& content, const std::string& marker, const std::string& pair,
                             const std::string& with) {
        size_t at = content.find(marker);
        if (at == std::string::npos) return false;
        at = content.find(pair, at);
        if (at == std::string::npos) return false;
        content.replace(at, pair.size(), with);
        return true;
    }
    // On success the part is open for read and the caller must close it before deleting the
    // database. A null result can still leave a database in the result, which the caller also has
    // to delete.
    clZarnRootGraphic4* readBack(const std::string& content, DxfReadResult& result) {
        if (dxfReadDrawing(content, result) != Acad::eOk || result.db == nullptr) return nullptr;
        const std::vector<AcDbObjectId> parts = partsIn(result.db);
        if (parts.size() != 1) return nullptr;
        clZarnRootGraphic4* part = nullptr;
        part = openPart(parts[0], AcDb::kForRead);
        return part;
    }
};

TEST_F(PartDxfRecord, VersionAboveFiveIsKeptAsProxy) {
    std::string content = savedDrawing();
    ASSERT_TRUE(replaceAfter(content, "clZarnRootGraphic4", "\n 70\n5\n", "\n 70\n6\n"));
    DxfReadResult result;
    // The part refuses the record as one of a later version: the host keeps
    // it as it was read and writes it back unchanged.
    EXPECT_EQ(readBack(content, result), nullptr);
    ASSERT_NE(result.db, nullptr);
    std::string again;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(result.db, again, error), Acad::eOk);
    const size_t marker = again.find("clZarnRootGraphic4");
    ASSERT_NE(marker, std::string::npos);
    EXPECT_NE(again.find("\n 70\n6\n", marker), std::string::npos);
    // The type code set by the fill step must survive too, which shows that the record's content
    // was kept along with its version number.
    EXPECT_NE(again.find("PRC", marker), std::string::npos);
    delete result.db;
}

TEST_F(PartDxfRecord, MissingDisplayModeNamesTheGroup) {
    std::string content = savedDrawing();
    // Removes the display mode, the 3 set by the fill step, and leaves the version number 5 before
    // it in place.
    ASSERT_TRUE(replaceAfter(content, "clZarnRootGraphic4", "\n 70\n5\n 70\n3\n", "\n 70\n5\n"));
    DxfReadResult result;
    EXPECT_EQ(readBack(content, result), nullptr);
    bool named = false;
    for (const std::wstring& w : result.warnings) named = named || w.find(L"expected group code 70") != std::wstring::npos;
    EXPECT_TRUE(named);
    delete result.db;
}

TEST_F(PartDxfRecord, RecordEndingAfterInsertPointsGetsTwoValueTexts) {
    std::string content = savedDrawing();
    // The count of 2 followed by the first value text. The pattern stops before the umlauts, so it
    // does not depend on how they are encoded.
    const std::string tail = "\n 90\n2\n  1\nInfoVals1-0 ";
    size_t at = content.find(tail);
    ASSERT_NE(at, std::string::npos);
    size_t end = content.find("\n  0\n", at);
    ASSERT_NE(end, std::string::npos);
    // Cuts up to the next group code 0 but keeps that group, so the record simply ends early and
    // what follows it stays well formed.
    content.erase(at, end - at);
    DxfReadResult result;
    clZarnRootGraphic4* part = readBack(content, result);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->keyedData().infoVals1.length(), 2);
    EXPECT_EQ(part->keyedData().infoVals1[0], L"0");
    EXPECT_EQ(part->keyedData().infoVals1[1], L"0");
    part->close();
    delete result.db;
}

TEST_F(PartDxfRecord, FortyThousandGeoPoints) {
    // More than 32767, so a count kept in a signed 16-bit number would not hold it.
    const std::string content = savedDrawing(40000);
    DxfReadResult result;
    clZarnRootGraphic4* part = readBack(content, result);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->keyedData().geo.length(), 40000);
    part->close();
    delete result.db;
}

TEST_F(PartFiling, DamagedDwgRecordsStopCleanly) {
    PartPtr part(newPart());
    fill(part.get());
    BinaryDwgFiler whole(AcDb::kFileFiler);
    part->dwgOutFields(&whole);
    const std::vector<unsigned char> bytes = whole.bytes();
    // Every cut of the record answers a failure and leaves a sound part.
    for (size_t cut = 0; cut < bytes.size(); cut += std::max<size_t>(1, bytes.size() / 97)) {
        BinaryDwgFiler filer(AcDb::kFileFiler);
        filer.setBytes(bytes.data(), cut);
        PartPtr back(newPart());
        EXPECT_NE(back->dwgInFields(&filer), Acad::eOk) << cut;
        // The text is not needed; building it walks through the lists of the part after the failed
        // read.
        describe(back.get());
    }
    // A count that claims far more than follows.
    BinaryDwgFiler absurd(AcDb::kFileFiler);
    // The base entity data comes first in the record; without it the huge number would not be read
    // as the geo count.
    AcDbEntity().dwgOutFields(&absurd);
    absurd.writeInt32(0x7FFFFFFF);
    absurd.writePoint3d(AcGePoint3d(1, 1, 1));
    absurd.rewind();
    PartPtr back(newPart());
    EXPECT_NE(back->dwgInFields(&absurd), Acad::eOk);
    // The one point that was really there is kept, and reading stops at the missing second one.
    EXPECT_EQ(back->keyedData().geo.length(), 1);
}

// Builds an older record by hand in the order the reader expects. It ends after InsertPoints
// without value texts, and the reader must supply two texts "0" in their place.
TEST_F(PartFiling, VersionFourRecordReadsTwoValueTexts) {
    BinaryDwgFiler filer(AcDb::kFileFiler);
    AcDbEntity().dwgOutFields(&filer);
    filer.writeInt32(0);                 // geo
    filer.writeString(L"QBX_TMP");
    filer.writeString(L"XRW");
    filer.writeInt32(1);                 // parameters
    filer.writeDouble(42.0);
    filer.writeInt32(0);                 // Infos
    filer.writeInt16(4);                 // version
    filer.writeInt16(2);
    filer.writeInt16(0);
    // The segment count checked below.
    filer.writeInt16(8);
    for (int i = 0; i < 6; ++i) filer.writePoint3d(AcGePoint3d(i, i, i));
    // Seven empty lists: two of texts and five of points. One count too few or too many would fail
    // the read or leave the filer short of its end.
    for (int i = 0; i < 7; ++i) filer.writeInt32(0);  // Besch to InsertPoints
    filer.rewind();
    PartPtr part(newPart());
    ASSERT_EQ(part->dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(part->typeCode(), L"XRW");
    EXPECT_DOUBLE_EQ(part->getParam(0), 42.0);
    EXPECT_EQ(part->getSegmentCount(), 8);
    ASSERT_EQ(part->keyedData().infoVals1.length(), 2);
    EXPECT_EQ(part->keyedData().infoVals1[1], L"0");
    EXPECT_TRUE(filer.atEnd());
}

}  // namespace

namespace {

class PartRebuild : public WithCountingPart<PartFiling> {};

TEST_F(PartRebuild, ReadsFromFilesRebuildCopiesDoNot) {
    struct Case {
        AcDb::FilerType type;
        int builds;
    };
    // Reading from file, undo and page filers has to build the part once, while copy and deep
    // clone filers carry the representation and need no build.
    for (const Case c : {Case{AcDb::kFileFiler, 1}, Case{AcDb::kUndoFiler, 1}, Case{AcDb::kPageFiler, 1},
                         Case{AcDb::kCopyFiler, 0}, Case{AcDb::kDeepCloneFiler, 0}}) {
        std::unique_ptr<CountingPart> part(new CountingPart());
        BinaryDwgFiler filer(c.type);
        part->dwgOutFields(&filer);
        filer.rewind();
        std::unique_ptr<CountingPart> back(new CountingPart());
        // Reset after the construction and the write, so that only builds caused by the read are
        // counted.
        CountingPart::s_builds = 0;
        back->dwgInFields(&filer);
        EXPECT_EQ(CountingPart::s_builds, c.builds) << c.type;
    }
}

TEST_F(PartRebuild, DrawingReadFromDxfRebuildsItsParts) {
    for (int i = 0; i < 3; ++i) {
        CountingPart* part = new CountingPart();
        part->setTypeCode(L"PRC");
        append(part);
    }
    const std::string file = scratchDir() + "/counting.dxf";
    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk);
    // Creating, appending and saving the parts may have built them already; from here on only the
    // open counts, with one build for each of the three parts.
    CountingPart::s_builds = 0;
    ASSERT_EQ(hostOpenDrawing(hostWiden(file).c_str()), Acad::eOk);
    EXPECT_EQ(CountingPart::s_builds, 3);
    // A plain read into a database of its own is no opened drawing: no rebuild yet.
    CountingPart::s_builds = 0;
    DxfReadResult result;
    ASSERT_EQ(dxfOpenDrawing(hostWiden(file).c_str(), result), Acad::eOk);
    EXPECT_EQ(CountingPart::s_builds, 0);
    delete result.db;
}

}  // namespace
