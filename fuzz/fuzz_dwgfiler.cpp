// The binary filer of every class on any bytes: the host's own classes and
// those of the modules loaded here. An input is the filer type (one byte),
// the class name and a zero byte, then the stream; a name that names no
// class picks one by its bytes, so every input files something. What a class reads without
// failing it must write so that a fresh object reads it back and writes the
// same bytes again. With ZARN_FUZZ_WRITE_SEEDS naming a folder, the start
// writes one seed per class there: what a new object of the class writes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/binaryDwgFiler.h"
#include "db/db.h"
#include "fuzzHost.h"
#include "rx/rx.h"
#include "ut/acutprint.h"

namespace {

std::vector<AcRxClass*>& classes() {
    static std::vector<AcRxClass*> list;
    return list;
}

// Every class of an object that a constructor can make, by name, so an
// input picks the same class in every run.
void collectClasses() {
    std::vector<std::pair<std::wstring, AcRxClass*>> found;
    AcRxDictionaryIterator it(acrxClassDictionary());
    for (; !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        if (!c || !c->isDerivedFrom(AcDbObject::desc())) continue;
        std::unique_ptr<AcRxObject> probe(c->create());
        if (probe) found.emplace_back(c->name(), c);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found) classes().push_back(f.second);
}

const AcDb::FilerType kTypes[] = {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzHostInit();
    // The modules whose classes live in drawings (absent ones are skipped).
    for (const wchar_t* module : {L"mrv_gr04", L"Lutavex"}) acrxLoadModule(module, false);
    // Unloaded at the end as a host does, before the leak check looks.
    std::atexit([] { hostUnloadAllModules(); });
    collectClasses();
    std::fprintf(stderr, "fuzz_dwgfiler: %zu classes\n", classes().size());
    if (const char* seeds = std::getenv("ZARN_FUZZ_WRITE_SEEDS")) {
        for (size_t i = 0; i < classes().size(); ++i) {
            std::unique_ptr<AcDbObject> obj(AcDbObject::cast(classes()[i]->create()));
            BinaryDwgFiler out(AcDb::kFileFiler, acdbHostApplicationServices()->workingDatabase());
            if (!obj || obj->dwgOutFields(&out) != Acad::eOk) continue;
            std::ofstream seed(std::string(seeds) + "/" + hostNarrow(classes()[i]->name()), std::ios::binary);
            const std::string head = std::string(1, '\0') + hostNarrow(classes()[i]->name()) + std::string(1, '\0');
            seed.write(head.data(), static_cast<std::streamsize>(head.size()));
            seed.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<std::streamsize>(out.bytes().size()));
        }
    }
    return 0;
}

AcRxClass* classOf(const std::string& name) {
    for (AcRxClass* c : classes())
        if (hostNarrow(c->name()) == name) return c;
    size_t h = 0;
    for (unsigned char b : name) h = h * 31 + b;
    return classes()[h % classes().size()];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* nul = size > 1 ? static_cast<const uint8_t*>(std::memchr(data + 1, 0, size - 1)) : nullptr;
    if (!nul || classes().empty()) return 0;
    AcDb::FilerType type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    AcRxClass* cls = classOf(std::string(reinterpret_cast<const char*>(data + 1), static_cast<size_t>(nul - data) - 1));
    const size_t head = static_cast<size_t>(nul - data) + 1;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::unique_ptr<AcDbObject> obj(AcDbObject::cast(cls->create()));
    if (obj) {
        BinaryDwgFiler in(type, db);
        in.setBytes(data + head, size - head);
        if (obj->dwgInFields(&in) == Acad::eOk) {
            BinaryDwgFiler out(type, db);
            if (obj->dwgOutFields(&out) == Acad::eOk) {
                std::unique_ptr<AcDbObject> again(AcDbObject::cast(cls->create()));
                out.rewind();
                if (again->dwgInFields(&out) != Acad::eOk) fuzzFail("what an object wrote does not read back");
                BinaryDwgFiler outAgain(type, db);
                if (again->dwgOutFields(&outAgain) != Acad::eOk) fuzzFail("a re-read object cannot be written");
                if (outAgain.bytes() != out.bytes()) {
                    std::fprintf(stderr, "class %s, filer type %d\n", hostNarrow(cls->name()).c_str(), int(type));
                    fuzzFail("a re-read object writes different bytes");
                }
            }
        }
    }
    fuzzHostReset();
    return 0;
}
