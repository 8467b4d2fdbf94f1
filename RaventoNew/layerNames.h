// The layer names the preferences module asks of the outside layer-name service.
#pragma once
#include <string>
#include "ut/adesk.h"

// The service's answer for the key, or "0" when the service gives none.
std::wstring layerNameFor(const ACHAR* key);
