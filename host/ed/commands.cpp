// The command stack, the built-in command table and the command loop.
#include "ed/commands.h"

#include <cstdarg>
#include <cwctype>
#include <map>
#include <memory>
#include <vector>

#include "ed/edreactor.h"
#include "ed/input_impl.h"
#include "ed/sysvar.h"
#include "rx/hostreset.h"
#include "rx/rxdict.h"
#include "rx/rxmodule_impl.h"
#include "ut/acutprint.h"

// Keeps two command tables, module commands in named groups and host built-ins, and runs a command
// from either by name. hostRunCommand strips the prefixes, looks the name up, pushes an entry on
// the active stack, calls the function between reactor notifications and turns the result into one
// return code. The acedCommand and acedCmd families first turn their arguments into a private
// answer list, then go through that same function. Nested runs share the active stack, the dialog
// and script flags and the no-command reason. A static object registers the classes, CMDACTIVE and
// the clean-up hooks at load.
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommand, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

struct AcEdCommand::Impl {
    std::wstring group, global, local;
    Adesk::Int32 flags = 0;
    AcRxFunctionPtr fn = nullptr;
    int fcode = -1;
    HINSTANCE resource = nullptr;
    // Taken from hostCurrentApp() when the command is built. Null marks a command added outside a
    // module, which the reset hook removes; any other value is matched against the id of a module
    // that has gone.
    void* owner = nullptr;
};

// Null names become empty strings, and a null or empty local name falls back to the global one, so
// global must be assigned before local. Names keep the caller's case; lookups fold case when they
// compare.
AcEdCommand::AcEdCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
                         AcRxFunctionPtr fn, int fcode, HINSTANCE resource)
    : m_impl(new Impl) {
    m_impl->group = group ? group : L"";
    m_impl->global = globalName ? globalName : L"";
    m_impl->local = localName && *localName ? localName : m_impl->global;
    m_impl->flags = flags;
    m_impl->fn = fn;
    m_impl->fcode = fcode;
    m_impl->resource = resource;
    m_impl->owner = hostCurrentApp();
}
AcEdCommand::~AcEdCommand() { delete m_impl; }
const ACHAR* AcEdCommand::groupName() const { return m_impl->group.c_str(); }
const ACHAR* AcEdCommand::globalName() const { return m_impl->global.c_str(); }
const ACHAR* AcEdCommand::localName() const { return m_impl->local.c_str(); }
Adesk::Int32 AcEdCommand::commandFlags() const { return m_impl->flags; }
AcRxFunctionPtr AcEdCommand::functionAddr() const { return m_impl->fn; }
int AcEdCommand::functionCode() const { return m_impl->fcode; }
HINSTANCE AcEdCommand::resourceHandle() const { return m_impl->resource; }
void* AcEdCommand::owningApp() const { return m_impl->owner; }

