// acedTextBox: the box a single-line text takes, measured by the host's
// text-width model (db/dbtextwidth.h).
#pragma once
#include "ut/resbuf.h"

// The list is a text's entity data (as acdbEntGet gives it, or made by the
// caller): group 1 the text, 40 the height (TEXTSIZE when absent), 41 the
// width factor (1 when absent). When the list names a TEXT entity (-1), the
// entity's own text, height and width factor stand where the list gives
// none. The corners are in the text's own frame, before its rotation: the
// lower left (0,0,0) and the upper right (width, height, 0). RTNORM, or
// RTERROR (corners untouched) for a null list, one that names no text and
// gives none, or a height or width factor of zero or below.
ARXHOST_API int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2);
