// Drawings saved as DXF and opened again: dictionaries and xrecords of every
// value kind, tables, a custom entity and a custom object filed through their
// dxfOutFields/dxfInFields, extended data, records of classes that are not
// loaded, damaged files, and the drawing commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfRawRecord.h"
#include "db/dxfTagWriter.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ed/input.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

// A small part-like entity: a subclass marker, counted points, texts and
// reals, a version that newer writers raise, and an optional last item.
class DxfTestPart : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DxfTestPart);
    // The writer puts this number in group 70 and dxfInFields refuses a record with a larger one.
    // RecordsTheirClassRefusesAreKeptWithAWarning edits the text " 70\n2\n" to " 70\n3\n" to play
    // a newer writer, so raising the constant means changing that case too.
    static constexpr Adesk::Int16 kVersion = 2;

    std::wstring typeCode = L"XXX";
    std::vector<AcGePoint3d> points;
    std::vector<double> params;
    // The pair of "0" texts is also what dxfInFields puts back when a record ends right after its
    // version, so the two places must name the same default.
    std::vector<std::wstring> extras{L"0", L"0"};  // the optional last item

    // Writes the base class's groups first, then the subclass marker, then the fields in a fixed
    // order in which each list is preceded by its count. Several fields share the codes 90 and 1,
    // so only the position tells them apart, and dxfInFields must read in this very order. An
    // empty list is written as a count of 0 with no items.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        assertReadEnabled();
        Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
        if (es != Acad::eOk) return es;
        f->writeString(AcDb::kDxfSubclass, L"DxfTestPart");
        f->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(points.size()));
        for (const AcGePoint3d& p : points) f->writePoint3d(AcDb::kDxfXCoord, p);
        f->writeString(AcDb::kDxfText, typeCode.c_str());
        f->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(params.size()));
        for (double v : params) f->writeDouble(AcDb::kDxfReal, v);
        // The version stands before the extras, so a reader can refuse a newer record or find that
        // the last item is absent before it reads on.
        f->writeInt16(AcDb::kDxfInt16, kVersion);
        f->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(extras.size()));
        for (const std::wstring& s : extras) f->writeString(AcDb::kDxfText, s.c_str());
        // The single write calls are not checked one by one; the status of the filer at the end is
        // what the caller gets.
        return f->filerStatus();
    }

    // Reads group by group in the order of dxfOutFields and stops at the first group that does not
    // fit. The fields are filled as the reading goes, so after a failure the object is half filled
    // and its contents mean nothing; the reader then keeps the raw record or drops it.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        assertWriteEnabled();
        Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
        if (es != Acad::eOk) return f->filerStatus();
        // If the marker is missing but the filer has recorded no error, its status would still be
        // eOk and the record would pass as read. eBadDxfSequence covers that case; an error the
        // filer does have takes precedence.
        if (!f->atSubclassData(L"DxfTestPart")) return f->filerStatus() != Acad::eOk ? f->filerStatus() : Acad::eBadDxfSequence;
        // The loops below append, so without clearing, a second read into the same object would
        // add its points and reals to the old ones.
        points.clear();
        params.clear();
        resbuf rb;
        // Reads the next group into rb and tells whether it has the wanted code; the value stays
        // in rb for the caller. On a mismatch or a failed read it pushes the item back and sets an
        // error on the filer, so the callers below can simply return the filer's status. The
        // number in the message is the code that was wanted: a 91 where the point count belongs
        // gives "expected group code 90".
        auto expect = [&](int code) {
            if (f->readItem(&rb) == Acad::eOk && rb.restype == code) return true;
            f->pushBackItem();
            f->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
            return false;
        };
        if (!expect(90)) return f->filerStatus();
        // The count is copied into n at the start because the next expect call overwrites rb. With
        // "90 / 2" the loop asks for two groups of code 10; a count of zero or less reads no
        // points.
        for (Adesk::Int32 i = 0, n = rb.resval.rlong; i < n; ++i) {
            if (!expect(10)) return f->filerStatus();
            points.emplace_back(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        }
        if (!expect(1)) return f->filerStatus();
        typeCode = rb.resval.rstring;
        if (!expect(90)) return f->filerStatus();
        for (Adesk::Int32 i = 0, n = rb.resval.rlong; i < n; ++i) {
            if (!expect(40)) return f->filerStatus();
            params.push_back(rb.resval.rreal);
        }
        if (!expect(70)) return f->filerStatus();
        // This returns a status without setting an error on the filer, unlike the failures above.
        // The record is then kept raw and no warning is given, which the "newer version" case
        // relies on.
        if (rb.resval.rint > kVersion) return Acad::eMakeMeProxy;
        // The default must be in place before the test for the end of the record, so that a short
        // record gives the same extras whatever the object held before.
        extras.assign({L"0", L"0"});
        if (f->atEOF()) return f->filerStatus();  // written before the last item existed
        if (!expect(90)) return f->filerStatus();
        // A count is present, so the file decides: the default pair goes, and a count of 0 leaves
        // the list empty instead of leaving two "0" texts.
        extras.clear();
        for (Adesk::Int32 i = 0, n = rb.resval.rlong; i < n; ++i) {
            if (!expect(1)) return f->filerStatus();
            extras.push_back(rb.resval.rstring);
        }
        return f->filerStatus();
    }
};
// The record name, class name and application name given here come back as groups 1, 2 and 3 of
// the CLASS entry in a saved file, and 3071 as its group 90. A test below compares that entry as
// text, so a change here has to be made there as well.
ACRX_DXF_DEFINE_MEMBERS(DxfTestPart, AcDbEntity, 33, 125, 3071, DXFTESTPART, ZarnTestApp)

// A custom object kept in a dictionary.
class DxfTestSettings : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(DxfTestSettings);
    double scale = 50.0;
    std::wstring unit = L"mm";
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        assertReadEnabled();
        Acad::ErrorStatus es = AcDbObject::dxfOutFields(f);
        if (es != Acad::eOk) return es;
        f->writeString(AcDb::kDxfSubclass, L"DxfTestSettings");
        f->writeDouble(AcDb::kDxfReal, scale);
        f->writeString(AcDb::kDxfText, unit.c_str());
        return f->filerStatus();
    }
    // Unlike DxfTestPart this reads its groups in whatever order they come: a 40 sets the scale, a
    // 1 sets the unit, other codes are passed over. A group that is missing leaves the member as
    // it was, which is 50.0 or "mm" in a new object.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        assertWriteEnabled();
        Acad::ErrorStatus es = AcDbObject::dxfInFields(f);
        // A base class failure and a missing marker both end as eBadDxfSequence; the more exact
        // status of the base class is not passed on.
        if (es != Acad::eOk || !f->atSubclassData(L"DxfTestSettings")) return Acad::eBadDxfSequence;
        resbuf rb;
        // The loop ends when readItem returns something other than eOk, be it the end of the
        // record or an error. The status returned afterwards tells the two apart.
        while (f->readItem(&rb) == Acad::eOk) {
            if (rb.restype == 40) scale = rb.resval.rreal;
            if (rb.restype == 1) unit = rb.resval.rstring;
        }
        return f->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(DxfTestSettings, AcDbObject, 33, 0, 0, DXFTESTSETTINGS, ZarnTestApp)

