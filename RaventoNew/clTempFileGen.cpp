#include "RaventoNew/clTempFileGen.h"

#include <cstdio>
#include <cwchar>
#include <memory>
#include "RaventoNew/installFolders.h"
#include "RaventoNew/prefDataFile.h"
#include "RaventoNew/prefDataFileFormat.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

clTempFileGen::clTempFileGen() = default;
clTempFileGen::~clTempFileGen() = default;

bool clTempFileGen::load(const std::wstring& path)
{
    m_lines.clear();
    m_tail.clear();
    m_asides.clear();
    m_loaded = false;
    m_changed = false;
    std::string bytes;
    std::wstring why;
    if (!readPrefDataFile(path, bytes, &why)) {
        acutPrintf(L"Can't open file %s.\n", path.c_str());
        acutPrintf(L"%s.\n", why.c_str());
        return false;
    }
    prefDataFormat::ParseResult parsed = prefDataFormat::parse(bytes);
    for (const std::wstring& problem : parsed.problems)
        acutPrintf(L"Damaged file %s: %s.\n", path.c_str(), problem.c_str());
    if (!parsed.usable) {
        // Not a data file at all: leave it untouched, use no values from it.
        acutPrintf(L"The file %s is not used and will not be replaced.\n", path.c_str());
        return false;
    }
    m_lines = std::move(parsed.lines);
    m_tail = std::move(parsed.tail);
    m_asides = std::move(parsed.asides);
    m_loaded = true;
    return true;
}

bool clTempFileGen::save(const std::wstring& path)
{
    std::wstring error;
    // The tail and the asides go back in with the lines, so the parts that are not pairs survive a
    // save. If writing fails, m_changed stays set and a later save tries again.
    if (!writePrefDataFile(path, prefDataFormat::format(m_lines, m_tail, m_asides), &error)) {
        acutPrintf(L"Can't open file %s: %s.\n", path.c_str(), error.c_str());
        return false;
    }
    m_changed = false;
    return true;
}

// Answers the index of the first key line that matches, or -1. With a name, alias and name must
// agree and item is ignored; with a null name the key's number is compared with item, so "07"
// matches 7. Steps of two visit key lines only, and the value stands at the index plus one.
int clTempFileGen::findKey(const std::wstring& alias, const std::wstring* name, int item) const
{
    prefDataFormat::KeyFields fields;
    for (std::size_t i = 0; i < m_lines.size(); i += 2) {
        if (!prefDataFormat::splitKey(m_lines[i], fields) || fields.alias != alias)
            continue;
        if (name) {
            if (fields.name == *name)
                return static_cast<int>(i);
        } else if (static_cast<int>(std::wcstol(fields.number.c_str(), nullptr, 10)) == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes findKey's answer as it is, including -1 for no match.
bool clTempFileGen::replaceValue(int keyIndex, const std::wstring& value)
{
    // A key line at the very end has no value line to replace.
    if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) + 1 >= m_lines.size())
        return false;
    std::wstring line;
    if (!prefDataFormat::makeValueLine(value, line)) {
        acutPrintf(L"The value \"%s\" is not kept in the data file.\n", value.c_str());
        return false;
    }
    // An equal line does not count as a change, so writing the same value again does not cause a
    // save.
    if (m_lines[keyIndex + 1] == line)
        return false;
    m_lines[keyIndex + 1] = line;
    m_changed = true;
    return true;
}

bool clTempFileGen::findValue(const std::wstring& alias, const std::wstring& name, std::wstring& value) const
{
    value.clear();
    int key = findKey(alias, &name, 0);
    if (key < 0 || static_cast<std::size_t>(key) + 1 >= m_lines.size())
        return false;
    value = prefDataFormat::valueOf(m_lines[key + 1]);
    return true;
}

bool clTempFileGen::hasEntry(const std::wstring& alias, const std::wstring& name) const
{
    // Also true for a key line at the very end without a value line, where findValue answers
    // false.
    return findKey(alias, &name, 0) >= 0;
}

bool clTempFileGen::updateByNumber(const std::wstring& alias, int item, const std::wstring& value)
{
    return replaceValue(findKey(alias, nullptr, item), value);
}

bool clTempFileGen::updateByName(const std::wstring& alias, const std::wstring& name, const std::wstring& value)
{
    return replaceValue(findKey(alias, &name, 0), value);
}

// ---------------------------------------------------------------------------

namespace {

// Returned by reference so that getTempFileGen can fill the slot and discardTempFileGen can empty
// it.
std::unique_ptr<clTempFileGen>& imageSlot()
{
    static std::unique_ptr<clTempFileGen> image;
    return image;
}

std::wstring text(const ACHAR* s)
{
    return s ? std::wstring(s) : std::wstring();
}

}  // namespace

std::wstring prefDataFilePath()
{
    std::wstring folder = smpFolder(1);
    // An empty folder stays empty, so callers can test for it instead of getting a path that
    // starts at the drive's root.
    return folder.empty() ? folder : folder + L"\\BLO-ROH\\PrefData.dat";
}

clTempFileGen* getTempFileGen()
{
    std::unique_ptr<clTempFileGen>& image = imageSlot();
    if (!image) {
        // The image goes into its slot before loading and stays there even if loading fails. The
        // message therefore appears once, and the file is not tried again until
        // discardTempFileGen.
        image.reset(new clTempFileGen);
        std::wstring path = prefDataFilePath();
        if (path.empty())
            acutPrintf(L"ZARN_CAD2000 is not set: the data file PrefData.dat is neither read nor saved.\n");
        else
            image->load(path);
    }
    return image.get();
}

void discardTempFileGen()
{
    // Unsaved changes are lost, and pointers from an earlier getTempFileGen are no longer valid.
    imageSlot().reset();
}

const ACHAR* getPrefDataText(const ACHAR* alias, const ACHAR* name)
{
    static std::wstring buffer;
    getTempFileGen()->findValue(text(alias), text(name), buffer);
    return buffer.c_str();
}

double getPrefDataReal(const ACHAR* alias, const ACHAR* name)
{
    // As "%lf" reads it, but with a decimal point whatever the locale.
    const ACHAR* text = getPrefDataText(alias, name);
    ACHAR* end = nullptr;
    double value = hostWcsToD(text, &end);
    // An end still at the start means that no number was read, as with a missing entry.
    return end == text ? 0.0 : value;
}

int hasPrefDataEntry(const ACHAR* alias, const ACHAR* name)
{
    return getTempFileGen()->hasEntry(text(alias), text(name)) ? 1 : 0;
}

void updatePrefDataItem(const ACHAR* alias, int item, const ACHAR* value)
{
    getTempFileGen()->updateByNumber(text(alias), item, text(value));
}

void updatePrefDataByName(const ACHAR* alias, const ACHAR* name, const ACHAR* value)
{
    getTempFileGen()->updateByName(text(alias), text(name), text(value));
}

// Keeps two decimals: 12.5 is stored as 12.50, and 0.004 as 0.00.
void updatePrefDataRealByName(const ACHAR* alias, const ACHAR* name, double value)
{
    // Written without leading blanks, so the value line is read back as one.
    updatePrefDataByName(alias, name, hostFormat(L"%.2lf", value).c_str());
}

void savePrefData()
{
    // This may load the image just now; it is then unchanged, and nothing is written.
    clTempFileGen* image = getTempFileGen();
    // A file that could not be loaded is never replaced by an empty image,
    // and an unchanged image is not written at all.
    if (!image->isLoaded() || !image->isChanged())
        return;
    image->save(prefDataFilePath());
}
