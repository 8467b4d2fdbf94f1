// How fast the parts are, with the graphic module loaded into the host:
// - build/<type>: one part of each of the eleven types built 10,000 times. A
//   build is the whole road of buildGeometry: insertion points, frames, unit
//   conversion, the recess subdivision or presets, the PFACE list and its
//   hand-over (the polyface shell for XTT and the recess parts).
// - live/<type>: 10,000 parts of the type made and built and all kept, with
//   the heap they hold per part.
// - drawing/100000: a drawing of 100,000 parts (the eleven types in turn)
//   appended to model space, saved as DXF and opened again (every part read
//   and rebuilt) into a host whose drawing is a new one, in parts per second
//   and MB per second of the file, with the heap the opened drawing holds.
// Not a test: CI never runs it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnModelSpace.h"
#include "rx/hostreset.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"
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

constexpr int kLiveParts = 10000;
constexpr int kDrawingParts = 100000;

// The heap in use, in bytes, less the result-buffer nodes the host's pool
// holds ready: chains that reuse freed nodes count as well as new ones.
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) - static_cast<double>(hostResultBufferSpareBytes());
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

clZarnRootGraphic4* makePart(const BenchPart& spec, int i) {
    AcRxClass* cls = acrxFindClass(spec.className);
    if (cls == nullptr) return nullptr;
    auto* part = static_cast<clZarnRootGraphic4*>(cls->create());
    for (double v : spec.params) part->addParam(v);
    // Each part at a place of its own, on a grid of 1 m.
    const double x = 1000.0 * (i % 300), y = 1000.0 * (i / 300);
    part->setFramePoints(AcGePoint3d(x, y, 300), AcGePoint3d(x - 7, y, 300), AcGePoint3d(x + 3, y, 304));
    return part;
}

void liveParts(benchmark::State& state, const BenchPart& spec) {
    int built = 0;
    double heapPerPart = 0.0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<clZarnRootGraphic4>> parts;
        parts.reserve(kLiveParts);
        const double before = heapInUse();
        for (int i = 0; i < kLiveParts; ++i) {
            clZarnRootGraphic4* part = makePart(spec, i);
            if (part == nullptr) break;
            parts.emplace_back(part);
            built += part->buildGeometry();
            if (i % 1000 == 999) hostClearTranscript();
        }
        state.PauseTiming();
        heapPerPart = (heapInUse() - before) / kLiveParts;
        parts.clear();
        hostClearTranscript();
        state.ResumeTiming();
    }
    state.counters["parts/s"] = benchmark::Counter(static_cast<double>(built), benchmark::Counter::kIsRate);
    state.counters["KB/part"] = heapPerPart / 1024.0;
    if (built != kLiveParts * static_cast<int>(state.iterations())) state.SkipWithError("a build failed");
}

void drawing(benchmark::State& state, const std::string& folder) {
    const std::wstring file = hostWiden(folder + "/parts100000.dxf");
    for (auto _ : state) {
        hostNewDrawing();
        const double heapBefore = heapInUse();
        auto start = std::chrono::steady_clock::now();
        int appended = 0;
        for (int i = 0; i < kDrawingParts; ++i) {
            const BenchPart& spec = kParts[i % std::size(kParts)];
            clZarnRootGraphic4* part = makePart(spec, i);
            if (part == nullptr || part->buildGeometry() != 1) {
                delete part;
                break;
            }
            AcDbObjectId id;
            appendToModelSpace(part, id);
            if (!id.isValid()) {
                delete part;
                break;
            }
            ++appended;
            if (i % 1000 == 999) hostClearTranscript();
        }
        const double appendSeconds = secondsSince(start);
        const double heap = heapInUse() - heapBefore;
        if (appended != kDrawingParts) {
            state.SkipWithError("a part could not be built or appended");
            break;
        }

        start = std::chrono::steady_clock::now();
        const bool saved = hostSaveDrawing(file.c_str()) == Acad::eOk;
        const double saveSeconds = secondsSince(start);
        hostClearTranscript();
        const double bytes = saved ? static_cast<double>(std::filesystem::file_size(hostNarrow(file))) : 0.0;

        // The appended drawing goes first, so the open is timed and weighed
        // on its own.
        hostNewDrawing();
        const double heapBeforeOpen = heapInUse();
        start = std::chrono::steady_clock::now();
        const bool opened = saved && hostOpenDrawing(file.c_str()) == Acad::eOk;
        const double openSeconds = secondsSince(start);
        const double openHeap = heapInUse() - heapBeforeOpen;
        hostClearTranscript();
        if (!opened) {
            state.SkipWithError("the drawing could not be saved or opened");
            break;
        }
        state.counters["append parts/s"] = kDrawingParts / appendSeconds;
        state.counters["save parts/s"] = kDrawingParts / saveSeconds;
        state.counters["save MB/s"] = bytes / 1e6 / saveSeconds;
        state.counters["open parts/s"] = kDrawingParts / openSeconds;
        state.counters["open MB/s"] = bytes / 1e6 / openSeconds;
        state.counters["file MB"] = bytes / 1e6;
        state.counters["heap MB"] = heap / 1e6;
        state.counters["open heap MB"] = openHeap / 1e6;
        state.counters["open KB/part"] = openHeap / 1024.0 / kDrawingParts;
        hostNewDrawing();
        std::filesystem::remove(hostNarrow(file));
    }
}

// A host of its own: a temporary installation with the sample presets, the
// build's modules folder, the settings stand-in, the preferences module and
// the graphic module.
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
        // Dated an hour back, as an installation's files are: a file written
        // in the last moments is read again by every build that asks for it.
        const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(install))
            if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), anHourAgo);
        ::setenv("ZARN_CAD2000", install.c_str(), 1);
        ::setenv("ZARN_HOST_REGISTRY", (m_base + "/registry.txt").c_str(), 1);
        ::setenv("ZARN_HOST_MODULE_PATH", ZARN_MODULE_DIR, 1);
        hostRegistryReload();
        hostRunResetHooks();
        hostSetEcho(false);
        m_ready = acrxLoadModule(L"Qbx_Set_read", false, false) && acrxLoadModule(L"mrv_preferNew01", false, false) &&
                  acrxLoadModule(L"mrv_gr04", false, false);
    }
    ~BenchHost() {
        hostUnloadAllModules();
        if (!m_base.empty()) std::filesystem::remove_all(m_base);
    }
    bool ready() const { return m_ready; }
    const std::string& folder() const { return m_base; }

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
    for (const BenchPart& p : kParts)
        benchmark::RegisterBenchmark((std::string("live/") + p.typeCode).c_str(),
                                     [&p](benchmark::State& s) { liveParts(s, p); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    const std::string folder = host.folder();
    benchmark::RegisterBenchmark("drawing/100000", [folder](benchmark::State& s) { drawing(s, folder); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