namespace {

// The test classes enter the class table as a module's classes would.
struct RegisterTestClasses {
    // Runs during static initialisation through the global object below, so the classes are known
    // before a test reads a file. Both rxInit calls must come before acrxBuildClassHierarchy,
    // which ties the registered classes together.
    RegisterTestClasses() {
        DxfTestPart::rxInit();
        DxfTestSettings::rxInit();
        acrxBuildClassHierarchy();
    }
} g_registerTestClasses;

// Every value kind an xrecord holds, with the group code that carries it.
resbuf* everyKindChain(AcDbObjectId ref) {
    // The caller owns the returned chain and frees it with acutRelRb. The id passed in becomes the
    // target of the 340 group at the end, so it has to name an object that already has a handle.
    ads_point p = {1.5, -2.25, 1e-9};
    // The values sit at places where a text format can go wrong: blanks at both ends, an empty
    // text, a newline and a caret inside a text, a real as small as 1e-300, the lowest 16-bit and
    // the highest 32-bit integer. The argument list is variadic, so reals need their decimal
    // point, as in 6000.0, and the closing 0 ends the list.
    resbuf* chain = acutBuildList(1, L"Aussparung \u00e4\u00f6\u00fc", 1, L"  blanks kept  ", 1, L"", 40, 0.126,
                                  40, 6000.0, 40, -1e-300, 10, p, 70, -32768, 90, 2147483647, 290, 1, 300,
                                  L"line\nbreak ^caret", 1000, L"extended", 1071, -7, 0);
    // The 64-bit, binary and handle groups are filled by hand and hung on the end, so the walk
    // looks for the last node first.
    resbuf* last = chain;
    while (last->rbnext) last = last->rbnext;
    resbuf* big = acutNewRb(160);
    // The number needs more than 32 bits, so a step that cuts it to an Int32 on the way to the
    // file or back changes it and the comparison fails.
    big->resval.mnInt64 = -1234567890123LL;
    resbuf* bin = acutNewRb(310);
    bin->resval.rbinary.clen = 4;
    bin->resval.rbinary.buf = static_cast<char*>(malloc(4));
    // The first byte is zero, so the data must be copied and measured by the length 4; a function
    // that works on strings would stop at once.
    memcpy(bin->resval.rbinary.buf, "\x00\x7f\x80\xff", 4);
    resbuf* id = acutNewRb(340);
    acdbGetAdsName(id->resval.rlname, ref);
    last->rbnext = big;
    big->rbnext = bin;
    bin->rbnext = id;
    return chain;
}

// Turns a chain into one line such as "40=600;1='mm';", so whole chains can be compared with a
// string comparison and a failure prints readable text. A null chain gives an empty string.
std::wstring describe(const resbuf* rb) {
    std::wostringstream out;
    for (; rb; rb = rb->rbnext) {
        out << rb->restype << L"=";
        // The group code decides which member of the union is valid, so the kind has to be looked
        // up before the value is touched.
        switch (acutRbKind(rb->restype)) {
        case RbKind::Text: out << L"'" << rb->resval.rstring << L"'"; break;
        // Seventeen significant digits are enough to tell any two doubles apart, so equal text
        // means equal value: 600.0 prints as 600, but 0.1 as 0.10000000000000001.
        case RbKind::Real: out << hostFormat(L"%.17g", rb->resval.rreal); break;
        case RbKind::Point:
            out << hostFormat(L"%.17g,%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            break;
        case RbKind::Short: out << rb->resval.rint; break;
        case RbKind::Int32: out << rb->resval.rlong; break;
        case RbKind::Int64: out << rb->resval.mnInt64; break;
        case RbKind::Name: {
            // The reference is printed as a handle and not as an object id, since ids belong to
            // one open database while handles are kept through a save. A reference that was not
            // resolved shows as "#null" and so differs from the original.
            AcDbObjectId id;
            acdbGetObjectId(id, rb->resval.rlname);
            ACHAR hex[20] = L"null";
            if (!id.isNull()) id.handle().getIntoAsciiBuffer(hex, 20);
            out << L"#" << hex;
            break;
        }
        case RbKind::Binary:
            // The cast to unsigned char matters for bytes from 0x80 up. Where char is signed, 0x80
            // would otherwise be passed on as a negative int and print as ffffff80 and not as 80.
            for (int i = 0; i < rb->resval.rbinary.clen; ++i)
                out << hostFormat(L"%02x", static_cast<unsigned char>(rb->resval.rbinary.buf[i]));
            break;
        default: out << L"?";
        }
        out << L";";
    }
    return out.str();
}

// Gives the handle as the hexadecimal text that stands in the file, so tests can search the file
// for it. A null id gives an empty string.
std::wstring hexOf(AcDbObjectId id) {
    ACHAR hex[20] = L"";
    if (!id.isNull()) id.handle().getIntoAsciiBuffer(hex, 20);
    return hex;
}

// The drawing the round trips start from: ZRN_DICT with xrecords, a custom
// object, a layer with colour and linetype, a text style, a registered
// application, and a custom entity with extended data in model space.
struct SampleIds {
    // These ids belong to the database that buildSample filled. To find the same object in a
    // drawing that was opened from a file, the tests go by the handle of the id or by the path of
    // dictionary keys.
    AcDbObjectId zrnDict, parameters, everyKind, settings, part, layer;
};

// Fills a database step by step and closes each object when it is done, so that a later save finds
// none of them open for writing. The order matters where one object refers to another: the
// linetype comes before the layer, the layer and the application before the part. The checks are
// EXPECT and not ASSERT because an ASSERT may only stand in a function that returns void.
SampleIds buildSample(AcDbDatabase* db) {
    SampleIds ids;
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary* zrn = new AcDbDictionary();
    // The new dictionary gets its id here and stays open for writing, so its own entries can be
    // added although the parent is closed first.
    nod->setAt(L"ZRN_DICT", zrn, ids.zrnDict);
    nod->close();

    AcDbXrecord* params = new AcDbXrecord();
    zrn->setAt(L"ZRN_MRVPARAMETER", params, ids.parameters);
    resbuf* chain = acutBuildList(1, L"MRV", 40, 125.0, 40, 0.5, 1, L"C:\\ZARN\\DB", 0);
    EXPECT_EQ(params->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    params->close();

    AcDbXrecord* every = new AcDbXrecord();
    zrn->setAt(L"ZRN_EVERYKIND", every, ids.everyKind);
    // The reference goes to the xrecord made just above, which already has its id. Order also
    // counts for the keys: the first test expects the entries in the order in which they are set
    // here.
    chain = everyKindChain(ids.parameters);
    EXPECT_EQ(every->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    every->close();

    DxfTestSettings* settings = new DxfTestSettings();
    // Both values differ from the defaults of the class, so a reader that leaves the object
    // untouched is noticed.
    settings->scale = 100.0;
    settings->unit = L"cm";
    zrn->setAt(L"ZRN_DRAWING_SETUP", settings, ids.settings);
    settings->close();
    zrn->close();

    AcDbLinetypeTable* lts = nullptr;
    EXPECT_EQ(db->getLinetypeTable(lts, AcDb::kForWrite), Acad::eOk);
    AcDbLinetypeTableRecord* dashed = new AcDbLinetypeTableRecord();
    dashed->setName(L"DASHED");
    dashed->setComments(L"__ __ __");
    // The length is the sum of the parts without their signs: 0.5 drawn and 0.25 as a gap, where
    // the minus sign in dash 1 marks the gap.
    dashed->setPatternLength(0.75);
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 0.5);
    dashed->setDashLengthAt(1, -0.25);
    AcDbObjectId dashedId;
    EXPECT_EQ(lts->add(dashedId, dashed), Acad::eOk);
    dashed->close();
    lts->close();

    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    AcDbLayerTableRecord* rohr = new AcDbLayerTableRecord();
    rohr->setName(L"Rohr");
    AcCmColor green;
    green.setColorIndex(3);
    rohr->setColor(green);
    rohr->setLinetypeObjectId(dashedId);
    rohr->setIsLocked(true);
    EXPECT_EQ(layers->add(ids.layer, rohr), Acad::eOk);
    rohr->close();
    layers->close();

    AcDbTextStyleTable* styles = nullptr;
    EXPECT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    AcDbTextStyleTableRecord* iso = new AcDbTextStyleTableRecord();
    iso->setName(L"ZARN_ISO");
    iso->setFileName(L"isocp.shx");
    iso->setTextSize(2.5);
    // 0.8 has no exact binary form. The test compares it with EXPECT_EQ after the trip through
    // text, so the writer has to give enough digits to get the same double back.
    iso->setXScale(0.8);
    styles->add(iso);
    iso->close();
    styles->close();

    AcDbRegAppTable* apps = nullptr;
    EXPECT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
    AcDbRegAppTableRecord* qbx = new AcDbRegAppTableRecord();
    qbx->setName(L"QBX_TMP");
    apps->add(qbx);
    qbx->close();
    apps->close();

    DxfTestPart* part = new DxfTestPart();
    part->typeCode = L"XRC";
    part->points = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000.5, -2, 3.25)};
    // 0.1 and 1e-7 are not exact in binary either and are compared without a tolerance; 600.0
    // covers the plain case.
    part->params = {600.0, 0.1, 1e-7};
    part->extras = {L"A=1", L"B"};
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(ids.part, part), Acad::eOk);
    ms->close();
    // Layers are found by name in the entity's own database once it is in one.
    EXPECT_EQ(part->setLayer(L"Rohr"), Acad::eOk);
    ads_point gp = {1.0, 2.0, 3.0};
    // Extended data start with the 1001 group that names the application, here the one registered
    // above, and the 1002 braces have to balance. Several tests find and change this block by its
    // text in the file, so a change here reaches them.
    resbuf* xd = acutBuildList(1001, L"QBX_TMP", 1002, L"{", 1000, L"mrv", 1040, 600.0, 1011, gp, 1002, L"}", 0);
    EXPECT_EQ(part->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    EXPECT_EQ(part->createExtensionDictionary(), Acad::eOk);
    // The id is fetched while the part is still open; the dictionary itself is opened after the
    // part is closed.
    AcDbObjectId extId = part->extensionDictionary();
    part->close();
    AcDbObjectPointer<AcDbDictionary> ext(extId, AcDb::kForWrite);
    EXPECT_EQ(ext.openStatus(), Acad::eOk);
    // The EXPECT above reports a failure but goes on, so this test keeps the pointer from being
    // used when nothing was opened.
    if (ext.openStatus() == Acad::eOk) {
        AcDbXrecord* note = new AcDbXrecord();
        AcDbObjectId noteId;
        ext->setAt(L"ZRN_NOTE", note, noteId);
        resbuf* text = acutBuildList(1, L"note of the part", 0);
        note->setFromRbChain(*text);
        acutRelRb(text);
        note->close();
    }
    return ids;
}

// An id that cannot be opened gives "(not open)" and no crash, so a comparison with the text of a
// real chain fails with a message that shows why.
std::wstring xrecordText(AcDbObjectId id) {
    AcDbObjectPointer<AcDbXrecord> x(id, AcDb::kForRead);
    if (x.openStatus() != Acad::eOk) return L"(not open)";
    resbuf* chain = nullptr;
    x->rbChain(&chain);
    std::wstring s = describe(chain);
    acutRelRb(chain);
    return s;
}

// Walks from the named objects dictionary down one key at a time. A key that is missing, or a step
// that is not a dictionary although more keys follow, gives a null id; an empty path gives the
// root dictionary. Each dictionary is closed again at the end of its round by the pointer's
// destructor.
AcDbObjectId entryOf(AcDbDatabase* db, const std::vector<std::wstring>& path) {
    AcDbObjectId id = db->namedObjectsDictionaryId();
    for (const std::wstring& key : path) {
        AcDbObjectPointer<AcDbDictionary> d(id, AcDb::kForRead);
        if (d.openStatus() != Acad::eOk) return AcDbObjectId();
        AcDbObjectId next;
        if (d->getAt(key.c_str(), next) != Acad::eOk) return AcDbObjectId();
        id = next;
    }
    return id;
}

// Writes the drawing to a string and not to a disk file, which lets the tests cut and edit it. A
// failure is reported with the writer's message and the test goes on with whatever was written.
std::string save(AcDbDatabase* db) {
    std::string content;
    std::wstring error;
    EXPECT_EQ(dxfWriteDrawing(db, content, error), Acad::eOk) << hostNarrow(error);
    return content;
}

// The caller owns the database and deletes it. The pointer in result stays as it was after that,
// so it must not be used once the database is gone.
AcDbDatabase* load(const std::string& content, DxfReadResult& result) {
    EXPECT_EQ(dxfReadDrawing(content, result), Acad::eOk) << hostNarrow(result.error);
    return result.db;
}

// The lines of the record that starts with "  0\n<type>\n" and has the handle.
std::string recordText(const std::string& file, const std::string& type, const std::string& handle) {
    size_t pos = 0;
    for (;;) {
        pos = file.find("  0\n" + type + "\n", pos);
        if (pos == std::string::npos) return std::string();
        // The search starts behind the record's own "  0" line and finds the next one. The piece
        // taken runs to end + 1, so it includes the newline of its last value and can be compared
        // with, or put back into, a file as whole lines.
        size_t end = file.find("\n  0\n", pos + 4);
        std::string rec = file.substr(pos, end == std::string::npos ? std::string::npos : end + 1 - pos);
        // The newlines on both sides make the handle match as a whole line, so 1F is not found in
        // a record with the handle 11F.
        if (rec.find("\n  5\n" + handle + "\n") != std::string::npos) return rec;
        // Moves past the marker just looked at; without it the next search would find the same
        // record for ever.
        pos += 4;
    }
}

// Every warning, one a line.
std::wstring allOf(const std::vector<std::wstring>& warnings) {
    std::wstring out;
    for (const std::wstring& w : warnings) out += w + L"\n";
    return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The position jumps over the text just put in, so a replacement that contains the searched
    // text is not replaced again without end. The searched text must not be empty, as an empty one
    // is found at each position.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

class DxfDrawingTest : public HostFixture {
protected:
    void SetUp() override {
        // The host has to be set up before a database is made, and TearDown goes the other way:
        // the database is deleted first, then the host is taken down.
        HostFixture::SetUp();
        // The argument asks for a default drawing, which holds the symbol tables and the model
        // space that buildSample opens.
        db = new AcDbDatabase(true);
        ids = buildSample(db);
    }
    void TearDown() override {
        delete db;
        HostFixture::TearDown();
    }
    AcDbDatabase* db = nullptr;
    SampleIds ids;
};

}  // namespace

TEST_F(DxfDrawingTest, ASavedDrawingOpensAgainWithNothingLost) {
    std::string first = save(db);
    DxfReadResult result;
    AcDbDatabase* back = load(first, result);
    // This has to be an ASSERT: the rest of the test uses the database and would crash on a null
    // pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(result.warnings.empty()) << hostNarrow(result.warnings.empty() ? L"" : result.warnings[0]);

    // Dictionaries and xrecords: same keys, same chains, same handles.
    AcDbObjectId params = entryOf(back, {L"ZRN_DICT", L"ZRN_MRVPARAMETER"});
    AcDbObjectId every = entryOf(back, {L"ZRN_DICT", L"ZRN_EVERYKIND"});
    ASSERT_FALSE(params.isNull());
    ASSERT_FALSE(every.isNull());
    EXPECT_EQ(hexOf(params), hexOf(ids.parameters));
    EXPECT_EQ(xrecordText(params), xrecordText(ids.parameters));
    EXPECT_EQ(xrecordText(every), xrecordText(ids.everyKind));
    // The reference must lead to the object with the same handle in the new database. Had the
    // reader left it open, the text would hold "340=#null".
    EXPECT_NE(xrecordText(every).find(L"340=#" + hexOf(ids.parameters)), std::wstring::npos);
    AcDbObjectPointer<AcDbDictionary> zrn(entryOf(back, {L"ZRN_DICT"}), AcDb::kForRead);
    ASSERT_EQ(zrn.openStatus(), Acad::eOk);
    std::vector<std::wstring> keys;
    for (int i = 0; i < zrn->hostEntryCount(); ++i) keys.push_back(zrn->hostKeyAt(i));
    // The keys are compared as an ordered list, so a dictionary that sorts its entries would fail
    // here even with nothing lost.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"ZRN_MRVPARAMETER", L"ZRN_EVERYKIND", L"ZRN_DRAWING_SETUP"}));
    zrn.close();

    // The custom object, made by its class and read by its dxfInFields.
    AcDbObjectPointer<DxfTestSettings> settings(entryOf(back, {L"ZRN_DICT", L"ZRN_DRAWING_SETUP"}), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->scale, 100.0);
    EXPECT_EQ(settings->unit, L"cm");
    EXPECT_EQ(settings->ownerId(), entryOf(back, {L"ZRN_DICT"}));
    settings.close();

    // Tables.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(back->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* rohr = nullptr;
    ASSERT_EQ(layers->getAt(L"Rohr", rohr, AcDb::kForRead), Acad::eOk);
    layers->close();
    EXPECT_EQ(rohr->color().colorIndex(), 3);
    EXPECT_TRUE(rohr->isLocked());
    AcDbObjectPointer<AcDbLinetypeTableRecord> dashed(rohr->linetypeObjectId(), AcDb::kForRead);
    rohr->close();
    ASSERT_EQ(dashed.openStatus(), Acad::eOk);
    EXPECT_STREQ(dashed->name(), L"DASHED");
    EXPECT_EQ(dashed->numDashes(), 2);
    EXPECT_EQ(dashed->dashLengthAt(1), -0.25);
    dashed.close();
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(back->getTextStyleTable(styles, AcDb::kForRead), Acad::eOk);
    AcDbTextStyleTableRecord* iso = nullptr;
    ASSERT_EQ(styles->getAt(L"ZARN_ISO", iso, AcDb::kForRead), Acad::eOk);
    styles->close();
    const ACHAR* font = nullptr;
    iso->fileName(font);
    EXPECT_STREQ(font, L"isocp.shx");
    EXPECT_EQ(iso->xScale(), 0.8);
    iso->close();

    // The custom entity: in model space, on its layer, its fields and extended data.
    AcDbObjectPointer<AcDbBlockTableRecord> ms(back->modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(ms.openStatus(), Acad::eOk);
    ASSERT_EQ(ms->hostEntityCount(), 1);
    AcDbObjectId partId = ms->hostEntityAt(0);
    ms.close();
    EXPECT_EQ(hexOf(partId), hexOf(ids.part));
    AcDbObjectPointer<DxfTestPart> part(partId, AcDb::kForRead);
    ASSERT_EQ(part.openStatus(), Acad::eOk);
    EXPECT_EQ(part->typeCode, L"XRC");
    ASSERT_EQ(part->points.size(), 2u);
    EXPECT_EQ(part->points[1].x, 1000.5);
    EXPECT_EQ(part->points[1].z, 3.25);
    EXPECT_EQ(part->params, (std::vector<double>{600.0, 0.1, 1e-7}));
    EXPECT_EQ(part->extras, (std::vector<std::wstring>{L"A=1", L"B"}));
    EXPECT_STREQ(part->layer(), L"Rohr");
    resbuf* xd = part->xData(L"QBX_TMP");
    // The 0 that closes acutBuildList is no group of its own, so the text ends with the closing
    // brace. The real 600.0 and the point print without decimals because %.17g drops trailing
    // zeros.
    EXPECT_EQ(describe(xd), L"1001='QBX_TMP';1002='{';1000='mrv';1040=600;1011=1,2,3;1002='}';");
    acutRelRb(xd);
    // Its extension dictionary, with what it holds.
    AcDbObjectId extId = part->extensionDictionary();
    part.close();
    AcDbObjectPointer<AcDbDictionary> ext(extId, AcDb::kForRead);
    ASSERT_EQ(ext.openStatus(), Acad::eOk);
    EXPECT_EQ(ext->ownerId(), partId);
    AcDbObjectId noteId;
    ASSERT_EQ(ext->getAt(L"ZRN_NOTE", noteId), Acad::eOk);
    ext.close();
    EXPECT_EQ(xrecordText(noteId), L"1='note of the part';");

    // Saving the opened drawing gives the same file.
    EXPECT_EQ(save(back), first);
    // All objects of this drawing have been closed by hand above. A smart pointer left open would
    // close its object at the end of the test, after the database is gone.
    delete back;
}

TEST_F(DxfDrawingTest, TheFileHasTheSectionsAndClassesAStandardReaderExpects) {
    std::string file = save(db);
    const char* inOrder[] = {"  0\nSECTION\n  2\nHEADER\n", "  9\n$ACADVER\n  1\nAC1032\n", "  9\n$HANDSEED\n",
                             "  2\nCLASSES\n", "  2\nTABLES\n", "  2\nVPORT\n", "  2\nLTYPE\n", "  2\nLAYER\n",
                             "  2\nSTYLE\n", "  2\nVIEW\n", "  2\nUCS\n", "  2\nAPPID\n", "  2\nDIMSTYLE\n",
                             "  2\nBLOCK_RECORD\n", "  2\nBLOCKS\n", "  2\n*Model_Space\n", "  2\nENTITIES\n",
                             "  0\nDXFTESTPART\n", "  2\nOBJECTS\n", "  0\nDICTIONARY\n", "  0\nEOF\n"};
    size_t pos = 0;
    // Each search starts where the last marker was found, so the list checks the order and not
    // just the presence. When a marker is missing the position stays, and the rest of the list is
    // still checked.
    for (const char* marker : inOrder) {
        size_t at = file.find(marker, pos);
        EXPECT_NE(at, std::string::npos) << marker;
        if (at != std::string::npos) pos = at;
    }
    // Each custom class once, with its names, proxy flags, count and kind.
    EXPECT_NE(file.find("  0\nCLASS\n  1\nDXFTESTPART\n  2\nDxfTestPart\n  3\nZarnTestApp\n 90\n3071\n 91\n1\n"
                        "280\n0\n281\n1\n"),
              std::string::npos);
    EXPECT_NE(file.find("  0\nCLASS\n  1\nDXFTESTSETTINGS\n  2\nDxfTestSettings\n"), std::string::npos);
    // The handle seed lies above every handle in the file.
    size_t seedAt = file.find("$HANDSEED\n  5\n") + 14;
    // The 14 characters skipped above are "$HANDSEED\n" with ten and "  5\n" with four. Handles
    // are hexadecimal, hence the base 16.
    uint64_t seed = std::stoull(file.substr(seedAt, file.find('\n', seedAt) - seedAt), nullptr, 16);
    for (size_t p = file.find("\n  5\n"); p != std::string::npos; p = file.find("\n  5\n", p + 1)) {
        size_t v = p + 5;
        // The seed stands in a group 5 too. It would be compared with itself and fail the strict
        // test, so the nine characters before the group are checked for its name.
        if (file.compare(p - 9, 9, "$HANDSEED") == 0) continue;
        EXPECT_LT(std::stoull(file.substr(v, file.find('\n', v) - v), nullptr, 16), seed);
    }
    // The named-object dictionary is the first object and owns ZRN_DICT.
    size_t objects = file.find("  2\nOBJECTS\n");
    // The first record behind the section name must start at the same place as the root dictionary
    // with its handle.
    EXPECT_EQ(file.find("  0\n", objects + 1), file.find("  0\nDICTIONARY\n  5\n" + hostNarrow(hexOf(db->namedObjectsDictionaryId())), objects));
    // It tells readers it has no owner (330 0); a file that says so as ezdxf
    // does ("330 None") opens as well.
    std::string root = "  0\nDICTIONARY\n  5\n" + hostNarrow(hexOf(db->namedObjectsDictionaryId())) + "\n330\n";
    EXPECT_NE(file.find(root + "0\n", objects), std::string::npos);
    {
        std::string foreign = file;
        // The length is that of root plus the two characters "0\n", so the owner's value line is
        // replaced as a whole.
        foreign.replace(foreign.find(root + "0\n", objects), root.size() + 2, root + "None\n");
        DxfReadResult result;
        ASSERT_EQ(dxfReadDrawing(foreign, result), Acad::eOk) << hostNarrow(result.error);
        // The odd owner is understood as no owner and is written back as 0, so the file equals the
        // one from before the edit.
        EXPECT_EQ(save(result.db), file);
        delete result.db;
    }
    std::string zrn = recordText(file, "DICTIONARY", hostNarrow(hexOf(ids.zrnDict)));
    EXPECT_NE(zrn.find("330\n" + hostNarrow(hexOf(db->namedObjectsDictionaryId())) + "\n"), std::string::npos);
    EXPECT_NE(zrn.find("  3\nZRN_MRVPARAMETER\n350\n" + hostNarrow(hexOf(ids.parameters)) + "\n"), std::string::npos);
    // Entries of dictionaries name their owner as a reactor too; the part its extension dictionary.
    std::string params = recordText(file, "XRECORD", hostNarrow(hexOf(ids.parameters)));
    // The text fixes the order inside the record as well: the handle, then the reactor group in
    // its 102 brackets, then the owner in its own 330.
    EXPECT_NE(params.find("  5\n" + hostNarrow(hexOf(ids.parameters)) + "\n102\n{ACAD_REACTORS\n330\n" +
                          hostNarrow(hexOf(ids.zrnDict)) + "\n102\n}\n330\n" + hostNarrow(hexOf(ids.zrnDict)) + "\n"),
              std::string::npos) << params;
    AcDbObjectPointer<DxfTestPart> part(ids.part, AcDb::kForRead);
    std::string ext = hostNarrow(hexOf(part->extensionDictionary()));
    part.close();
    EXPECT_NE(recordText(file, "DXFTESTPART", hostNarrow(hexOf(ids.part))).find("102\n{ACAD_XDICTIONARY\n360\n" + ext + "\n102\n}\n"),
              std::string::npos);
}

TEST_F(DxfDrawingTest, RecordsOfClassesNotLoadedAreKeptAndWrittenBackUnchanged) {
    std::string file = save(db);
    // The same drawing as a session without the module sees it.
    std::string foreign = file;
    // Just the class name in group 2 of the CLASS entry is changed. The record type and the 100
    // marker stay, so the records themselves remain byte for byte as saved while their class can
    // no longer be found.
    replaceAll(foreign, "  2\nDxfTestPart\n", "  2\nDxfTestPartNotLoaded\n");
    replaceAll(foreign, "  2\nDxfTestSettings\n", "  2\nDxfTestSettingsNotLoaded\n");
    DxfReadResult result;
    AcDbDatabase* back = load(foreign, result);
    ASSERT_NE(back, nullptr);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, entryOf(back, {L"ZRN_DICT", L"ZRN_DRAWING_SETUP"}), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(DxfRawObject::cast(obj), nullptr);
    obj->close();
    AcDbObjectPointer<AcDbBlockTableRecord> ms(back->modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(ms->hostEntityCount(), 1);
    AcDbObjectId partId = ms->hostEntityAt(0);
    ms.close();
    ASSERT_EQ(acdbOpenAcDbObject(obj, partId, AcDb::kForRead), Acad::eOk);
    ASSERT_NE(DxfRawEntity::cast(obj), nullptr);
    // A copy (through the copy filer) carries the kept record too.
    AcDbObject* copy = AcDbObject::cast(obj->clone());
    ASSERT_NE(DxfRawEntity::cast(copy), nullptr);
    // Both references point into objects: kept into obj, copied into copy. They are valid no
    // longer than these, so the comparisons come before the delete, and kept is written to the
    // filer before obj is closed.
    const DxfRawData& kept = DxfRawEntity::cast(obj)->raw();
    const DxfRawData& copied = DxfRawEntity::cast(copy)->raw();
    EXPECT_EQ(copied.type, kept.type);
    ASSERT_EQ(copied.tags.size(), kept.tags.size());
    for (size_t i = 0; i < kept.tags.size(); ++i) {
        EXPECT_EQ(copied.tags[i].code, kept.tags[i].code);
        EXPECT_EQ(copied.tags[i].text, kept.tags[i].text);
        EXPECT_EQ(copied.tags[i].real, kept.tags[i].real);
        EXPECT_EQ(copied.tags[i].handle, kept.tags[i].handle);
    }
    EXPECT_EQ(copied.classInfo.className, L"DxfTestPartNotLoaded");
    // The copy was never added to a database, so nobody else owns it.
    delete copy;
    // A damaged copy stream (a tag count beyond what it holds) is refused, not trusted.
    BinaryDwgFiler out(AcDb::kCopyFiler, back);
    kept.dwgOut(&out);
    std::vector<unsigned char> bytes = out.bytes();
    obj->close();
    // One cut falls in the middle, the other takes a single byte from the end. In both cases the
    // read must fail and leave the tag list empty, so that no half-read record can be used by
    // mistake.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 1}) {
        BinaryDwgFiler in(AcDb::kCopyFiler, back);
        in.setBytes(bytes.data(), cut);
        DxfRawData read;
        EXPECT_NE(read.dwgIn(&in), Acad::eOk);
        EXPECT_TRUE(read.tags.empty());
    }

    std::string again = save(back);
    delete back;

    // Extended data the drawing cannot take (a group that is none of theirs)
    // stay with a kept record, as read; damaged ones (a point without its y,
    // which other programs refuse) are dropped with a word.
    std::string refused = foreign;
    // Group 1 is no group of extended data. The class is not loaded here, so the record is a raw
    // one and can hold such a group as it stands.
    replaceAll(refused, "1000\nmrv\n", "  1\nmrv\n");
    back = load(refused, result);
    ASSERT_NE(back, nullptr);
    std::string keptRecord = recordText(save(back), "DXFTESTPART", hostNarrow(hexOf(ids.part)));
    delete back;
    EXPECT_NE(keptRecord.find("1001\nQBX_TMP\n1002\n{\n  1\nmrv\n1040\n600.0\n1011\n1.0\n1021\n2.0\n"),
              std::string::npos) << keptRecord;
    std::string damaged = foreign;
    // The 1021 that carries the y of the point becomes a 1000, which leaves 1011 alone.
    replaceAll(damaged, "1011\n1.0\n1021\n2.0\n", "1011\n1.0\n1000\n2.0\n");
    back = load(damaged, result);
    ASSERT_NE(back, nullptr);
    keptRecord = recordText(save(back), "DXFTESTPART", hostNarrow(hexOf(ids.part)));
    delete back;
    // Losing the extended data must not cost the entity: its record is still in the file, without
    // the QBX_TMP part.
    EXPECT_FALSE(keptRecord.empty());
    EXPECT_EQ(keptRecord.find("1001\nQBX_TMP\n"), std::string::npos) << keptRecord;
    EXPECT_NE(allOf(result.warnings).find(L"damaged extended data are dropped"), std::wstring::npos);

    for (const auto& rec : {std::make_pair(std::string("DXFTESTPART"), ids.part),
                            std::make_pair(std::string("DXFTESTSETTINGS"), ids.settings)}) {
        std::string before = recordText(file, rec.first, hostNarrow(hexOf(rec.second)));
        EXPECT_FALSE(before.empty());
        // The text in before was written by the class itself, the other by the raw record, so the
        // two ways of writing must agree to the byte.
        EXPECT_EQ(recordText(again, rec.first, hostNarrow(hexOf(rec.second))), before);
    }
    // The class entries stay, marked as classes that were not loaded.
    EXPECT_NE(again.find("  1\nDXFTESTPART\n  2\nDxfTestPartNotLoaded\n  3\nZarnTestApp\n 90\n3071\n 91\n1\n280\n1\n281\n1\n"),
              std::string::npos);

    // A session with the module reads the kept records as its objects again.
    replaceAll(again, "NotLoaded\n", "\n");
    back = load(again, result);
    ASSERT_NE(back, nullptr);
    AcDbObjectPointer<DxfTestPart> part;
    AcDbObjectId id;
    // The lookup goes by handle because the id in ids belongs to another database. The false says
    // that no new object is to be made for a handle that is not found.
    ASSERT_EQ(back->getAcDbObjectId(id, false, ids.part.handle()), Acad::eOk);
    ASSERT_EQ(part.open(id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(part->typeCode, L"XRC");
    EXPECT_EQ(part->extras, (std::vector<std::wstring>{L"A=1", L"B"}));
    part.close();
    delete back;
}

TEST_F(DxfDrawingTest, AKeptEntityOfModelSpaceStaysThereThoughItsRecordSaysPaperSpace) {
    // Older files list model space as a block; an entity there keeps its
    // place whatever its group 67 says, in this save and the next.
    const std::string file =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\n$MODEL_SPACE\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
        "  0\nZRN_WIDGET\n  5\n40\n  8\n0\n 67\n1\n 40\n2.5\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
    std::string text = file;
    // The first round reads the hand-written old file, the second reads what the first one saved,
    // where model space is listed the way this writer does it.
    for (int round = 0; round < 2; ++round) {
        DxfReadResult result;
        AcDbDatabase* back = load(text, result);
        ASSERT_NE(back, nullptr) << round;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> ms(back->modelSpaceId(), AcDb::kForRead);
            ASSERT_EQ(ms.openStatus(), Acad::eOk);
            EXPECT_EQ(ms->hostEntityCount(), 1) << round;
        }
        text = save(back);
        delete back;
        // The group that claims paper space is gone after the save, while the group 40 of the
        // unknown entity is still there as it was read.
        EXPECT_EQ(recordText(text, "ZRN_WIDGET", "40").find(" 67\n1\n"), std::string::npos) << text;
        EXPECT_NE(recordText(text, "ZRN_WIDGET", "40").find(" 40\n2.5\n"), std::string::npos) << text;
    }
}

TEST_F(DxfDrawingTest, RecordsTheirClassRefusesAreKeptWithAWarning) {
    std::string file = save(db);
    std::string partRec = recordText(file, "DXFTESTPART", hostNarrow(hexOf(ids.part)));
    ASSERT_FALSE(partRec.empty());
    struct Case {
        const char* name;
        std::string from, to;
        const wchar_t* warning;  // null: kept as a proxy without a message
        bool dropped = false;    // no program could read it back as it was read
    };
    // Each case changes one spot of the part's record so that another exit of
    // DxfTestPart::dxfInFields is taken: the version check, the count of the points, the second
    // point, and the test for the marker. The point is the one case where the record cannot be
    // kept.
    const Case cases[] = {
        {"newer version", " 70\n2\n", " 70\n3\n", nullptr},
        {"missing count", "100\nDxfTestPart\n 90\n2\n", "100\nDxfTestPart\n 91\n2\n", L"expected group code 90"},
        {"point cut short", "1000.5\n 20\n-2.0\n", "1000.5\n 21\n-2.0\n", L"expected group code", true},
        {"no subclass marker", "100\nDxfTestPart\n", "100\nSomethingElse\n", L"could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rec = partRec;
        ASSERT_NE(rec.find(c.from), std::string::npos);
        rec.replace(rec.find(c.from), c.from.size(), c.to);
        std::string damaged = file;
        damaged.replace(damaged.find(partRec), partRec.size(), rec);
        DxfReadResult result;
        AcDbDatabase* back = load(damaged, result);
        ASSERT_NE(back, nullptr);
        if (c.warning) {
            // Exactly one warning is wanted, so a record that is refused must not set off further
            // messages.
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_NE(result.warnings[0].find(c.warning), std::wstring::npos) << hostNarrow(result.warnings[0]);
            EXPECT_EQ(result.warnings[0].rfind(L"line ", 0), 0u);
        } else {
            EXPECT_TRUE(result.warnings.empty());
        }
        AcDbObjectId id;
        if (c.dropped) {
            // A point without its y: the warning says so, and the save lacks it.
            EXPECT_NE(result.warnings[0].find(L"it is dropped, as its group 10"), std::wstring::npos);
            EXPECT_EQ(recordText(save(back), "DXFTESTPART", hostNarrow(hexOf(ids.part))), "");
            delete back;
            continue;
        }
        ASSERT_EQ(back->getAcDbObjectId(id, false, ids.part.handle()), Acad::eOk);
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
        EXPECT_NE(DxfRawEntity::cast(obj), nullptr);
        obj->close();
        // Nothing of the record is lost: saving writes it back as it was read.
        EXPECT_EQ(recordText(save(back), "DXFTESTPART", hostNarrow(hexOf(ids.part))), rec);
        delete back;
    }
}

TEST_F(DxfDrawingTest, DamagedFilesAreNotOpenedAndSayWhere) {
    std::string file = save(db);
    size_t entities = file.find("  2\nENTITIES\n");
    struct Case {
        const char* name;
        std::string content;
        const wchar_t* message;
    };
    // The offsets count from "  2\nENTITIES\n", which has 13 characters. Plus 4 cuts behind the
    // code line, so its value is missing; plus 13 cuts behind the name, so the section has no end.
    // The case with a null message is the one that must open.
    const Case cases[] = {
        {"empty file", "", nullptr},
        {"cut in a value", file.substr(0, entities + 4), L"missing value line"},
        {"cut after a record", file.substr(0, entities + 13), L"section ENTITIES does not end"},
        {"code that is no number", file.substr(0, entities) + "  X\nENTITIES\n" + file.substr(entities + 13),
         L"group code is not a number"},
        {"binary bytes", file.substr(0, entities) + "  2\nENT\x01TIES\n" + file.substr(entities + 13), L"binary byte"},
        {"no SECTION", "  0\nLINE\n  5\n1\n", L"expected a SECTION"},
        {"section without name", "  0\nSECTION\n  0\nENDSEC\n", L"a SECTION without its name"},
        {"group before any record", "  0\nSECTION\n  2\nOBJECTS\n  5\n1F\n  0\nENDSEC\n", L"outside any record"},
        {"bad real in a record", file.substr(0, entities) + "  2\nENTITIES\n  0\nDXFTESTPART\n 40\nx\n", L"not a number"},
        {"bad real in a record of a sound file",
         file.substr(0, entities) + "  2\nENTITIES\n  0\nDXFTESTPART\n 40\nx\n" + file.substr(entities + 13),
         L"not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfReadResult result;
        Acad::ErrorStatus es = dxfReadDrawing(c.content, result);
        if (!c.message) {
            // An empty file is an empty drawing: what a new drawing holds.
            EXPECT_EQ(es, Acad::eOk);
            delete result.db;
            continue;
        }
        EXPECT_NE(es, Acad::eOk);
        // When a read fails no database is handed out, so there is nothing for the caller to
        // delete.
        EXPECT_EQ(result.db, nullptr);
        EXPECT_NE(result.error.find(c.message), std::wstring::npos) << hostNarrow(result.error);
        EXPECT_EQ(result.error.rfind(L"line ", 0), 0u) << hostNarrow(result.error);
        if (std::string(c.name).rfind("bad real", 0) == 0) {
            // The line of the value, counted from the top of the file.
            int line = static_cast<int>(std::count(c.content.begin(), c.content.begin() + static_cast<std::ptrdiff_t>(entities), '\n')) + 6;
            EXPECT_EQ(result.error.rfind(hostFormat(L"line %d:", line), 0), 0u) << hostNarrow(result.error);
        }
    }
}

namespace {
// Hears that a drawing was read, and looks at it as a module would: it
// changes its first entity, as the graphic module rebuilds its parts.
struct ReadWatcher : AcEditorReactor {
    int heard = 0;
    bool wasWorking = false;
    std::wstring partType;
    // Notes what a module would see at this moment: how often it is called, whether the new
    // drawing is already the working one, and the type of the first part. If there is no part to
    // open it returns early, partType stays empty, and the test fails on that.
    void dxfInComplete(AcDbDatabase* dwg) override {
        ++heard;
        wasWorking = acdbHostApplicationServices()->workingDatabase() == dwg;
        AcDbObjectPointer<AcDbBlockTableRecord> ms(dwg->modelSpaceId(), AcDb::kForRead);
        if (ms.openStatus() != Acad::eOk || ms->hostEntityCount() == 0) return;
        AcDbObjectPointer<DxfTestPart> part(ms->hostEntityAt(0), AcDb::kForWrite);
        if (part.openStatus() != Acad::eOk) return;
        partType = part->typeCode;
        // Comes before the change, as for any member change, so that the object is marked as
        // modified and the undo recording gets its chance; the test later expects that no undo
        // group is left from it.
        part->assertWriteEnabled();
        part->params.push_back(1.0);
    }
};
}  // namespace

TEST_F(DxfDrawingTest, CommandsSaveAndOpenThroughThePathMappingAndTellTheReactors) {
    std::string dir = scratchDir();
    AcDbDatabase* current = hostNewDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(current);
    buildSample(current);

    // SAVEAS with a name without extension writes the DXF file of that name.
    std::wstring base = hostWiden(dir) + L"\\Zeichnung";
    // The scratch path has forward slashes. Turning them round gives the command a path in Windows
    // form, while the test reads the file back through the host's own path.
    for (wchar_t& ch : base)
        if (ch == L'/') ch = L'\\';
    // Answers are queued before the command runs, since the command takes them when it prompts.
    hostPushInput(base);
    EXPECT_EQ(hostRunCommand(L"SAVEAS"), RTNORM);
    std::ifstream in(dir + "/Zeichnung.dxf");
    ASSERT_TRUE(in.good());
    const ACHAR* name = nullptr;
    current->getFilename(name);
    // The drawing remembers the name in the form in which it was typed, with the extension added,
    // and not the host's path.
    EXPECT_EQ(std::wstring(name), base + L".dxf");

    // SAVE with an empty answer keeps the name.
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"SAVE"), RTNORM);

    ReadWatcher watcher;
    acedEditor->addReactor(&watcher);
    hostPushInput(base);
    EXPECT_EQ(hostRunCommand(L"OPEN"), RTNORM);
    // The watcher lives on the stack of this test and must be taken off the editor's list before
    // it goes out of scope.
    acedEditor->removeReactor(&watcher);
    AcDbDatabase* opened = acdbHostApplicationServices()->workingDatabase();
    EXPECT_NE(opened, nullptr);
    // The host's current drawing and the working database are two settings, and OPEN has to move
    // both.
    EXPECT_EQ(hostCurrentDrawing(), opened);
    EXPECT_EQ(watcher.heard, 1);
    EXPECT_TRUE(watcher.wasWorking);
    EXPECT_EQ(watcher.partType, L"XRC");
    EXPECT_FALSE(entryOf(opened, {L"ZRN_DICT", L"ZRN_MRVPARAMETER"}).isNull());
    // Nothing of the file is undone, nor what the modules did as it came in:
    // UNDO right after OPEN has nothing to take back.
    EXPECT_EQ(hostUndoGroupCount(opened), 0);

    // A file that is not there, or damaged, leaves the current drawing.
    hostClearTranscript();
    hostPushInput(hostWiden(dir) + L"\\missing.dxf");
    EXPECT_EQ(hostRunCommand(L"OPEN"), RTERROR);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), opened);
    EXPECT_NE(hostTranscript().find(L"was not opened"), std::wstring::npos);
    {
        std::ofstream bad(dir + "/bad.dxf");
        bad << "  0\nSECTION\n  2\nHEADER\n  9\n";
    }
    hostPushInput(hostWiden(dir) + L"\\BAD.DXF");  // found without regard to case
    EXPECT_EQ(hostRunCommand(L"OPEN"), RTERROR);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), opened);
    EXPECT_NE(hostTranscript().find(L"line 6: missing value line"), std::wstring::npos);

    // NEW starts an empty drawing.
    EXPECT_EQ(hostRunCommand(L"NEW"), RTNORM);
    EXPECT_NE(acdbHostApplicationServices()->workingDatabase(), opened);
    EXPECT_TRUE(entryOf(acdbHostApplicationServices()->workingDatabase(), {L"ZRN_DICT"}).isNull());

    // Without any drawing there is nothing to save, and saying so is all that happens.
    hostSetCurrentDrawing(nullptr);
    // Both settings are cleared, because a drawing left in either of them could still be found and
    // saved.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    hostClearTranscript();
    hostPushInput(base);
    EXPECT_EQ(hostRunCommand(L"SAVEAS"), RTERROR);
    EXPECT_NE(hostTranscript().find(L"No drawing is open."), std::wstring::npos);
}

