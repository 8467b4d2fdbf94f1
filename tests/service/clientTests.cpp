// The service client against the test provider loaded into the host: finding
// or loading the provider, the object's life, the dependency lock, plain
// functions and the names the client refuses.
#include <gtest/gtest.h>

#include "RaventoNew/clZarnServer.h"
#include "tests/service/provider/testProviderSlots.h"
#include "tests/service/serviceTestSupport.h"

namespace {

// Runs clZarnServer against a provider module in the host and watches both sides: the client's
// answers, and the host's module list, dependency count, lock and transcript. A client first sees
// to it that the module is loaded, then gets an object or a plain function from the service. A
// held object adds a dependency, which blocks unloading until releaseServiceObject(). The module
// outlives the client, so tests that want it gone unload it themselves. A second fixture runs one
// test over a table of module name spellings.
class ClientTest : public ServiceFixture {};

TEST_F(ClientTest, LoadsMissingProviderAndReleasesEverything)
{
    // A module already present would make loadedHere() false below, so its absence is a
    // precondition.
    ASSERT_FALSE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
    {
        clZarnServer server(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
        ZarnIUnknown* object = server.createServiceObject();
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(server.loadedHere());
        EXPECT_TRUE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
        EXPECT_EQ(transcript().find(L"Not loaded"), std::wstring::npos);

        // While the object is held the provider is locked and stays loaded.
        EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 1);
        EXPECT_TRUE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
        EXPECT_FALSE(acrxUnloadModule(TEST_PROVIDER_MODULE));
        EXPECT_TRUE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));

        ITestService2* service = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_ITestService2, reinterpret_cast<void**>(&service)), S_OK);
        EXPECT_EQ(service->addNumbers(20, 22), 42);
        // QueryInterface added a reference of its own. It has to go before releaseServiceObject(),
        // or the object would stay alive and the live count would not reach 0.
        service->Release();

        EXPECT_EQ(server.releaseServiceObject(), 1);
        EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
        EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
        EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
        EXPECT_EQ(standinCalls(L"zarn_test_provider.deleted"), 1);

        // A second release touches neither the deleted object nor the count.
        EXPECT_EQ(server.releaseServiceObject(), 1);
        EXPECT_EQ(standinCalls(L"zarn_test_provider.deleted"), 1);
        EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
    }
    // The client's destructor leaves the module; now it may go.
    EXPECT_TRUE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
    // Unloading succeeds because no dependency is left, and it takes the service out of the host's
    // registry as well.
    EXPECT_TRUE(acrxUnloadModule(TEST_PROVIDER_MODULE));
    EXPECT_FALSE(acrxServiceIsRegistered(TEST_PROVIDER_SERVICE));
}

TEST_F(ClientTest, TwoClientsKeepTheLockUntilTheLastRelease)
{
    clZarnServer first(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    clZarnServer second(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    // Each client holds its own object and its own dependency on the one module, so the count runs
    // 2, 1, 0 and the lock opens only at 0.
    ASSERT_NE(first.createServiceObject(), nullptr);
    ASSERT_NE(second.createServiceObject(), nullptr);
    EXPECT_FALSE(second.loadedHere());  // the first client loaded it
    EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 2);
    first.releaseServiceObject();
    EXPECT_TRUE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
    EXPECT_FALSE(acrxUnloadModule(TEST_PROVIDER_MODULE));
    second.releaseServiceObject();
    EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
    EXPECT_TRUE(acrxUnloadModule(TEST_PROVIDER_MODULE));
}

// How a module name given to the client meets the loaded "zarn_test_provider.arx".
struct NameCase {
    const wchar_t* moduleName;
    bool matchesLoaded;          // no load is tried
    const wchar_t* notLoadedFile;  // the file of the "Not loaded" message, if any
};

// Googletest finds this by argument-dependent lookup and names the case by its module name in
// failure messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << hostNarrow(c.moduleName); }

// ServiceFixture is not a parameterised fixture, so the parameter interface is added as a second
// base.
class ModuleNameTest : public ServiceFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ModuleNameTest, FindsLoadedProviderOrItsServiceByName)
{
    const NameCase& c = GetParam();
    ASSERT_TRUE(loadModule(TEST_PROVIDER_MODULE));
    // Drops whatever loading the provider printed, because the transcript is compared whole below.
    clearTranscript();

    clZarnServer server(c.moduleName, TEST_PROVIDER_SERVICE);
    EXPECT_EQ(server.ensureModuleLoaded(), 1);  // the service is registered either way
    // This tells that the client did not find the module and tried to load it, not that the load
    // worked: for "mrv_prefer01" it is true although the host prints "Not loaded".
    EXPECT_EQ(server.loadedHere(), !c.matchesLoaded);
    if (c.notLoadedFile) {
        EXPECT_EQ(transcript(), std::wstring(L"Not loaded : ") + c.notLoadedFile + L".\n");
    } else {
        EXPECT_EQ(transcript(), L"");
    }

