/*
 * Keeps selection sets in one process-wide table and hands callers an ads_name holding a set's
 * number and a tag. Creation goes through nameSet, while the length, name, add and free calls find
 * their set again through setOf. A selection is gathered as object ids, filtered in two of the
 * modes, remembered for "P" and then named. The transient vectors of acedGrVecs share the same
 * state, so one reset hook clears them together with the sets.
 */
#include "ed/selset.h"

#include <cwctype>
#include <map>
#include <string>
#include <unordered_set>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbucs.h"
#include "db/dbxdata.h"
#include "db/dxfDrawingNames.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"

namespace {

// A set's name: its number and this tag, which no database address has, so
// a set never passes for an entity name and back.
constexpr Adesk::LongPtr kSetTag = -0x5353;

// A set's entities in order, with their index beside them: adding one to a
// large set tests membership at once.
struct SelectionSet {
    AcDbObjectIdArray ids;
    std::unordered_set<const AcDbStub*> members;
    explicit SelectionSet(const AcDbObjectIdArray& list = AcDbObjectIdArray()) {
        for (const AcDbObjectId& id : list) add(id);
    }
    // The two containers change together here: a duplicate fails the insert and is not appended,
    // so adding A, B, A leaves A, B with A at its first index.
    void add(const AcDbObjectId& id) {
        if (members.insert(id).second) ids.append(id);
    }
};

struct SelectionState {
    std::map<Adesk::LongPtr, SelectionSet> sets;
    // The reset hook leaves this counter alone, so a name kept from before a reset finds no set
    // instead of reaching a newer one.
    Adesk::LongPtr next = 1;
    AcDbObjectIdArray previous;
    std::vector<HostGrVector> vectors;
};

SelectionState& state() {
    static SelectionState s;
    static const bool hooked = (hostAddResetHook(L"selection", [] {
                                    state().sets.clear();
                                    state().previous.removeAll();
                                    state().vectors.clear();
                                }),
                                true);
    (void)hooked;
    return s;
}

// The pointer stays good while other sets are added, since map nodes do not move, but not after
// its set is freed or a reset runs.
SelectionSet* setOf(const ads_name ss) {
    if (!ss || ss[1] != kSetTag) return nullptr;
    auto it = state().sets.find(ss[0]);
    return it == state().sets.end() ? nullptr : &it->second;
}

void nameSet(ads_name ss, const AcDbObjectIdArray& ids) {
    SelectionState& s = state();
    const Adesk::LongPtr number = s.next++;
    s.sets.emplace(number, SelectionSet(ids));
    ss[0] = number;
    ss[1] = kSetTag;
}

// Whether an entity passes the filter's group-0 and group-8 tests.
bool passes(const AcDbEntity* ent, const resbuf* filter) {
    // A group that the chain never mentions does not restrict; within a group one match is enough,
    // and both groups must agree. With 0 "LINE", 0 "CIRCLE", 8 "walls", a circle on layer WALLS
    // passes through the second and third items.
    bool any0 = false, hit0 = false, any8 = false, hit8 = false;
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        const bool typeGroup = rb->restype == 0;
        if (!typeGroup && rb->restype != 8) continue;
        const std::wstring want = hostUpper(rb->resval.rstring);
        std::wstring have;
        if (typeGroup) {
            // The host's own entities by their record type, module entities by their DXF name.
            const ACHAR* type = dxfHostRecordType(ent->isA());
            // A class with no DXF name of its own borrows the nearest ancestor's. If the climb
            // finds none, the name compared is empty.
            AcRxClass* cls = ent->isA();
            while (!type && cls && (!cls->dxfName() || !*cls->dxfName())) cls = cls->myParent();
            have = hostUpper(type ? type : cls ? cls->dxfName() : L"");
            any0 = true;
            hit0 = hit0 || want == L"*" || want == have;
        } else {
            have = hostUpper(ent->layer());
            any8 = true;
            hit8 = hit8 || want == L"*" || want == have;
        }
    }
    return (!any0 || hit0) && (!any8 || hit8);
}

// Order is kept. With a filter, an entity that cannot be opened for read is dropped; without one,
// nothing is opened and the list stays as it is.
void filterIds(AcDbObjectIdArray& ids, const resbuf* filter) {
    if (!filter) return;
    AcDbObjectIdArray kept;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        if (passes(ent, filter)) kept.append(ids[i]);
        ent->close();
    }
    ids = kept;
}

}  // namespace

