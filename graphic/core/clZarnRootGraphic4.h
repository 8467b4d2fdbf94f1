// clZarnRootGraphic4: the base part entity. It holds the part's data (type
// code, numeric and text parameters, point lists and texts under named keys,
// two frame triples, flags) and its representation: an embedded solid body,
// an embedded polyface, or a PFACE list waiting to become a mesh. The eleven
// part classes derive from it and override buildGeometry and
// computeInsertPoints.
//
// The own virtual operations below are called by outside modules through
// their slots: their order is a binary contract and must not change.
#pragma once
#include <string>

#include "db/dbentity.h"
#include "db/dbpfmesh.h"
#include "graphic/core/ZarnPFace4.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/zarnKeyedData.h"
#include "graphic/core/zarnPendingList.h"
#include "graphic/core/zarnShellBuffer.h"

class clZarnRootGraphic4 : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(clZarnRootGraphic4);
    // Takes the class out of the class dictionary (module unload).
    static void rxUninit();
    clZarnRootGraphic4();
    ~clZarnRootGraphic4() override;

    // Representation flag values.
    enum { kNoRepresentation = 0, kBodyRepresentation = 1, kPFaceRepresentation = -1,
           kDeferredPFace = -2 };

    // ---- Own virtual operations, in slot order ----
    virtual const ACHAR* getStringParam(int i);                                    // 1
    virtual void setStringParam(int i, const ACHAR* text);                         // 2
    virtual double getParam(int i);                                                // 3
    virtual void setParam(int i, const double* value);                             // 4
    virtual void addParam(double value);                                           // 5
    virtual void setFramePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                const AcGePoint3d& planePoint);                    // 6
    virtual void setFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                const ads_point planePoint);                       // 7
    virtual void setSecondFramePoints(const AcGePoint3d& origin, const AcGePoint3d& xAxisPoint,
                                      const AcGePoint3d& planePoint);              // 8
    virtual void setSecondFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                      const ads_point planePoint);                 // 9
    virtual void setTypeCode(const ACHAR* typeCode);                               // 10
    virtual int getDataItem(const ACHAR* app, const ACHAR* key, int index, short* code,
                            double** value, void* unused, ACHAR** text);           // 11
    virtual int SubEed(const ACHAR* app, const ACHAR* key, int index, short code, double value,
                       void* unused, const ACHAR* text);                           // 12
    virtual int SubEed(const ACHAR* app, const ACHAR* key, int index, short code, double value,
                       int unused, const ACHAR* text);                             // 13
    virtual int deleteKey(const ACHAR* app, const ACHAR* key);                     // 14
    virtual int insertDataItem(const ACHAR* app, const ACHAR* key, int index, short code,
                               const double* values, short unused, const ACHAR* text);  // 15
    virtual void add_eeds(const ads_name entity);                                  // 16
    virtual int select(AcGePoint3d& origin, AcGePoint3d& xAxisPoint, AcGePoint3d& planePoint,
                       void* unused, const AcGePoint3d& pick);                     // 17
    virtual int select(ads_point origin, ads_point xAxisPoint, ads_point planePoint, void* unused,
                       const ads_point pick);                                      // 18
    virtual int GetMarkedEdgeVertices(int marker, AcGePoint3d& from, AcGePoint3d& to);  // 19
    virtual AcGePoint3d CustomXformPoint(int i);                                   // 20
    virtual int numCustomXformPoint();                                             // 21
    virtual AcGePoint3d GetCustomXformPoint(int i);                                // 22
    virtual AcGePoint3d CenterSnap(const AcGePoint3d& pick);                       // 23
    virtual AModeler::Body& displayBody();                                         // 24
    virtual int buildGeometry();                                                   // 25
    virtual int computeInsertPoints();                                             // 26
    virtual int updateGeometry();                                                  // 27

    // ---- Bringing a built part into the drawing ----
    // Sets the emit flag, builds and emits: every later emission of this part
    // makes a mesh from its pending list.
    void rebuildAndEmit();
    // The part itself into model space (body or polyface), or its pending
    // PFACE list as a polyface mesh carrying the part's keyed data. Answers 0.
    int emitPolyFaceMesh();
    // Fills a database mesh from a PFACE list (direct mode, no host command).
    void fillPolyFaceMesh(const resbuf* list, AcDbPolyFaceMesh* mesh);

    // ---- Accessors ----
    Adesk::Int16 getDisplayMode() { assertWriteEnabled(); return m_displayMode; }
    void setDisplayMode(Adesk::Int16 mode) { assertWriteEnabled(); m_displayMode = mode; }
    Adesk::Int16 getEmitFlag() { assertWriteEnabled(); return m_emitFlag; }
    Adesk::Int16 getSegmentCount() { assertWriteEnabled(); return m_segmentCount; }
    void setSegmentCount(Adesk::Int16 n) { assertWriteEnabled(); m_segmentCount = n; }
    Adesk::Int16 getUpdateFlag() { assertWriteEnabled(); return m_updateFlag; }
    void setUpdateFlag(Adesk::Int16 f) { assertWriteEnabled(); m_updateFlag = f; }
    Adesk::Int16 bodyFlag() const { assertReadEnabled(); return m_BodyFlag; }
    void clearRepresentation() { assertWriteEnabled(); m_BodyFlag = kNoRepresentation; }
    void useBodyRepresentation() { assertWriteEnabled(); m_BodyFlag = kBodyRepresentation; }
    void usePFaceRepresentation() { assertWriteEnabled(); m_BodyFlag = kPFaceRepresentation; }
    void useDeferredPFace() { assertWriteEnabled(); m_BodyFlag = kDeferredPFace; }
    void setLastGrip1(Adesk::Int32 g) { m_lastGrip[0] = g; }
    void setLastGrip2(Adesk::Int32 g) { m_lastGrip[1] = g; }
    void setLastGrip3(Adesk::Int32 g) { m_lastGrip[2] = g; }
    Adesk::Int32 lastGrip(int i) const { return (i >= 0 && i < 3) ? m_lastGrip[i] : -1; }
    AcGePoint3d& lastGripPoint() { return m_lastGripPoint; }
    void storeReferencePoint() { m_referencePoint = m_origin; }
    const AcGePoint3d& referencePoint() const { return m_referencePoint; }
    // The part owns the list from here on (it keeps it packed).
    void setPendingList(resbuf* list);
    void setPendingList(zarnPendingList&& list);
    // The pending list as a chain, made when first asked and kept until the
    // list changes; null when there is none.
    const resbuf* pendingList() const;
    zarnPointList& customXformPoints() { assertWriteEnabled(); return m_data.geo; }
    zarnPointList& gripPointArray() { return m_data.grip; }
    AcArray<double*>& paramArray() { assertWriteEnabled(); return m_data.paramArray(); }
    zarnTextList& beschArray() { assertWriteEnabled(); return m_data.besch; }
    AcGePoint3d& origin() { return m_origin; }
    AcGePoint3d& xAxisPoint() { assertWriteEnabled(); return m_xAxisPoint; }
    AcGePoint3d& planePoint() { assertWriteEnabled(); return m_planePoint; }
    AcGePoint3d& secondOrigin() { assertWriteEnabled(); return m_secondOrigin; }
    AcGePoint3d& secondXAxisPoint() { assertWriteEnabled(); return m_secondXAxisPoint; }
    AcGePoint3d& secondPlanePoint() { assertWriteEnabled(); return m_secondPlanePoint; }
    const clMrvZarnBody4& bodyMember() const { assertReadEnabled(); return m_body; }
    ZarnPFace4& pfaceMember() { assertWriteEnabled(); return m_pface; }
    const ZarnPFace4& pfaceMember() const { assertReadEnabled(); return m_pface; }
    bool hasTypeCodeItem();
    const std::wstring& typeCode() const { assertReadEnabled(); return m_data.typeCode; }
    const std::wstring& appName() const { assertReadEnabled(); return m_data.appName; }
    int paramCount() const { assertReadEnabled(); return m_data.paramCount(); }
    const zarnShellBuffer& shellBuffer() const {
        m_pface.settleOwnerBuffer();
        return m_shell;
    }
    int unitCode() const { return m_unitCode; }
    double unitFactor() const { return m_unitFactor; }
    // The colour index and the linetype of a layer of the working drawing:
    // eOk, or the status of the table or the lookup that failed.
    Acad::ErrorStatus getLayerColorIndex(const ACHAR* layerName, Adesk::Int32& colorIndex);
    Acad::ErrorStatus getLayerLinetypeId(const ACHAR* layerName, AcDbObjectId& linetypeId);
    // The ends of the 2D symbol segments of the last drawing, two a segment.
    const zarnPointList& segmentCache() const { return m_segmentCache; }
    // The keyed lists, for the filing and the record readers.
    zarnKeyedData& keyedData() { return m_data; }
    const zarnKeyedData& keyedData() const { return m_data; }

    // Filing (the part record).
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
    // Builds the part again from the record read (buildGeometry's answer).
    // Point lists the build gives again up to rounding keep the values read,
    // so what is saved of a moved or turned part reads back as itself.
    int rebuildAfterRead();

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    void subViewportDraw(AcGiViewportDraw* vd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) override;

