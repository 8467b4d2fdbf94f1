// The host's own database commands: COPY, ERASE, GRIP_STRETCH, UNDO, U and
// PFACE. Objects are
// selected from the input, one answer per object: "L" (or "LAST") for the
// last entity, a handle in hexadecimal, or an entity name passed from code;
// an empty answer ends the selection.
#include <cstdlib>
#include <cwctype>
#include <string>
#include <unordered_set>
#include <vector>

#include "db/dbcommandSupport.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbpfmesh.h"
#include "db/dbsymtb.h"
#include "db/dbundo.h"
#include "db/dbxdata.h"
#include "db/dxfRawRecord.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ed/selset.h"
#include "ge/gemat3d.h"
#include "ut/acutprint.h"

int hostSelectObjects(AcDbObjectIdArray& ids) {
    ids.removeAll();
    std::unordered_set<const AcDbStub*> picked;  // an entity picked twice counts once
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
            std::wstring key = hostUpper(text);
            int rc = (key == L"L" || key == L"LAST") ? acdbEntLast(name) : acdbHandEnt(text.c_str(), name);
            if (rc == RTNORM) acdbGetObjectId(id, name);
        }
        if (id.isNull() || id.isErased() || !id.objectClass() ||
            !id.objectClass()->isDerivedFrom(AcDbEntity::desc())) {
            acutPrintf(L"\n*Invalid selection*");
            continue;
        }
        if (picked.insert(id).second) ids.append(id);
        acutPrintf(L"\n%d found", ids.length());
    }
}

int hostGetDisplacement(const ACHAR* secondPrompt, AcGeVector3d& offset) {
    ads_point base, second;
    int rc = acedGetPoint(nullptr, L"\nSpecify base point: ", base);
    if (rc != RTNORM) return rc;
    if ((rc = acedGetPoint(base, secondPrompt, second)) != RTNORM) return rc;
    // The offset is written only after both points have arrived, so on any other return the
    // caller's vector is untouched. From base (1,2,0) to second point (4,6,0) it is (3,4,0).
    offset = AcGeVector3d(second[0] - base[0], second[1] - base[1], second[2] - base[2]);
    return RTNORM;
}

namespace {
void reportNotCopied(const AcDbEntity* ent, const AcDbObjectId& source) {
    ACHAR h[20];
    source.handle().getIntoAsciiBuffer(h, 20);
    const DxfRawData* raw = dxfRawDataOf(ent);
    acutPrintf(L"\n%ls <%ls> cannot be moved; it is not copied.", raw ? raw->type.c_str() : ent->isA()->name(), h);
}
}  // namespace

Acad::ErrorStatus hostCloneTransformed(AcDbDatabase* db, const AcDbObjectIdArray& ids, const AcGeMatrix3d& xform,
                                       AcDbObjectIdArray& copied) {
    copied.removeAll();
    // A record kept as read has no geometry of its own to move: it is not cloned.
    AcDbObjectIdArray movable;
    hostForEachSelected(ids, AcDb::kForRead, [&](AcDbEntity* ent) {
        if (dxfRawDataOf(ent)) reportNotCopied(ent, ent->objectId());
        else movable.append(ent->objectId());
    });
    if (movable.isEmpty()) return Acad::eOk;
    // No trial copy is asked whether it can move: a part's copy would run its
    // update on transform while its links still name the source's texts.
    // Only the clones are transformed, once their references are mapped; one
    // that does not move would lie on its source and goes again.
    AcDbIdMapping idMap;
    const Acad::ErrorStatus es = db->deepCloneObjects(movable, db->modelSpaceId(), idMap);
    for (const AcDbObjectId& source : movable) {
        AcDbIdPair pair(source, AcDbObjectId(), false);
        if (!idMap.compute(pair) || !pair.isCloned()) continue;
        AcDbEntity* clone = nullptr;
        if (acdbOpenObject(clone, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
        if (clone->transformBy(xform) == Acad::eOk) {
            copied.append(source);
        } else {
            reportNotCopied(clone, source);
            clone->erase();
        }
        clone->close();
    }
    return es;
}

namespace {

int copyCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM) return rc;
    if (ids.isEmpty()) return RTNORM;
    AcGeVector3d offset;
    if ((rc = hostGetDisplacement(L"\nSpecify second point: ", offset)) != RTNORM) return rc;
    AcDbObjectIdArray copied;
    const Acad::ErrorStatus es = hostCloneTransformed(db, ids, AcGeMatrix3d::translation(offset), copied);
    return es == Acad::eOk && !copied.isEmpty() ? RTNORM : RTERROR;
}

int eraseCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM) return rc;
    hostForEachSelected(ids, AcDb::kForWrite, [](AcDbEntity* ent) { ent->erase(); });
    return RTNORM;
}

// What dragging grips does: the selected entities' grips of the given
// numbers move by the displacement from the base to the second point.
int gripStretchCommand() {
    AcDbObjectIdArray ids;
    int rc = hostSelectObjects(ids);
    if (rc != RTNORM) return rc;
    AcDbIntArray grips;
    for (;;) {
        int g = 0;
        rc = acedGetInt(L"\nGrip number <done>: ", &g);
        if (rc == RTNONE) break;
        if (rc != RTNORM) return rc;
        if (g < 0) {
            acutPrintf(L"\nGrip numbers start at 0.");
            continue;
        }
        // A repeated number is stored once. The list applies to every selected entity, and each
        // class reads the numbers its own way: on a circle 0 moves the centre, while 1 to 4 change
        // the radius.
        if (grips.find(g) < 0) grips.append(g);
    }
    if (ids.isEmpty() || grips.isEmpty()) return RTNORM;
    AcGeVector3d offset;
    if ((rc = hostGetDisplacement(L"\nSpecify stretch point: ", offset)) != RTNORM) return rc;
    hostForEachSelected(ids, AcDb::kForWrite, [&](AcDbEntity* ent) { ent->moveGripPointsAt(grips, offset); });
    return RTNORM;
}