TEST_F(DxfDrawingTest, AFailedSaveLeavesTheOldFile) {
    std::string path = scratchDir() + "/keep.dxf";
    {
        std::ofstream old(path);
        old << "old contents";
    }
    // An xrecord text the file format cannot carry makes the save fail.
    AcDbObjectPointer<AcDbXrecord> x(ids.parameters, AcDb::kForWrite);
    ASSERT_EQ(x.openStatus(), Acad::eOk);
    // 70000 characters go beyond the longest text the writer accepts, so the failure comes in the
    // middle of a save and not at its start.
    std::wstring huge(70000, L'x');
    resbuf* chain = acutBuildList(1, huge.c_str(), 0);
    ASSERT_EQ(x->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    // The xrecord must be closed here, since an object open for writing cannot be opened by the
    // save.
    x.close();
    std::wstring error;
    EXPECT_NE(dxfSaveDrawing(db, hostWiden(path).c_str(), &error), Acad::eOk);
    EXPECT_NE(error.find(L"longer than"), std::wstring::npos) << hostNarrow(error);
    std::ifstream in(path);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old contents");
    // The name holds the process id. That no such file is left shows that a failed save clears
    // away its temporary file as well.
    EXPECT_FALSE(std::ifstream(path + ".zarn-save-" + std::to_string(static_cast<long>(getpid()))).good());

    // Names that lead nowhere are refused with the reason; the drawing keeps its name.
    ASSERT_EQ(x.open(ids.parameters, AcDb::kForWrite), Acad::eOk);
    // The long text is taken out again so that the cases below fail because of their names. The
    // check that the reason does not say "longer than" depends on this.
    chain = acutBuildList(1, L"short again", 0);
    ASSERT_EQ(x->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    x.close();
    const ACHAR* before = nullptr;
    db->getFilename(before);
    // The drawing may have no name yet, and a std::wstring must not be built from a null pointer,
    // so null counts as an empty name here and below.
    std::wstring nameBefore = before ? before : L"";
    struct Case {
        const char* what;
        std::wstring name;
    };
    const Case cases[] = {
        {"no such folder", hostWiden(scratchDir()) + L"/missing/x.dxf"},
        {"network path", L"\\\\server\\share\\x.dxf"},
        {"no name", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring why;
        EXPECT_NE(dxfSaveDrawing(db, c.name.c_str(), &why), Acad::eOk);
        EXPECT_EQ(why.find(L"longer than"), std::wstring::npos) << hostNarrow(why);
        EXPECT_FALSE(why.empty());
        const ACHAR* now = nullptr;
        db->getFilename(now);
        EXPECT_EQ(std::wstring(now ? now : L""), nameBefore);
    }
    // And a good name saves.
    EXPECT_EQ(dxfSaveDrawing(db, hostWiden(path).c_str()), Acad::eOk);
}

TEST_F(DxfDrawingTest, EveryCutAndEveryChangedValueOpensOrFailsCleanly) {
    std::string file = save(db);
    // Entry i is the offset just behind line i + 1, counted from 1, so the text up to lineEnds[0]
    // is the first line with its newline.
    std::vector<size_t> lineEnds;
    for (size_t p = file.find('\n'); p != std::string::npos; p = file.find('\n', p + 1)) lineEnds.push_back(p + 1);
    // Either result is accepted, but each has its rule: success gives a database that can be saved
    // again, failure gives no database and a message that starts with a line number. The ASSERT
    // leaves just this lambda, so the loops go on with the next change.
    auto check = [](const std::string& content, const std::string& what) {
        DxfReadResult result;
        Acad::ErrorStatus es = dxfReadDrawing(content, result);
        if (es == Acad::eOk) {
            ASSERT_NE(result.db, nullptr) << what;
            // What opened saves again.
            std::string again;
            std::wstring error;
            EXPECT_EQ(dxfWriteDrawing(result.db, again, error), Acad::eOk) << what << hostNarrow(error);
            delete result.db;
        } else {
            EXPECT_EQ(result.db, nullptr) << what;
            EXPECT_EQ(result.error.rfind(L"line ", 0), 0u) << what << ": " << hostNarrow(result.error);
        }
    };
    // The file cut after every line: a value line missing, a section not ended.
    for (size_t i = 0; i < lineEnds.size(); ++i) check(file.substr(0, lineEnds[i]), "cut after line " + std::to_string(i + 1));
    // Every value line in turn replaced by one that no reader expects there.
    for (size_t i = 1; i < lineEnds.size(); i += 2) {
        // Lines come in pairs of code and value, so the odd indexes are the value lines. The old
        // value with its newline lies between the end of the line before and its own end.
        size_t begin = lineEnds[i - 1], end = lineEnds[i];
        // No number, no text at all, a negative number, and one too large for 32 bits. Which of
        // them is wrong depends on the group they land in.
        for (const char* value : {"x", "", "-1", "99999999999"}) {
            std::string changed = file.substr(0, begin) + value + "\n" + file.substr(end);
            check(changed, "line " + std::to_string(i + 1) + " = \"" + value + "\"");
        }
    }
}

// Sections in another order than a save writes them (tables or classes after
// the entities, the objects first) give the same drawing, without a word,
// read from memory or from a file.
TEST_F(DxfDrawingTest, SectionsInAnyOrderGiveTheSameDrawing) {
    {
        // The sample has no block of its own. This one gives the BLOCKS section contents that must
        // survive being read before or after the tables.
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbBlockTableRecord* block = new AcDbBlockTableRecord();
        ASSERT_EQ(block->setName(L"MARKE"), Acad::eOk);
        AcDbObjectId blockId;
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        table->close();
        AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
        EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
        line->close();
        block->close();
    }
    const std::string first = save(db);
    const std::string eof = "  0\nEOF\n";
    // The splitting below leaves off the last record by its length, so it must be certain that the
    // file ends with it.
    ASSERT_EQ(first.compare(first.size() - eof.size(), eof.size(), eof), 0);
    std::vector<std::string> sections;  // HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS
    for (size_t at = 0; at < first.size() - eof.size();) {
        // The search starts one character on, or it would find the section it stands at. The last
        // section has no follower and ends where the EOF record begins.
        size_t next = first.find("  0\nSECTION\n", at + 1);
        if (next == std::string::npos) next = first.size() - eof.size();
        sections.push_back(first.substr(at, next - at));
        at = next;
    }
    ASSERT_EQ(sections.size(), 6u);
    // The numbers are places in sections. The first order is the full reverse with OBJECTS in
    // front, the second starts with ENTITIES, and the third has CLASSES and TABLES at the end.
    const std::vector<int> orders[] = {{5, 4, 3, 2, 1, 0}, {4, 1, 2, 0, 3, 5}, {0, 3, 4, 5, 1, 2}};
    for (const std::vector<int>& order : orders) {
        std::string shuffled;
        for (int i : order) shuffled += sections[static_cast<size_t>(i)];
        shuffled += eof;
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2] << (fromFile ? " from a file" : ""));
            DxfReadResult result;
            if (fromFile) {
                FILE* f = std::tmpfile();
                ASSERT_NE(f, nullptr);
                std::fwrite(shuffled.data(), 1, shuffled.size(), f);
                // The reader gets the bare file descriptor, so the bytes in the stream's buffer
                // have to be flushed, and the position set back from the end to the start, before
                // it can read them.
                std::fflush(f);
                std::rewind(f);
                EXPECT_EQ(dxfReadDrawingFile(fileno(f), shuffled.size(), result), Acad::eOk) << hostNarrow(result.error);
                std::fclose(f);
            } else {
                EXPECT_EQ(dxfReadDrawing(shuffled, result), Acad::eOk) << hostNarrow(result.error);
            }
            ASSERT_NE(result.db, nullptr);
            EXPECT_TRUE(result.warnings.empty()) << hostNarrow(result.warnings.empty() ? L"" : result.warnings[0]);
            // A save puts the sections in its own order, so the result can be compared with the
            // first file byte for byte.
            EXPECT_EQ(save(result.db), first);
            delete result.db;
        }
    }
}

