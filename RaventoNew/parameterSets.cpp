#include "RaventoNew/parameterSets.h"

#include <cstdlib>
#include <utility>
#include "RaventoNew/clTempFileGen.h"
#include "RaventoNew/defaultTables.h"
#include "RaventoNew/installFolders.h"
#include "RaventoNew/layerNames.h"
#include "RaventoNew/recordNames.h"
#include "RaventoNew/userRegistry.h"
#include "RaventoNew/xrecordWriters.h"
#include "common/registryString.h"
#include "db/dbdatabase.h"
#include "ut/acutprint.h"

namespace {

#define DICT ZRN_DICT_NAME
#define MRV REC_MRVPARAMETER

// Registry values of the global user database (written by the database page).
const char* const kMrvRegistryKey = "Software\\ZARN\\MRV\\";
const char* const kUserDbGlobalFlagValue = "UserDBglobflag";
const char* const kUserDbGlobalFolderValue = "UserDBglob";

// Cleared by every filling step that does not find its item in the drawing:
// a filling that found them all gave values of the drawing's records alone.
bool g_everyItemFound = true;

// Items of ZRN_MRVPARAMETER that the fillings handle as whole numbers.
bool isWholeNumberItem(int item)
{
    // writeItemValue asks this to choose the text format. fillCommonItems and fillItems28To33 pass
    // their own whole flags, so a change here does not reach them.
    switch (item) {
    case 16: case 17: case 19: case 23: case 24: case 25: case 28:
        return true;
    default:
        return false;
    }
}

double plainNumberDefault(const ACHAR* record, int item)
{
    // An item without a table entry counts as 0.0.
    const ItemDefault* entry = findItemDefault(record, item);
    return entry ? entry->number : 0.0;
}

void writeNumber(const ACHAR* record, int item, double value, bool whole)
{
    // The cast cuts the fraction off, so 2.7 is written as 2 when whole is set.
    CString text = whole ? formatItemInt(static_cast<int>(value)) : formatItemReal(value);
    writeDefaultItem(record, item, text, kItemKindNumber);
}

void writeText(const ACHAR* record, int item, const std::wstring& value)
{
    writeDefaultItem(record, item, value.c_str(), kItemKindText);
}

bool readText(const ACHAR* record, int item, std::wstring& value)
{
    ACHAR buffer[kItemTextSize];
    bool found = readXrecordText(DICT, record, item, buffer, kItemTextSize);
    // value is assigned even when the item is missing, so a caller that wants to keep an older
    // text must test the answer first.
    value = buffer;
    return found;
}

// Read the item; when it is missing, write the default and use it.
double ensureNumber(const ACHAR* record, int item, bool whole = false)
{
    if (whole) {
        int value = 0;
        if (readXrecordInt(DICT, record, item, value))
            return value;
        g_everyItemFound = false;
        int fallback = static_cast<int>(plainNumberDefault(record, item));
        writeNumber(record, item, fallback, true);
        return fallback;
    }
    double value = 0.0;
    if (readXrecordReal(DICT, record, item, value))
        return value;
    g_everyItemFound = false;
    value = plainNumberDefault(record, item);
    writeNumber(record, item, value, false);
    return value;
}

// A default path that cannot be made (no installation root) is not written.
std::wstring ensureText(const ACHAR* record, int item)
{
    std::wstring value;
    if (readText(record, item, value))
        return value;
    g_everyItemFound = false;
    const ItemDefault* entry = findItemDefault(record, item);
    if (!entry)
        return value;
    DefaultValue fallback = resolveDefault(*entry);
    if (fallback.available)
        writeText(record, item, fallback.text);
    return fallback.text;
}

void ensureRecord(const ACHAR* record)
{
    const RecordDefaults* table = findRecordDefaults(record);
    // Items count from 1 and the table array from 0. A record without a default table is left
    // untouched, because the loop does not start.
    for (int item = 1; table && item <= table->count; ++item) {
        if (table->items[item - 1].kind == ItemKind::Text)
            ensureText(record, item);
        else
            ensureNumber(record, item);
    }
}

// A layer list is written whole when its item 1 is missing and never touched
// once item 1 exists: the walk stops at the first item present.
void fillLayerList(const ACHAR* record)
{
    const RecordDefaults* table = findRecordDefaults(record);
    std::wstring value;
    for (int item = 1; table && item <= table->count; ++item) {
        if (readText(record, item, value))
            return;
        g_everyItemFound = false;
        writeText(record, item, table->items[item - 1].text);
    }
}

void fillTextSettingsAndLayerLists()
{
    ensureRecord(REC_TEXTSETTINGS);
    fillLayerList(REC_TEXTLAYERCLASSIC);
    fillLayerList(REC_TEXTLAYERPROF);
}

// Item 19 (Classic) missing: 1 is written as item 19 and as item 7.
void ensureClassic(ParameterValues& v)
{
    double value = 0.0;
    if (readXrecordReal(DICT, MRV, 19, value)) {
        v.number[19] = value;
        return;
    }
    g_everyItemFound = false;
    writeNumber(MRV, 19, 1, true);
    writeNumber(MRV, 7, 1, true);
    v.number[19] = 1;
}

// Item 6 when missing: the layer-name service's answer ("0" without it).
void ensureInsulationLayer(ParameterValues& v)
{
    if (readText(MRV, 6, v.text[6]))
        return;
    g_everyItemFound = false;
    v.text[6] = layerNameFor(LAYER_KEY_INSULATION);
    writeText(MRV, 6, v.text[6]);
}

// Item 8 rewritten from the layer-name service whatever it held.
void rewritePartLayer(ParameterValues& v)
{
    writeText(MRV, 8, layerNameFor(LAYER_KEY_PART));
    // The text is read back, so v holds what the drawing stored and not merely what the service
    // answered. Layer "0" is used only when that read fails.
    if (!readText(MRV, 8, v.text[8])) {
        v.text[8] = L"0";
        writeText(MRV, 8, v.text[8]);
    }
}

void ensurePartLayer(ParameterValues& v)
{
    if (readText(MRV, 8, v.text[8]))
        return;
    g_everyItemFound = false;
    v.text[8] = layerNameFor(LAYER_KEY_PART);
    writeText(MRV, 8, v.text[8]);
}

// Items 1-27 as version 1 fills them, with item 8 handled by partLayer.
void fillCommonItems(ParameterValues& v, void (*partLayer)(ParameterValues&), bool wholeNumbers)
{
    // The callers differ in two choices: partLayer either overwrites item 8 or keeps it, and
    // wholeNumbers sends items 16, 17 and 23-25 through the integer reader and writer. The steps
    // follow the item numbers, so missing items are written in ascending order, except that a
    // missing item 19 also writes item 7 again.
    for (int item = 1; item <= 5; ++item)
        v.number[item] = ensureNumber(MRV, item);
    ensureInsulationLayer(v);
    v.number[7] = ensureNumber(MRV, 7);
    partLayer(v);
    for (int item = 9; item <= 12; ++item)
        v.number[item] = ensureNumber(MRV, item);
    v.text[13] = ensureText(MRV, 13);
    v.number[14] = ensureNumber(MRV, 14);
    v.number[15] = ensureNumber(MRV, 15);
    v.number[16] = ensureNumber(MRV, 16, wholeNumbers);
    v.number[17] = ensureNumber(MRV, 17, wholeNumbers);
    v.text[18] = ensureText(MRV, 18);
    ensureClassic(v);
    v.text[20] = ensureText(MRV, 20);
    v.text[21] = ensureText(MRV, 21);
    v.number[22] = ensureNumber(MRV, 22);
    for (int item = 23; item <= 25; ++item)
        v.number[item] = ensureNumber(MRV, item, wholeNumbers);
    v.number[26] = ensureNumber(MRV, 26);
    v.number[27] = ensureNumber(MRV, 27);
}

void fillItems28To33(ParameterValues& v)
{
    // Item 28 is whole in both versions that come through here, while items 16 and 17 follow the
    // caller's wholeNumbers.
    v.number[28] = ensureNumber(MRV, 28, true);
    for (int item = 29; item <= 33; ++item)
        v.number[item] = ensureNumber(MRV, item);
}

void fillGraphics(ParameterValues& v)
{
    for (int item = 1; item <= 3; ++item)
        v.graphics[item] = ensureNumber(REC_MRVGRAPHICS, item);
}

// G1 when missing: the data file's Reserve4_Flag, else 0.
double ensureGraphicsFlagFromDataFile()
{
    double value = 0.0;
    if (readXrecordReal(DICT, REC_MRVGRAPHICS, 1, value))
        return value;
    value = hasPrefDataEntry(ALIAS_MRVGRAPHICS, L"Reserve4_Flag") ? getPrefDataReal(ALIAS_MRVGRAPHICS, L"Reserve4_Flag")
                                                                    : 0.0;
    writeNumber(REC_MRVGRAPHICS, 1, value, false);
    return value;
}

// A database text item from the data file when missing, else its default.
void ensureDatabaseText(int item, const ACHAR* name)
{
    std::wstring value;
    if (readText(REC_MRVDATABASE, item, value))
        return;
    if (hasPrefDataEntry(ALIAS_MRVDATABASE, name)) {
        writeText(REC_MRVDATABASE, item, getPrefDataText(ALIAS_MRVDATABASE, name));
        return;
    }
    // The callers pass items 2 to 4, and the default table must have an entry for each of them.
    DefaultValue fallback = resolveDefault(*findItemDefault(REC_MRVDATABASE, item));
    if (fallback.available)
        writeText(REC_MRVDATABASE, item, fallback.text);
}

// The database record as versions 3 and 4 fill it.
void fillDatabaseRecord()
{
    int flag = 0;
    if (!readXrecordInt(DICT, REC_MRVDATABASE, 1, flag)) {
        // Without a file entry the flag becomes 1.0, set here and not taken from the default
        // table, which is where getUserDatabase and getDatabaseLayerDefaults get theirs.
        double fromFile = hasPrefDataEntry(ALIAS_MRVDATABASE, L"Reserve5_Flag")
                              ? getPrefDataReal(ALIAS_MRVDATABASE, L"Reserve5_Flag")
                              : 1.0;
        writeNumber(REC_MRVDATABASE, 1, fromFile, true);
    }
    ensureDatabaseText(2, L"Color");
    ensureDatabaseText(3, L"LineType");
    // With the global user database switched on the drawing's folder is left alone.
    if (readUserDbGlobalFlag() != 0) {
        readUserDbGlobalFolder();
        return;
    }
    ensureDatabaseText(4, L"UserDataBasePath");
}

// The value of a ZRN_MRVPARAMETER item from the data file, else its default.
// Answers false when there is nothing to write (a path without a root).
bool valueFromDataFile(int item, double& number, std::wstring& text)
{
    // Three sources are tried in turn: the data file's entry by name, for item 8 the layer-name
    // service, then the resolved default. A value from the file sets only the argument that fits
    // the item's kind; the other keeps what the caller passed in.
    const ItemDefault* entry = findItemDefault(MRV, item);
    if (!entry)
        return false;
    if (entry->name && hasPrefDataEntry(ALIAS_MRV, entry->name)) {
        if (entry->kind == ItemKind::Text)
            text = getPrefDataText(ALIAS_MRV, entry->name);
        else
            number = getPrefDataReal(ALIAS_MRV, entry->name);
        return true;
    }
    if (item == 8) {
        text = layerNameFor(LAYER_KEY_PART);
        return true;
    }
    DefaultValue fallback = resolveDefault(*entry);
    number = fallback.number;
    text = fallback.text;
    return fallback.available;
}

void writeItemValue(int item, double number, const std::wstring& text)
{
    // The table's kind picks text or number, and isWholeNumberItem the number's format: item 23 is
    // written as an integer, item 22 as a real. An item without an entry is treated as a number.
    const ItemDefault* entry = findItemDefault(MRV, item);
    if (entry && entry->kind == ItemKind::Text)
        writeText(MRV, item, text);
    else
        writeNumber(MRV, item, number, isWholeNumberItem(item));
}

}  // namespace

