/*
 * Maps a record name and an item number to the item's default. findRecordDefaults picks the table
 * by name, and findItemDefault indexes it by number, so neither has to ask a service or look for a
 * folder. That happens in resolveDefault, which turns a table entry into a value of its own. The
 * tables are constant and live as long as the module is loaded, so callers may keep the returned
 * pointers but must not free them.
 */
#include "RaventoNew/defaultTables.h"

#include <cwchar>
#include "RaventoNew/installFolders.h"
#include "RaventoNew/layerNames.h"
#include "RaventoNew/recordNames.h"

namespace {

// These macros fill ItemDefault in member order, so a change to that struct has to be repeated
// here. NUM leaves the text null, which resolveDefault turns into an empty string.
#define NUM(n, name, value) {n, name, ItemKind::Number, value, nullptr, DefaultSource::Plain, nullptr}
#define TXT(n, name, value) {n, name, ItemKind::Text, 0.0, value, DefaultSource::Plain, nullptr}
// The text stays empty because resolveDefault replaces it; the key is read for LayerService only.
#define SRC(n, name, source, key) {n, name, ItemKind::Text, 0.0, ACRX_T(""), source, key}

// The position decides which entry is found: item 9, MaxLength with 6000, sits at index 8. Append
// new items at the end with the next number, since an insertion would shift all that follow.
const ItemDefault kMrvParameter[] = {
    NUM(1, L"Body", 1),
    NUM(2, L"BlockType", 0),
    NUM(3, L"daem", 0),
    NUM(4, L"Wdaem", 100),
    NUM(5, L"autom", 1),
    SRC(6, L"DaemLayerName", DefaultSource::LayerService, LAYER_KEY_INSULATION),
    NUM(7, L"StLayer", 1),
    SRC(8, L"LayerName", DefaultSource::LayerService, LAYER_KEY_PART),
    NUM(9, L"MaxLength", 6000),
    NUM(10, L"DrehWinkel", 90),
    NUM(11, L"PartLength", 100),
    NUM(12, L"SurfTab", 6),
    SRC(13, L"UserDataBase", DefaultSource::UserDatabaseFile, nullptr),
    NUM(14, L"AKOVerb", 0),
    NUM(15, L"Rohr_Nummer_flag", 0),
    NUM(16, L"Check2", 0),
    NUM(17, L"MyStLayer", 0),
    TXT(18, L"MyLayerName", L""),
    NUM(19, L"Classic", 1),
    TXT(20, L"Anlage", L"00"),
    TXT(21, L"Sonderfeld", L"A"),
    NUM(22, L"DisplayFlag", 2),
    NUM(23, L"DruckPN", 5),
    NUM(24, L"ValuePN", 10),
    NUM(25, L"DruckDB", 3),
    NUM(26, L"Gefaelle_flag", 0),
    NUM(27, L"Lueftung_flag", 0),
    NUM(28, L"MyMinLen", 250),
    NUM(29, L"Bogen_Anbau_Flag", 0),
    NUM(30, L"Reserve1_Flag", 1),
    NUM(31, L"Reserve2_Flag", 0),
    NUM(32, L"Reserve3_Flag", 0),
    NUM(33, L"Reserve6_Flag", 0),
    NUM(34, nullptr, 0),  // set to 1 once the data-file import has run
};

// Items without a data-file name still need their row, as it keeps the later numbers in place and
// supplies a default.
const ItemDefault kMrvGraphics[] = {
    NUM(1, L"Reserve4_Flag", 0),
    NUM(2, nullptr, 0),
    NUM(3, nullptr, 0),
};

// Color is a text item although it holds digits, so its default comes from text, while number
// stays 0.
const ItemDefault kMrvDatabase[] = {
    NUM(1, L"Reserve5_Flag", 1),
    TXT(2, L"Color", L"251"),
    TXT(3, L"LineType", L"MITTE"),
    SRC(4, L"UserDataBasePath", DefaultSource::UserDatabaseFolder, nullptr),
};

const ItemDefault kMrvDatabase1[] = {
    NUM(1, nullptr, 1),
};

const ItemDefault kTextSettings[] = {
    TXT(1, nullptr, L"Default"),
    TXT(2, nullptr, L"QBX_ISOCP"),
    NUM(3, nullptr, 2.5),
    NUM(4, nullptr, 1),
    TXT(5, nullptr, L"QBX_ISOCP"),
    NUM(6, nullptr, 1),
    NUM(7, nullptr, 1),
};

// Has thirteen items like kTextLayerProf, so an item number valid in one table is valid in the
// other. Repeated layer names are fine, because entries are found by number.
const ItemDefault kTextLayerClassic[] = {
    TXT(1, nullptr, L"L__TXT3"),      TXT(2, nullptr, L"L__TXT3"),     TXT(3, nullptr, L"L__TXT2"),
    TXT(4, nullptr, L"L__TXT2"),      TXT(5, nullptr, L"L__3D_POSNR"), TXT(6, nullptr, L"L__3D_POSNR"),
    TXT(7, nullptr, L"L__3D_TRASSE"), TXT(8, nullptr, L"L__TXT10"),    TXT(9, nullptr, L"L__TXT7"),
    TXT(10, nullptr, L"L__TXT5"),     TXT(11, nullptr, L"L__TXT5"),    TXT(12, nullptr, L"L__TXT7"),
    TXT(13, nullptr, L"L__TXT7"),
};

const ItemDefault kTextLayerProf[] = {
    TXT(1, nullptr, L"RH00A3dzuka50"),  TXT(2, nullptr, L"RH00A3dzuka35"),  TXT(3, nullptr, L"RH00A3dzuge50"),
    TXT(4, nullptr, L"RH00A3dbage50"),  TXT(5, nullptr, L"RH00A3dzuko50"),  TXT(6, nullptr, L"RH00A3dzude50"),
    TXT(7, nullptr, L"RH00A3dalte50"),  TXT(8, nullptr, L"RH00A3dalte50"),  TXT(9, nullptr, L"RH00A3dalte35"),
    TXT(10, nullptr, L"RH00A3dalte50"), TXT(11, nullptr, L"RH00A3dalte35"), TXT(12, nullptr, L"RH00A3dalte50"),
    TXT(13, nullptr, L"RH00A3dalte35"),
};

#undef NUM
#undef TXT
#undef SRC

// Takes the array by reference so the compiler supplies the length; a plain pointer would not
// compile. The counts below therefore follow the tables when rows are added.
template <std::size_t N>
constexpr int countOf(const ItemDefault (&)[N])
{
    return static_cast<int>(N);
}

// The order is free because records are found by name, but a repeated name would hide the later
// row.
const RecordDefaults kRecords[] = {
    {REC_MRVPARAMETER, ALIAS_MRV, kMrvParameter, countOf(kMrvParameter)},
    {REC_MRVGRAPHICS, ALIAS_MRVGRAPHICS, kMrvGraphics, countOf(kMrvGraphics)},
    {REC_MRVDATABASE, ALIAS_MRVDATABASE, kMrvDatabase, countOf(kMrvDatabase)},
    {REC_MRVDATABASE1, nullptr, kMrvDatabase1, countOf(kMrvDatabase1)},
    {REC_TEXTSETTINGS, ALIAS_TEXTSETTINGS, kTextSettings, countOf(kTextSettings)},
    {REC_TEXTLAYERCLASSIC, nullptr, kTextLayerClassic, countOf(kTextLayerClassic)},
    {REC_TEXTLAYERPROF, nullptr, kTextLayerProf, countOf(kTextLayerProf)},
};

}  // namespace

