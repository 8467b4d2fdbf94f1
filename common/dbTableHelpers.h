// Layers, linetypes and the draw order of the working drawing.
#pragma once
#include <vector>
#include "db/dbid.h"
#include "mfc/cstring.h"

class AcDbSortentsTable;

// Emptied, then every record name of the table in table order.
void getLayerNames(std::vector<CString>& names);
void getLinetypeNames(std::vector<CString>& names);
void getTextStyleNames(std::vector<CString>& names);
// Prints every linetype name on the command line.
void printLinetypeNames();
bool layerExists(const ACHAR* name);
// A null or empty name: false.
bool linetypeExists(const ACHAR* name);
bool getLinetypeId(const ACHAR* name, AcDbObjectId& id);
// An existing layer answers true; otherwise a new layer with the colour
// (unless -1) and the linetype (when given and found); true when added.
bool createLayer(const ACHAR* name, int colorIndex, const ACHAR* linetype);
// The library's predicate without arguments: always false.
bool isDrawingReadOnlyLibrary();

// Sets "SORTENTS".
void setSortents(short value);
// Sets all seven bits of "SORTENTS" when they are not all set; not restored.
void ensureSortentsAll();
// The draw-order table of the block that owns the entity, open for write
// (made and bound to the block when missing); null when the entry is of
// another class or something cannot be opened. The caller closes it.
AcDbSortentsTable* getSortentsTable(AcDbObjectId entityId);
// Moves the entities to the top of their block's draw order (the block of the first).
void moveToTop(const AcDbObjectIdArray& ids);
void moveToTop(AcDbObjectId id);
