// Services: registration and re-binding, dependency messages and the lock
// they cause, and symbol lookup through the owning module.
#include <string>

#include "rx/rx.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

int count(const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

typedef int (*AnswerFn)();

int callAnswer() {
    auto fn = reinterpret_cast<AnswerFn>(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"rxprobeAnswer"));
    return fn ? fn() : -1;
}

class Services : public HostFixture {
protected:
    AcRxService* probeService() { return AcRxService::cast(acrxServiceDictionary()->at(L"RxProbe_Service")); }
};

TEST_F(Services, RegisteredServiceResolvesExportedSymbolsOnly) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    ASSERT_NE(probeService(), nullptr);
    EXPECT_EQ(probeService()->owningApp(), hostAppId(L"rxprobe"));
    EXPECT_EQ(callAnswer(), 42);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"probeHidden"), nullptr);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"nosuchsymbol"), nullptr);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"No_Such_Service", L"rxprobeAnswer"), nullptr);
    EXPECT_EQ(acrxGetServiceSymbolAddr(nullptr, L"rxprobeAnswer"), nullptr);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", nullptr), nullptr);
}

TEST_F(Services, ReRegistrationAnswersTheRecordBoundToTheNewModule) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    AcRxService* first = probeService();
    ASSERT_TRUE(loadModule(L"rxprobe2"));
    EXPECT_EQ(probeService(), first);  // the same record
    EXPECT_EQ(first->owningApp(), hostAppId(L"rxprobe2"));
    EXPECT_EQ(callAnswer(), 43);
    // Dependency messages now go to the new owner.
    first->addDependency();
    EXPECT_EQ(count(transcript(), L"rxprobe2: message 10 own"), 1);
    EXPECT_EQ(count(transcript(), L"rxprobe: message 10"), 0);
    first->removeDependency();
    // Once the owner is gone, the record stays but its symbols are gone,
    // although the first module is still loaded.
    ASSERT_TRUE(unloadModule(L"rxprobe2"));
    EXPECT_EQ(probeService(), first);
    EXPECT_EQ(first->owningApp(), nullptr);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"rxprobeAnswer"), nullptr);
}

TEST_F(Services, SymbolLookupIsNullAfterUnload) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    ASSERT_EQ(callAnswer(), 42);
    ASSERT_TRUE(unloadModule(L"rxprobe"));
    EXPECT_TRUE(acrxServiceIsRegistered(L"RxProbe_Service"));
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"rxprobeAnswer"), nullptr);
    // Loading it again binds the record again.
    ASSERT_TRUE(loadModule(L"rxprobe"));
    EXPECT_EQ(callAnswer(), 42);
}

// Dependency steps and what the provider must have received after each:
// messages 10 and 11 only on the first add and the last remove.
struct DependencyStep {
    bool add;
    int count;        // dependencyCount afterwards
    int messages10;   // total so far
    int messages11;
    bool unloadable;  // whether the provider may be unloaded now
};

TEST_F(Services, DependencyMessagesOnlyOnFirstAddAndLastRemove) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    AcRxService* service = probeService();
    ASSERT_NE(service, nullptr);
    const DependencyStep steps[] = {
        {false, 0, 0, 0, true},  // a remove without dependency is ignored
        {true, 1, 1, 0, false}, {true, 2, 1, 0, false}, {true, 3, 1, 0, false},
        {false, 2, 1, 0, false}, {false, 1, 1, 0, false}, {false, 0, 1, 1, true},
        {false, 0, 1, 1, true},  // never below zero
        {true, 1, 2, 1, false}, {false, 0, 2, 2, true},
    };
    int i = 0;
    for (const DependencyStep& s : steps) {
        if (s.add) service->addDependency();
        else service->removeDependency();
        SCOPED_TRACE("step " + std::to_string(i++));
        EXPECT_EQ(service->dependencyCount(), s.count);
        EXPECT_EQ(count(transcript(), L"rxprobe: message 10 own"), s.messages10);
        EXPECT_EQ(count(transcript(), L"rxprobe: message 11 own"), s.messages11);
        EXPECT_EQ(acrxDynamicLinker->isApplicationLocked(L"rxprobe"), !s.unloadable);
    }
    service->addDependency();
    EXPECT_FALSE(acrxUnloadModule(L"rxprobe"));  // locked by its own dependency answer
    service->removeDependency();
    EXPECT_TRUE(acrxUnloadModule(L"rxprobe"));
}

TEST_F(Services, ServiceOfNoModuleHasNoOwnerAndSendsNothing) {
    AcRxObject* record = acrxRegisterService(L"RxTest_Orphan");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(acrxRegisterService(L"RxTest_Orphan"), record);
    AcRxService* service = AcRxService::cast(record);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->owningApp(), nullptr);
    service->addDependency();
    service->removeDependency();
    EXPECT_EQ(acrxRegisterService(nullptr), nullptr);
    EXPECT_EQ(acrxRegisterService(L""), nullptr);
    // A module removes and deletes its record, as the preferences module does.
    EXPECT_EQ(acrxServiceDictionary()->remove(L"RxTest_Orphan"), record);
    delete record;
    EXPECT_FALSE(acrxServiceIsRegistered(L"RxTest_Orphan"));
}

TEST_F(Services, DeletedRecordLeavesTheDictionary) {
    AcRxObject* record = acrxRegisterService(L"RxTest_Deleted");
    delete record;
    EXPECT_FALSE(acrxServiceIsRegistered(L"RxTest_Deleted"));
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxTest_Deleted", L"x"), nullptr);
}

}  // namespace