namespace {

struct Group {
    std::wstring name;  // upper case
    // Held by pointer, so a command keeps its address when the vector grows. What addCommand and
    // lookupCmd hand out stays valid until that command is erased.
    std::vector<std::unique_ptr<AcEdCommand>> commands;
};
// Most recently added group first.
std::vector<std::unique_ptr<Group>>& groups() {
    // Built on first use, so registrations made during static initialisation find it ready, and
    // never deleted, so it can still be reached while statics are destroyed at exit. The other
    // tables here work the same way.
    static auto* g = new std::vector<std::unique_ptr<Group>>;
    return *g;
}
Group* findGroup(const ACHAR* name) {
    std::wstring key = hostUpper(name);
    for (auto& g : groups())
        if (g->name == key) return g.get();
    return nullptr;
}

struct Builtin {
    // The spelling given at registration, which is what reactors are told. The map key is the
    // upper-case form.
    std::wstring name;
    HostBuiltinCommand fn;
    Adesk::Int32 flags = 0;
};
std::map<std::wstring, Builtin>& builtins() {
    static auto* b = new std::map<std::wstring, Builtin>;
    return *b;
}

// What the command or its prompts reported while it ran. A module function returns nothing, so
// apart from throwing, this mark is how it ends as cancelled or failed.
enum class Outcome { Running, Cancelled, Failed };
struct Active {
    std::wstring name;
    // Set only when the quote was typed while another command was running; typed at idle, the
    // command counts as an ordinary one.
    bool transparent = false;
    Outcome outcome = Outcome::Running;
};
std::vector<Active>& active() {
    static auto* a = new std::vector<Active>;
    return *a;
}
bool g_dialogActive = false;
bool g_scriptActive = false;

struct CommandBracket {
    std::function<void()> open, close;
};
std::vector<CommandBracket>& brackets() {
    static auto* b = new std::vector<CommandBracket>;
    return *b;
}

// Opens the brackets for one command run and closes them, last opened first,
// when it goes out of scope (whichever way the command ended).
class CommandBrackets {
public:
    CommandBrackets() : m_open(brackets()) {
        // Either half of a bracket may be an empty function. Calling an empty std::function
        // throws, hence the test here and in the destructor.
        for (const CommandBracket& b : m_open)
            if (b.open) b.open();
    }
    ~CommandBrackets() {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            if (it->close) it->close();
    }
    CommandBrackets(const CommandBrackets&) = delete;
    CommandBrackets& operator=(const CommandBrackets&) = delete;

private:
    const std::vector<CommandBracket> m_open;  // a copy: a bracket added meanwhile waits for the next command
};

// Example: an ordinary command with a transparent one inside it gives 1 | 2 = 3; a running script
// makes that 7, and an open dialog on top makes it 15.
int cmdActiveBits() {
    int bits = 0;
    for (const Active& a : active()) bits |= a.transparent ? 2 : 1;
    if (g_scriptActive) bits |= 4;
    if (g_dialogActive) bits |= 8;
    return bits;
}

}  // namespace

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext*, int fcode,
                                               HINSTANCE resourceHandle, AcEdCommand** cmdPtrRet) {
    // Cleared before any check, so a caller that gets an error code also gets null and not a stale
    // pointer.
    if (cmdPtrRet) *cmdPtrRet = nullptr;
    if (!cmdGroupName || !*cmdGroupName || !cmdGlobalName || !*cmdGlobalName || !functionAddr)
        return Acad::eInvalidInput;
    Group* group = findGroup(cmdGroupName);
    if (!group) {
        auto g = std::make_unique<Group>();
        g->name = hostUpper(cmdGroupName);
        // The front position is what lets the newest group win a lookup. The Group itself is on
        // the heap, so the pointer taken next survives later insertions.
        groups().insert(groups().begin(), std::move(g));
        group = groups().front().get();
    }
    // Only global names inside this one group are compared. Two groups may both hold GO, and two
    // commands of one group may share a local name; the search order of lookupCmd then decides
    // which is found.
    std::wstring global = hostUpper(cmdGlobalName);
    for (auto& c : group->commands)
        if (hostUpper(c->globalName()) == global) return Acad::eDuplicateKey;
    group->commands.push_back(std::make_unique<AcEdCommand>(cmdGroupName, cmdGlobalName, cmdLocalName,
                                                            commandFlags, functionAddr, fcode, resourceHandle));
    if (cmdPtrRet) *cmdPtrRet = group->commands.back().get();
    return Acad::eOk;
}

