// Objects must not outlive the code of their class: a deleted object must
// never be reached through a dangling vtable. When a class descriptor is
// deleted (a module deletes its classes as it unloads), each object of that
// class that is not open is replaced, under its own id and handle, by a raw
// record of what it would write into a drawing file, as a host keeps a proxy:
// a drawing saved later still holds it, and reopened with the module loaded
// it comes back. Whatever of a module's code is still left when the module
// leaves the process (objects open at that time, or that cannot be written)
// leaves the drawing; its id then answers that no object is there.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbdict.h"
#include "db/dbimpl.h"
#include "db/dbsymtb.h"
#include "db/dxfRawRecord.h"
#include "rx/rxclass_impl.h"
#include "rx/rxmodule_impl.h"

namespace {
std::string canonical(const char* path) {
    if (!path) return std::string();
    char buf[PATH_MAX];
    return realpath(path, buf) ? std::string(buf) : std::string(path);
}
}  // namespace

bool dbimpl::replaceByRawRecord(AcDbStub* stub, AcDbObject* obj) {
    AcDbObject::State& st = dbimpl::state(obj);
    if (st.readers || st.writer || st.notifiers) return false;
    ++st.readers;  // the record is written as a reader sees the object
    AcDbObject* raw = dxfRawCopyOf(obj);
    --st.readers;
    if (!raw) return false;
    dbimpl::forgetHeldObject(obj);
    AcDbObject::State& rs = dbimpl::state(raw);
    rs.stub = stub;
    rs.owner = st.owner;
    rs.setExtDict(st.extDict());
    rs.erased = st.erased;
    rs.isNew = false;
    rs.takeXdataOf(st);
    dbimpl::noteRecordChange(stub->db, obj);
    stub->obj = raw;
    delete obj;
    return true;
}

namespace {

void keepObjectsOfClass(AcRxClass* cls) {
    for (AcDbDatabase* db : dbimpl::liveDatabases()) {
        std::vector<AcDbStub*> found;
        db->hostImpl()->byHandle.forEach([&](AcDbStub* stub) {
            if (stub->obj && stub->obj->isA() == cls) found.push_back(stub);
        });
        for (AcDbStub* stub : found) dbimpl::replaceByRawRecord(stub, stub->obj);
    }
}

void dropObjectsOfModule(void* appId) {
    HostModule* module = hostFindModuleById(appId);
    if (!module || module->path.empty()) return;
    std::string modulePath = canonical(module->path.c_str());
    // Whose code an object runs is told by its vtable: each vtable is looked
    // up once and each shared object's path resolved once, not per object.
    std::unordered_map<void*, bool> fileIsModule;  // by the shared object's base
    std::unordered_map<void*, bool> vtableIsModule;
    auto ofModule = [&](void* vtable) {
        auto known = vtableIsModule.find(vtable);
        if (known != vtableIsModule.end()) return known->second;
        Dl_info info{};
        bool mine = false;
        if (dladdr(vtable, &info) && info.dli_fname) {
            auto file = fileIsModule.find(info.dli_fbase);
            if (file == fileIsModule.end())
                file = fileIsModule.emplace(info.dli_fbase, canonical(info.dli_fname) == modulePath).first;
            mine = file->second;
        }
        vtableIsModule.emplace(vtable, mine);
        return mine;
    };
    for (AcDbDatabase* db : dbimpl::liveDatabases()) {
        std::vector<AcDbStub*> stubs;
        stubs.reserve(db->hostImpl()->byHandle.size());
        db->hostImpl()->byHandle.forEach([&stubs](AcDbStub* stub) { stubs.push_back(stub); });
        for (AcDbStub* stub : stubs) {
            AcDbObject* obj = stub->obj;
            if (!obj) continue;
            if (!ofModule(*reinterpret_cast<void**>(obj))) continue;
            // Its owner forgets it, so walks and writers never meet an empty id.
            AcDbStub* owner = dbimpl::state(obj).owner;
            if (owner && dbimpl::isKnownStub(owner) && owner->obj) {
                if (AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner->obj))
                    block->hostForgetEntity(AcDbObjectId(stub));
                else if (AcDbDictionary* dict = AcDbDictionary::cast(owner->obj))
                    dict->hostForgetEntry(AcDbObjectId(stub));
            }
            dbimpl::forgetHeldObject(obj);
            stub->obj = nullptr;
            delete obj;
        }
    }
}

struct RegisterModuleGone {
    RegisterModuleGone() {
        hostAddClassRemovedHook(keepObjectsOfClass);
        hostAddModuleGoneHook(dropObjectsOfModule);
    }
} g_registerModuleGone;
}  // namespace
