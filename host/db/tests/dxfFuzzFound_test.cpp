// Drawings the DXF fuzzer (fuzz/fuzz_dxf.cpp) found faults with: each is
// refused with a message, or opens, saves, opens again and saves the same.
#include <gtest/gtest.h>

#include <string>

#include "db/db.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "testing/dbFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

struct Found {
    const char* what;
    std::string content;
};
void PrintTo(const Found& f, std::ostream* os) { *os << f.what; }

class DxfFuzzFound : public DbFixture, public ::testing::WithParamInterface<Found> {};

TEST_P(DxfFuzzFound, OpensAndSavesTheSameTwiceOrIsRefused) {
    DxfReadResult first;
    if (dxfReadDrawing(GetParam().content, first) != Acad::eOk) {
        EXPECT_FALSE(first.error.empty()) << "a refusal says why";
        return;
    }
    std::string saved, savedAgain;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(first.db, saved, error), Acad::eOk) << hostNarrow(error);
    DxfReadResult again;
    ASSERT_EQ(dxfReadDrawing(saved, again), Acad::eOk) << hostNarrow(again.error);
    ASSERT_EQ(dxfWriteDrawing(again.db, savedAgain, error), Acad::eOk) << hostNarrow(error);
    EXPECT_EQ(savedAgain, saved);
    delete again.db;
    delete first.db;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DxfFuzzFound,
    ::testing::Values(
        // A header variable the host does not know: its holder took a handle
        // on every open, and the handles made for the file moved each time.
        Found{"unknown header variable", "0\nSECTION\n2\nHEADER\n9\n$\n0\nENDSEC"},
        Found{"unknown header variable with a value", "0\nSECTION\n2\nHEADER\n9\n$FOO\n70\n1\n0\nENDSEC\n0\nEOF\n"},
        // A record before any TABLE was kept but never written.
        Found{"record outside any table", "  0\nSECTION\n2\nTABLES\n0\n$\n 0\nENDSEC"}),
    [](const ::testing::TestParamInfo<Found>& info) { return paramName(info.param.what); });

}  // namespace
