// The recess-setting commands ZRN_AUS01 (distance and count) and ZRN_AUS02
// (height) in the command group ZRN_AUSPARUNG01, both modal, global and
// local names alike.
#pragma once
#include "ut/adesk.h"

#define ZRN_RECESS_COMMAND_GROUP ACRX_T("ZRN_AUSPARUNG01")

// ZRN_AUS01: asks for the distance (whole millimetres 1 to 50) and then the
// count (1 to 100, made odd); an answer out of range keeps the current value.
// Enter or a cancel ends the command, the count unasked after the distance.
void cmdAus01();
// ZRN_AUS02: asks for the height and stores any real answered.
void cmdAus02();

// Adds and removes the group (the module's load and unload).
void registerRecessCommands();
void removeRecessCommands();