// Destroys the command, so pointers to it become invalid. The group stays even when this was its
// last command, and hasGroup goes on answering true until removeGroup or one of the hooks drops
// it.
Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) {
    Group* group = findGroup(cmdGroupName);
    if (!group) return Acad::eKeyNotFound;
    std::wstring global = hostUpper(cmdGlobalName);
    for (auto it = group->commands.begin(); it != group->commands.end(); ++it)
        if (hostUpper((*it)->globalName()) == global) {
            group->commands.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
    std::wstring key = hostUpper(groupName);
    auto& g = groups();
    for (auto it = g.begin(); it != g.end(); ++it)
        if ((*it)->name == key) {
            g.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

// Takes the first match, going through groups newest first and through each group in the order its
// commands were added. If group A and then group B each add GO, B's command is returned until it
// is removed.
AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag) const {
    std::wstring key = hostUpper(cmdName);
    if (key.empty()) return nullptr;
    for (auto& g : groups())
        for (auto& c : g->commands)
            if (hostUpper(globalFlag ? c->globalName() : c->localName()) == key) return c.get();
    return nullptr;
}
AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName) const { return lookupCmd(cmdName, true); }
AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName) const { return lookupCmd(cmdName, false); }
bool AcEdCommandStack::hasGroup(const ACHAR* groupName) const { return findGroup(groupName) != nullptr; }

AcEdCommandStack* AcEdCommandStack::instance() {
    // The initialiser runs once, so the stack is created and put in the system registry by the
    // first call and later calls return the same object.
    static AcEdCommandStack* stack = [] {
        auto* s = new AcEdCommandStack;
        acrxSysRegistry()->atPut(ACAD_REGISTERED_COMMANDS, s);
        return s;
    }();
    return stack;
}
AcEdCommandStack* acedRegCmds() { return AcEdCommandStack::instance(); }

// An empty name or function is ignored. Registering a name again replaces the earlier entry, so
// the last registration wins.
void hostRegisterBuiltinCommand(const ACHAR* name, HostBuiltinCommand fn, Adesk::Int32 flags) {
    std::wstring key = hostUpper(name);
    if (key.empty() || !fn) return;
    builtins()[key] = Builtin{name, std::move(fn), flags};
}
void hostRemoveBuiltinCommand(const ACHAR* name) { builtins().erase(hostUpper(name)); }
bool hostIsBuiltinCommand(const ACHAR* name) { return builtins().count(hostUpper(name)) != 0; }

std::vector<std::wstring> hostActiveCommands() {
    std::vector<std::wstring> names;
    for (const Active& a : active()) names.push_back(a.name);
    return names;
}
// Marks the innermost run, and only while it is still Running, so a failure already noted is kept.
// hostFailActiveCommand has no such test and turns Cancelled into Failed.
void hostCancelActiveCommand() {
    if (!active().empty() && active().back().outcome == Outcome::Running) active().back().outcome = Outcome::Cancelled;
}
void hostFailActiveCommand() {
    if (!active().empty()) active().back().outcome = Outcome::Failed;
}
void hostAddCommandBracket(std::function<void()> open, std::function<void()> close) {
    brackets().push_back(CommandBracket{std::move(open), std::move(close)});
}
void hostSetDialogActive(bool on) { g_dialogActive = on; }
void hostSetScriptActive(bool on) { g_scriptActive = on; }

namespace {
const wchar_t* g_noCommandReason = nullptr;
}

// Keeps the pointer, not a copy, so the text must outlive the scope. A null argument gets a
// stand-by text because a null reason means commands may run. The saved value lets an inner scope
// give the outer one's reason back.
HostNoCommandScope::HostNoCommandScope(const wchar_t* what) : m_previous(g_noCommandReason) {
    g_noCommandReason = what ? what : L"this step";
}
HostNoCommandScope::~HostNoCommandScope() { g_noCommandReason = m_previous; }
const wchar_t* hostNoCommandReason() { return g_noCommandReason; }

