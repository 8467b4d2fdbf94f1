// Stand-in of an outside module of the suite that lays out sprinklers with
// the classes Lutavex exports, as the suite's sprinkler tools would: it is
// linked against the module's exported members and knows nothing else of it.
// Commands (group "ZRN_SPRCLIENT"):
//   ZRNSPRGRID  a grid from two corners (UCS) and the spacings along and
//               across, labelled with numbers and letters
//   ZRNSPRCUT   a pipe cut marker from a start, an end, a text position and
//               its position number
#include "Dbx/clSprPipeCut.h"
#include "Dbx/zrnSprGrid.h"
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbucs.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"

#define SPR_CLIENT_GROUP ACRX_T("ZRN_SPRCLIENT")

namespace {

bool appendToModelSpace(AcDbEntity* entity) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete entity;
        return false;
    }
    const bool ok = space->appendAcDbEntity(entity) == Acad::eOk;
    space->close();
    if (ok)
        entity->close();
    else
        delete entity;
    return ok;
}

void gridCommand() {
    ads_point c1, c2;
    ads_real along = 0, across = 0;
    if (acedGetPoint(nullptr, L"\nFirst corner: ", c1) != RTNORM ||
        acedGetPoint(c1, L"\nOpposite corner: ", c2) != RTNORM ||
        acedGetReal(L"\nSpacing along the grid: ", &along) != RTNORM ||
        acedGetReal(L"\nSpacing across the grid: ", &across) != RTNORM)
        return;
    auto* grid = new zrnSprGrid();
    grid->setAxisText(0, 0);
    grid->setAxisText(1, 1);
    const int lines = grid->create(asPnt3d(c1), asPnt3d(c2), along, across);
    if (lines == 0) {
        acutPrintf(L"\nNo grid fits these corners and spacings.\n");
        delete grid;
        return;
    }
    AcGePoint3dArray positions;
    const int sprinklers = grid->getSprPosArray(positions);
    if (appendToModelSpace(grid))
        acutPrintf(L"\nGrid of %d lines with %d sprinkler positions.\n", lines, sprinklers);
}

void cutCommand() {
    ads_point start, end, text;
    ACHAR number[64] = L"";
    if (acedGetPoint(nullptr, L"\nStart of the cut: ", start) != RTNORM ||
        acedGetPoint(start, L"\nEnd of the cut: ", end) != RTNORM ||
        acedGetPoint(nullptr, L"\nText position: ", text) != RTNORM ||
        acedGetString(0, L"\nPosition number: ", number, 64) != RTNORM)
        return;
    auto* cut = new clSprPipeCut();
    for (ads_point* p : {&start, &end, &text}) acdbUcs2Wcs(*p, *p, false);
    cut->setStartPoint(asPnt3d(start));
    cut->setEndPoint(asPnt3d(end));
    cut->setTextPosition(asPnt3d(text));
    cut->setPosNr(number);
    cut->setVisibleFlag(15);
    if (appendToModelSpace(cut)) acutPrintf(L"\nPipe cut %ls marked.\n", number);
}

}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(pkt);
        acrxRegisterAppMDIAware(pkt);
        acedRegCmds()->addCommand(SPR_CLIENT_GROUP, L"ZRNSPRGRID", L"ZRNSPRGRID", ACRX_CMD_MODAL, gridCommand);
        acedRegCmds()->addCommand(SPR_CLIENT_GROUP, L"ZRNSPRCUT", L"ZRNSPRCUT", ACRX_CMD_MODAL, cutCommand);
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds()->removeGroup(SPR_CLIENT_GROUP);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
