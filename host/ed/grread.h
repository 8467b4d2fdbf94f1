// Input events and redraws of single entities. No pointing device or screen
// exists: acedGrRead takes its events from the input queue, one a line,
//   "pick x,y[,z]"   type 3, the point
//   "move x,y[,z]"   type 5 (the cursor moved), the point
//   "button n"       type 6, the button number
//   "key c"          type 2, the character's code
// and a line of another form, or no input at all, is a failed read (RTERROR;
// the line stays queued for whoever asks next). acedRedraw with a null name
// does nothing; for an entity mode 3 highlights and 4 unhighlights it, 1 and
// 2 (redraw, hide) are recorded only.
#pragma once
#include "ut/resbuf.h"

ARXHOST_API int acedGrRead(int track, int* type, resbuf* result);
ARXHOST_API int acedRedraw(const ads_name ent, int mode);
