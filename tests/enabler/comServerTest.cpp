// The second service client of the shared utilities: providers found as
// module files below root\WIN\<kind>, interface pointers handed out, and
// dependencies removed only by whoever added them.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/AcDbComServer.h"
#include "outside/standin.h"
#include "rx/rx.h"
#include "testing/hostFixture.h"
#include "tests/service/provider/testProviderSlots.h"
#include "ut/acutprint.h"

namespace {
namespace fs = std::filesystem;

// The provider's file is absent until a test calls installProvider, so a test can also start from
// a root that has no SMP folder. dependencies() reads the count from the service record itself,
// independent of what the server reports.
class ComServer : public HostFixture {
protected:
    fs::path smp() const { return fs::path(installRoot()) / "WIN" / "SMP"; }
    // The provider's file in root\WIN\SMP, a folder the host trusts.
    void installProvider(bool trusted = true)
    {
        // copy_file makes no parent folders, so they come first. It also throws when the target
        // exists, so a test may call installProvider only once.
        fs::create_directories(smp());
        fs::copy_file(fs::path(ZARN_MODULE_DIR) / "zarn_test_provider.arx", smp() / "zarn_test_provider.arx");
        if (trusted)
            setEnv("ZARN_HOST_MODULE_PATH", std::string(ZARN_MODULE_DIR) + ":" + smp().string());
    }
    static int dependencies()
    {
        AcRxService* record = AcRxService::cast(acrxServiceDictionary()->at(TEST_PROVIDER_SERVICE));
        // -1 means that no service is registered, which keeps it apart from 0, a registered
        // service that nobody depends on.
        return record ? record->dependencyCount() : -1;
    }
};

TEST_F(ComServer, MissingFileAnswersThreeWithoutLoadingOrMakingFolders)
{
    // Starts non-null on purpose: the nullptr check after the call then shows that a failed load
    // clears the caller's pointer.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(loadServiceInterface(L"abc", L"Zarn_Test_Service", 0, 4, IID_ITestService1, &p), 3);
    EXPECT_EQ(p, nullptr);
    EXPECT_FALSE(fs::exists(smp())) << "a lookup makes no folder";
    AcDbComServer server;
    // The two entry points answer in opposite senses: loadServiceInterface gives 0 for success and
    // 3 for the failures tested here, getInterface gives 1 for success and 0 for failure.
    EXPECT_EQ(server.getInterface(L"abc", L"Zarn_Test_Service", nullptr, 4, IID_ITestService1, &p), 0);
    EXPECT_FALSE(fs::exists(smp()));
    for (const wchar_t* refused : {L"..\\WIN\\SMP\\zarn_test_provider", L"sub/zarn_test_provider", L"C:x", L""}) {
        EXPECT_EQ(loadServiceInterface(refused, L"Zarn_Test_Service", 1, 4, IID_ITestService1, &p), 3);
        EXPECT_EQ(server.getInterface(refused, L"Zarn_Test_Service", nullptr, 4, IID_ITestService1, &p), 0);
    }
    EXPECT_EQ(isModuleLoaded(L"zarn_test_provider"), 0);
}

TEST_F(ComServer, ModuleOutsideTheTrustedFoldersIsNotLoaded)
{
    installProvider(false);
    void* p = nullptr;
    // The file is in place this time, so the 3 comes from its folder not being on the module path.
    EXPECT_EQ(loadServiceInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, 0, 4, IID_ITestService1, &p), 3);
    EXPECT_EQ(isModuleLoaded(L"zarn_test_provider.arx"), 0);
}

