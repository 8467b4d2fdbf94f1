// Opening an ASCII drawing file into a new database. Objects are made by
// their classes (found by the record type, or through the CLASSES section for
// the classes of modules) and read by their dxfInFields; a record no class
// reads, or one its class refuses, is kept as it was read (a raw record that
// is written back unchanged). Handles, owners, dictionary entries, table
// records and block contents are restored as the file gives them.
//
// A damaged file (a broken tag, a section that does not end) is not opened:
// the reader answers an error naming the line and no database. A damaged
// record in a sound file is kept raw and reported as a warning.
//
// After a drawing is opened the host sends dxfInComplete(db) to the editor
// reactors (hostOpenDrawing, dxfDrawingCommands.h): that is where objects that
// keep derived data (the geometry of parts) rebuild it, with the whole drawing
// read and the new drawing the working one, so they may open objects and run
// host commands. While the file is read, the working database stays the
// previous one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "db/dbdatabase.h"

struct DxfReadResult {
    AcDbDatabase* db = nullptr;          // the new database (the caller owns it), null on failure
    std::wstring error;                  // why the file was not opened
    std::vector<std::wstring> warnings;  // records kept raw, and why
};

ARXHOST_API Acad::ErrorStatus dxfReadDrawing(const std::string& content, DxfReadResult& result);
// Reads an open file from its current position, in blocks; size is what it
// held when it was opened (a file that changes meanwhile is not opened).
ARXHOST_API Acad::ErrorStatus dxfReadDrawingFile(int fd, uint64_t size, DxfReadResult& result);
// Reads the file (a host path, mapped by hostMapPath; a regular file only).
ARXHOST_API Acad::ErrorStatus dxfOpenDrawing(const ACHAR* fileName, DxfReadResult& result);
