// Saves a drawing with the preference records under ZRN_DICT and a part-like
// custom entity, opens it and saves it again, and writes beside it what
// another DXF reader must find in it (check_ezdxf.py reads both with ezdxf).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbcurves.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "db/dbpfmesh.h"
#include "db/dbpline.h"
#include "db/dbtext.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "ut/acutprint.h"

namespace {

// An entity filed with a subclass marker, counts, points, texts and reals.
class EzdxfTestPart : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(EzdxfTestPart);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
        if (es != Acad::eOk) return es;
        f->writeString(AcDb::kDxfSubclass, L"EzdxfTestPart");
        f->writeInt32(AcDb::kDxfInt32, 1);
        f->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 3));
        f->writeString(AcDb::kDxfText, L"QBX_TMP");
        f->writeString(AcDb::kDxfText, L"XRC");
        f->writeInt32(AcDb::kDxfInt32, 1);
        f->writeDouble(AcDb::kDxfReal, 600.0);
        f->writeInt16(AcDb::kDxfInt16, 5);
        return f->filerStatus();
    }
};

}  // namespace

ACRX_DXF_DEFINE_MEMBERS(EzdxfTestPart, AcDbEntity, 33, 125, 3071, ZARNTESTGRAPHIC, ZarnTestApp)

namespace {

struct Item {
    int code;
    std::wstring text;
    double real;
};

struct RecordItems {
    const ACHAR* name;
    std::vector<Item> items;
};

// What ezdxf must read of one of the host's entities: one line per attribute,
// "geometry<TAB>handle<TAB>type<TAB>attribute<TAB>kind<TAB>value" with kind
// real, point ("x,y,z"), text, int, points (an LWPOLYLINE's "x,y,start
// width,end width,bulge;...") or edges (a 3DFACE's visibility, "1,0,1,1").
struct Geometry {
    std::string handle, type, lines;
    Geometry(AcDbObjectId id, const char* dxfType) : type(dxfType) {
        ACHAR hex[20];
        id.handle().getIntoAsciiBuffer(hex, 20);
        handle = hostNarrow(hex);
    }
    Geometry& add(const char* attr, const char* kind, const std::string& value) {
        lines += "geometry\t" + handle + "\t" + type + "\t" + attr + "\t" + kind + "\t" + value + "\n";
        return *this;
    }
    static std::string real(double v) { return hostNarrow(hostFormat(L"%.17g", v)); }
    Geometry& real(const char* attr, double v) { return add(attr, "real", real(v)); }
    Geometry& point(const char* attr, const AcGePoint3d& p) {
        return add(attr, "point", real(p.x) + "," + real(p.y) + "," + real(p.z));
    }
};

// Appends the entity to model space; null on failure (the entity is deleted).
AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* e) {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    if (ms.openStatus() != Acad::eOk || ms->appendAcDbEntity(id, e) != Acad::eOk) {
        delete e;
        return AcDbObjectId();
    }
    e->close();
    return id;
}

