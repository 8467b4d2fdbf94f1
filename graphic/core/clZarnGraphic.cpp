/*
 * Makes parts, holds the latest one and carries out clients' operations on it or on parts named by
 * entity name. The held part starts as a pointer owned here; emitPart exchanges it for an id once
 * the drawing has taken the part in, and Held hides that difference from the methods that work on
 * it. The editing methods that take an entity name open that entity for the one call and leave the
 * held part alone. The layer name and the 2D display switch go to module-wide settings instead of
 * a part.
 */
#include "graphic/core/clZarnGraphic.h"

#include <cwchar>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbline.h"
#include "db/dbxdata.h"
#include "ed/selset.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/recess/recessUpdate.h"
#include "graphic/core/zarnGraphicEntities.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "graphic/parts/zarnPartClasses.h"
#include "ut/acutprint.h"

namespace {

// The base constructor gets this table with a count taken by sizeof, so an added id is counted
// without further change.
const IID* const kGraphicChain[] = {&IID_IVersion41, &IID_IVersion42, &IID_IVersion43, &IID_IVersion44,
                                    &IID_IVersion45, &IID_IVersion46, &IID_IVersion47, &IID_IVersion48};

// The type codes createPart knows, in the order it compares them.
const ACHAR* const kCreateOrder[] = {L"XRX", L"XRW", L"XRY", L"XRC", L"XRE", L"XTT",
                                     L"PRX", L"PRC", L"PRY", L"PRW", L"PRE"};

// Compares three characters, case included, so L"XRX12" makes the same part as L"XRX". The result
// is null for a null or unknown code, for a class not registered with the runtime, and for an
// object that is not a part.
clZarnRootGraphic4* newPartOf(const ACHAR* typeCode) {
    if (typeCode == nullptr) return nullptr;
    for (const ACHAR* code : kCreateOrder) {
        if (std::wcsncmp(typeCode, code, 3) != 0) continue;
        AcRxClass* cls = acrxFindClass(zarnPartClassOf(code));
        return cls ? clZarnRootGraphic4::cast(cls->create()) : nullptr;
    }
    return nullptr;
}

}  // namespace

// The held part for one operation.
class clZarnGraphic::Held {
public:
    // The pointer wins over the id. With neither, or when the open fails, the object stays empty,
    // so users must test it before calling through it.
    explicit Held(clZarnGraphic& service) {
        if (service.m_part != nullptr) {
            m_part = service.m_part;
        } else if (!service.m_partId.isNull()) {
            AcDbObject* obj = nullptr;
            if (acdbOpenAcDbObject(obj, service.m_partId, AcDb::kForWrite) == Acad::eOk) {
                m_part = clZarnRootGraphic4::cast(obj);
                // An object of another class is closed at once, because the destructor closes only
                // what m_opened marks.
                if (m_part == nullptr) obj->close();
                else m_opened = true;
            }
        }
    }
    ~Held() {
        if (m_opened) m_part->close();
    }
    // A copy would close the same part a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    clZarnRootGraphic4* operator->() const { return m_part; }
    explicit operator bool() const { return m_part != nullptr; }

private:
    clZarnRootGraphic4* m_part = nullptr;
    bool m_opened = false;
};

clZarnGraphic::clZarnGraphic()
    : ZarnServiceObject<IVersion48>(kGraphicChain, sizeof(kGraphicChain) / sizeof(kGraphicChain[0]),
                                    ZARN_GRAPHIC_VERSION_TEXT) {}

// A part the drawing holds is left alone; one made here and never handed to a
// drawing has no other owner and would be lost, so it goes with the object.
clZarnGraphic::~clZarnGraphic() { letGoOfHeldPart(); }

void clZarnGraphic::letGoOfHeldPart() {
    // A part the drawing holds belongs to it; only one made here goes.
    if (m_part != nullptr && m_part->objectId().isNull()) delete m_part;
    m_part = nullptr;
    m_partId = AcDbObjectId();
}

