// clSprPipeCut: the DWG record and the DXF record.
#include <string>

#include "Dbx/clSprPipeCut.h"
#include "Dbx/sprDxfFields.h"
#include "db/dbfiler.h"
#include "mfc/cstring.h"

namespace {
// DXF groups of the marker's own subclass.
constexpr int kDxfVersion = 90;
constexpr int kDxfPosNr = 1;
constexpr int kDxfPosId = 70;
constexpr int kDxfVisible = 71;
constexpr int kDxfTextSize = 40;
constexpr int kDxfLineLength = 41;
constexpr int kDxfTextPosition = 10;
constexpr int kDxfStart = 11;
constexpr int kDxfEnd = 12;
constexpr int kDxfLayer = 340;
constexpr int kDxfTextStyle = 341;
// The filer takes DxfCode, while the groups above are plain integers so that they can also serve
// as case labels against restype.
AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }
}  // namespace

// The record has no tags: dwgInFields must read the same items with the same types in the same
// order. Any change to the sequence needs a new record version.
Acad::ErrorStatus clSprPipeCut::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // Comes first so that a reader can refuse a foreign version before it touches items whose
    // layout it does not know.
    filer->writeUInt32(m_classVersion);
    filer->writeString(m_posNr ? m_posNr : L"");
    filer->writeInt16(m_posId);
    filer->writeInt16(m_visibleFlag);
    filer->writeDouble(m_textSize);
    filer->writeDouble(m_lineLength);
    filer->writePoint3d(m_textPosition);
    filer->writePoint3d(m_startPoint);
    filer->writePoint3d(m_endPoint);
    // Null ids are written too, since leaving one out would shift what follows. Hard pointers also
    // protect the referenced layer and text style from being purged.
    filer->writeHardPointerId(m_layerId);
    filer->writeHardPointerId(m_textStyleId);
    return filer->filerStatus();
}

Acad::ErrorStatus clSprPipeCut::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    setPosNr(L"0");
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    // Kept even when the record is refused on the next line, so getFiledVersion then tells which
    // version was met.
    m_filedVersion = version;
    if (version != m_classVersion) return Acad::eMakeMeProxy;
    // Every item is read into a local first: a record that breaks off
    // leaves the marker as it was rather than half replaced.
    ACHAR* text = nullptr;
    Adesk::Int16 posId = 0, visible = 0;
    double textSize = 0, lineLength = 0;
    AcGePoint3d textPos, start, end;
    AcDbObjectId layer, style;
    // A failed read still hands out a text to free.
    const Acad::ErrorStatus textStatus = filer->readString(&text);
    // Guards against a null text, and takes a copy so that the filer's buffer can be freed before
    // the status is looked at.
    const std::wstring posNr = text ? text : L"";
    acutDelString(text);
    if (textStatus != Acad::eOk) return filer->filerStatus();
    // The chain stops at the first failing read, so no later item is taken from a wrong position.
    // Its order mirrors dwgOutFields.
    if (filer->readInt16(&posId) != Acad::eOk || filer->readInt16(&visible) != Acad::eOk ||
        filer->readDouble(&textSize) != Acad::eOk || filer->readDouble(&lineLength) != Acad::eOk ||
        filer->readPoint3d(&textPos) != Acad::eOk || filer->readPoint3d(&start) != Acad::eOk ||
        filer->readPoint3d(&end) != Acad::eOk || filer->readHardPointerId(&layer) != Acad::eOk ||
        filer->readHardPointerId(&style) != Acad::eOk)
        return filer->filerStatus();
    setPosNr(posNr.c_str());
    m_posId = posId;
    m_visibleFlag = visible;
    m_textSize = textSize;
    m_lineLength = lineLength;
    m_textPosition = textPos;
    m_startPoint = start;
    m_endPoint = end;
    m_layerId = layer;
    m_textStyleId = style;
    return filer->filerStatus();
}

