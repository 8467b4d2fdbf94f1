// The default filling of the drawing parameters and the values the service
// slots hand out. A filling reads every item of its version, writes the
// default (or the data file's value) of each missing one, in ascending item
// order within each record, and leaves the values in a ParameterValues.
#pragma once
#include <string>
#include "ut/adesk.h"

struct ParameterValues {
    double number[35] = {};       // items 1-34 of ZRN_MRVPARAMETER, by item number
    std::wstring text[35];        // the text items of ZRN_MRVPARAMETER, by item number
    double graphics[4] = {};      // G1-G3: items 1-3 of ZRN_MRVDRAPHICSPARAMETER
};

// Version 1 (slot 11): item 8 rewritten from the layer-name service every time.
void fillParametersV1(ParameterValues& values);
// Version 2 (slots 12, 18, 19): items 1-33, an existing item 8 kept. The
// values stay as answered until the next call.
const ParameterValues& fillParametersV2();
// Version 3 (slots 17, 29): the one-time import from the data file first,
// then as version 1, items up to 33 and the database records.
void fillParametersV3(ParameterValues& values);
// Version 4 (slot 22): every missing item from the data file, else its default.
void fillParametersV4(ParameterValues& values);
// The one-time import (item 34 is set afterwards).
void importParametersFromDataFile();

// What the dialog slots hand out after OK: the items as stored, read back
// through the record readers, without filling anything.
void readDialogValues(ParameterValues& values);

// Single-item operations of the service slots.
void setDisplay2dParameter(int value);              // item 22
int setParameter7(int value);                       // items 7 and 19; item 7 read back
void getPressureSettings(int& druckPN, int& valuePN, int& druckDB);  // items 23-25
std::wstring getInsulationLayerName();              // item 6, "" when missing
std::wstring getParameterText13();                  // item 13, "" when missing
std::wstring getLayerNameItem8();                   // item 8, asked and stored when missing
void getDatabaseLayerDefaults(std::wstring& color, std::wstring& lineType);
// The database flag, the user-database folder and file.
void getUserDatabase(double& flag, std::wstring& folder, std::wstring& file);
void setInsulationLayerName(const ACHAR* name);     // only when item 6 exists
double getLocalNetworkFlag();                       // 1.0 when missing
void setLocalNetworkFlag(double value);

// The registry switch of the global user database (0 when missing or
// unreadable) and its folder.
int readUserDbGlobalFlag();
std::wstring readUserDbGlobalFolder();
