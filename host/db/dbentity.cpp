#include "db/dbentity.h"

#include <cwchar>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dxfFiler.h"
#include "db/dxfKeptGroups.h"
#include "ed/commands.h"
#include "ut/acutprint.h"

// Defines the runtime class members without a pseudo-constructor, so the class can't be
// instantiated through its class descriptor.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace {
// The static instance registers the runtime class while the module's globals are constructed,
// before any command can ask for it.
struct RegisterEntity {
    RegisterEntity() { AcDbEntity::rxInit(); }
} g_registerEntity;

// Reads the record straight from the stub without opening it, so there is nothing to close
// afterwards. The stub is checked as known before its fields are read; that order must stay.
// Returns null when the id is null, unknown, without a database, or not that of a symbol table
// record.
const ACHAR* recordName(AcDbObjectId id) {
    AcDbStub* s = id;
    if (!s || !dbimpl::isKnownStub(s) || !s->db) return nullptr;
    AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(s->obj);
    return r ? r->name() : nullptr;
}

template <class TABLE>
AcDbObjectId findRecord(AcDbDatabase* db, AcDbObjectId tableId, const ACHAR* name) {
    AcDbObjectId id;
    if (db && name) AcDbSymbolTable::hostLookUp(tableId, TABLE::desc(), name, id);
    return id;
}
}  // namespace

using EntityNames = AcDbObject::Extras::EntityNames;

namespace {
// Looks without creating the extras, so asking for a name costs an entity without kept names no
// memory.
const EntityNames* keptNames(const AcDbObject* e) {
    AcDbObject::Extras* x = dbimpl::state(e).moreIfAny();
    return x ? x->entityNames.get() : nullptr;
}

// The name of the entity's layer or linetype: its record's, or the one kept.
const ACHAR* nameOf(const AcDbObject* e, AcDbObjectId id, bool layerName) {
    // The record wins over the kept text, so a renamed layer shows its new name at once. With
    // neither there is an empty string, not null, and callers may test the first character without
    // a null check.
    if (const ACHAR* n = recordName(id)) return n;
    const EntityNames* kept = keptNames(e);
    return kept ? (layerName ? kept->layer : kept->linetype).c_str() : L"";
}

// Keeps a name beside the id only where it may be needed: the entity has no
// database (it finds its records by name when it joins one), or the id gives
// no name, or (a layer) another: the entity stands on layer 0 for a layer
// of the file that no record could take (a name over 255 characters), and
// keeps that layer's name for the file. A reader passes the database it
// reads the entity into.
void keepName(const AcDbObject* e, AcDbObjectId id, const ACHAR* name, bool layerName,
              AcDbDatabase* into = nullptr) {
    AcDbObject::State& s = dbimpl::state(e);
    if (!into) into = e->database();
    const ACHAR* record = recordName(id);
    if (name && *name && (!into || !record || (layerName && !dbimpl::sameName(record, name)))) {
        AcDbObject::Extras& x = s.more();
        if (!x.entityNames) x.entityNames = std::make_unique<EntityNames>();
        (layerName ? x.entityNames->layer : x.entityNames->linetype) = name;
        return;
    }
    AcDbObject::Extras* x = s.moreIfAny();
    if (!x || !x->entityNames) return;
    (layerName ? x->entityNames->layer : x->entityNames->linetype).clear();
    if (x->entityNames->layer.empty() && x->entityNames->linetype.empty()) {
        x->entityNames.reset();
        s.trimExtras();
    }
}
// The layer the file names for the entity: the one kept of a layer no
// record could take, as it was read, or its layer's.
const ACHAR* fileLayerName(const AcDbEntity* e, AcDbObjectId layerId) {
    const EntityNames* kept = keptNames(e);
    if (e->database() && kept && !kept->layer.empty()) return kept->layer.c_str();
    return nameOf(e, layerId, true);
}
}  // namespace

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

const ACHAR* AcDbEntity::layer() const {
    assertReadEnabled();
    return nameOf(this, m_layerId, true);
}
AcDbObjectId AcDbEntity::layerId() const {
    assertReadEnabled();
    return m_layerId;
}

// With a database to search, the name must belong to an existing layer, otherwise eKeyNotFound; no
// layer is made here, unlike in dxfInFields. Without one, the name is accepted unchecked and kept
// as text for setDatabaseDefaults to look up later.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, Adesk::Boolean, bool) {
    if (!layerName || !*layerName) return Acad::eInvalidInput;
    AcDbDatabase* db = databaseToUse();
    if (!db) {
        assertWriteEnabled();
        keepName(this, m_layerId, layerName, true);
        return Acad::eOk;
    }
    AcDbObjectId id = findRecord<AcDbLayerTable>(db, db->layerTableId(), layerName);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLayer(id);
}