// ---------------------------------------------------------------------------

void fillParametersV1(ParameterValues& v)
{
    XrecordReadPass pass;
    // Version 1 reads items 16, 17 and 23-25 as reals. It leaves items 28-33 and the database
    // record alone, so those members of v stay as the caller passed them.
    fillCommonItems(v, rewritePartLayer, false);
    ensureRecord(REC_TEXTSETTINGS);
    fillGraphics(v);
    fillLayerList(REC_TEXTLAYERCLASSIC);
    fillLayerList(REC_TEXTLAYERPROF);
}

const ParameterValues& fillParametersV2()
{
    // Every part the graphic module makes asks for this set, twice. A filling
    // that found every item in the drawing is kept with the stamp of the
    // drawing's records it read; while the stamp stands, the records and so
    // the values are the same, and the kept values answer as they are,
    // without a copy.
    static ParameterValues kept;
    static Adesk::UInt64 keptStamp = 0;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    const Adesk::UInt64 stamp = hostRecordChangeStamp(db);
    if (stamp != 0 && stamp == keptStamp)
        return kept;
    // Filled apart and moved in at the end: a service asked while filling
    // may ask for this set again.
    ParameterValues v;
    g_everyItemFound = true;
    {
        XrecordReadPass pass;
        fillCommonItems(v, ensurePartLayer, true);
        fillItems28To33(v);
        fillGraphics(v);
        fillTextSettingsAndLayerLists();
    }
    // A filling that wrote or fell back to a default is not kept: the next
    // one reads the drawing again.
    const bool pureRead = g_everyItemFound && hostRecordChangeStamp(db) == stamp;
    kept = std::move(v);
    keptStamp = pureRead ? stamp : 0;
    return kept;
}

