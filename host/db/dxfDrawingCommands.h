// The host's drawing-file commands NEW, OPEN, SAVE and SAVEAS (built-ins of
// the editor's command table) and the calls behind them. The host's drawing
// files are ASCII DXF; names come from the command line or a script and go
// through the platform's path mapping. A name without an extension gets
// ".dxf".
#pragma once
#include <string>
#include "db/dbdatabase.h"

// Opens the file as the current drawing: the previous one is deleted, the new
// one becomes the working database, and then it gets the end-of-read
// notification. Warnings about records kept raw are printed. On failure the
// current drawing stays and the reason is printed.
ARXHOST_API Acad::ErrorStatus hostOpenDrawing(const ACHAR* fileName, std::wstring* error = nullptr);
// The end-of-read notification of a database read from a file (OPEN, INSERT
// of a drawing file, and so the loader's symbol pre-load): every editor
// reactor hears dxfInComplete(db), so objects rebuild what they derive from
// their data before the drawing is used or its entities are copied.
ARXHOST_API void hostNotifyDrawingRead(AcDbDatabase* db);
// Saves the database (the working one when null) under the name; the editor
// reactors hear beginSave and saveComplete.
ARXHOST_API Acad::ErrorStatus hostSaveDrawing(const ACHAR* fileName, AcDbDatabase* db = nullptr,
                                              std::wstring* error = nullptr);
// The name a drawing file is written or looked for under.
ARXHOST_API std::wstring hostDrawingFileName(const std::wstring& name);
