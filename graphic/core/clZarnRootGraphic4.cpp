// clZarnRootGraphic4: construction, destruction and the accessors of the
// part's parameters, frames and representation.
#include "graphic/core/clZarnRootGraphic4.h"

#include <utility>

#include "graphic/core/clUnit.h"
#include "graphic/core/zarnPrefLookup.h"

namespace {

// getStringParam answers this module-wide text; the next call replaces it.
std::wstring g_stringParamResult;

}  // namespace

clZarnRootGraphic4::clZarnRootGraphic4() {
    // Every part made, also by the host reading, copying or undoing, refreshes
    // the module's layer name, 2D switch and flags from the preferences.
    readGraphicPrefs();
    readExtraPrefs();
    // The default frame is three points, not an origin with two directions: with the plane point
    // at (0, 1, 0) it lies in the world XY plane, and the same axes at origin (5, 0, 0) need (6,
    // 0, 0) and (5, 1, 0).
    m_origin.set(0, 0, 0);
    m_xAxisPoint.set(1, 0, 0);
    m_planePoint.set(0, 1, 0);
    m_secondOrigin.set(0, 0, 0);
    m_secondXAxisPoint.set(1, 0, 0);
    m_secondPlanePoint.set(0, 1, 0);
    // The polyface keeps working on this part's own buffer; m_shell is declared before m_pface, so
    // it is built earlier and destroyed later than its user.
    m_pface.setPointBuffer(&m_shell);
    m_fromCode = acutBuildList(RTSHORT, 0, 0);
    m_toCode = acutBuildList(RTSHORT, 1, 0);
    // The unit pair is taken at construction and is not part of the filed record, so a part read
    // from a drawing has the units found here.
    queryUnit(&m_unitCode, &m_unitFactor);
}

clZarnRootGraphic4::~clZarnRootGraphic4() {
    m_data.clearLists();
    releasePendingList();
    m_BodyFlag = kNoRepresentation;
    acutRelRb(m_fromCode);
    acutRelRb(m_toCode);
}

void clZarnRootGraphic4::releasePendingList() {
    m_pending.clear();
    acutRelRb(m_pendingChain);
    m_pendingChain = nullptr;
}

void clZarnRootGraphic4::setPendingList(resbuf* list) {
    assertWriteEnabled();
    if (list != nullptr && list == m_pendingChain) return;
    releasePendingList();
    m_pending.take(list);
}

void clZarnRootGraphic4::setPendingList(zarnPendingList&& list) {
    assertWriteEnabled();
    releasePendingList();
    m_pending = std::move(list);
}

const resbuf* clZarnRootGraphic4::pendingList() const {
    if (m_pendingChain == nullptr && !m_pending.empty()) m_pendingChain = m_pending.chain();
    return m_pendingChain;
}

const ACHAR* clZarnRootGraphic4::getStringParam(int i) {
    assertWriteEnabled();
    const std::wstring* text = m_data.stringParam(i);
    // An index without a text answers an empty string, so the caller gets a valid pointer either
    // way.
    g_stringParamResult = text ? *text : std::wstring();
    return g_stringParamResult.c_str();
}

void clZarnRootGraphic4::setStringParam(int i, const ACHAR* text) {
    assertWriteEnabled();
    m_data.setStringParam(i, text);
}

double clZarnRootGraphic4::getParam(int i) { return m_data.getParam(i); }

void clZarnRootGraphic4::setParam(int i, const double* value) {
    assertWriteEnabled();
    // A null value leaves the parameter as it was.
    if (value != nullptr) m_data.setParam(i, *value);
}

void clZarnRootGraphic4::addParam(double value) {
    assertWriteEnabled();
    m_data.addParam(value);
}

void clZarnRootGraphic4::setFramePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                        const AcGePoint3d& planePoint) {
    // Only the points are stored; the representation stays as it is until buildGeometry runs.
    assertWriteEnabled();
    m_origin = origin;
    m_xAxisPoint = xAxisPoint;
    m_planePoint = planePoint;
}

void clZarnRootGraphic4::setFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                        const ads_point planePoint) {
    // An ads_point argument arrives as a pointer and can be null; one null rejects the whole
    // triple, so the frame is not left half changed.
    if (!origin || !xAxisPoint || !planePoint) return;
    setFramePoints(asPnt3d(origin), asPnt3d(xAxisPoint), asPnt3d(planePoint));
}

void clZarnRootGraphic4::setSecondFramePoints(const AcGePoint3d& origin,
                                              const AcGePoint3d& xAxisPoint,
                                              const AcGePoint3d& planePoint) {
    assertWriteEnabled();
    m_secondOrigin = origin;
    m_secondXAxisPoint = xAxisPoint;
    m_secondPlanePoint = planePoint;
}

void clZarnRootGraphic4::setSecondFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                              const ads_point planePoint) {
    if (!origin || !xAxisPoint || !planePoint) return;
    setSecondFramePoints(asPnt3d(origin), asPnt3d(xAxisPoint), asPnt3d(planePoint));
}

void clZarnRootGraphic4::setTypeCode(const ACHAR* typeCode) {
    assertWriteEnabled();
    m_data.typeCode = typeCode ? typeCode : L"";
}

AcGePoint3d clZarnRootGraphic4::CustomXformPoint(int i) {
    assertWriteEnabled();
    // An index out of range answers the origin, which looks like a stored (0, 0, 0);
    // numCustomXformPoint gives the valid range.
    return (i >= 0 && i < m_data.geo.length()) ? m_data.geo[i] : AcGePoint3d(0, 0, 0);
}

int clZarnRootGraphic4::numCustomXformPoint() {
    assertReadEnabled();
    return m_data.geo.length();
}

// The same lookup as CustomXformPoint, but a part opened for read is enough.
AcGePoint3d clZarnRootGraphic4::GetCustomXformPoint(int i) {
    assertReadEnabled();
    return (i >= 0 && i < m_data.geo.length()) ? m_data.geo[i] : AcGePoint3d(0, 0, 0);
}

AModeler::Body& clZarnRootGraphic4::displayBody() {
    assertReadEnabled();
    static AModeler::Body emptyBody;  // what parts without a body show
    if (m_BodyFlag == kBodyRepresentation) return m_body.body();
    return emptyBody;
}

// The base has no shape of its own; callers such as dwgInFields and rebuildAndEmit reach the
// derived part's version through the virtual call.
int clZarnRootGraphic4::buildGeometry() {
    assertWriteEnabled();
    return 0;
}

int clZarnRootGraphic4::computeInsertPoints() {
    assertWriteEnabled();
    return 0;
}

bool clZarnRootGraphic4::hasTypeCodeItem() {
    assertReadEnabled();
    short code = 0;
    ACHAR* text = nullptr;
    // Only the status decides; code and text just receive the outputs.
    return m_data.getDataItem(kZarnKeyedApp, zarnKeys::kMrv, 1, &code, nullptr, &text) == RTNORM;
}
