/*
 * Stores typed values as xrecord items. The number writers format their value as text, and all
 * typed writers pass through writeXrecordItem, which stores the item and then repeats the same
 * text in the data-file image for records that have an alias. Default filling takes a shorter path
 * that skips the image, and both paths share one padding function for gaps.
 */
#include "RaventoNew/xrecordWriters.h"

#include "RaventoNew/clTempFileGen.h"
#include "RaventoNew/defaultTables.h"
#include "RaventoNew/recordNames.h"

// Called back for items that have to be filled in: writing item 5 to a record of two entries needs
// items 3 and 4 first.
resbuf* defaultPaddingEntry(const ACHAR* record, int item)
{
    const ItemDefault* entry = findItemDefault(record, item);
    if (!entry)
        return nullptr;
    DefaultValue value = resolveDefault(*entry);
    if (value.kind == ItemKind::Text) {
        resbuf* rb = acutNewRb(kItemTextGroup);
        acutNewRbText(rb, value.text.c_str());
        return rb;
    }
    resbuf* rb = acutNewRb(kItemNumberGroup);
    rb->resval.rreal = value.number;
    return rb;
}

int writeDefaultItem(const ACHAR* record, int item, const ACHAR* value, int kind)
{
    storeXrecordItem(ZRN_DICT_NAME, record, item, value, kind, defaultPaddingEntry);
    return 1;
}

int writeXrecordItem(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value, int kind)
{
    // The mirror below does not depend on the store's result, so an item below 1 has to leave
    // before it.
    if (item < 1)
        return 1;
    storeXrecordItem(dictionary, record, item, value, kind, defaultPaddingEntry);
    if (const ACHAR* alias = prefDataAliasOf(record))
        updatePrefDataItem(alias, item, value ? value : ACRX_T(""));
    return 1;
}

int writeXrecordText(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value)
{
    return writeXrecordItem(dictionary, record, item, value, kItemKindText);
}

int writeXrecordString(const ACHAR* dictionary, const ACHAR* record, int item, const CString& value)
{
    return writeXrecordItem(dictionary, record, item, value.GetString(), kItemKindText);
}

int writeXrecordInt(const ACHAR* dictionary, const ACHAR* record, int item, int value)
{
    return writeXrecordItem(dictionary, record, item, formatItemInt(value), kItemKindNumber);
}

int writeXrecordFloat(const ACHAR* dictionary, const ACHAR* record, int item, float value)
{
    return writeXrecordItem(dictionary, record, item, formatItemFloat(value), kItemKindNumber);
}

int writeXrecordReal(const ACHAR* dictionary, const ACHAR* record, int item, double value)
{
    return writeXrecordItem(dictionary, record, item, formatItemReal(value), kItemKindNumber);
}