// The checks come before write access is asserted and before any change, so a refused id leaves
// the entity as it was.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, Adesk::Boolean, bool) {
    if (layerId.isNull()) return Acad::eNullObjectId;
    // An id without a class is refused first; the second test would otherwise call through a null
    // class pointer.
    if (!layerId.objectClass() || !layerId.objectClass()->isDerivedFrom(AcDbLayerTableRecord::desc()))
        return Acad::eWrongObjectType;
    // Only an entity that is already in a database is tied to that database's layers; one outside
    // may take an id from any.
    if (database() && layerId.database() != database()) return Acad::eWrongDatabase;
    assertWriteEnabled();
    m_layerId = layerId;
    // In a database this clears the kept name, because the id resolves. Outside one it copies the
    // record's name beside the id, so the layer can be found again by name in whichever database
    // the entity joins.
    keepName(this, layerId, recordName(layerId), true);
    return Acad::eOk;
}

AcCmColor AcDbEntity::color() const { return m_color; }
Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean) {
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}
Adesk::UInt16 AcDbEntity::colorIndex() const { return m_color.colorIndex(); }
// Accepts 0 to 256, where 0 is ByBlock and 256 ByLayer; 257 is refused before write access is
// asserted.
Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean) {
    if (colorIndex > 256) return Acad::eInvalidInput;
    assertWriteEnabled();
    return m_color.setColorIndex(colorIndex);
}

// Unlike layer(), never gives an empty string: an entity whose id and kept text yield nothing
// reports ByLayer.
const ACHAR* AcDbEntity::linetype() const {
    assertReadEnabled();
    const ACHAR* n = nameOf(this, m_linetypeId, false);
    return *n ? n : L"ByLayer";
}
AcDbObjectId AcDbEntity::linetypeId() const { return m_linetypeId; }

// Works as setLayer by name does: looks the name up when there is a database to search, otherwise
// keeps the text and leaves the id alone.
Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, Adesk::Boolean) {
    if (!linetypeName || !*linetypeName) return Acad::eInvalidInput;
    AcDbDatabase* db = databaseToUse();
    if (!db) {
        assertWriteEnabled();
        keepName(this, m_linetypeId, linetypeName, false);
        return Acad::eOk;
    }
    AcDbObjectId id = findRecord<AcDbLinetypeTable>(db, db->linetypeTableId(), linetypeName);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLinetype(id);
}

// Same order as setLayer by id: null, class and database checks, then write access, then the id
// and its kept name together, so the two don't disagree.
Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId, Adesk::Boolean) {
    if (linetypeId.isNull()) return Acad::eNullObjectId;
    if (!linetypeId.objectClass() || !linetypeId.objectClass()->isDerivedFrom(AcDbLinetypeTableRecord::desc()))
        return Acad::eWrongObjectType;
    if (database() && linetypeId.database() != database()) return Acad::eWrongDatabase;
    assertWriteEnabled();
    m_linetypeId = linetypeId;
    keepName(this, linetypeId, recordName(linetypeId), false);
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const { return m_linetypeScale; }
Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, Adesk::Boolean) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // scale <= 0.0 would let NaN through.
    if (!(scale > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_linetypeScale = scale;
    return Acad::eOk;
}
// Visibility is a flag in the host state rather than a member of the entity; the filers and
// setPropertiesFrom use the same flag.
AcDb::Visibility AcDbEntity::visibility() const {
    return hostState().invisible ? AcDb::kInvisible : AcDb::kVisible;
}
Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, Adesk::Boolean) {
    assertWriteEnabled();
    hostState().invisible = visibility == AcDb::kInvisible;
    return Acad::eOk;
}
AcDb::LineWeight AcDbEntity::lineWeight() const { return static_cast<AcDb::LineWeight>(m_lineWeight); }
Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean) {
    assertWriteEnabled();
    m_lineWeight = static_cast<Adesk::Int16>(weight);
    return Acad::eOk;
}

