#include "graphic/core/zarnAnnotationUpdate.h"

void zarnRunAnnotationUpdate(clZarnRootGraphic4* /*part*/, int /*mode*/) {}
