/*
 * Resolves an entity name to an id, opens the object and casts it; a non-part stays open with a
 * null part pointer.
 */
#include "graphic/core/zarnGraphicEntities.h"

#include "db/db.h"
#include "db/dbxdata.h"
#include "graphic/core/clZarnRootGraphic4.h"

OpenedPart::OpenedPart(const ads_name entity, AcDb::OpenMode mode) {
    AcDbObjectId id;
    m_status = entity ? acdbGetObjectId(id, entity) : Acad::eNullObjectPointer;
    if (m_status == Acad::eOk) m_status = acdbOpenAcDbObject(m_object, id, mode);
    if (m_status != Acad::eOk) {
        m_object = nullptr;
        return;
    }
    m_part = clZarnRootGraphic4::cast(m_object);
}

OpenedPart::~OpenedPart() { close(); }

Acad::ErrorStatus OpenedPart::close() {
    if (m_object == nullptr) return Acad::eOk;
    const Acad::ErrorStatus es = m_object->close();
    // Cleared so that the destructor, after an explicit close(), does not close the object twice.
    m_object = nullptr;
    m_part = nullptr;
    return es;
}
