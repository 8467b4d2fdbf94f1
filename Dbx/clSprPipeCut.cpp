// clSprPipeCut: data, accessors, copying and class registration.
#include "Dbx/clSprPipeCut.h"

#include <cmath>
#include <cwchar>

#include "common/Mathutil.h"
#include "common/clDrawingSetup.h"

AcRxClass* clSprPipeCut::gpDesc = nullptr;
// dwgOutFields and dxfOutFields write this number, and both read paths compare it for equality.
// After a change of kSprRecordVersion, records carrying the former number are therefore refused
// with eMakeMeProxy unless the readers learn to accept them.
const Adesk::UInt32 clSprPipeCut::m_classVersion = kSprRecordVersion;

// Looks the class up by name while gpDesc is null and keeps a found descriptor. A failed lookup
// leaves gpDesc null, so the next call searches again.
AcRxClass* clSprPipeCut::desc() {
    if (gpDesc) return gpDesc;
    return gpDesc = acrxFindClass(kPipeCutClassName);
}
AcRxClass* clSprPipeCut::isA() const { return clSprPipeCut::desc(); }
AcRxObject* clSprPipeCut::createOdObjectImp() { return new clSprPipeCut(); }
void clSprPipeCut::rxInit() {
    gpDesc = sprRegisterClass(kPipeCutClassName, &clSprPipeCut::createOdObjectImp, kPipeCutDxfName, kPipeCutAppName);
}
void clSprPipeCut::rxInit(AppNameChangeFuncPtr) { rxInit(); }
void clSprPipeCut::rxUninit() { sprDeleteClass(gpDesc, kPipeCutClassName); }

namespace {
// Answers a new[] copy including the terminator; the caller owns it. The text must not be null,
// since wcslen reads it unchecked.
ACHAR* copyText(const ACHAR* text) {
    const size_t n = std::wcslen(text);
    ACHAR* copy = new ACHAR[n + 1];
    std::wmemcpy(copy, text, n + 1);
    return copy;
}
}  // namespace

clSprPipeCut::clSprPipeCut() : m_posNr(copyText(L"0")) {}

// The base is default constructed, so the copy takes over this class's own fields and nothing of
// the other's entity data.
clSprPipeCut::clSprPipeCut(const clSprPipeCut& other) : AcDbEntity() { copyFields(other); }

clSprPipeCut& clSprPipeCut::operator=(const clSprPipeCut& other) {
    if (this != &other) copyFields(other);
    return *this;
}

clSprPipeCut::~clSprPipeCut() { delete[] m_posNr; }

// Leaves the AcDbEntity part alone. dxfInFields relies on this: the base data it has already read
// survives the copy from its temporary marker.
void clSprPipeCut::copyFields(const clSprPipeCut& other) {
    ACHAR* text = copyText(other.m_posNr ? other.m_posNr : L"");
    // Freed only after the new copy exists, so a failed allocation leaves the old text in place.
    // In the copy constructor m_posNr is still null here, which delete[] accepts.
    delete[] m_posNr;
    m_posNr = text;
    m_posId = other.m_posId;
    m_visibleFlag = other.m_visibleFlag;
    m_textSize = other.m_textSize;
    m_lineLength = other.m_lineLength;
    m_textPosition = other.m_textPosition;
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_layerId = other.m_layerId;
    m_textStyleId = other.m_textStyleId;
    m_filedVersion = other.m_filedVersion;
}

// The pointer stays owned by the marker and is valid only until the text is next replaced or the
// marker is destroyed.
const ACHAR* clSprPipeCut::getPosNr() const {
    assertReadEnabled();
    return m_posNr ? m_posNr : L"";
}
void clSprPipeCut::setPosNr(const ACHAR* text) {
    assertWriteEnabled();
    if (!text) return;
    // Copying before the delete also allows text to be the marker's own buffer, as in
    // setPosNr(getPosNr()).
    ACHAR* copy = copyText(text);
    delete[] m_posNr;
    m_posNr = copy;
}
short clSprPipeCut::getPosId() const { assertReadEnabled(); return m_posId; }
void clSprPipeCut::setPosId(short id) { assertWriteEnabled(); m_posId = id; }
short clSprPipeCut::getVisibleFlag() const { assertReadEnabled(); return m_visibleFlag; }
void clSprPipeCut::setVisibleFlag(short flags) { assertWriteEnabled(); m_visibleFlag = flags; }
double clSprPipeCut::getTextSize() const { assertReadEnabled(); return m_textSize; }
void clSprPipeCut::setTextSize(double size) { assertWriteEnabled(); m_textSize = size; }
double clSprPipeCut::getLineLength() const { assertReadEnabled(); return m_lineLength; }
void clSprPipeCut::setLineLength(double length) { assertWriteEnabled(); m_lineLength = length; }
AcGePoint3d clSprPipeCut::getTextPosition() const { assertReadEnabled(); return m_textPosition; }
void clSprPipeCut::setTextPosition(const AcGePoint3d& pt) { assertWriteEnabled(); m_textPosition = pt; }
AcGePoint3d clSprPipeCut::getStartPoint() const { assertReadEnabled(); return m_startPoint; }
void clSprPipeCut::setStartPoint(const AcGePoint3d& pt) { assertWriteEnabled(); m_startPoint = pt; }
AcGePoint3d clSprPipeCut::getEndPoint() const { assertReadEnabled(); return m_endPoint; }
void clSprPipeCut::setEndPoint(const AcGePoint3d& pt) { assertWriteEnabled(); m_endPoint = pt; }

AcGeVector3d clSprPipeCut::getDirection() const {
    assertReadEnabled();
    return m_endPoint - m_startPoint;
}

double clSprPipeCut::getAngle() const {
    const AcGeVector3d d = getDirection();
    // The angle on the plane through the start spanned by world X and Y.
    if (d.x == 0.0 && d.y == 0.0) return 0.0;
    return NormalizeAngle(std::atan2(d.y, d.x));
}

bool clSprPipeCut::negateTextDir() const {
    const double a = getAngle();
    // Straight up (90 degrees) keeps its direction, while straight down (270) is turned round, so
    // both read upwards. A segment at 180 degrees is turned to 0.
    return a > kHalfPi && a <= 3.0 * kHalfPi;
}

AcGeVector3d clSprPipeCut::getTextDirection() const {
    AcGeVector3d d = getDirection();
    if (negateTextDir()) d.negate();
    return d.normalize();
}

AcGeVector3d clSprPipeCut::getNormal() const {
    const AcGeVector3d d = getDirection();
    // Perpendicular to the segment, and not brought to unit length here.
    return d.crossProduct(d.perpVector());
}

double clSprPipeCut::getLength() const {
    assertReadEnabled();
    // The unit is asked for on each call, so the result follows the drawing setup: a distance of
    // 2.5 with a unit of 1000 gives 2500.
    return m_startPoint.distanceTo(m_endPoint) * clDrawingSetup().getDrawingUnit();
}

void clSprPipeCut::getFiledVersion(Adesk::UInt32& version) const {
    assertReadEnabled();
    version = m_filedVersion;
}

CString clSprPipeCut::get16ByteHandle() const {
    assertReadEnabled();
    // Sixteen hexadecimal digits and the terminator. CString copies the text before this local
    // buffer is gone.
    ACHAR buffer[17];
    return CString(sprHandleText(this, buffer));
}