// Lines, 3D faces, texts, circles, arcs and polylines with values no default
// gives; answers what ezdxf must read of them.
std::string addHostEntities(AcDbDatabase& db) {
    const double pi = 3.14159265358979323846;
    std::string expected;
    AcDbObjectId id = appendToModelSpace(db, new AcDbLine(AcGePoint3d(1.5, -2.25, 3), AcGePoint3d(10, 20, -4)));
    expected += Geometry(id, "LINE").point("start", AcGePoint3d(1.5, -2.25, 3)).point("end", AcGePoint3d(10, 20, -4)).lines;

    id = appendToModelSpace(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 1), AcGePoint3d(2, 2, 2),
                                             AcGePoint3d(0, 2, 3), true, false, true, false));
    expected += Geometry(id, "3DFACE")
                    .point("vtx0", AcGePoint3d(0, 0, 0))
                    .point("vtx1", AcGePoint3d(2, 0, 1))
                    .point("vtx2", AcGePoint3d(2, 2, 2))
                    .point("vtx3", AcGePoint3d(0, 2, 3))
                    .add("edges", "edges", "1,0,1,0")
                    .lines;

    AcDbText* text = new AcDbText(AcGePoint3d(1, 2, 0), L"DN 150 Gr\u00fc\u00dfe", db.textstyle(), 2.5, pi / 6);
    text->setWidthFactor(0.8);
    text->setOblique(pi / 12);
    text->setHorizontalMode(AcDb::kTextRight);
    text->setVerticalMode(AcDb::kTextTop);
    text->setAlignmentPoint(AcGePoint3d(7, 5, 0));
    id = appendToModelSpace(db, text);
    expected += Geometry(id, "TEXT")
                    .add("text", "text", hostNarrow(L"DN 150 Gr\u00fc\u00dfe"))
                    .point("insert", AcGePoint3d(1, 2, 0))
                    .point("align_point", AcGePoint3d(7, 5, 0))
                    .real("height", 2.5)
                    .real("rotation", 30)
                    .real("oblique", 15)
                    .real("width", 0.8)
                    .add("halign", "int", "2")
                    .add("valign", "int", "3")
                    .add("style", "text", "Standard")
                    .lines;

    id = appendToModelSpace(db, new AcDbCircle(AcGePoint3d(3, -2, 5), AcGeVector3d(0, 0, 1), 2.5));
    expected += Geometry(id, "CIRCLE").point("center", AcGePoint3d(3, -2, 5)).real("radius", 2.5).lines;

    id = appendToModelSpace(db, new AcDbArc(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 0, 1), 4, pi / 3, 3 * pi / 2));
    expected += Geometry(id, "ARC")
                    .point("center", AcGePoint3d(10, 20, 0))
                    .real("radius", 4)
                    .real("start_angle", 60)
                    .real("end_angle", 270)
                    .lines;

    AcDbPolyline* pline = new AcDbPolyline();
    pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
    pline->addVertexAt(1, AcGePoint2d(4, 0));
    pline->addVertexAt(2, AcGePoint2d(4, 3), -0.25);
    pline->setClosed(true);
    pline->setElevation(7.5);
    id = appendToModelSpace(db, pline);
    // Vertices without widths write none; a reader takes them as 0.
    expected += Geometry(id, "LWPOLYLINE")
                    .add("points", "points", "0,0,1,2,0.5;4,0,0,0,0;4,3,0,0,-0.25")
                    .add("closed", "int", "1")
                    .real("elevation", 7.5)
                    .lines;
    return expected;
}

}  // namespace

// The file the ezdxf step reads (ZARN_DXF_EZDXF_FILE), or one of this run's own.
std::string drawingPath() {
    if (const char* named = getenv("ZARN_DXF_EZDXF_FILE")) return named;
    char dir[] = "/tmp/zarn-ezdxf-XXXXXX";
    const char* made = mkdtemp(dir);
    return std::string(made ? made : "/tmp") + "/zrn_dict.dxf";
}

