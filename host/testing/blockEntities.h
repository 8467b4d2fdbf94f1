// The entities a block (model space, paper space or a definition) holds, in
// drawing order, as the tests walk them.
#pragma once
#include <vector>

#include "db/db.h"

std::vector<AcDbObjectId> blockEntityIds(AcDbObjectId blockId);
