/*
 * Answers lookups of dialog templates and strings, either from modules built in memory or from the
 * table a loaded library exports. One shared state object holds the current handle, the chain of
 * extension modules, the in-memory modules and the sets of removed resources. A lookup by id alone
 * asks the current handle and then the chain, one module at a time, until one succeeds. Each of
 * those steps settles the module's name first, because removals are keyed by lower-cased name and
 * not by handle.
 */
#include "mfc/resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "mfc/ressection.h"
#include "ut/acutprint.h"
#include "win/library.h"

namespace {

// Limits on what a module's section may claim, so a broken table cannot
// make the host walk off its end.
constexpr unsigned kMaxDialogs = 4096;
constexpr unsigned kMaxControls = 1024;
constexpr unsigned kMaxStrings = 65536;

// Owned by the state's map, with its own address as the handle. Ids are unique in both tables,
// since adding one again replaces the earlier entry.
struct MemoryModule {
    std::wstring name;
    std::vector<DialogTemplate> dialogs;
    std::map<UINT, std::wstring> strings;
};

// The chain only borrows its pointers: each CDynLinkLibrary enters itself when constructed and
// leaves when destroyed. The removal sets must hold lower-cased names, or the lookups would miss
// them.
struct ResourceState {
    HINSTANCE current = nullptr;
    std::vector<CDynLinkLibrary*> chain;
    std::map<HINSTANCE, std::unique_ptr<MemoryModule>> memory;
    std::set<std::pair<std::wstring, UINT>> removedTemplates;
    std::set<std::tuple<std::wstring, UINT, UINT>> removedControls;
    std::set<std::pair<std::wstring, UINT>> removedStrings;
};

// Built at the first call, so an object constructed during another file's static initialisation
// can already register itself.
ResourceState& state() {
    static ResourceState s;
    return s;
}

// Folds ASCII letters only: "TxtPack_DE" becomes "txtpack_de", while an umlaut keeps its case.
std::wstring lower(const std::wstring& text) {
    std::wstring out(text);
    for (auto& ch : out)
        if (ch >= L'A' && ch <= L'Z') ch = static_cast<wchar_t>(ch + 32);
    return out;
}

// Callers try memoryModule first, because an in-memory handle is an object's address and not a
// library to look symbols up in.
const AfxResSection* sectionOf(HINSTANCE module) {
    if (!module) return nullptr;
    auto fn = reinterpret_cast<AfxResSectionFn>(GetProcAddress(module, AFX_RESOURCE_SECTION_SYMBOL));
    if (!fn) return nullptr;
    const AfxResSection* section = fn();
    // The version is checked before any other field is used, since the rest of the layout depends
    // on it.
    if (!section || section->version != AFX_RESOURCE_SECTION_VERSION) return nullptr;
    return section;
}

// The handle serves only as a map key and is not dereferenced, so a library's handle just gives
// null.
MemoryModule* memoryModule(HINSTANCE module) {
    auto it = state().memory.find(module);
    return it == state().memory.end() ? nullptr : it->second.get();
}

bool templateRemoved(const std::wstring& name, UINT id) {
    return state().removedTemplates.count({lower(name), id}) != 0;
}

// Needs dialog.moduleName set, as the keys are built from it. It edits the caller's copy, so the
// module's own template stays whole and a restore works at the next lookup.
void dropRemovedControls(DialogTemplate& dialog) {
    const std::wstring name = lower(dialog.moduleName);
    auto& removed = state().removedControls;
    dialog.controls.erase(std::remove_if(dialog.controls.begin(), dialog.controls.end(),
                                         [&](const DialogTemplateControl& c) {
                                             return removed.count({name, dialog.id, c.id}) != 0;
                                         }),
                          dialog.controls.end());
}

// The first entry with the id decides: if its control table is unusable the answer is false,
// without trying a later duplicate. A table of 4096 dialogs is still read, one of 4097 is refused
// whole.
bool readSectionDialog(const AfxResSection* section, UINT id, DialogTemplate& out) {
    if (!section->dialogs || section->dialogCount > kMaxDialogs) return false;
    for (unsigned i = 0; i < section->dialogCount; ++i) {
        const AfxResDialog& d = section->dialogs[i];
        if (d.id != id) continue;
        // Zero controls with a null table is a valid empty dialog. Failing here leaves the
        // caller's template as it was.
        if (d.controlCount > kMaxControls || (d.controlCount && !d.controls)) return false;
        // Controls are appended below, so any left from an earlier lookup must go first.
        out = DialogTemplate();
        out.id = d.id;
        out.caption = d.caption ? d.caption : L"";
        out.style = d.style;
        for (unsigned k = 0; k < d.controlCount; ++k) {
            const AfxResControl& c = d.controls[k];
            DialogTemplateControl control;
            control.id = c.id;
            control.className = c.className ? c.className : L"STATIC";
            control.style = c.style;
            control.text = c.text ? c.text : L"";
            out.controls.push_back(control);
        }
        return true;
    }
    return false;
}

// An entry without text is passed over and the search goes on, so a later entry with the same id
// can still answer.
bool readSectionString(const AfxResSection* section, UINT id, std::wstring& out) {
    if (!section->strings || section->stringCount > kMaxStrings) return false;
    for (unsigned i = 0; i < section->stringCount; ++i) {
        if (section->strings[i].id == id && section->strings[i].text) {
            out = section->strings[i].text;
            return true;
        }
    }
    return false;
}

// The handles searched, in order, without repeats.
std::vector<HINSTANCE> searchOrder() {
    std::vector<HINSTANCE> order;
    // Null is skipped, so at start only the chain is searched. With current A and a chain of A, B
    // the order is A, B.
    auto add = [&](HINSTANCE h) {
        if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    };
    add(state().current);
    for (CDynLinkLibrary* lib : state().chain) add(lib->m_hResource);
    return order;
}

}  // namespace

