// The host's editing commands that hand entities their transformation, stretch,
// explode, list and object-snap operations: MOVE, ROTATE, MIRROR, STRETCH,
// EXPLODE, LIST and OSNAPQUERY. Objects are selected as hostSelectObjects
// reads them; each command is one undo group, as every command is.
#include <cmath>
#include <cwctype>
#include <string>

#include "db/dbcommandSupport.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "ed/selset.h"
#include "db/dbsymtb.h"
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ed/sysvar.h"
#include "ge/geplane.h"
#include "ut/acutprint.h"

namespace {

AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

int transformSelection(const AcDbObjectIdArray& ids, const AcGeMatrix3d& xform) {
    int failed = 0;
    hostForEachSelected(ids, AcDb::kForWrite, [&](AcDbEntity* ent) {
        if (ent->transformBy(xform) != Acad::eOk) ++failed;
    });
    if (failed > 0) acutPrintf(L"\n%d object(s) could not be transformed.", failed);
    return RTNORM;
}

int moveCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    AcGeVector3d offset;
    if ((rc = hostGetDisplacement(L"\nSpecify second point: ", offset)) != RTNORM) return rc;
    return transformSelection(ids, AcGeMatrix3d::translation(offset));
}

// About the Z axis through the base point; the angle is typed in degrees.
int rotateCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    ads_point base;
    ads_real angle = 0.0;
    if ((rc = acedGetPoint(nullptr, L"\nSpecify base point: ", base)) != RTNORM) return rc;
    if ((rc = acedGetAngle(base, L"\nSpecify rotation angle: ", &angle)) != RTNORM) return rc;
    return transformSelection(ids, AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, toPoint(base)));
}

// Mirrored copies in the plane through the mirror line and the Z axis; the
// sources stay unless the answer is Yes. The copies are made by a deep clone,
// so the clone notifications are heard as with COPY.
int mirrorCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    ads_point p1, p2;
    if ((rc = acedGetPoint(nullptr, L"\nSpecify first point of mirror line: ", p1)) != RTNORM) return rc;
    if ((rc = acedGetPoint(p1, L"\nSpecify second point of mirror line: ", p2)) != RTNORM) return rc;
    const AcGeVector3d along = toPoint(p2) - toPoint(p1);
    const AcGeVector3d normal = along.crossProduct(AcGeVector3d::kZAxis);
    if (normal.isZeroLength()) {
        acutPrintf(L"\nThe mirror line needs two different points in the XY plane.");
        return RTERROR;
    }
    ACHAR answer[8] = L"";
    acedInitGet(0, L"Yes No");
    rc = acedGetKword(L"\nErase source objects? [Yes/No] <No>: ", answer, 8);
    if (rc != RTNORM && rc != RTNONE) return rc;
    const bool eraseSources = rc == RTNORM && answer[0] == L'Y';

    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(toPoint(p1), normal.normal()));
    AcDbObjectIdArray copied;
    if (hostCloneTransformed(db, ids, mirror, copied) != Acad::eOk) return RTERROR;
    // Only a source whose mirrored copy stands is erased: the others would be lost.
    if (eraseSources) hostForEachSelected(copied, AcDb::kForWrite, [](AcDbEntity* ent) { ent->erase(); });
    return RTNORM;
}

// Every stretch point of each selected entity moves by the displacement (the
// host's crossing window, which picks the points, has no screen here).
int stretchCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    AcGeVector3d offset;
    if ((rc = hostGetDisplacement(L"\nSpecify second point: ", offset)) != RTNORM) return rc;
    hostForEachSelected(ids, AcDb::kForWrite, [&](AcDbEntity* ent) {
        AcGePoint3dArray points;
        if (ent->getStretchPoints(points) != Acad::eOk || points.isEmpty()) return;
        AcDbIntArray indices;
        for (int i = 0; i < points.length(); ++i) indices.append(i);
        ent->moveStretchPointsAt(indices, offset);
    });
    return RTNORM;
}

// The pieces take the source's place in its block with its properties; the
// source is erased. An entity that gives no pieces stays as it is.
int explodeCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    int kept = 0, made = 0;
    hostForEachSelected(ids, AcDb::kForWrite, [&](AcDbEntity* ent) {
        AcDbVoidPtrArray pieces;
        const Acad::ErrorStatus es = ent->explode(pieces);
        AcDbBlockTableRecord* block = nullptr;
        if (es != Acad::eOk || pieces.isEmpty() ||
            acdbOpenObject(block, ent->blockId(), AcDb::kForWrite) != Acad::eOk) {
            for (void* p : pieces) delete static_cast<AcDbEntity*>(p);
            ++kept;
            return;
        }
        for (void* p : pieces) {
            auto* piece = static_cast<AcDbEntity*>(p);
            piece->setPropertiesFrom(ent);
            if (block->appendAcDbEntity(piece) != Acad::eOk) {
                delete piece;
                continue;
            }
            piece->close();
            ++made;
        }
        block->close();
        ent->erase();
    });
    acutPrintf(L"\n%d piece(s) made.", made);
    if (kept > 0) acutPrintf(L"\n%d object(s) could not be exploded.", kept);
    return RTNORM;
}

int listCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM) return rc;
    hostForEachSelected(ids, AcDb::kForRead, [](AcDbEntity* ent) { ent->list(); });
    return RTNORM;
}

struct SnapModeName {
    const ACHAR* keyword;
    AcDb::OsnapMode mode;
};
const SnapModeName kSnapModes[] = {
    {L"END", AcDb::kOsModeEnd},   {L"MID", AcDb::kOsModeMid},  {L"CEN", AcDb::kOsModeCen},
    {L"NOD", AcDb::kOsModeNode},  {L"QUA", AcDb::kOsModeQuad}, {L"INS", AcDb::kOsModeIns},
    {L"PER", AcDb::kOsModePerp},  {L"TAN", AcDb::kOsModeTan},  {L"NEA", AcDb::kOsModeNear},
};

// The object-snap query a cursor over an entity makes: one entity, a snap
// mode, the selection marker of the picked sub-entity, the pick point and
// the last point; the view is the current VIEWDIR. Prints the snap points.
int osnapQueryCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM || ids.isEmpty()) return rc;
    std::wstring keywords;
    for (const SnapModeName& m : kSnapModes) keywords += std::wstring(keywords.empty() ? L"" : L" ") + m.keyword;
    ACHAR word[8] = L"";
    acedInitGet(RSG_NONULL, keywords.c_str());
    if ((rc = acedGetKword(L"\nSnap mode [END/MID/CEN/NOD/QUA/INS/PER/TAN/NEA]: ", word, 8)) != RTNORM) return rc;
    AcDb::OsnapMode mode = AcDb::kOsModeEnd;
    for (const SnapModeName& m : kSnapModes)
        if (std::wstring(word) == m.keyword) mode = m.mode;
    int marker = 0;
    rc = acedGetInt(L"\nSelection marker <0>: ", &marker);
    if (rc == RTNONE) marker = 0;
    else if (rc != RTNORM) return rc;
    ads_point pick, last;
    if ((rc = acedGetPoint(nullptr, L"\nPick point: ", pick)) != RTNORM) return rc;
    if ((rc = acedGetPoint(nullptr, L"\nLast point: ", last)) != RTNORM) return rc;

    resbuf viewDir;
    AcGeVector3d z = AcGeVector3d::kZAxis;
    if (acedGetVar(L"VIEWDIR", &viewDir) == RTNORM) {
        const AcGeVector3d v(viewDir.resval.rpoint[0], viewDir.resval.rpoint[1], viewDir.resval.rpoint[2]);
        if (!v.isZeroLength()) z = v.normal();
    }
    // World to eye: the rows are the eye's axes, the third one the view direction.
    const AcGeVector3d x = z.perpVector().normal();
    const AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d view;
    for (int c = 0; c < 3; ++c) {
        view(0, c) = x[c];
        view(1, c) = y[c];
        view(2, c) = z[c];
    }

    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[0], AcDb::kForRead) != Acad::eOk) return RTERROR;
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    const Acad::ErrorStatus es =
        ent->getOsnapPoints(mode, marker, toPoint(pick), toPoint(last), view, points, geomIds);
    ent->close();
    if (es != Acad::eOk) return RTERROR;
    acutPrintf(L"\nSnap points: %d", points.length());
    for (const AcGePoint3d& p : points) acutPrintf(L"\n  %.6g,%.6g,%.6g", p.x, p.y, p.z);
    acutPrintf(L"\n");
    return RTNORM;
}

struct RegisterEditCommands {
    RegisterEditCommands() {
        hostRegisterBuiltinCommand(L"MOVE", moveCommand);
        hostRegisterBuiltinCommand(L"ROTATE", rotateCommand);
        hostRegisterBuiltinCommand(L"MIRROR", mirrorCommand);
        hostRegisterBuiltinCommand(L"STRETCH", stretchCommand);
        hostRegisterBuiltinCommand(L"EXPLODE", explodeCommand);
        hostRegisterBuiltinCommand(L"LIST", listCommand);
        hostRegisterBuiltinCommand(L"OSNAPQUERY", osnapQueryCommand);
    }
} g_registerEditCommands;

}  // namespace
