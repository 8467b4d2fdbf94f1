// Drawing files on an unfriendly file system and from careless writers:
// saves through links or onto a full disk, OPEN of what is no file, values
// out of their enumeration's range, extended binary data through COPY, and
// drawings written and read under a locale with a decimal comma.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ed/sysvar.h"
#include "testing/commaLocale.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"
#include "win/safeFile.h"

namespace {

namespace fs = std::filesystem;

// Tests in this class build on the shared fixture's current drawing and scratch folder; the two
// helpers supply lines with known coordinates and a check for leftovers of a save.
class DxfSafeFile : public DbFixture {
protected:
    // The fractions 2.25, 1.5 and -0.125 are exact in binary, so coordinates read back can be
    // compared with ==, and they put a decimal point into the written file.
    AcDbObjectId addLine(double x) {
        return appendEntity(new AcDbLine(AcGePoint3d(x, 1.5, 0), AcGePoint3d(x + 2.25, -0.125, 0)));
    }
    // Looks only at names directly in the folder, not in its subfolders, and stops at the first
    // one that has the form of a save's temporary name.
    bool noTempFiles(const std::string& folder) {
        for (auto& e : fs::directory_iterator(folder))
            if (hostIsSaveTempName(e.path().filename().string())) return false;
        return true;
    }
};

TEST_F(DxfSafeFile, SaveNeverWritesThroughALinkAndAFailedSaveKeepsTheOldDrawing) {
    addLine(0);
    const std::string victim = scratchDir() + "/victim.txt";
    const std::string link = scratchDir() + "/plan.dxf";
    writeFileBytes(victim, "precious");
    // The link carries the name a user would save to. A save that followed it would overwrite the
    // victim, which is why the victim's bytes are compared as well as the status.
    fs::create_symlink(victim, link);
    std::wstring error;
    EXPECT_NE(dxfSaveDrawing(db(), hostWiden(link).c_str(), &error), Acad::eOk);
    EXPECT_NE(error.find(L"symbolic link"), std::wstring::npos) << hostNarrow(error);
    EXPECT_EQ(fileBytes(victim), "precious");

    // A disk that fills up while the drawing is written: the old file stays,
    // no temporary file is left, and the command says why.
    const std::string path = scratchDir() + "/keep.dxf";
    writeFileBytes(path, "old drawing");
    // Armed before the command runs, the fault makes the write step fail with ENOSPC, so a full
    // disk is tested without filling one.
    hostInjectSaveFault(HostSaveStep::Write, ENOSPC);
    hostPushInput(hostWiden(path));
    EXPECT_NE(hostRunCommand(L"SAVEAS"), RTNORM);
    EXPECT_EQ(fileBytes(path), "old drawing");
    EXPECT_TRUE(noTempFiles(scratchDir()));
    // This is the system's own text for ENOSPC, so the cause has to travel from the failed write
    // up to the command's transcript.
    EXPECT_NE(transcript().find(L"No space left on device"), std::wstring::npos) << hostNarrow(transcript());
}

TEST_F(DxfSafeFile, OpenReadsRegularFilesOnly) {
    AcDbObjectId line = addLine(0);
    AcDbDatabase* before = db();
    const std::string pipe = scratchDir() + "/pipe.dxf";
    // A plain blocking open of a pipe for reading waits for a writer. None exists here, so an OPEN
    // that did not guard against that would hang instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Both paths exist, so the refusal has to come from the kind of file and not from a missing
    // name.
    for (const std::string& p : {pipe, scratchDir()}) {
        std::wstring error;
        EXPECT_NE(hostOpenDrawing(hostWiden(p).c_str(), &error), Acad::eOk) << p;
        EXPECT_NE(error.find(L"not a regular file"), std::wstring::npos) << hostNarrow(error);
    }
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), before) << "the current drawing stays";
    EXPECT_TRUE(line.isValid());
}