int undoSteps(int n) {
    int done = hostUndo(n);
    // The count printed is what hostUndo reports, which may differ from the number asked for. The
    // second format has no placeholder, so the extra argument is ignored there.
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

// PFACE: vertices as points until an empty answer, then faces as vertex
// numbers (negative hides the edge from that vertex) each ended by an empty
// answer; an empty answer at a face's first vertex ends the command. Faces of
// more than four vertices become triangles around their first vertex with
// the inner edges hidden.
int pfaceCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    std::vector<AcGePoint3d> vertices;
    for (;;) {
        ads_point p;
        std::wstring prompt = L"\nSpecify location for vertex " + std::to_wstring(vertices.size() + 1) +
                              (vertices.empty() ? L": " : L" or <define faces>: ");
        int rc = acedGetPoint(nullptr, prompt.c_str(), p);
        // An empty answer ends the vertices only once there is at least one; before that the same
        // prompt is repeated.
        if (rc == RTNONE && !vertices.empty()) break;
        if (rc == RTNONE) continue;
        if (rc != RTNORM) return rc;
        // Face records take vertex numbers as short, and the sign carries edge visibility, so
        // 32767 is the highest number that fits in both signs.
        if (vertices.size() >= 32767) {
            acutPrintf(L"\nToo many vertices.\n");
            return RTERROR;
        }
        vertices.emplace_back(p[0], p[1], p[2]);
    }
    const int n = static_cast<int>(vertices.size());
    std::vector<std::vector<short>> faces;
    for (;;) {
        std::vector<short> face;
        for (;;) {
            int v = 0;
            std::wstring prompt = L"\nFace " + std::to_wstring(faces.size() + 1) + L", vertex " +
                                  std::to_wstring(face.size() + 1) + L": Enter a vertex number <next face>: ";
            int rc = acedGetInt(prompt.c_str(), &v);
            if (rc == RTNONE) break;
            if (rc != RTNORM) return rc;
            // Vertex numbers count from 1 and zero names none, so with five vertices the accepted
            // answers are 1 to 5 and -5 to -1. This also keeps the cast to short below from losing
            // digits.
            if (v == 0 || v > n || v < -n) {
                acutPrintf(L"\nVertex number out of range.");
                continue;
            }
            face.push_back(static_cast<short>(v));
        }
        if (face.empty()) break;
        faces.push_back(face);
    }
    auto* mesh = new AcDbPolyFaceMesh();
    // Vertices go in before faces and in the order they were entered, because a face refers to
    // them by that position.
    for (const AcGePoint3d& p : vertices) mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    auto add = [mesh](short a, short b, short c, short d) {
        auto* rec = new AcDbFaceRecord(a, b, c, d);
        // A record the mesh refuses still belongs to this code and has to be deleted here.
        if (mesh->appendFaceRecord(rec) != Acad::eOk) delete rec;
    };
    // Makes the number negative to hide the edge that starts at it, whichever sign it had:
    // hidden(3, false) and hidden(-3, false) both give -3.
    auto hidden = [](short v, bool visible) { return static_cast<short>(visible ? v : -std::abs(v)); };
    for (const std::vector<short>& f : faces) {
        if (f.size() <= 4) {
            // Corners the face does not have are passed as 0, and the signs the user typed are
            // kept.
            add(f[0], f.size() > 1 ? f[1] : 0, f.size() > 2 ? f[2] : 0, f.size() > 3 ? f[3] : 0);
            continue;
        }
        // The face 1 2 3 4 5 becomes (1,2,-3), (-1,3,-4) and (-1,4,5). Edges 3-1, 1-3, 4-1 and 1-4
        // are inner and hidden; only the first triangle may show the edge leaving vertex 1 and
        // only the last the edge back to it. The tests for > 0 keep an outer edge hidden when the
        // user entered it as negative.
        for (size_t i = 1; i + 1 < f.size(); ++i)
            add(hidden(f[0], i == 1 && f[0] > 0), f[i], hidden(f[i + 1], i + 2 == f.size() && f[i + 1] > 0), 0);
    }
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        // Until model space accepts the mesh nobody else owns it, so both failure paths delete it.
        // After a successful append it belongs to the database and is closed instead.
        delete mesh;
        return RTERROR;
    }
    Acad::ErrorStatus es = ms->appendAcDbEntity(mesh);
    ms->close();
    if (es != Acad::eOk) {
        delete mesh;
        return RTERROR;
    }
    mesh->close();
    return RTNORM;
}

// The constructor of the global object below registers the commands during static initialization,
// so no explicit call is needed, but the command registry must already be usable at that time.
struct RegisterCommands {
    RegisterCommands() {
        hostRegisterBuiltinCommand(L"COPY", copyCommand);
        hostRegisterBuiltinCommand(L"ERASE", eraseCommand);
        hostRegisterBuiltinCommand(L"GRIP_STRETCH", gripStretchCommand);
        hostRegisterBuiltinCommand(L"UNDO", undoCommand);
        hostRegisterBuiltinCommand(L"U", [] { return undoSteps(1); });
        hostRegisterBuiltinCommand(L"PFACE", pfaceCommand);
    }
} g_registerCommands;
}  // namespace
