// The eleven part classes as loading the graphic module registers them:
// names, DXF names, parent, versions, proxy flags and application text, the
// order after the three core classes, and their deletion at unload.
#include <memory>
#include <string>
#include <vector>

#include "rx/rxclass_impl.h"
#include "rx/rxdict.h"
#include "tests/graphic/graphicModuleFixture.h"

namespace {

struct PartClassCase {
    const wchar_t* name;
    const wchar_t* dxfName;
};

// In the order the module registers them.
const PartClassCase kPartClasses[] = {
    {L"clMrvSanmrvXRC", L"ZARNSANGWBXRC4"}, {L"clMrvSanmrvXRX", L"ZARNSANGWBXRX4"},
    {L"clMrvSanmrvXRY", L"ZARNSANGWBXRY4"}, {L"clMrvSanmrvXRW", L"ZARNSANGWBXRW4"},
    {L"clMrvSanmrvXRE", L"ZARNSANGWBXRE4"}, {L"clMrvSanmrvXTT", L"ZARNSANGWBXTT4"},
    {L"clMrvSanmrvPRC", L"ZARNSANGWBPRC4"}, {L"clMrvSanmrvPRX", L"clMrvSanmrvPRX"},
    {L"clMrvSanmrvPRY", L"clMrvSanmrvPRY"}, {L"clMrvSanmrvPRW", L"clMrvSanmrvPRW"},
    {L"clMrvSanmrvPRE", L"ZARNSANGWBPRE4"},
};

class PartClasses : public GraphicModule {};

TEST_F(PartClasses, RegisteredWithTheirNamesAfterTheCoreClasses) {
    AcRxClass* base = acrxFindClass(L"clZarnRootGraphic4");
    ASSERT_NE(base, nullptr);
    for (const auto& c : kPartClasses) {
        SCOPED_TRACE(hostNarrow(c.name));
        AcRxClass* cls = acrxFindClass(c.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
        EXPECT_EQ(std::wstring(cls->parentName()), L"clZarnRootGraphic4");
        EXPECT_EQ(std::wstring(cls->appName()), L"_T(\"D.E.D.O. Vovuredu RidA,Tarnwerk\")");
        EXPECT_EQ(cls->proxyFlags(), 3071);
        int dwg = 0, maint = 0;
        cls->getClassVersion(dwg, maint);
        EXPECT_EQ(dwg, 33);
        EXPECT_EQ(maint, 125);
        EXPECT_TRUE(cls->isDerivedFrom(base));
        std::unique_ptr<AcRxObject> made(cls->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), cls);
        // Until a builder has run, a new part has the base part's defaults.
        auto* part = static_cast<clZarnRootGraphic4*>(made.get());
        EXPECT_EQ(part->bodyFlag(), clZarnRootGraphic4::kBodyRepresentation);
        EXPECT_EQ(part->pendingList(), nullptr);
    }

    std::vector<std::wstring> expected = {L"clZarnRootGraphic4", L"clMrvZarnBody4", L"ZarnPFace4"};
    for (const auto& c : kPartClasses) expected.push_back(c.name);
    AcRxDictionary* classes = AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY));
    ASSERT_NE(classes, nullptr);
    std::vector<std::wstring> order;
    std::unique_ptr<AcRxDictionaryIterator> it(classes->newIterator());
    for (; !it->done(); it->next()) {
        const std::wstring key = it->key();
        for (const auto& name : expected)
            if (key == name) order.push_back(key);
    }
    EXPECT_EQ(order, expected);

    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    for (const auto& name : expected) EXPECT_EQ(acrxFindClass(name.c_str()), nullptr) << hostNarrow(name);
    // A second load registers them afresh.
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    for (const auto& c : kPartClasses) EXPECT_NE(acrxFindClass(c.name), nullptr) << hostNarrow(c.name);
}

}  // namespace
