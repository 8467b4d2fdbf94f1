/*
 * Stores short texts under keys in a dictionary of the working drawing and reads them back. The
 * typed setters turn their value into text and end in setEntryText; the typed getters go back
 * through getEntryText and parse what it finds. Each read or write opens the dictionary again
 * through openStore and closes it before returning, so the calls follow whichever drawing is the
 * working one. A number is kept only as exactly as its text.
 */
#include "RaventoNew/clDictionary.h"

#include <charconv>
#include <cwchar>
#include <string>

#include "db/db.h"

namespace {

// The store's dictionary, opened in the given mode; created when asked.
AcDbDictionary* openStore(const ACHAR* name, AcDb::OpenMode mode, bool create)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* root = nullptr;
    // The root is opened for writing whenever create is set, even if the store already exists,
    // because setAt below needs a writable root.
    if (!db || db->getNamedObjectsDictionary(root, create ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbDictionary* store = nullptr;
    AcDbObject* found = nullptr;
    if (root->getAt(name, found, mode) == Acad::eOk) {
        store = AcDbDictionary::cast(found);
        // An entry of another class under this name gives a null cast. It is closed here because
        // the caller sees only null and could not close it.
        if (!store)
            found->close();
    } else if (create) {
        store = new AcDbDictionary();
        AcDbObjectId id;
        // After a successful setAt the database owns the new dictionary, which stays open for the
        // caller to close. After a failure it is still ours and must be deleted.
        if (root->setAt(name, store, id) != Acad::eOk) {
            delete store;
            store = nullptr;
        }
    }
    root->close();
    return store;
}

// Reads a number with a decimal point in any locale. from_chars takes neither leading blanks nor a
// plus sign, so both are skipped first: " +2.5 mm" gives 2.5. Text without a number gives 0.
double numberOf(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    size_t b = narrow.find_first_not_of(" \t");
    if (b == std::string::npos)
        return 0.0;
    const char* first = narrow.data() + b;
    if (*first == '+')
        ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, narrow.data() + narrow.size(), value);
    return ec == std::errc() ? value : 0.0;
}

}  // namespace

clDictionary::clDictionary() : m_name(MRV_DICT1_NAME)
{
    // Opened and closed at once, just so that the dictionary exists.
    if (AcDbDictionary* store = openStore(m_name, AcDb::kForRead, true))
        store->close();
}

clDictionary* clDictionary::getDictionaryInstance()
{
    static clDictionary* instance = new clDictionary();
    return instance;
}

void clDictionary::setEntryText(const ACHAR* key, const ACHAR* text)
{
    if (!key || !*key)
        return;
    AcDbDictionary* store = openStore(m_name, AcDb::kForWrite, true);
    if (!store)
        return;
    // setAt erases the key's former record.
    auto* record = new AcDbXrecord();
    resbuf* chain = acutNewRb(1);
    chain->resval.rstring = acutNewString(text ? text : L"");
    // The record copies the chain, so ours is released right afterwards, together with its string.
    record->setFromRbChain(*chain);
    acutRelRb(chain);
    AcDbObjectId id;
    if (store->setAt(key, record, id) == Acad::eOk)
        record->close();
    else
        delete record;
    store->close();
}

int clDictionary::getEntryText(const ACHAR* key, ACHAR* out, size_t outSize)
{
    if (out && outSize > 0)
        out[0] = 0;
    if (!key || !*key)
        return 0;
    AcDbDictionary* store = openStore(m_name, AcDb::kForRead, false);
    if (!store)
        return 0;
    AcDbObject* obj = nullptr;
    int found = 0;
    if (store->getAt(key, obj, AcDb::kForRead) == Acad::eOk) {
        if (AcDbXrecord* record = AcDbXrecord::cast(obj)) {
            resbuf* chain = nullptr;
            // Only the first item of the record is looked at, and it must be a text. The chain is
            // released below even when it does not match.
            if (record->rbChain(&chain) == Acad::eOk && chain && chain->restype == 1) {
                const ACHAR* text = chain->resval.rstring ? chain->resval.rstring : L"";
                if (out && outSize > 0) {
                    // wcsncpy adds no terminator when the text fills the space, so the last place
                    // is set by hand: with outSize 4, "ABCDE" becomes "ABC".
                    std::wcsncpy(out, text, outSize - 1);
                    out[outSize - 1] = 0;
                }
                found = 1;
            }
            acutRelRb(chain);
        }
        obj->close();
    }
    store->close();
    return found;
}

void clDictionary::setEntryString(const ACHAR* key, const CString& text)
{
    setEntryText(key, text);
}

int clDictionary::getEntryString(const ACHAR* key, CString& text)
{
    ACHAR buffer[512];
    int found = getEntryText(key, buffer, 512);
    // A missing entry overwrites the caller's text with "".
    text = buffer;
    return found;
}

void clDictionary::setEntryInt(const ACHAR* key, int value)
{
    CString text;
    text.Format(L"%d", value);
    setEntryText(key, text);
}

int clDictionary::getEntryInt(const ACHAR* key, int& value)
{
    CString text;
    int found = getEntryString(key, text);
    // A missing or non-numeric entry sets value to 0; only the return value tells a missing entry
    // from a stored 0.
    value = static_cast<int>(std::wcstol(text, nullptr, 10));
    return found;
}

void clDictionary::setEntryFloat(const ACHAR* key, float value)
{
    setEntryDouble(key, static_cast<double>(value));
}

int clDictionary::getEntryFloat(const ACHAR* key, float& value)
{
    double number = 0.0;
    int found = getEntryDouble(key, number);
    value = static_cast<float>(number);
    return found;
}

void clDictionary::setEntryDouble(const ACHAR* key, double value)
{
    CString text;
    // Six decimals are kept: 0.12345678 is stored as 0.123457.
    text.Format(L"%lf", value);
    setEntryText(key, text);
}

int clDictionary::getEntryDouble(const ACHAR* key, double& value)
{
    CString text;
    int found = getEntryString(key, text);
    value = numberOf((const wchar_t*)text);
    return found;
}
