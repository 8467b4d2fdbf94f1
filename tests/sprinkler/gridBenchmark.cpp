// How the grid's cost grows: laying out strips of n x 4 cells (n + 6
// lines), and asking grids of n x n cells for their sprinkler positions and
// their last cell, for growing n.
// Google Benchmark fits the complexity: each should come out linear, in the
// lines for the layout, in the cells for the positions, and in the lines for
// the one cell (found directly in a laid-out grid, not by walking the cells).
// Not a test: CI never runs it.
#include <benchmark/benchmark.h>

#include "Dbx/zrnSprGrid.h"
#include "db/dbdatabase.h"

namespace {

void layout(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0));
    zrnSprGrid grid;
    grid.setAxisText(0, -1);
    grid.setAxisText(1, -1);
    for (auto _ : state) {
        const int lines = grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(3000 * n, 12000, 0), 3000, 3000);
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0) + 6);
    state.counters["lines"] = grid.getLineCount();
}

void positions(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0));
    zrnSprGrid grid;
    grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(3000 * n, 3000 * n, 0), 3000, 3000);
    AcGePoint3dArray sprinklers;
    for (auto _ : state) benchmark::DoNotOptimize(grid.getSprPosArray(sprinklers));
    state.SetComplexityN(state.range(0) * state.range(0));
    state.counters["cells"] = sprinklers.length();
}

void lastCell(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zrnSprGrid grid;
    grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(3000.0 * n, 3000.0 * n, 0), 3000, 3000);
    AcGePoint3d centre;
    for (auto _ : state) benchmark::DoNotOptimize(grid.getCellAt(n * n - 1, centre));
    state.SetComplexityN(grid.getLineCount());
}

}  // namespace

BENCHMARK(layout)->RangeMultiplier(2)->Range(64, 8192)->Complexity(benchmark::oN);
BENCHMARK(positions)->RangeMultiplier(2)->Range(8, 512)->Complexity(benchmark::oN);
BENCHMARK(lastCell)->RangeMultiplier(2)->Range(8, 512)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    // The grid reads the drawing's setup: the host's new drawing gives the defaults.
    hostNewDrawing();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
