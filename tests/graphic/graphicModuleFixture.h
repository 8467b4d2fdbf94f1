// The graphic module loaded into the host, as a user's host runs it, with
// the settings stand-in loaded (unit code 1) and, on request, the
// preferences module. Entities are made by the module's own constructors
// through the class dictionary; the tests call them through their slots.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphic/core/ZarnPFace4.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/parts/zarnPartClasses.h"
#include "graphic/recess/recessTexts.h"
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbxdata.h"
#include "outside/standin.h"
#include "rx/rxobject.h"
#include "testing/blockEntities.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

// Entities a test owns until it hands them to a drawing.
struct EntityDeleter {
    void operator()(AcRxObject* e) const { delete e; }
};
template <class T>
using EntityPtr = std::unique_ptr<T, EntityDeleter>;
using PartPtr = EntityPtr<clZarnRootGraphic4>;

class GraphicModule : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_TRUE(loadModule(L"Qbx_Set_read"));
        ASSERT_TRUE(loadModule(L"mrv_gr04"));
        clearTranscript();
    }

    void TearDown() override {
        // The drawing holds the module's entities: it goes while the module
        // (their code) is still loaded.
        hostNewDrawing();
        HostFixture::TearDown();
    }

    template <class T>
    static T* make(const ACHAR* className) {
        AcRxClass* cls = acrxFindClass(className);
        EXPECT_NE(cls, nullptr) << hostNarrow(className);
        return cls ? static_cast<T*>(cls->create()) : nullptr;
    }
    static clZarnRootGraphic4* newPart() { return make<clZarnRootGraphic4>(L"clZarnRootGraphic4"); }
    static ZarnPFace4* newPFace() { return make<ZarnPFace4>(L"ZarnPFace4"); }
    static clMrvZarnBody4* newBody() { return make<clMrvZarnBody4>(L"clMrvZarnBody4"); }

    // Opens an object of the module's class by id. The class is checked
    // through the object's own isA (the module's descriptor); the test's copy
    // of the class code keeps no descriptor of its own across module loads.
    template <class T>
    static T* openAs(const ACHAR* className, AcDbObjectId id, AcDb::OpenMode mode) {
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, mode) != Acad::eOk) return nullptr;
        if (obj->isA() != acrxFindClass(className)) {
            obj->close();
            return nullptr;
        }
        return static_cast<T*>(obj);
    }
    static clZarnRootGraphic4* openPart(AcDbObjectId id, AcDb::OpenMode mode) {
        return openAs<clZarnRootGraphic4>(L"clZarnRootGraphic4", id, mode);
    }
    static clMrvZarnBody4* openBody(AcDbObjectId id, AcDb::OpenMode mode) {
        return openAs<clMrvZarnBody4>(L"clMrvZarnBody4", id, mode);
    }

    // A part of the type's class as the recess update reads it: the frame
    // values, A, B and L; forty text parameters with the level text, the head
    // "AS", unit kind 1 and the selector; seven empty "BeschT" texts.
    static clZarnRootGraphic4* newRecessPart(const ACHAR* type, double a, double b, double l,
                                             const std::wstring& level, const std::wstring& selector) {
        const ACHAR* cls = zarnPartClassOf(type);
        clZarnRootGraphic4* part = make<clZarnRootGraphic4>(cls ? cls : L"clZarnRootGraphic4");
        if (!part) return nullptr;
        part->setTypeCode(type);
        for (double v : {0.0, 0.0, 0.0, a, b, l}) part->addParam(v);
        zarnKeyedData& data = part->keyedData();
        for (int i = 0; i < 40; ++i) data.infos.append(std::wstring());
        part->setStringParam(recessTextParam::kLevel, level.c_str());
        part->setStringParam(recessTextParam::kHead, L"AS");
        part->setStringParam(recessTextParam::kUnitKind, L"1");
        part->setStringParam(recessTextParam::kSelector, selector.c_str());
        for (int i = 0; i < 7; ++i) data.beschT.append(std::wstring());
        return part;
    }

    // Model space of the working drawing: the entity appended and closed.
    static AcDbObjectId append(AcDbEntity* entity) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return id;
        space->appendAcDbEntity(id, entity);
        entity->close();
        space->close();
        return id;
    }
    // The entities of a drawing's model space (the working drawing's by
    // default), in drawing order.
    static std::vector<AcDbObjectId> modelSpaceIds(AcDbDatabase* db = nullptr) {
        if (!db) db = acdbHostApplicationServices()->workingDatabase();
        return blockEntityIds(db->modelSpaceId());
    }
    // The entity appended last to the working drawing (null when there is none).
    static AcDbObjectId lastEntity() {
        ads_name last;
        AcDbObjectId id;
        if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
        return id;
    }
    // The handle as the commands' scripted answers name an entity.
    static std::wstring handleOf(AcDbObjectId id) {
        ACHAR hex[20];
        id.handle().getIntoAsciiBuffer(hex, 20);
        return hex;
    }
    static std::wstring textOf(AcDbObjectId id) {
        AcDbText* t = nullptr;
        if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) return L"<not a text>";
        std::wstring s = t->textStringConst();
        t->close();
        return s;
    }

    // Occurrences of a text in the transcript.
    int countInTranscript(const std::wstring& text) const {
        const std::wstring t = transcript();
        int n = 0;
        for (size_t at = t.find(text); at != std::wstring::npos; at = t.find(text, at + text.size())) ++n;
        return n;
    }
};

// A PFACE argument list: the command, the points, "", then per face its
// 1-based vertex numbers and "", and a last "".
class PFaceList {
public:
    PFaceList() { append(acutBuildList(RTSTR, L"._PFACE", 0)); }
    ~PFaceList() { acutRelRb(m_head); }
    PFaceList& point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        return append(acutBuildList(RT3DPOINT, p, 0));
    }
    PFaceList& text(const ACHAR* t = L"") { return append(acutBuildList(RTSTR, t, 0)); }
    PFaceList& face(std::initializer_list<int> numbers) {
        for (int n : numbers) append(acutBuildList(RTSHORT, n, 0));
        return text();
    }
    PFaceList& real(double v) { return append(acutBuildList(RTREAL, v, 0)); }
    resbuf* get() const { return m_head; }

private:
    PFaceList& append(resbuf* rb) {
        if (!m_head) m_head = rb;
        else m_tail->rbnext = rb;
        m_tail = rb;
        return *this;
    }
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
};
