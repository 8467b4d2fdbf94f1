// The fixture every module test starts from: a temporary installation root
// (ZARN_CAD2000), a temporary registry file (ZARN_HOST_REGISTRY), the build's
// modules folder as the only trusted module folder, echo off and an empty
// transcript. Tear-down unloads every module, runs the platform's reset hooks
// (input queue, recordings, system variables, and whatever other families
// added), removes the temporary folders and restores the environment.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a module by name from the modules folder; a failure fails the test.
    bool loadModule(const std::wstring& name);
    bool unloadModule(const std::wstring& name);
    // Runs a script in-process (see ed/script.h); answers its exit code.
    int runScript(const std::wstring& script);
    // Runs one command with its prompt answers; answers RTNORM, RTCAN,
    // RTERROR or RTREJ (see hostRunCommand).
    int runCommand(const std::wstring& name, const std::vector<std::wstring>& answers = {});
    // Everything printed since SetUp (or the last clearTranscript).
    std::wstring transcript() const;
    void clearTranscript();

    // The temporary installation root (the value of ZARN_CAD2000, a Linux
    // path); the drive Z: maps to it too (ZARN_HOST_DRIVE_Z), so "Z:\\COM"
    // names its COM folder.
    const std::string& installRoot() const { return m_root; }
    std::wstring installRootW() const;
    const std::string& registryFile() const { return m_registry; }
    // A scratch folder of the test (removed at tear-down).
    const std::string& scratchDir() const { return m_scratch; }

    // A file's bytes ("" when it cannot be read), and a file made of bytes.
    static std::string fileBytes(const std::string& path);
    static void writeFileBytes(const std::string& path, const std::string& bytes);

    // Sets an environment variable for this test; tear-down restores it.
    void setEnv(const std::string& name, const std::optional<std::string>& value);

private:
    void rememberEnv(const std::string& name);
    std::string m_base, m_root, m_registry, m_scratch;
    std::map<std::string, std::optional<std::string>> m_savedEnv;
};
