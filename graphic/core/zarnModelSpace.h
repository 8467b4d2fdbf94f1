// Appending an entity to the model space of the working drawing.
#pragma once
#include "db/dbentity.h"

// Appends the entity and closes it (the id receives its object id). When a
// step fails the rest is not done: what was opened is closed, and the entity
// stays outside the drawing, open, with the caller.
void appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id);