// Refusals, unknown names and forbidden transparent calls return before the brackets open and
// before anything is pushed. Past that point the active entry is popped and one of
// commandCancelled, commandFailed or commandEnded follows.
int hostRunCommand(const std::wstring& typed) {
    if (g_noCommandReason != nullptr) {
        acutPrintf(L"\n** No command can run during %ls: \"%ls\" refused. **\n", g_noCommandReason,
                   typed.c_str());
        return RTERROR;
    }
    // Prefixes: '.' the built-in, '_' the global name, '\'' transparent.
    size_t i = 0;
    bool builtinOnly = false, transparent = false;
    // Prefixes may come in any order and mix with blanks. "'_.LINE" sets both flags and leaves
    // "LINE". The underscore sets nothing, because global names are tried first in any case.
    while (i < typed.size() && (typed[i] == L'.' || typed[i] == L'_' || typed[i] == L'\'' || std::iswspace(typed[i]))) {
        if (typed[i] == L'.') builtinOnly = true;
        if (typed[i] == L'\'') transparent = true;
        ++i;
    }
    std::wstring name = typed.substr(i);
    while (!name.empty() && std::iswspace(name.back())) name.pop_back();

    // Global names of all groups are tried before any local name, so a local name cannot hide
    // another command's global name. Built-ins are consulted only when both searches find nothing.
    AcEdCommand* cmd = (builtinOnly || name.empty()) ? nullptr : acedRegCmds()->lookupCmd(name.c_str(), true);
    if (!cmd && !builtinOnly && !name.empty()) cmd = acedRegCmds()->lookupCmd(name.c_str(), false);
    const Builtin* builtin = nullptr;
    if (!cmd) {
        // A lone "." leaves an empty name, which matches nothing here because registration refuses
        // an empty key.
        auto it = builtins().find(hostUpper(name.c_str()));
        if (it != builtins().end()) builtin = &it->second;
    }
    if (!cmd && !builtin) {
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->unknownCommand(name.c_str(), nullptr); });
        acutPrintf(L"\nUnknown command \"%s\".  Press F1 for help.\n", hostUpper(name.c_str()).c_str());
        return RTREJ;
    }
    Adesk::Int32 flags = cmd ? cmd->commandFlags() : builtin->flags;
    // The flag matters only when something is already running. At idle a quoted command starts
    // normally even without ACRX_CMD_TRANSPARENT.
    if (transparent && !(flags & ACRX_CMD_TRANSPARENT) && !active().empty()) {
        acutPrintf(L"\n** That command may not be invoked transparently **\n");
        return RTREJ;
    }
    // Everything needed later is copied out first. The command may remove itself or its group
    // while it runs, which would leave cmd dangling before the closing notifications use the name.
    std::wstring global = cmd ? std::wstring(cmd->globalName()) : builtin->name;
    AcRxFunctionPtr fn = cmd ? cmd->functionAddr() : nullptr;
    void* owner = cmd ? cmd->owningApp() : nullptr;
    HostBuiltinCommand builtinFn = builtin ? builtin->fn : HostBuiltinCommand();  // copy: the table may change

    // Declared ahead of the notifications, so its destructor runs after the last of them on each
    // return path below.
    CommandBrackets bracket;
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandWillStart(global.c_str()); });
    active().push_back(Active{global, transparent && !active().empty(), Outcome::Running});
    int rc = RTNORM;
    try {
        // addCommand refuses a null function, so a null fn here means a built-in was found.
        if (fn) {
            HostAppScope scope(owner);
            fn();
        } else {
            rc = builtinFn();
        }
    } catch (...) {
        // Stopping the exception here lets the active entry be popped and the reactors hear an
        // end.
        acutPrintf(L"\n%s: the command stopped on an internal error.\n", global.c_str());
        rc = RTERROR;
    }
    // Read before the pop. Nested runs have already removed their own entries, so the last one
    // belongs to this run.
    Outcome outcome = active().back().outcome;
    active().pop_back();
    // Cancellation is tested first: a built-in that marks itself failed but returns RTCAN is
    // reported as cancelled. RTNONE from a built-in counts as success.
    if (outcome == Outcome::Cancelled || rc == RTCAN) {
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandCancelled(global.c_str()); });
        return RTCAN;
    }
    if (outcome == Outcome::Failed || (rc != RTNORM && rc != RTNONE)) {
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandFailed(global.c_str()); });
        return RTERROR;
    }
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->commandEnded(global.c_str()); });
    return RTNORM;
}

