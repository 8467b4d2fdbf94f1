/*
 * Looks up drawing settings in a dictionary of the drawing and turns them into values that callers
 * can use without further checks. readSetupValue() does the search, and the scale and unit getters
 * replace a missing or unusable value with a default. The metre, code and tolerance getters all
 * build on getDrawingUnit(), so they see just its five possible results. The imperial helpers
 * depend on a system variable instead and ignore the dictionary.
 */
#include "common/clDrawingSetup.h"

#include <cmath>
#include <cwctype>

#include "common/AdsSysvar.h"
#include "common/namedObjectHelpers.h"
#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbxrecord.h"

namespace {

// A null name matches nothing, not even another null. The final comparison rejects a mere prefix:
// "UNIT" against "UNITS" ends with the terminator facing 'S'.
bool sameName(const ACHAR* a, const ACHAR* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::towupper(*a) != std::towupper(*b)) return false;
    return *a == *b;
}

// The first group-40 value of the first entry named `name`; false when the
// setup dictionaries, the entry or its value are missing.
bool readSetupValue(const ACHAR* name, double& value) {
    AcDbObject* found = findNamedObject(kCommonSetupDictionary);
    // The second dictionary is consulted only when the first is absent, not when the first lacks
    // the entry.
    if (!found) found = findNamedObject(kSetupDictionary);
    if (!found) return false;
    AcDbDictionary* dict = AcDbDictionary::cast(found);
    bool have = false;
    if (dict) {
        AcDbDictionaryIterator* it = dict->newIterator();
        for (; it && !it->done(); it->next()) {
            if (!sameName(it->name(), name)) continue;
            AcDbObject* entry = nullptr;
            // An entry that cannot be opened or is no xrecord does not settle the search; the loop
            // goes on.
            if (it->getObject(entry, AcDb::kForRead) != Acad::eOk) continue;
            AcDbXrecord* record = AcDbXrecord::cast(entry);
            if (!record) {
                entry->close();
                continue;
            }
            resbuf* chain = nullptr;
            record->rbChain(&chain);
            for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
                if (rb->restype == 40) {
                    value = rb->resval.rreal;
                    have = true;
                    break;
                }
            }
            // The chain belongs to this function; the number was copied out before it is released.
            acutRelRb(chain);
            entry->close();
            break;  // the first entry of the name decides, with or without a value
        }
        delete it;
    }
    found->close();
    return have;
}

}  // namespace

double clDrawingSetup::getDrawingScale() const {
    double scale = kDefaultDrawingScale;
    // A scale of 0, a negative or a non-finite one would make every size
    // drawn from it meaningless: the default stands instead.
    if (readSetupValue(kSetupScaleEntry, scale) && std::isfinite(scale) && scale > 0.0) return scale;
    return kDefaultDrawingScale;
}

int clDrawingSetup::getDrawingUnit() const {
    double value = 0.0;
    if (!readSetupValue(kSetupUnitEntry, value) || !std::isfinite(value) || value <= 0.0) return kDefaultDrawingUnit;
    // A stored 99.95 counts as 100, while 25.4 is near none of the units and falls to the default.
    for (int unit : {1, 10, 100, 1000, 1000000})
        if (std::fabs(value - unit) <= 0.1) return unit;
    return kDefaultDrawingUnit;
}

double clDrawingSetup::getDrawingUnitMetres() const { return getDrawingUnit() / 1000.0; }

int clDrawingSetup::getDrawingUnitCode() const {
    switch (getDrawingUnit()) {
    case 10: return 1;
    case 100: return 2;
    case 1000: return 3;
    case 1000000: return 4;
    default: return 0;
    }
}

double clDrawingSetup::getUnitTolerance() const {
    switch (getDrawingUnit()) {
    case 10: return 0.1;
    case 100: return 0.01;
    case 1000: return 0.001;
    case 1000000: return 1e-6;
    default: return 1.0;
    }
}

bool isImperialLinearUnits() {
    AdsSysvar lunits(L"lunits", false);
    return lunits.wasRead() && (lunits.getShort() == 3 || lunits.getShort() == 4);
}

// 254 millimetres become 10 under imperial units and stay 254 otherwise.
double toDrawingLength(double millimetres) { return isImperialLinearUnits() ? millimetres / 25.4 : millimetres; }