// Copies the properties, not the geometry or the database membership. EXPLODE calls this on each
// piece before appending it to the block.
Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean) {
    if (!other) return Acad::eNullEntityPointer;
    if (other == this) return Acad::eOk;
    assertWriteEnabled();
    m_layerId = other->m_layerId;
    m_linetypeId = other->m_linetypeId;
    // The name is read through the source, which may hold it as record or as kept text. A new
    // piece has no database yet, so the text is stored beside the copied id.
    keepName(this, m_layerId, nameOf(other, other->m_layerId, true), true);
    keepName(this, m_linetypeId, nameOf(other, other->m_linetypeId, false), false);
    m_color = other->m_color;
    m_linetypeScale = other->m_linetypeScale;
    m_lineWeight = other->m_lineWeight;
    hostState().invisible = other->hostState().invisible;
    hostState().graphicsModified = other->hostState().graphicsModified;
    return Acad::eOk;
}

// Moves the layer and linetype over to db by name. An id already in db is left alone; a null one
// or one from another database is replaced by the record of the same name, or by the current layer
// or linetype if db has none. An entity from another drawing on layer WALLS lands on this
// drawing's WALLS if it exists, otherwise on clayer.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
    if (!db) db = databaseToUse();
    if (!db) return;
    assertWriteEnabled(false, false);
    if (m_layerId.isNull() || m_layerId.database() != db) {
        AcDbObjectId id;
        // The name must be taken while the old id is still in place, since that id may be its only
        // source.
        const ACHAR* name = nameOf(this, m_layerId, true);
        if (*name) id = findRecord<AcDbLayerTable>(db, db->layerTableId(), name);
        m_layerId = id.isNull() ? db->clayer() : id;
    }
    // Runs even when the id didn't change: an entity that has joined the database no longer needs
    // the text it carried.
    keepName(this, m_layerId, recordName(m_layerId), true);
    if (m_linetypeId.isNull() || m_linetypeId.database() != db) {
        AcDbObjectId id;
        const ACHAR* name = nameOf(this, m_linetypeId, false);
        if (*name) id = findRecord<AcDbLinetypeTable>(db, db->linetypeTableId(), name);
        m_linetypeId = id.isNull() ? db->celtype() : id;
    }
    keepName(this, m_linetypeId, recordName(m_linetypeId), false);
}

// The scope object lives until the override returns, so it covers the whole draw, including what a
// derived class calls from it.
Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw* wd) {
    HostNoCommandScope noCommands(L"a draw");
    return subWorldDraw(wd);
}
void AcDbEntity::viewportDraw(AcGiViewportDraw* vd) {
    HostNoCommandScope noCommands(L"a draw");
    subViewportDraw(vd);
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) { return subTransformBy(xform); }
// The caller owns the copy. The pointer is nulled first, so it doesn't keep an old value if an
// override fails without setting it.
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const {
    ent = nullptr;
    return subGetTransformedCopy(xform, ent);
}
// The pieces are new objects that belong to the caller, who must append or delete them, as EXPLODE
// does.
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const { return subExplode(entitySet); }
void AcDbEntity::list() const { subList(); }
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const { return subGetGeomExtents(extents); }
Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const {
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}
Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const {
    return subGetGripPoints(gripPoints, osnapModes, geomIds);
}
// Runs the same override as the full form and discards the snap modes and ids, so a derived class
// implements one method for both.
Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(gripPoints, modes, ids);
}
Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
    return subGetStretchPoints(stretchPoints);
}
Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::highlight(Adesk::GsMarker marker) const { return subHighlight(marker, true); }
Acad::ErrorStatus AcDbEntity::unhighlight(Adesk::GsMarker marker) const { return subHighlight(marker, false); }
bool AcDbEntity::isHighlighted() const { return hostState().highlighted; }
void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified) { hostState().graphicsModified = setModified; }

Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcDbEntity::subViewportDraw(AcGiViewportDraw*) {}
// An entity that doesn't override this can't be moved, rotated or copied with a transformation:
// the status reaches transformSelection, which counts it as failed.
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Clones first and transforms the clone, so the source stays untouched and can be open for read. A
// derived class that overrides subTransformBy gets this method working without overriding it too.
Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const {
    ent = nullptr;
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (!copy) return Acad::eNotApplicable;
    Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk) {
        // The clone was never added to a database, so it is still ours to delete; ent stays null.
        delete copy;
        return es;
    }
    ent = copy;
    return Acad::eOk;
}

// Not applicable rather than an empty success; EXPLODE then leaves the source in place and counts
// it as kept.
Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