int clZarnGraphic::createPart(const ACHAR* typeCode, const ads_point origin, const ads_point xAxisPoint,
                              const ads_point planePoint, int mode, int segmentCount, const ACHAR* layerName) {
    // The former part goes before the type code is examined, so a call that fails leaves the
    // object holding nothing.
    letGoOfHeldPart();
    clZarnRootGraphic4* part = newPartOf(typeCode);
    if (part == nullptr) return 0;
    // 1000 is the xdata group code of a string, so the value travels in the text argument and the
    // number pointer is null.
    part->insertDataItem(kZarnKeyedApp, zarnKeys::kMrv, 1, 1000, nullptr, 0, typeCode);
    part->setFramePoints(origin, xAxisPoint, planePoint);
    switch (mode) {
    case 1: part->useBodyRepresentation(); break;
    case 2: part->usePFaceRepresentation(); break;
    case 3: part->useDeferredPFace(); break;
    case 4: part->clearRepresentation(); break;
    // The new part is not yet in m_part, so nothing else would delete it.
    default:
        delete part;
        return 0;
    }
    part->setSegmentCount(static_cast<Adesk::Int16>(segmentCount));
    setGlobalLayer(layerName ? layerName : L"");
    m_part = part;
    return 1;
}

int clZarnGraphic::insertPartItem(const ACHAR* app, const ACHAR* key, int index, short code,
                                  const double* values, short unused, const ACHAR* text) {
    Held part(*this);
    if (!part) return 0;
    return part->insertDataItem(app, key, index, code, values, unused, text);
}

// Answers 0 on every path; whether the drawing took the part shows in getPartAdsName. A part that
// got no id stays owned here, and a later call emits it again.
int clZarnGraphic::emitPart() {
    if (m_part == nullptr) return 0;  // an emitted part is in the drawing already
    m_part->emitPolyFaceMesh();
    // From here on the drawing owns a part it took in; the object keeps its id.
    if (!m_part->objectId().isNull()) {
        m_partId = m_part->objectId();
        m_part = nullptr;
    }
    return 0;
}

int clZarnGraphic::buildPartGeometry() {
    Held part(*this);
    return part ? part->buildGeometry() : 0;
}

// Slot 6 of the block is ignored: item 7 gets text7 instead, uncut even beyond 256 characters. The
// other seventeen slots go to the item one above their index, so slot 0 becomes item 1.
void clZarnGraphic::setPartInfosEx(const zarnInfoBlock* infos, const ACHAR* text7) {
    Held part(*this);
    if (!part || infos == nullptr) return;
    for (int i = 0; i < 18; ++i) {
        // Each text is cut at its 256 characters, terminated or not.
        const std::wstring text = i == 6 ? std::wstring(text7 ? text7 : L"")
                                         : std::wstring((*infos)[i], wcsnlen((*infos)[i], 256));
        part->insertDataItem(kZarnKeyedApp, zarnKeys::kInfos, i + 1, 1000, nullptr, 0, text.c_str());
    }
}

void clZarnGraphic::setPartInfos(const zarnInfoBlock* infos) {
    Held part(*this);
    if (!part || infos == nullptr) return;
    for (int i = 0; i < 18; ++i) {
        // wcsnlen stops at 256, so a slot filled without a terminator is not read past its end.
        const std::wstring text((*infos)[i], wcsnlen((*infos)[i], 256));
        part->insertDataItem(kZarnKeyedApp, zarnKeys::kInfos, i + 1, 1000, nullptr, 0, text.c_str());
    }
}

void clZarnGraphic::setPartDisplayMode1() {
    Held part(*this);
    if (part) part->setDisplayMode(1);
}

void clZarnGraphic::setPartDisplayMode0() {
    Held part(*this);
    if (part) part->setDisplayMode(0);
}

void clZarnGraphic::setLayerName(const ACHAR* layer) { setGlobalLayer(layer ? layer : L""); }

int clZarnGraphic::getPartBody(const ads_name entity, AModeler::Body* body) { return Getbody(entity, body); }

void clZarnGraphic::setDisplay2dSwitch(short value) { setGlobalDisplay2d(value); }

