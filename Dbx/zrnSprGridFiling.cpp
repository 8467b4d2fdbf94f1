// zrnSprGrid: the DWG record and the DXF record. Both readers stop at the
// first filer error, take no count beyond two full line sets, and refuse a
// grid of more lines per set or more cells than create lays out.
#include "Dbx/sprDxfFields.h"
#include "Dbx/zrnSprGrid.h"
#include "db/dbfiler.h"

namespace {
// DXF groups of the grid's own subclass.
constexpr int kDxfVersion = 90;
// Groups 90 and 91 hold 32-bit integers, which is why dxfInFields takes them from resval.rlong.
constexpr int kDxfLineCount = 91;
// Each line is filed as a group 10 followed by its group 11, so two lines give 10, 11, 10, 11.
// Only this order ties an end to its start.
constexpr int kDxfLineStart = 10;
constexpr int kDxfLineEnd = 11;
constexpr int kDxfDirection = 12;
// Groups 70 to 72 hold 16-bit integers, matching writeInt16 on the way out and resval.rint on the
// way in.
constexpr int kDxfAxisText0 = 70;
constexpr int kDxfAxisText1 = 71;
constexpr int kDxfVisible = 72;
constexpr int kDxfTextSize = 40;
constexpr int kDxfLayer = 340;
constexpr int kDxfTextStyle = 341;
AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }
}  // namespace

// The DWG record carries no field tags: a value is known only by its place. dwgInFields has to
// read the same types in the same order, so a change here needs the same change there.
Acad::ErrorStatus zrnSprGrid::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The class's own version is written, not the m_filedVersion that the readers keep.
    filer->writeUInt32(m_classVersion);
    filer->writeInt32(m_lines.length());
    for (int i = 0; i < m_lines.length(); ++i) {
        filer->writePoint3d(m_lines[i].m_start);
        filer->writePoint3d(m_lines[i].m_end);
    }
    filer->writeVector3d(m_direction);
    filer->writeInt16(m_axisText[0]);
    filer->writeInt16(m_axisText[1]);
    filer->writeInt16(m_visibleFlag);
    filer->writeDouble(m_textSize);
    // A hard pointer counts as a reference to the layer or style, which keeps a purge from
    // removing it. Null ids are written too, because the reader expects both places to be filled.
    filer->writeHardPointerId(m_layerId);
    filer->writeHardPointerId(m_textStyleId);
    return filer->filerStatus();
}

Acad::ErrorStatus zrnSprGrid::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    m_lines.removeAll();
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    m_filedVersion = version;
    if (version == 0) return Acad::eMakeMeProxy;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    if (count < 0 || count > kGridMaxLines) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    // The lines are kept only when the whole record was read.
    t_RasterLineArray lines(count, 8);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        t_RasterLine line;
        if (filer->readPoint3d(&line.m_start) != Acad::eOk || filer->readPoint3d(&line.m_end) != Acad::eOk)
            return filer->filerStatus();
        lines.append(line);
    }
    AcGeVector3d direction;
    Adesk::Int16 axis0 = 0, axis1 = 0, visible = 0;
    double textSize = 0.0;
    AcDbObjectId layer, style;
    if (filer->readVector3d(&direction) != Acad::eOk || filer->readInt16(&axis0) != Acad::eOk ||
        filer->readInt16(&axis1) != Acad::eOk || filer->readInt16(&visible) != Acad::eOk ||
        filer->readDouble(&textSize) != Acad::eOk || filer->readHardPointerId(&layer) != Acad::eOk ||
        filer->readHardPointerId(&style) != Acad::eOk)
        return filer->filerStatus();
    if (!withinCreateBounds(lines, direction)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_lines = lines;
    m_direction = direction;
    m_axisText[0] = axis0;
    m_axisText[1] = axis1;
    m_visibleFlag = visible;
    m_textSize = textSize;
    m_layerId = layer;
    m_textStyleId = style;
    return filer->filerStatus();
}

