// The recess update as the core calls it: a transformed part (mode 2) and
// the parts a grip stretch changed (mode 0) recompute their annotations.
#pragma once

class clZarnRootGraphic4;

void zarnRunAnnotationUpdate(clZarnRootGraphic4* part, int mode);
