// clZarnRootGraphic4 filing: the part record for the DWG filers (files,
// copies, undo, paging, clones) and the DXF filer, the class registration
// and the partial-undo handler.
//
// The record carries the keyed lists, parameters, type code, display
// settings and frames, never the geometry, which is rebuilt from the
// parameters after a read; only in-memory copies and clones carry the body
// or polyface along.
#include <algorithm>
#include <array>
#include <cmath>

#include "db/dbfiler.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnClassRegistration.h"
#include "graphic/core/zarnFilerTypes.h"

namespace {

// The record version written; readers take any version with this layout.
constexpr Adesk::Int16 kPartRecordVersion = 5;
// Records up to this version lack the "InfoVals1" texts.
constexpr Adesk::Int16 kLastVersionWithoutValueTexts = 4;

// This name registers the class, finds it again in desc() and marks the part's section in DXF, so
// a change would keep dxfInFields from recognising existing records.
constexpr const ACHAR* kPartClassName = L"clZarnRootGraphic4";
constexpr const ACHAR* kPartDxfName = L"ZARNSANGRAPHIC2";

// DXF groups of the record.
constexpr int kDxfCount = 90;
constexpr int kDxfPoint = 10;
constexpr int kDxfText = 1;
constexpr int kDxfParam = 40;
// Groups repeat throughout the record, so a field is known by its position and not by its code:
// four 70 groups in a row are version, display mode, representation flag and segment count.
constexpr int kDxfShort = 70;
constexpr int kDxfSubclass = 100;

// ---- DWG ----

void writePoints(AcDbDwgFiler* f, const zarnPointList& points) {
    // The count goes out even for an empty list, as a plain 0, because the reader expects one at
    // this position.
    f->writeInt32(points.length());
    for (const AcGePoint3d& p : points) f->writePoint3d(p);
}

void writeTexts(AcDbDwgFiler* f, const zarnTextList& texts) {
    f->writeInt32(texts.length());
    for (const std::wstring& t : texts) f->writeString(t.c_str());
}

// Readers of outside bytes: every item is read on its own and the first
// failed read ends the record, so a count never claims memory up front.
bool readText(AcDbDwgFiler* f, std::wstring& out) {
    ACHAR* text = nullptr;
    if (f->readString(&text) != Acad::eOk) {
        // The filer allocates the string and the caller has to free it, also when the read failed
        // after an allocation.
        if (text) acutDelString(text);
        return false;
    }
    out = text ? text : L"";
    if (text) acutDelString(text);
    return true;
}

// Points are appended as they arrive: if the third of three fails, two stay in the list and the
// false answer makes dwgInFields give up the record. A count of zero or less reads nothing and
// succeeds.
bool readPoints(AcDbDwgFiler* f, zarnPointList& points) {
    Adesk::Int32 count = 0;
    if (f->readInt32(&count) != Acad::eOk) return false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcGePoint3d p;
        if (f->readPoint3d(&p) != Acad::eOk) return false;
        points.append(p);
    }
    return true;
}

bool readTexts(AcDbDwgFiler* f, zarnTextList& texts) {
    Adesk::Int32 count = 0;
    if (f->readInt32(&count) != Acad::eOk) return false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        std::wstring t;
        if (!readText(f, t)) return false;
        texts.append(t);
    }
    return true;
}

// Parameters are added behind those already there, so the caller has to empty the data first.
// Their index in the record is the index getParam uses later, which makes their order part of the
// format.
bool readParams(AcDbDwgFiler* f, zarnKeyedData& data) {
    Adesk::Int32 count = 0;
    if (f->readInt32(&count) != Acad::eOk) return false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        double v = 0.0;
        if (f->readDouble(&v) != Acad::eOk) return false;
        data.addParam(v);
    }
    return true;
}

// ---- DXF ----

// Reads the next item and checks its group; otherwise the item goes back,
// the filer records the error and the read ends.
bool readExpected(AcDbDxfFiler* f, int code, resbuf& item) {
    item = resbuf{};
    const Acad::ErrorStatus es = f->readItem(&item);
    if (es == Acad::eOk && item.restype == code) return true;
    // Only an item that was really read can go back; after a failed readItem there is nothing to
    // return.
    if (es == Acad::eOk) f->pushBackItem();
    f->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
    return false;
}

