// The in-memory image of the installation's data file PrefData.dat: the
// stored lines in file order, key lines at even positions, each value line
// right after its key line. One image per process, shared by all drawings.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "ut/adesk.h"

class clTempFileGen {
public:
    clTempFileGen();
    virtual ~clTempFileGen();

    // Reads the file; messages for a file that cannot be opened or is damaged.
    // Answers whether the image now holds the file (only then is it saved).
    bool load(const std::wstring& path);
    // Writes the image through the host's safe save (a temporary file beside
    // the data file, renamed over it); afterwards the image counts as unchanged.
    bool save(const std::wstring& path);
    bool isLoaded() const { return m_loaded; }
    // Whether a value line differs from the file as it was loaded or last saved.
    bool isChanged() const { return m_changed; }
    const std::vector<std::wstring>& lines() const { return m_lines; }

    // The value (without its closing ";") of the first pair with this alias
    // and name; false when there is none.
    bool findValue(const std::wstring& alias, const std::wstring& name, std::wstring& value) const;
    bool hasEntry(const std::wstring& alias, const std::wstring& name) const;
    // Replace the value line of the first matching pair; the image never gains
    // entries. Answers whether a value line changed.
    bool updateByNumber(const std::wstring& alias, int item, const std::wstring& value);
    bool updateByName(const std::wstring& alias, const std::wstring& name, const std::wstring& value);

private:
    int findKey(const std::wstring& alias, const std::wstring* name, int item) const;
    bool replaceValue(int keyIndex, const std::wstring& value);

    std::vector<std::wstring> m_lines;
    std::string m_tail;  // the end line and what follows it, as read
    std::vector<std::pair<std::size_t, std::string>> m_asides;  // comments and empty lines, as read
    bool m_loaded = false;
    bool m_changed = false;
};

// root\COM\SMP\BLO-ROH\PrefData.dat, or "" when no installation root is set.
std::wstring prefDataFilePath();

// The singleton, created and loaded on first use.
clTempFileGen* getTempFileGen();
// Forgets the image so that the next use reads the file again.
void discardTempFileGen();

// The value text of the first matching pair, "" when there is none. The text
// lives in one process-wide buffer that the next call overwrites.
const ACHAR* getPrefDataText(const ACHAR* alias, const ACHAR* name);
double getPrefDataReal(const ACHAR* alias, const ACHAR* name);
int hasPrefDataEntry(const ACHAR* alias, const ACHAR* name);
void updatePrefDataItem(const ACHAR* alias, int item, const ACHAR* value);
void updatePrefDataByName(const ACHAR* alias, const ACHAR* name, const ACHAR* value);
void updatePrefDataRealByName(const ACHAR* alias, const ACHAR* name, double value);
// Writes the image back when a value changed since it was read or last
// saved; nothing happens when the file could not be loaded, so a sheet closed
// without a change leaves the file byte for byte as it was.
void savePrefData();
