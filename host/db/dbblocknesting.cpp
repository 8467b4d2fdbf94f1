/*
 * Keeps count of one walk through nested blocks in thread-local state, and finds the references
 * that close a cycle of blocks so they can be turned into raw records. HostBlockLevel and
 * HostBlockWalkScope objects raise and lower the counters as they come and go, and the last one to
 * go prints the warnings and resets the state. The cycle search works on the block table: blocks
 * become nodes, references become edges, and an edge inside one strongly connected component marks
 * a reference to replace.
 */
#include "db/dbblocknesting.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "db/dbblkref.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ut/acutprint.h"

namespace {

// The walk under way on this thread (the host draws and measures on one).
struct WalkState {
    int depth = 0;
    int scopes = 0;
    long taken = 0;
    bool tooDeep = false, tooMany = false;
};
thread_local WalkState t_walk;

void endWalkIfDone() {
    WalkState& w = t_walk;
    // An inner level ends here with a counter still above 0, so the warnings wait for the
    // outermost object and come once per walk, however many references met a limit. The reset at
    // the end gives the next walk a fresh total.
    if (w.depth != 0 || w.scopes != 0) return;
    if (w.tooDeep)
        acutPrintf(L"\nBlock references nest deeper than %d levels: the deeper ones are left out.\n",
                   kHostBlockNestingLimit);
    if (w.tooMany)
        acutPrintf(L"\nBlock references reach more than %ld entities: the rest is left out.\n", kHostBlockEntityLimit);
    w = WalkState();
}

struct Reference {
    AcDbObjectId id, target;
};

bool isReference(AcDbObjectId id) {
    AcRxClass* cls = id.objectClass();
    return cls && cls->isDerivedFrom(AcDbBlockReference::desc());
}

// The references a block holds and the blocks they place. Only references
// are opened.
std::vector<Reference> referencesOf(AcDbObjectId blockId) {
    std::vector<Reference> out;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk || it == nullptr) return out;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk || !isReference(id)) continue;
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        // A reference whose block is not found is listed with a null target, which the callers
        // have to pass over.
        if (ref.openStatus() == Acad::eOk) out.push_back({id, ref->blockTableRecord()});
    }
    delete it;
    return out;
}

std::wstring blockName(AcDbObjectId blockId) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    return block.openStatus() == Acad::eOk && block->name() ? block->name() : L"";
}

std::vector<AcDbObjectId> blocksOf(AcDbDatabase* db) {
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
    if (table.openStatus() != Acad::eOk) return ids;
    AcDbBlockTableIterator* it = nullptr;
    if (table->newIterator(it) != Acad::eOk || it == nullptr) return ids;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getRecordId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
    return ids;
}

// The strongly connected components of the graph of blocks (Tarjan's, with
// an explicit stack: a file may nest blocks in a long chain). A reference
// whose block and target lie in one component links blocks of a cycle.
std::vector<int> componentsOf(const std::vector<std::vector<int>>& edges) {
    const size_t n = edges.size();
    std::vector<int> index(n, -1), low(n, 0), component(n, -1);
    std::vector<bool> onStack(n, false);
    std::vector<size_t> stack;
    std::vector<std::pair<size_t, size_t>> calls;  // node, next edge
    int counter = 0, components = 0;
    for (size_t root = 0; root < n; ++root) {
        if (index[root] >= 0) continue;
        auto visit = [&](size_t v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack[v] = true;
            calls.push_back({v, 0});
        };
        visit(root);
        while (!calls.empty()) {
            const size_t u = calls.back().first;
            if (calls.back().second < edges[u].size()) {
                // The cursor is advanced before visit runs, because visit pushes onto calls and
                // may move its storage; for the same reason the node is copied and no reference
                // into calls is held.
                const size_t w = static_cast<size_t>(edges[u][calls.back().second++]);
                if (index[w] < 0) visit(w);
                else if (onStack[w]) low[u] = std::min(low[u], index[w]);
                continue;
            }
            // A node whose low equals its own index is the root of a component, whose members lie
            // above it on the stack. With edges 0 to 1, 1 to 0 and 2 to 0, node 1 takes low 0 and
            // waits, node 0 then pops both as component 0, and node 2 becomes component 1: its
            // edge to 0 is ignored because 0 has left the stack.
            if (low[u] == index[u]) {
                size_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component[w] = components;
                } while (w != u);
                ++components;
            }
            calls.pop_back();
            if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[u]);
        }
    }
    return component;
}

}  // namespace

