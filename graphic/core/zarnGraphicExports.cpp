// The graphic module's exported functions: the service object's factory and
// the five part functions, under their plain names. They stand in the module
// itself (not the core library), so that the module exports them.
#include <cmath>
#include <string>

#include "db/db.h"
#include "db/dbtrans.h"
#include "db/dbxdata.h"
#include "graphic/core/clZarnGraphic.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnGraphicEntities.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "graphic/core/zarnResbufChain.h"
#include "modeler/ambody.h"
#include "ut/acutprint.h"

namespace {

// The keys in the order the part-data chains carry them.
const ACHAR* const kChainKeys[] = {zarnKeys::kGeo,   zarnKeys::kMyPoints, zarnKeys::kGrip,
                                   zarnKeys::kProf,  zarnKeys::kBesch,    zarnKeys::kMrv,
                                   zarnKeys::kInfos, zarnKeys::kBeschP,   zarnKeys::kBeschT,
                                   zarnKeys::kInsertPoints, zarnKeys::kInfoVals1};
// What Custom_entmod empties first: every key but the type code.
const ACHAR* const kEmptiedKeys[] = {zarnKeys::kMrv,   zarnKeys::kGeo,      zarnKeys::kInfos,
                                     zarnKeys::kBesch, zarnKeys::kGrip,     zarnKeys::kMyPoints,
                                     zarnKeys::kProf,  zarnKeys::kBeschP,   zarnKeys::kBeschT,
                                     zarnKeys::kInsertPoints, zarnKeys::kInfoVals1};

constexpr short kGroupMarker = 1002;
constexpr short kTextItem = 1000;
constexpr short kRealItem = 1040;
constexpr short kPointItem = 1011;

}  // namespace

ACRX_EXPORT_C ZarnIUnknown* CreateInstance() {
    // Every new service object starts the module's drawing values afresh.
    setGlobalLayer(L"0");
    setGlobalDisplay2d(2);
    return zarnCreateInstance<clZarnGraphic>();
}

int Getbody(const ads_name entity, AModeler::Body* body) {
    if (body == nullptr) return 0;
    OpenedPart opened(entity, AcDb::kForRead);
    clZarnRootGraphic4* part = opened.part();
    if (part == nullptr) return 0;
    if (part->bodyFlag() >= 1) *body = const_cast<clMrvZarnBody4&>(part->bodyMember()).body();
    else if (part->bodyFlag() <= -1) *body = part->pfaceMember().convexHullBody();
    return 1;
}

int IsZARNObject(const ads_name entity) {
    OpenedPart opened(entity, AcDb::kForRead);
    return opened.part() != nullptr ? 1 : 0;
}

int ConvertDisplay(const ads_name entity, int mode) {
    setGlobalDisplay2d(static_cast<Adesk::Int16>(mode));
    AcDbObjectId id;
    if (entity == nullptr || acdbGetObjectId(id, entity) != Acad::eOk) return 0;
    acdbTransactionManager->startTransaction();
    AcDbObject* obj = nullptr;
    clZarnRootGraphic4* part = nullptr;
    if (acdbTransactionManager->getObject(obj, id, AcDb::kForWrite) == Acad::eOk)
        part = clZarnRootGraphic4::cast(obj);
    if (part == nullptr) {
        acdbTransactionManager->abortTransaction();
        return 0;
    }
    if (part->getDisplayMode() != mode) {
        part->setDisplayMode(static_cast<Adesk::Int16>(mode));
        part->buildGeometry();
    }
    acdbTransactionManager->endTransaction();
    return RTNORM;
}

resbuf* Custom_entgetx(const ads_name entity, const resbuf* appBuffer) {
    const ACHAR* app = (appBuffer != nullptr && acutRbKind(appBuffer->restype) == RbKind::Text)
                           ? appBuffer->resval.rstring : nullptr;
    OpenedPart opened(entity, AcDb::kForRead);
    if (opened.object() == nullptr) {
        acutPrintf(L"\n Custom_entgetx 0 1= %s", app ? app : L"");
        return nullptr;
    }
    clZarnRootGraphic4* part = opened.part();
    if (part == nullptr || app == nullptr) return nullptr;
    // Names of any length are compared whole: a long one is simply not the part's.
    if (part->getDataItem(app, L"", -1, nullptr, nullptr, nullptr, nullptr) != RTNORM) return nullptr;

    zarnResbufChain chain;
    // The extended-data marker names the application it holds the data of.
    if (!chain.addText(-3, app)) return nullptr;
    for (const ACHAR* key : kChainKeys) {
        if (!chain.addText(kGroupMarker, L"{") || !chain.addText(kTextItem, key)) return nullptr;
        for (int i = 1;; ++i) {
            short code = 0;
            double* value = nullptr;
            ACHAR* text = nullptr;
            if (part->getDataItem(app, key, i, &code, &value, nullptr, &text) != RTNORM) break;
            if (code == kTextItem) {
                if (!chain.addText(kTextItem, text)) return nullptr;
            } else if (code == kRealItem || code == kPointItem) {
                resbuf* rb = chain.add(code);
                if (rb == nullptr) return nullptr;
                if (code == kRealItem) rb->resval.rreal = value ? *value : 0.0;
                else for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = value ? value[k] : 0.0;
            }
        }
        if (!chain.addText(kGroupMarker, L"}")) return nullptr;
    }
    return chain.release();
}

namespace {
// Whether every number and point of the chain is finite: a NaN or an
// infinity would be saved as a "nan" line that reads back as 0.
bool numbersAreFinite(const resbuf* chain) {
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == kRealItem && !std::isfinite(rb->resval.rreal)) return false;
        if (rb->restype == kPointItem)
            for (double v : rb->resval.rpoint)
                if (!std::isfinite(v)) return false;
    }
    return true;
}
}  // namespace

int Custom_entmod(const ads_name entity, const resbuf* chain) {
    if (chain == nullptr) return RTERROR;
    if (!numbersAreFinite(chain)) return 0;
    OpenedPart opened(entity, AcDb::kForWrite);
    clZarnRootGraphic4* part = opened.part();
    if (part == nullptr) return 0;
    for (const ACHAR* key : kEmptiedKeys) part->deleteKey(kZarnKeyedApp, key);
    if (chain->rbnext == nullptr) return RTNORM;

    bool inGroup = false;
    std::wstring key;
    // The last element is not read: a chain from Custom_entgetx ends with a
    // group closer.
    for (const resbuf* rb = chain; rb->rbnext != nullptr; rb = rb->rbnext) {
        const short code = static_cast<short>(rb->restype);
        if (code == kGroupMarker) {
            inGroup = !inGroup;
            key.clear();
            continue;
        }
        if (!inGroup) continue;
        const bool text = acutRbKind(code) == RbKind::Text;
        if (key.empty()) {
            if (code == kTextItem && rb->resval.rstring && *rb->resval.rstring) key = rb->resval.rstring;
            continue;
        }
        if (code == kTextItem) {
            part->insertDataItem(kZarnKeyedApp, key.c_str(), 0, code, nullptr, 0, text ? rb->resval.rstring : L"");
        } else if (code == kRealItem) {
            part->insertDataItem(kZarnKeyedApp, key.c_str(), 0, code, &rb->resval.rreal, 0, nullptr);
        } else if (code == kPointItem) {
            part->insertDataItem(kZarnKeyedApp, key.c_str(), 0, code, rb->resval.rpoint, 0, nullptr);
        }
    }
    return RTNORM;
}
