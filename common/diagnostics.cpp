/*
 * Writes log texts to a file and long texts to the command line, while the trace entries do
 * nothing. The writer keeps no state of its own and reads the shared ZarnLogState at each call.
 */
#include "common/diagnostics.h"

#include <cwchar>

#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

// The command line of some hosts cuts longer lines.
constexpr std::size_t kPrintPiece = 132;

void writeTo(FILE* file, const ACHAR* text)
{
    const std::string narrow = hostNarrow(text);
    std::fputs(narrow.c_str(), file);
}

}  // namespace

int traceMessage(void* /*context*/, const ACHAR* /*method*/, const ACHAR* /*format*/, ...) { return 0; }

int traceMessageInt(const ACHAR* /*text*/, int /*value*/) { return 0; }

ZarnLogState& zarnLogState()
{
    static ZarnLogState state;
    return state;
}

void writeLogText(const ACHAR* text)
{
    if (!text)
        return;
    ZarnLogState& state = zarnLogState();
    if (state.appendMode != 0) {
        if (state.fileName.empty())
            return;
        // Opening and closing around each text leaves no file held between calls; the other mode
        // flushes instead and leaves closing to the owner.
        FILE* file = _wfopen(state.fileName.c_str(), L"a");
        if (!file)
            return;
        writeTo(file, text);
        std::fclose(file);
        return;
    }
    if (state.file) {
        writeTo(state.file, text);
        std::fflush(state.file);
    }
}

int printLongText(const ACHAR* text)
{
    if (!text)
        return 0;
    const std::size_t length = std::wcslen(text);
    // A text of 300 characters goes out as pieces of 132, 132 and 36. Each is passed as an
    // argument to "%s", so percent signs in it print as they are.
    for (std::size_t start = 0; start < length; start += kPrintPiece) {
        const std::wstring piece(text + start, length - start < kPrintPiece ? length - start : kPrintPiece);
        acutPrintf(L"%s", piece.c_str());
    }
    return static_cast<int>(length);
}
