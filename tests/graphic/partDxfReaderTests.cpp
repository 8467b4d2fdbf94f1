// A drawing of emitted parts saved as DXF for another program: the test
// writes the file and, beside it, what the reader must find in it
// (check_parts_ezdxf.py reads both with ezdxf).
#include <cstdlib>
#include <fstream>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dbxdata.h"
#include "graphic/core/IVersion4x.h"
#include "graphic/core/zarnModelSpace.h"
#include "rx/rxservice.h"
#include "graphicModuleFixture.h"

namespace {

// The handle as the check of the saved file reads it.
class PartDxf : public GraphicModule {
protected:
    static std::string handleOf(AcDbObjectId id) { return hostNarrow(GraphicModule::handleOf(id)); }
};

TEST_F(PartDxf, SavedMeshesCarryThePartsDataForOtherReaders) {
    const char* named = std::getenv("ZARN_PART_DXF_FILE");
    const std::string file = named && *named ? named : scratchDir() + "/parts.dxf";
    std::string expected;

    // Two pipe parts emitted as meshes, each with its type code and a parameter.
    const ACHAR* codes[] = {L"PRC", L"PRE"};
    for (int k = 0; k < 2; ++k) {
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(codes[k]);
        part->addParam(100.0 + k);
        part->useDeferredPFace();
        PFaceList list;
        const double z = 10.0 * k;
        list.point(0, 0, z).point(4, 0, z).point(4, 3, z).point(0, 3, z).point(2, 5, z).text();
        list.face({1, 2, 3, 4}).face({4, 3, -5});
        list.text();
        part->setPendingList(acutDupRbChain(list.get()));
        part->emitPolyFaceMesh();
        ASSERT_EQ(part->pendingList(), nullptr);
        delete part;
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId mesh;
        acdbGetObjectId(mesh, last);
        expected += "mesh\t" + handleOf(mesh) + "\t" + hostNarrow(codes[k]) + "\t5\t2\n";
    }
    // A part that goes into the drawing itself.
    clZarnRootGraphic4* own = newPart();
    own->setTypeCode(L"XTT");
    own->emitPolyFaceMesh();
    const AcDbObjectId ownId = own->objectId();
    ASSERT_FALSE(ownId.isNull());
    expected += "part\t" + handleOf(ownId) + "\tZARNSANGRAPHIC2\tXTT\n";

    // One part of each of the eleven types made through the graphic service,
    // as an outside module makes them.
    typedef ZarnIUnknown* (*CreateFn)();
    auto create = reinterpret_cast<CreateFn>(acrxGetServiceSymbolAddr(L"Zarn_Graphic4_Service", L"CreateInstance"));
    ASSERT_NE(create, nullptr);
    ZarnIUnknown* object = create();
    IVersion48* graphic = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IVersion48, reinterpret_cast<void**>(&graphic)), S_OK);
    object->Release();
    struct Type {
        const ACHAR* code;
        const char* dxfName;  // null: a mesh made by PFACE
    };
    const Type types[] = {{L"PRC", nullptr}, {L"PRE", nullptr}, {L"PRW", nullptr}, {L"PRX", nullptr},
                          {L"PRY", nullptr}, {L"XTT", "ZARNSANGWBXTT4"}, {L"XRC", "ZARNSANGWBXRC4"},
                          {L"XRE", "ZARNSANGWBXRE4"}, {L"XRW", "ZARNSANGWBXRW4"}, {L"XRX", "ZARNSANGWBXRX4"},
                          {L"XRY", "ZARNSANGWBXRY4"}};
    double x = 1000.0;
    for (const Type& t : types) {
        const ads_point o = {x, 0, 0}, xa = {x + 1, 0, 0}, p = {x, 1, 0};
        x += 1500.0;
        ASSERT_EQ(graphic->createPart(t.code, o, xa, p, t.dxfName ? 1 : 3, 12, L"0"), 1);
        for (double v : {0.0, 0.0, 0.0, 300.0, 200.0, 250.0})
            graphic->insertPartItem(L"QBX_TMP", L"mrv", 0, 1040, &v, 0, nullptr);
        ASSERT_EQ(graphic->buildPartGeometry(), 1) << hostNarrow(t.code);
        graphic->emitPart();
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId id;
        acdbGetObjectId(id, last);
        expected += t.dxfName ? "part\t" + handleOf(id) + "\t" + t.dxfName + "\t" + hostNarrow(t.code) + "\n"
                              : "mesh\t" + handleOf(id) + "\t" + hostNarrow(t.code) + "\t-1\t-1\n";
    }
    graphic->Release();

    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk) << hostNarrow(transcript());
    std::ofstream(file + ".expected") << expected;
}

}  // namespace
