/*
 * Lets the user edit the drawing's recess settings at the command line. Each handler first reads
 * the stored value, which also writes a default when the item is missing, and shows it in the
 * prompt. An answer is stored only when the input call returns RTNORM, and no value is kept
 * between calls. Both handlers are registered in one command group, so a single call removes them.
 */
#include "graphic/recess/recessCommands.h"

#include <climits>
#include <cmath>
#include <string>

#include "ed/commands.h"
#include "ed/input.h"
#include "graphic/recess/recessSettings.h"
#include "ut/acutprint.h"

namespace {

// ZRN_AUS01's own defaults of missing items.
constexpr double kAus01MissingHeight = 1000.0;
// ZRN_AUS02's default of a missing height.
constexpr double kAus02MissingHeight = 10.0;

constexpr int kLeastDistance = 1, kMostDistance = 50;
constexpr int kLeastCount = 1, kMostCount = 100;

// The integer part of a stored real, held inside the range of int.
int integerPart(double value) {
    // The negated comparison also catches a NaN, which becomes 0. Limits are tested before the
    // cast because converting an out-of-range double to int is undefined.
    if (!(value > static_cast<double>(INT_MIN))) return value != value ? 0 : INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::trunc(value));
}

}  // namespace

void cmdAus01() {
    const double distance = readRecessReal(kRecessDistanceItem, kRecessDefaultDistance);
    int count = readRecessInt(kRecessCountItem, kRecessDefaultCount);
    // The height is read only for its default.
    readRecessReal(kRecessHeightItem, kAus01MissingHeight);

    int answer = 0;
    std::wstring prompt = hostFormat(ACRX_T("Abstand in mm<%8.0lf>: "), distance);
    if (acedGetInt(prompt.c_str(), &answer) != RTNORM) return;
    // A stored 12.75 kept this way is written back as 12.
    if (answer < kLeastDistance || answer > kMostDistance) answer = integerPart(distance);
    acutPrintf(ACRX_T("\nAbstand in mm = %d\n"), answer);
    // Stored before the count is asked, so cancelling the next prompt still keeps the new
    // distance.
    writeRecessReal(kRecessDistanceItem, static_cast<double>(answer));

    prompt = hostFormat(ACRX_T("Anzahl<%d>: "), count);
    if (acedGetInt(prompt.c_str(), &answer) != RTNORM) return;
    // An answer of 100 is accepted and then stored as 101; a kept count of 20 likewise becomes 21.
    if (answer >= kLeastCount && answer <= kMostCount) count = answer;
    // Strokes are placed symmetrically about the middle: the count is odd.
    if (count % 2 == 0 && count < INT_MAX) ++count;
    acutPrintf(ACRX_T("\nAnzahl = %d\n"), count);
    writeRecessInt(kRecessCountItem, count);
}

void cmdAus02() {
    const double height = readRecessReal(kRecessHeightItem, kAus02MissingHeight);
    ads_real answer = 0.0;
    const std::wstring prompt = hostFormat(ACRX_T("Hoehe<%8.0lf>: "), height);
    if (acedGetReal(prompt.c_str(), &answer) != RTNORM) return;
    acutPrintf(ACRX_T("\nHoehe = %lf\n"), answer);
    writeRecessReal(kRecessHeightItem, answer);
}

void registerRecessCommands() {
    AcEdCommandStack* stack = acedRegCmds();
    stack->addCommand(ZRN_RECESS_COMMAND_GROUP, ACRX_T("ZRN_AUS01"), ACRX_T("ZRN_AUS01"), ACRX_CMD_MODAL, cmdAus01);
    stack->addCommand(ZRN_RECESS_COMMAND_GROUP, ACRX_T("ZRN_AUS02"), ACRX_T("ZRN_AUS02"), ACRX_CMD_MODAL, cmdAus02);
}

void removeRecessCommands() { acedRegCmds()->removeGroup(ZRN_RECESS_COMMAND_GROUP); }