int acedSSGet(const ACHAR* str, const void*, const void*, const resbuf* filter, ads_name ss) {
    if (!ss) return RTERROR;
    // Zeroed before any work, so after a failure the name lacks the tag and setOf refuses it.
    ss[0] = ss[1] = 0;
    AcDbObjectIdArray ids;
    std::wstring mode = hostUpper(str);
    if (!mode.empty() && mode[0] == L'_') mode.erase(0, 1);
    if (str == nullptr) {
        const int rc = hostSelectObjects(ids);
        if (rc != RTNORM) return rc;
        filterIds(ids, filter);
    } else if (mode == L"X") {
        if (!hostModelSpaceEntities(acdbHostApplicationServices()->workingDatabase(), ids)) return RTERROR;
        filterIds(ids, filter);
    } else if (mode == L"L") {
        ads_name last;
        AcDbObjectId id;
        if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return RTERROR;
        ids.append(id);
    } else if (mode == L"P") {
        ids = state().previous;
    } else {
        return RTERROR;
    }
    if (ids.isEmpty()) return RTERROR;
    // Reached only with a non-empty result, so a failed call leaves the earlier selection for "P".
    // Sets built by acedSSAdd are not remembered here.
    state().previous = ids;
    nameSet(ss, ids);
    return RTNORM;
}

int acedSSLength(const ads_name ss, Adesk::Int32* len) {
    const SelectionSet* set = setOf(ss);
    if (!set || !len) return RTERROR;
    *len = set->ids.length();
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
    const SelectionSet* set = setOf(ss);
    if (!set || !entres || i < 0 || i >= set->ids.length()) return RTERROR;
    // Filled locally first, so entres is untouched when the lookup fails.
    ads_name name;
    if (acdbGetAdsName(name, set->ids[i]) != Acad::eOk) return RTERROR;
    entres[0] = name[0];
    entres[1] = name[1];
    return RTNORM;
}

// The entity is resolved before any set is made or changed, so a bad ename has no effect. With an
// existing set, result receives that set's own name, not a copy's, and there is still one set to
// free.
int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result) {
    if (!result) return RTERROR;
    AcDbObjectId id;
    if (ename && acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    if (!ss) {
        AcDbObjectIdArray ids;
        if (!id.isNull()) ids.append(id);
        nameSet(result, ids);
        return RTNORM;
    }
    SelectionSet* set = setOf(ss);
    if (!set) return RTERROR;
    if (!id.isNull()) set->add(id);
    result[0] = ss[0];
    result[1] = ss[1];
    return RTNORM;
}

// Freeing the same name twice answers RTERROR the second time.
int acedSSFree(const ads_name ss) {
    if (!setOf(ss)) return RTERROR;
    state().sets.erase(ss[0]);
    return RTNORM;
}

int hostLiveSelectionSets() { return static_cast<int>(state().sets.size()); }

int acedGrVecs(const resbuf* vlist, ads_matrix) {
    int color = 7;
    // Collected apart and appended only at the end: an error late in the chain records none of its
    // vectors.
    std::vector<HostGrVector> drawn;
    for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT) {
            color = rb->resval.rint;
            continue;
        }
        if (rb->restype != RT3DPOINT && rb->restype != RTPOINT) return RTERROR;
        const resbuf* end = rb->rbnext;
        if (!end || (end->restype != RT3DPOINT && end->restype != RTPOINT)) return RTERROR;
        ads_point a = {rb->resval.rpoint[X], rb->resval.rpoint[Y], rb->restype == RT3DPOINT ? rb->resval.rpoint[Z] : 0.0};
        ads_point b = {end->resval.rpoint[X], end->resval.rpoint[Y], end->restype == RT3DPOINT ? end->resval.rpoint[Z] : 0.0};
        // The false marks a position, not a displacement, so the UCS origin counts. A 2D end has
        // already taken z = 0 in the UCS.
        acdbUcs2Wcs(a, a, false);
        acdbUcs2Wcs(b, b, false);
        drawn.push_back({AcGePoint3d(a[X], a[Y], a[Z]), AcGePoint3d(b[X], b[Y], b[Z]), color});
        // Skips the second end, so points A, B, C, D give A-B and C-D, not a connected line.
        rb = end;
    }
    auto& vectors = state().vectors;
    vectors.insert(vectors.end(), drawn.begin(), drawn.end());
    return RTNORM;
}

// This is the live list, not a copy: a later acedGrVecs may move its elements and a reset empties
// it.
const std::vector<HostGrVector>& hostGrVectors() { return state().vectors; }
