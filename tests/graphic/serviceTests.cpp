// The graphic service object and the exported functions with the module
// loaded: an outside module's commands through the slot list, and the
// service's own answers for the edge cases callers rely on.
#include <cmath>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbline.h"
#include "db/dbxdata.h"
#include "graphic/core/IVersion4x.h"
#include "graphic/core/zarnModelSpace.h"
#include "graphicModuleFixture.h"
#include "modeler/ambody.h"
#include "rx/rxservice.h"

namespace {

// Reaches the module as an outside caller does: through functions looked up by name and through
// the interface object that CreateInstance returns. The fixture obtains that object before each
// test and gives up its reference afterwards. Parts are made in a fixed order, createPart, the
// numbers of the group "mrv", buildPartGeometry and then emitPart, after which the tests know them
// by their ads name. Their data is then read as result-buffer chains, which the test releases, or
// from the opened entity.
const ACHAR* const kApp = L"QBX_TMP";

// These signatures must match the exported functions exactly, because the cast from a plain
// address checks nothing.
typedef ZarnIUnknown* (*CreateFn)();
typedef resbuf* (*EntGetFn)(const ads_name, const resbuf*);
typedef int (*EntModFn)(const ads_name, const resbuf*);
typedef int (*NameFn)(const ads_name);
typedef int (*BodyFn)(const ads_name, AModeler::Body*);
typedef int (*DisplayFn)(const ads_name, int);

template <class Fn>
Fn exported(const ACHAR* name) {
    // A lookup that fails shows only as a null pointer, so a caller has to test the result or rely
    // on the name being there.
    return reinterpret_cast<Fn>(acrxGetServiceSymbolAddr(L"Zarn_Graphic4_Service", name));
}

// Counts the elements of a chain; a null chain has length 0.
int chainLength(const resbuf* rb) {
    int n = 0;
    for (; rb; rb = rb->rbnext) ++n;
    return n;
}

class Service : public GraphicModule {
protected:
    void SetUp() override {
        GraphicModule::SetUp();
        auto create = exported<CreateFn>(L"CreateInstance");
        ASSERT_NE(create, nullptr);
        ZarnIUnknown* object = create();
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->QueryInterface(IID_IVersion48, reinterpret_cast<void**>(&graphic)), S_OK);
        // The query gave the fixture a reference of its own, so the one from CreateInstance is let
        // go.
        object->Release();
    }
    void TearDown() override {
        // The pointer is null when the set-up failed or when a test has already released the
        // object.
        if (graphic) graphic->Release();
        graphic = nullptr;
        GraphicModule::TearDown();
    }
    // A part made by the service at x, emitted into the drawing; its name.
    bool emitted(const ACHAR* typeCode, int mode, double x, ads_name name) {
        // Three points one unit apart, all shifted by x, so that parts can be placed side by side.
        const ads_point o = {x, 0, 0}, xa = {x + 1, 0, 0}, p = {x, 1, 0};
        if (graphic->createPart(typeCode, o, xa, p, mode, 12, L"0") != 1) return false;
        // Six reals, added one by one to the group "mrv" of the part just created; they have to be
        // there before the geometry is built.
        for (double v : {0.0, 0.0, 0.0, 100.0, 50.0, 300.0})
            graphic->insertPartItem(kApp, L"mrv", 0, 1040, &v, 0, nullptr);
        if (graphic->buildPartGeometry() != 1) return false;
        graphic->emitPart();
        // When the service gives no name, or one of zeros, the last entity of the drawing is
        // taken, which is right only as long as nothing else is added after emitPart.
        if (graphic->getPartAdsName(name) != 0 || (name[0] == 0 && name[1] == 0)) acdbEntLast(name);
        return true;
    }
    static std::vector<std::wstring> infosOf(const ads_name name) {
        AcDbObjectId id;
        acdbGetObjectId(id, name);
        AcDbObject* obj = nullptr;
        // A failed open gives a list with one telling text instead of an empty one, so it cannot
        // be mistaken for a part without infos.
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) return {L"<not open>"};
        // The class is not checked, so the name must be that of a part.
        auto* part = static_cast<clZarnRootGraphic4*>(obj);
        // The texts are copied before the close, as the object must not be read after it.
        std::vector<std::wstring> texts(part->keyedData().infos.begin(), part->keyedData().infos.end());
        obj->close();
        return texts;
    }
    IVersion48* graphic = nullptr;
};