TEST(EzdxfDrawing, SavesTheRecordsForOtherReaders) {
    const std::string path = drawingPath();
    EzdxfTestPart::rxInit();
    acrxBuildClassHierarchy();
    const RecordItems records[] = {
        {L"ZRN_MRVPARAMETER", {{1, L"MRV", 0}, {40, L"", 125.0}, {40, L"", 0.126}, {1, L"C:\\ZARN\\DB\\USER", 0},
                               {40, L"", -2.5e-7}, {1, L"", 0}}},
        {L"ZRN_MRVAUSSPARUNG", {{40, L"", 100.0}, {40, L"", 2.0}, {40, L"", 3000.0}}},
        {L"ZRN_TEXTSETTINGS2002", {{1, L"Standard", 0}, {1, L"  H\u00f6he \u00fcber OK  ", 0}, {40, L"", 2.5}}},
    };

    AcDbDatabase db(true);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary* zrn = new AcDbDictionary();
    AcDbObjectId zrnId;
    ASSERT_EQ(nod->setAt(L"ZRN_DICT", zrn, zrnId), Acad::eOk);
    nod->close();
    std::string expected;
    for (const RecordItems& rec : records) {
        resbuf head{};
        resbuf* tail = &head;
        for (const Item& item : rec.items) {
            tail->rbnext = item.code == 1 ? acutBuildList(1, item.text.c_str(), 0) : acutBuildList(40, item.real, 0);
            tail = tail->rbnext;
            expected += "record\t" + hostNarrow(rec.name) + "\t" + std::to_string(item.code) + "\t" +
                        (item.code == 1 ? hostNarrow(item.text) : hostNarrow(hostFormat(L"%.17g", item.real))) + "\n";
        }
        AcDbXrecord* x = new AcDbXrecord();
        AcDbObjectId id;
        ASSERT_EQ(zrn->setAt(rec.name, x, id), Acad::eOk);
        ASSERT_EQ(x->setFromRbChain(*head.rbnext), Acad::eOk);
        acutRelRb(head.rbnext);
        x->close();
    }
    zrn->close();

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EzdxfTestPart* part = new EzdxfTestPart();
    AcDbObjectId partId;
    ASSERT_EQ(ms->appendAcDbEntity(partId, part), Acad::eOk);
    // An extension dictionary on the part: other readers find it through the part.
    ASSERT_EQ(part->createExtensionDictionary(), Acad::eOk);
    AcDbObjectId extId = part->extensionDictionary();
    part->close();
    ms->close();
    AcDbDictionary* ext = nullptr;
    ASSERT_EQ(acdbOpenObject(ext, extId, AcDb::kForWrite), Acad::eOk);
    AcDbXrecord* note = new AcDbXrecord();
    AcDbObjectId noteId;
    ASSERT_EQ(ext->setAt(L"ZRN_NOTE", note, noteId), Acad::eOk);
    resbuf* text = acutBuildList(1, L"note", 0);
    note->setFromRbChain(*text);
    acutRelRb(text);
    note->close();
    ext->close();
    // The mesh a pipe part emits, with the part's keyed data as extended data.
    AcDbRegAppTable* apps = nullptr;
    ASSERT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
    AcDbRegAppTableRecord* qbx = new AcDbRegAppTableRecord();
    qbx->setName(L"QBX_TMP");
    ASSERT_EQ(apps->add(qbx), Acad::eOk);
    qbx->close();
    apps->close();
    AcDbPolyFaceMesh* mesh = new AcDbPolyFaceMesh();
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)})
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4));
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId meshId;
    ASSERT_EQ(ms->appendAcDbEntity(meshId, mesh), Acad::eOk);
    ms->close();
    resbuf* xd = acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"mrv", 1000, L"PRC", 1040, 600.0, 1002, L"}", 0);
    ASSERT_EQ(mesh->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    mesh->close();

    ACHAR hex[20];
    partId.handle().getIntoAsciiBuffer(hex, 20);
    expected += "class\tZARNTESTGRAPHIC\n";
    expected += "entity\tZARNTESTGRAPHIC\t" + hostNarrow(hex) + "\n";
    meshId.handle().getIntoAsciiBuffer(hex, 20);
    expected += "entity\tPOLYLINE\t" + hostNarrow(hex) + "\n";
    expected += "xdata\t" + hostNarrow(hex) + "\tQBX_TMP\t1002:{|1000:mrv|1000:PRC|1040:600.0|1002:}\n";

    expected += addHostEntities(db);

    std::wstring error;
    ASSERT_EQ(dxfSaveDrawing(&db, hostWiden(path).c_str(), &error), Acad::eOk) << hostNarrow(error);
    std::ofstream out(path + ".expected", std::ios::binary);
    out << expected;
    ASSERT_TRUE(out.good());

    // The host itself reads the file back with the same records.
    DxfReadResult result;
    ASSERT_EQ(dxfOpenDrawing(hostWiden(path).c_str(), result), Acad::eOk) << hostNarrow(result.error);
    for (const std::wstring& w : result.warnings) ADD_FAILURE() << hostNarrow(w);
    // The host's own entities come back as themselves, not as kept records.
    AcDbObjectId back;
    ASSERT_EQ(result.db->getAcDbObjectId(back, false, meshId.handle()), Acad::eOk);
    AcDbObjectPointer<AcDbPolyFaceMesh> reread(back, AcDb::kForRead);
    ASSERT_EQ(reread.openStatus(), Acad::eOk);
    EXPECT_EQ(reread->numVertices(), 4);
    resbuf* again = reread->xData(L"QBX_TMP");
    EXPECT_NE(again, nullptr);
    acutRelRb(again);
    reread.close();

    // The reopened drawing saved again is the same file: what ezdxf reads is
    // the drawing after a save and an open by the host.
    std::ifstream first(path, std::ios::binary);
    std::string firstText((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    first.close();
    ASSERT_EQ(dxfSaveDrawing(result.db, hostWiden(path).c_str(), &error), Acad::eOk) << hostNarrow(error);
    std::ifstream second(path, std::ios::binary);
    std::string secondText((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    EXPECT_EQ(secondText, firstText);
    delete result.db;
    if (!getenv("ZARN_DXF_EZDXF_FILE")) {
        // A run of its own leaves nothing behind.
        std::remove(path.c_str());
        std::remove((path + ".expected").c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }
}
