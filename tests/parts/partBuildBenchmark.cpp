// How fast the part builders are: one part of each of the eleven types,
// made by the graphic module loaded into the host, built 10,000 times. A
// build is the whole road of buildGeometry: insertion points, frames, unit
// conversion, the recess subdivision or presets, the PFACE list and its
// hand-over (the polyface shell for XTT and the recess parts). Not a test:
// CI never runs it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphic/core/clZarnRootGraphic4.h"
#include "rx/hostreset.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

constexpr int kBuilds = 10000;

struct BenchPart {
    const char* typeCode;
    const wchar_t* className;
    std::vector<double> params;
};

const BenchPart kParts[] = {
    {"PRC", L"clMrvSanmrvPRC", {0, 0, 0, 100, 50, 296}}, {"PRE", L"clMrvSanmrvPRE", {0, 0, 0, 100, 50, 296}},
    {"PRW", L"clMrvSanmrvPRW", {0, 0, 0, 100, 50, 296}}, {"PRX", L"clMrvSanmrvPRX", {0, 0, 0, 100, 50, 300}},
    {"PRY", L"clMrvSanmrvPRY", {0, 0, 0, 100, 50, 296}}, {"XTT", L"clMrvSanmrvXTT", {0, 0, 0, 100, 50, 296}},
    {"XRC", L"clMrvSanmrvXRC", {0, 0, 0, 100, 100, 300}}, {"XRE", L"clMrvSanmrvXRE", {0, 0, 0, 100, 100, 200}},
    {"XRW", L"clMrvSanmrvXRW", {0, 0, 0, 240, 500, 1000}}, {"XRX", L"clMrvSanmrvXRX", {0, 0, 0, 240, 500, 1000}},
    {"XRY", L"clMrvSanmrvXRY", {0, 0, 0, 240, 500, 1000}},
};

void buildParts(benchmark::State& state, const BenchPart& spec) {
    AcRxClass* cls = acrxFindClass(spec.className);
    if (cls == nullptr) {
        state.SkipWithError("part class not registered");
        return;
    }
    auto* part = static_cast<clZarnRootGraphic4*>(cls->create());
    for (double v : spec.params) part->addParam(v);
    part->setFramePoints(AcGePoint3d(1000, 2000, 300), AcGePoint3d(993, 2000, 300),
                         AcGePoint3d(1003, 2000, 304));
    int built = 0, n = 0;
    for (auto _ : state) {
        built += part->buildGeometry();
        // What the builds print goes nowhere; the transcript must not grow.
        if (++n % 1000 == 0) hostClearTranscript();
    }
    state.counters["parts/s"] = benchmark::Counter(static_cast<double>(built), benchmark::Counter::kIsRate);
    if (built != n) state.SkipWithError("a build failed");
    delete part;
}

// A host of its own: a temporary installation with the sample presets, the
// build's modules folder, the settings stand-in and the graphic module.
class BenchHost {
public:
    BenchHost() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        m_base = pattern;
        const std::filesystem::path install = m_base + "/install";
        std::filesystem::create_directories(install);
        std::filesystem::copy(std::string(ZARN_SOURCE_DIR) + "/samples/install", install,
                              std::filesystem::copy_options::recursive);
        ::setenv("ZARN_CAD2000", install.c_str(), 1);
        ::setenv("ZARN_HOST_REGISTRY", (m_base + "/registry.txt").c_str(), 1);
        ::setenv("ZARN_HOST_MODULE_PATH", ZARN_MODULE_DIR, 1);
        hostRegistryReload();
        hostRunResetHooks();
        hostSetEcho(false);
        m_ready = acrxLoadModule(L"Qbx_Set_read", false, false) && acrxLoadModule(L"mrv_gr04", false, false);
    }
    ~BenchHost() {
        hostUnloadAllModules();
        if (!m_base.empty()) std::filesystem::remove_all(m_base);
    }
    bool ready() const { return m_ready; }

private:
    std::string m_base;
    bool m_ready = false;
};

}  // namespace

int main(int argc, char** argv) {
    BenchHost host;
    if (!host.ready()) {
        std::fprintf(stderr, "the graphic module could not be loaded\n");
        return 1;
    }
    for (const BenchPart& p : kParts)
        benchmark::RegisterBenchmark((std::string("build/") + p.typeCode).c_str(),
                                     [&p](benchmark::State& s) { buildParts(s, p); })
            ->Iterations(kBuilds)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
