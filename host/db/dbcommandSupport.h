// What the host's database and editing commands (dbcommands.cpp,
// dbeditcommands.cpp) share: the displacement from a base point, a walk over
// the selected entities, and clones made in model space and moved into place.
#pragma once
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "ge/gemat3d.h"

// A base point, then a second point asked with secondPrompt: the displacement
// between them. RTNORM, or the answer that ended the input.
int hostGetDisplacement(const ACHAR* secondPrompt, AcGeVector3d& offset);

// Opens each selected entity in the mode and hands it to fn; entities that do
// not open are passed over.
template <class Fn>
void hostForEachSelected(const AcDbObjectIdArray& ids, AcDb::OpenMode mode, Fn fn) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, mode) != Acad::eOk) continue;
        fn(ent);
        ent->close();
    }
}

// Deep clones of the entities into model space, each transformed once the
// clone notifications are over, as the host does; nothing else of the
// sources is copied or transformed. An entity that cannot be moved (a record
// kept as read, a clone whose transformation fails) is reported "<type>
// <handle> cannot be moved; it is not copied." and has no clone. copied: the
// sources whose clones stay. The clone's status; the clones made are
// transformed even when it failed.
Acad::ErrorStatus hostCloneTransformed(AcDbDatabase* db, const AcDbObjectIdArray& ids, const AcGeMatrix3d& xform,
                                       AcDbObjectIdArray& copied);