TEST_F(Service, EveryIdentifierOfTheChainAnswersTheObject) {
    for (const IID* iid : {&IID_IVersion41, &IID_IVersion42, &IID_IVersion43, &IID_IVersion44, &IID_IVersion45,
                           &IID_IVersion46, &IID_IVersion47, &IID_IVersion48}) {
        void* p = nullptr;
        ASSERT_EQ(graphic->QueryInterface(*iid, &p), S_OK);
        // All eight identifiers have to lead to the same pointer, so a caller of an older
        // interface works on the same object.
        EXPECT_EQ(p, static_cast<IVersion48*>(graphic));
        // Every query that succeeds adds a reference; without this release the object would
        // outlive the tear-down.
        graphic->Release();
    }
    EXPECT_EQ(graphic->getVersionString(), CString(L"Tarnwerk Graphic Module 2\tVer 2006, 8, 300\t01.08.2006  \t \t"));
    EXPECT_EQ(graphic->isAvailable(), 1);
}

TEST_F(Service, CreatePartByTheFirstThreeLettersAndAKnownMode) {
    const ads_point o = {0, 0, 0}, x = {1, 0, 0}, p = {0, 1, 0};
    struct Case {
        const ACHAR* code;
        int mode;
        int answer;
    };
    // PRCX passes because its first three letters are a known code, and PR fails for being too
    // short. XRC is a known code, so its two rows fail for the mode alone.
    for (const Case& c : {Case{L"PRCX", 1, 1}, Case{L"XRW", 1, 1}, Case{L"ABC", 1, 0}, Case{L"PR", 1, 0},
                          Case{L"XRC", 5, 0}, Case{L"XRC", 0, 0}}) {
        EXPECT_EQ(graphic->createPart(c.code, o, x, p, c.mode, 12, L"0"), c.answer) << hostNarrow(c.code);
        if (c.answer == 0) {
            // After a refusal there is nothing to build, which also shows that the part of an
            // earlier row is no longer held.
            EXPECT_EQ(graphic->buildPartGeometry(), 0) << "nothing held after " << hostNarrow(c.code);
            continue;
        }
        // The whole text is the type code (emitted unbuilt: the part itself).
        graphic->emitPart();
        ads_name name;
        if (graphic->getPartAdsName(name) != 0 || name[0] == 0) acdbEntLast(name);
        auto entgetx = exported<EntGetFn>(L"Custom_entgetx");
        // The application is named by a chain of one text, which stays the test's own and is
        // released after the call.
        resbuf* app = acutBuildList(RTSTR, kApp, 0);
        resbuf* chain = entgetx(name, app);
        acutRelRb(app);
        bool found = false;
        // The full text is looked for: PRCX must come back with its fourth letter, although only
        // three decide the type.
        for (resbuf* rb = chain; rb; rb = rb->rbnext)
            if (rb->restype == 1000 && std::wstring(rb->resval.rstring) == c.code) found = true;
        acutRelRb(chain);
        EXPECT_TRUE(found) << hostNarrow(c.code);
    }
}

TEST_F(Service, ReleasingTheServiceLetsGoOfAPartNotInTheDrawing) {
    // Under the leak checker a part left behind fails the run.
    const ads_point o = {0, 0, 0}, x = {1, 0, 0}, p = {0, 1, 0};
    ASSERT_EQ(graphic->createPart(L"XRC", o, x, p, 1, 12, L"0"), 1);
    for (double v : {0.0, 0.0, 0.0, 300.0, 300.0, 250.0})
        graphic->insertPartItem(kApp, L"mrv", 0, 1040, &v, 0, nullptr);
    ASSERT_EQ(graphic->buildPartGeometry(), 1);
    graphic->Release();
    // Keeps the tear-down from releasing the object a second time.
    graphic = nullptr;
    // Nothing of it went into the drawing.
    ads_name last;
    // The drawing must have no last entity, as the part was built but never emitted.
    EXPECT_NE(acdbEntLast(last), RTNORM);
}

TEST_F(Service, AnEmittedPartBelongsToTheDrawing) {
    ads_name first;
    ASSERT_TRUE(emitted(L"XRW", 1, 0, first));
    AcDbObjectId firstId;
    acdbGetObjectId(firstId, first);
    // Still held by id: the service opens it for each operation.
    graphic->setPartDisplayMode0();
    ads_name second;
    // The service now holds another part; the first must neither be erased nor lose its identity.
    ASSERT_TRUE(emitted(L"XRE", 1, 2000, second));
    EXPECT_FALSE(firstId.isErased());
    EXPECT_EQ(exported<NameFn>(L"IsZARNObject")(first), 1);
    AcDbObject* obj = nullptr;
    // Opening for write fails while anyone else has the object open, so this also shows that the
    // service closed it after its operation.
    ASSERT_EQ(acdbOpenAcDbObject(obj, firstId, AcDb::kForWrite), Acad::eOk);
    // The mode set before the second part was made is still on the first one.
    EXPECT_EQ(static_cast<clZarnRootGraphic4*>(obj)->getDisplayMode(), 0);
    obj->close();
}

