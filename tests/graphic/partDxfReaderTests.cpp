// A drawing of emitted parts saved as DXF for another program: the test
// writes the file and, beside it, what the reader must find in it
// (check_parts_ezdxf.py reads both with ezdxf).
#include <cstdlib>
#include <fstream>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dbxdata.h"
#include "graphic/core/zarnModelSpace.h"
#include "graphicModuleFixture.h"

namespace {

std::string handleOf(AcDbObjectId id) {
    ACHAR hex[20];
    id.handle().getIntoAsciiBuffer(hex, 20);
    return hostNarrow(hex);
}

class PartDxf : public GraphicModule {};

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

    ASSERT_EQ(hostSaveDrawing(hostWiden(file).c_str()), Acad::eOk) << hostNarrow(transcript());
    std::ofstream(file + ".expected") << expected;
}

}  // namespace
