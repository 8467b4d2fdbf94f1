// The system registry and its "ClassDictionary", which mirrors the class table.
#include "rx/rxclass_impl.h"
#include "rx/rxdict.h"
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
void hostClassRemoved(AcRxClass* cls) {
    if (cls && registry().classes->at(cls->name()) == cls) registry().classes->remove(cls->name());
}
