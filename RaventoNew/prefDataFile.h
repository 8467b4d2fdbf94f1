// File access of the data file through the host's file-system boundary.
#pragma once
#include <string>

// The file's bytes; false when it cannot be opened.
bool readPrefDataFile(const std::wstring& path, std::string& bytes);
// Writes a temporary file beside path and renames it over path, so a failed
// write never leaves a half-written data file. False when that fails.
bool writePrefDataFile(const std::wstring& path, const std::string& bytes);
