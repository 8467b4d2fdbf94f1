// The graphic service as an outside client sees it: Zarn_Graphic4_Service of
// mrv_gr04, its interfaces IVersion41 to IVersion48 by slot (after the four
// slots every service object starts with) and the module's exported
// functions. Written from the contract, not from the module's headers.
#pragma once
#include "db/dbobject.h"
#include "ge/gemat3d.h"
#include "mfc/afxcoll.h"
#include "outside/outsideUnknown.h"
#include "ut/resbuf.h"

namespace AModeler {
// Declared only by name, because getPartBody passes no more than a pointer to it.
class Body;
}

// Module and service name belong together: the client looks the service up with both.
#define ZRN_GRAPHIC_MODULE ACRX_T("mrv_gr04")
#define ZRN_GRAPHIC_SERVICE ACRX_T("Zarn_Graphic4_Service")

// IVersion41, the first of the chain; every later one answers the same object.
constexpr IID IID_IZrnGraphic41 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB4, 0x97, 0x00, 0xA1, 0x24, 0x34, 0x1E, 0x6E}};
// IVersion48, the last.
constexpr IID IID_IZrnGraphic48 = {0x6D3C2C70, 0x0051, 0x11D2, {0xB5, 0x66, 0x00, 0xA7, 0x34, 0x45, 0x1E, 0x6E}};

// Eighteen texts of at most 255 characters plus the terminator. Both sizes are part of the binary
// contract, since the service receives just a pointer to the block. The client sends texts from
// index 18 on singly, through insertPartItem.
typedef ACHAR ZrnInfoBlock[18][256];

// The order of declaration is the contract: a call goes by slot number, not by name. Inserting,
// removing or reordering a method, or adding a virtual destructor, would shift the later slots and
// make calls reach the wrong function without a compile error. Numbering starts at 4 because the
// base fills slots 0 to 3.
struct IZrnGraphic48 : public OutsideServiceUnknown {
    // The frame is given as three points, not as directions: for a part at x = 1500 the client
    // passes (1500,0,0), (1501,0,0) and (1500,1,0). It takes any answer but 1 as an unknown type.
    virtual int createPart(const ACHAR* typeCode, const ads_point origin, const ads_point xAxisPoint,
                           const ads_point planePoint, int mode, int segmentCount, const ACHAR* layer) = 0;  // 4
    // `code` decides which argument carries the data: the client passes 1040 with a number and
    // null text, and 1000 with a text and null values. It sends six numbers in six calls, so their
    // order gives them their meaning.
    virtual int insertPartItem(const ACHAR* app, const ACHAR* key, int index, short code, const double* values,
                               short unused, const ACHAR* text) = 0;                                          // 5
    // Comes before buildPartGeometry in the slots but after it in use: the client emits a part
    // only once the build has answered 1.
    virtual int emitPart() = 0;                                                                               // 6
    virtual int buildPartGeometry() = 0;                                                                      // 7
    virtual void setPartInfosEx(const ZrnInfoBlock* infos, const ACHAR* text7) = 0;                           // 8
    virtual void setPartInfos(const ZrnInfoBlock* infos) = 0;                                                 // 9
    virtual void setPartDisplayMode1() = 0;                                                                   // 10
    virtual void setPartDisplayMode0() = 0;                                                                   // 11
    virtual void setLayerName(const ACHAR* layer) = 0;                                                        // 12
    virtual int getPartBody(const ads_name entity, AModeler::Body* body) = 0;                                 // 13
    virtual void setDisplay2dSwitch(short value) = 0;                                                         // 14
    // An MFC collection crosses the module boundary here, so both sides must agree on its layout.
    virtual int listPartPoints(const ads_name entity, CStringArray& texts) = 0;                               // 15
    virtual bool isPartObject(AcDbObject* object) = 0;                                                        // 16
    virtual void ignorePart(AcDbObject* object, int unused) = 0;                                              // 17
    virtual void rebuildPart(const ads_name entity, int unused) = 0;                                          // 18
    virtual int isAvailable() = 0;                                                                            // 19
    virtual int transformPart(const ads_name entity, const AcGeMatrix3d& xform) = 0;                          // 20
    virtual bool isPartEntity(const ads_name entity) = 0;                                                     // 21
    // `entity` is filled in by the call. The client treats a nonzero answer, or a name of two
    // zeros, as a part without an entity of its own and takes the last entity of the drawing
    // instead.
    virtual int getPartAdsName(ads_name entity) = 0;                                                          // 22
    virtual int deletePartKey(const ACHAR* app, const ACHAR* key) = 0;                                        // 23
    // The client calls this with mode 0 after emitting a recess, and before it reads the area,
    // volume and label texts from the part data.
    virtual int updatePartAnnotations(const ads_name entity, int mode) = 0;                                   // 24
    virtual void setHeldSecondFramePoints(const ads_point o, const ads_point x, const ads_point p) = 0;        // 25
    virtual int setPartFramePoints(const ads_name entity, const ads_point o, const ads_point x,
                                   const ads_point p) = 0;                                                    // 26
    virtual int setPartSecondFramePoints(const ads_name entity, const ads_point o, const ads_point x,
                                         const ads_point p) = 0;                                              // 27
    virtual void explodeToSolids(const ads_name entity) = 0;                                                  // 28
    virtual int rebuildAllParts() = 0;                                                                        // 29
    virtual int setPartUpdateFlag(const ads_name entity, short flag) = 0;                                     // 30
};

// The exported functions, resolved by name.
typedef int (*ZrnIsPartFn)(const ads_name entity);
// The returned chain belongs to the caller, who frees it with acutRelRb; null means there is no
// part data. The `app` list stays the caller's too and can be freed right after the call.
typedef resbuf* (*ZrnEntGetFn)(const ads_name entity, const resbuf* app);
// Answers RTNORM on success. The chain remains the caller's to free, whatever the result.
typedef int (*ZrnEntModFn)(const ads_name entity, const resbuf* chain);
