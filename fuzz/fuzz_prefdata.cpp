// The data file PrefData.dat on any bytes: the line format's reader, and the
// writer on what it read: writing, reading and writing again gives the
// same file, and every stored line survives.
#include <cstdint>
#include <string>

#include "RaventoNew/prefDataFileFormat.h"
#include "fuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace prefDataFormat;
    const std::string content(reinterpret_cast<const char*>(data), size);
    ParseResult first = parse(content);
    if (!first.usable) return 0;
    const std::string written = format(first.lines, first.tail, first.asides);
    ParseResult again = parse(written);
    if (!again.usable) fuzzFail("a written data file is not usable");
    if (again.lines != first.lines) fuzzFail("a written data file reads other lines");
    if (format(again.lines, again.tail, again.asides) != written) fuzzFail("writing twice differs");
    KeyFields fields;
    for (const std::wstring& line : first.lines) {
        splitKey(line, fields);
        valueOf(line);
    }
    return 0;
}
