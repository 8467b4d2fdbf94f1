// What a drawing shows in a view, as an SVG file a person can open: the
// recorded geometry projected along a view direction onto the view plane
// (the display system of that direction: X to the right, Y up).
//
// Each entity becomes a <g> (its strokes one pixel of the page wide) with its geometry: polylines and outlines as
// <polyline>/<polygon>, circles and arcs as polylines of short pieces, the
// visible edges of shells and meshes as <line>s over faint face polygons,
// texts as <text>. Invisible edges (visibility 0) are left out; silhouette
// edges are drawn like visible ones. Colours follow the palette index (7,
// by layer and by block are black on the white page).
#pragma once
#include <map>
#include <string>

#include "gi/girecorder.h"

// The named views: "top" (0, 0, 1), "bottom", "front" (0, -1, 0), "back",
// "side" and "right" (1, 0, 0), "left", "iso" (1, -1, 1); case-insensitive.
ARXHOST_API bool hostViewDirectionByName(const std::wstring& name, AcGeVector3d& direction);

// The SVG document of the recorded calls seen along direction (from the
// target toward the viewer). A zero direction is the top view.
ARXHOST_API std::string hostSvgDocument(const GiRecorder& recorder, const AcGeVector3d& direction,
                                        const std::wstring& title = std::wstring());

// Draws every entity of the database's model space for the view (a
// dimension kept as read through the block its group 2 names) and writes
// the document to path (a Windows-form path through the host's file
// boundary) with the safe save of win/safeFile.h: a link under the name is
// refused, and a failed save leaves the old file and no temporary one.
// Answers Acad::eOk, or the failure: eNullObjectPointer without a database,
// the open status when model space cannot be read, eFileNotFound when the
// path names no place in the file system, eOutOfDisk when the save fails;
// the reason of the last two goes to error. notDrawn gets the record types
// of the entities that drew nothing (kept as read) with their counts.
class AcDbDatabase;
ARXHOST_API Acad::ErrorStatus hostWriteModelSpaceSvg(AcDbDatabase* db, const AcGeVector3d& direction,
                                                     const std::wstring& path, std::wstring* error = nullptr,
                                                     std::map<std::wstring, int>* notDrawn = nullptr);
