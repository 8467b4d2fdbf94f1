// Transactions: objects obtained through a transaction stay open until the
// outermost transaction ends; ending closes them (their write sessions are
// recorded for UNDO and notified as usual), aborting first puts every object
// obtained for write back as it was and erases the objects created in it.
#pragma once
#include "db/dbobject.h"

class ARXHOST_API AcTransaction : public AcRxObject {
public:
    // As AcDbTransactionManager::getObject, into this transaction.
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
    struct Impl;
    explicit AcTransaction(Impl* impl) : m_impl(impl) {}
    ~AcTransaction() override;
    Impl* impl() const { return m_impl; }

private:
    Impl* m_impl;
};

class ARXHOST_API AcDbTransactionManager : public AcRxObject {
public:
    AcTransaction* startTransaction();
    Acad::ErrorStatus endTransaction();    // eNoActiveTransactions as eNotApplicable when none
    Acad::ErrorStatus abortTransaction();
    int numActiveTransactions() const;
    AcTransaction* topTransaction() const;
    // Opens the object in the top transaction (eNotApplicable without one). An
    // object already obtained is answered again; asking for write what was
    // obtained for read upgrades it when no one else has it open.
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
    // An object just added to a database (open for write) joins the top transaction.
    Acad::ErrorStatus addNewlyCreatedDBRObject(AcDbObject* obj, bool add = true);
};

// The one transaction manager of the host (transactions of every database).
ARXHOST_API AcDbTransactionManager* hostTransactionManager();
#define acdbTransactionManager (hostTransactionManager())
#define actrTransactionManager (hostTransactionManager())