// Unlike the DWG record, each value has a group code, so single fields may be left out. The line
// count still has to come before the first line, since dxfInFields refuses a line without it.
Acad::ErrorStatus zrnSprGrid::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The subclass marker separates the grid's groups from the entity's; dxfInFields looks for the
    // same name before it reads any group.
    filer->writeString(code(100), kGridClassName);
    filer->writeUInt32(code(kDxfVersion), m_classVersion);
    filer->writeInt32(code(kDxfLineCount), m_lines.length());
    for (int i = 0; i < m_lines.length(); ++i) {
        filer->writePoint3d(code(kDxfLineStart), m_lines[i].m_start);
        filer->writePoint3d(code(kDxfLineEnd), m_lines[i].m_end);
    }
    filer->writeVector3d(code(kDxfDirection), m_direction);
    filer->writeInt16(code(kDxfAxisText0), m_axisText[0]);
    filer->writeInt16(code(kDxfAxisText1), m_axisText[1]);
    filer->writeInt16(code(kDxfVisible), m_visibleFlag);
    filer->writeDouble(code(kDxfTextSize), m_textSize);
    // A null id is left out instead of written, and the reader then keeps the id its new grid was
    // constructed with.
    if (!m_layerId.isNull()) filer->writeObjectId(code(kDxfLayer), m_layerId);
    if (!m_textStyleId.isNull()) filer->writeObjectId(code(kDxfTextStyle), m_textStyleId);
    return filer->filerStatus();
}

Acad::ErrorStatus zrnSprGrid::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // A record written before the grid filed its own data carries only the
    // entity's: the grid stays as it is.
    if (!filer->atSubclassData(kGridClassName)) return filer->filerStatus();
    zrnSprGrid read;
    bool versionSeen = false, countSeen = false, startPending = false;
    Adesk::Int32 count = 0;
    t_RasterLine line;
    resbuf item;
    while (sprNextDxfItem(filer, item)) {
        switch (item.restype) {
        case kDxfVersion:
            read.m_filedVersion = static_cast<Adesk::UInt32>(item.resval.rlong);
            if (read.m_filedVersion == 0) {
                m_filedVersion = 0;
                m_lines.removeAll();
                return Acad::eMakeMeProxy;
            }
            versionSeen = true;
            break;
        case kDxfLineCount:
            count = item.resval.rlong;
            if (countSeen || count < 0 || count > kGridMaxLines)
                return sprDxfFail(filer, L"a grid line count out of range", item.restype);
            countSeen = true;
            break;
        case kDxfLineStart:
            if (!countSeen || startPending || read.m_lines.length() >= count)
                return sprDxfFail(filer, L"a grid line beyond its count", item.restype);
            line.m_start = asPnt3d(item.resval.rpoint);
            startPending = true;
            break;
        case kDxfLineEnd:
            if (!startPending) return sprDxfFail(filer, L"a grid line end without its start", item.restype);
            line.m_end = asPnt3d(item.resval.rpoint);
            read.m_lines.append(line);
            startPending = false;
            break;
        case kDxfDirection:
            read.m_direction.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            break;
        case kDxfAxisText0: read.m_axisText[0] = item.resval.rint; break;
        case kDxfAxisText1: read.m_axisText[1] = item.resval.rint; break;
        case kDxfVisible: read.m_visibleFlag = item.resval.rint; break;
        case kDxfTextSize: read.m_textSize = item.resval.rreal; break;
        case kDxfLayer: read.m_layerId = sprDxfItemId(item); break;
        case kDxfTextStyle: read.m_textStyleId = sprDxfItemId(item); break;
        default: return sprDxfFail(filer, L"unexpected group in a sprinkler grid", item.restype);
        }
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!versionSeen) return sprDxfFail(filer, L"a sprinkler grid without its version", kDxfVersion);
    if (startPending || read.m_lines.length() != count)
        return sprDxfFail(filer, L"a sprinkler grid with fewer lines than its count", kDxfLineCount);
    if (!withinCreateBounds(read.m_lines, read.m_direction))
        return sprDxfFail(filer, L"a sprinkler grid larger than a grid may be", kDxfLineCount);
    *this = read;
    return Acad::eOk;
}
