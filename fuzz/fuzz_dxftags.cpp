// The tag reader on any bytes, from memory and from a file (whose tags are
// read on a thread of their own): both must hand out the same tags with the
// same lines, number texts, repairs and fault. The first byte picks after
// how many tags the caller itself stops the reading (0: never).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/dxfTagReader.h"
#include "fuzzHost.h"

namespace {
struct Read {
    std::vector<DxfTag> tags;
    std::vector<int> lines;
    std::string numberTexts;
    std::vector<std::wstring> repairs;
    std::wstring error;
    int errorLine = 0;
    bool toEnd = false;
};

Read readAll(DxfTagReader& r, unsigned stopAfter) {
    Read read;
    DxfTag t;
    for (size_t i = 0;; ++i) {
        r.setNumberTexts(i % 3 == 0 ? &read.numberTexts : nullptr);
        if (i % 5 == 0) r.peek(t);
        if (stopAfter && i == stopAfter) r.fail(t.line, L"stopped by the caller");
        if (!r.next(t)) break;
        read.tags.push_back(t);
        read.lines.push_back(r.line());
    }
    read.toEnd = r.readToEnd();
    read.lines.push_back(r.line());
    read.repairs = r.repairs();
    read.error = r.error();
    read.errorLine = r.errorLine();
    return read;
}

bool same(const Read& a, const Read& b) {
    if (a.tags.size() != b.tags.size()) return false;
    for (size_t i = 0; i < a.tags.size(); ++i) {
        const DxfTag &x = a.tags[i], &y = b.tags[i];
        if (x.code != y.code || x.line != y.line || x.text != y.text || x.textAt != y.textAt ||
            x.integer != y.integer || x.handle != y.handle || !(x.real == y.real || (x.real != x.real && y.real != y.real)))
            return false;
    }
    return a.lines == b.lines && a.numberTexts == b.numberTexts && a.repairs == b.repairs && a.error == b.error &&
           a.errorLine == b.errorLine && a.toEnd == b.toEnd;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned stopAfter = data[0];
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
    DxfTagReader inMemory{std::string_view(content)};
    const Read expected = readAll(inMemory, stopAfter);

    const int fd = memfd_create("dxftags", 0);
    if (fd < 0) fuzzFail("no memory file");
    if (::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) || ::lseek(fd, 0, SEEK_SET) != 0)
        fuzzFail("the memory file cannot be written");
    {
        DxfTagReader fromFile(fd, content.size());
        if (!same(readAll(fromFile, stopAfter), expected)) fuzzFail("a file reads otherwise than its bytes in memory");
    }
    ::close(fd);
    fuzzHostReset();
    return 0;
}
