// A part class of the tests' own that counts its rebuilds, registered under
// the base part as the part classes are, and a fixture that registers it for
// each test on top of a fixture that loads the graphic module.
#pragma once
#include "db/dbdatabase.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "rx/rxobject.h"

class CountingPart : public clZarnRootGraphic4 {
public:
    inline static AcRxClass* s_desc = nullptr;
    inline static int s_builds = 0;

    AcRxClass* isA() const override { return s_desc; }
    int buildGeometry() override {
        ++s_builds;
        return 1;
    }

    static void registerClass() {
        s_desc = newAcRxClass(L"zarnCountingPart", L"clZarnRootGraphic4", 33, 125, 0xBFF, &create,
                              L"ZARNCOUNTINGPART", L"tests");
        acrxBuildClassHierarchy();
        s_builds = 0;
    }
    static void unregisterClass() {
        deleteAcRxClass(s_desc);
        s_desc = nullptr;
    }

private:
    static AcRxObject* create() { return new CountingPart(); }
};

// The class is gone again only after the drawing holding its parts is.
template <class ModuleFixture>
class WithCountingPart : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        CountingPart::registerClass();
    }
    void TearDown() override {
        hostNewDrawing();
        CountingPart::unregisterClass();
        ModuleFixture::TearDown();
    }
};
