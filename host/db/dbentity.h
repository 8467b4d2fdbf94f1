// AcDbEntity: an object with graphics, owned by a block table record (model
// space). The public operations check and forward to the sub* virtuals that
// custom entities override.
#pragma once
#include "db/cmcolor.h"
#include "db/dbextents.h"
#include "db/dbobject.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"

typedef AcArray<AcGePoint3d> AcGePoint3dArray;

class ARXHOST_API AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    AcDbEntity();
    ~AcDbEntity() override;

    AcDbObjectId blockId() const { return ownerId(); }

    // Layer, colour, linetype: an entity outside a database keeps names and
    // finds its records when it is appended (setDatabaseDefaults).
    const ACHAR* layer() const;  // text owned by the entity; valid until the layer changes
    AcDbObjectId layerId() const;
    Acad::ErrorStatus setLayer(const ACHAR* layerName, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false);
    AcCmColor color() const;
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean doSubents = true);
    const ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, Adesk::Boolean doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, Adesk::Boolean doSubents = true);
    double linetypeScale() const;
    Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true);
    AcDb::Visibility visibility() const;
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, Adesk::Boolean doSubents = true);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true);
    // Layer, colour, linetype, linetype scale, visibility and lineweight of another entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean doSubents = true);
    // Current layer, colour by layer, linetype by layer of db (the working database when null).
    void setDatabaseDefaults(AcDbDatabase* db = nullptr);

    // Drawing: the host calls worldDraw; the entity answers through subWorldDraw.
    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override;
    void viewportDraw(AcGiViewportDraw* vd) override;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // A copy (by the class's constructor and the copy filer) transformed by xform; the caller owns it.
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    // New entities outside the database, appended to entitySet (the caller owns them).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    void list() const;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // Crossings with another entity, appended to points. The host's lines,
    // polylines, arcs and circles answer from their geometry; an entity the
    // host has no geometry of answers through its own subIntersectWith.
    Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisGsMarker = 0, Adesk::GsMarker otherGsMarker = 0) const;
    Acad::ErrorStatus highlight(Adesk::GsMarker marker = 0) const;
    Acad::ErrorStatus unhighlight(Adesk::GsMarker marker = 0) const;
    bool isHighlighted() const;
    // Tells the host that the graphics need no redraw (recorded only).
    void recordGraphicsModified(Adesk::Boolean setModified = true);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // After the object's fields: 100 "AcDbEntity", 8 layer, 6 linetype
    // (unless BYLAYER), 62 colour (unless 256), 48, 60, 370 when not default.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd);
    virtual void subViewportDraw(AcGiViewportDraw* vd);
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;
    virtual void subList() const;
    virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const;
    virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus subHighlight(Adesk::GsMarker marker, bool highlightIt) const;
    // The host's curves intersect here; other entities answer eNotApplicable.
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;

private:
    // Held in the entity itself: a drawing holds a million entities. Layer
    // and linetype are the records' ids; their names are kept aside only
    // while the entity has no database to find them in. Visibility and the
    // highlight live in the object's state flags.
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    double m_linetypeScale = 1.0;
    AcCmColor m_color;
    Adesk::Int16 m_lineWeight = AcDb::kLnWtByLayer;
};