// Appends to the caller's array without clearing it, so earlier texts stay in front.
int clZarnGraphic::listPartPoints(const ads_name entity, CStringArray& texts) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return opened.status();
    if (clZarnRootGraphic4* part = opened.part()) {
        for (const AcGePoint3d* p : {&part->origin(), &part->xAxisPoint(), &part->planePoint()}) {
            CString text;
            text.Format(L"%lf %lf %lf", p->x, p->y, p->z);
            texts.Add(text);
        }
        for (int i = 1; i <= 3 && i < texts.GetSize(); ++i) acutPrintf(L"\n\n %s", texts[i].GetString());
    }
    return opened.close();
}

// Being of the part class is not enough: a part without its type code item does not count.
bool clZarnGraphic::isPartObject(AcDbObject* object) {
    clZarnRootGraphic4* part = clZarnRootGraphic4::cast(object);
    return part != nullptr && part->hasTypeCodeItem();
}

void clZarnGraphic::ignorePart(AcDbObject*, int) {}

// The dot appears for every entity that could be opened, whether or not it was rebuilt; a failed
// open prints nothing.
void clZarnGraphic::rebuildPart(const ads_name entity, int) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return;
    if (opened.part() && isPartObject(opened.part())) opened.part()->rebuildAndEmit();
    opened.close();
    acutPrintf(L".");
}

int clZarnGraphic::isAvailable() { return 1; }

// The 1 says that a part was found and the transformation was asked for.
int clZarnGraphic::transformPart(const ads_name entity, const AcGeMatrix3d& xform) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.part() == nullptr) return 0;
    opened.part()->transformBy(xform);
    return 1;
}

bool clZarnGraphic::isPartEntity(const ads_name entity) { return IsZARNObject(entity) == 1; }

// The id is null until emitPart has run. The local name starts as zeros and is copied out even on
// failure, so the caller never keeps an old name; check the status, where 0 is eOk.
int clZarnGraphic::getPartAdsName(ads_name entity) {
    if (entity == nullptr) return Acad::eNullObjectPointer;
    ads_name name = {0, 0};
    const Acad::ErrorStatus es = acdbGetAdsName(name, m_partId);
    entity[0] = name[0];
    entity[1] = name[1];
    return es;
}

int clZarnGraphic::deletePartKey(const ACHAR* app, const ACHAR* key) {
    Held part(*this);
    return part ? part->deleteKey(app, key) : 0;
}

// An entity that opens but is no part is left unchanged, and the result is then that of closing
// it.
int clZarnGraphic::updatePartAnnotations(const ads_name entity, int mode) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return opened.status();
    if (opened.part()) updateAnnotations(opened.part(), mode);
    return opened.close();
}

// Only stores the points. Unlike setPartSecondFramePoints it builds nothing, so buildPartGeometry
// has to follow for the geometry to be rebuilt.
void clZarnGraphic::setHeldSecondFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                             const ads_point planePoint) {
    Held part(*this);
    if (part) part->setSecondFramePoints(origin, xAxisPoint, planePoint);
}

int clZarnGraphic::setPartFramePoints(const ads_name entity, const ads_point origin, const ads_point xAxisPoint,
                                      const ads_point planePoint) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return opened.status();
    // The type code item is required here, while setPartSecondFramePoints accepts any part.
    if (opened.part() && isPartObject(opened.part())) {
        opened.part()->setFramePoints(origin, xAxisPoint, planePoint);
        opened.part()->buildGeometry();
    }
    return opened.close();
}

int clZarnGraphic::setPartSecondFramePoints(const ads_name entity, const ads_point origin,
                                            const ads_point xAxisPoint, const ads_point planePoint) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return opened.status();
    if (opened.part()) {
        opened.part()->setSecondFramePoints(origin, xAxisPoint, planePoint);
        opened.part()->buildGeometry();
    }
    return opened.close();
}