TEST_F(Service, InfosExPutsItsTextsFirstAndTakesTextSeven) {
    ads_name name;
    ASSERT_TRUE(emitted(L"XRW", 1, 0, name));
    // The two old texts are added in this order and must keep it behind the block set below.
    graphic->insertPartItem(kApp, L"Infos", 0, 1000, nullptr, 0, L"old 1");
    graphic->insertPartItem(kApp, L"Infos", 0, 1000, nullptr, 0, L"old 2");
    // A number or a point without its value is refused.
    EXPECT_EQ(graphic->insertPartItem(kApp, L"mrv", 0, 1040, nullptr, 0, nullptr), RTERROR);
    EXPECT_EQ(graphic->insertPartItem(kApp, L"geo", 0, 1011, nullptr, 0, nullptr), RTERROR);
    zarnInfoBlock block = {};
    // Texts are numbered from one, so block[6] is "text 7", the one the separate argument
    // replaces.
    for (int i = 0; i < 18; ++i) std::swprintf(block[i], 256, L"text %d", i + 1);
    // A text filling its 256 characters without a terminator is cut there.
    for (int i = 0; i < 256; ++i) block[17][i] = L'x';
    graphic->setPartInfosEx(&block, L"seventh");
    const std::vector<std::wstring> infos = infosOf(name);
    // The 18 texts of the block and the two old ones: old texts are pushed back to places 18 and
    // 19, not overwritten.
    ASSERT_EQ(infos.size(), 20u);
    EXPECT_EQ(infos[0], L"text 1");
    EXPECT_EQ(infos[6], L"seventh");
    EXPECT_EQ(infos[17], std::wstring(256, L'x'));
    EXPECT_EQ(infos[18], L"old 1");
}

TEST_F(Service, PartDataChainsGoOutAndComeBack) {
    auto entgetx = exported<EntGetFn>(L"Custom_entgetx");
    auto entmod = exported<EntModFn>(L"Custom_entmod");
    ASSERT_TRUE(entgetx && entmod);
    // A new part with the type code XXX: the marker, ten empty groups and "mrv".
    clZarnRootGraphic4* fresh = newPart();
    // Only the type code is set, so the chain shows the frame that every part has even with empty
    // lists.
    fresh->setTypeCode(L"XXX");
    AcDbObjectId freshId;
    appendToModelSpace(fresh, freshId);
    ads_name freshName;
    acdbGetAdsName(freshName, freshId);
    resbuf* app = acutBuildList(RTSTR, kApp, 0);
    resbuf* chain = entgetx(freshName, app);
    // The length without any list values; the emptied target further down must come back to the
    // same 35.
    EXPECT_EQ(chainLength(chain), 35);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->restype, -3);
    EXPECT_STREQ(chain->resval.rstring, kApp) << "the marker names the application";
    acutRelRb(chain);

    ads_name source, target;
    ASSERT_TRUE(emitted(L"XRW", 1, 0, source));
    // These texts exist only on the source, so they can appear on the target only through the
    // copy.
    graphic->insertPartItem(kApp, L"Besch", 0, 1000, nullptr, 0, L"1F");
    graphic->insertPartItem(kApp, L"Besch", 0, 1000, nullptr, 0, L"T1");
    ASSERT_TRUE(emitted(L"XRE", 1, 2000, target));
    chain = entgetx(source, app);
    ASSERT_NE(chain, nullptr);
    // The chain goes in just as it came out of Custom_entgetx, with no change between; the test
    // still owns it afterwards.
    EXPECT_EQ(entmod(target, chain), RTNORM);
    resbuf* back = entgetx(target, app);
    // Everything came over, the type code included.
    std::vector<std::wstring> a, b;
    // Only the texts are collected, in chain order. Numbers and points are covered just by the
    // total length compared below.
    for (resbuf* rb = chain; rb; rb = rb->rbnext) if (rb->restype == 1000) a.push_back(rb->resval.rstring);
    for (resbuf* rb = back; rb; rb = rb->rbnext) if (rb->restype == 1000) b.push_back(rb->resval.rstring);
    EXPECT_EQ(a, b);
    EXPECT_EQ(chainLength(chain), chainLength(back));
    acutRelRb(back);
    acutRelRb(chain);

    // One element empties the lists; the type code stays.
    resbuf* one = acutBuildList(RTSTR, kApp, 0);
    // The chain holds the application name and nothing else, which is a valid request to clear and
    // not an error.
    EXPECT_EQ(entmod(target, one), RTNORM);
    acutRelRb(one);
    back = entgetx(target, app);
    EXPECT_EQ(chainLength(back), 35);
    acutRelRb(back);

    // A number or a point that is not finite refuses the whole chain: nothing changes.
    chain = entgetx(source, app);
    const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (int code : {1040, 1011})
        for (double value : bad) {
            // Stops at the element before the last one, so the chain must have at least two
            // elements.
            resbuf* tail = chain;
            while (tail->rbnext->rbnext) tail = tail->rbnext;
            resbuf* last = tail->rbnext;  // the closer, which stays last
            resbuf* number = acutNewRb(code);
            if (code == 1040) {
                number->resval.rreal = value;
            } else {
                // Only y is bad and the other two are 0, so a check of the first coordinate alone
                // would let the point through.
                number->resval.rpoint[0] = number->resval.rpoint[2] = 0.0;
                number->resval.rpoint[1] = value;
            }
            // The bad element is put just before the closer: everything ahead of it is good data,
            // which must not be applied before the refusal.
            tail->rbnext = number;
            number->rbnext = last;
            resbuf* before = entgetx(target, app);
            // A value that is not finite is answered with 0, while a null chain below is answered
            // with RTERROR.
            EXPECT_EQ(entmod(target, chain), 0) << code << " " << value;
            resbuf* after = entgetx(target, app);
            EXPECT_EQ(chainLength(after), chainLength(before)) << code << " " << value;
            acutRelRb(before);
            acutRelRb(after);
            // Takes the bad element out again, so that the next round starts from the good chain.
            tail->rbnext = last;
            // Without this cut, releasing the element would also release the closer, which the
            // chain still uses.
            number->rbnext = nullptr;
            acutRelRb(number);
        }
    acutRelRb(chain);

    // Refusals: no chain, no application, an application of any length.
    EXPECT_EQ(entmod(target, nullptr), RTERROR);
    EXPECT_EQ(entgetx(target, nullptr), nullptr);
    // A name of 5000 characters must be refused with a null chain and not copied into a buffer of
    // fixed size.
    resbuf* longApp = acutBuildList(RTSTR, std::wstring(5000, L'Q').c_str(), 0);
    EXPECT_EQ(entgetx(target, longApp), nullptr);
    acutRelRb(longApp);
    acutRelRb(app);
}

