// The long-text printer and the log writer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/diagnostics.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

// Checks that long texts reach the host's transcript whole, and that the log writer picks its
// target from zarnLogState(): a file opened by name in append mode, otherwise the file already
// open. That state outlives a test, so TearDown closes the file and restores the defaults. The
// trace functions need no fixture.
class DiagnosticsTest : public HostFixture {
protected:
    void TearDown() override
    {
        ZarnLogState& state = zarnLogState();
        // Closed before the state is overwritten, because the reset drops the only handle.
        if (state.file)
            std::fclose(state.file);
        state = ZarnLogState();
        HostFixture::TearDown();
    }
    std::string fileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DiagnosticsTest, LongTextsPrintWholeInPieces)
{
    // 131 to 133 straddle a length of 132, and 300 needs three pieces of that size.
    for (size_t length : {0u, 1u, 131u, 132u, 133u, 300u}) {
        clearTranscript();
        std::wstring text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<wchar_t>(L'a' + i % 26);
        EXPECT_EQ(printLongText(text.c_str()), static_cast<int>(length));
        EXPECT_EQ(transcript(), text) << length;
    }
    // A format character in the text is printed, not interpreted.
    clearTranscript();
    EXPECT_EQ(printLongText(L"100% %s"), 7);
    EXPECT_EQ(transcript(), L"100% %s");
    EXPECT_EQ(printLongText(nullptr), 0);
}

TEST_F(DiagnosticsTest, LogAppendsByNameInAppendMode)
{
    const std::string path = scratchDir() + "/zarn.log";
    ZarnLogState& state = zarnLogState();
    state.appendMode = 1;
    state.fileName = hostWiden(path);
    writeLogText(L"first ");
    writeLogText(L"Grüße");
    EXPECT_EQ(fileText(path), "first Grüße");
}

TEST_F(DiagnosticsTest, LogWritesToTheOpenFileOtherwise)
{
    const std::string path = scratchDir() + "/open.log";
    ZarnLogState& state = zarnLogState();
    writeLogText(L"nowhere");  // no file: nothing happens
    state.file = std::fopen(path.c_str(), "w");
    ASSERT_NE(state.file, nullptr);
    writeLogText(L"line");
    // The file is still open here, so the text is found only if the writer flushed it.
    EXPECT_EQ(fileText(path), "line");

    // Append mode wins over the open file: when the named file cannot be opened, "lost" does not
    // fall back to open.log.
    state.appendMode = 1;
    state.fileName = L"Q:\\unmapped\\x.log";  // cannot be opened: nothing happens
    writeLogText(L"lost");
    EXPECT_EQ(fileText(path), "line");
}

TEST(Trace, WritesNothingAndAnswersZero)
{
    hostClearTranscript();
    EXPECT_EQ(traceMessage(nullptr, L"qbxGetZarnDir", L"%d %s", 1, L"x"), 0);
    EXPECT_EQ(traceMessageInt(L"value", 3), 0);
    EXPECT_EQ(hostTranscript(), L"");
}

}  // namespace
