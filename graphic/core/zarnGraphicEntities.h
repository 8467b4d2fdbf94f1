// What the service object and the exported functions share: an entity named
// by the host's ads_name opened as a part for one operation, and the
// exported functions themselves (under their plain names).
#pragma once
#include "db/dbobject.h"
#include "rx/rxobject.h"
#include "ut/resbuf.h"

class clZarnRootGraphic4;
namespace AModeler {
class Body;
}

// Opens the named entity; part() is it when it is a part, else null. Closed
// at the end of the scope unless close() was called (its answer is the
// status of the close).
class OpenedPart {
public:
    OpenedPart(const ads_name entity, AcDb::OpenMode mode);
    ~OpenedPart();
    OpenedPart(const OpenedPart&) = delete;
    OpenedPart& operator=(const OpenedPart&) = delete;
    // The status of resolving the name and opening the entity.
    Acad::ErrorStatus status() const { return m_status; }
    clZarnRootGraphic4* part() const { return m_part; }
    AcDbObject* object() const { return m_object; }
    Acad::ErrorStatus close();

private:
    Acad::ErrorStatus m_status;
    AcDbObject* m_object = nullptr;
    clZarnRootGraphic4* m_part = nullptr;
};

ACRX_EXPORT_C int Getbody(const ads_name entity, AModeler::Body* body);
ACRX_EXPORT_C int IsZARNObject(const ads_name entity);
ACRX_EXPORT_C int ConvertDisplay(const ads_name entity, int mode);
ACRX_EXPORT_C resbuf* Custom_entgetx(const ads_name entity, const resbuf* app);
ACRX_EXPORT_C int Custom_entmod(const ads_name entity, const resbuf* chain);