void importParametersFromDataFile()
{
    // Items 30-32 are not imported; version 3 gives them their defaults afterwards through
    // fillItems28To33. Each number listed here needs an entry in the default table.
    static const int kImported[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 33};
    for (int item : kImported) {
        // No item is read from the drawing first, so a value already there does not keep the
        // import from writing its own.
        double number = 0.0;
        std::wstring text;
        if (item == 11) {
            // The part length is never taken from the file.
            writeNumber(MRV, 11, 100, false);
            continue;
        }
        const ItemDefault* entry = findItemDefault(MRV, item);
        bool fromFile = entry->name && hasPrefDataEntry(ALIAS_MRV, entry->name);
        if (fromFile) {
            if (entry->kind == ItemKind::Text)
                text = getPrefDataText(ALIAS_MRV, entry->name);
            else
                number = getPrefDataReal(ALIAS_MRV, entry->name);
        } else if (item == 6) {
            // Without a file entry item 6 becomes "0", whereas item 8 gets the layer-name
            // service's answer through valueFromDataFile.
            text = L"0";
        } else if (!valueFromDataFile(item, number, text)) {
            continue;  // a default path without an installation root
        }
        writeItemValue(item, number, text);
        // Item 7 was written earlier in this loop and now takes item 19's value: with 1 for item 7
        // and 2 for item 19 in the file, both end as 2.
        if (item == 19)
            writeNumber(MRV, 7, number, true);
    }
    // The mark comes last because fillParametersV3 skips the import once item 34 is nonzero; set
    // earlier, it could hide an import that had not finished.
    writeNumber(MRV, 34, 1, false);
}

