// The command line: acutPrintf and the transcript of everything printed.
#pragma once
#include <cstdarg>
#include <string>
#include "ut/adesk.h"

// Prints on the host's command line. As in the host, "%s" and "%c" in a wide
// format take wide arguments ("%hs" and "%S" take narrow ones); numbers are
// formatted in the "C" locale. Answers the number of characters printed.
ARXHOST_API int acutPrintf(const ACHAR* format, ...);

// Formats like acutPrintf into a wide string (CString::Format uses the same rules).
ARXHOST_API std::wstring hostFormat(const ACHAR* format, ...);
ARXHOST_API std::wstring hostFormatV(const ACHAR* format, va_list args);

// Everything printed since the last clear, for tests and the host program.
ARXHOST_API const std::wstring& hostTranscript();
ARXHOST_API void hostClearTranscript();
// Whether acutPrintf also writes to standard output (on by default).
ARXHOST_API void hostSetEcho(bool on);

// UTF-8 <-> wide conversion used at every boundary with the Linux system.
ARXHOST_API std::string hostNarrow(const std::wstring& text);
ARXHOST_API std::wstring hostWiden(const std::string& text);
