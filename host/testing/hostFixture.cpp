/*
 * Builds a private environment for each test: a temporary folder tree, environment variables
 * pointing into it, and a reloaded registry. Every variable change goes through setEnv, which
 * records the earlier value, so tear-down can put back exactly what was there. The remaining
 * methods are thin wrappers that tests use to load modules, run scripts and commands, and read the
 * transcript.
 */
#include "testing/hostFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ed/commands.h"
#include "ed/input.h"
#include "ed/script.h"
#include "rx/hostreset.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {
// Settings a test may change; each is put back at tear-down.
const char* const kSettings[] = {
    "ZARN_CAD2000", "ZARN_NET", "ZARN_Enabler", "ZARN_HOST_REGISTRY", "ZARN_HOST_MODULE_PATH",
    "ZARN_HOST_SUPPORT_PATH", "ZARN_HOST_PROGRAM", "ZARN_HOST_DRIVE_Z",
};
}  // namespace

// Only the first call for a name records anything. If a variable is A and a test sets B and then
// C, the saved value stays A. A variable that was not set is stored as nullopt, so that tear-down
// unsets it rather than leaving it empty.
void HostFixture::rememberEnv(const std::string& name) {
    if (m_savedEnv.count(name)) return;
    const char* v = std::getenv(name.c_str());
    m_savedEnv[name] = v ? std::optional<std::string>(v) : std::nullopt;
}

void HostFixture::setEnv(const std::string& name, const std::optional<std::string>& value) {
    rememberEnv(name);
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
}

std::wstring HostFixture::installRootW() const { return hostWiden(m_root); }

void HostFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnhost-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of pattern,
    // not a constant string.
    char* made = ::mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr) << "no temporary folder";
    m_base = made;
    m_root = m_base + "/install";
    m_scratch = m_base + "/scratch";
    m_registry = m_base + "/registry.txt";
    std::filesystem::create_directories(m_root);
    std::filesystem::create_directories(m_scratch);

    // Clears every setting first, so that values from the developer's shell cannot reach a test;
    // those not set again below stay unset.
    for (const char* name : kSettings) setEnv(name, std::nullopt);
    setEnv("ZARN_CAD2000", m_root);
    setEnv("ZARN_HOST_DRIVE_Z", m_root);
    setEnv("ZARN_HOST_REGISTRY", m_registry);
    setEnv("ZARN_HOST_MODULE_PATH", std::string(ZARN_MODULE_DIR));
    // Must follow the settings above, so that the reload happens with the temporary registry path
    // in place.
    hostRegistryReload();

    hostRunResetHooks();
    hostSetEcho(false);
    hostClearTranscript();
}

// Modules are unloaded while the test's environment and folders still exist; the variables come
// back next, and the folders go last.
void HostFixture::TearDown() {
    hostUnloadAllModules();
    hostRunResetHooks();
    hostClearTranscript();
    for (auto& entry : m_savedEnv) {
        if (entry.second) ::setenv(entry.first.c_str(), entry.second->c_str(), 1);
        else ::unsetenv(entry.first.c_str());
    }
    m_savedEnv.clear();
    // Reloaded only after the variables are restored, so the registry no longer refers to the
    // temporary file.
    hostRegistryReload();
    // m_base is empty when SetUp could not make the folder; the error_code overload keeps a failed
    // removal from throwing.
    if (!m_base.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_base, ec);
    }
}

// ADD_FAILURE records the failure but does not stop the test, so callers that depend on the module
// wrap the call in ASSERT_TRUE.
bool HostFixture::loadModule(const std::wstring& name) {
    bool ok = acrxLoadModule(name.c_str(), false, false);
    if (!ok) ADD_FAILURE() << "cannot load " << hostNarrow(name) << ": " << hostNarrow(hostLastModuleError());
    return ok;
}

bool HostFixture::unloadModule(const std::wstring& name) { return acrxUnloadModule(name.c_str(), false); }

std::wstring HostFixture::transcript() const { return hostTranscript(); }

std::string HostFixture::fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void HostFixture::writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void HostFixture::clearTranscript() { hostClearTranscript(); }

int HostFixture::runScript(const std::wstring& script) { return hostRunScriptText(script); }

int HostFixture::runCommand(const std::wstring& name, const std::vector<std::wstring>& answers) {
    // The answers are queued before the command starts, in the order its prompts will take them.
    for (const std::wstring& a : answers) hostPushInput(a);
    return hostRunCommand(name);
}
