// What the service tests share: the fixture with the module names and a few
// questions about the service dictionary.
#pragma once
#include <string>

#include "outside/standin.h"
#include "rx/rx.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

// The dependency count of a registered service, -1 when it is not registered.
inline int dependencyCountOf(const ACHAR* service)
{
    AcRxDictionary* services = acrxServiceDictionary();
    AcRxService* record = services ? AcRxService::cast(services->at(service)) : nullptr;
    return record ? record->dependencyCount() : -1;
}

inline int liveObjects(const std::wstring& module)
{
    return standinCalls((module + L".created").c_str()) - standinCalls((module + L".deleted").c_str());
}

class ServiceFixture : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        standinReset();
    }
    void TearDown() override
    {
        standinReset();
        HostFixture::TearDown();
    }
};
