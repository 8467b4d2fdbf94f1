// The DXF reader on any bytes: open, save, open the saved drawing again and
// save it: the two saves must be equal, and nothing may crash on the way.
// ZARN_FUZZ_DXF_SAVES_EQUAL=0 leaves the equality out (the saved drawing
// must still open again), to look past a known difference for others.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "fuzzHost.h"

namespace {
bool g_savesEqual = true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    const char* equal = std::getenv("ZARN_FUZZ_DXF_SAVES_EQUAL");
    g_savesEqual = !(equal && std::string(equal) == "0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    DxfReadResult first;
    if (dxfReadDrawing(content, first) == Acad::eOk && first.db) {
        std::string saved;
        std::wstring error;
        if (dxfWriteDrawing(first.db, saved, error) == Acad::eOk) {
            DxfReadResult again;
            if (dxfReadDrawing(saved, again) != Acad::eOk || !again.db) fuzzFail("a saved drawing does not open again");
            std::string savedAgain;
            if (dxfWriteDrawing(again.db, savedAgain, error) != Acad::eOk) fuzzFail("a reopened drawing cannot be saved");
            if (g_savesEqual && savedAgain != saved) fuzzFail("the reopened drawing saves differently");
            delete again.db;
        }
        delete first.db;
    }
    fuzzHostReset();
    return 0;
}
