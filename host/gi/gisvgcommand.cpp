// The model space as SVG: the writer over the drawing database and the host
// command SVGOUT that asks for a view and a file name.
#include <memory>

#include "db/dbblkref.h"
#include "db/dbblocknesting.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dxfRawRecord.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "gi/gihostdraw.h"
#include "gi/gisvg.h"
#include "ut/acutprint.h"
#include "win/filesys.h"
#include "win/safeFile.h"

namespace {

// The colour an entity draws with: its own, or its layer's when by layer.
Adesk::UInt16 drawingColor(const AcDbEntity* ent) {
    // Layer colour has to be resolved here, because colorOf knows only the index and would draw
    // 256 black. Index 0, by block, passes through unchanged.
    Adesk::UInt16 index = ent->colorIndex();
    if (index != 256) return index;
    AcDbObjectPointer<AcDbLayerTableRecord> layer(ent->layerId(), AcDb::kForRead);
    // A layer that cannot be opened does not stop the entity from being drawn; it gets the default
    // colour.
    if (layer.openStatus() != Acad::eOk) return 7;
    return layer->color().colorIndex();
}

// A dimension kept as read shows what its block holds (group 2 names it,
// group 12 places it), drawn as a reference to that block is; false when it
// names no block of the drawing.
bool drawThroughBlock(const AcDbEntity* ent, const DxfRawData& raw, GiRecorder& rec, const HostViewport& view) {
    const DxfTag* name = raw.find(2);
    AcDbDatabase* db = ent->database();
    if (!name || !db) return false;
    AcDbObjectId block;
    AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
    if (table.openStatus() != Acad::eOk || table->getAt(name->text.c_str(), block) != Acad::eOk) return false;
    table.close();
    AcGePoint3d at = AcGePoint3d::kOrigin;
    for (const DxfTag& t : raw.tags) {
        if (t.code == 12) at.x = t.real;
        if (t.code == 22) at.y = t.real;
        if (t.code == 32) at.z = t.real;
    }
    AcDbBlockReference ref(at, block);
    ref.setPropertiesFrom(ent);
    hostDrawEntityInView(&ref, rec, view);
    return true;
}

std::wstring directionText(const AcGeVector3d& d) {
    return hostFormat(L"%g, %g, %g", d.x, d.y, d.z);
}

}  // namespace

Acad::ErrorStatus hostWriteModelSpaceSvg(AcDbDatabase* db, const AcGeVector3d& direction, const std::wstring& path,
                                         std::wstring* error, std::map<std::wstring, int>* notDrawn) {
    if (db == nullptr) return Acad::eNullObjectPointer;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk) return space.openStatus();
    AcDbBlockTableRecordIterator* raw = nullptr;
    Acad::ErrorStatus es = space->newIterator(raw);
    if (es != Acad::eOk) return es;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);

    HostViewport view;
    view.direction = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction;
    GiRecorder rec;
    rec.setDatabase(db);
    // One walk: the references of the whole document share the bounds.
    HostBlockWalkScope walk;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
        GiTraitsState defaults;
        defaults.color = drawingColor(ent);
        defaults.layerId = ent->layerId();
        defaults.lineTypeId = ent->linetypeId();
        rec.setEntityDefaults(defaults);
        if (const DxfRawData* raw = dxfRawDataOf(ent)) {
            if (!(raw->type == L"DIMENSION" && drawThroughBlock(ent, *raw, rec, view)) && notDrawn) ++(*notDrawn)[raw->type];
        } else {
            hostDrawEntityInView(ent, rec, view);
        }
        ent->close();
    }
    std::string text = hostSvgDocument(rec, view.direction, L"Model space seen along " + directionText(view.direction));
    // Through the safe save, as a drawing is: a link planted under the name
    // is never written through, and a failed save leaves no half file.
    std::string mapped;
    std::wstring why;
    if (!hostMapPath(path.c_str(), mapped, &why)) {
        if (error) *error = L"cannot write " + path + L": " + why;
        return Acad::eFileNotFound;
    }
    return hostSaveFileAtomically(mapped, text, error) ? Acad::eOk : Acad::eOutOfDisk;
}

namespace {

int svgOutCommand() {
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    ACHAR kword[64] = L"";
    acedInitGet(0, L"Top Front Side Iso Direction");
    int rc = acedGetKword(L"\nView [Top/Front/Side/Iso/Direction] <Top>: ", kword, 64);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNORM && kword[0] != 0) {
        std::wstring k = kword;
        if (k == L"Direction") {
            ads_point p;
            rc = acedGetPoint(nullptr, L"\nView direction (toward the viewer): ", p);
            if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
            dir = AcGeVector3d(p[0], p[1], p[2]);
            if (dir.isZeroLength()) {
                acutPrintf(L"\nA view direction needs a length.\n");
                return RTERROR;
            }
        } else if (!hostViewDirectionByName(k, dir)) {
            return RTERROR;
        }
    }
    ACHAR file[1024] = L"";
    rc = acedGetString(1, L"\nSVG file name: ", file, 1024);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    if (file[0] == 0) {
        acutPrintf(L"\nNo file name given.\n");
        return RTERROR;
    }
    std::wstring why;
    std::map<std::wstring, int> notDrawn;
    Acad::ErrorStatus es =
        hostWriteModelSpaceSvg(acdbHostApplicationServices()->workingDatabase(), dir, file, &why, &notDrawn);
    for (const auto& kind : notDrawn) acutPrintf(L"\nNot drawn: %d %ls.", kind.second, kind.first.c_str());
    if (es != Acad::eOk) {
        if (why.empty()) acutPrintf(L"\nCould not write %s.\n", file);
        else acutPrintf(L"\nCould not write %s: %s\n", file, why.c_str());
        return RTERROR;
    }
    acutPrintf(L"\nWrote %s.\n", file);
    return RTNORM;
}

// The constructor of the global object registers the command during static initialisation, so no
// other code has to call it.
struct RegisterSvgOut {
    RegisterSvgOut() { hostRegisterBuiltinCommand(L"SVGOUT", svgOutCommand); }
} g_registerSvgOut;

}  // namespace