TEST_F(DxfDrawingTest, HeaderVariablesTheHostDoesNotKnowAreKept) {
    std::string file = save(db);
    // The values are spelled in ways the writer would not choose itself, with blanks around a text
    // and a -2 without decimals. They must come back in the same characters, so they have to be
    // kept as text.
    const std::string foreign = "  9\n$PROJECTNAME\n  1\n Zarn Pruefung \n  9\n$EXTMIN\n 10\n1.5\n 20\n-2\n 30\n0.0\n"
                                "  9\n$MEASUREMENT\n 70\n1\n";
    size_t at = file.find("  9\n$DWGCODEPAGE\n");
    ASSERT_NE(at, std::string::npos);
    file.insert(at, foreign);
    // A variable the host reads itself is applied, and written once.
    size_t units = file.find("  9\n$INSUNITS\n 70\n");
    ASSERT_NE(units, std::string::npos);
    // The name and code lines "  9\n$INSUNITS\n 70\n" have 18 characters, so the search for a
    // newline from there finds the end of the value, and the whole variable is replaced.
    file.replace(units, file.find('\n', units + 18) + 1 - units, "  9\n$INSUNITS\n 70\n6\n");
    DxfReadResult result;
    AcDbDatabase* back = load(file, result);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->insunits(), AcDb::kUnitsMeters);
    std::string again = save(back);
    delete back;
    // HEADER is the first section, so the first ENDSEC in the file is the one that closes it.
    size_t header = again.find("  2\nHEADER\n"), end = again.find("  0\nENDSEC\n");
    std::string head = again.substr(header, end - header);
    EXPECT_NE(head.find(foreign), std::string::npos) << head;
    // The first and the last place being the same means that the name occurs once.
    EXPECT_EQ(head.find("$INSUNITS"), head.rfind("$INSUNITS"));
    EXPECT_NE(head.find("  9\n$INSUNITS\n 70\n6\n"), std::string::npos);
    // Reading the saved file again keeps them once, not twice.
    back = load(again, result);
    ASSERT_NE(back, nullptr);
    std::string third = save(back);
    delete back;
    EXPECT_EQ(third, again);
}

