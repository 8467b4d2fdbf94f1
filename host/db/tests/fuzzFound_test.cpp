// Inputs the fuzzers found faults with. Drawings (fuzz/fuzz_dxf.cpp): each
// is refused with a message, or opens, saves, opens again and saves the
// same. Binary records (fuzz/fuzz_dwgfiler.cpp, the same input form: filer
// type, class name, a zero byte, the stream): what a class reads it writes
// so that a fresh object reads it back and writes the same bytes.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "db/binaryDwgFiler.h"
#include "db/db.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "testing/dbFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

struct Found {
    const char* what;
    std::string content;
    const wchar_t* module = nullptr;  // the module whose class a binary record is
};
void PrintTo(const Found& f, std::ostream* os) { *os << f.what; }

class DxfFuzzFound : public DbFixture, public ::testing::WithParamInterface<Found> {};

TEST_P(DxfFuzzFound, OpensAndSavesTheSameTwiceOrIsRefused) {
    DxfReadResult first;
    if (dxfReadDrawing(GetParam().content, first) != Acad::eOk) {
        EXPECT_FALSE(first.error.empty()) << "a refusal says why";
        return;
    }
    std::string saved, savedAgain;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(first.db, saved, error), Acad::eOk) << hostNarrow(error);
    DxfReadResult again;
    ASSERT_EQ(dxfReadDrawing(saved, again), Acad::eOk) << hostNarrow(again.error);
    ASSERT_EQ(dxfWriteDrawing(again.db, savedAgain, error), Acad::eOk) << hostNarrow(error);
    EXPECT_EQ(savedAgain, saved);
    delete again.db;
    delete first.db;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DxfFuzzFound,
    ::testing::Values(
        // A header variable the host does not know: its holder took a handle
        // on every open, and the handles made for the file moved each time.
        Found{"unknown header variable", "0\nSECTION\n2\nHEADER\n9\n$\n0\nENDSEC"},
        // A linetype whose own markers stand after another program's marker
        // and a second record's groups: what its classes stepped over was
        // kept under their subclass and moved on every save.
        Found{"kept groups before a class's own markers",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n5\nA\n330\n3\n100\nAcDbX\n100\n"
              "AcDbLinetypeTableRecord\n2\nByLayer\n1\nLTYPE\n5\nB\n330\n3\n100\nAcDbSymbolTableRecord\n100\n"
              "AcDbLinetypeTableRecord\n2\nDash\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n"},
        // A layer with an entity's head: kept before the layer's own head,
        // the next open read the record as two.
        Found{"a second record head kept in a record",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n100\nAcDbSymbolTable\n70\n1\n0\nLAYER\n5\nA0\n100\n"
              "AcDbEntity\n2\nX\n100\nAcDbLayerTableRecord\n2\nPIPE\n70\n0\n62\n5\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n"},
        // A linetype without its own marker reads the groups of a subclass
        // another class registered: those it holds were kept as well, and
        // taken on the next open.
        Found{"groups a class took under another's marker",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n5\n9\n330\n3\n100\nAcDbSymbolTableRecord\n100\n"
              "AcDbLinetyp\n330\n8\n100\nAcDbEntity\n3\nANSI_1252\n9\n$HANDSEED\n70\n4\n40\n2.5\n8\n0\n2\nOBJECTS\n"
              "0\nENDTAB\n0\nENDSEC\n0\nEOF\n"},
        Found{"unknown header variable with a value", "0\nSECTION\n2\nHEADER\n9\n$FOO\n70\n1\n0\nENDSEC\n0\nEOF\n"},
        // A record before any TABLE was kept but never written.
        Found{"record outside any table", "  0\nSECTION\n2\nTABLES\n0\n$\n 0\nENDSEC"},
        // A record without a handle was written without one and got another
        // on every open; a table without a name was never written.
        Found{"record without a handle", "0\nSECTION\n2\nOBJECTS\n0\n$\n0\nENDSEC"},
        Found{"table without a name", "0\nSECTION\n2\nTABLES\n0\nTABLE\n0\n$\n0\nENDSEC"},
        // A linetype without a name joined the table on the second open.
        Found{"table record without a name", "0\nSECTION\n2\nTABLES\n0\nLTYPE\n0\nENDSEC"},
        // A record between blocks went to another section on every save.
        Found{"record outside any block", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK_RECORD\n0\nENDSEC"},
        // A record inside a table no drawing holds, or of another kind than
        // its table's, was saved into OBJECTS and read back from there as a
        // real object.
        Found{"dictionary in an unknown table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nS\n0\nDICTIONARY\n0\nENDSEC"},
        Found{"dictionary in a kept table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVIEW\n0\nDICTIONARY\n5\nAB\n0\nENDSEC"},
        Found{"dictionary in a host table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nDICTIONARY\n0\nENDTAB\n0\nENDSEC"},
        Found{"layer in an unknown table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nS\n0\nLAYER\n2\nL\n0\nENDSEC"},
        // Linetypes after a table without a name were kept as read, and
        // joined their table on the next open.
        Found{"linetypes outside their table",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n1\nLTYPE\n0\nLTYPE\n5\nA\n2\nByLayer\n0\nLTYPE\n2\nDash\n0\nENDSEC"},
        Found{"layer in the VIEW table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVIEW\n0\nLAYER\n2\nL\n0\nENDSEC"},
        // A layer that joined its table kept the owner its group 330 named.
        Found{"layer naming another owner",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n0\nTABLE\n2\nLTYPE\n0\nLAYER\n330\n2\n2\n0\n2\nByLayer\n0\nENDSEC"},
        // Records a save writes in the tables or the header, met among
        // entities: written twice, or read back as the header.
        Found{"table records among entities",
              "0\nSECTION\n2\nENTITIES\n0\nTABLE\n2\nVIEW\n0\nBLOCK_RECORD\n5\n7\n2\nB\n0\n$HEADER\n9\n$X\n0\nENDSEC"},
        // A kept record without a handle whose refused extended data hold
        // groups 5 and 330: those were taken for its handle and owner.
        Found{"handle among kept extended data", "0\nSECTION\n2\nENTITIES\n0\nFOO\n1001\nACAD\n1\nx\n5\n14\n330\n7\n0\nENDSEC"},
        // An application name with bytes that are no UTF-8 (a code point
        // above U+10FFFF) was registered, saved as "?" and refused next time.
        Found{"application name that is no UTF-8", "0\nSECTION\n2\nENTITIES\n0\nLINE\n1001\nA\xf5\x91\x90\x8a\n0\nENDSEC"},
        // An entity without its entity marker had no layer: its polyline's
        // SEQEND was written on a layer without a name.
        Found{"polyline without its entity marker", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n100\n\n0\nENDSEC"},
        // A VERTEX standing on its own after a POLYLINE it did not follow
        // was written after that POLYLINE and read back as its vertex.
        Found{"vertex without its polyline", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n600\n\n0\n\n0\nVERTEX\n0\nENDSEC"},
        // A BLOCK with a 20 and 30 of no point before its origin: the origin
        // took the last 20 and 30, which were then kept after it, and the
        // next open took those.
        Found{"block origin after groups of no point",
              "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n18\n8\n0\n2\nPOLYLINE\n20\n0.0\n30\n0.0\n70\n0\n"
              "10\n5.0\n20\n0.0\n30\n1.0\n70\n32\n0\nVERTEX\n2\n2.0\n0\nENDSEC\n0\nEOF\n"},
        // A layer naming no linetype was saved with "Continuous", which read
        // back as the drawing's linetype of that name in other letters.
        Found{"layer without a linetype",
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nCONTINUOUS\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\n"
              "LAYER\n2\nL\n0\nENDTAB\n0\nENDSEC"},
        // An arc's end angle of 520 degrees, made less than a turn in
        // radians, was saved as 160.00000000000003 and then as
        // 160.00000000000006.
        Found{"arc end angle past a whole turn",
              "0\nSECTION\n2\nENTITIES\n0\nARC\n100\nAcDbEntity\n100\nAcDbCircle\n10\n0\n20\n0\n30\n0\n40\n1\n"
              "100\nAcDbArc\n50\n-200\n51\n520\n0\nENDSEC\n0\nEOF\n"},
        // A LINE whose first handle stands in another program's subclass:
        // taken as its handle and kept as well, it was written again as a
        // second handle, and the next open dropped what followed it.
        Found{"handle inside another program's subclass",
              "0\nSECTION\n2\nENTITIES\n0\nLINE\n2\nA0\n100\nAcAYER\n5\n10\n330\n2\n100\n"
              "AcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nPIPES\n70\n0\n62\n5\n6\nContinuous\n"
              "0\nENDSEC\n0\nEOF\n"},
        // The same with the handle among the groups of the LINE's own
        // subclass, followed by an owner: written again after the handle the
        // writer gives the record, it read as another record's head.
        Found{"handle among a class's own groups",
              "0\nSECTION\n2\nENTITIES\n0\nLINE\n100\nAcDbLine\n10\n1.5\n20\n0\n5\n10\n330\n2\n0\nENDSEC\n0\nEOF\n"}),
    [](const ::testing::TestParamInfo<Found>& info) { return paramName(info.param.what); });

std::string fromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

class DwgFuzzFound : public DbFixture, public ::testing::WithParamInterface<Found> {};

TEST_P(DwgFuzzFound, ReadsBackWhatItWrites) {
    const std::string input = fromHex(GetParam().content);
    const size_t nul = input.find('\0', 1);
    ASSERT_NE(nul, std::string::npos);
    AcRxClass* cls = acrxFindClass(hostWiden(input.substr(1, nul - 1)).c_str());
    if (!cls && GetParam().module) {
        ASSERT_TRUE(loadModule(GetParam().module));
        cls = acrxFindClass(hostWiden(input.substr(1, nul - 1)).c_str());
    }
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<AcDbObject> obj(AcDbObject::cast(cls->create()));
    BinaryDwgFiler in(AcDb::kFileFiler, db());
    in.setBytes(input.data() + nul + 1, input.size() - nul - 1);
    if (obj->dwgInFields(&in) != Acad::eOk) return;  // refused: nothing to write
    BinaryDwgFiler out(AcDb::kFileFiler, db()), outAgain(AcDb::kFileFiler, db());
    ASSERT_EQ(obj->dwgOutFields(&out), Acad::eOk);
    std::unique_ptr<AcDbObject> again(AcDbObject::cast(cls->create()));
    out.rewind();
    ASSERT_EQ(again->dwgInFields(&out), Acad::eOk);
    ASSERT_EQ(again->dwgOutFields(&outAgain), Acad::eOk);
    EXPECT_EQ(outAgain.bytes(), out.bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DwgFuzzFound,
    ::testing::Values(
        // A circle's normal of -3e231 in x: its length overflowed, the normal
        // read as (-0, 0, 0) and came back as (0, 0, 1).
        Found{"circle normal too long to measure",
              "0041634462436972636c650014000000000000000014000000000000000003000000001400000000000000000f000000"
              "0007000100c01400000000000000000f000000000a000000000000f03f02000002ffff0c00000000000000000000000000"
              "00000000000000000000000e00000000000000f00000000000000000000000000000f03f0a000000000000f03f"},
        // The same with a light polyline's normal of (1.3e5, 5e171, -3e231).
        Found{"polyline normal too long to measure",
              "0041634462506f6c796c696e650014000000000000000014000000000000000003000000001400000000000000000f00"
              "00000007000100c01400000000000000000f000000000a000000000800f03f02000002ffff09000a0000000000000000"
              "0e0000000000000041634462426c6f636b546162000000f03f0300000000"},
        // An arc whose angles are tiny and negative: each rounded up to a
        // whole turn, which read back as 0.
        Found{"arc angles just below zero",
              "00416344624172630014000000000000000014000000000000000003000000001400000000000000000f000000000700"
              "0100c01400000000000000000f000000000a000000000000f03f02000002ffff0c000000000000000000000000000000"
              "0000000000000000000e00000000000000000000000000000000000000000000f03f0a000000000000f03f0a00000000"
              "000000000a00000000000094949494949494949494949494949494949494949494949494949494949494949494949494"
              "949494949494949494949494949494949494949494949494949494949494949494949494949494949494949494949494"
              "94949494949494949494949494949494940000"},
        // A circle whose normal, once made of unit length, moved in its last
        // bits each time it was read again.
        Found{"circle normal made unit twice",
              "0041634462436972636c650014000000000000000014000000000000000003000000001400000000000000000f000000"
              "0007000100c21400000000000000000f000000000a000000000000f03f02000002ffff0c000000000000000000000000"
              "0000000000000000000000000e0000000000000040400a000000000000720f504661630c3f0a000000f60000f03f"},
        // A pipe cut marker whose stream breaks off at its text: the text a
        // failed read hands out was not freed (the sanitizer build sees it).
        Found{"pipe cut marker cut short at its text",
              "00636c5370725069706543757400140172ffffffff014d14000000000000000003000000001400000000000000000f00"
              "00000007000100c01400000000000000000f000000000a000000000000f03f02000002ffff0701000000",
              L"Lutavex"}),
    [](const ::testing::TestParamInfo<Found>& info) { return paramName(info.param.what); });

}  // namespace
