// Qbx_Set_read: the suite's settings module. Service "Qbx_Set_Service",
// plain exported function qbx_setread(scale out, unit code out).
#pragma once
#define QBX_SET_MODULE ACRX_T("Qbx_Set_read")
#define QBX_SET_SERVICE ACRX_T("Qbx_Set_Service")
#define QBX_SET_READ_SYMBOL ACRX_T("qbx_setread")
typedef void (*QbxSetReadFn)(double* scale, int* unit);