TEST_F(ComServer, LoadedInterfaceIsReleasedWithItsDependency)
{
    installProvider();
    void* p = nullptr;
    ASSERT_EQ(loadServiceInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, 0, 4, IID_ITestService2, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<ITestService2*>(p)->addNumbers(2, 3), 5);
    // The lookup ignores case and takes the name with or without its extension, as the bare name
    // further down shows.
    EXPECT_EQ(isModuleLoaded(L"ZARN_TEST_PROVIDER.ARX"), 1);
    EXPECT_EQ(dependencies(), 1);
    releaseServiceInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, 4, &p, 1);
    EXPECT_EQ(p, nullptr);
    // The unload went through, so nothing held the provider any more.
    EXPECT_EQ(isModuleLoaded(L"zarn_test_provider"), 0);
    EXPECT_EQ(standinCalls(L"zarn_test_provider.deleted"), 1);
    EXPECT_EQ(standinCalls(L"zarn_test_provider.created"), 1);
    // A null pointer stays null and removes nothing.
    releaseServiceInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, 4, &p, 0);
    EXPECT_EQ(p, nullptr);
}

TEST_F(ComServer, ServerKeepsItsOwnDependencyAndRemovesOnlyThat)
{
    installProvider();
    // Loading the module by hand first is why loadedHere() is 0 below. In the failure test the
    // server has to load it and loadedHere() is 1.
    ASSERT_TRUE(acrxLoadModule(hostWiden(smp().string() + "/zarn_test_provider.arx").c_str(), false));
    AcRxService* record = AcRxService::cast(acrxServiceDictionary()->at(TEST_PROVIDER_SERVICE));
    ASSERT_NE(record, nullptr);
    // The count is 1 from here, 2 while the server holds its own dependency, and 1 again once the
    // server has left the block.
    record->addDependency();  // another client's
    {
        AcDbComServer server;
        void* p = nullptr;
        // The empty factory name selects the default, CreateInstance, which the next check reads
        // back.
        ASSERT_EQ(server.getInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, L"", 4, IID_ITestService1, &p), 1);
        EXPECT_EQ(server.factorySymbol(), CString(L"CreateInstance"));
        EXPECT_EQ(server.loadedHere(), 0);
        EXPECT_EQ(dependencies(), 2);
        EXPECT_EQ(static_cast<ITestService1*>(p)->answerFour(), 4);
        static_cast<ITestService1*>(p)->Release();
    }
    EXPECT_EQ(dependencies(), 1) << "the other client's dependency stays";
    EXPECT_EQ(standinCalls(L"zarn_test_provider.deleted"), standinCalls(L"zarn_test_provider.created"));
    record->removeDependency();
}

TEST_F(ComServer, FailuresLeaveNoDependencyAndSayWhy)
{
    installProvider();
    AcDbComServer server;
    void* p = nullptr;
    const IID unknown = {0x11111111, 0x2222, 0x3333, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB}};
    EXPECT_EQ(server.getInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, nullptr, 4, unknown, &p), 0);
    EXPECT_EQ(server.loadedHere(), 1);
    // 0 and not -1: the service is still registered, but the dependency taken for the failed query
    // was given back.
    EXPECT_EQ(dependencies(), 0);
    EXPECT_NE(transcript().find(L"Interface ({11111111-2222-3333-4455-66778899AABB}) in module: zarn_test_provider "
                                L"not supported, QueryInterface failed = "),
              std::wstring::npos)
        << hostNarrow(transcript());
    EXPECT_EQ(server.getInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, L"NoSuchFactory", 4,
                                  IID_ITestService1, &p), 0);
    EXPECT_NE(transcript().find(L"ServiceName = Zarn_Test_Service: NoSuchFactory function not found"),
              std::wstring::npos);
    // Makes the provider's factory answer null, so the failure now comes after the module and its
    // factory were found.
    standinSet(L"zarn_test_provider.factory", L"null");
    EXPECT_EQ(loadServiceInterface(L"zarn_test_provider", TEST_PROVIDER_SERVICE, 0, 4, IID_ITestService1, &p), 3);
    EXPECT_NE(transcript().find(L"Could not create instance of Zarn_Test_Service!"), std::wstring::npos);
    EXPECT_EQ(dependencies(), 0);
    EXPECT_EQ(p, nullptr);
}

}  // namespace
