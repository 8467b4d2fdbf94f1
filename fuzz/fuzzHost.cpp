/*
 * Points the host at a scratch folder through environment variables, and gives the harnesses their
 * per-input reset and failure exit.
 */
#include "fuzzHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ed/input.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"

namespace {
std::string g_scratch;
}

void fuzzHostInit() {
    // A non-empty folder name marks the setup as done.
    if (!g_scratch.empty()) return;
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/zarn-fuzz-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    g_scratch = dir ? dir : "/tmp";
    ::setenv("ZARN_HOST_REGISTRY", (g_scratch + "/registry.txt").c_str(), 1);
    ::setenv("ZARN_HOST_MODULE_PATH", ZARN_MODULE_DIR, 1);
    ::setenv("ZARN_CAD2000", (g_scratch + "/install").c_str(), 1);
    hostSetEcho(false);
    hostSetTranscriptLimit(1 << 16);
}

const std::string& fuzzScratchDir() { return g_scratch; }

void fuzzHostReset() {
    hostClearInput();
    hostRunResetHooks();
    hostClearTranscript();
}

void fuzzFail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    // libFuzzer catches the SIGABRT raised here as a crash.
    std::abort();
}