// A drawing file cut short or written on by another program while it is
// read is not opened, and says so; the same file unchanged opens.
TEST_F(DxfSafeFile, AFileThatChangesWhileItIsReadIsNotOpened) {
    // Two hundred lines make the file far longer than 100 bytes, so the size minus 100 below
    // cannot wrap around and still leaves most of the drawing.
    for (int i = 0; i < 200; ++i) addLine(i);
    std::string content;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(db(), content, error), Acad::eOk) << hostNarrow(error);
    const std::string path = scratchDir() + "/changing.dxf";
    writeFileBytes(path, content);
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The file itself stays as it is; only the announced size varies. 100 bytes too many looks
    // like a file cut short, 100 too few like one written on, and the true size is the control
    // that must open.
    for (uint64_t announced : {content.size() + 100, content.size() - 100, uint64_t(content.size())}) {
        // All three passes share one descriptor and its offset, so each has to start again from
        // the first byte.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        DxfReadResult r;
        Acad::ErrorStatus es = dxfReadDrawingFile(fd, announced, r);
        if (announced == content.size()) {
            EXPECT_EQ(es, Acad::eOk) << hostNarrow(r.error);
            EXPECT_NE(r.db, nullptr);
        } else {
            EXPECT_NE(es, Acad::eOk);
            EXPECT_EQ(r.db, nullptr);
            EXPECT_NE(r.error.find(L"the file changed while it was read"), std::wstring::npos) << hostNarrow(r.error);
        }
        // The caller owns the database of a successful read. After a failure the pointer is null
        // and the delete does nothing.
        delete r.db;
    }
    ::close(fd);
}

// A drawing of the least a reader needs, with the given header and entity groups.
std::string drawing(const std::string& header, const std::string& entity) {
    // The entity groups land after the layer and before the AcDbLine marker, in the part common to
    // all entities, where a lineweight (370) belongs. An empty header still leaves a HEADER
    // section, only without variables.
    return "  0\nSECTION\n  2\nHEADER\n" + header + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\nA0\n"
           "100\nAcDbEntity\n  8\n0\n" + entity + "100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
}

