// The drawing family at a glance: the drawable base, the drawing contexts
// with their traits, geometry and viewport, the host's viewports, the
// recorder and the host's draw of an entity.
#pragma once
#include "gi/gidraw.h"
#include "gi/gidrawable.h"
#include "gi/gihostdraw.h"
#include "gi/girecorder.h"
#include "gi/giviewports.h"
