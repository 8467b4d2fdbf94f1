// The visual style of the current viewport: the id of an entry of the
// drawing's "ACAD_VISUALSTYLE" dictionary. Nothing renders here, so the id
// is only kept, per viewport number; a viewport starts without one (a null
// id). The reset between tests forgets them.
#pragma once
#include "db/dbid.h"

// eOk with the current viewport's style, eNullObjectId when it has none.
ARXHOST_API Acad::ErrorStatus acdbGetViewportVisualStyle(AcDbObjectId& visualStyleId);
// A null or erased id is refused (eNullObjectId, eWasErased).
ARXHOST_API Acad::ErrorStatus acdbSetViewportVisualStyle(AcDbObjectId visualStyleId);
