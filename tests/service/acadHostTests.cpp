// The client in a host named "acad": the version calls unload the version
// module again when they loaded it. The host's name is worked out once per
// process, so these tests have an executable of their own that names the
// host before anything asks.
#include <gtest/gtest.h>

#include "RaventoNew/clZarnServer.h"
#include "RaventoNew/outsideClients.h"
#include "tests/service/provider/testProviderSlots.h"
#include "tests/service/serviceTestSupport.h"

namespace {

// The fixture clears the host's name for every test; each test names it
// again before its first call, so whichever runs first fixes "acad".
class AcadHostTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        setEnv("ZARN_HOST_PROGRAM", std::string("acad"));
    }
};

TEST_F(AcadHostTest, VersionCallUnloadsTheModuleItLoaded)
{
    callShowVersionInfo(nullptr);
    EXPECT_EQ(standinCalls(L"qbx_version.ShowVersionInfo"), 1);
    EXPECT_NE(transcript().find(L"unloaded : qbx_version.arx .\n"), std::wstring::npos);
    EXPECT_FALSE(hostIsModuleLoaded(L"qbx_version"));
}

TEST_F(AcadHostTest, VersionCallKeepsAModuleLoadedBefore)
{
    ASSERT_TRUE(loadModule(L"qbx_version"));
    callReadHistoryFile(nullptr, 3);
    EXPECT_EQ(standinCalls(L"qbx_version.ReadHistoryFile"), 1);
    EXPECT_TRUE(hostIsModuleLoaded(L"qbx_version"));
    EXPECT_EQ(transcript().find(L"unloaded"), std::wstring::npos);
}

TEST_F(AcadHostTest, UnloadIfLoadedHereMatchesTheNameWithoutExtension)
{
    clZarnServer server(L"ZARN_TEST_PROVIDER.arx", TEST_PROVIDER_SERVICE);
    ASSERT_EQ(server.ensureModuleLoaded(), 1);
    EXPECT_EQ(server.unloadIfLoadedHere(), 1);
    EXPECT_FALSE(hostIsModuleLoaded(TEST_PROVIDER_MODULE));
    EXPECT_EQ(transcript(), L"unloaded : zarn_test_provider.arx .\n");
}

}  // namespace