TEST_F(Service, BodyAndDisplayOfAPart) {
    clZarnRootGraphic4* part = newPart();
    part->setTypeCode(L"XRC");
    // The part has no representation left, yet asking for its body succeeds and gives an empty
    // one; only the null body is answered with 0.
    part->clearRepresentation();
    AcDbObjectId id;
    appendToModelSpace(part, id);
    ads_name name;
    acdbGetAdsName(name, id);
    auto getbody = exported<BodyFn>(L"Getbody");
    AModeler::Body body;
    EXPECT_EQ(getbody(name, &body), 1);
    EXPECT_TRUE(body.isEmpty());
    EXPECT_EQ(getbody(name, nullptr), 0);

    auto convert = exported<DisplayFn>(L"ConvertDisplay");
    EXPECT_EQ(convert(name, 2), RTNORM);  // the part's own mode: nothing to rebuild
    // Not a part: 0.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId lineId;
    appendToModelSpace(line, lineId);
    ads_name lineName;
    acdbGetAdsName(lineName, lineId);
    // A plain line has a valid name, so these three answers come from the check of the class and
    // not from a failed lookup.
    EXPECT_EQ(convert(lineName, 1), 0);
    EXPECT_EQ(exported<NameFn>(L"IsZARNObject")(lineName), 0);
    EXPECT_FALSE(graphic->isPartEntity(lineName));
}

