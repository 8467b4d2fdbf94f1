// The outside client module zrn_client, driven through its commands as a
// user or a script would: it finds services by module and service name and
// calls them, compiled only against the providers' slot lists.
#include <gtest/gtest.h>

#include "ed/commands.h"
#include "ed/input.h"
#include "tests/service/provider/testProviderSlots.h"
#include "tests/service/serviceTestSupport.h"

namespace {

class ZrnClientTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        ASSERT_TRUE(loadModule(L"zrn_client"));
        clearTranscript();
    }
    int run(const wchar_t* command, std::initializer_list<const wchar_t*> answers)
    {
        // The answers are queued in prompt order before the command starts, because hostRunCommand
        // returns after the command has finished.
        for (const wchar_t* answer : answers)
            hostPushInput(answer);
        return hostRunCommand(command);
    }
};

TEST_F(ZrnClientTest, PrintsTheVersionTextOfAServiceItLoads)
{
    standinSet(L"zrn_mhflm.version", L"Layer keys\tVer 2.0");
    EXPECT_EQ(run(L"ZRNSERVICEINFO", {L"zrn_mhflm", L"zrn_flm"}), RTNORM);
    EXPECT_NE(transcript().find(L"Service zrn_flm: Layer keys\tVer 2.0"), std::wstring::npos) << hostNarrow(transcript());
    EXPECT_TRUE(hostIsModuleLoaded(L"zrn_mhflm"));
    EXPECT_EQ(liveObjects(L"zrn_mhflm"), 0);
    // Zero differs from -1 here: the service is still registered, but nothing depends on it.
    EXPECT_EQ(dependencyCountOf(L"zrn_flm"), 0);
}

TEST_F(ZrnClientTest, ReachesAProviderBuiltFromTheSuitesProtocol)
{
    EXPECT_EQ(run(L"ZRNSERVICEINFO", {TEST_PROVIDER_MODULE, TEST_PROVIDER_SERVICE}), RTNORM);
    EXPECT_NE(transcript().find(std::wstring(L"Service Zarn_Test_Service: ") + TEST_PROVIDER_VERSION),
              std::wstring::npos);
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
    EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
}

TEST_F(ZrnClientTest, ReportsAServiceThatIsNotThere)
{
    standinSet(L"zrn_mhflm.init", L"fail");
    // A missing service is told in the transcript, not in the status, which stays RTNORM.
    EXPECT_EQ(run(L"ZRNSERVICEINFO", {L"zrn_mhflm", L"zrn_flm"}), RTNORM);
    EXPECT_NE(transcript().find(L"Service zrn_flm is not registered."), std::wstring::npos);
    EXPECT_EQ(run(L"ZRNSERVICEINFO", {L"..\\zrn_mhflm", L"zrn_flm"}), RTNORM);
    EXPECT_FALSE(hostIsModuleLoaded(L"zrn_mhflm"));
}

TEST_F(ZrnClientTest, CallsThePlainFunctionAndTheSlot)
{
    standinSet(L"Qbx_Set_read.scale", L"100");
    standinSetInt(L"Qbx_Set_read.unit", 10);
    EXPECT_EQ(run(L"ZRNSETREAD", {}), RTNORM);
    EXPECT_NE(transcript().find(L"qbx_setread: scale 100, unit 10"), std::wstring::npos);

    standinSet(L"zrn_mhflm.answer", L"ISOLIERUNG");
    EXPECT_EQ(run(L"ZRNLAYERKEY", {L"8.99.0.0.1"}), RTNORM);
    EXPECT_NE(transcript().find(L"Layer for 8.99.0.0.1: ISOLIERUNG (status 0)"), std::wstring::npos);
    // Exactly one slot call: the printed answer came from the service object.
    EXPECT_EQ(standinCalls(L"zrn_mhflm.slot4"), 1);
    EXPECT_EQ(liveObjects(L"zrn_mhflm"), 0);
}

TEST_F(ZrnClientTest, UnloadRemovesItsCommands)
{
    EXPECT_TRUE(acedRegCmds()->hasGroup(L"ZRN_CLIENT"));
    EXPECT_TRUE(unloadModule(L"zrn_client"));
    EXPECT_FALSE(acedRegCmds()->hasGroup(L"ZRN_CLIENT"));
}

}  // namespace
