// Saving a database as an ASCII drawing file: HEADER, CLASSES, TABLES,
// BLOCKS, ENTITIES and OBJECTS, each object written by its dxfOutFields and
// followed by its extended data.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include "db/dbdatabase.h"

// The file's text. On failure (an object's dxfOutFields failed, a value
// cannot be written) nothing is answered but the reason.
ARXHOST_API Acad::ErrorStatus dxfWriteDrawing(AcDbDatabase* db, std::string& content, std::wstring& error);
// The same text handed to the sink in pieces as it is made (the header
// first), so a large drawing is never held whole in memory. On failure the
// pieces handed so far are no drawing.
ARXHOST_API Acad::ErrorStatus dxfWriteDrawing(AcDbDatabase* db, const std::function<bool(std::string_view)>& sink,
                                              std::wstring& error);

// Writes the drawing to the file (a host path, mapped by hostMapPath). The
// text goes to a temporary file beside it that then replaces the file, so a
// failed save leaves the old file as it was. On success the database takes
// the file name.
ARXHOST_API Acad::ErrorStatus dxfSaveDrawing(AcDbDatabase* db, const ACHAR* fileName, std::wstring* error = nullptr);