void AcDbEntity::subList() const {
    assertReadEnabled();
    AcRxClass* cls = isA();
    // Prefers the DXF name, then the class name when the DXF name is null or empty, then a fixed
    // word when there is no class at all.
    const ACHAR* dxf = cls && cls->dxfName() && *cls->dxfName() ? cls->dxfName() : (cls ? cls->name() : L"ENTITY");
    // Room for the 16 hex digits of a 64-bit handle and the terminator.
    ACHAR handle[17];
    objectId().handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\n                  %ls    Layer: \"%ls\"\n                            Space: Model space\n"
               L"                   Handle = %ls\n",
               dxf, layer(), handle);
}

Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
// Success with no points: an entity without snap points is not an error, and OSNAPQUERY prints a
// count of 0 for it.
Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
// Stretch points are the grip points unless overridden. Index i then means the same point in both
// lists, which is what lets subMoveStretchPointsAt pass its indices on unchanged. A class that
// overrides just one of the two stretch methods must keep that numbering.
Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}
Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}
// Const because highlighting is display state, kept in the host state and not filed; a read-only
// entity can be highlighted. The marker is ignored, so the whole entity is marked.
Acad::ErrorStatus AcDbEntity::subHighlight(Adesk::GsMarker, bool highlightIt) const {
    hostState().highlighted = highlightIt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeHardPointerId(m_layerId);
    filer->writeString(fileLayerName(this, m_layerId));
    filer->writeUInt32(m_color.color());
    filer->writeHardPointerId(m_linetypeId);
    filer->writeString(nameOf(this, m_linetypeId, false));
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(static_cast<Adesk::Int16>(visibility()));
    filer->writeInt16(m_lineWeight);
    return filer->filerStatus();
}

// Reads everything into locals and assigns only when the filer is still good, so a short or broken
// stream doesn't leave these members half updated. The base class's fields have been read by then.
Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcDbObjectId layerId, linetypeId;
    ACHAR* layerName = nullptr;
    ACHAR* linetypeName = nullptr;
    Adesk::UInt32 color = 0;
    double scale = 1.0;
    Adesk::Int16 visibility = 0, weight = 0;
    filer->readHardPointerId(&layerId);
    filer->readString(&layerName);
    filer->readUInt32(&color);
    filer->readHardPointerId(&linetypeId);
    filer->readString(&linetypeName);
    filer->readDouble(&scale);
    filer->readInt16(&visibility);
    filer->readInt16(&weight);
    if (filer->filerStatus() == Acad::eOk) {
        m_layerId = layerId;
        m_linetypeId = linetypeId;
        // An id translation pass delivers only the new ids; the other values read from it are not
        // taken, so the entity keeps its names, color, scale, visibility and weight.
        if (filer->filerType() != AcDb::kIdXlateFiler) {
            keepName(this, layerId, layerName, true);
            keepName(this, linetypeId, linetypeName, false);
            if (m_color.setColor(color) != Acad::eOk) m_color.setByLayer();
            // Unusable values fall back instead of failing the read: a scale of 0, -2 or NaN
            // becomes 1.0, and an unknown color or line weight becomes ByLayer.
            m_linetypeScale = scale > 0.0 ? scale : 1.0;
            hostState().invisible = visibility == 1;
            m_lineWeight = hostIsLineWeight(weight) ? weight : static_cast<Adesk::Int16>(AcDb::kLnWtByLayer);
        }
    }
    // Freed on success and failure alike, because keepName has made its own copy of the text.
    acutDelString(layerName);
    acutDelString(linetypeName);
    return filer->filerStatus();
}

// What the entity's groups hold; a drawing file's other groups of the
// subclass (transparency, plot style, material, shadows ...) are kept with it.
static const DxfSubclassGroups kEntityGroups(L"AcDbEntity", {8, 6, 62, 420, 48, 60, 370, 67});

