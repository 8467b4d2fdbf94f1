// Commands: the command stack of module command groups, the table of the
// host's own commands, the command loop and commands run from code.
#pragma once
#include <functional>
#include <string>
#include "rx/rxobject.h"
#include "ut/resbuf.h"
#include "win/wintypes.h"

// Command flags.
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_NOINTERNALLOCK 0x00000100
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;

class ARXHOST_API AcEdCommand : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommand);
    AcEdCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                Adesk::Int32 flags, AcRxFunctionPtr fn, int fcode, HINSTANCE resource);
    ~AcEdCommand() override;
    const ACHAR* groupName() const;
    const ACHAR* globalName() const;
    const ACHAR* localName() const;
    Adesk::Int32 commandFlags() const;
    AcRxFunctionPtr functionAddr() const;
    int functionCode() const;
    HINSTANCE resourceHandle() const;
    // The application id of the module whose entry point added the command.
    void* owningApp() const;
    struct Impl;
private:
    Impl* m_impl;
};

// The "ACAD_REGISTERED_COMMANDS" entry of the system registry. Names are
// case-insensitive; the most recently added group is searched first.
class ARXHOST_API AcEdCommandStack : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommandStack);
    // eOk; eDuplicateKey when the group already holds the global name;
    // eInvalidInput for a null or empty name or function.
    Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                 const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                 AcRxFunctionPtr functionAddr, AcEdUIContext* uiContext = nullptr,
                                 int fcode = -1, HINSTANCE resourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // eOk or eKeyNotFound.
    Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const ACHAR* groupName);
    AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName) const;
    AcEdCommand* lookupLocalCmd(const ACHAR* cmdName) const;
    AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag) const;
    // Not a host feature: whether the group exists, and the one instance.
    bool hasGroup(const ACHAR* groupName) const;
    static AcEdCommandStack* instance();
};

ARXHOST_API AcEdCommandStack* acedRegCmds();

// The host's own commands (ARX, NEW, OPEN, SAVE, PFACE, UCS ...), filled by
// the families that own them. A built-in reads its answers with the prompt
// functions and answers RTNORM, RTCAN or RTERROR. Names are case-insensitive.
typedef std::function<int()> HostBuiltinCommand;
ARXHOST_API void hostRegisterBuiltinCommand(const ACHAR* name, HostBuiltinCommand fn,
                                            Adesk::Int32 flags = ACRX_CMD_MODAL);
ARXHOST_API void hostRemoveBuiltinCommand(const ACHAR* name);
ARXHOST_API bool hostIsBuiltinCommand(const ACHAR* name);

// Runs a command by name as the command line does: a leading '.' asks for the
// built-in only, a leading '_' for the global name, a leading '\'' for a
// transparent run. Module commands come before built-ins of the same name.
// Fires the editor's command notifications (commandWillStart, then
// commandEnded, commandCancelled or commandFailed; unknownCommand for a name
// nobody knows). Answers RTNORM, RTCAN (cancelled), RTERROR (failed) or
// RTREJ (unknown command).
ARXHOST_API int hostRunCommand(const std::wstring& name);
// What the host itself does around every command it runs, outside the
// editor's reactors: open runs before the first commandWillStart is heard,
// close after the last commandEnded, commandCancelled or commandFailed, so
// what reactors change while a command starts or ends is inside the bracket
// (the database family keeps each command one undo group this way).
ARXHOST_API void hostAddCommandBracket(std::function<void()> open, std::function<void()> close);
// The global names of the commands now running, outermost first.
ARXHOST_API std::vector<std::wstring> hostActiveCommands();
// Marks the command now running as cancelled or failed (the prompt functions
// and built-ins use it).
ARXHOST_API void hostCancelActiveCommand();
ARXHOST_API void hostFailActiveCommand();

// Where no command may run: while a drawing is read, an undo is replayed or
// an entity draws itself, the object being worked on is half made, so every
// command asked for then (typed, from a script or from code) is refused with
// RTERROR before anything happens: no notification, no change. Scopes nest.
class ARXHOST_API HostNoCommandScope {
public:
    explicit HostNoCommandScope(const wchar_t* what);  // "a drawing read", ...
    ~HostNoCommandScope();
    HostNoCommandScope(const HostNoCommandScope&) = delete;
    HostNoCommandScope& operator=(const HostNoCommandScope&) = delete;
private:
    const wchar_t* m_previous;
};
// What keeps commands from running now, or null when they may run.
ARXHOST_API const wchar_t* hostNoCommandReason();

// Commands run from code. The first item is the command name, the others are
// fed as answers before any queued input; a chain ended early leaves the
// command to read on from the queue. cmdecho 0 hides the command's prompts.
// acedCommand/acedCommandS take (type, value, ...) pairs ended by RTNONE (0).
ARXHOST_API int acedCommand(int rtype, ...);
ARXHOST_API int acedCommandS(int rtype, ...);
ARXHOST_API int acedCmd(const resbuf* args);
ARXHOST_API int acedCmdS(const resbuf* args);

// Whether a modal dialog of the headless dialog layer is up (CMDACTIVE bit 8).
ARXHOST_API void hostSetDialogActive(bool active);
// Whether a script runs (CMDACTIVE bit 4).
ARXHOST_API void hostSetScriptActive(bool active);
// Whether prompts print now (cmdecho off inside commands run from code).
ARXHOST_API bool hostPromptsEcho();
