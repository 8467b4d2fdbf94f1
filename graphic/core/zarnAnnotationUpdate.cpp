/*
 * Passes part and mode unchanged to the recess code's updateAnnotations.
 */
#include "graphic/core/zarnAnnotationUpdate.h"

#include "graphic/recess/recessUpdate.h"

void zarnRunAnnotationUpdate(clZarnRootGraphic4* part, int mode) { updateAnnotations(part, mode); }
