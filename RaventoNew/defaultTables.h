// The items of the drawing parameter records with their data-file names,
// kinds and defaults. The default filling, the padding of written records and
// the settings pages take their defaults from here.
#pragma once
#include <string>
#include "ut/adesk.h"

enum class ItemKind { Number, Text };

// Where a default comes from when it is not a plain value.
enum class DefaultSource {
    Plain,               // the number or text below
    LayerService,        // the layer-name service's answer for serviceKey, "0" without it
    UserDatabaseFile,    // root\COM\SMP\blo-roh\mrv_v3x_usr.cdb
    UserDatabaseFolder,  // root\COM\SMP\blo-roh\DataBaseUser
};

struct ItemDefault {
    int item;
    const ACHAR* name;  // the item's name in the data file, or null
    ItemKind kind;
    double number;
    const ACHAR* text;
    DefaultSource source;
    const ACHAR* serviceKey;
};

struct RecordDefaults {
    const ACHAR* record;
    const ACHAR* alias;  // data-file alias, or null
    const ItemDefault* items;
    int count;  // items 1..count; items[i].item == i + 1
};

// The table of a record, or null for a record without one.
const RecordDefaults* findRecordDefaults(const ACHAR* record);
// The entry of an item, or null.
const ItemDefault* findItemDefault(const ACHAR* record, int item);

// A default as the records hold it. For a path default without an
// installation root, available is false and text is "".
struct DefaultValue {
    ItemKind kind = ItemKind::Number;
    double number = 0.0;
    std::wstring text;
    bool available = true;
};
// Works the default out (asking the layer-name service where the table says so).
DefaultValue resolveDefault(const ItemDefault& entry);