HINSTANCE AfxGetResourceHandle() { return state().current; }

void AfxSetResourceHandle(HINSTANCE resource) { state().current = resource; }

HINSTANCE AfxGetInstanceHandle() { return nullptr; }

// The old handle is saved before the body replaces it. Nested overrides must end in reverse order
// to unwind to the first handle.
CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE resource)
    : m_previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(resource);
}

CAcModuleResourceOverride::~CAcModuleResourceOverride() { AfxSetResourceHandle(m_previous); }

// Later calls leave the stored handles alone, even if another module is passed. The struct must
// start with bInitialized zero.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& ext, HMODULE module) {
    if (ext.bInitialized) return TRUE;
    ext.hModule = module;
    ext.hResource = module;
    ext.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& ext, BOOL all) {
    if (!ext.bInitialized) return;
    // Gathered first because each destructor erases from the chain, which would upset a loop
    // running over it. The objects are deleted here, so they must come from new.
    std::vector<CDynLinkLibrary*> mine;
    for (CDynLinkLibrary* lib : state().chain)
        if (all || lib->m_hModule == ext.hModule) mine.push_back(lib);
    for (CDynLinkLibrary* lib : mine) delete lib;
    ext.bInitialized = FALSE;
}

// Copies the handles now, so AfxInitExtensionModule has to fill ext beforehand.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& ext, BOOL)
    : m_hModule(ext.hModule), m_hResource(ext.hResource) {
    state().chain.push_back(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource) {
    state().chain.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& chain = state().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

// An empty result makes the lookups treat the module as having nothing, which also covers a
// section that gives no name.
std::wstring hostResourceModuleName(HINSTANCE module) {
    if (MemoryModule* m = memoryModule(module)) return m->name;
    if (const AfxResSection* s = sectionOf(module)) return s->moduleName ? s->moduleName : L"";
    return std::wstring();
}

bool hostFindDialogTemplateIn(HINSTANCE module, UINT id, DialogTemplate& out) {
    std::wstring name = hostResourceModuleName(module);
    if (name.empty() || templateRemoved(name, id)) return false;
    bool found = false;
    if (MemoryModule* m = memoryModule(module)) {
        for (const DialogTemplate& d : m->dialogs) {
            if (d.id == id) {
                out = d;
                found = true;
                break;
            }
        }
    } else if (const AfxResSection* s = sectionOf(module)) {
        found = readSectionDialog(s, id, out);
    }
    if (!found) return false;
    // Must come before the controls are dropped, and replaces any name the stored template
    // carried.
    out.moduleName = name;
    dropRemovedControls(out);
    return true;
}

// A stored empty string counts as found. An in-memory module that lacks the id answers false at
// once, without a look at any section.
bool hostFindStringIn(HINSTANCE module, UINT id, std::wstring& out) {
    std::wstring name = hostResourceModuleName(module);
    if (name.empty() || state().removedStrings.count({lower(name), id})) return false;
    if (MemoryModule* m = memoryModule(module)) {
        auto it = m->strings.find(id);
        if (it == m->strings.end()) return false;
        out = it->second;
        return true;
    }
    if (const AfxResSection* s = sectionOf(module)) return readSectionString(s, id, out);
    return false;
}

// A template removed from one module does not end the search: the next module holding the same id
// answers instead.
bool hostFindDialogTemplate(UINT id, DialogTemplate& out) {
    for (HINSTANCE h : searchOrder())
        if (hostFindDialogTemplateIn(h, id, out)) return true;
    return false;
}

bool hostFindString(UINT id, std::wstring& out) {
    for (HINSTANCE h : searchOrder())
        if (hostFindStringIn(h, id, out)) return true;
    return false;
}

// A null or empty name becomes "resources", because the lookups ignore modules without a name.
HINSTANCE hostCreateResourceModule(const wchar_t* name) {
    auto module = std::make_unique<MemoryModule>();
    module->name = name && *name ? name : L"resources";
    // The handle is the module's own address: unique, and never a loaded library.
    HINSTANCE handle = reinterpret_cast<HINSTANCE>(module.get());
    // The handle was taken before this move, which empties the local pointer but leaves the object
    // at its address.
    state().memory[handle] = std::move(module);
    return handle;
}

// Resets the current handle first, so it does not go on naming the freed module.
void hostDeleteResourceModule(HINSTANCE module) {
    if (state().current == module) state().current = nullptr;
    state().memory.erase(module);
}

// Replaces a template with the same id in place. Handles of loaded libraries answer false, as
// their tables are read-only here.
bool hostAddDialogTemplate(HINSTANCE module, const DialogTemplate& dialog) {
    MemoryModule* m = memoryModule(module);
    if (!m) return false;
    auto it = std::find_if(m->dialogs.begin(), m->dialogs.end(),
                           [&](const DialogTemplate& d) { return d.id == dialog.id; });
    if (it != m->dialogs.end()) *it = dialog;
    else m->dialogs.push_back(dialog);
    return true;
}

bool hostAddString(HINSTANCE module, UINT id, const wchar_t* text) {
    MemoryModule* m = memoryModule(module);
    if (!m) return false;
    m->strings[id] = text ? text : L"";
    return true;
}

// Recorded by name alone, so it applies to every module of that name, in whatever case it is
// written.
void hostResourceRemoveTemplate(const wchar_t* moduleName, UINT templateId) {
    if (moduleName) state().removedTemplates.insert({lower(moduleName), templateId});
}

void hostResourceRemoveControl(const wchar_t* moduleName, UINT templateId, UINT controlId) {
    if (moduleName) state().removedControls.insert({lower(moduleName), templateId, controlId});
}

void hostResourceRemoveString(const wchar_t* moduleName, UINT stringId) {
    if (moduleName) state().removedStrings.insert({lower(moduleName), stringId});
}

// Removals only filter lookups and never alter a module's tables, so emptying the sets is enough.
void hostResourceRestoreAll() {
    state().removedTemplates.clear();
    state().removedControls.clear();
    state().removedStrings.clear();
}
