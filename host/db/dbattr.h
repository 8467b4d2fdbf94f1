// Attributes: AcDbAttributeDefinition (ATTDEF), the named field a block
// definition carries, and AcDbAttribute (ATTRIB), its value in a block
// reference, which owns it. Both are texts with a tag and flags; the
// definition adds the prompt.
#pragma once
#include <string>

#include "db/dbtext.h"
#include "db/dbtextString.h"
#include "ut/acutprint.h"

// What an attribute and its definition share: the tag, the flags (1
// invisible, 2 constant, 4 verified, 8 preset), the field length and the
// locked position, and how they go to a file.
class ARXHOST_API HostAttributeFields {
public:
    enum Flags { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8 };
    std::wstring tagText() const { return hostWiden(m_tag.str()); }
    Adesk::Int16 flags() const { return m_flags; }
    bool isInvisible() const { return m_flags & kInvisible; }
    bool isConstant() const { return m_flags & kConstant; }
    bool isVerifiable() const { return m_flags & kVerifiable; }
    bool isPreset() const { return m_flags & kPreset; }
    Adesk::Int16 fieldLength() const { return m_fieldLength; }
    bool lockPositionInBlock() const { return m_locked; }

protected:
    // 280 0 (the version), then prompt (ATTDEF only), 2 tag, 70 flags,
    // 73 field length, 74 vertical mode, 280 locked position.
    Acad::ErrorStatus dxfOutAttributeFields(AcDbDxfFiler* filer, const ACHAR* subclass, const ACHAR* prompt,
                                            AcDb::TextVertMode vert) const;
    // The subclass's groups; the prompt goes to prompt when asked for.
    Acad::ErrorStatus dxfInAttributeFields(AcDbDxfFiler* filer, const ACHAR* subclass, std::wstring* prompt,
                                           AcDb::TextVertMode& vert);
    void dwgOutAttributeFields(AcDbDwgFiler* filer) const;
    bool dwgInAttributeFields(AcDbDwgFiler* filer);  // false: the filer failed, nothing changed
    void setFlag(Adesk::Int16 flag, bool on) { m_flags = static_cast<Adesk::Int16>(on ? m_flags | flag : m_flags & ~flag); }

    // UTF-8: tags are short words, which then need no memory of their own
    // and little in the object (a drawing may hold hundreds of thousands of
    // attributes); the small fields fill the tag's last word.
    HostShortText m_tag;
    bool m_locked = false;
    Adesk::Int16 m_flags = 0;
    Adesk::Int16 m_fieldLength = 0;
};

class ARXHOST_API AcDbAttributeDefinition : public AcDbText, public HostAttributeFields {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
    AcDbAttributeDefinition() = default;
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                            AcDbObjectId style = AcDbObjectId());

    // Allocated copies (acutNewString); the caller frees them.
    ACHAR* tag() const { return acutNewString(tagText().c_str()); }
    ACHAR* prompt() const { return acutNewString(m_prompt.c_str()); }
    const ACHAR* promptConst() const { return m_prompt.c_str(); }
    Acad::ErrorStatus setTag(const ACHAR* tag);  // null, empty or with a blank is refused
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    Acad::ErrorStatus setInvisible(bool on);
    Acad::ErrorStatus setConstant(bool on);
    Acad::ErrorStatus setVerifiable(bool on);
    Acad::ErrorStatus setPreset(bool on);
    Acad::ErrorStatus setFieldLength(Adesk::Int16 length);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // The text's "AcDbText" groups, then 100 "AcDbAttributeDefinition".
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // Where it stands on its own it shows its tag (a constant one its
    // value); block references leave the others out and show their attributes.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    std::wstring m_prompt;
};

class ARXHOST_API AcDbAttribute : public AcDbText, public HostAttributeFields {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttribute);
    AcDbAttribute() = default;
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId());

    ACHAR* tag() const { return acutNewString(tagText().c_str()); }  // the caller frees it
    Acad::ErrorStatus setTag(const ACHAR* tag);  // null, empty or with a blank is refused
    Acad::ErrorStatus setInvisible(bool on);
    Acad::ErrorStatus setFieldLength(Adesk::Int16 length);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // The text's "AcDbText" groups, then 100 "AcDbAttribute".
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;  // nothing when invisible
};
