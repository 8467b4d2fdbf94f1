// A drawing holding every kind of record the host writes, parts of the
// graphic module included, saved by the host, read and saved again by another
// program (ezdxf, in ezdxf_resave.py), and opened by the host again: every
// record the host wrote comes back with every group the host wrote, in order
// (with those the other program added, which the host keeps).
//
// The steps run as three tests in one folder (ZARN_DXF_ROUNDTRIP_DIR):
// HostToEzdxf.SavesTheDrawing writes host.dxf, the ezdxf step writes
// ezdxf.dxf from it, HostToEzdxf.OpensWhatEzdxfSaved compares them.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbcurves.h"
#include "db/dbface.h"
#include "db/dbgroup.h"
#include "db/dbline.h"
#include "db/dbpfmesh.h"
#include "db/dbpline.h"
#include "db/dbtext.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfTagReader.h"
#include "db/dxfTagWriter.h"
#include "countingPart.h"
#include "graphicModuleFixture.h"

namespace {

std::string folder() {
    const char* dir = getenv("ZARN_DXF_ROUNDTRIP_DIR");
    return dir ? dir : "";
}

class HostToEzdxf : public GraphicModule {
protected:
    void SetUp() override {
        GraphicModule::SetUp();
        if (folder().empty()) GTEST_SKIP() << "run by ctest as dxf.roundtrip.* (ZARN_DXF_ROUNDTRIP_DIR)";
    }

    static AcDbObjectId append(AcDbEntity* e, const ACHAR* layer = L"ROHR") {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        e->setLayer(layer);
        e->close();
        return id;
    }
};

// The records of a saved drawing by handle: their text as the host wrote
// them. The records the writer makes for the file alone (block begin and
// end, the tables the host keeps no records of) have handles of the file
// only and are left out; the VERTEX and SEQEND records after a POLYLINE head
// belong to its text, without their handles of the file.
std::map<std::string, std::string> recordsOf(const std::string& file) {
    std::map<std::string, std::string> out;
    DxfTagReader reader(file);
    DxfTagWriter text;
    std::string type, handle;
    bool skip = false, follower = false;
    auto flush = [&] {
        if (!skip && !handle.empty()) out[type + " " + handle] = text.take();
        text = DxfTagWriter();
    };
    DxfTag t;
    while (reader.next(t)) {
        if (t.code == 0 && (t.text == L"VERTEX" || t.text == L"SEQEND")) {
            follower = true;
        } else if (follower && (t.code == 5 || t.code == 330)) {
            continue;
        } else if (t.code == 0) {
            follower = false;
            flush();
            type = hostNarrow(t.text);
            handle.clear();
            skip = type == "BLOCK" || type == "ENDBLK" || type == "TABLE" ||
                   type == "SECTION" || type == "ENDSEC" || type == "ENDTAB";
        } else if (t.code == 5 && handle.empty()) {
            handle = hostNarrow(t.text);
        }
        text.writeTag(t);
    }
    flush();
    return out;
}

// A GROUP record with its member groups (340) in sorted order.
std::string membersSorted(const std::string& record) {
    std::string head = record.substr(0, record.find("340\n"));
    std::vector<std::string> members;
    for (size_t at = record.find("340\n"); at != std::string::npos; at = record.find("340\n", at + 1)) {
        size_t end = record.find('\n', at + 4);
        members.push_back(record.substr(at, end - at + 1));
    }
    std::sort(members.begin(), members.end());
    for (const std::string& m : members) head += m;
    return head;
}

// The record's tags (group-code and value lines) in order.
std::vector<std::string> tagsOf(const std::string& record) {
    std::vector<std::string> tags;
    for (size_t at = 0; at < record.size();) {
        size_t code = record.find('\n', at);
        size_t value = code == std::string::npos ? std::string::npos : record.find('\n', code + 1);
        tags.push_back(record.substr(at, value == std::string::npos ? std::string::npos : value + 1 - at));
        at = value == std::string::npos ? record.size() : value + 1;
    }
    return tags;
}

// The tags of mine appear in theirs in the same order: another program may
// add groups of its own (the host keeps them), the host's stay.
bool keepsInOrder(const std::string& theirs, const std::string& mine) {
    const std::vector<std::string> a = tagsOf(theirs), b = tagsOf(mine);
    size_t i = 0;
    for (const std::string& t : a)
        if (i < b.size() && t == b[i]) ++i;
    return i == b.size();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PartsInBlocks : public WithCountingPart<GraphicModule> {};

// Parts inside a block definition are rebuilt after a drawing is opened, as
// those in model space are.
TEST_F(PartsInBlocks, AreRebuiltAfterOpeningAsInModelSpace) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId blockId;
    {
        AcDbObjectPointer<AcDbBlockTable> blocks(db->blockTableId(), AcDb::kForWrite);
        AcDbBlockTableRecord* block = new AcDbBlockTableRecord();
        block->setName(L"TEILE");
        ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
        for (int i = 0; i < 2; ++i) {
            CountingPart* part = new CountingPart();
            part->setTypeCode(L"PRC");
            ASSERT_EQ(block->appendAcDbEntity(part), Acad::eOk);
            part->close();
        }
        block->close();
    }
    CountingPart* inModel = new CountingPart();
    inModel->setTypeCode(L"PRC");
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(ms->appendAcDbEntity(inModel), Acad::eOk);
        inModel->close();
    }
    const std::string file = scratchDir() + "/blocks.dxf";
    std::wstring error;
    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str(), nullptr, &error), Acad::eOk) << hostNarrow(error);
    CountingPart::s_builds = 0;
    ASSERT_EQ(hostOpenDrawing(hostWiden(file).c_str(), &error), Acad::eOk) << hostNarrow(error);
    EXPECT_EQ(CountingPart::s_builds, 3);
}

