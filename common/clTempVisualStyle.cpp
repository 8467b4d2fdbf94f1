#include "common/clTempVisualStyle.h"

#include "common/dbSpaceHelpers.h"
#include "db/db.h"
#include "ed/visualstyle.h"

namespace {

const ACHAR* const kVisualStyleDictionary = ACRX_T("ACAD_VISUALSTYLE");

AcDbDictionary* openStyles()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* root = nullptr;
    if (!db || db->getNamedObjectsDictionary(root, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbObject* found = nullptr;
    AcDbDictionary* styles = nullptr;
    if (root->getAt(kVisualStyleDictionary, found, AcDb::kForRead) == Acad::eOk) {
        styles = AcDbDictionary::cast(found);
        if (!styles)
            found->close();
    }
    root->close();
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

bool clTempVisualStyle::isVisualStyle(const ACHAR* name) const
{
    return name && !m_savedName.IsEmpty() && m_savedName.CompareNoCase(name) == 0;
}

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