void fillParametersV3(ParameterValues& v)
{
    XrecordReadPass pass;
    double imported = 0.0;
    readXrecordReal(DICT, MRV, 34, imported);
    if (imported == 0.0)
        importParametersFromDataFile();
    // This must follow the import, so that imported items are found present and only the others
    // get defaults. Item 8 is the exception: rewritePartLayer replaces the imported text with the
    // service's answer.
    fillCommonItems(v, rewritePartLayer, false);
    fillItems28To33(v);
    v.graphics[1] = ensureGraphicsFlagFromDataFile();
    // Only G1 may come from the data file; G2 and G3 fall back to the default table.
    v.graphics[2] = ensureNumber(REC_MRVGRAPHICS, 2);
    v.graphics[3] = ensureNumber(REC_MRVGRAPHICS, 3);
    fillDatabaseRecord();
    fillTextSettingsAndLayerLists();
}

void fillParametersV4(ParameterValues& v)
{
    XrecordReadPass pass;
    // A found item ends its round at once, and only a missing one goes through valueFromDataFile
    // and is written. Unlike the import, this loop has no special case for item 11, so the file's
    // entry for it is used.
    for (int item = 1; item <= 33; ++item) {
        const ItemDefault* entry = findItemDefault(MRV, item);
        if (entry->kind == ItemKind::Text) {
            if (readText(MRV, item, v.text[item]))
                continue;
        } else if (readXrecordReal(DICT, MRV, item, v.number[item])) {
            continue;
        }
        // No value could be made, which happens for a default path without an installation root,
        // so the item stays missing in the drawing.
        if (!valueFromDataFile(item, v.number[item], v.text[item]))
            continue;
        writeItemValue(item, v.number[item], v.text[item]);
        if (item == 19)
            writeNumber(MRV, 7, v.number[19], true);
    }
    // Of the graphics values only G1 is filled in this version; G2 and G3 in v stay as they came
    // in.
    v.graphics[1] = ensureGraphicsFlagFromDataFile();
    fillDatabaseRecord();
    fillTextSettingsAndLayerLists();
}

