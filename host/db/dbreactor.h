// AcDbDatabaseReactor: notifications about the objects of one database.
#pragma once
#include "rx/rxobject.h"

class AcDbDatabase;
class AcDbObject;

class ARXHOST_API AcDbDatabaseReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);
    ~AcDbDatabaseReactor() override;
    virtual void objectAppended(const AcDbDatabase* db, const AcDbObject* obj);
    virtual void objectUnAppended(const AcDbDatabase* db, const AcDbObject* obj);
    virtual void objectReAppended(const AcDbDatabase* db, const AcDbObject* obj);
    virtual void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* obj);
    // An object that asserted write access was closed (the object is open
    // for notify during the call: it can be read, and other objects opened).
    virtual void objectModified(const AcDbDatabase* db, const AcDbObject* obj);
    virtual void objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean erased = true);
    // The database is being deleted.
    virtual void goodbye(const AcDbDatabase* db);
};
