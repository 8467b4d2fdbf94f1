// clZarnGraphic: the graphic service object handed out by CreateInstance.
// It holds at most one part it has made: until emitPart puts that part into
// a drawing the object owns it (and deletes it when it is released); from
// then on the drawing does, and the object keeps only its id and opens it
// for each operation. Slots 4 to 30
// follow IVersion41 to IVersion48; the deleting destructor takes slot 31.
#pragma once
#include "db/dbid.h"
#include "graphic/core/IVersion4x.h"

class clZarnRootGraphic4;

#define ZARN_GRAPHIC_VERSION_TEXT ACRX_T("Tarnwerk Graphic Module 2\tVer 2006, 8, 300\t01.08.2006  \t \t")

class clZarnGraphic : public ZarnServiceObject<IVersion48> {
public:
    clZarnGraphic();

    int createPart(const ACHAR* typeCode, const ads_point origin, const ads_point xAxisPoint,
                   const ads_point planePoint, int mode, int segmentCount, const ACHAR* layerName) override;
    int insertPartItem(const ACHAR* app, const ACHAR* key, int index, short code, const double* values,
                       short unused, const ACHAR* text) override;
    int emitPart() override;
    int buildPartGeometry() override;
    void setPartInfosEx(const zarnInfoBlock* infos, const ACHAR* text7) override;
    void setPartInfos(const zarnInfoBlock* infos) override;
    void setPartDisplayMode1() override;
    void setPartDisplayMode0() override;
    void setLayerName(const ACHAR* layer) override;
    int getPartBody(const ads_name entity, AModeler::Body* body) override;
    void setDisplay2dSwitch(short value) override;
    int listPartPoints(const ads_name entity, CStringArray& texts) override;
    bool isPartObject(AcDbObject* object) override;
    void ignorePart(AcDbObject* object, int unused) override;
    void rebuildPart(const ads_name entity, int unused) override;
    int isAvailable() override;
    int transformPart(const ads_name entity, const AcGeMatrix3d& xform) override;
    bool isPartEntity(const ads_name entity) override;
    int getPartAdsName(ads_name entity) override;
    int deletePartKey(const ACHAR* app, const ACHAR* key) override;
    int updatePartAnnotations(const ads_name entity, int mode) override;
    void setHeldSecondFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                  const ads_point planePoint) override;
    int setPartFramePoints(const ads_name entity, const ads_point origin, const ads_point xAxisPoint,
                           const ads_point planePoint) override;
    int setPartSecondFramePoints(const ads_name entity, const ads_point origin, const ads_point xAxisPoint,
                                 const ads_point planePoint) override;
    void explodeToSolids(const ads_name entity) override;
    int rebuildAllParts() override;
    int setPartUpdateFlag(const ads_name entity, short flag) override;

protected:
    ~clZarnGraphic() override;

private:
    // The held part for one operation: the object's own part, or the emitted
    // one opened for write from its id (closed when the scope ends).
    class Held;
    void letGoOfHeldPart();

    clZarnRootGraphic4* m_part = nullptr;  // made here, not in a drawing
    AcDbObjectId m_partId;                 // emitted into a drawing
};
