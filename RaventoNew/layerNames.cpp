#include "RaventoNew/layerNames.h"

#include "RaventoNew/outsideClients.h"
#include "RaventoNew/xrecordItems.h"

std::wstring layerNameFor(const ACHAR* key)
{
    // The buffer starts as "0", which stays when no answer arrives.
    ACHAR buffer[kItemTextSize] = ACRX_T("0");
    getLayerNameByKey(key, buffer, kItemTextSize);
    return buffer;
}
