// Text entities: AcDbText (TEXT, one line) and AcDbMText (MTEXT, a
// paragraph). Both keep their text style by id (the drawing's current style
// when appended without one).
#pragma once
#include <memory>
#include <string>

#include "db/dbentity.h"
#include "db/dbtextString.h"

namespace AcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class ARXHOST_API AcDbText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbText);
    AcDbText();
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId(), double height = 0.0,
             double rotation = 0.0);

    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGePoint3d alignmentPoint() const { return m_layout ? m_layout->alignment : m_position; }
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
    bool isDefaultAlignment() const { return horizontalMode() == AcDb::kTextLeft && verticalMode() == AcDb::kTextBase; }
    const ACHAR* textStringConst() const { return m_text.c_str(); }
    // An allocated copy (acutNewString); the caller frees it.
    ACHAR* textString() const { return acutNewString(m_text.c_str()); }
    Acad::ErrorStatus setTextString(const ACHAR* text);  // null is refused
    AcDbObjectId textStyle() const { return m_style; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    double height() const { return m_height; }
    Acad::ErrorStatus setHeight(double height);          // must be positive
    double widthFactor() const { return m_layout ? m_layout->widthFactor : 1.0; }
    Acad::ErrorStatus setWidthFactor(double factor);     // must be positive
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double angle);
    double oblique() const { return m_layout ? m_layout->oblique : 0.0; }
    Acad::ErrorStatus setOblique(double angle);
    AcDb::TextHorzMode horizontalMode() const { return m_layout ? m_layout->horz : AcDb::kTextLeft; }
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const { return m_layout ? m_layout->vert : AcDb::kTextBase; }
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    AcGeVector3d normal() const { return m_layout ? m_layout->normal : AcGeVector3d(0, 0, 1); }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbText": 10 position, 40 height, 1 text, 50 rotation, 41 width,
    // 51 oblique, 7 style, 72 horizontal mode, 11 alignment point, 210 normal;
    // then 100 "AcDbText" again with 73 vertical mode.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The text drawn where this text's alignment puts it (attribute
    // definitions show their tag).
    void drawString(AcGiWorldDraw* wd, const ACHAR* text) const;
    // The "AcDbText" groups up to the normal, without the second marker
    // and its vertical mode (attributes keep that in their own groups).
    Acad::ErrorStatus dxfOutTextFields(AcDbDxfFiler* filer) const;

private:
    // What most texts leave as it is, held aside for those that do not: the
    // alignment point (else at the position, moving with it), the plane's
    // normal, the width factor, the oblique angle and the modes.
    struct Layout {
        AcGePoint3d alignment;
        AcGeVector3d normal = AcGeVector3d(0, 0, 1);
        double widthFactor = 1.0, oblique = 0.0;
        AcDb::TextHorzMode horz = AcDb::kTextLeft;
        AcDb::TextVertMode vert = AcDb::kTextBase;
    };
    // The text's layout as it is now (the defaults when none is held).
    Layout layoutNow() const;
    // Holds the layout, or none when it is the defaults.
    void setLayout(const Layout& layout);
    AcGePoint3d m_position;
    HostTextString m_text;
    AcDbObjectId m_style;
    double m_height = 2.5, m_rotation = 0.0;
    std::unique_ptr<Layout> m_layout;
};

class ARXHOST_API AcDbMText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);
    enum AttachmentPoint { kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
                           kBottomLeft, kBottomCenter, kBottomRight };
    AcDbMText();

    AcGePoint3d location() const { return m_location; }
    Acad::ErrorStatus setLocation(const AcGePoint3d& p);
    // The text with its format codes; an allocated copy the caller frees.
    ACHAR* contents() const { return acutNewString(m_contents.c_str()); }
    const ACHAR* contentsConst() const { return m_contents.c_str(); }
    int setContents(const ACHAR* text);  // answers the length taken
    // The width the contents take, by the host's text-width model
    // (db/dbtextwidth.h): the widest line's cells times the text height.
    double actualWidth() const;
    double textHeight() const { return m_height; }
    Acad::ErrorStatus setTextHeight(double height);
    double width() const { return m_width; }
    Acad::ErrorStatus setWidth(double width);
    double rotation() const { return m_turn ? m_turn->rotation : 0.0; }
    Acad::ErrorStatus setRotation(double angle);
    AttachmentPoint attachment() const { return m_turn ? m_turn->attachment : kTopLeft; }
    Acad::ErrorStatus setAttachment(AttachmentPoint point);
    AcDbObjectId textStyle() const { return m_style; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbMText": 10 location, 40 height, 41 width, 71 attachment, 1/3
    // contents (in pieces of 250 characters, 3 before the last 1), 7 style, 50 rotation.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    // What most paragraphs leave as it is, held aside for those that do not:
    // the rotation, the attachment point and the flow direction.
    struct Turn {
        double rotation = 0.0;
        AttachmentPoint attachment = kTopLeft;
        Adesk::Int16 flowDirection = 5;  // group 72 as read: by the style unless a file says otherwise
    };
    Turn turnNow() const { return m_turn ? *m_turn : Turn(); }
    void setTurn(const Turn& turn);  // none held when it is the defaults
    AcGePoint3d m_location;
    HostTextString m_contents;
    AcDbObjectId m_style;
    double m_height = 2.5, m_width = 0.0;
    std::unique_ptr<Turn> m_turn;
};