// A header variable another program cannot read (a name without "$", no
// value or more than one, a point without its y) is dropped with its line:
// kept, it would make that program refuse the whole file.
TEST_F(DxfDrawingTest, HeaderVariablesOtherProgramsCannotReadAreDropped) {
    const std::string kept = "  9\n$PROJECTNAME\n  1\nZarn\n";
    const std::string cases[] = {"  9\nPROJECT\n  1\nZarn\n", "  9\n$TWO\n 70\n1\n 70\n2\n", "  9\n$NONE\n",
                                 "  9\n$CUT\n 10\n1.0\n", "  9\n$RECORD\n 72\n65\n 73\n0\n 40\n0.0\n"};
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        const std::string file =
            "  0\nSECTION\n  2\nHEADER\n" + kept + bad + "  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n  0\nEOF\n";
        DxfReadResult result;
        AcDbDatabase* back = load(file, result);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->insunits(), AcDb::kUnitsMeters);
        // Skips the four characters of "  9\n" and takes the rest of the name line, for example
        // "$CUT".
        const std::string name = bad.substr(4, bad.find('\n', 4) - 4);
        EXPECT_NE(allOf(result.warnings).find(hostFormat(L"line 9: the header variable %ls", hostWiden(name).c_str())),
                  std::wstring::npos)
            << hostNarrow(allOf(result.warnings));
        const std::string saved = save(back);
        EXPECT_NE(saved.find(kept), std::string::npos);
        EXPECT_EQ(saved.find("\n" + name + "\n"), std::string::npos);
        delete back;
    }
}

