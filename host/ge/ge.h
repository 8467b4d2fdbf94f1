// The geometry family at a glance: tolerances, 2D and 3D points and vectors,
// the 4 x 4 matrix, scale factors, planes, lines, segments and circular
// arcs, and their arrays.
#pragma once
#include "ge/gearc3d.h"
#include "ge/gearrays.h"
#include "ge/gegbl.h"
#include "ge/geline3d.h"
#include "ge/gelineseg3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "ge/gescl3d.h"
#include "ge/getol.h"