    // The object is found through the service name, so even a client with an unmatched module name
    // gets one, and must release it like the others.
    ZarnIUnknown* object = server.createServiceObject();
    ASSERT_NE(object, nullptr);
    server.releaseServiceObject();
    EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
}

// The cases are named by index because a test name may not contain the dots of the module names.
INSTANTIATE_TEST_SUITE_P(
    Names, ModuleNameTest,
    ::testing::Values(NameCase{L"zarn_test_provider", true, nullptr},
                      NameCase{L"zarn_test_provider.arx", true, nullptr},
                      NameCase{L"ZARN_TEST_PROVIDER.ARX", true, nullptr},
                      NameCase{L"Zarn_Test_Provider.dll", true, nullptr},
                      // A prefix of a loaded name is another module.
                      NameCase{L"zarn_test_provide", false, L"zarn_test_provide.arx"},
                      // The graphic module asks for the preferences module under this name.
                      NameCase{L"mrv_prefer01", false, L"mrv_prefer01.arx"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::to_string(info.index); });

TEST_F(ClientTest, UnsafeModuleNamesAreRefusedWithoutLoading)
{
    // Three of these end in the real provider's name behind a folder or drive. A client that
    // merely stripped the path would load the provider, which the last check in the loop would
    // show.
    const wchar_t* names[] = {L"..\\zarn_test_provider", L"sub/zarn_test_provider", L"C:zarn_test_provider",
                              L"zarn..provider", L""};
    for (const wchar_t* name : names) {
        SCOPED_TRACE(testing::Message() << hostNarrow(name));
        clZarnServer server(name, TEST_PROVIDER_SERVICE);
        EXPECT_EQ(server.ensureModuleLoaded(), 0);
        EXPECT_EQ(server.createServiceObject(), nullptr);
        EXPECT_FALSE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
    }
}

TEST_F(ClientTest, MissingProviderAnswersNullOnce)
{
    clZarnServer server(L"zarn_no_such_module", L"No_Such_Service");
    EXPECT_EQ(server.createServiceObject(), nullptr);
    // Compared whole, so createServiceObject() printed the message exactly once. The calls below
    // come after this check and are not covered by it.
    EXPECT_EQ(transcript(), L"Not loaded : zarn_no_such_module.arx.\n");
    EXPECT_EQ(server.getServiceSymbol(L"CreateInstance"), nullptr);
    EXPECT_EQ(server.releaseServiceObject(), 1);  // nothing held, nothing done

    // Without a provider the destination keeps its old text, so a caller has to initialise it to
    // recognise the failure.
    CString info(L"unchanged");
    server.getServiceInfo(info);
    EXPECT_EQ(info, L"unchanged");
}

TEST_F(ClientTest, FactoryWithoutObjectLeavesNoDependency)
{
    // Makes the provider's factory answer null although the module loads and its service is
    // registered.
    standinSet(L"zarn_test_provider.factory", L"null");
    clZarnServer server(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    EXPECT_EQ(server.createServiceObject(), nullptr);
    // A dependency left behind here would keep the module locked with no object whose release
    // could free it.
    EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
    EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
    EXPECT_TRUE(acrxUnloadModule(TEST_PROVIDER_MODULE));
}

TEST_F(ClientTest, ResolvesPlainFunctionsByName)
{
    clZarnServer server(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    // The symbol comes back untyped, so the cast must name the function's true signature; the
    // compiler cannot check it.
    auto sum = reinterpret_cast<TestProviderSumFn>(server.getServiceSymbol(L"testProviderSum"));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum(2, 3), 5);
    EXPECT_EQ(server.getServiceSymbol(L"noSuchFunction"), nullptr);
    EXPECT_EQ(server.getServiceSymbol(nullptr), nullptr);
    // A plain function holds no dependency.
    EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
}

TEST_F(ClientTest, ServiceInfoIsTheProvidersVersionText)
{
    clZarnServer server(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    CString info;
    server.getServiceInfo(info);
    EXPECT_EQ(info, TEST_PROVIDER_VERSION);
    // Asking for the text may leave neither an object nor a dependency, since the caller has
    // nothing to release.
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
    EXPECT_EQ(dependencyCountOf(TEST_PROVIDER_SERVICE), 0);
}

TEST_F(ClientTest, UnloadIfLoadedHereDoesNothingOutsideAcad)
{
    clZarnServer server(TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE);
    ASSERT_EQ(server.ensureModuleLoaded(), 1);
    ASSERT_TRUE(server.loadedHere());
    // The answer 1 does not mean that the module was unloaded: outside "acad" the call succeeds
    // and leaves it loaded, even though this client loaded it.
    EXPECT_EQ(server.unloadIfLoadedHere(), 1);
    EXPECT_TRUE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
    EXPECT_EQ(transcript().find(L"unloaded"), std::wstring::npos);
}

}  // namespace