TEST_F(Service, ExplodeToSolidsDropsTrianglesWithAShortEdge) {
    struct Case {
        double size;
        int bad, solids;
    };
    // One square is split into two triangles. With sides of 0.05 both are dropped and reported,
    // with sides of 10 both become solids.
    for (const Case& c : {Case{0.05, 2, 0}, Case{10.0, 0, 2}}) {
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(L"XTT");
        PFaceList list;
        // The index is read as three bits for x, y and z: point 5 has 5 % 2 = 1, (5 / 2) % 2 = 0
        // and 5 / 4 = 1, which is (size, 0, size).
        for (int i = 0; i < 8; ++i) list.point(c.size * (i % 2), c.size * ((i / 2) % 2), c.size * (i / 4));
        // Corners 1, 2, 4, 3 go round the bottom square; in the order 1, 2, 3, 4 its outline would
        // cross itself. The upper four points belong to no face.
        list.text().face({1, 2, 4, 3}).text();
        part->pfaceMember().CreateShell(list.get());
        part->usePFaceRepresentation();
        AcDbObjectId id;
        appendToModelSpace(part, id);
        ads_name name;
        acdbGetAdsName(name, id);
        // Cleared in each round, so that the counts below belong to this call alone.
        clearTranscript();
        graphic->explodeToSolids(name);
        EXPECT_EQ(countInTranscript(L"\n Bad"), c.bad) << c.size;
        EXPECT_EQ(countInTranscript(L"vtxArr2"), c.solids) << c.size;
        ads_name last;
        acdbEntLast(last);
        AcDbObjectId lastId;
        acdbGetObjectId(lastId, last);
        // With no solids the part itself is still the last entity, so the class tells whether
        // anything was added.
        EXPECT_EQ(lastId.objectClass() == AcDbSolid::desc(), c.solids > 0) << c.size;
    }
}

TEST_F(Service, OutsideModuleMakesEveryTypeAndCopiesPartData) {
    ASSERT_TRUE(loadModule(L"zrn_graphicclient"));
    ASSERT_EQ(runCommand(L"ZRNPARTS"), RTNORM);
    EXPECT_NE(transcript().find(L"11 of 11 parts are in the drawing: 6 part entities and 5 polyface meshes"), std::wstring::npos) << hostNarrow(transcript());
    ASSERT_EQ(runCommand(L"ZRNPARTDATA", {L"L"}), RTNORM);
    // XRY is the type of the last part made, which the answer L picked.
    EXPECT_NE(transcript().find(L"(1000 \"XRY\")"), std::wstring::npos) << hostNarrow(transcript());
    clearTranscript();
    ASSERT_EQ(runCommand(L"ZRNPARTLIST"), RTNORM);
    // The code is looked for with a blank on each side, so that it matches as a word of its own in
    // the list.
    for (const wchar_t* code : {L"PRC", L"PRE", L"PRW", L"PRX", L"PRY", L"XTT", L"XRC", L"XRE", L"XRW", L"XRX", L"XRY"})
        EXPECT_NE(transcript().find(std::wstring(L" ") + code + L" "), std::wstring::npos) << hostNarrow(code);
    // The first part entity's data (XTT) onto the last part (XRY), by handle.
    auto isPart = exported<NameFn>(L"IsZARNObject");
    ads_name name, next, firstPart = {0, 0}, lastPart = {0, 0};
    // The walk starts with a null name. The next name is fetched into a second variable and then
    // copied over, since the name given and the result must not share storage.
    for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, next), name[0] = next[0],
             name[1] = next[1]) {
        if (isPart(name) != 1) continue;
        // Set once, at the first part met, whereas the last part is overwritten at each one.
        // Entities that are not parts are skipped.
        if (firstPart[0] == 0) firstPart[0] = name[0], firstPart[1] = name[1];
        lastPart[0] = name[0];
        lastPart[1] = name[1];
    }
    // The command takes its answers as text, so an entity is named by its handle in hexadecimal
    // digits.
    auto handle = [](const ads_name n) {
        AcDbObjectId id;
        acdbGetObjectId(id, n);
        ACHAR hex[20];
        id.handle().getIntoAsciiBuffer(hex, 20);
        return std::wstring(hex);
    };
    ASSERT_EQ(runCommand(L"ZRNPARTCOPY", {handle(firstPart), handle(lastPart)}), RTNORM);
    EXPECT_NE(transcript().find(L"is now on"), std::wstring::npos) << hostNarrow(transcript());
    resbuf* app = acutBuildList(RTSTR, kApp, 0);
    resbuf* chain = exported<EntGetFn>(L"Custom_entgetx")(lastPart, app);
    acutRelRb(app);
    bool xtt = false;
    // The type code is the element right after the text "mrv", so the walk ends one element early
    // to keep rbnext valid.
    for (resbuf* rb = chain; rb && rb->rbnext; rb = rb->rbnext)
        if (rb->restype == 1000 && std::wstring(rb->resval.rstring) == L"mrv")
            xtt = std::wstring(rb->rbnext->resval.rstring) == L"XTT";
    acutRelRb(chain);
    EXPECT_TRUE(xtt);
    // The client module is unloaded within the test, so the tests after it do not find it loaded.
    ASSERT_TRUE(unloadModule(L"zrn_graphicclient"));
}

}  // namespace
