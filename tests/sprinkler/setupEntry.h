// A drawing-setup entry for tests: an xrecord with one group-40 value (none
// when the value is NaN) under the entry name in the named dictionary.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "db/db.h"

inline void addSetupEntry(AcDbDatabase* db, const wchar_t* dictionary, const wchar_t* entry, double value) {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId dictId;
    if (nod->getAt(dictionary, dictId) != Acad::eOk) {
        auto* d = new AcDbDictionary();
        ASSERT_EQ(nod->setAt(dictionary, d, dictId), Acad::eOk);
        d->close();
    }
    nod->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbXrecord();
    resbuf* chain = std::isnan(value) ? acutBuildList(1, L"no value", 0) : acutBuildList(40, value, 0);
    rec->setFromRbChain(*chain);
    acutRelRb(chain);
    AcDbObjectId recId;
    ASSERT_EQ(dict->setAt(entry, rec, recId), Acad::eOk);
    rec->close();
    dict->close();
}