bool readDxfCount(AcDbDxfFiler* f, Adesk::Int32& count) {
    resbuf item;
    if (!readExpected(f, kDxfCount, item)) return false;
    // The union member has to fit the group: 90 is a 32-bit integer in rlong, 70 a 16-bit one in
    // rint, 40 a double in rreal and 10 a point in rpoint.
    count = item.resval.rlong;
    return true;
}

bool readDxfPoint(AcDbDxfFiler* f, AcGePoint3d& p) {
    resbuf item;
    if (!readExpected(f, kDxfPoint, item)) return false;
    p = asPnt3d(item.resval.rpoint);
    return true;
}

bool readDxfText(AcDbDxfFiler* f, std::wstring& t) {
    resbuf item;
    if (!readExpected(f, kDxfText, item)) return false;
    // The text is copied because the result buffer ends with this function; a null string becomes
    // an empty text.
    t = item.resval.rstring ? item.resval.rstring : L"";
    return true;
}

bool readDxfShort(AcDbDxfFiler* f, Adesk::Int16& v) {
    resbuf item;
    if (!readExpected(f, kDxfShort, item)) return false;
    v = item.resval.rint;
    return true;
}

bool readDxfPoints(AcDbDxfFiler* f, zarnPointList& points) {
    Adesk::Int32 count = 0;
    if (!readDxfCount(f, count)) return false;
    // Room for the points told, as far as a part's lists go: a damaged count
    // reserves no more than that.
    points.setPhysicalLength(points.length() + std::min<Adesk::Int32>(count, 4096));
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcGePoint3d p;
        if (!readDxfPoint(f, p)) return false;
        points.append(p);
    }
    return true;
}

bool readDxfTexts(AcDbDxfFiler* f, zarnTextList& texts) {
    Adesk::Int32 count = 0;
    if (!readDxfCount(f, count)) return false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        std::wstring t;
        if (!readDxfText(f, t)) return false;
        texts.append(t);
    }
    return true;
}

void writeDxfPoints(AcDbDxfFiler* f, const zarnPointList& points) {
    f->writeInt32(static_cast<AcDb::DxfCode>(kDxfCount), points.length());
    for (const AcGePoint3d& p : points) f->writePoint3d(static_cast<AcDb::DxfCode>(kDxfPoint), p);
}

void writeDxfTexts(AcDbDxfFiler* f, const zarnTextList& texts) {
    f->writeInt32(static_cast<AcDb::DxfCode>(kDxfCount), texts.length());
    for (const std::wstring& t : texts) f->writeString(static_cast<AcDb::DxfCode>(kDxfText), t.c_str());
}

// The host calls this through the class descriptor to get an empty part, which the filing
// functions then fill.
AcRxObject* makePart() { return new clZarnRootGraphic4(); }

// The same value but for the rounding of another way to it (a transformed
// point against one built from the transformed frame).
bool sameUpToRounding(double read, double built) {
    return std::fabs(read - built) <= 1e-9 * std::max({1.0, std::fabs(read), std::fabs(built)});
}

// The points of a list as read where the build gave them again.
void keepReadPoints(const zarnPointList& read, zarnPointList& built) {
    if (read.length() != built.length()) return;
    for (int i = 0; i < read.length(); ++i) {
        const AcGePoint3d& r = read[i];
        AcGePoint3d& b = built[i];
        if (sameUpToRounding(r.x, b.x) && sameUpToRounding(r.y, b.y) && sameUpToRounding(r.z, b.z)) b = r;
    }
}

}  // namespace

// ---- Registration and partial undo ----

AcRxClass* clZarnRootGraphic4::gpDesc = nullptr;

// Answers the cached descriptor or looks the class up by name. A failed lookup leaves the cache
// null, so the next call tries again.
AcRxClass* clZarnRootGraphic4::desc() {
    if (gpDesc) return gpDesc;
    return gpDesc = acrxFindClass(kPartClassName);
}

