/*
 * Reads, defaults and repairs the numeric items of one xrecord in the working drawing. Both
 * readers store the caller's default when an item cannot be read, so a read can change the
 * drawing. Reals are also kept in memory per item and reused while the drawing's change stamp
 * stands; integers are fetched from the record on every call.
 */
#include "graphic/recess/recessSettings.h"

#include <map>

#include "RaventoNew/xrecordItems.h"
#include "db/dbdatabase.h"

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
    // Every recess build asks for two items. An item found is kept with the
    // stamp of the working drawing's records; while the stamp stands, the
    // record and so the item are the same.
    struct Kept {
        // Zero marks an entry that holds nothing, which is why a current stamp of 0 never counts
        // as a match.
        Adesk::UInt64 stamp = 0;
        double value = 0.0;
    };
    static std::map<int, Kept> kept;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    const AcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    const Adesk::UInt64 stamp = hostRecordChangeStamp(db);
    Kept& k = kept[item];
    if (stamp != 0 && k.stamp == stamp) return k.value;
    double value = 0.0;
    if (readXrecordReal(ZRN_RECESS_DICTIONARY, ZRN_RECESS_RECORD, item, value)) {
        // The value is kept only if the stamp is the same before and after the read; otherwise an
        // old value could pass for the current one.
        k.stamp = hostRecordChangeStamp(db) == stamp ? stamp : 0;
        k.value = value;
        return value;
    }
    // The default is not kept, so the next call reads back what was stored, with its rounding.
    k.stamp = 0;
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
    double distance = 0.0;
    // The negated comparison also catches NaN, which "distance <= 0.0" would let through.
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
