// Object ids, handles and the AcDb enumerations every database header shares.
#pragma once
#include "ut/acarray.h"
#include "ut/adesk.h"
#include "ut/resbuf.h"

class AcDbDatabase;
class AcDbObject;
class AcRxClass;
struct AcDbStub;

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// What a DWG filer is used for; objects file different fields per type.
enum FilerType {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9,
};

enum DeepCloneType { kDcCopy = 0, kDcExplode = 1, kDcBlock = 2, kDcXrefBind = 3, kDcSymTableMerge = 4,
                     kDcInsert = 6, kDcWblock = 7, kDcObjects = 8, kDcXrefInsert = 9,
                     kDcInsertCopy = 10, kDcWblkObjects = 11 };

enum DuplicateRecordCloning { kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2,
                              kDrcXrefMangleName = 3, kDrcMangleName = 4, kDrcUnmangleName = 5 };

enum OsnapMode { kOsModeEnd = 1, kOsModeMid = 2, kOsModeCen = 3, kOsModeNode = 4, kOsModeQuad = 5,
                 kOsModeIns = 7, kOsModePerp = 8, kOsModeTan = 9, kOsModeNear = 10,
                 kOsModeApint = 11, kOsModePar = 12, kOsModeStart = 13 };

// Which operands of intersectWith are extended beyond their ends.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum Visibility { kVisible = 0, kInvisible = 1 };

// The standard lineweights in hundredths of a millimetre.
enum LineWeight { kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
                  kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
                  kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
                  kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200,
                  kLnWt211 = 211, kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };

// Drawing units of the INSUNITS variable.
enum UnitsValue { kUnitsUndefined = 0, kUnitsInches = 1, kUnitsFeet = 2, kUnitsMiles = 3,
                  kUnitsMillimeters = 4, kUnitsCentimeters = 5, kUnitsMeters = 6,
                  kUnitsKilometers = 7, kUnitsMax = 20 };

// DXF group codes. The names are the host's; the numbers are the DXF format's.
enum DxfCode {
    kDxfInvalid = -9999,
    kDxfXDictionary = -6,
    kDxfPReactors = -5,
    kDxfOperator = -4,
    kDxfXDataStart = -3,
    kDxfHeaderId = -2,
    kDxfEnd = -1,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfShapeName = 2,
    kDxfBlockName = 2,
    kDxfSymbolTableName = 2,
    kDxfAttributeTag = 2,
    kDxfAttributePrompt = 3,
    kDxfDimStyleName = 3,
    kDxfLinetypeProse = 3,
    kDxfTextFontFile = 3,
    kDxfDescription = 3,
    kDxfTextBigFontFile = 4,
    kDxfHandle = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfCLShapeText = 9,
    kDxfXCoord = 10,
    kDxfYCoord = 20,
    kDxfZCoord = 30,
    kDxfElevation = 38,
    kDxfThickness = 39,
    kDxfReal = 40,
    kDxfTxtSize = 40,
    kDxfXScale = 41,
    kDxfLinetypeScale = 48,
    kDxfDashLength = 49,
    kDxfAngle = 50,
    kDxfVisibility = 60,
    kDxfColor = 62,
    kDxfHasSubentities = 66,
    kDxfViewportVisibility = 67,
    kDxfInt16 = 70,
    kDxfInt32 = 90,
    kDxfSubclass = 100,
    kDxfEmbeddedObjectStart = 101,
    kDxfControlString = 102,
    kDxfDimVarHandle = 105,
    kDxfInt64 = 160,
    kDxfXReal = 140,
    kDxfNormalX = 210,
    kDxfInt8 = 280,
    kDxfBool = 290,
    kDxfXTextString = 300,
    kDxfBinaryChunk = 310,
    kDxfArbHandle = 320,
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfPlotStyleNameType = 380,
    kDxfPlotStyleNameId = 390,
    kDxfXXInt16 = 400,
    kDxfLayoutName = 410,
    kDxfColorRGB = 420,
    kDxfComment = 999,
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldXDir = 1013,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071,
};
}  // namespace AcDb

// Numbers from outside (a file, a system variable, a binary stream) are
// checked with these before they become the enumeration: a cast of a value
// outside an enumeration's range is undefined behaviour.
inline bool hostIsLineWeight(int value) {
    switch (value) {
    case -3: case -2: case -1: case 0: case 5: case 9: case 13: case 15: case 18: case 20: case 25: case 30:
    case 35: case 40: case 50: case 53: case 60: case 70: case 80: case 90: case 100: case 106: case 120:
    case 140: case 158: case 200: case 211:
        return true;
    default:
        return false;
    }
}
inline bool hostIsUnitsValue(int value) { return value >= AcDb::kUnitsUndefined && value <= AcDb::kUnitsMax; }

namespace Adesk {
// Selection marker of a drawn sub-entity.
typedef LongPtr GsMarker;
}  // namespace Adesk

// A handle: the drawing-unique, persistent number of an object. Its text is
// upper-case hexadecimal without leading zeros ("0" for the null handle).
class ARXHOST_API AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    // Parses hexadecimal text; anything that is not 1 to 16 hex digits gives the null handle.
    explicit AcDbHandle(const ACHAR* hexText);

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt64 value() const { return m_value; }
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }

    // Writes the hex text into buf, cut to nBufLen - 1 characters (17 holds every handle).
    void getIntoAsciiBuffer(ACHAR* buf, size_t nBufLen = 17) const;

    AcDbHandle& operator++() { ++m_value; return *this; }
    AcDbHandle operator++(int) { AcDbHandle h = *this; ++m_value; return h; }
    bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
    bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
    bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }
    bool operator>(const AcDbHandle& o) const { return m_value > o.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};

// The identity of an object in an open database. Ids stay comparable and
// safe to ask after their database is deleted (they then answer not valid).
class ARXHOST_API AcDbObjectId {
public:
    AcDbObjectId() = default;
    AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}

    static const AcDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // Not null and its database still exists.
    bool isValid() const;
    bool isErased() const;
    bool isResident() const;
    AcDbHandle handle() const;
    AcDbDatabase* database() const;
    AcRxClass* objectClass() const;

    // The id as one number (the ads entity-name form) and back; an unknown
    // number gives the null id.
    Adesk::LongPtr asOldId() const { return reinterpret_cast<Adesk::LongPtr>(m_stub); }
    AcDbObjectId& setFromOldId(Adesk::LongPtr oldId);

    operator AcDbStub*() const { return m_stub; }
    bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
    bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
    bool operator<(const AcDbObjectId& o) const;
    bool operator==(const AcDbStub* s) const { return m_stub == s; }
    bool operator!=(const AcDbStub* s) const { return m_stub != s; }

private:
    AcDbStub* m_stub = nullptr;
};

// The reference kinds a filer records; they behave as plain ids here.
class AcDbHardOwnershipId : public AcDbObjectId { public: using AcDbObjectId::AcDbObjectId; AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {} };
class AcDbSoftOwnershipId : public AcDbObjectId { public: using AcDbObjectId::AcDbObjectId; AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {} };
class AcDbHardPointerId : public AcDbObjectId { public: using AcDbObjectId::AcDbObjectId; AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {} };
class AcDbSoftPointerId : public AcDbObjectId { public: using AcDbObjectId::AcDbObjectId; AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {} };

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
typedef AcArray<int> AcDbIntArray;
typedef AcArray<double> AcGeDoubleArray;

// The spaces' record names in the block table.
#define ACDB_MODEL_SPACE ACRX_T("*Model_Space")
#define ACDB_PAPER_SPACE ACRX_T("*Paper_Space")