namespace {

// Turns a chain into answers; false for an item no prompt can take.
bool chainToItems(const resbuf* rb, std::vector<HostInputItem>& items) {
    for (; rb; rb = rb->rbnext) {
        HostInputItem item;
        item.type = rb->restype;
        switch (rb->restype) {
        case RTSTR: item.text = rb->resval.rstring ? rb->resval.rstring : L""; break;
        // RTANG keeps its own type because acedGetAngle takes it as radians, while it converts an
        // RTREAL from degrees.
        case RTREAL: case RTANG: case RTORINT: item.type = rb->restype == RTANG ? RTANG : RTREAL; item.value[0] = rb->resval.rreal; break;
        case RTSHORT: item.integer = rb->resval.rint; break;
        case RTLONG: item.integer = rb->resval.rlong; break;
        case RTPOINT: case RT3DPOINT:
            for (int i = 0; i < 3; ++i) item.value[i] = rb->resval.rpoint[i];
            if (rb->restype == RTPOINT) item.value[2] = 0;
            break;
        case RTENAME: case RTPICKS:
            item.type = RTENAME;
            item.name[0] = rb->resval.rlname[0];
            item.name[1] = rb->resval.rlname[1];
            break;
        // Ends the list here; nodes linked behind it are not looked at.
        case RTNONE: return true;
        default: return false;
        }
        items.push_back(item);
    }
    return true;
}

// Reads (type, value) pairs up to RTNONE (or 0) into a chain; null on an
// unknown type (nothing after it is read).
resbuf* varargsToChain(int first, va_list ap, bool& ok) {
    ok = true;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // The next type is read after the body, so each case must consume exactly its own value.
    // RTSTR, L"LINE", RTPOINT, p, RTNONE gives a chain of two nodes.
    for (int type = first; type != RTNONE && type != 0; type = va_arg(ap, int)) {
        resbuf* rb = acutNewRb(type);
        if (!rb) { ok = false; break; }
        switch (type) {
        // Copied, so the chain owns its string and can be released as a whole without touching the
        // caller's text.
        case RTSTR: rb->resval.rstring = acutNewString(va_arg(ap, const ACHAR*)); break;
        case RTREAL: case RTANG: case RTORINT: rb->resval.rreal = va_arg(ap, double); break;
        // A short is promoted to int when passed through an ellipsis, so it has to be read as int
        // and narrowed.
        case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
        case RTLONG: rb->resval.rlong = va_arg(ap, Adesk::Int32); break;
        case RTPOINT: case RT3DPOINT: {
            // Points and entity names arrive as pointers to their elements; a null pointer yields
            // zeros.
            const double* p = va_arg(ap, const double*);
            for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
            if (type == RTPOINT) rb->resval.rpoint[2] = 0.0;
            break;
        }
        case RTENAME: case RTPICKS: {
            const Adesk::LongPtr* n = va_arg(ap, const Adesk::LongPtr*);
            rb->resval.rlname[0] = n ? n[0] : 0;
            rb->resval.rlname[1] = n ? n[1] : 0;
            break;
        }
        default:
            // This node is not linked yet, so it is released by itself; the nodes before it go
            // with head below. Reading cannot go on, since the size of the unknown value is not
            // known.
            acutRelRb(rb);
            ok = false;
            break;
        }
        if (!ok) break;
        if (tail) tail->rbnext = rb;
        else head = rb;
        tail = rb;
    }
    if (!ok) {
        acutRelRb(head);
        return nullptr;
    }
    return head;
}

// Ties the private answer list to a scope, so it is taken off on each way out, an exception
// included.
struct PrivateInput {
    explicit PrivateInput(const std::vector<HostInputItem>& items) { hostBeginPrivateInput(items); }
    ~PrivateInput() { hostEndPrivateInput(); }
};
struct PromptEcho {
    explicit PromptEcho(bool on) { hostPushPromptEcho(on); }
    ~PromptEcho() { hostPopPromptEcho(); }
};

// The first node must be a non-null string, the command name; the rest is converted before
// anything runs, so a bad argument leaves no trace of the command.
int runChain(const resbuf* args) {
    if (!args) return RTERROR;
    if (args->restype != RTSTR || !args->resval.rstring) {
        acutPrintf(L"\nA command run from code begins with its name.\n");
        return RTERROR;
    }
    std::vector<HostInputItem> answers;
    if (!chainToItems(args->rbnext, answers)) {
        acutPrintf(L"\n%s: an argument of a type no prompt takes.\n", args->resval.rstring);
        return RTERROR;
    }
    // Echo can be narrowed but not widened here: inside a caller that already hides prompts, it
    // stays hidden even with CMDECHO at 1.
    PromptEcho echo(hostSysVarShort(L"CMDECHO", 1) != 0);
    if (hostPromptsEcho()) acutPrintf(L"\nCommand: %s\n", args->resval.rstring);
    // The command answers only from its own arguments: a prompt beyond them
    // cancels it rather than taking the script's next line.
    PrivateInput input(answers);
    // The brackets, the reactors and the command all run with these answers in place. A command
    // given two answers that asks a third time gets RTCAN from that prompt and is marked
    // cancelled.
    return hostRunCommand(args->resval.rstring);
}

// acedCommand and acedCommandS: the arguments made a chain and run as acedCmd runs one.
int runArguments(int rtype, va_list ap) {
    bool ok = true;
    resbuf* chain = varargsToChain(rtype, ap, ok);
    // The chain has already been released and is null in this case.
    if (!ok) return RTERROR;
    int rc = runChain(chain);
    acutRelRb(chain);
    return rc;
}

}  // namespace

