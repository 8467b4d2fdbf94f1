// The stand-ins of the two outside graphics services, reached as the
// settings sheet reaches them: by service name, CreateInstance, the
// interface identifier and the slot, compiled only against their slot lists.
#include <gtest/gtest.h>

#include "outside/mrv_gr01/graphicSlots.h"
#include "outside/mrv_gr02/graphic2Slots.h"
#include "rx/rxservice.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

class GraphicsStandinsTest : public HostFixture {
protected:
    // The object of a loaded stand-in, asked for an interface; null when
    // either is missing.
    template <class Slots>
    Slots* obtain(const ACHAR* service, const IID& iid, OutsideServiceUnknown** object) {
        *object = nullptr;
        // The function is looked up by name at run time, so the module has to be loaded first.
        // Without the service the lookup gives null and the caller gets null for both pointers.
        auto create = reinterpret_cast<OutsideCreateInstanceFn>(acrxGetServiceSymbolAddr(service, L"CreateInstance"));
        if (!create) return nullptr;
        *object = create();
        if (!*object) return nullptr;
        void* slots = nullptr;
        // Success adds a reference of its own, so the caller then holds two and releases both.
        // When the interface is refused, the object has already been handed out and still needs
        // its one Release.
        if ((*object)->QueryInterface(iid, &slots) != S_OK) return nullptr;
        // The cast from void* is unchecked, so Slots must be the type that iid names.
        return static_cast<Slots*>(slots);
    }
};

TEST_F(GraphicsStandinsTest, EachSlotCallIsRecordedWithItsArguments) {
    ASSERT_TRUE(loadModule(L"mrv_gr01"));
    ASSERT_TRUE(loadModule(L"mrv_gr02"));
    OutsideServiceUnknown* first = nullptr;
    OutsideServiceUnknown* second = nullptr;
    IZarnGraphic* g1 = obtain<IZarnGraphic>(GRAPHIC_SERVICE_NAME, IID_IZarnGraphic, &first);
    IZarnGraphic2* g2 = obtain<IZarnGraphic2>(GRAPHIC2_SERVICE_NAME, IID_IZarnGraphic2, &second);
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    // Sets the answer of slot 29 before it is called, which is why setDisplayMode returns 0 below
    // while the slots without a set answer return 1.
    standinSetInt(L"mrv_gr01.answer.29", 0);
    EXPECT_EQ(g1->setDisplayFlag(1), 1);
    EXPECT_EQ(g1->setDisplayFlags(1, 0, 1), 1);
    EXPECT_EQ(g1->setDisplayMode(2), 0);
    EXPECT_EQ(g2->setDisplayFlag(0), 1);
    EXPECT_EQ(g2->setDisplayFlags(0, 1, 0), 1);
    // Each call is logged as its slot number and arguments. The same method sits in different
    // slots of the two services: setDisplayFlag is 26 here and 28 in the second, setDisplayFlags
    // 28 and 31.
    EXPECT_EQ(standinText(L"mrv_gr01.calls"), L"26(1);28(1,0,1);29(2);");
    EXPECT_EQ(standinText(L"mrv_gr02.calls"), L"28(0);31(0,1,0);");
    EXPECT_EQ(standinText(L"mrv_gr01.slot28.args"), L"1,0,1");
    EXPECT_EQ(standinCalls(L"mrv_gr02.slot31"), 1);
    g1->Release();
    g2->Release();
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(standinCalls(L"mrv_gr01.deleted"), 1);
}

TEST_F(GraphicsStandinsTest, TheServicesDoNotAnswerEachOthersInterface) {
    ASSERT_TRUE(loadModule(L"mrv_gr01"));
    OutsideServiceUnknown* object = nullptr;
    EXPECT_EQ(obtain<IZarnGraphic2>(GRAPHIC_SERVICE_NAME, IID_IZarnGraphic2, &object), nullptr);
    // Only the interface was refused; the object exists and has to be released here.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(GraphicsStandinsTest, AbsentWithoutInterfaceOrWithoutObject) {
    struct Case {
        const ACHAR* key;
        const ACHAR* value;
        bool loads;
        bool object;
    };
    // The cases fail one stage later each time: at loading, at creating the object, and at asking
    // it for the interface.
    const Case cases[] = {
        {L"mrv_gr01.init", L"fail", false, false},
        {L"mrv_gr01.factory", L"null", true, false},
        {L"mrv_gr01.interface", L"none", true, true},
    };
    for (const Case& c : cases) {
        standinReset();
        // Set before the module loads, because the first case has to make the loading itself fail.
        standinSet(c.key, c.value);
        hostSetEcho(false);
        bool loaded = acrxLoadModule(L"mrv_gr01.arx", false);
        EXPECT_EQ(loaded, c.loads) << hostNarrow(c.key);
        OutsideServiceUnknown* object = nullptr;
        EXPECT_EQ(obtain<IZarnGraphic>(GRAPHIC_SERVICE_NAME, IID_IZarnGraphic, &object), nullptr);
        EXPECT_EQ(object != nullptr, c.object) << hostNarrow(c.key);
        if (object) {
            // Released before the module is unloaded, since the object's code lives in that
            // module.
            EXPECT_EQ(object->Release(), 0u);
        }
        // Unloading lets the next case go through loading again with its own setting.
        if (loaded) acrxUnloadModule(L"mrv_gr01.arx");
        EXPECT_EQ(standinCalls(L"mrv_gr01.slot29"), 0);
    }
}

}  // namespace
