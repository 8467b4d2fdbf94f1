// The graphic service's interface chain IVersion41 to IVersion48: a binary
// contract with every client module. Each interface appends its slots after
// the ones it inherits; slot numbers (counted from 0, IUnknown's three and
// getVersionString first) never change. Entity names are the host's
// ads_name, points ads_point. Operations on "the held part" work on the part
// the last createPart made, and do nothing (answering 0) when there is none.
#pragma once
#include "RaventoNew/ZarnIUnknown.h"
#include "db/dbobject.h"
#include "ge/gemat3d.h"
#include "mfc/afxcoll.h"
#include "ut/resbuf.h"

namespace AModeler {
class Body;
}

// 6D3C2C70-0051-11D2-B497-00A124341E6E
constexpr IID IID_IVersion41 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x97, 0x00, 0xA1, 0x24, 0x34, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B498-00A244341E6E
constexpr IID IID_IVersion42 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x98, 0x00, 0xA2, 0x44, 0x34, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B499-00A344341E6E
constexpr IID IID_IVersion43 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x99, 0x00, 0xA3, 0x44, 0x34, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B496-00A434341E6E
constexpr IID IID_IVersion44 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x96, 0x00, 0xA4, 0x34, 0x34, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B494-00A534341E6E
constexpr IID IID_IVersion45 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x94, 0x00, 0xA5, 0x34, 0x34, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B497-00A534351E6E
constexpr IID IID_IVersion46 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x97, 0x00, 0xA5, 0x34, 0x35, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B577-00A734451E6E
constexpr IID IID_IVersion47 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x77, 0x00, 0xA7, 0x34, 0x45, 0x1E, 0x6E}};
// 6D3C2C70-0051-11D2-B566-00A734451E6E
constexpr IID IID_IVersion48 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x66, 0x00, 0xA7, 0x34, 0x45, 0x1E, 0x6E}};

// The 18 info texts of setPartInfos and setPartInfosEx.
typedef ACHAR zarnInfoBlock[18][256];

struct IVersion41 : public ZarnIUnknown {
    // slot 4: 1, or 0 for an unknown type code or a mode outside 1 to 4
    virtual int createPart(const ACHAR* typeCode, const ads_point origin, const ads_point xAxisPoint,
                           const ads_point planePoint, int mode, int segmentCount, const ACHAR* layerName) = 0;
    // slot 5: as the part's insertDataItem
    virtual int insertPartItem(const ACHAR* app, const ACHAR* key, int index, short code, const double* values,
                               short unused, const ACHAR* text) = 0;
    // slot 6: the held part into the drawing (itself or as a mesh); 0
    virtual int emitPart() = 0;
    // slot 7: the held part's buildGeometry
    virtual int buildPartGeometry() = 0;
    // slots 8, 9: the 18 texts as items 1-18 of "Infos" (Ex: text 7 from the second argument)
    virtual void setPartInfosEx(const zarnInfoBlock* infos, const ACHAR* text7) = 0;
    virtual void setPartInfos(const zarnInfoBlock* infos) = 0;
};

struct IVersion42 : public IVersion41 {
    virtual void setPartDisplayMode1() = 0;               // slot 10
    virtual void setPartDisplayMode0() = 0;               // slot 11
    virtual void setLayerName(const ACHAR* layer) = 0;    // slot 12
};

struct IVersion43 : public IVersion42 {
    virtual int getPartBody(const ads_name entity, AModeler::Body* body) = 0;      // slot 13
    virtual void setDisplay2dSwitch(short value) = 0;                              // slot 14
    virtual int listPartPoints(const ads_name entity, CStringArray& texts) = 0;    // slot 15
};

struct IVersion44 : public IVersion43 {
    virtual bool isPartObject(AcDbObject* object) = 0;               // slot 16
    virtual void ignorePart(AcDbObject* object, int unused) = 0;     // slot 17
    virtual void rebuildPart(const ads_name entity, int unused) = 0; // slot 18
};

struct IVersion45 : public IVersion44 {
    virtual int isAvailable() = 0;                                                   // slot 19
    virtual int transformPart(const ads_name entity, const AcGeMatrix3d& xform) = 0; // slot 20
    virtual bool isPartEntity(const ads_name entity) = 0;                            // slot 21
};

struct IVersion46 : public IVersion45 {
    // slot 22: the held part's entity name (null when it is not in a drawing); eOk or the host's error
    virtual int getPartAdsName(ads_name entity) = 0;
    virtual int deletePartKey(const ACHAR* app, const ACHAR* key) = 0;      // slot 23
    virtual int updatePartAnnotations(const ads_name entity, int mode) = 0; // slot 24
};

struct IVersion47 : public IVersion46 {
    // slot 25: the held part's second frame
    virtual void setHeldSecondFramePoints(const ads_point origin, const ads_point xAxisPoint,
                                          const ads_point planePoint) = 0;
    // slots 26, 27: a part's frames, rebuilt
    virtual int setPartFramePoints(const ads_name entity, const ads_point origin, const ads_point xAxisPoint,
                                   const ads_point planePoint) = 0;
    virtual int setPartSecondFramePoints(const ads_name entity, const ads_point origin,
                                         const ads_point xAxisPoint, const ads_point planePoint) = 0;
};

struct IVersion48 : public IVersion47 {
    virtual void explodeToSolids(const ads_name entity) = 0;                // slot 28
    virtual int rebuildAllParts() = 0;                                      // slot 29
    virtual int setPartUpdateFlag(const ads_name entity, short flag) = 0;   // slot 30
};

#define ZARN_GRAPHIC_SERVICE ACRX_T("Zarn_Graphic4_Service")
