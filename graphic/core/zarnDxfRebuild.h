// Parts read from a DXF drawing rebuild their geometry as parts read from a
// DWG stream do: once the whole drawing is read and is the working one, an
// editor reactor hands every part of its model space to buildGeometry.
#pragma once

class AcDbDatabase;

void installDxfRebuildReactor();
void removeDxfRebuildReactor();
// Rebuilds every part in the database's model space; answers how many.
int rebuildPartsOf(AcDbDatabase* db);
