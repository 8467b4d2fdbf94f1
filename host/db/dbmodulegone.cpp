// Objects whose class code lives in a module leave every drawing right before
// the module's code leaves the process; their ids then answer that no object
// is there. A real host would keep them as proxies; nothing here needs that,
// and a deleted object must never be reached through a dangling vtable.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

#include "db/dbdict.h"
#include "db/dbimpl.h"
#include "db/dbsymtb.h"
#include "rx/rxmodule_impl.h"

namespace {
std::string canonical(const char* path) {
    if (!path) return std::string();
    char buf[PATH_MAX];
    return realpath(path, buf) ? std::string(buf) : std::string(path);
}

void dropObjectsOfModule(void* appId) {
    HostModule* module = hostFindModuleById(appId);
    if (!module || module->path.empty()) return;
    std::string modulePath = canonical(module->path.c_str());
    for (AcDbDatabase* db : dbimpl::liveDatabases()) {
        for (auto& entry : db->hostImpl()->byHandle) {
            AcDbStub* stub = entry.second;
            AcDbObject* obj = stub->obj;
            if (!obj) continue;
            Dl_info info{};
            void* vtable = *reinterpret_cast<void**>(obj);
            if (!dladdr(vtable, &info) || !info.dli_fname) continue;
            if (canonical(info.dli_fname) != modulePath) continue;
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
    RegisterModuleGone() { hostAddModuleGoneHook(dropObjectsOfModule); }
} g_registerModuleGone;
}  // namespace
