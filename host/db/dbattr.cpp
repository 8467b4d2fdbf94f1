/*
 * Implements the two attribute entities as texts extended by a tag, flags, field length and lock
 * state, which HostAttributeFields holds and files for both. Each filing method runs the text part
 * first, then the shared fields, and for the definition its prompt; reading follows the same order
 * as writing. The vertical mode belongs to the text but travels in DXF with the attribute groups,
 * so it passes through the shared DXF methods as a parameter. The setters call assertWriteEnabled
 * before they change a member.
 */
#include "db/dbattr.h"

#include <cwchar>

#include "db/dbfiler.h"
#include "ut/resbuf.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, 0, 0, 0, ATTDEF, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, 0, 0, 0, ATTRIB, ObjectDBX Classes)

namespace {
// The one static instance registers both classes while the module's static objects are
// initialized, so nobody has to call rxInit for them.
struct RegisterAttributes {
    RegisterAttributes() {
        AcDbAttributeDefinition::rxInit();
        AcDbAttribute::rxInit();
    }
} g_registerAttributes;

// A tag is one word: other programs refuse blanks in it.
bool usableTag(const ACHAR* tag) { return tag && *tag && !wcspbrk(tag, L" \t\r\n"); }

// Code 280 is written twice in one subclass, for the version and for the locked position; only
// their order tells them apart.
const AcDb::DxfCode kVersion = static_cast<AcDb::DxfCode>(280);
const AcDb::DxfCode kPrompt = static_cast<AcDb::DxfCode>(3);
const AcDb::DxfCode kTag = static_cast<AcDb::DxfCode>(2);
const AcDb::DxfCode kFlags = static_cast<AcDb::DxfCode>(70);
const AcDb::DxfCode kFieldLength = static_cast<AcDb::DxfCode>(73);
const AcDb::DxfCode kVertical = static_cast<AcDb::DxfCode>(74);
}  // namespace

// ---- what both share ----

// The groups the classes hold of their subclasses; a drawing file's others are kept.
static const DxfSubclassGroups kAttributeGroups(L"AcDbAttribute", {2, 70, 73, 74, 280});
// Code 3, the prompt, is all that sets this list apart from the attribute's. Both lists match the
// cases in dxfInAttributeFields, so a case added there needs its code here as well.
static const DxfSubclassGroups kAttributeDefinitionGroups(L"AcDbAttributeDefinition", {2, 3, 70, 73, 74, 280});

// A null prompt leaves group 3 out, while an empty one still writes it. Field length 0, baseline
// alignment and an unlocked position are left out too. With prompt "Size", tag "SIZE", flags 4 and
// a locked position, the groups after the subclass marker are 280 0, 3 Size, 2 SIZE, 70 4, 280 1.
Acad::ErrorStatus HostAttributeFields::dxfOutAttributeFields(AcDbDxfFiler* filer, const ACHAR* subclass,
                                                             const ACHAR* prompt, AcDb::TextVertMode vert) const {
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writeInt8(kVersion, 0);
    if (prompt) filer->writeString(kPrompt, prompt);
    filer->writeString(kTag, tagText().c_str());
    filer->writeInt16(kFlags, m_flags);
    if (m_fieldLength != 0) filer->writeInt16(kFieldLength, m_fieldLength);
    if (vert != AcDb::kTextBase) filer->writeInt16(kVertical, static_cast<Adesk::Int16>(vert));
    if (m_locked) filer->writeInt8(kVersion, 1);
    return filer->filerStatus();
}

// Members whose group is absent keep their value, so a new object's defaults stand for the groups
// the writer leaves out. The vertical mode goes back through vert because this class is not itself
// a text; the callers hand it to setVerticalMode.
Acad::ErrorStatus HostAttributeFields::dxfInAttributeFields(AcDbDxfFiler* filer, const ACHAR* subclass,
                                                            std::wstring* prompt, AcDb::TextVertMode& vert) {
    // Set before the early return, so the caller has a defined mode even when the subclass marker
    // is not found.
    vert = AcDb::kTextBase;
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
    bool versionSeen = false;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        switch (rb.restype) {
        case 2: m_tag = rb.resval.rstring ? hostNarrow(rb.resval.rstring) : std::string(); break;
        case 3: if (prompt) *prompt = rb.resval.rstring ? rb.resval.rstring : L""; break;
        case 70: m_flags = rb.resval.rint; break;
        case 73: m_fieldLength = rb.resval.rint; break;
        case 74:
            // The range is checked before the cast; a number outside it leaves the baseline mode
            // set at the start.
            if (rb.resval.rint >= AcDb::kTextBase && rb.resval.rint <= AcDb::kTextTop)
                vert = static_cast<AcDb::TextVertMode>(rb.resval.rint);
            break;
        case 280:
            // The first 280 is the version, the second the locked position.
            if (versionSeen) m_locked = rb.resval.rint != 0;
            // The version's value is not looked at. A lone 280 1 therefore counts as the version
            // and locks nothing, whereas 280 0 followed by 280 1 locks.
            versionSeen = true;
            break;
        default: break;
        }
    }
    return filer->filerStatus();
}

// These values carry no group codes, so their order and types are the format: dwgInAttributeFields
// must read exactly this sequence.
void HostAttributeFields::dwgOutAttributeFields(AcDbDwgFiler* filer) const {
    filer->writeString(tagText().c_str());
    filer->writeInt16(m_flags);
    filer->writeInt16(m_fieldLength);
    filer->writeBool(m_locked);
}

