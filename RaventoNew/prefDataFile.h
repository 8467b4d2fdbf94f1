// File access of the data file through the host's file-system boundary.
#pragma once
#include <string>

// The file's bytes, read as a data file of the host (a regular file of at
// most 64 MB); false with the reason in error when it cannot be opened or is
// refused.
bool readPrefDataFile(const std::wstring& path, std::string& bytes, std::wstring* error = nullptr);
// Saves through the host's safe save (a temporary file beside path, flushed
// and renamed over it), so a failed write never leaves a half-written data
// file. False with the reason in error when that fails.
bool writePrefDataFile(const std::wstring& path, const std::string& bytes, std::wstring* error = nullptr);