TEST_F(HostToEzdxf, SavesTheDrawing) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const double pi = 3.14159265358979323846;
    // Tables: a layer with a linetype, a text style, a registered application.
    AcDbObjectId dashed;
    {
        AcDbObjectPointer<AcDbLinetypeTable> types(db->linetypeTableId(), AcDb::kForWrite);
        AcDbLinetypeTableRecord* lt = new AcDbLinetypeTableRecord();
        lt->setName(L"DASHED");
        lt->setComments(L"__ __ __");
        lt->setNumDashes(2);
        lt->setDashLengthAt(0, 0.5);
        lt->setDashLengthAt(1, -0.25);
        lt->setPatternLength(0.75);
        ASSERT_EQ(types->add(dashed, lt), Acad::eOk);
        lt->close();
        AcDbObjectPointer<AcDbLayerTable> layers(db->layerTableId(), AcDb::kForWrite);
        AcDbLayerTableRecord* layer = new AcDbLayerTableRecord();
        layer->setName(L"ROHR");
        AcCmColor blue;
        blue.setColorIndex(5);
        layer->setColor(blue);
        layer->setLinetypeObjectId(dashed);
        ASSERT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
        AcDbObjectPointer<AcDbTextStyleTable> styles(db->textStyleTableId(), AcDb::kForWrite);
        AcDbTextStyleTableRecord* iso = new AcDbTextStyleTableRecord();
        iso->setName(L"ISO");
        iso->setFileName(L"isocp.shx");
        ASSERT_EQ(styles->add(iso), Acad::eOk);
        iso->close();
        AcDbObjectPointer<AcDbRegAppTable> apps(db->regAppTableId(), AcDb::kForWrite);
        AcDbRegAppTableRecord* app = new AcDbRegAppTableRecord();
        app->setName(L"QBX_TMP");
        ASSERT_EQ(apps->add(app), Acad::eOk);
        app->close();
    }
    // A part with keyed data and a body of the graphic module.
    clZarnRootGraphic4* part = newPart();
    part->setTypeCode(L"PRC");
    part->addParam(100.0);
    part->addParam(-2.25);
    part->setDisplayMode(3);
    part->setFramePoints(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6), AcGePoint3d(7, 8, 9));
    const double geo[3] = {1.5, 2.5, 3.5};
    ASSERT_EQ(part->insertDataItem(L"QBX_TMP", L"geo", 0, 1011, geo, 0, nullptr), RTNORM);
    ASSERT_EQ(part->insertDataItem(L"QBX_TMP", L"Infos", 0, 1000, nullptr, 0, L"DN 150 H\u00f6he"), RTNORM);
    AcDbObjectId partId = append(part);
    clMrvZarnBody4* body = newBody();
    ASSERT_EQ(body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 2, 3)), 0);
    append(body);
    // The host's own entities, with values no default gives.
    append(new AcDbLine(AcGePoint3d(1.5, -2.25, 3), AcGePoint3d(10, 20, -4)));
    append(new AcDbCircle(AcGePoint3d(3, -2, 5), AcGeVector3d(0, 0, 1), 2.5));
    append(new AcDbArc(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 0, 1), 4, pi / 3, 3 * pi / 2));
    append(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 1), AcGePoint3d(2, 2, 2), AcGePoint3d(0, 2, 3), true,
                        false, true, false));
    AcDbPolyline* pline = new AcDbPolyline();
    pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
    pline->addVertexAt(1, AcGePoint2d(4, 0));
    pline->addVertexAt(2, AcGePoint2d(4, 3), -0.25);
    pline->setClosed(true);
    append(pline);
    AcDbObjectId iso;
    {
        AcDbObjectPointer<AcDbTextStyleTable> styles(db->textStyleTableId(), AcDb::kForRead);
        styles->getAt(L"ISO", iso);
    }
    AcDbText* text = new AcDbText(AcGePoint3d(1, 2, 0), L"DN 150 Gr\u00fc\u00dfe", iso, 2.5, pi / 6);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setAlignmentPoint(AcGePoint3d(5, 2, 0));
    append(text);
    AcDbMText* para = new AcDbMText();
    para->setContents(L"Zeile 1\\PZeile 2");
    para->setLocation(AcGePoint3d(0, 10, 0));
    append(para);
    AcDbPolyFaceMesh* mesh = new AcDbPolyFaceMesh();
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0),
                                 AcGePoint3d(0.5, 0.5, 2)})
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0, true, false, true, true));
    AcDbObjectId meshId = append(mesh);
    // Extended data, an extension dictionary, dictionaries and xrecords, a group.
    {
        AcDbObjectPointer<AcDbEntity> e(meshId, AcDb::kForWrite);
        resbuf* xd = acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"mrv", 1040, 600.0, 1070, 5, 1002, L"}", 0);
        ASSERT_EQ(e->setXData(xd), Acad::eOk);
        acutRelRb(xd);
        ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
        AcDbObjectPointer<AcDbDictionary> ext(e->extensionDictionary(), AcDb::kForWrite);
        AcDbXrecord* note = new AcDbXrecord();
        AcDbObjectId noteId;
        ASSERT_EQ(ext->setAt(L"ZRN_NOTE", note, noteId), Acad::eOk);
        resbuf* items = acutBuildList(1, L"note", 40, 0.126, 70, 3, 0);
        note->setFromRbChain(*items);
        acutRelRb(items);
        note->close();
    }
    {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        AcDbDictionary* zrn = new AcDbDictionary();
        AcDbObjectId zrnId;
        ASSERT_EQ(nod->setAt(L"ZRN_DICT", zrn, zrnId), Acad::eOk);
        AcDbXrecord* x = new AcDbXrecord();
        AcDbObjectId xId;
        ASSERT_EQ(zrn->setAt(L"ZRN_MRVPARAMETER", x, xId), Acad::eOk);
        resbuf* items = acutBuildList(1, L"MRV", 40, 125.0, 1, L"  blanks  ", 10, geo, 0);
        x->setFromRbChain(*items);
        acutRelRb(items);
        x->close();
        zrn->close();
        AcDbObject* groupsObj = nullptr;
        AcDbDictionary* groups = nullptr;
        if (nod->getAt(L"ACAD_GROUP", groupsObj, AcDb::kForWrite) == Acad::eOk) {
            groups = AcDbDictionary::cast(groupsObj);
        } else {
            groups = new AcDbDictionary();
            AcDbObjectId groupsId;
            ASSERT_EQ(nod->setAt(L"ACAD_GROUP", groups, groupsId), Acad::eOk);
        }
        ASSERT_NE(groups, nullptr);
        {
            AcDbGroup* g = new AcDbGroup(L"pipe run");
            AcDbObjectId gId;
            ASSERT_EQ(groups->setAt(L"RUN", g, gId), Acad::eOk);
            g->append(partId);
            g->append(meshId);
            g->close();
            groups->close();
        }
        nod->close();
    }
    std::wstring error;
    ASSERT_EQ(hostSaveDrawing(hostWiden(folder() + "/host.dxf").c_str(), nullptr, &error), Acad::eOk) << hostNarrow(error);
    // Every record of the file has a handle no other record has, those made
    // for the file (blocks' begin and end, VERTEX, SEQEND) included.
    DxfTagReader reader(readFile(folder() + "/host.dxf"));
    std::map<std::string, int> handles;
    DxfTag t, before;
    while (reader.next(t)) {
        if ((t.code == 5 || t.code == 105) && before.code == 0) ++handles[hostNarrow(t.text)];
        before = t;
    }
    EXPECT_FALSE(reader.failed()) << hostNarrow(reader.error());
    for (const auto& h : handles) EXPECT_EQ(h.second, 1) << "handle " << h.first;
}

