// The service object protocol as a provider built from it answers: interface
// identifiers, reference counts, the version text and the dependency lock.
#include <gtest/gtest.h>

#include "RaventoNew/clZarnServer.h"
#include "tests/service/provider/testProviderSlots.h"
#include "tests/service/serviceTestSupport.h"

namespace {

// IPrefer3 of the preferences chain: known to another provider only.
constexpr IID IID_OtherChain = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x67, 0x03, 0xA2, 0x32, 0x21, 0x1E, 0x6E}};

// Loads the test provider and fetches its factory through the registered service name, the way a
// client would. An object from the factory already carries one reference, so a test that adds none
// must release it exactly once. The provider's counters of created, deleted and live objects show
// whether that balance was kept.
class ProtocolTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test calls a null
        // factory.
        ASSERT_TRUE(loadModule(TEST_PROVIDER_MODULE));
        m_factory = reinterpret_cast<ZarnCreateInstanceFn>(
            acrxGetServiceSymbolAddr(TEST_PROVIDER_SERVICE, L"CreateInstance"));
        ASSERT_NE(m_factory, nullptr);
    }
    ZarnCreateInstanceFn m_factory = nullptr;
};

TEST_F(ProtocolTest, CreateInstanceThenOneReleaseDeletesTheObject)
{
    ZarnIUnknown* object = m_factory();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(standinCalls(L"zarn_test_provider.created"), 1);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(standinCalls(L"zarn_test_provider.deleted"), 1);
}

TEST_F(ProtocolTest, CountsReferencesAsUnsigned32BitNumbers)
{
    ZarnIUnknown* object = m_factory();
    ASSERT_NE(object, nullptr);
    // The factory's own reference is the first, so the first AddRef answers 2. Both calls return
    // the count after the change.
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->AddRef(), 3u);
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 1);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
}

struct IidCase {
    const char* name;
    IID iid;
    bool known;
};

void PrintTo(const IidCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the protocol fixture, so that each identifier is asked of a freshly loaded
// provider and a new object.
class QueryInterfaceTest : public ProtocolTest, public ::testing::WithParamInterface<IidCase> {};

TEST_P(QueryInterfaceTest, AnswersItselfForItsChainAndNullForOthers)
{
    const IidCase& c = GetParam();
    ZarnIUnknown* object = m_factory();
    ASSERT_NE(object, nullptr);
    void* answer = reinterpret_cast<void*>(0x1);  // must be overwritten either way
    const HRESULT hr = object->QueryInterface(c.iid, &answer);
    if (c.known) {
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(answer, static_cast<void*>(object));
        // The count can only be read by changing it: the factory gives 1, the query makes 2, this
        // AddRef 3. The two releases that follow bring it back to 1, and the last one after the
        // branches deletes the object.
        EXPECT_EQ(object->AddRef(), 3u);  // the query raised the count by one
        object->Release();
        EXPECT_EQ(static_cast<ZarnIUnknown*>(answer)->Release(), 1u);
    } else {
        EXPECT_EQ(hr, E_NOINTERFACE);
        EXPECT_EQ(static_cast<uint32_t>(hr), 0x80004002u);
        EXPECT_EQ(answer, nullptr);
        EXPECT_EQ(object->AddRef(), 2u);  // unchanged by the refusal
        object->Release();
    }
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(liveObjects(TEST_PROVIDER_MODULE), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, QueryInterfaceTest,
    ::testing::Values(IidCase{"IUnknown", IID_IUnknown, true}, IidCase{"Oldest", IID_ITestService1, true},
                      IidCase{"Newest", IID_ITestService2, true}, IidCase{"OtherChain", IID_OtherChain, false},
                      // One byte off the newest identifier.
                      IidCase{"NearMiss",
                              {0x1A2B3C4D, 0x0001, 0x11D2, {0xB0, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x03}},
                              false}),
    [](const ::testing::TestParamInfo<IidCase>& info) { return std::string(info.param.name); });

TEST_F(ProtocolTest, QueryInterfaceWithoutOutPointerIsRefused)
{
    ZarnIUnknown* object = m_factory();
    ASSERT_NE(object, nullptr);
    // Without a place for the answer no reference may be added, or the single Release below would
    // not reach 0.
    EXPECT_NE(object->QueryInterface(IID_IUnknown, nullptr), S_OK);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ProtocolTest, OlderInterfaceSlotsWorkThroughTheNewestObject)
{
    ZarnIUnknown* object = m_factory();
    ITestService1* oldest = nullptr;
    ITestService2* newest = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_ITestService1, reinterpret_cast<void**>(&oldest)), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_ITestService2, reinterpret_cast<void**>(&newest)), S_OK);
    // Both interfaces share one address, since the newer one extends the older, but each query
    // added a reference. With the factory's own that makes three, hence three releases.
    EXPECT_EQ(static_cast<void*>(oldest), static_cast<void*>(newest));
    EXPECT_EQ(oldest->answerFour(), 4);
    EXPECT_EQ(newest->answerFour(), 4);
    EXPECT_EQ(newest->addNumbers(-1, 1), 0);
    oldest->Release();
    newest->Release();
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ProtocolTest, VersionStringIsAnIndependentCopy)
{
    ZarnIUnknown* object = m_factory();
    CString version = object->getVersionString();
    EXPECT_EQ(version, TEST_PROVIDER_VERSION);
    // Changing the returned text must not reach the provider, so a second request still gives the
    // original version.
    version.Append(L"changed");
    EXPECT_EQ(object->getVersionString(), TEST_PROVIDER_VERSION);
    object->Release();
}