void clZarnGraphic::explodeToSolids(const ads_name entity) {
    // The polyface's vertices as they are now, read while the part is open.
    std::vector<AcGePoint3d> points;
    {
        // The inner scope ends the use of the part before the drawing space is opened for write
        // below.
        OpenedPart opened(entity, AcDb::kForWrite);
        clZarnRootGraphic4* part = opened.part();
        if (part == nullptr) return;
        const ZarnPFace4& pface = part->pfaceMember();
        for (int i = 0; i < pface.numVertices(); ++i) points.push_back(pface.getVertexAt(i));
        part->displayBody();  // asked for as the part's own callers do; not used further
    }
    const int n = static_cast<int>(points.size()) / 2;
    if (n == 0) return;
    struct Triangle {
        AcGePoint3d p[3];
    };
    std::vector<Triangle> kept;
    int vertexNumber = 0;
    // Only groups of four that lie wholly in the first half of the vertices are used. With 16
    // vertices n is 8, so i takes 0 and 4 and gives four triangles; with fewer than 8 vertices the
    // loop does not run.
    for (int i = 0; i + 3 < static_cast<int>(points.size()) && i < n - 3; i += 4) {
        // The two triangles share the edge from the second to the third point, so the four points
        // are taken as a zigzag and not as a loop around the outline.
        const Triangle pair[2] = {{{points[i], points[i + 1], points[i + 2]}},
                                  {{points[i + 1], points[i + 2], points[i + 3]}}};
        for (const Triangle& t : pair) {
            bool bad = false;
            for (int k = 0; k < 3; ++k) {
                acutPrintf(L"\n vtxArr1 = %d %lf %lf %lf", vertexNumber++, t.p[k].x, t.p[k].y, t.p[k].z);
                // Measures each side, the last one back to the first corner. Sides of 5, 5 and
                // 0.05 drop the triangle; a narrow one whose sides all reach 0.1 stays.
                if (t.p[k].distanceTo(t.p[(k + 1) % 3]) < 0.1) bad = true;
            }
            if (bad) acutPrintf(L"\n Bad");
            else kept.push_back(t);
        }
    }
    acutPrintf(L"\n\n\n");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    int number = 0;
    for (const Triangle& t : kept) {
        acutPrintf(L"\n vtxArr2 = %d %lf %lf %lf", number++, t.p[0].x, t.p[0].y, t.p[0].z);
        AcDbBlockTableRecord* space = nullptr;
        // The space is opened and closed again for each triangle. A failure ends the run, and the
        // solids added before it remain in the drawing.
        if (db == nullptr || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
            acutPrintf(L"\n\n\n11111");
            return;
        }
        if (space == nullptr) {
            acutPrintf(L"\n\n\n12222");
            return;
        }
        auto* solid = new AcDbSolid(t.p[0], t.p[1], t.p[2]);
        // A solid that was not appended still belongs to this code and is deleted; an appended one
        // belongs to the database and is only closed.
        if (space->appendAcDbEntity(solid) != Acad::eOk) {
            delete solid;
            space->close();
            acutPrintf(L"\n\n\n333333");
            return;
        }
        space->close();
        solid->close();
    }
}

// Success is the result of freeing the set, RTNORM and not 0, while a failed open returns an
// Acad::ErrorStatus. An empty drawing gives RTERROR, because the selection finds nothing.
int clZarnGraphic::rebuildAllParts() {
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, set) != RTNORM) return RTERROR;
    Adesk::Int32 length = 0;
    int rc = acedSSLength(set, &length);
    if (rc != RTNORM) {
        acedSSFree(set);
        return rc;
    }
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name name;
        acedSSName(set, i, name);
        OpenedPart opened(name, AcDb::kForWrite);
        if (opened.status() != Acad::eOk) {
            // The host allows only a limited number of open selection sets, so each way out after
            // the selection frees this one. Parts before the failing entity are already rebuilt.
            acedSSFree(set);
            return opened.status();
        }
        if (opened.part()) opened.part()->buildGeometry();
    }
    return acedSSFree(set);
}

// Sets the flag only; no geometry is built here.
int clZarnGraphic::setPartUpdateFlag(const ads_name entity, short flag) {
    OpenedPart opened(entity, AcDb::kForWrite);
    if (opened.status() != Acad::eOk) return opened.status();
    if (opened.part()) opened.part()->setUpdateFlag(flag);
    return opened.close();
}
