// The sprinkler module loaded into the host, as a user's host runs it. The
// tests link the module itself and call its exported classes, as another
// module of the suite would.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Dbx/clSprPipeCut.h"
#include "Dbx/zrnSprGrid.h"
#include "db/db.h"
#include "ed/aced.h"
#include "ed/acedTrans.h"
#include "gi/gi.h"
#include "testing/dbFixture.h"

class SprinklerModule : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_TRUE(loadModule(L"Lutavex"));
        clearTranscript();
    }
    void TearDown() override {
        // The drawing holds the module's entities: it goes while their code is loaded.
        hostNewDrawing();
        DbFixture::TearDown();
    }

    // A setup entry of the drawing ("SCALE" or "UNIT") in ZRN_DRAWING_SETUP.
    void setSetup(const wchar_t* entry, double value) {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db()->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId dictId;
        if (nod->getAt(L"ZRN_DRAWING_SETUP", dictId) != Acad::eOk) {
            auto* d = new AcDbDictionary();
            ASSERT_EQ(nod->setAt(L"ZRN_DRAWING_SETUP", d, dictId), Acad::eOk);
            d->close();
        }
        nod->close();
        AcDbDictionary* dict = nullptr;
        ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbXrecord();
        resbuf* chain = acutBuildList(40, value, 0);
        rec->setFromRbChain(*chain);
        acutRelRb(chain);
        AcDbObjectId recId;
        ASSERT_EQ(dict->setAt(entry, rec, recId), Acad::eOk);
        rec->close();
        dict->close();
    }
    static void setShortVar(const wchar_t* name, short value) {
        resbuf rb;
        rb.restype = RTSHORT;
        rb.resval.rint = value;
        ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
    }
    // Every geometry call of one entity's drawing.
    static std::vector<GiCall> drawn(AcDbEntity* entity) {
        GiRecorder recorder;
        hostDrawEntity(entity, recorder);
        return recorder.geometryCalls();
    }
    static int count(const std::vector<GiCall>& calls, GiCallKind kind) {
        int n = 0;
        for (const GiCall& c : calls) n += c.kind == kind;
        return n;
    }
};
