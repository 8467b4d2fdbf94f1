// Shared support of the preferences tests: a fresh drawing in the host with
// a temporary installation root, and direct looks at the records.
#pragma once
#include <string>
#include <vector>

#include "testing/hostFixture.h"
#include "ut/resbuf.h"

// One entry of a record as the tests compare it: group code and value.
struct Entry {
    int group;
    double number;
    std::wstring text;
    bool operator==(const Entry& o) const
    {
        return group == o.group && (group == 1 ? text == o.text : number == o.number);
    }
};
inline Entry num(double v) { return {40, v, L""}; }
inline Entry txt(const std::wstring& v) { return {1, 0.0, v}; }
std::ostream& operator<<(std::ostream& os, const Entry& e);

class PrefsDrawingFixture : public HostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The record's entries straight from the drawing; empty when missing.
    static std::vector<Entry> record(const wchar_t* name);
    static bool hasRecord(const wchar_t* name);
    // Replaces (or creates) a record under ZRN_DICT with the given entries.
    static void putRecord(const wchar_t* name, const std::vector<Entry>& entries);
    // The data file of the installation, as a Linux path.
    std::string dataFile() const;
    void writeDataFile(const std::string& content) const;
    std::string readDataFile() const;
    std::string printed() const;
};

// The preferences module loaded, with its resource module txtpack_de in the
// installation's ArxDll19_64; dialog handlers and resources put back after.
class PrefsSheetFixture : public PrefsDrawingFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};
