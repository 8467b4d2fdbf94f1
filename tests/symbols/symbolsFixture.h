// Parts of the module's classes made through the class dictionary, owned by
// the test until they go into the drawing.
#pragma once
#include <memory>

#include "../graphic/graphicModuleFixture.h"

struct EntityDeleter {
    void operator()(AcDbEntity* e) const { delete e; }
};
using PartPtr = std::unique_ptr<clZarnRootGraphic4, EntityDeleter>;

class SymbolsTest : public GraphicModule {};