AcRxClass* clZarnRootGraphic4::isA() const { return clZarnRootGraphic4::desc(); }

void clZarnRootGraphic4::rxInit() {
    zarnRegisterClass(gpDesc, kPartClassName, L"AcDbEntity", kZarnPartProxyFlags, &makePart,
                      kPartDxfName);
}

void clZarnRootGraphic4::rxUninit() {
    if (gpDesc != nullptr) deleteAcRxClass(gpDesc);
    // Without this reset desc() would go on answering the deleted descriptor, and a second
    // rxUninit would delete it again.
    gpDesc = nullptr;
}

Acad::ErrorStatus clZarnRootGraphic4::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
    // Parts write no partial-undo records: their changes go through full undo.
    if (classObj == desc()) return Acad::eOk;
    // A record of another class belongs to a base class, so it is passed up the chain.
    return AcDbEntity::applyPartialUndo(undoFiler, classObj);
}

// ---- DWG record ----

Acad::ErrorStatus clZarnRootGraphic4::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    const AcDb::FilerType type = filer->filerType();
    // dwgInFields puts the same question to the same function; both sides must agree on which
    // filers carry the fields, or the reader would take foreign data for the part's.
    if (!zarnFilesFields(type)) return filer->filerStatus();

    // DWG items carry no tags, so the sequence from here on is the format: each write needs its
    // read at the same place in dwgInFields, and inserting or swapping items makes existing
    // drawings unreadable.
    writePoints(filer, m_data.geo);                                   // 1
    filer->writeString(m_data.appName.c_str());                       // 2
    filer->writeString(m_data.typeCode.c_str());                      // 3
    filer->writeInt32(m_data.paramCount());                           // 4
    for (int i = 0; i < m_data.paramCount(); ++i) filer->writeDouble(m_data.getParam(i));
    writeTexts(filer, m_data.infos);                                  // 5
    // The version comes only after the lists, names, parameters and infos, so the reader does not
    // know it while reading items 1 to 5. Only what follows can depend on it, as item 19 does.
    filer->writeInt16(kPartRecordVersion);                            // 6
    filer->writeInt16(m_displayMode);                                 // 7
    // On a copy the reader uses this flag to choose how to read item 20, so it has to describe the
    // representation written below.
    filer->writeInt16(m_BodyFlag);                                    // 8
    filer->writeInt16(m_segmentCount);                                // 9
    filer->writePoint3d(m_origin);                                    // 10
    filer->writePoint3d(m_xAxisPoint);
    filer->writePoint3d(m_planePoint);
    filer->writePoint3d(m_secondOrigin);                              // 11
    filer->writePoint3d(m_secondXAxisPoint);
    filer->writePoint3d(m_secondPlanePoint);
    writeTexts(filer, m_data.besch);                                  // 12
    writePoints(filer, m_data.grip);                                  // 13
    writePoints(filer, m_data.myPoints);                              // 14
    writePoints(filer, m_data.prof);                                  // 15
    writePoints(filer, m_data.beschP);                                // 16
    writeTexts(filer, m_data.beschT);                                 // 17
    writePoints(filer, m_data.insertPoints);                          // 18
    writeTexts(filer, m_data.infoVals1);                              // 19

    // Only copy filers get the geometry. The reader makes the same test, and with flag 0 neither
    // side handles anything here.
    if (zarnIsCopyFiler(type)) {                                      // 20
        if (m_BodyFlag > 0) {
            // writeBody is called on a non-const body, while this function sees the part as const.
            const_cast<clMrvZarnBody4&>(m_body).writeBody(filer);
        } else if (m_BodyFlag == kDeferredPFace) {
            // A pending PFACE list has no polyface yet: an empty record keeps
            // writer and reader in step.
            filer->writeUInt32(0);
            // The reader sends every negative flag, -2 included, to m_pface.dwgInFields, which
            // takes up these two zeros.
            filer->writeUInt32(0);
        } else if (m_BodyFlag < 0) {
            // kDeferredPFace is below zero too, so its test has to stand before this one.
            m_pface.dwgOutFields(filer);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus clZarnRootGraphic4::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    const AcDb::FilerType type = filer->filerType();
    if (!zarnFilesFields(type)) return filer->filerStatus();

    m_data.clearLists();
    Adesk::Int16 version = 0;
    const bool read =
        readPoints(filer, m_data.geo) &&                                              // 1
        readText(filer, m_data.appName) && readText(filer, m_data.typeCode) &&        // 2, 3
        readParams(filer, m_data) && readTexts(filer, m_data.infos) &&                // 4, 5
        filer->readInt16(&version) == Acad::eOk &&                                    // 6
        filer->readInt16(&m_displayMode) == Acad::eOk &&                              // 7
        filer->readInt16(&m_BodyFlag) == Acad::eOk &&                                 // 8
        filer->readInt16(&m_segmentCount) == Acad::eOk &&                             // 9
        filer->readPoint3d(&m_origin) == Acad::eOk &&                                 // 10
        filer->readPoint3d(&m_xAxisPoint) == Acad::eOk &&
        filer->readPoint3d(&m_planePoint) == Acad::eOk &&
        filer->readPoint3d(&m_secondOrigin) == Acad::eOk &&                           // 11
        filer->readPoint3d(&m_secondXAxisPoint) == Acad::eOk &&
        filer->readPoint3d(&m_secondPlanePoint) == Acad::eOk &&
        readTexts(filer, m_data.besch) && readPoints(filer, m_data.grip) &&           // 12, 13
        readPoints(filer, m_data.myPoints) && readPoints(filer, m_data.prof) &&       // 14, 15
        readPoints(filer, m_data.beschP) && readTexts(filer, m_data.beschT) &&        // 16, 17
        readPoints(filer, m_data.insertPoints);                                       // 18
    if (!read) return filer->filerStatus();

    if (version > kLastVersionWithoutValueTexts) {                                    // 19
        if (!readTexts(filer, m_data.infoVals1)) return filer->filerStatus();
    } else {
        m_data.infoVals1.append(L"0");
        m_data.infoVals1.append(L"0");
    }

    if (type == AcDb::kFileFiler || type == AcDb::kUndoFiler || type == AcDb::kPageFiler) {
        rebuildAfterRead();
    } else if (zarnIsCopyFiler(type)) {                                               // 20
        if (m_BodyFlag > 0) m_body.readBody(filer);
        else if (m_BodyFlag < 0) m_pface.dwgInFields(filer);
    }
    return filer->filerStatus();
}

int clZarnRootGraphic4::rebuildAfterRead() {
    assertWriteEnabled();
    const std::array<zarnPointList*, 6> lists = m_data.pointLists();
    // The lists as read go to buffers kept from one part to the next (the
    // parts of a drawing read are rebuilt one after another), so a rebuild
    // does not allocate them again; a rebuild within a rebuild has its own.
    static std::array<zarnPointList, 6> kept;
    static bool keptInUse = false;
    std::array<zarnPointList, 6> own;
    const bool useKept = !keptInUse;
    std::array<zarnPointList, 6>& read = useKept ? kept : own;
    keptInUse = true;
    for (size_t i = 0; i < lists.size(); ++i) read[i] = *lists[i];
    const int built = buildGeometry();
    for (size_t i = 0; i < lists.size(); ++i) keepReadPoints(read[i], *lists[i]);
    if (useKept) keptInUse = false;
    return built;
}

// ---- DXF record ----

Acad::ErrorStatus clZarnRootGraphic4::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    const AcDb::DxfCode text = static_cast<AcDb::DxfCode>(kDxfText);
    const AcDb::DxfCode count = static_cast<AcDb::DxfCode>(kDxfCount);
    const AcDb::DxfCode shortCode = static_cast<AcDb::DxfCode>(kDxfShort);
    const AcDb::DxfCode point = static_cast<AcDb::DxfCode>(kDxfPoint);
    // The subclass marker separates the part's groups from those of AcDbEntity; dxfInFields looks
    // for it before it reads anything of its own.
    filer->writeString(static_cast<AcDb::DxfCode>(kDxfSubclass), kPartClassName);
    // The fields follow in the order of the DWG record, but without item 20: DXF carries no body
    // or polyface.
    writeDxfPoints(filer, m_data.geo);
    filer->writeString(text, m_data.appName.c_str());
    filer->writeString(text, m_data.typeCode.c_str());
    filer->writeInt32(count, m_data.paramCount());
    for (int i = 0; i < m_data.paramCount(); ++i)
        filer->writeDouble(static_cast<AcDb::DxfCode>(kDxfParam), m_data.getParam(i));
    writeDxfTexts(filer, m_data.infos);
    // Written ahead of the settings so that the reader can turn away a newer record before it
    // interprets the rest.
    filer->writeInt16(shortCode, kPartRecordVersion);
    filer->writeInt16(shortCode, m_displayMode);
    filer->writeInt16(shortCode, m_BodyFlag);
    filer->writeInt16(shortCode, m_segmentCount);
    filer->writePoint3d(point, m_origin);
    filer->writePoint3d(point, m_xAxisPoint);
    filer->writePoint3d(point, m_planePoint);
    filer->writePoint3d(point, m_secondOrigin);
    filer->writePoint3d(point, m_secondXAxisPoint);
    filer->writePoint3d(point, m_secondPlanePoint);
    writeDxfTexts(filer, m_data.besch);
    writeDxfPoints(filer, m_data.grip);
    writeDxfPoints(filer, m_data.myPoints);
    writeDxfPoints(filer, m_data.prof);
    writeDxfPoints(filer, m_data.beschP);
    writeDxfTexts(filer, m_data.beschT);
    writeDxfPoints(filer, m_data.insertPoints);
    // These texts must stay last, because the reader recognises older records by the object ending
    // before them.
    writeDxfTexts(filer, m_data.infoVals1);
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (AcDbEntity::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
    if (!filer->atSubclassData(kPartClassName)) return filer->filerStatus();
    m_data.clearLists();

    if (!readDxfPoints(filer, m_data.geo)) return filer->filerStatus();               // 1
    if (!readDxfText(filer, m_data.appName) || !readDxfText(filer, m_data.typeCode))  // 2
        return filer->filerStatus();
    Adesk::Int32 paramCount = 0;                                                      // 3
    if (!readDxfCount(filer, paramCount)) return filer->filerStatus();
    // Room for the parameters told, as far as a part has them.
    m_data.paramArray().setPhysicalLength(std::min<Adesk::Int32>(paramCount, 64));
    for (Adesk::Int32 i = 0; i < paramCount; ++i) {
        resbuf item;
        if (!readExpected(filer, kDxfParam, item)) return filer->filerStatus();
        m_data.addParam(item.resval.rreal);
    }
    if (!readDxfTexts(filer, m_data.infos)) return filer->filerStatus();              // 4
    Adesk::Int16 version = 0;                                                         // 5
    if (!readDxfShort(filer, version)) return filer->filerStatus();
    if (version > kPartRecordVersion) return Acad::eMakeMeProxy;
    if (!readDxfShort(filer, m_displayMode) || !readDxfShort(filer, m_BodyFlag) ||    // 6
        !readDxfShort(filer, m_segmentCount))
        return filer->filerStatus();
    AcGePoint3d* frame[6] = {&m_origin, &m_xAxisPoint, &m_planePoint,                 // 7
                             &m_secondOrigin, &m_secondXAxisPoint, &m_secondPlanePoint};
    for (AcGePoint3d* p : frame)
        if (!readDxfPoint(filer, *p)) return filer->filerStatus();
    if (!readDxfTexts(filer, m_data.besch) || !readDxfPoints(filer, m_data.grip) ||   // 8
        !readDxfPoints(filer, m_data.myPoints) || !readDxfPoints(filer, m_data.prof) ||
        !readDxfPoints(filer, m_data.beschP) || !readDxfTexts(filer, m_data.beschT) ||
        !readDxfPoints(filer, m_data.insertPoints))
        return filer->filerStatus();
    if (filer->atEndOfObject()) {                                                     // 9
        m_data.infoVals1.append(L"0");
        m_data.infoVals1.append(L"0");
    } else if (!readDxfTexts(filer, m_data.infoVals1)) {
        return filer->filerStatus();
    }
    return filer->filerStatus();
}
