/*
 * Reads and writes single items of one xrecord, filling gaps as it goes. A reader that finds no
 * item stores its caller's default through the matching writer, so a mere read can change the
 * drawing. The load-time check queries the xrecord directly instead, because it must tell a
 * missing item from an unusable one.
 */
#include "graphic/recess/recessSettings.h"

#include "RaventoNew/xrecordItems.h"

namespace {

// What the load-time check writes.
constexpr int kRepairCount = 11;
constexpr double kLoadMissingHeight = 100.0;
constexpr double kRepairHeight = 1000.0;

}  // namespace

void writeRecessReal(int item, double value) {
    storeXrecordItem(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, item, formatItemReal(value), kItemKindNumber);
}

void writeRecessInt(int item, int value) {
    storeXrecordItem(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, item, formatItemInt(value), kItemKindNumber);
}

double readRecessReal(int item, double missingDefault) {
    double value = 0.0;
    if (readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, item, value)) return value;
    writeRecessReal(item, missingDefault);
    return missingDefault;
}

int readRecessInt(int item, int missingDefault) {
    int value = 0;
    if (readXrecordInt(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, item, value)) return value;
    writeRecessInt(item, missingDefault);
    return missingDefault;
}

void checkRecessSettings() {
    // Items are checked in ascending order: storing a later one creates missing earlier ones as
    // 0.0, and a missing count would then be repaired to 11 instead of 21.
    double distance = 0.0;
    // The negated test also sends a NaN to the repair.
    if (!readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, kRecessDistanceItem, distance) ||
        !(distance > 0.0))
        writeRecessReal(kRecessDistanceItem, kRecessRepairDistance);
    int count = 0;
    if (!readXrecordInt(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, kRecessCountItem, count))
        writeRecessInt(kRecessCountItem, kRecessDefaultCount);
    else if (count <= 0)
        writeRecessInt(kRecessCountItem, kRepairCount);
    double height = 0.0;
    if (!readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, kRecessHeightItem, height))
        writeRecessReal(kRecessHeightItem, kLoadMissingHeight);
    else if (!(height > 0.0))
        writeRecessReal(kRecessHeightItem, kRepairHeight);
}
