// clDictionary: a keyed text store in the dictionary MRV_DICT1 of the
// working drawing's named-object dictionary. Each key names an xrecord that
// holds one text (group 1); numbers are kept as their texts.
#pragma once
#include "mfc/cstring.h"

#define MRV_DICT1_NAME ACRX_T("MRV_DICT1")

class clDictionary {
public:
    // The process-wide store; made on first use (creating MRV_DICT1 in the
    // working drawing when it is missing) and never freed.
    static clDictionary* getDictionaryInstance();

    // Stores a new xrecord under the key, replacing the key's entry; creates
    // the dictionary when missing. A null or empty key stores nothing.
    void setEntryText(const ACHAR* key, const ACHAR* text);
    // 1 and the entry's first text (at most outSize - 1 characters), else 0 and "".
    int getEntryText(const ACHAR* key, ACHAR* out, size_t outSize);
    void setEntryString(const ACHAR* key, const CString& text);
    // Read through 512 characters: a longer text comes back cut to 511.
    int getEntryString(const ACHAR* key, CString& text);
    void setEntryInt(const ACHAR* key, int value);
    int getEntryInt(const ACHAR* key, int& value);
    void setEntryFloat(const ACHAR* key, float value);
    int getEntryFloat(const ACHAR* key, float& value);
    void setEntryDouble(const ACHAR* key, double value);
    int getEntryDouble(const ACHAR* key, double& value);

    const ACHAR* dictionaryName() const { return m_name; }

private:
    clDictionary();
    const ACHAR* m_name;
};
