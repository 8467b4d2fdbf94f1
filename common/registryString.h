// Reads one string value of the registry, as the network switch is read.
#pragma once
#include <cstddef>
#include "win/registry.h"

// Length of the text buffer the readers use: 255 bytes and the terminator.
constexpr std::size_t kRegistryTextSize = 256;

// True when the key opens for reading and the value is a string (REG_SZ or
// REG_EXPAND_SZ) that fits: the value goes to text in UTF-8, at most
// textSize - 1 bytes, always terminated. Otherwise false with an empty text.
// The key is closed on every path.
bool readRegistryString(HKEY root, const char* keyPath, const char* valueName, char* text,
                        std::size_t textSize = kRegistryTextSize);
