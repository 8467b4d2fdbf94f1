// What every harness shares: the host set up once per process as a test
// fixture would (no echo, a short transcript, a scratch folder for the
// registry file, the build's modules folder trusted), and the reset after
// each input so no input sees what the previous one left.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Called from LLVMFuzzerInitialize; the scratch folder lives in /tmp.
void fuzzHostInit();
const std::string& fuzzScratchDir();
// Runs the host's reset hooks, clears the transcript and the input queue.
void fuzzHostReset();
// A failed property: the input that shows it is kept by libFuzzer.
[[noreturn]] void fuzzFail(const char* what);