HostBlockLevel::HostBlockLevel() {
    // The depth is raised before the comparison, so levels 1 to 32 are entered and the 33rd is
    // refused. A refused level counts too, which lets the destructor lower the depth without
    // asking.
    m_entered = ++t_walk.depth <= kHostBlockNestingLimit;
    if (!m_entered) t_walk.tooDeep = true;
}

HostBlockLevel::~HostBlockLevel() {
    --t_walk.depth;
    endWalkIfDone();
}

bool HostBlockLevel::take() {
    // The millionth entity is still accepted; the flag is raised when one more is asked for, so a
    // walk of exactly that size gives no warning.
    if (t_walk.taken >= kHostBlockEntityLimit) {
        t_walk.tooMany = true;
        return false;
    }
    ++t_walk.taken;
    return true;
}

HostBlockWalkScope::HostBlockWalkScope() { ++t_walk.scopes; }

HostBlockWalkScope::~HostBlockWalkScope() {
    --t_walk.scopes;
    endWalkIfDone();
}

bool hostBlockReaches(AcDbObjectId block, AcDbObjectId target) {
    std::unordered_set<Adesk::LongPtr> seen{block.asOldId()};
    std::vector<AcDbObjectId> todo{block};
    while (!todo.empty()) {
        AcDbObjectId next = todo.back();
        todo.pop_back();
        for (const Reference& r : referencesOf(next)) {
            // The target is compared before the seen test, so a chain leading back to the starting
            // block is found when both arguments are the same block. The seen set makes the search
            // end on a cycle.
            if (r.target == target) return true;
            if (!r.target.isNull() && seen.insert(r.target.asOldId()).second) todo.push_back(r.target);
        }
    }
    return false;
}

int hostKeepSelfReferencesRaw(AcDbDatabase* db, std::vector<std::wstring>& warnings,
                              const std::vector<AcDbObjectId>* placed) {
    if (db == nullptr) return 0;
    const std::vector<AcDbObjectId> blocks = blocksOf(db);
    std::unordered_map<Adesk::LongPtr, int> node;
    for (size_t i = 0; i < blocks.size(); ++i) node.emplace(blocks[i].asOldId(), static_cast<int>(i));
    std::vector<bool> walked(blocks.size(), placed == nullptr);
    if (placed)
        for (AcDbObjectId target : *placed) {
            auto at = node.find(target.asOldId());
            if (at != node.end()) walked[static_cast<size_t>(at->second)] = true;
        }
    std::vector<std::vector<Reference>> refs(blocks.size());
    std::vector<std::vector<int>> edges(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!walked[i]) continue;  // no reference places it: it is on no cycle
        for (const Reference& r : referencesOf(blocks[i])) {
            auto to = node.find(r.target.asOldId());
            if (to == node.end()) continue;
            // Both lists grow together, so index k names the same reference in refs and in edges.
            refs[i].push_back(r);
            edges[i].push_back(to->second);
        }
    }
    const std::vector<int> component = componentsOf(edges);
    int kept = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t k = 0; k < refs[i].size(); ++k) {
            // A reference from a block straight to itself is caught as well, as both ends are one
            // node. If A and B place each other, both references are replaced, while one from C to
            // A stays.
            if (component[i] != component[static_cast<size_t>(edges[i][k])]) continue;
            const AcDbObjectId id = refs[i][k].id;
            ACHAR handle[17] = L"";
            id.handle().getIntoAsciiBuffer(handle);
            AcDbStub* stub = id;
            if (stub->obj && dbimpl::replaceByRawRecord(stub, stub->obj)) {
                ++kept;
                warnings.push_back(hostFormat(L"INSERT %ls in the block \"%ls\": the block contains itself through "
                                              L"this reference, which is kept as a record that draws nothing",
                                              handle, blockName(blocks[i]).c_str()));
            }
        }
    }
    return kept;
}
