/*
 * Implements a single-line and a paragraph text entity: editing, drawing, transforming, grips, and
 * reading and writing through DWG and DXF filers. Common values sit directly in the entity, while
 * the rarer ones live in a separate Layout or Turn that is allocated only when they differ from
 * the defaults. Setters fetch a full copy of that struct, change it and hand it back to setLayout
 * or setTurn, which decides whether an allocation is needed. In memory angles are radians and a
 * style is an object id; in DXF they become degrees and a style name, so the DXF methods convert
 * both ways.
 */
#include "db/dbtext.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "db/dbdatabase.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtextwidth.h"
#include "db/dxfTag.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, 0, 0, 0, TEXT, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, 0, 0, 0, MTEXT, ObjectDBX Classes)

namespace {
// The static object declared with this struct runs the constructor during static initialisation,
// so both classes are registered without an explicit call.
struct RegisterTexts {
    RegisterTexts() {
        AcDbText::rxInit();
        AcDbMText::rxInit();
    }
} g_registerTexts;

// A null id, an id without a class and an id of some other class all answer false. Setters refuse
// such ids, and the DXF writers replace them by the database's current style.
bool isStyle(AcDbObjectId id) {
    return !id.isNull() && id.objectClass() && id.objectClass()->isDerivedFrom(AcDbTextStyleTableRecord::desc());
}

// The style's name, or "Standard" when the id names no style (the record's
// own text, which stays while it is written: no copy per text).
const ACHAR* styleName(AcDbObjectId id) {
    // The stub is checked before its obj pointer is read, and the cast rejects an object that is
    // not a text style. Nothing is opened, so the name can be had whatever state the record is in.
    AcDbStub* s = id;
    if (s && dbimpl::isKnownStub(s) && s->obj)
        if (auto* rec = AcDbTextStyleTableRecord::cast(s->obj)) return rec->name();
    return L"Standard";
}

// The lookup's status is dropped. A null database or name gives a null id, and the DXF readers
// test the id rather than an error code.
AcDbObjectId styleByName(AcDbDatabase* db, const ACHAR* name) {
    AcDbObjectId id;
    if (db && name) AcDbSymbolTable::hostLookUp(db->textStyleTableId(), AcDbTextStyleTable::desc(), name, id);
    return id;
}

// DXF keeps angles in degrees; the entities keep radians.
double toDegrees(double radians) { return dxfDegreesOf(radians); }
double toRadians(double degrees) { return dxfRadiansOf(degrees); }

// A text record without a style, or with one the drawing lacks, has the
// style every drawing holds ("Standard"), not whatever style is current.
AcDbObjectId defaultStyle(AcDbDatabase* db) { return styleByName(db, L"Standard"); }

AcGePoint3d pointOf(const resbuf& rb) { return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); }

// A rotation angle after the transformation of its direction in the plane.
double rotated(double angle, const AcGeMatrix3d& xform) {
    // Turns the unit vector of the angle and reads the angle back: 0 under a quarter turn about Z
    // gives (0,1,0), hence pi/2. The result lies between -pi and pi, so 3*pi/2 comes back as -pi/2
    // even from an identity matrix.
    AcGeVector3d dir(std::cos(angle), std::sin(angle), 0);
    dir = xform * dir;
    // A direction sent straight along Z leaves no angle in the plane, so the old one is kept.
    return (std::fabs(dir.x) < 1e-300 && std::fabs(dir.y) < 1e-300) ? angle : std::atan2(dir.y, dir.x);
}

// The same value to the bit (a -0 given stays -0, as the filers write it).
template <class T>
bool sameBits(const T& a, const T& b) {
    // Comparing bytes also finds a NaN equal to an identical NaN, which == would not. It suits
    // only plain types without padding, since padding bytes would be compared too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// How the transformation scales lengths across the text's direction.
double scaled(double height, double angle, const AcGeMatrix3d& xform) {
    // The unit vector across the text grows by the wanted factor. With y scaled by 3, a height of
    // 2.5 becomes 7.5 at angle 0, but stays 2.5 at a quarter turn, where the vector lies along x.
    // A matrix that flattens it to nothing leaves the height unchanged, so it stays positive.
    AcGeVector3d up(-std::sin(angle), std::cos(angle), 0);
    double s = (xform * up).length();
    return s > 0.0 ? height * s : height;
}
}  // namespace

