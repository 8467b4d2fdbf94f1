// The host's script runner: a script holds one item a line, a command name
// or the answer to the pending prompt, as a host script file does. Lines
// beginning with ';' are comments, and those beginning with ";;" are printed
// as they are reached (the narration of a script that shows the suite); blank
// lines at the command prompt are skipped. The host program and the tests run scripts through it.
#pragma once
#include <istream>
#include <string>
#include "ut/adesk.h"

// Exit codes of a script run (the host program's exit codes).
enum HostScriptResult {
    kScriptOk = 0,
    kScriptCommandFailed = 1,   // a command failed or was cancelled
    kScriptUnknownCommand = 2,  // a line at the command prompt named no command
    kScriptUnreadable = 3,      // the script file could not be read
};

// Runs the script's lines one by one: each line at the command prompt is
// printed as "Command: NAME" and run; the command's prompts take the next
// lines. Stops at the first failure and answers its code.
ARXHOST_API int hostRunScriptText(const std::wstring& text);
ARXHOST_API int hostRunScriptStream(std::istream& in);
// A Linux path (the host program's --script argument).
ARXHOST_API int hostRunScriptFile(const std::string& path);
