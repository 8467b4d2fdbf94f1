// The host's undo: each write session of an object in a database records the
// object's state (filed through the undo filer at its first
// assertWriteEnabled) and the object's own partial-undo records; new objects
// and erasures are recorded too. Records are grouped per command; UNDO
// replays the last group backwards through the undo filer.
#pragma once
#include "ut/adesk.h"

class AcDbDatabase;

// Opens and closes a group (the command loop brackets each command). Write
// sessions closed outside any group form a group each.
ARXHOST_API void hostUndoBeginGroup(AcDbDatabase* db = nullptr);
ARXHOST_API void hostUndoEndGroup(AcDbDatabase* db = nullptr);
// Undoes the last n groups of the database (the working one when null);
// answers how many were undone.
ARXHOST_API int hostUndo(int n = 1, AcDbDatabase* db = nullptr);
ARXHOST_API int hostUndoGroupCount(AcDbDatabase* db = nullptr);
// While off, nothing is recorded (a reader filling a fresh database).
ARXHOST_API void hostSetUndoRecording(bool on, AcDbDatabase* db = nullptr);
ARXHOST_API bool hostUndoRecording(AcDbDatabase* db = nullptr);
// True while UNDO replays records (objects then read their state back).
ARXHOST_API bool hostUndoReplaying();
