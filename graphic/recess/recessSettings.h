// The drawing's recess settings: the xrecord ZRN_MRVAUSSPARUNG in ZRN_DICT
// with three real items, read and written item by item through the xrecord
// item helpers (so a real reads back rounded to two decimals and the count as
// the integer part of its real). Nothing is cached: every reader asks the
// working drawing afresh.
//
// Each reader writes its own default when the item is missing; the defaults
// differ by reader and stand beside the reader that uses them.
#pragma once
#include "ut/adesk.h"

#define ZRN_RECESS_DICTIONARY ACRX_T("ZRN_DICT")
#define ZRN_RECESS_RECORD ACRX_T("ZRN_MRVAUSSPARUNG")

// Items of the record.
constexpr int kRecessDistanceItem = 1;  // target step, millimetres
constexpr int kRecessCountItem = 2;     // minimum number of steps
constexpr int kRecessHeightItem = 3;    // height of the 2D recess symbols

// What a stored distance of zero or below counts as, and what the load-time
// repair writes in its place.
constexpr double kRecessRepairDistance = 10.0;
// Defaults of a missing distance and count (subdivision, ZRN_AUS01, load).
constexpr double kRecessDefaultDistance = 10.0;
constexpr int kRecessDefaultCount = 21;
constexpr double kRecessDefaultCountReal = 21.0;

// The item as a real; when missing, the default is written and answered.
double readRecessReal(int item, double missingDefault);
// The item as an integer; when missing, the default is written and answered.
int readRecessInt(int item, int missingDefault);
// Stores the item as a real (group 40); earlier missing items become 0.0.
void writeRecessReal(int item, double value);
void writeRecessInt(int item, int value);

// The load-time check of the working drawing: a missing distance becomes
// 10.0, a missing count 21, a missing height 100.0; a distance of zero or
// below becomes 10.0, a count of zero or below 11, a height of zero or
// below 1000.0.
void checkRecessSettings();
