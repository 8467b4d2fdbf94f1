/*
 * Builds the surroundings of the preferences tests and reads or writes the drawing's records
 * directly, without going through the module under test. The fixtures stack: the drawing fixture
 * adds a new drawing and the data file's folder, the sheet fixture adds the resource module and
 * then loads the preferences module. The record helpers share one way to the dictionary ZRN_DICT
 * and close what they open before they return, so the module can open the same objects afterwards.
 */
#include "prefsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "db/db.h"
#include "db/dbxrecord.h"
#include "mfc/dialogdriver.h"
#include "mfc/resources.h"
#include "ut/acutprint.h"

// Used by the test framework to print entries that differ: num(5) appears as g40(5), txt(L"A") as
// txt("A").
std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    if (e.group == 1)
        return os << "txt(\"" << hostNarrow(e.text) << "\")";
    return os << "g" << e.group << "(" << e.number << ")";
}

void PrefsDrawingFixture::SetUp()
{
    HostFixture::SetUp();
    // Writing the data file creates no folders, so the folder must exist before a test calls
    // writeDataFile.
    std::filesystem::create_directories(installRoot() + "/COM/SMP/BLO-ROH");
    hostNewDrawing();
}

void PrefsDrawingFixture::TearDown()
{
    // A test may have made the host refuse records; the switch is put back so the next test can
    // write again.
    hostSetXrecordRefusal(false);
    HostFixture::TearDown();
    // The host's reset leaves a fresh drawing behind; nothing owns it once the
    // test process ends.
    hostSetCurrentDrawing(nullptr);
}

namespace {

// Returns the dictionary open in the given mode, and the caller closes it. Null means it is
// missing and was not to be created, or the name holds another kind of object. Creating changes
// the parent dictionary, so create goes with kForWrite.
AcDbDictionary* openZrnDict(AcDb::OpenMode mode, bool create)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, mode) != Acad::eOk)
        return nullptr;
    AcDbObject* obj = nullptr;
    AcDbDictionary* dict = nullptr;
    if (named->getAt(L"ZRN_DICT", obj, mode) == Acad::eOk) {
        dict = AcDbDictionary::cast(obj);
        if (!dict)
            obj->close();
    } else if (create) {
        dict = new AcDbDictionary;
        AcDbObjectId id;
        named->setAt(L"ZRN_DICT", dict, id);
    }
    named->close();
    return dict;
}

}  // namespace

// A missing record and one without entries both give an empty vector; hasRecord tells them apart.
std::vector<Entry> PrefsDrawingFixture::record(const wchar_t* name)
{
    std::vector<Entry> entries;
    AcDbDictionary* dict = openZrnDict(AcDb::kForRead, false);
    if (!dict)
        return entries;
    AcDbObject* obj = nullptr;
    if (dict->getAt(name, obj, AcDb::kForRead) == Acad::eOk) {
        if (AcDbXrecord* x = AcDbXrecord::cast(obj)) {
            resbuf* chain = nullptr;
            x->rbChain(&chain);
            for (resbuf* rb = chain; rb; rb = rb->rbnext) {
                if (acutRbKind(rb->restype) == RbKind::Text)
                    entries.push_back({rb->restype, 0.0, rb->resval.rstring ? rb->resval.rstring : L""});
                else
                    entries.push_back({rb->restype, rb->resval.rreal, L""});
            }
            // rbChain hands out a chain that the caller owns; the texts were copied into the
            // entries above, so it can go.
            acutRelRb(chain);
        }
        obj->close();
    }
    dict->close();
    return entries;
}

bool PrefsDrawingFixture::hasRecord(const wchar_t* name)
{
    AcDbDictionary* dict = openZrnDict(AcDb::kForRead, false);
    if (!dict)
        return false;
    bool has = dict->has(name);
    dict->close();
    return has;
}

void PrefsDrawingFixture::putRecord(const wchar_t* name, const std::vector<Entry>& entries)
{
    AcDbDictionary* dict = openZrnDict(AcDb::kForWrite, true);
    // ASSERT leaves putRecord alone, not the calling test, which runs on without the record.
    ASSERT_NE(dict, nullptr);
    AcDbObject* obj = nullptr;
    AcDbXrecord* x = nullptr;
    if (dict->getAt(name, obj, AcDb::kForWrite) == Acad::eOk) {
        x = AcDbXrecord::cast(obj);
    } else {
        x = new AcDbXrecord;
        AcDbObjectId id;
        dict->setAt(name, x, id);
    }
    dict->close();
    ASSERT_NE(x, nullptr);
    resbuf* head = nullptr;
    resbuf* last = nullptr;
    // The first buffer becomes the head, and later ones are hung on the last, so the chain keeps
    // the order of the entries.
    for (const Entry& e : entries) {
        resbuf* rb = acutNewRb(e.group);
        if (e.group == 1)
            acutNewRbText(rb, e.text.c_str());
        else
            rb->resval.rreal = e.number;
        (last ? last->rbnext : head) = rb;
        last = rb;
    }
    // An empty list leaves no head to dereference. The record copies the chain, which is why it is
    // released right after.
    if (head)
        x->setFromRbChain(*head);
    acutRelRb(head);
    x->close();
}

std::string PrefsDrawingFixture::dataFile() const
{
    return installRoot() + "/COM/SMP/BLO-ROH/PrefData.dat";
}

void PrefsDrawingFixture::writeDataFile(const std::string& content) const
{
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
    // statement, so the content is on disk when the module reads it.
    std::ofstream(dataFile(), std::ios::binary) << content;
}

// A missing file reads as an empty string.
std::string PrefsDrawingFixture::readDataFile() const
{
    std::ifstream in(dataFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string PrefsDrawingFixture::printed() const
{
    return hostNarrow(transcript());
}

void PrefsSheetFixture::SetUp()
{
    PrefsDrawingFixture::SetUp();
    // The resource module must lie in its folder before loadModule runs.
    std::filesystem::create_directories(installRoot() + "/ArxDll19_64");
    std::filesystem::copy_file(std::string(ZARN_MODULE_DIR) + "/txtpack_de.dll",
                               installRoot() + "/ArxDll19_64/txtpack_de.dll");
    ASSERT_TRUE(loadModule(L"mrv_preferNew01"));
}

void PrefsSheetFixture::TearDown()
{
    // Drops handlers that a test queued but no sheet used, so they do not answer a later test's
    // dialog.
    hostClearDialogHandlers();
    hostResourceRestoreAll();
    PrefsDrawingFixture::TearDown();
}
