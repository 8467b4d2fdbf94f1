// qbx_version: the version information module. Service "Version_Service",
// plain exported functions.
#pragma once
#include "ut/adesk.h"

#define VERSION_MODULE_NAME ACRX_T("qbx_version")
#define VERSION_SERVICE_NAME ACRX_T("Version_Service")
typedef void (*ShowVersionInfoFn)(void* window);
typedef void (*ShowVersionInfoInWndFn)(void* window, Adesk::Int64 value);
typedef void (*ReadHistoryFileFn)(void* window, Adesk::Int64 value);
