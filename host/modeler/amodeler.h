// The solid-modeller stand-in at a glance: geometry types, callbacks and the
// body with its primitives, triangulation, save and restore.
#pragma once
#include "modeler/ambody.h"
#include "modeler/amcallbacks.h"
#include "modeler/amgeom.h"