void readDialogValues(ParameterValues& v)
{
    XrecordReadPass pass;
    // An item the drawing still lacks (its page was not opened) is handed out
    // as the default filling would give it, so a caller never sees a length
    // of 0 with a success answer. Nothing is written here: only the applied
    // pages write.
    for (int item = 1; item <= 33; ++item) {
        // The entry's kind selects both the reader and the array that receives the value, so every
        // item from 1 to 33 needs a table entry.
        const ItemDefault* entry = findItemDefault(MRV, item);
        bool found = entry->kind == ItemKind::Text ? readText(MRV, item, v.text[item])
                                                   : readXrecordReal(DICT, MRV, item, v.number[item]);
        if (!found)
            valueFromDataFile(item, v.number[item], v.text[item]);
    }
    // G1 has the same sources as in ensureGraphicsFlagFromDataFile, only without the write; a
    // change to one belongs in the other too.
    if (!readXrecordReal(DICT, REC_MRVGRAPHICS, 1, v.graphics[1]))
        v.graphics[1] = hasPrefDataEntry(ALIAS_MRVGRAPHICS, L"Reserve4_Flag")
                            ? getPrefDataReal(ALIAS_MRVGRAPHICS, L"Reserve4_Flag")
                            : 0.0;
    for (int item = 2; item <= 3; ++item)
        if (!readXrecordReal(DICT, REC_MRVGRAPHICS, item, v.graphics[item]))
            v.graphics[item] = plainNumberDefault(REC_MRVGRAPHICS, item);
}

// ---- single items ----------------------------------------------------------

void setDisplay2dParameter(int value)
{
    writeXrecordInt(DICT, MRV, 22, value);
}

