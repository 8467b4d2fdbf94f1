// Every module in the modules folder exports acrxEntryPoint, unmangled, and
// besides the host's hooks (DllMain, acrxGetApiVersion) nothing of its own
// but the exports its build declares; providers export CreateInstance.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The defined dynamic symbols of a shared object, by nm.
std::set<std::string> definedDynamicSymbols(const fs::path& module, bool& ok)
{
    std::set<std::string> symbols;
    const std::string command = "nm -D --defined-only '" + module.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ok = pipe != nullptr;
    if (!pipe)
        return symbols;
    std::array<char, 1024> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) {
        std::istringstream fields(line.data());
        std::string address, type, name;
        if (!(fields >> address >> type >> name)) {
            std::istringstream again(line.data());  // undefined-address lines have two fields
            again >> type >> name;
        }
        // Absolute symbols the linker adds (_edata, _end, __bss_start) and
        // version nodes are the linker's, not the module's.
        if (name.empty() || type == "A")
            continue;
        const size_t at = name.find('@');
        symbols.insert(at == std::string::npos ? name : name.substr(0, at));
    }
    return symbols;
}

// The exports add_arx_module wrote into the module's version script; the
// classes whose members it exports (the lines "Class::*;") go to classes.
bool declaredExportsOnce(const std::string& moduleName, std::set<std::string>& exports,
                         std::set<std::string>* classes)
{
    for (const auto& entry : fs::recursive_directory_iterator(ZARN_BINARY_DIR, fs::directory_options::skip_permission_denied)) {
        if (entry.path().filename() != moduleName + ".exports.map")
            continue;
        std::ifstream script(entry.path());
        std::string word;
        bool global = false;
        while (script >> word) {
            if (word == "global:")
                global = true;
            else if (word == "local:")
                global = false;
            else if (global && word.size() > 4 && word.compare(word.size() - 4, 4, "::*;") == 0) {
                if (classes)
                    classes->insert(word.substr(0, word.size() - 4));
            } else if (global && word.back() == ';' && word.find('"') == std::string::npos && word != "};")
                exports.insert(word.substr(0, word.size() - 1));
        }
        return true;
    }
    return false;
}

// Other tests write and remove files in the build tree meanwhile: a walk
// that meets a file gone under it is made again.
bool declaredExports(const std::string& moduleName, std::set<std::string>& exports,
                     std::set<std::string>* classes = nullptr)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            return declaredExportsOnce(moduleName, exports, classes);
        } catch (const fs::filesystem_error&) {
            exports.clear();
            if (classes)
                classes->clear();
        }
    }
    return false;
}

// The host's test module that shows a module without an entry point is refused.
const char* const kWithoutEntryPoint[] = {"rxnoentry"};

// Whether a mangled symbol is a member, the virtual table or the type
// information of one of the exported classes.
bool ofExportedClass(const std::string& symbol, const std::set<std::string>& classes)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !plain)
        return false;
    const std::string text(plain);
    std::free(plain);
    for (const std::string& cls : classes) {
        if (text.rfind(cls + "::", 0) == 0 || text == "vtable for " + cls || text == "typeinfo for " + cls ||
            text == "typeinfo name for " + cls)
            return true;
    }
    return false;
}

bool listed(const char* const* names, size_t count, const std::string& name)
{
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i])
            return true;
    }
    return false;
}

// Modules that hand out service objects. The graphic module joins the list
// once its service object (and so its factory) is built.
const char* const kProviders[] = {"zarn_test_provider", "zrn_mhflm", "mrv_olddb01", "mrv_msg01",
                                  "mrv_layer01", "mrv_preferNew01", "mrv_gr01", "mrv_gr02"};

TEST(ModuleExports, EveryModuleKeepsItsOwnSymbolsPrivate)
{
    int modules = 0;
    for (const auto& entry : fs::directory_iterator(ZARN_MODULE_DIR)) {
        if (entry.path().extension() != ".arx")
            continue;
        ++modules;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        bool ok = false;
        const std::set<std::string> symbols = definedDynamicSymbols(entry.path(), ok);
        ASSERT_TRUE(ok) << "nm could not run";

        std::set<std::string> allowed, classes;
        ASSERT_TRUE(declaredExports(name, allowed, &classes)) << "no version script for " << name;
        if (!listed(kWithoutEntryPoint, std::size(kWithoutEntryPoint), name)) {
            EXPECT_TRUE(symbols.count("acrxEntryPoint")) << name << " does not export acrxEntryPoint";
        }
        for (const std::string& symbol : symbols) {
            if (ofExportedClass(symbol, classes))
                continue;
            EXPECT_NE(symbol.rfind("_Z", 0), 0u) << name << " exports the mangled " << symbol;
            EXPECT_TRUE(allowed.count(symbol)) << name << " exports " << symbol;
        }
        // A module that exports classes exports their members for real.
        for (const std::string& cls : classes) {
            bool any = false;
            for (const std::string& symbol : symbols)
                any = any || (symbol.rfind("_Z", 0) == 0 && ofExportedClass(symbol, {cls}));
            EXPECT_TRUE(any) << name << " exports no member of " << cls;
        }
        // A declared export that is not defined drops out of the module silently.
        for (const std::string& symbol : allowed) {
            if (symbol != "DllMain" && symbol != "acrxGetApiVersion" && symbol != "acrxEntryPoint") {
                EXPECT_TRUE(symbols.count(symbol)) << name << " declares " << symbol << " but does not define it";
            }
        }
        if (listed(kProviders, std::size(kProviders), name)) {
            EXPECT_TRUE(symbols.count("CreateInstance")) << name << " does not export CreateInstance";
        }
    }
    EXPECT_GT(modules, 0) << "no modules in " << ZARN_MODULE_DIR;
}

}  // namespace