Acad::ErrorStatus clSprPipeCut::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The subclass marker for which dxfInFields looks with atSubclassData before it reads any
    // group.
    filer->writeString(code(100), kPipeCutClassName);
    filer->writeUInt32(code(kDxfVersion), m_classVersion);
    filer->writeString(code(kDxfPosNr), m_posNr ? m_posNr : L"");
    filer->writeInt16(code(kDxfPosId), m_posId);
    filer->writeInt16(code(kDxfVisible), m_visibleFlag);
    filer->writeDouble(code(kDxfTextSize), m_textSize);
    filer->writeDouble(code(kDxfLineLength), m_lineLength);
    filer->writePoint3d(code(kDxfTextPosition), m_textPosition);
    filer->writePoint3d(code(kDxfStart), m_startPoint);
    filer->writePoint3d(code(kDxfEnd), m_endPoint);
    // Groups are tagged, so a null id can simply be left out; the reader's temporary marker then
    // keeps its null default.
    if (!m_layerId.isNull()) filer->writeObjectId(code(kDxfLayer), m_layerId);
    if (!m_textStyleId.isNull()) filer->writeObjectId(code(kDxfTextStyle), m_textStyleId);
    return filer->filerStatus();
}

// Collects the groups in a temporary marker and copies it over only when the whole record was
// accepted. Groups may come in any order, and a repeated one overrides the earlier.
Acad::ErrorStatus clSprPipeCut::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // A record written before the marker filed its own data carries only the
    // entity's: the marker keeps its defaults.
    if (!filer->atSubclassData(kPipeCutClassName)) return filer->filerStatus();
    // Starts from the defaults, not from this marker's present values: a record without group 40
    // yields a text size of 2.5, one without group 71 the flags 14.
    clSprPipeCut read;
    bool versionSeen = false;
    resbuf item;
    while (sprNextDxfItem(filer, item)) {
        switch (item.restype) {
        case kDxfVersion:
            read.m_filedVersion = static_cast<Adesk::UInt32>(item.resval.rlong);
            if (read.m_filedVersion != m_classVersion) {
                // Of a refused record only the version number reaches this marker; the groups read
                // so far are dropped with the temporary.
                m_filedVersion = read.m_filedVersion;
                return Acad::eMakeMeProxy;
            }
            versionSeen = true;
            break;
        // An absent string becomes an empty text. Handing the null on would leave the default "0",
        // because setPosNr ignores null.
        case kDxfPosNr: read.setPosNr(item.resval.rstring ? item.resval.rstring : L""); break;
        case kDxfPosId: read.m_posId = item.resval.rint; break;
        case kDxfVisible: read.m_visibleFlag = item.resval.rint; break;
        case kDxfTextSize: read.m_textSize = item.resval.rreal; break;
        case kDxfLineLength: read.m_lineLength = item.resval.rreal; break;
        case kDxfTextPosition: read.m_textPosition = asPnt3d(item.resval.rpoint); break;
        case kDxfStart: read.m_startPoint = asPnt3d(item.resval.rpoint); break;
        case kDxfEnd: read.m_endPoint = asPnt3d(item.resval.rpoint); break;
        case kDxfLayer: read.m_layerId = sprDxfItemId(item); break;
        case kDxfTextStyle: read.m_textStyleId = sprDxfItemId(item); break;
        // An unknown group fails the whole record instead of being skipped, so a new group needs a
        // case here before it is written.
        default: return sprDxfFail(filer, L"unexpected group in a pipe cut marker", item.restype);
        }
    }
    // The loop ends both at the end of the data and on a read error; the filer's status tells the
    // two apart.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Without group 90 nothing shows that the other groups have the meaning assumed here, so the
    // record is refused.
    if (!versionSeen) return sprDxfFail(filer, L"a pipe cut marker without its version", kDxfVersion);
    copyFields(read);
    return Acad::eOk;
}
