// The geometry arrays on the host's AcArray.
#pragma once
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ut/acarray.h"

// Names the AcArray instantiations for points, vectors, integers and doubles, so that callers
// share one spelling for each element type.
typedef AcArray<AcGePoint3d> AcGePoint3dArray;
typedef AcArray<AcGeVector3d> AcGeVector3dArray;
typedef AcArray<AcGePoint2d> AcGePoint2dArray;
typedef AcArray<AcGeVector2d> AcGeVector2dArray;
typedef AcArray<int> AcGeIntArray;
typedef AcArray<double> AcGeDoubleArray;
