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
#include "ut/acutprint.h"
#include "setupEntry.h"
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
    void setSetup(const wchar_t* entry, double value) { addSetupEntry(db(), L"ZRN_DRAWING_SETUP", entry, value); }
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
    // Lists the entity and checks that every line shows in what was printed.
    void expectListed(AcDbObjectId id, std::initializer_list<const wchar_t*> lines) {
        clearTranscript();
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
        ent->list();
        ent->close();
        const std::wstring text = transcript();
        for (const wchar_t* line : lines)
            EXPECT_NE(text.find(line), std::wstring::npos) << hostNarrow(line) << "\n" << hostNarrow(text);
    }
    static int count(const std::vector<GiCall>& calls, GiCallKind kind) {
        int n = 0;
        for (const GiCall& c : calls) n += c.kind == kind;
        return n;
    }
};
