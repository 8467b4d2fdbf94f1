// Clients of the suite's outside services. Each call makes its own
// clZarnServer, answers the documented default when the module, its service
// or the interface is missing, and copies every text that comes back bounded
// to the destination's size.
#pragma once
#include <cstddef>
#include "mfc/cstring.h"
#include "ut/adesk.h"

// Path buffers handed to the user-database services.
constexpr std::size_t kUserDatabasePathSize = 264;
// The buffer of getLayerNameByKeyString and of getMessageBuffer.
constexpr std::size_t kOutsideTextSize = 1024;

// Layer name for a key ("8.99.0.0.1" insulation, "8.99.0.0.2" part layer)
// from zrn_mhflm. The destination holds "0" unless an answer arrives; an
// answer with a non-zero status empties it. 1 when an answer arrived, else 0.
// A key holding ';' or '=' (it would add fields to the request) is refused
// with 0 and "0".
int getLayerNameByKey(const ACHAR* key, ACHAR* out, std::size_t outSize);
int getLayerNameByKeyString(const ACHAR* key, CString& out);

// Drawing scale and unit code from Qbx_Set_read; 1.0 and 1 without it.
// 1 when the service answered, else 0.
int readScaleAndUnit(int* unit, double* scale);

// The user-database services of mrv_olddb01. The path buffer holds size
// wide characters (264 where the sheet calls them); it is unchanged when the
// service is missing.
void pickUserDatabaseFile(ACHAR* path, std::size_t size = kUserDatabasePathSize);
// Non-zero when the provider accepts the path; 0 when it is missing.
int confirmUserDatabaseFile(ACHAR* path, std::size_t size = kUserDatabasePathSize);
void pickUserDatabaseFolder(ACHAR* path, std::size_t size = kUserDatabasePathSize);

// Message texts of mrv_msg01, after it accepted the resource module's path
// (the preferences module passes its resource module). "" when the service,
// the interface or the path is refused. The string and the buffer forms
// keep the text in one process-wide place that the next call overwrites.
CString getMessageText(unsigned int number, const ACHAR* resourceModulePath);
CString& getMessageString(unsigned int number, const ACHAR* resourceModulePath);
ACHAR* getMessageBuffer(unsigned int number, const ACHAR* resourceModulePath);

// The layer dialog of mrv_layer01. The pointers and numbers are the
// provider's own business and pass unchanged; the 64-bit value is not used.
void showLayerDialog();
// Flag 0 calls nothing and answers 1; otherwise as callLayerDialogAt.
int callLayerDialog(int flag, void* first, Adesk::Int64 unused, void* second, int a, int b);
// The provider's answer; 0 when the service or interface is missing.
int callLayerDialogAt(void* first, Adesk::Int64 unused, void* second, int a, int b);

// The version service of qbx_version; nothing happens when it is missing.
void callShowVersionInfo(void* window);
void callShowVersionInfoInWnd(void* window, Adesk::Int64 value);
void callReadHistoryFile(void* window, Adesk::Int64 value);