int acedCmd(const resbuf* args) { return runChain(args); }
int acedCmdS(const resbuf* args) { return runChain(args); }

int acedCommand(int rtype, ...) {
    va_list ap;
    va_start(ap, rtype);
    int rc = runArguments(rtype, ap);
    va_end(ap);
    return rc;
}

int acedCommandS(int rtype, ...) {
    va_list ap;
    va_start(ap, rtype);
    int rc = runArguments(rtype, ap);
    va_end(ap);
    return rc;
}

namespace {
struct CommandStartup {
    CommandStartup() {
        // The class descriptors are set up before the first stack object is created and
        // registered.
        AcEdCommand::rxInit();
        AcEdCommandStack::rxInit();
        AcEdCommandStack::instance();
        hostRegisterSysVar(
            L"CMDACTIVE", RTSHORT, nullptr,
            [](resbuf* out) {
                out->restype = RTSHORT;
                out->resval.rint = static_cast<short>(cmdActiveBits());
                return RTNORM;
            },
            nullptr, true);
        // Commands added outside any module (by a test) leave between tests.
        hostAddResetHook(L"commands", [] {
            for (auto& group : groups()) {
                auto& c = group->commands;
                // erase returns the next position, so the iterator moves on only when the command
                // stays. Commands owned by a module are kept.
                for (auto it = c.begin(); it != c.end();) it = (*it)->owningApp() ? it + 1 : c.erase(it);
            }
            auto& g = groups();
            // Also drops groups that removeCmd had emptied earlier.
            for (auto it = g.begin(); it != g.end();) it = (*it)->commands.empty() ? g.erase(it) : it + 1;
            active().clear();
            g_dialogActive = g_scriptActive = false;
        });
        // Commands a module left behind would point into code that is gone.
        hostAddModuleGoneHook([](void* appId) {
            auto& g = groups();
            for (auto& group : g) {
                auto& c = group->commands;
                // Compares owners in each group, since a module may have added commands to a group
                // that another module created.
                for (auto it = c.begin(); it != c.end();)
                    it = (*it)->owningApp() == appId ? c.erase(it) : it + 1;
            }
            for (auto it = g.begin(); it != g.end();)
                it = (*it)->commands.empty() ? g.erase(it) : it + 1;
        });
    }
} g_commandStartup;
}  // namespace
