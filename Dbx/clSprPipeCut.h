// clSprPipeCut: the mark of a cut in a sprinkler pipe. A segment from a
// start to an end point (drawn when asked), a tick across it at each end and
// a position number as text. Sizes are paper millimetres drawn at the
// drawing scale; the length is reported in metres.
#pragma once
#include "Dbx/lutavexClasses.h"
#include "db/dbentity.h"
#include "mfc/cstring.h"

constexpr const ACHAR* kPipeCutClassName = L"clSprPipeCut";
constexpr const ACHAR* kPipeCutDxfName = L"ZARN_SPR_PIPECUT";
constexpr const ACHAR* kPipeCutAppName = L"Lutavex| Z.A.R.N.Software GmbH";

// Bits of the visible flag.
constexpr short kPipeCutSegment = 1;
constexpr short kPipeCutStartTick = 2;
constexpr short kPipeCutEndTick = 4;
constexpr short kPipeCutText = 8;

class LUTAVEX_EXPORT clSprPipeCut : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(clSprPipeCut);
    static void rxInit(AppNameChangeFuncPtr appNameChange);
    static AcRxObject* createOdObjectImp();
    static void rxUninit();
    static const Adesk::UInt32 m_classVersion;

    clSprPipeCut();
    clSprPipeCut(const clSprPipeCut& other);
    clSprPipeCut& operator=(const clSprPipeCut& other);
    ~clSprPipeCut() override;

    const ACHAR* getPosNr() const;
    void setPosNr(const ACHAR* text);  // a null text changes nothing
    short getPosId() const;
    void setPosId(short id);
    short getVisibleFlag() const;
    void setVisibleFlag(short flags);
    double getTextSize() const;
    void setTextSize(double size);
    double getLineLength() const;
    void setLineLength(double length);
    AcGePoint3d getTextPosition() const;
    void setTextPosition(const AcGePoint3d& pt);
    AcGePoint3d getStartPoint() const;
    void setStartPoint(const AcGePoint3d& pt);
    AcGePoint3d getEndPoint() const;
    void setEndPoint(const AcGePoint3d& pt);

    AcGeVector3d getDirection() const;      // end minus start
    double getAngle() const;                // of the direction in the world XY plane
    bool negateTextDir() const;             // the segment points to the left
    AcGeVector3d getTextDirection() const;  // never upside down
    AcGeVector3d getNormal() const;
    double getLength() const;  // in millimetres: the distance times the drawing unit
    void getFiledVersion(Adesk::UInt32& version) const;
    CString get16ByteHandle() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    void copyFields(const clSprPipeCut& other);
    // The drawn segments by selection marker (1, 3, 5 in drawing order).
    bool segmentOfMarker(Adesk::GsMarker marker, AcGePoint3d& a, AcGePoint3d& b) const;
    void tickAt(const AcGePoint3d& at, AcGePoint3d& a, AcGePoint3d& b) const;

    short m_posId = 0;
    ACHAR* m_posNr = nullptr;
    short m_visibleFlag = 14;
    double m_textSize = 2.5;
    double m_lineLength = 2.5;
    AcGePoint3d m_textPosition;
    AcGePoint3d m_startPoint;
    AcGePoint3d m_endPoint;
    AcDbObjectId m_layerId;
    AcDbObjectId m_textStyleId;
    Adesk::UInt32 m_filedVersion = 1;
};