// ---- single-line text ----

AcDbText::AcDbText() = default;

// A height that is zero, negative or NaN becomes 2.5, keeping the rule setHeight enforces. The
// style is taken unchecked here, unlike in setTextStyle.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_text(text), m_style(style), m_height(height > 0.0 ? height : 2.5), m_rotation(rotation) {}

// Without an allocated layout the alignment point is the position and the rest are Layout's
// defaults. The result is a copy: changes to it take effect only through setLayout.
AcDbText::Layout AcDbText::layoutNow() const {
    if (m_layout) return *m_layout;
    Layout layout;
    layout.alignment = m_position;
    return layout;
}

// Frees the allocation when the layout equals what layoutNow would make up without one. The
// alignment is compared with m_position, so the position must have its final value before this is
// called.
void AcDbText::setLayout(const Layout& layout) {
    const Layout plain;
    if (sameBits(layout.alignment, m_position) && sameBits(layout.normal, plain.normal) &&
        sameBits(layout.widthFactor, plain.widthFactor) && sameBits(layout.oblique, plain.oblique) &&
        layout.horz == plain.horz && layout.vert == plain.vert)
        m_layout.reset();
    else if (m_layout)
        *m_layout = layout;
    else
        m_layout = std::make_unique<Layout>(layout);
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    // The copy must be taken before m_position changes: without an allocated layout, the alignment
    // point is derived from the position and would move along. A plain text moved from (0,0,0) to
    // (5,0,0) therefore gets a layout that holds (0,0,0).
    const Layout layout = layoutNow();  // the alignment point stays where it is
    m_position = p;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    Layout layout = layoutNow();
    layout.alignment = p;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
    // Arguments are checked ahead of assertWriteEnabled here and in the other setters that can
    // refuse, so a refused call leaves the entity untouched.
    if (!text) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_text = text;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
    if (!isStyle(style)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setHeight(double height) {
    // Written as a negated comparison so that NaN is refused too; height <= 0.0 would let it
    // through.
    if (!(height > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
    if (!(factor > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    Layout layout = layoutNow();
    layout.widthFactor = factor;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setRotation(double angle) {
    assertWriteEnabled();
    m_rotation = angle;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setOblique(double angle) {
    assertWriteEnabled();
    Layout layout = layoutNow();
    layout.oblique = angle;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
    assertWriteEnabled();
    Layout layout = layoutNow();
    layout.horz = mode;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Stands after assertWriteEnabled, so even an unchanged mode needs an entity open for write.
    // It saves copying the layout and comparing it in setLayout.
    if (mode == verticalMode()) return Acad::eOk;  // as every attribute read sets it
    Layout layout = layoutNow();
    layout.vert = mode;
    setLayout(layout);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
    // Only a zero vector is refused. Any other length is stored as given, without being
    // normalised.
    if (normal.length() == 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    Layout layout = layoutNow();
    layout.normal = normal;
    setLayout(layout);
    return Acad::eOk;
}

// Answering kTrue says that the drawing is complete and needs no separate pass per viewport.
Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (wd) drawString(wd, m_text.c_str());
    return Adesk::kTrue;
}

// The string is a parameter, so another text than m_text can be drawn with this entity's
// placement.
void AcDbText::drawString(AcGiWorldDraw* wd, const ACHAR* text) const {
    const Layout layout = layoutNow();
    AcGeVector3d dir(std::cos(m_rotation), std::sin(m_rotation), 0);
    // The text starts where its alignment puts it: a centred or right text
    // ends half or all of its width before the alignment point, a middle or
    // top one lies half or all of its height below it (widths by the host's
    // text-width model).
    AcGePoint3d start = m_position;
    const AcDb::TextHorzMode horz = layout.horz;
    // Aligned and fitted texts start at m_position, as default ones do; only the other modes
    // compute a start from the alignment point.
    if (!isDefaultAlignment() && horz != AcDb::kTextAlign && horz != AcDb::kTextFit) {
        AcGeVector3d up(-std::sin(m_rotation), std::cos(m_rotation), 0);
        double width = hostTextWidth(text, m_height, layout.widthFactor);
        // For a right, top text of height 2 and width 10 aligned at (20,5) without rotation, back
        // is 10 and down is 2, so it starts at (10,3).
        double back = horz == AcDb::kTextCenter || horz == AcDb::kTextMid ? width / 2
                      : horz == AcDb::kTextRight                        ? width
                                                                        : 0.0;
        // kTextMid decides before the vertical mode does: combined with kTextTop it still goes
        // down by half the height. Base and bottom texts are not shifted.
        double down = horz == AcDb::kTextMid || layout.vert == AcDb::kTextVertMid ? m_height / 2
                      : layout.vert == AcDb::kTextTop                            ? m_height
                                                                                 : 0.0;
        start = layout.alignment - dir * back - up * down;
    }
    wd->geometry().text(start, layout.normal, dir, m_height, layout.widthFactor, layout.oblique, text);
}

Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The height comes first because it is measured across the old direction; the next line
    // overwrites m_rotation.
    m_height = scaled(m_height, m_rotation, xform);
    m_rotation = rotated(m_rotation, xform);
    // An alignment point held at the position goes with it.
    m_position.transformBy(xform);
    if (m_layout) m_layout->alignment.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(m_position);
    // The second grip appears only when the alignment point takes part in placing the text.
    if (!isDefaultAlignment()) gripPoints.append(alignmentPoint());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (indices.isEmpty()) return Acad::eOk;
    // A text moves whole by either grip.
    m_position += offset;
    // Without a layout there is nothing to shift, since layoutNow takes the alignment point from
    // the moved position.
    if (m_layout) m_layout->alignment += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The layout is written in full whether or not one is allocated, so the record has the same
    // fields for every text. Their order and types must match the reads in dwgInFields.
    const Layout layout = layoutNow();
    filer->writePoint3d(m_position);
    filer->writePoint3d(layout.alignment);
    filer->writeString(m_text.c_str());
    filer->writeHardPointerId(m_style);
    filer->writeDouble(m_height);
    filer->writeDouble(layout.widthFactor);
    filer->writeDouble(m_rotation);
    filer->writeDouble(layout.oblique);
    filer->writeInt16(static_cast<Adesk::Int16>(layout.horz));
    filer->writeInt16(static_cast<Adesk::Int16>(layout.vert));
    filer->writeVector3d(layout.normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Everything is read into locals first, so a failing filer or a bad mode leaves this class's
    // own fields as they were. The base class has already read its part by then.
    AcGePoint3d position, alignment;
    ACHAR* text = nullptr;
    AcDbObjectId style;
    double height = 0, width = 0, rotation = 0, oblique = 0;
    Adesk::Int16 horz = 0, vert = 0;
    AcGeVector3d normal;
    filer->readPoint3d(&position);
    filer->readPoint3d(&alignment);
    filer->readString(&text);
    filer->readHardPointerId(&style);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readDouble(&rotation);
    filer->readDouble(&oblique);
    filer->readInt16(&horz);
    filer->readInt16(&vert);
    filer->readVector3d(&normal);
    // The raw integers are checked before they are cast to the enumerations further down. One out
    // of range fails the whole record, whereas dxfInFields merely ignores it.
    if (filer->filerStatus() == Acad::eOk &&
        (horz < AcDb::kTextLeft || horz > AcDb::kTextFit || vert < AcDb::kTextBase || vert > AcDb::kTextTop))
        filer->setFilerStatus(Acad::eInvalidInput);
    if (filer->filerStatus() == Acad::eOk) {
        m_style = style;
        // An id translation filer deals only in object ids, so the style is taken and the other
        // values must not overwrite the entity's own.
        if (filer->filerType() != AcDb::kIdXlateFiler) {
            m_position = position;
            m_text = text;
            // Unusable values are replaced rather than refused: a height that is not positive
            // keeps the present one, such a width factor becomes 1, and a zero normal leaves
            // Layout's default.
            m_height = height > 0.0 ? height : m_height;
            m_rotation = rotation;
            Layout layout;
            layout.alignment = alignment;
            layout.widthFactor = width > 0.0 ? width : 1.0;
            layout.oblique = oblique;
            layout.horz = static_cast<AcDb::TextHorzMode>(horz);
            layout.vert = static_cast<AcDb::TextVertMode>(vert);
            if (normal.length() > 0.0) layout.normal = normal;
            // Called after m_position is set, since setLayout compares the alignment point with
            // it.
            setLayout(layout);
        }
    }
    // The string readString handed over belongs to this method, so it is released on the failing
    // path as well.
    acutDelString(text);
    return filer->filerStatus();
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kTextGroups(L"AcDbText", {1, 7, 10, 11, 40, 41, 50, 51, 72, 73, 210});

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = dxfOutTextFields(filer);
    if (es != Acad::eOk) return es;
    // The subclass marker comes a second time here, after the one dxfOutTextFields wrote: a TEXT
    // record keeps its vertical mode in a section of its own. dxfInFields expects this repetition.
    filer->writeString(AcDb::kDxfSubclass, L"AcDbText");
    if (verticalMode() != AcDb::kTextBase)
        filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(verticalMode()));
    return filer->filerStatus();
}

// Writes the first AcDbText section, which holds everything but the vertical mode.
Acad::ErrorStatus AcDbText::dxfOutTextFields(AcDbDxfFiler* filer) const {
    AcDbObjectId style = m_style;
    // An unusable style is replaced by the database's current one for output only; m_style stays
    // as it is. Without a database styleName falls back to "Standard".
    if (!isStyle(style) && database()) style = database()->textstyle();
    const Layout layout = layoutNow();
    filer->writeString(AcDb::kDxfSubclass, L"AcDbText");
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeDouble(AcDb::kDxfTxtSize, m_height);
    filer->writeString(AcDb::kDxfText, m_text.c_str());
    // Rotation, width factor, oblique angle and horizontal mode are left out at their defaults,
    // which a newly made text already has when it reads the record.
    if (m_rotation != 0.0) filer->writeDouble(AcDb::kDxfAngle, toDegrees(m_rotation));
    if (layout.widthFactor != 1.0) filer->writeDouble(AcDb::kDxfXScale, layout.widthFactor);
    if (layout.oblique != 0.0) filer->writeDouble(static_cast<AcDb::DxfCode>(51), toDegrees(layout.oblique));
    filer->writeString(AcDb::kDxfTextStyleName, styleName(style));
    if (layout.horz != AcDb::kTextLeft)
        filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(layout.horz));
    // With the default alignment the point is not written, and the reader then puts it at the
    // position.
    if (!isDefaultAlignment()) filer->writePoint3d(static_cast<AcDb::DxfCode>(11), layout.alignment);
    filer->writeVector3d(AcDb::kDxfNormalX, layout.normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbText")) return filer->filerStatus();
    // The default style only where the record names none (a lookup less per text).
    bool alignmentGiven = false, styleGiven = false, secondMarker = false;
    bool layoutGiven = m_layout != nullptr;  // most texts give none of its groups
    Layout layout = m_layout ? *m_layout : Layout();  // the alignment point is settled below
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        // The groups of a subclass below this one (an attribute's) are its own.
        if (rb.restype == AcDb::kDxfSubclass && rb.resval.rstring && wcscmp(rb.resval.rstring, L"AcDbText") != 0) {
            // The marker is put back so that the derived class finds it when it looks for its own
            // data.
            filer->pushBackItem();
            break;
        }
        // The second AcDbText marker (before the alignment's groups) is
        // stepped over as the first was: a marker read as a group would make
        // the reader look through the record for groups to keep.
        if (rb.restype == AcDb::kDxfSubclass && rb.resval.rstring && !secondMarker) {
            // Set before the marker is tried, so this happens once per record; a further AcDbText
            // marker falls through to the switch and is ignored there.
            secondMarker = true;
            if (filer->pushBackItem() == Acad::eOk) {
                if (filer->atSubclassData(L"AcDbText")) continue;
                // The marker was put back but not accepted, so it is read again; otherwise the
                // loop would meet the same item once more.
                if (filer->readItem(&rb) != Acad::eOk) break;
            }
        }
        switch (rb.restype) {
        // Groups may come in any order, so the position is stored at once while the layout waits
        // until the loop has ended.
        case 10: m_position = pointOf(rb); break;
        case 11: layout.alignment = pointOf(rb); alignmentGiven = layoutGiven = true; break;
        case 40: if (rb.resval.rreal > 0.0) m_height = rb.resval.rreal; break;
        case 41: if (rb.resval.rreal > 0.0) layout.widthFactor = rb.resval.rreal, layoutGiven = true; break;
        case 50: m_rotation = toRadians(rb.resval.rreal); break;
        case 51: layout.oblique = toRadians(rb.resval.rreal), layoutGiven = true; break;
        case 1: m_text = rb.resval.rstring; break;
        case 7: {
            AcDbObjectId named = styleByName(filer->database(), rb.resval.rstring);
            // A name the drawing lacks leaves styleGiven false, so the text ends up with the
            // default style, as if no name had been there.
            if (!named.isNull()) m_style = named, styleGiven = true;
            break;
        }
        case 72:
            if (rb.resval.rint >= 0 && rb.resval.rint <= 5)
                layout.horz = static_cast<AcDb::TextHorzMode>(rb.resval.rint), layoutGiven = true;
            break;
        case 73:
            if (rb.resval.rint >= 0 && rb.resval.rint <= 3)
                layout.vert = static_cast<AcDb::TextVertMode>(rb.resval.rint), layoutGiven = true;
            break;
        case 210:
            layout.normal = AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            layoutGiven = true;
            break;
        default: break;
        }
    }
    if (!styleGiven) m_style = defaultStyle(filer->database());
    // When no layout group came and none was allocated before, nothing needs storing: layoutNow
    // follows the position just read.
    if (layoutGiven) {
        // Settled only after the loop, when the position is final. Groups 10 = (3,4,0) and 72 = 1
        // without an 11 give an alignment point of (3,4,0).
        if (!alignmentGiven) layout.alignment = m_position;
        if (layout.normal.length() == 0.0) layout.normal = AcGeVector3d(0, 0, 1);
        setLayout(layout);
    }
    return filer->filerStatus();
}

// ---- paragraph text ----

AcDbMText::AcDbMText() = default;

// Works as setLayout does, but every default comes from Turn itself, so no other field has to be
// settled first.
void AcDbMText::setTurn(const Turn& turn) {
    const Turn plain;
    if (sameBits(turn.rotation, plain.rotation) && turn.attachment == plain.attachment &&
        turn.flowDirection == plain.flowDirection)
        m_turn.reset();
    else if (m_turn)
        *m_turn = turn;
    else
        m_turn = std::make_unique<Turn>(turn);
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) {
    assertWriteEnabled();
    m_location = p;
    return Acad::eOk;
}
// Returns the length of the stored text, not an error status.
int AcDbMText::setContents(const ACHAR* text) {
    assertWriteEnabled();
    m_contents = text;
    return static_cast<int>(m_contents.size());
}
// Measured from the contents and height at each call; the width given to setWidth plays no part.
double AcDbMText::actualWidth() const {
    assertReadEnabled();
    return hostMTextWidth(m_contents.c_str(), m_height);
}
Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
    if (!(height > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setWidth(double width) {
    // Zero is allowed here, unlike for the height.
    if (width < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setRotation(double angle) {
    assertWriteEnabled();
    Turn turn = turnNow();
    turn.rotation = angle;
    setTurn(turn);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint point) {
    // The drawing code derives row and column from this value by division, so it relies on the
    // range being kept.
    if (point < kTopLeft || point > kBottomRight) return Acad::eInvalidInput;
    assertWriteEnabled();
    Turn turn = turnNow();
    turn.attachment = point;
    setTurn(turn);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) {
    if (!isStyle(style)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

// The lines it shows, without format codes, one below the other at the
// default spacing (5/3 of the height), placed by the attachment point: the
// top, middle or bottom of the lines and the left, centre or right of each
// line at the location (widths by the host's text-width model).
Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    const Turn turn = turnNow();
    const AcGeVector3d dir(std::cos(turn.rotation), std::sin(turn.rotation), 0), up(-dir.y, dir.x, 0);
    const std::vector<std::wstring> lines = hostMTextLines(m_contents.c_str());
    const double spacing = m_height * 5.0 / 3.0;
    // From the top of the first line to the last base line. Three lines of height 3 have a spacing
    // of 5 and a block of 13. Attached at the middle, down is 3 - 6.5 = -3.5, so the lines reach
    // from 6.5 above the location to 6.5 below it; attached at the bottom, down is -10 and the
    // last base line passes through the location.
    const double block = m_height + spacing * static_cast<double>(lines.size() - 1);
    // The attachment points count from 1, row by row: 6 gives row 1 and column 2, the middle
    // right.
    const int row = (turn.attachment - 1) / 3, column = (turn.attachment - 1) % 3;
    // The first base line below the location.
    const double down = row == 0 ? m_height : row == 1 ? m_height - block / 2 : m_height - block;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in i, so it leaves a gap of one spacing.
        if (lines[i].empty()) continue;
        // Each character counts as one height: four characters at height 3 are 12 wide, and a
        // centred line starts 6 before the location.
        const double width = static_cast<double>(lines[i].size()) * m_height;
        const double back = column == 0 ? 0.0 : column == 1 ? width / 2 : width;
        const AcGePoint3d start = m_location - dir * back - up * (down + spacing * static_cast<double>(i));
        wd->geometry().text(start, AcGeVector3d(0, 0, 1), dir, m_height, 1.0, 0.0, lines[i].c_str());
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    Turn turn = turnNow();
    // Measured with the old rotation, so it must precede the next line.
    m_height = scaled(m_height, turn.rotation, xform);
    turn.rotation = rotated(turn.rotation, xform);
    setTurn(turn);
    m_location.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(m_location);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (!indices.isEmpty()) m_location += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // This order and these types are what dwgInFields reads back.
    filer->writePoint3d(m_location);
    filer->writeString(m_contents.c_str());
    filer->writeHardPointerId(m_style);
    filer->writeDouble(m_height);
    filer->writeDouble(m_width);
    const Turn turn = turnNow();
    filer->writeDouble(turn.rotation);
    filer->writeInt16(static_cast<Adesk::Int16>(turn.attachment));
    filer->writeInt16(turn.flowDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint3d location;
    ACHAR* text = nullptr;
    AcDbObjectId style;
    double height = 0, width = 0, rotation = 0;
    Adesk::Int16 attachment = 1, flow = 5;
    filer->readPoint3d(&location);
    filer->readString(&text);
    filer->readHardPointerId(&style);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readDouble(&rotation);
    filer->readInt16(&attachment);
    filer->readInt16(&flow);
    // Checked before the cast to AttachmentPoint; a failure here leaves the fields of this class
    // unchanged.
    if (filer->filerStatus() == Acad::eOk && (attachment < kTopLeft || attachment > kBottomRight))
        filer->setFilerStatus(Acad::eInvalidInput);
    if (filer->filerStatus() == Acad::eOk) {
        m_style = style;
        if (filer->filerType() != AcDb::kIdXlateFiler) {
            m_location = location;
            m_contents = text;
            m_height = height > 0.0 ? height : m_height;
            // A negative width becomes 0, in keeping with setWidth, which refuses one.
            m_width = width >= 0.0 ? width : 0.0;
            Turn turn;
            turn.rotation = rotation;
            turn.attachment = static_cast<AttachmentPoint>(attachment);
            turn.flowDirection = flow;
            setTurn(turn);
        }
    }
    acutDelString(text);
    return filer->filerStatus();
}

// The list matches the cases of the switch in dxfInFields; a group added there belongs here too,
// or it counts as one the class does not hold.
static const DxfSubclassGroups kMTextGroups(L"AcDbMText", {1, 3, 7, 10, 40, 41, 50, 71, 72});

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    AcDbObjectId style = m_style;
    if (!isStyle(style) && database()) style = database()->textstyle();
    filer->writeString(AcDb::kDxfSubclass, L"AcDbMText");
    filer->writePoint3d(AcDb::kDxfXCoord, m_location);
    filer->writeDouble(AcDb::kDxfTxtSize, m_height);
    filer->writeDouble(AcDb::kDxfXScale, m_width);
    const Turn turn = turnNow();
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(turn.attachment));
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), turn.flowDirection);
    // Long contents go in pieces: 3 for each full piece, 1 for the last.
    const size_t piece = 250;
    const ACHAR* contents = m_contents.c_str();
    size_t left = m_contents.size();
    // The comparison is strict, so a last piece may be full: 250 characters make a single group 1,
    // 500 make one group 3 and one group 1, and 600 make two groups 3 and a group 1 of 100. Empty
    // contents still write an empty group 1.
    for (; left > piece; left -= piece, contents += piece)
        filer->writeString(AcDb::kDxfAttributePrompt, std::wstring(contents, piece).c_str());
    filer->writeString(AcDb::kDxfText, contents);
    filer->writeString(AcDb::kDxfTextStyleName, styleName(style));
    if (turn.rotation != 0.0) filer->writeDouble(AcDb::kDxfAngle, toDegrees(turn.rotation));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbMText")) return filer->filerStatus();
    bool styleGiven = false;
    // Starts from the present values, so groups missing from the record leave them as they are.
    Turn turn = turnNow();
    // Contents of one piece (most) go to the text at once; more are joined first.
    int pieces = 0;
    std::wstring joined;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        switch (rb.restype) {
        case 10: m_location = pointOf(rb); break;
        case 40: if (rb.resval.rreal > 0.0) m_height = rb.resval.rreal; break;
        case 41: if (rb.resval.rreal >= 0.0) m_width = rb.resval.rreal; break;
        case 50: turn.rotation = toRadians(rb.resval.rreal); break;
        case 71: if (rb.resval.rint >= kTopLeft && rb.resval.rint <= kBottomRight) turn.attachment = static_cast<AttachmentPoint>(rb.resval.rint); break;
        case 72: turn.flowDirection = rb.resval.rint; break;
        case 3:
        case 1:
            if (!rb.resval.rstring) break;
            // The first piece replaces the old contents. The second copies that piece into joined
            // and appends itself, and later ones only append: "ab", "cd", "ef" leave "ab" in
            // m_contents and "abcdef" in joined. Groups 3 and 1 are treated alike, so the order in
            // the record decides.
            if (pieces++ == 0) {
                m_contents = rb.resval.rstring;
            } else {
                if (pieces == 2) joined = m_contents.c_str();
                joined += rb.resval.rstring;
            }
            break;
        case 7: {
            AcDbObjectId named = styleByName(filer->database(), rb.resval.rstring);
            if (!named.isNull()) m_style = named, styleGiven = true;
            break;
        }
        default: break;
        }
    }
    if (!styleGiven) m_style = defaultStyle(filer->database());
    // A record without any text group empties the contents, whereas a missing height or width
    // keeps its earlier value. Joined pieces reach m_contents only here.
    if (pieces == 0) m_contents = HostTextString();
    else if (pieces > 1) m_contents = joined;
    setTurn(turn);
    return filer->filerStatus();
}