// Null has two meanings here: the record has no table, or its table has no alias, as with
// REC_MRVDATABASE1.
const ACHAR* prefDataAliasOf(const ACHAR* record)
{
    const RecordDefaults* table = findRecordDefaults(record);
    return table ? table->alias : nullptr;
}

const RecordDefaults* findRecordDefaults(const ACHAR* record)
{
    if (!record)
        return nullptr;
    // Iterates by reference because the address of the element is returned; a copy would be gone
    // after the return. The comparison is exact, including case.
    for (const RecordDefaults& r : kRecords) {
        if (std::wcscmp(r.record, record) == 0)
            return &r;
    }
    return nullptr;
}

const ItemDefault* findItemDefault(const ACHAR* record, int item)
{
    const RecordDefaults* table = findRecordDefaults(record);
    // For REC_MRVGRAPHICS with its three items, 1 to 3 give index 0 to 2, while 0 and 4 give null.
    if (!table || item < 1 || item > table->count)
        return nullptr;
    return &table->items[item - 1];
}

DefaultValue resolveDefault(const ItemDefault& entry)
{
    DefaultValue value;
    value.kind = entry.kind;
    value.number = entry.number;
    // A std::wstring must not be built from a null pointer, and number entries have one.
    value.text = entry.text ? entry.text : L"";
    switch (entry.source) {
    case DefaultSource::Plain:
        break;
    case DefaultSource::LayerService:
        // available stays true, since this source answers "0" even without the service.
        value.text = layerNameFor(entry.serviceKey);
        break;
    case DefaultSource::UserDatabaseFile:
        value.text = defaultUserDatabaseFile();
        // An empty path means no default could be worked out. The flag tells that apart from a
        // default that is meant to be empty, such as item 18, MyLayerName.
        value.available = !value.text.empty();
        break;
    case DefaultSource::UserDatabaseFolder:
        value.text = defaultUserDatabaseFolder();
        value.available = !value.text.empty();
        break;
    }
    return value;
}