// An entity of a paper-space layout says so in group 67, as drawings of
// other programs do.
static bool inPaperSpace(AcDbObjectId owner, const AcDbDatabase* db) {
    if (owner.isNull() || !db || owner == db->modelSpaceId()) return false;
    AcDbStub* stub = owner;
    const AcDbBlockTableRecord* block =
        stub && dbimpl::isKnownStub(stub) ? AcDbBlockTableRecord::cast(stub->obj) : nullptr;
    const ACHAR* name = block ? block->name() : nullptr;
    return name && wcsncasecmp(name, ACDB_PAPER_SPACE, wcslen(ACDB_PAPER_SPACE)) == 0;
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbEntity");
    if (inPaperSpace(ownerId(), database())) filer->writeInt16(static_cast<AcDb::DxfCode>(67), 1);
    const ACHAR* layerName = fileLayerName(this, m_layerId);
    filer->writeString(AcDb::kDxfLayerName, layerName[0] ? layerName : L"0");
    AcDbDatabase* db = database();
    if (db && m_linetypeId != db->byLayerLinetype() && !m_linetypeId.isNull())
        filer->writeString(AcDb::kDxfLinetypeName, linetype());
    if (m_color.colorIndex() != 256 || m_color.isByColor())
        filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(m_color.colorIndex()));
    if (m_color.isByColor())
        filer->writeInt32(AcDb::kDxfColorRGB, static_cast<Adesk::Int32>(m_color.color() & 0xFFFFFF));
    if (m_linetypeScale != 1.0) filer->writeDouble(AcDb::kDxfLinetypeScale, m_linetypeScale);
    if (hostState().invisible) filer->writeInt16(AcDb::kDxfVisibility, 1);
    if (m_lineWeight != AcDb::kLnWtByLayer) filer->writeInt16(AcDb::kDxfLineWeight, m_lineWeight);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Without its marker the record has no entity groups of its own, but the
    // entity still takes the drawing's layer 0 and linetype ByLayer below.
    const bool marked = filer->atSubclassData(L"AcDbEntity");
    AcDbDatabase* db = filer->database();
    resbuf rb;
    while (marked && filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == AcDb::kDxfSubclass) {
            filer->pushBackItem();  // the next class's data begins
            break;
        }
        switch (rb.restype) {
        case AcDb::kDxfLayerName: {
            const ACHAR* name = rb.resval.rstring ? rb.resval.rstring : L"0";
            AcDbObjectId id = db ? findRecord<AcDbLayerTable>(db, db->layerTableId(), name) : AcDbObjectId();
            if (id.isNull() && db) {
                // A drawing may name a layer it does not define; the layer is made.
                AcDbLayerTable* lt = nullptr;
                if (db->getLayerTable(lt, AcDb::kForWrite) == Acad::eOk) {
                    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord();
                    if (rec->setName(name) == Acad::eOk && lt->add(id, rec) == Acad::eOk) {
                        rec->setLinetypeObjectId(db->continuousLinetype());
                        rec->close();
                    } else {
                        delete rec;
                        id.setNull();
                    }
                    lt->close();
                }
            }
            if (id.isNull() && db && !hostIsSymbolText(name)) {
                // No layer may hold the name (only one too long is kept for
                // the file): the entity goes to layer 0, and the reader says so.
                if (DxfTagFiler* tags = dynamic_cast<DxfTagFiler*>(filer))
                    tags->noteRepair(hostFormat(L"the layer \"%ls\" is no layer name; the entity goes to layer 0", name));
                name = nullptr;
            }
            m_layerId = id;
            // A layer found or made by the name is named so: there is nothing
            // to keep beside it, nor (mostly) a kept name to let go of.
            if (id.isNull() || keptNames(this)) keepName(this, id, name, true, db);
            break;
        }
        case AcDb::kDxfLinetypeName: {
            const ACHAR* name = rb.resval.rstring ? rb.resval.rstring : L"ByLayer";
            AcDbObjectId id = db ? findRecord<AcDbLinetypeTable>(db, db->linetypeTableId(), name) : AcDbObjectId();
            m_linetypeId = id.isNull() && db ? db->byLayerLinetype() : id;
            keepName(this, m_linetypeId, name, false, db);
            break;
        }
        case AcDb::kDxfColor:
            if (rb.resval.rint >= 0 && rb.resval.rint <= 256)
                m_color.setColorIndex(static_cast<Adesk::UInt16>(rb.resval.rint));
            break;
        case AcDb::kDxfColorRGB: {
            Adesk::UInt32 v = static_cast<Adesk::UInt32>(rb.resval.rlong);
            m_color.setRGB(static_cast<Adesk::UInt8>(v >> 16), static_cast<Adesk::UInt8>(v >> 8),
                                  static_cast<Adesk::UInt8>(v));
            break;
        }
        case AcDb::kDxfLinetypeScale:
            if (rb.resval.rreal > 0.0) m_linetypeScale = rb.resval.rreal;
            break;
        case AcDb::kDxfVisibility:
            hostState().invisible = rb.resval.rint == 1;
            break;
        case AcDb::kDxfLineWeight:
            // Another program's odd value is taken as ByLayer, as it is drawn.
            m_lineWeight = hostIsLineWeight(rb.resval.rint) ? static_cast<Adesk::Int16>(rb.resval.rint)
                                                            : static_cast<Adesk::Int16>(AcDb::kLnWtByLayer);
            break;
        default:
            break;
        }
    }
    if (db) {
        if (m_layerId.isNull()) m_layerId = db->layerZero();
        if (m_linetypeId.isNull()) m_linetypeId = db->byLayerLinetype();
    }
    return filer->filerStatus();
}
