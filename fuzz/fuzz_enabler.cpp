// The loader's list file ListABC.ini on any bytes: every line is a module,
// a block or a skipped line with its reason, in file order, and no text the
// loader shows or acts on holds a control character.
#include <cstdint>
#include <string_view>

#include "Enabler/enablerList.h"
#include "fuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<EnablerListLine> lines = parseEnablerList(std::string_view(reinterpret_cast<const char*>(data), size));
    int last = 0;
    for (const EnablerListLine& line : lines) {
        if (line.lineNumber <= last) fuzzFail("lines out of file order");
        last = line.lineNumber;
        if (line.kind == EnablerListLine::kSkipped && line.reason.empty()) fuzzFail("a skipped line without its reason");
        for (wchar_t c : line.text)
            if ((c < 0x20 && c != L'\t') || c == 0x7F) fuzzFail("a line's text holds a control character unescaped");
    }
    return 0;
}