// Everything is read into locals first and stored only once the filer's status is known to be
// good, so a failure halfway leaves no mix of old and new fields.
bool HostAttributeFields::dwgInAttributeFields(AcDbDwgFiler* filer) {
    ACHAR* tag = nullptr;
    Adesk::Int16 flags = 0, length = 0;
    bool locked = false;
    filer->readString(&tag);
    filer->readInt16(&flags);
    filer->readInt16(&length);
    filer->readBool(&locked);
    bool ok = filer->filerStatus() == Acad::eOk;
    // A pass that only translates object ids brings no new field values, so the members stay as
    // they are, yet the method still returns true.
    if (ok && filer->filerType() != AcDb::kIdXlateFiler) {
        m_tag = tag ? hostNarrow(tag) : std::string();
        m_flags = flags;
        m_fieldLength = length;
        m_locked = locked;
    }
    // Reached on failure as well, so a string already read is released either way.
    acutDelString(tag);
    return ok;
}

// ---- the definition ----

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style) {
    // A constructor cannot return an error, so an unusable tag leaves the tag empty, where setTag
    // would answer eInvalidInput.
    if (usableTag(tag)) m_tag = hostNarrow(tag);
    if (prompt) m_prompt = prompt;
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
    // Checked before assertWriteEnabled, so a refused tag does not mark the object as modified.
    if (!usableTag(tag)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = hostNarrow(tag);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
    // Only null is refused: unlike a tag, a prompt may be empty or contain blanks.
    if (!prompt) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_prompt = prompt;
    return Acad::eOk;
}
// setFlag touches only the named bit. With flags 5 (invisible and verified), setInvisible(false)
// leaves 4, so verification stays on.
Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool on) { assertWriteEnabled(); setFlag(kInvisible, on); return Acad::eOk; }
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool on) { assertWriteEnabled(); setFlag(kConstant, on); return Acad::eOk; }
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool on) { assertWriteEnabled(); setFlag(kVerifiable, on); return Acad::eOk; }
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool on) { assertWriteEnabled(); setFlag(kPreset, on); return Acad::eOk; }
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::Int16 length) {
    assertWriteEnabled();
    // Zero means no group 73 is written to DXF.
    m_fieldLength = length;
    return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    // The string from tagText() is a temporary that lives until this statement ends, long enough
    // for drawString but not for a pointer kept past it.
    if (wd) drawString(wd, isConstant() ? textStringConst() : tagText().c_str());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    dwgOutAttributeFields(filer);
    // The prompt follows the shared fields, so dwgInFields can read it only after
    // dwgInAttributeFields has consumed them.
    filer->writeString(m_prompt.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk || !dwgInAttributeFields(filer)) return filer->filerStatus();
    ACHAR* prompt = nullptr;
    filer->readString(&prompt);
    // As with the shared fields, the prompt is replaced only after a good read and outside id
    // translation.
    if (filer->filerStatus() == Acad::eOk && filer->filerType() != AcDb::kIdXlateFiler) m_prompt = prompt ? prompt : L"";
    acutDelString(prompt);
    return filer->filerStatus();
}

// Calls the entity and text parts separately instead of AcDbText::dxfOutFields, then passes the
// vertical mode on, to be written as group 74 of this subclass.
Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = dxfOutTextFields(filer);
    if (es != Acad::eOk) return es;
    return dxfOutAttributeFields(filer, L"AcDbAttributeDefinition", m_prompt.c_str(), verticalMode());
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbText::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    AcDb::TextVertMode vert = AcDb::kTextBase;
    es = dxfInAttributeFields(filer, L"AcDbAttributeDefinition", &m_prompt, vert);
    // Applied after AcDbText::dxfInFields, so the mode from this subclass's group 74 is the one
    // that stands; without that group it is the baseline.
    if (es == Acad::eOk) setVerticalMode(vert);
    return es;
}

// ---- the attribute ----

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style) {
    if (usableTag(tag)) m_tag = hostNarrow(tag);
}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
    // The same test as for the definition's tag, again made before the object is opened to
    // changes.
    if (!usableTag(tag)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = hostNarrow(tag);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAttribute::setInvisible(bool on) { assertWriteEnabled(); setFlag(kInvisible, on); return Acad::eOk; }
Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::Int16 length) {
    assertWriteEnabled();
    m_fieldLength = length;
    return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (wd && !isInvisible()) drawString(wd, textStringConst());
    // True even when nothing was drawn: it tells the graphics system that no separate drawing per
    // viewport is needed.
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    dwgOutAttributeFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    // The returned flag can be ignored here because nothing is read afterwards and the filer's own
    // status reports a failure.
    if (es == Acad::eOk) dwgInAttributeFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = dxfOutTextFields(filer);
    if (es != Acad::eOk) return es;
    // The null prompt keeps group 3 out of an attribute, since only the definition has one.
    return dxfOutAttributeFields(filer, L"AcDbAttribute", nullptr, verticalMode());
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbText::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    AcDb::TextVertMode vert = AcDb::kTextBase;
    // With no place given for a prompt, a group 3 met in this subclass is read past without being
    // stored.
    es = dxfInAttributeFields(filer, L"AcDbAttribute", nullptr, vert);
    if (es == Acad::eOk) setVerticalMode(vert);
    return es;
}