// Gives a null id when model space cannot be opened or is empty. The iterator belongs to the
// caller, and deleting it is harmless if it was never made.
AcDbObjectId firstEntity(AcDbDatabase* d) {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(d->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    AcDbObjectId id;
    if (ms.openStatus() == Acad::eOk && ms->newIterator(it) == Acad::eOk && !it->done()) it->getEntityId(id);
    delete it;
    return id;
}

// The fallback kLnWt000 is expected by none of the cases below, so an entity that fails to open
// cannot pass for a match.
AcDb::LineWeight firstLineWeight(AcDbDatabase* d) {
    AcDbObjectPointer<AcDbEntity> e(firstEntity(d), AcDb::kForRead);
    return e.openStatus() == Acad::eOk ? e->lineWeight() : AcDb::kLnWt000;
}

TEST_F(DxfSafeFile, ValuesOutsideTheirRangeAreCheckedBeforeTheyBecomeEnumerations) {
    struct Case {
        const char* what;
        std::string header, entity;
        AcDb::LineWeight weight;
        AcDb::UnitsValue units;
        const wchar_t* warning;
    };
    // 211 is the highest lineweight. 7 lies within the numeric range but between two defined
    // weights, so a check of the bounds alone would let it through; it becomes ByLayer. -3 is
    // negative yet valid. Unit 127 falls back to millimeters, as does a header without $INSUNITS,
    // but only 127 is reported.
    const Case cases[] = {
        {"the widest lineweight", "  9\n$INSUNITS\n 70\n6\n", "370\n211\n", AcDb::kLnWt211, AcDb::kUnitsMeters,
         nullptr},
        {"no lineweight", "", "370\n7\n", AcDb::kLnWtByLayer, AcDb::kUnitsMillimeters, nullptr},
        {"no unit", "  9\n$INSUNITS\n 70\n127\n", "370\n-3\n", AcDb::kLnWtByLwDefault, AcDb::kUnitsMillimeters,
         L"$INSUNITS 127 is no unit"},
    };
    for (const Case& c : cases) {
        DxfReadResult r;
        ASSERT_EQ(dxfReadDrawing(drawing(c.header, c.entity), r), Acad::eOk) << c.what << ": " << hostNarrow(r.error);
        EXPECT_EQ(firstLineWeight(r.db), c.weight) << c.what;
        EXPECT_EQ(r.db->insunits(), c.units) << c.what;
        bool warned = false;
        // The null test comes first because find must not be given a null pointer. Without an
        // expected text warned stays false, whatever else the reader reported.
        for (const std::wstring& w : r.warnings) warned = warned || (c.warning && w.find(c.warning) != std::wstring::npos);
        EXPECT_EQ(warned, c.warning != nullptr) << c.what;
        delete r.db;
    }
    // The system variable refuses such a unit too.
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = 127;
    EXPECT_NE(acedSetVar(L"INSUNITS", &rb), RTNORM);
}

TEST_F(DxfSafeFile, CopyCarriesBinaryExtendedData) {
    AcDbObjectId line = addLine(0);
    acdbRegApp(L"ZARN_BIN");
    {
        // The write-open ends with this block. COPY has to open the same line afterwards, which an
        // entity still open for write would prevent.
        AcDbObjectPointer<AcDbEntity> e(line, AcDb::kForWrite);
        resbuf* xd = acutBuildList(1001, L"ZARN_BIN", 0);
        resbuf* bin = acutNewRb(1004);
        bin->resval.rbinary.clen = 3;
        bin->resval.rbinary.buf = static_cast<char*>(malloc(3));
        // The zero in the middle catches a copy that treats the chunk as a C string and stops
        // after one byte; 0xff is a byte that is negative where char is signed.
        memcpy(bin->resval.rbinary.buf, "\x01\x00\xff", 3);
        xd->rbnext = bin;
        ASSERT_EQ(e->setXData(xd), Acad::eOk);
        acutRelRb(xd);
    }
    // Picks the last entity, ends the selection with the empty answer, then gives the base point
    // and the second point.
    for (const wchar_t* answer : {L"L", L"", L"0,0", L"10,0"}) hostPushInput(answer);
    ASSERT_EQ(hostRunCommand(L"COPY"), RTNORM);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId copy;
    acdbGetObjectId(copy, last);
    // Had COPY added nothing, the last entity would still be the source line and the checks below
    // would pass on the original data.
    ASSERT_NE(copy, line);
    AcDbObjectPointer<AcDbEntity> e(copy, AcDb::kForRead);
    resbuf* xd = e->xData(L"ZARN_BIN");
    ASSERT_TRUE(xd && xd->rbnext);
    EXPECT_EQ(xd->rbnext->restype, 1004);
    ASSERT_EQ(xd->rbnext->resval.rbinary.clen, 3);
    EXPECT_EQ(std::string(xd->rbnext->resval.rbinary.buf, 3), std::string("\x01\x00\xff", 3));
    acutRelRb(xd);  // the sanitizers check that it is freed as it was allocated
}

TEST_F(DxfSafeFile, ADrawingIsTheSameUnderACommaLocale) {
    // 1e-7 is written with an exponent, so the file holds reals in both forms, with a point and
    // with an exponent.
    addLine(1e-7);
    std::string plain, comma;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(db(), plain, error), Acad::eOk) << hostNarrow(error);
    {
        // The first text was written before this locale took effect. Inside the block the writer
        // runs again and the reader gets the first text; a parser that obeyed the locale would
        // stop at the point and read 1.5 as 1.
        CommaLocale german;
        if (!german.active()) GTEST_SKIP() << "no German locale could be made on this machine";
        ASSERT_EQ(dxfWriteDrawing(db(), comma, error), Acad::eOk) << hostNarrow(error);
        DxfReadResult r;
        ASSERT_EQ(dxfReadDrawing(plain, r), Acad::eOk) << hostNarrow(r.error);
        {
            AcDbObjectPointer<AcDbLine> read(firstEntity(r.db), AcDb::kForRead);
            ASSERT_EQ(read.openStatus(), Acad::eOk);
            EXPECT_EQ(read->startPoint(), AcGePoint3d(1e-7, 1.5, 0)) << "read under the comma locale";
            EXPECT_EQ(read->endPoint().y, -0.125);
        }
        delete r.db;
    }
    EXPECT_EQ(comma, plain);
    // Equal texts alone would also result if both used commas, so the point itself is looked for.
    EXPECT_NE(plain.find("\n1.5\n"), std::string::npos);
}

}  // namespace
