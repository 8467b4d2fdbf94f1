// The system registry and its "ClassDictionary", which mirrors the class table.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "rx/rxclass_impl.h"
#include "rx/rxdict.h"
#include "rx/rxmodule_impl.h"
#include "rx/rxservice.h"

namespace {
// Built on first use: classes enter the table while the platform library and
// the modules start, before anything else asks for the registry. Nothing here
// may look a class up (the class table may be starting itself). It lives as
// long as the process.
struct SystemRegistry {
    AcRxDictionary* root = new AcRxDictionary;
    AcRxDictionary* services = new AcRxDictionary;
    AcRxDictionary* classes = new AcRxDictionary;
    SystemRegistry() {
        root->atPut(ACRX_SERVICE_DICTIONARY, services);
        root->atPut(ACRX_CLASS_DICTIONARY, classes);
    }
};
SystemRegistry& registry() {
    static SystemRegistry* r = new SystemRegistry;
    return *r;
}
}  // namespace

AcRxDictionary* acrxSysRegistry() { return registry().root; }
AcRxDictionary* acrxServiceDictionary() { return registry().services; }
AcRxDictionary* acrxClassDictionary() { return registry().classes; }

void hostClassAdded(AcRxClass* cls) {
    if (cls) registry().classes->atPut(cls->name(), cls);
}
namespace {
std::vector<std::function<void(AcRxClass*)>>& classRemovedHooks() {
    static std::vector<std::function<void(AcRxClass*)>> hooks;
    return hooks;
}
}  // namespace

void hostAddClassRemovedHook(std::function<void(AcRxClass*)> hook) {
    if (hook) classRemovedHooks().push_back(std::move(hook));
}

void hostClassRemoved(AcRxClass* cls) {
    if (cls && registry().classes->at(cls->name()) == cls) registry().classes->remove(cls->name());
    if (cls)
        for (auto& hook : classRemovedHooks()) hook(cls);
}

namespace {
// A class whose constructor lives in a module that leaves would make the next
// create() jump into code that is gone; such classes leave with the module.
void dropClassesOfModule(void* appId) {
    HostModule* module = hostFindModuleById(appId);
    if (!module || !module->handle) return;
    std::vector<AcRxClass*> leaving;
    AcRxDictionaryIterator it(acrxClassDictionary());
    for (; !it.done(); it.next()) {
        AcRxClass* cls = AcRxClass::cast(it.object());
        if (!cls || !cls->constructor()) continue;
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(cls->constructor()), &info) || !info.dli_fname) continue;
        void* owner = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        if (owner) dlclose(owner);
        if (owner == module->handle) leaving.push_back(cls);
    }
    for (AcRxClass* cls : leaving) deleteAcRxClass(cls);
}

struct ClassStartup {
    ClassStartup() { hostAddModuleGoneHook(dropClassesOfModule); }
} g_classStartup;
}  // namespace