TEST_F(DxfDrawingTest, DamagedRecordsInASoundFileAreMendedAndReported) {
    std::string file = save(db);
    // Handles as they stand in the file; the cases below swap them to make a handle that is used
    // twice and an owner that is not a block.
    std::string part = hostNarrow(hexOf(ids.part)), params = hostNarrow(hexOf(ids.parameters));
    std::string ms = hostNarrow(hexOf(db->modelSpaceId()));
    struct Case {
        const char* name;
        std::string from, to;
        const wchar_t* warning;  // null: mended without a word
        std::string kept;        // what the drawing saved again must hold
    };
    const std::string secondLayerTable =
        "  0\nTABLE\n  2\nLAYER\n  5\nFFF0\n100\nAcDbSymbolTable\n 70\n1\n  0\nLAYER\n  5\nFFF1\n330\nFFF0\n"
        "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nZweit\n 70\n0\n 62\n5\n  6\nContinuous\n"
        "  0\nENDTAB\n";
    const std::string strayLayer =
        "  0\nLAYER\n  5\nFFF2\n330\n0\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nLose\n 70\n0\n";
    // Each case replaces the first place where its text occurs. A record or table is slipped in by
    // replacing the text that follows it with itself and the new lines in front, which leaves the
    // rest of the file alone.
    const Case cases[] = {
        {"second table of a name", "  0\nTABLE\n  2\nSTYLE\n", secondLayerTable + "  0\nTABLE\n  2\nSTYLE\n",
         L"a second LAYER table; its records join the first", "  2\nZweit\n"},
        {"record outside any table", "  0\nTABLE\n  2\nSTYLE\n", strayLayer + "  0\nTABLE\n  2\nSTYLE\n", nullptr,
         "  2\nLose\n"},
        {"record in another table", "  0\nENDTAB\n  0\nENDSEC\n", strayLayer + "  0\nENDTAB\n  0\nENDSEC\n",
         L"could not join its table", "  2\nLose\n"},
        {"handle used twice", "  5\n" + params + "\n", "  5\n" + part + "\n", L"is used twice; the record gets a new one", ""},
        {"handle that is no number", "  5\n" + params + "\n", "  5\nXYZ\n", L"a handle that is not hexadecimal", ""},
        {"owner that is no block", "102\n}\n330\n" + ms + "\n", "102\n}\n330\n" + params + "\n",
         L"an entity names an owner that is no block", ""},
        {"application not registered", "1001\nQBX_TMP\n", "1001\nQBX_OTHER\n", L"the application QBX_OTHER", ""},
        {"extended point without its y", "1011\n1.0\n1021\n2.0\n", "1011\n1.0\n1000\n2.0\n",
         L"damaged extended data are dropped", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = file;
        size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, c.from.size(), c.to);
        DxfReadResult result;
        AcDbDatabase* back = load(damaged, result);
        ASSERT_NE(back, nullptr);
        // A case without a warning counts as found from the start, as there is no message to wait
        // for.
        bool found = !c.warning;
        for (const std::wstring& w : result.warnings) {
            if (!c.warning || w.find(c.warning) == std::wstring::npos) continue;
            found = true;
            // The warning names a line of the damaged record: from its "0"
            // group to the end of what was changed.
            std::vector<std::string> lines;
            std::istringstream in(damaged);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
            int changed = static_cast<int>(std::count(damaged.begin(), damaged.begin() + at, '\n'));  // 0-based
            int recordStart = changed;
            // Goes back two lines at a time, from one group code to the one before, until it
            // stands on a code 0. This works because the changed text begins on a code line in
            // each case.
            while (recordStart > 0 && lines[recordStart].substr(lines[recordStart].find_first_not_of(' ')) != "0")
                recordStart -= 2;
            int changedEnd = changed + static_cast<int>(std::count(c.to.begin(), c.to.end(), '\n'));
            int line = 0;
            EXPECT_EQ(std::swscanf(w.c_str(), L"line %d:", &line), 1) << hostNarrow(w);
            EXPECT_GE(line, recordStart + 1) << hostNarrow(w);
            EXPECT_LE(line, changedEnd) << hostNarrow(w);
        }
        EXPECT_TRUE(found) << (result.warnings.empty() ? std::string("no warning") : hostNarrow(result.warnings[0]));
        // Nothing is lost: both records are still there, and the part in model space.
        AcDbObjectPointer<AcDbBlockTableRecord> space(back->modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        ASSERT_EQ(space->hostEntityCount(), 1);
        AcDbObjectId partId = space->hostEntityAt(0);
        space.close();
        AcDbObjectPointer<DxfTestPart> p(partId, AcDb::kForRead);
        ASSERT_EQ(p.openStatus(), Acad::eOk);
        EXPECT_EQ(p->ownerId(), back->modelSpaceId());
        p.close();
        AcDbObjectId x = entryOf(back, {L"ZRN_DICT", L"ZRN_MRVPARAMETER"});
        // The xrecord is found by its keys and not by its handle, which the cases with a damaged
        // handle have changed.
        EXPECT_EQ(xrecordText(x), xrecordText(ids.parameters));
        std::string again;
        std::wstring error;
        EXPECT_EQ(dxfWriteDrawing(back, again, error), Acad::eOk);
        if (!c.kept.empty()) {
            // Inside the LAYER table.
            size_t layers = again.find("  2\nLAYER\n"), end = again.find("  0\nENDTAB\n", layers);
            // The place must lie between the name of the LAYER table and the ENDTAB after it; the
            // record would also be found if it had been written into some other table.
            size_t at = again.find(c.kept, layers);
            EXPECT_TRUE(at != std::string::npos && at < end) << c.kept;
        }
        if (std::string(c.name) == "application not registered") {
            // An unknown application is not a reason to drop the data. The name gets its own APPID
            // record, and the extended data are written under it.
            EXPECT_NE(again.find("  0\nAPPID\n"), std::string::npos);
            EXPECT_NE(again.find("  2\nQBX_OTHER\n"), std::string::npos);
            EXPECT_NE(again.find("1001\nQBX_OTHER\n1002\n{\n"), std::string::npos);
        }
        delete back;
    }
}

TEST_F(DxfDrawingTest, ARawCopyOfAnObjectWritesItsRecord) {
    std::string file = save(db);
    struct Case {
        const char* name;
        AcDbObjectId id;
        const char* type;
    };
    const Case cases[] = {
        {"custom entity", ids.part, "DXFTESTPART"},
        {"custom object", ids.settings, "DXFTESTSETTINGS"},
        {"xrecord", ids.everyKind, "XRECORD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(obj, c.id, AcDb::kForRead), Acad::eOk);
        // The copy is made while the object is open and is used after the object is closed, so it
        // has to stand on its own. It belongs to the test, which deletes it.
        AcDbObject* raw = dxfRawCopyOf(obj);
        obj->close();
        ASSERT_NE(raw, nullptr);
        const DxfRawData* data = dxfRawDataOf(raw);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(hostNarrow(data->type), c.type);
        DxfTagWriter w;
        // The handle is passed in from outside, the owner comes from the copied data. With both in
        // place the text can match the record in the file.
        data->write(w, c.id.handle(), AcDbHandle(data->ownerHandle()));
        // The record as the drawing holds it, up to its extended data.
        std::string rec = recordText(file, c.type, hostNarrow(hexOf(c.id)));
        size_t xdata = rec.find("1001\n");
        if (xdata != std::string::npos) rec = rec.substr(0, xdata);
        EXPECT_EQ(w.content(), rec);
        delete raw;
    }
}

namespace {
// The lines of a drawing file (from 1) where a text stands.
int lineOf(const std::string& file, const std::string& text) {
    // Counts the newlines before the text and adds one; 0 means that the text is not there, as
    // lines start at 1.
    size_t at = file.find(text);
    return at == std::string::npos ? 0 : static_cast<int>(std::count(file.begin(), file.begin() + at, '\n')) + 1;
}

}  // namespace

// A record whose "0" line is lost is not taken into the record before it: a
// second handle or entity marker starts it, and it is dropped with its line.
TEST_F(DxfDrawingTest, ARecordWithoutItsTypeLineIsNotTakenIntoTheOneBefore) {
    const std::string line = "  0\nLINE\n  5\nA1\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n0\n"
                             " 11\n3\n 21\n4\n 31\n0\n";
    const std::string xdata = "1001\nQBX_TMP\n1000\nkept\n";
    const std::string circle = "330\n0\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n7\n 20\n8\n 30\n0\n 40\n5\n";
    const std::string layers = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  5\nC1\n"
                               "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nFIRST\n 70\n0\n 62\n1\n"
                               "  5\nC2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nSECOND\n 70\n0\n"
                               " 62\n3\n  0\nENDTAB\n  0\nENDSEC\n";
    struct Case {
        const char* name;
        std::string content;
        std::string start;  // the first line of the record without its "0" line
    };
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
    const std::string end = "  0\nENDSEC\n  0\nEOF\n";
    // The parts are joined so that the LINE record is directly followed by the groups of a circle
    // that has lost its type line, with and without a handle and with and without extended data
    // between. The last case does the same with two layers.
    const Case cases[] = {
        {"after extended data", entities + line + xdata + "  5\nB1\n" + circle + end, "  5\nB1\n"},
        {"after the record's data", entities + line + "  5\nB1\n" + circle + end, "  5\nB1\n"},
        {"without a handle", entities + line + circle + end, "330\n0\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle"},
        {"without a handle after extended data", entities + line + xdata + circle + end,
         "330\n0\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle"},
        {"a table record", layers + entities + line + end, "  5\nC2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfReadResult result;
        AcDbDatabase* back = load(c.content, result);
        ASSERT_NE(back, nullptr);
        const std::wstring warnings = allOf(result.warnings);
        EXPECT_EQ(warnings.find(L"extended data were refused"), std::wstring::npos) << hostNarrow(warnings);
        // The searched text begins with the newline that ends the line before, so that the start
        // is matched as a whole line. lineOf then gives the number of that earlier line, and
        // adding one gives the first line of the headless record.
        const std::wstring dropped =
            hostFormat(L"line %d: a record without its \"0\" line", lineOf(c.content, "\n" + c.start) + 1);
        EXPECT_NE(warnings.find(dropped), std::wstring::npos) << hostNarrow(warnings);
        // The record before keeps what it held.
        AcDbObjectId lineId;
        ASSERT_EQ(back->getAcDbObjectId(lineId, false, AcDbHandle(0xA1)), Acad::eOk);
        {
            AcDbObjectPointer<AcDbLine> l(lineId, AcDb::kForRead);
            ASSERT_EQ(l.openStatus(), Acad::eOk);
            EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
            EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(3, 4, 0)));
            resbuf* x = l->xData(L"QBX_TMP");
            // The extended data must be there exactly when the file had them. This catches both
            // losing them and taking the stray groups for a part of them.
            EXPECT_EQ(x != nullptr, c.content.find(xdata) != std::string::npos);
            if (x) {
                ASSERT_NE(x->rbnext, nullptr);
                EXPECT_STREQ(x->rbnext->resval.rstring, L"kept");
            }
            acutRelRb(x);
        }
        if (std::string(c.name) == "a table record") {
            AcDbObjectPointer<AcDbLayerTable> table(back->layerTableId(), AcDb::kForRead);
            AcDbObjectId first;
            ASSERT_EQ(table->getAt(L"FIRST", first), Acad::eOk);
            EXPECT_FALSE(table->has(L"SECOND"));
            AcDbObjectPointer<AcDbLayerTableRecord> layer(first, AcDb::kForRead);
            // FIRST has the colour 1 and the headless record 3. Had its groups run into the record
            // before, the layer would now show 3.
            EXPECT_EQ(layer->color().colorIndex(), 1);
        }
        // What is saved opens as itself.
        const std::string saved = save(back);
        EXPECT_EQ(saved.find("CIRCLE"), std::string::npos);
        DxfReadResult again;
        AcDbDatabase* reopened = load(saved, again);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(save(reopened), saved);
        delete reopened;
        delete back;
    }
}

// Records the host would keep as read but other programs refuse are
// dropped, each with its line: a point without its y, a second handle where
// readers take the handle from, a table named after its marker, an object
// among entities, an entity among objects.
TEST_F(DxfDrawingTest, RecordsOtherProgramsWouldRefuseAreDroppedWithTheirLines) {
    struct Case {
        const char* name;
        std::string section, record;
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"point without its y", "ENTITIES", "  0\nFOREIGN\n  5\nA1\n  8\n0\n 10\n5.0\n200\n0\n",
         L"line 11: FOREIGN A1: its group 10 at line 11 is a point without its y; the record is dropped"},
        {"second handle", "TABLES",
         "  0\nTABLE\n  2\nVPORT\n  5\nB0\n  0\nVPORT\n  5\nB1\n  2\n*Active\n  5\n\n 70\n0\n  0\nENDTAB\n",
         L"line 17: VPORT B1: its group 5 at line 17 is a second handle"},
        {"table named after its marker", "TABLES",
         "  0\nTABLE\n  5\nA1\n100\nAcDbSymbolTable\n  2\nVIEW\n 70\n0\n  0\nENDTAB\n",
         L"line 5: TABLE A1: its name does not come before its subclass marker; the record is dropped"},
        {"object among entities", "ENTITIES", "  0\nDICTIONARY\n  5\nA1\n100\nAcDbDictionary\n",
         L"line 5: a DICTIONARY record among entities is dropped"},
        {"entity among objects", "OBJECTS",
         "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  0\nCIRCLE\n  5\nA1\n 10\n0\n 20\n0\n 40\n1\n",
         L"line 11: a CIRCLE record among objects is dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "  0\nSECTION\n  2\n" + c.section + "\n" + c.record + "  0\nENDSEC\n  0\nEOF\n";
        DxfReadResult result;
        AcDbDatabase* back = load(file, result);
        ASSERT_NE(back, nullptr);
        EXPECT_NE(allOf(result.warnings).find(c.warning), std::wstring::npos) << hostNarrow(allOf(result.warnings));
        const std::string saved = save(back);
        EXPECT_EQ(saved.find("\n  5\nA1\n"), std::string::npos) << c.name;
        delete back;
    }
}

// A table record its class reads keeps the groups the class does not hold,
// but not where they would make other programs refuse the record: a subclass
// marker of its own (readers find the name by the place of the class's
// marker) or a second handle before the markers.
TEST_F(DxfDrawingTest, GroupsOfATableRecordThatOtherProgramsWouldRefuseAreNotKept) {
    // The first text puts a strange marker and a second handle before the real markers, the second
    // puts a strange marker between them. In both the class can still read its own fields.
    const std::string cases[] = {
        "100\nAcDbSyTABLE\n  5\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n",
        "100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeRecord\n100\nAcDbLinetypeTableRecord\n",
    };
    for (const std::string& markers : cases) {
        SCOPED_TRACE(markers);
        const std::string file = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n  5\nB0\n  0\nLTYPE\n  5\nB1\n330\nB0\n" +
                                 markers + "  2\nDASH\n 70\n0\n  3\n\n 72\n65\n 73\n0\n 40\n0.0\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
        DxfReadResult result;
        AcDbDatabase* back = load(file, result);
        ASSERT_NE(back, nullptr);
        EXPECT_NE(allOf(result.warnings).find(L"LTYPE B1: the groups its class does not hold are dropped"),
                  std::wstring::npos)
            << hostNarrow(allOf(result.warnings));
        const std::string record = recordText(save(back), "LTYPE", "B1");
        // The two markers and the name have to follow each other directly, which shows that
        // nothing was kept between them.
        EXPECT_NE(record.find("100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nDASH\n"), std::string::npos)
            << record;
        EXPECT_EQ(record.find("Record\n100\nAcDbLinetypeRecord"), std::string::npos) << record;
        EXPECT_EQ(record.find("AcDbSyTABLE"), std::string::npos) << record;
        delete back;
    }
}
