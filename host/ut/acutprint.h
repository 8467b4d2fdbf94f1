// The command line: acutPrintf and the transcript of everything printed.
#pragma once
#include <cstdarg>
#include <string>
#include "ut/adesk.h"

// Prints on the host's command line. As in the host, "%s" and "%c" in a wide
// format take wide arguments ("%hs" and "%S" take narrow ones, read as
// UTF-8); "%I64d" is "%lld". Numbers are formatted as in the "C" locale
// whatever the process locale is; "%n" stores nothing; widths and precisions
// above 4096 count as 4096. Answers the number of characters printed.
ARXHOST_API int acutPrintf(const ACHAR* format, ...);
// Prints the text as it stands, as acutPrintf(L"%s", text) would, without
// formatting it: the prompts of commands that code runs pass here often.
ARXHOST_API void hostPrintText(const std::wstring& text);

// Formats like acutPrintf into a wide string (CString::Format uses the same rules).
ARXHOST_API std::wstring hostFormat(const ACHAR* format, ...);
ARXHOST_API std::wstring hostFormatV(const ACHAR* format, va_list args);
// The same, onto the end of out.
ARXHOST_API void hostFormatAppendV(std::wstring& out, const ACHAR* format, va_list args);

// Everything printed since the last clear, for tests and the host program.
// It keeps the latest output only: past the limit (default 1 Mi characters)
// the older half is dropped.
ARXHOST_API const std::wstring& hostTranscript();
ARXHOST_API void hostClearTranscript();
ARXHOST_API void hostSetTranscriptLimit(size_t characters);
// Whether acutPrintf also writes to standard output (on by default).
ARXHOST_API void hostSetEcho(bool on);

// UTF-8 <-> wide conversion used at every boundary with the Linux system.
// hostWiden takes a stray byte as Latin-1 (file names and old files).
ARXHOST_API std::string hostNarrow(const std::wstring& text);
// The text in capitals, as names (commands, groups, record types, keywords)
// are compared without regard to case; a null text is empty.
ARXHOST_API std::wstring hostUpper(const std::wstring& text);
ARXHOST_API std::wstring hostUpper(const ACHAR* text);
ARXHOST_API std::wstring hostWiden(const std::string& text);
// Strict UTF-8: false (out unchanged) for anything but well-formed UTF-8 (no
// stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF). For files this host writes itself.
ARXHOST_API bool hostWidenStrict(const std::string& text, std::wstring& out);