int setParameter7(int value)
{
    // Items 7 and 19 are written as a pair, as the fillings also do when item 19 is missing.
    writeXrecordInt(DICT, MRV, 7, value);
    writeXrecordInt(DICT, MRV, 19, value);
    int back = 0;
    readXrecordInt(DICT, MRV, 7, back);
    return back;
}

void getPressureSettings(int& druckPN, int& valuePN, int& druckDB)
{
    // This query can write: each missing item is stored with its default, cut to a whole number.
    druckPN = static_cast<int>(ensureNumber(MRV, 23, true));
    valuePN = static_cast<int>(ensureNumber(MRV, 24, true));
    druckDB = static_cast<int>(ensureNumber(MRV, 25, true));
}

std::wstring getInsulationLayerName()
{
    std::wstring value;
    readText(MRV, 6, value);
    return value;
}

std::wstring getParameterText13()
{
    std::wstring value;
    readText(MRV, 13, value);
    return value;
}

std::wstring getLayerNameItem8()
{
    std::wstring value;
    if (readText(MRV, 8, value))
        return value;
    writeText(MRV, 8, layerNameFor(LAYER_KEY_PART));
    // The caller gets the text as stored, not the service's answer directly.
    readText(MRV, 8, value);
    return value;
}

void getDatabaseLayerDefaults(std::wstring& color, std::wstring& lineType)
{
    // The flag is not handed out; the call makes sure that a missing item 1 is written before
    // items 2 and 3.
    ensureNumber(REC_MRVDATABASE, 1, true);
    color = ensureText(REC_MRVDATABASE, 2);
    lineType = ensureText(REC_MRVDATABASE, 3);
}

void getUserDatabase(double& flag, std::wstring& folder, std::wstring& file)
{
    flag = ensureNumber(REC_MRVDATABASE, 1, true);
    // Items 2 and 3 are ensured only for the drawing's sake, and their texts are dropped. Item 4
    // is read or written only while the registry switch is 0, the same rule as in
    // fillDatabaseRecord.
    ensureText(REC_MRVDATABASE, 2);
    ensureText(REC_MRVDATABASE, 3);
    if (readUserDbGlobalFlag() != 0)
        folder = readUserDbGlobalFolder();
    else
        folder = ensureText(REC_MRVDATABASE, 4);
    if (!readText(MRV, 13, file))
        file = defaultUserDatabaseFile();
}

void setInsulationLayerName(const ACHAR* name)
{
    std::wstring current;
    // current serves only the existence test. A null name is stored as an empty text.
    if (readText(MRV, 6, current))
        writeXrecordText(DICT, MRV, 6, name ? name : ACRX_T(""));
}

double getLocalNetworkFlag()
{
    double value = 0.0;
    if (!readXrecordReal(DICT, REC_MRVDATABASE1, 1, value))
        return 1.0;
    return value;
}

void setLocalNetworkFlag(double value)
{
    writeXrecordReal(DICT, REC_MRVDATABASE1, 1, value);
}

int readUserDbGlobalFlag()
{
    char text[kRegistryTextSize];
    if (!readRegistryString(HKEY_CURRENT_USER, kMrvRegistryKey, kUserDbGlobalFlagValue, text))
        return 0;
    // atoi gives 0 for text that does not begin with a number, so such a value counts as switched
    // off, just like a missing one.
    return std::atoi(text);
}

std::wstring readUserDbGlobalFolder()
{
    // Read whole, as the database page keeps it: a folder of any length the
    // file system takes, cut only where a caller's buffer ends.
    CString folder;
    if (!readRegistryString(HKEY_CURRENT_USER, hostWiden(kMrvRegistryKey).c_str(),
                            hostWiden(kUserDbGlobalFolderValue).c_str(), folder))
        return std::wstring();
    return std::wstring(folder.GetString());
}