TEST_F(ProtocolTest, DependencyMessagesOfOtherRecordsAreIgnored)
{
    // The entry point is fetched as a symbol and called directly, so the test can send it
    // dependency messages with a record of its choice.
    auto entry = reinterpret_cast<AcRxEntryPointFn>(
        acrxGetServiceSymbolAddr(TEST_PROVIDER_SERVICE, L"acrxEntryPoint"));
    ASSERT_NE(entry, nullptr);
    // This record belongs to no module; the provider has to tell it from its own and still answer
    // kRetOK.
    AcRxService other;
    EXPECT_EQ(entry(AcRx::kDependencyMsg, &other), AcRx::kRetOK);
    EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));

    // Its own record locks and unlocks it.
    AcRxObject* own = acrxServiceDictionary()->at(TEST_PROVIDER_SERVICE);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(entry(AcRx::kDependencyMsg, own), AcRx::kRetOK);
    EXPECT_TRUE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
    // The foreign record must not undo the lock either, so the provider stays locked until its own
    // record arrives.
    EXPECT_EQ(entry(AcRx::kNoDependencyMsg, &other), AcRx::kRetOK);
    EXPECT_TRUE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
    EXPECT_EQ(entry(AcRx::kNoDependencyMsg, own), AcRx::kRetOK);
    EXPECT_FALSE(acrxApplicationIsLocked(TEST_PROVIDER_MODULE));
}

TEST_F(ProtocolTest, UnloadRemovesTheServiceName)
{
    EXPECT_TRUE(acrxServiceIsRegistered(TEST_PROVIDER_SERVICE));
    // No object or dependency is held at this point, so nothing locks the module and the unload
    // succeeds.
    EXPECT_TRUE(acrxUnloadModule(TEST_PROVIDER_MODULE));
    EXPECT_FALSE(acrxServiceIsRegistered(TEST_PROVIDER_SERVICE));
    EXPECT_EQ(acrxGetServiceSymbolAddr(TEST_PROVIDER_SERVICE, L"CreateInstance"), nullptr);
}

}  // namespace

namespace {

// The protocol's object base on its own, without a module around it.
int g_localDeleted = 0;
// The identifiers run from the oldest to the newest interface. IID_IUnknown is not listed because
// the lookup knows it without the chain.
const IID* const kLocalChain[] = {&IID_ITestService1, &IID_ITestService2};

// A minimal service object that hands the base its chain, the chain's length and a version text.
// Its destructor is protected, so outside code cannot delete it and has to go through Release.
class LocalServiceObject : public ZarnServiceObject<ITestService2> {
public:
    LocalServiceObject() : ZarnServiceObject(kLocalChain, 2, L"local") {}
    int answerFour() override { return 4; }
    int addNumbers(int a, int b) override { return a + b; }

protected:
    ~LocalServiceObject() override { ++g_localDeleted; }
};

TEST(ServiceObjectBase, CountsFromOneAndDeletesOnTheLastRelease)
{
    // The counter is shared by the tests, so it is set back before each use.
    g_localDeleted = 0;
    ZarnIUnknown* object = zarnCreateInstance<LocalServiceObject>();
    ASSERT_NE(object, nullptr);
    // The interface pointer does not offer referenceCount, so the test goes down to the concrete
    // class to read it without changing it.
    auto* local = static_cast<LocalServiceObject*>(object);
    EXPECT_EQ(local->referenceCount(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(g_localDeleted, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(g_localDeleted, 1);
}

TEST(ServiceObjectBase, AReleaseWithoutReferenceDoesNotWrapTheCount)
{
    g_localDeleted = 0;
    // Plain new leaves the count at 0, whereas zarnCreateInstance hands out the object with 1.
    auto* object = new LocalServiceObject();  // count 0, as constructed
    // Subtracting from an unsigned 0 would give 4294967295. The extra Release must answer 0 and
    // keep the object alive, so that the AddRef and Release below still work on it.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(g_localDeleted, 0);
    EXPECT_EQ(object->referenceCount(), 0u);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(g_localDeleted, 1);
}

TEST(ServiceObjectBase, ChainIdentifiersAreComparedByteForByte)
{
    EXPECT_TRUE(zarnIsKnownInterface(IID_IUnknown, kLocalChain, 2));
    EXPECT_TRUE(zarnIsKnownInterface(IID_ITestService2, kLocalChain, 2));
    IID copy = IID_ITestService1;
    EXPECT_TRUE(zarnIsKnownInterface(copy, kLocalChain, 2));
    // Flipping one bit in the last byte is enough to make the identifier unknown, so the
    // comparison has to cover all sixteen bytes.
    copy.Data4[7] ^= 0x80;
    EXPECT_FALSE(zarnIsKnownInterface(copy, kLocalChain, 2));
    // The length limits the search: with 1 only the oldest identifier is considered, and the
    // second entry stays unknown although the array holds it.
    EXPECT_FALSE(zarnIsKnownInterface(IID_ITestService2, kLocalChain, 1));
    EXPECT_FALSE(zarnIsKnownInterface(IID_ITestService1, nullptr, 0));
}

}  // namespace