TEST_F(HostToEzdxf, OpensWhatEzdxfSaved) {
    const std::string host = folder() + "/host.dxf", ezdxf = folder() + "/ezdxf.dxf";
    std::wstring error;
    // The host's own file, opened and saved again, against the one ezdxf wrote.
    ASSERT_EQ(hostOpenDrawing(hostWiden(host).c_str(), &error), Acad::eOk) << hostNarrow(error);
    ASSERT_EQ(hostSaveDrawing(hostWiden(folder() + "/host-again.dxf").c_str(), nullptr, &error), Acad::eOk);
    ASSERT_EQ(hostOpenDrawing(hostWiden(ezdxf).c_str(), &error), Acad::eOk) << hostNarrow(error);
    EXPECT_EQ(countInTranscript(L"kept as it was read"), 0) << hostNarrow(transcript());
    ASSERT_EQ(hostSaveDrawing(hostWiden(folder() + "/ezdxf-again.dxf").c_str(), nullptr, &error), Acad::eOk);
    std::map<std::string, std::string> mine = recordsOf(readFile(folder() + "/host-again.dxf"));
    std::map<std::string, std::string> theirs = recordsOf(readFile(folder() + "/ezdxf-again.dxf"));
    ASSERT_GT(mine.size(), 20u);
    for (const auto& rec : mine) {
        auto found = theirs.find(rec.first);
        if (found == theirs.end()) {
            ADD_FAILURE() << rec.first << " is gone:\n" << rec.second;
            continue;
        }
        if (rec.first.rfind("DICTIONARY ", 0) == 0) {
            // The other program may add entries of its own; the host's stay.
            const std::string& d = rec.second;
            size_t entries = d.find("  3\n");
            EXPECT_EQ(found->second.substr(0, entries), d.substr(0, entries)) << rec.first;
            for (size_t at = entries; at != std::string::npos;) {
                size_t next = d.find("  3\n", at + 1);
                std::string entry = d.substr(at, next == std::string::npos ? std::string::npos : next - at);
                EXPECT_NE(found->second.find(entry), std::string::npos) << rec.first << " lost the entry " << entry;
                at = next;
            }
            continue;
        }
        if (rec.first.rfind("GROUP ", 0) == 0) {
            // ezdxf keeps a group's members, not their order.
            EXPECT_EQ(membersSorted(found->second), membersSorted(rec.second)) << rec.first;
            continue;
        }
        EXPECT_TRUE(keepsInOrder(found->second, rec.second)) << rec.first << ":\n" << rec.second << "became\n"
                                                             << found->second;
    }
}

}  // namespace
