// Diagnostic output of the shared library: the trace entries (silent in
// this build), the log-file writer and the printer for long texts.
#pragma once
#include <cstdio>
#include <string>
#include "ut/adesk.h"

// The trace calls of the folder, view and UCS helpers. They write nothing
// and answer 0.
int traceMessage(void* context, const ACHAR* method, const ACHAR* format, ...);
int traceMessageInt(const ACHAR* text, int value);

// The log writer's state, one per module. Nothing in the library sets it: a
// module that wants a log sets it before writing. With append mode on the
// file is opened by its name for each text; otherwise texts go to the open
// file, when there is one.
struct ZarnLogState {
    int appendMode = 0;
    std::wstring fileName;  // Windows form
    FILE* file = nullptr;   // owned by whoever set it
};
ZarnLogState& zarnLogState();

// Writes the text to the log as described above; nothing when the log file
// cannot be opened or the text is null.
void writeLogText(const ACHAR* text);

// Prints the text on the command line in consecutive pieces of at most 132
// characters, without line breaks of their own; answers the text's length.
int printLongText(const ACHAR* text);
