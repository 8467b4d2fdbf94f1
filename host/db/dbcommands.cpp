// The host's own database commands: COPY, ERASE, UNDO and U. Objects are
// selected from the input, one answer per object: "L" (or "LAST") for the
// last entity, a handle in hexadecimal, or an entity name passed from code;
// an empty answer ends the selection.
#include <cwctype>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbundo.h"
#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ge/gemat3d.h"
#include "ut/acutprint.h"

namespace {
std::wstring upper(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// RTNORM with the ids (possibly none), RTCAN when the input ran out.
int selectObjects(AcDbObjectIdArray& ids) {
    ids.removeAll();
    for (;;) {
        acutPrintf(L"\nSelect objects: ");
        HostInputItem item;
        if (!hostPopInputItem(item)) {
            hostCancelActiveCommand();
            return RTCAN;
        }
        AcDbObjectId id;
        if (item.type == RTENAME) {
            acdbGetObjectId(id, item.name);
        } else {
            std::wstring text = item.asText();
            acutPrintf(L"%ls", text.c_str());
            if (text.empty()) return RTNORM;
            ads_name name = {0, 0};
            std::wstring key = upper(text);
            int rc = (key == L"L" || key == L"LAST") ? acdbEntLast(name) : acdbHandEnt(text.c_str(), name);
            if (rc == RTNORM) acdbGetObjectId(id, name);
        }
        if (id.isNull() || id.isErased() || !id.objectClass() ||
            !id.objectClass()->isDerivedFrom(AcDbEntity::desc())) {
            acutPrintf(L"\n*Invalid selection*");
            continue;
        }
        if (ids.find(id) < 0) ids.append(id);
        acutPrintf(L"\n%d found", ids.length());
    }
}

int copyCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    AcDbObjectIdArray ids;
    int rc = selectObjects(ids);
    if (rc != RTNORM) return rc;
    if (ids.isEmpty()) return RTNORM;
    ads_point base, second;
    if ((rc = acedGetPoint(nullptr, L"\nSpecify base point: ", base)) != RTNORM) return rc;
    if ((rc = acedGetPoint(base, L"\nSpecify second point: ", second)) != RTNORM) return rc;
    AcDbIdMapping idMap;
    Acad::ErrorStatus es = db->deepCloneObjects(ids, db->modelSpaceId(), idMap);
    // The clones move once the clone notifications are over, as the host does.
    AcGeMatrix3d move = AcGeMatrix3d::translation(
        AcGeVector3d(second[0] - base[0], second[1] - base[1], second[2] - base[2]));
    for (const AcDbObjectId& source : ids) {
        AcDbIdPair pair(source, AcDbObjectId(), false);
        if (!idMap.compute(pair) || !pair.isCloned()) continue;
        AcDbEntity* clone = nullptr;
        if (acdbOpenObject(clone, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
        clone->transformBy(move);
        clone->close();
    }
    return es == Acad::eOk ? RTNORM : RTERROR;
}

int eraseCommand() {
    AcDbObjectIdArray ids;
    int rc = selectObjects(ids);
    if (rc != RTNORM) return rc;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
        ent->erase();
        ent->close();
    }
    return RTNORM;
}

int undoSteps(int n) {
    int done = hostUndo(n);
    acutPrintf(done > 0 ? L"\nUndone: %d\n" : L"\nNothing to undo\n", done);
    return RTNORM;
}

int undoCommand() {
    int n = 1;
    int rc = acedGetInt(L"\nEnter the number of operations to undo <1>: ", &n);
    if (rc == RTNONE) n = 1;
    else if (rc != RTNORM) return rc;
    if (n < 1) {
        acutPrintf(L"\nRequires a positive integer.\n");
        return RTERROR;
    }
    return undoSteps(n);
}

struct RegisterCommands {
    RegisterCommands() {
        hostRegisterBuiltinCommand(L"COPY", copyCommand);
        hostRegisterBuiltinCommand(L"ERASE", eraseCommand);
        hostRegisterBuiltinCommand(L"UNDO", undoCommand);
        hostRegisterBuiltinCommand(L"U", [] { return undoSteps(1); });
    }
} g_registerCommands;
}  // namespace
