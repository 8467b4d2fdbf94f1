/*
 * Remembers the viewport's visual style at construction, lets callers switch styles by name, and
 * sets the remembered one again at destruction if asked. Names and ids are matched through the
 * drawing's visual style dictionary, which is opened for each lookup and closed again.
 */
#include "common/clTempVisualStyle.h"

#include "common/dbSpaceHelpers.h"
#include "common/namedObjectHelpers.h"
#include "db/db.h"
#include "ed/visualstyle.h"

namespace {

const ACHAR* const kVisualStyleDictionary = ACRX_T("ACAD_VISUALSTYLE");

// The caller must close a non-null result; an object of another type is closed here.
AcDbDictionary* openStyles()
{
    AcDbObject* found = findNamedObject(kVisualStyleDictionary);
    AcDbDictionary* styles = AcDbDictionary::cast(found);
    if (found && !styles)
        found->close();
    return styles;
}

}  // namespace

clTempVisualStyle::clTempVisualStyle(bool restore) : m_restore(restore)
{
    if (acdbGetViewportVisualStyle(m_saved) != Acad::eOk)
        m_saved = AcDbObjectId();
    m_savedName = getVisualStyleName(m_saved);
}

clTempVisualStyle::~clTempVisualStyle()
{
    if (!m_restore || m_saved.isNull())
        return;
    AcDbObjectId current;
    acdbGetViewportVisualStyle(current);
    if (current != m_saved)
        acdbSetViewportVisualStyle(m_saved);
}

// Compares with the style saved at construction; setVisualStyle() does not change the answer.
bool clTempVisualStyle::isVisualStyle(const ACHAR* name) const
{
    return name && !m_savedName.IsEmpty() && m_savedName.CompareNoCase(name) == 0;
}

// Searches by id for the entry's name, and answers an empty string for a null or unlisted id.
CString clTempVisualStyle::getVisualStyleName(AcDbObjectId id)
{
    CString name;
    AcDbDictionary* styles = id.isNull() ? nullptr : openStyles();
    if (!styles)
        return name;
    AcDbDictionaryIterator* it = styles->newIterator();
    for (; it && !it->done(); it->next())
        if (it->objectId() == id) {
            name = it->name();
            break;
        }
    delete it;
    styles->close();
    return name;
}

Acad::ErrorStatus clTempVisualStyle::setVisualStyle(const ACHAR* name)
{
    if (!name || !*name)
        return kHelperInvalidInput;
    AcDbDictionary* styles = openStyles();
    AcDbObjectId id;
    bool found = styles && styles->getAt(name, id) == Acad::eOk;
    if (styles)
        styles->close();
    if (!found)
        return kHelperNotFound;
    return acdbSetViewportVisualStyle(id);
}