private:
    void releasePendingList();
    // The end points of the edge with that selection marker; false (points
    // untouched) when none has it.
    bool findMarkedEdge(int marker, AcGePoint3d& from, AcGePoint3d& to);
    // Parts of the viewport drawing (graphic/recess/partViewportDraw.cpp).
    bool passesClipping(AcGiViewportDraw* vd);
    void drawBackClipMarker(AcGiViewportDraw* vd);
    void restoreModuleLayerTraits(AcGiViewportDraw* vd);

    zarnShellBuffer m_shell;
    clMrvZarnBody4 m_body;
    ZarnPFace4 m_pface;
    Adesk::Int16 m_displayMode = 2;
    Adesk::Int16 m_emitFlag = 0;
    Adesk::Int16 m_BodyFlag = kBodyRepresentation;
    Adesk::Int16 m_updateFlag = 1;
    AcGePoint3d m_referencePoint;
    Adesk::Int32 m_lastGrip[3] = {-1, -1, -1};
    AcGePoint3d m_lastGripPoint;
    resbuf* m_fromCode = nullptr;  // RTSHORT 0: world
    resbuf* m_toCode = nullptr;    // RTSHORT 1: the part frame
    zarnPointList m_segmentCache;  // two points per 2D segment drawn
    Adesk::Int32 m_markerCount = 0;
    AcGePoint3d m_origin, m_xAxisPoint, m_planePoint;
    AcGePoint3d m_secondOrigin, m_secondXAxisPoint, m_secondPlanePoint;
    Adesk::Int16 m_segmentCount = 12;
    zarnPendingList m_pending;
    mutable resbuf* m_pendingChain = nullptr;  // pendingList()'s chain
    zarnKeyedData m_data;
    double m_unitFactor = 1.0;
    int m_unitCode = 1;
    AcDbEntity* m_attached = nullptr;  // transformed with the part; nothing sets it yet

    friend class zarnPartRecord;
};
