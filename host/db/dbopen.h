// Opening objects by id, and a holder that closes what it opened.
#pragma once
#include "db/dbobject.h"

// Opens the object of the id. Answers eNullObjectId, eInvalidInput (an id of
// a deleted database), eWasErased (unless openErased), eWasOpenForWrite or
// eWasOpenForRead when the mode conflicts with another opening, eOk.
// A write opening excludes every other opening; read openings share.
ARXHOST_API Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                 bool openErased = false);
// As acdbOpenAcDbObject, for objects of class T (or derived): otherwise
// eNotThatKindOfClass and nothing stays open.
ARXHOST_API Acad::ErrorStatus hostOpenObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased, AcRxClass* cls);

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = hostOpenObjectOfClass(p, id, mode, openErased, T::desc());
    obj = (es == Acad::eOk) ? static_cast<T*>(p) : nullptr;
    return es;
}

ARXHOST_API Acad::ErrorStatus acdbOpenAcDbEntity(class AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                                 bool openErased = false);

// Holds an opened object and closes it when it goes out of scope (unless
// released). Also holds an object created here until it is handed to a
// database: such an object is deleted, not closed, when still outside one.
template <class T>
class AcDbObjectPointer {
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
    explicit AcDbObjectPointer(T* obj) : m_obj(obj) {}
    ~AcDbObjectPointer() { reset(); }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
        reset();
        m_status = acdbOpenObject(m_obj, id, mode, openErased);
        return m_status;
    }
    Acad::ErrorStatus openStatus() const { return m_status; }
    // Takes over an object opened elsewhere (or a new one).
    Acad::ErrorStatus acquire(T*& obj) {
        reset();
        m_obj = obj;
        obj = nullptr;
        m_status = m_obj ? Acad::eOk : Acad::eNullObjectPointer;
        return m_status;
    }
    // Gives the object back to the caller, who closes it.
    Acad::ErrorStatus release(T*& obj) {
        obj = m_obj;
        m_obj = nullptr;
        return Acad::eOk;
    }
    Acad::ErrorStatus close() {
        Acad::ErrorStatus es = Acad::eOk;
        if (m_obj) {
            if (m_obj->objectId().isNull()) delete m_obj;
            else es = m_obj->close();
            m_obj = nullptr;
        }
        return es;
    }
    void reset() { close(); }

    T* object() const { return m_obj; }
    T* operator->() const { return m_obj; }
    operator T*() const { return m_obj; }
    explicit operator bool() const { return m_obj != nullptr; }

private:
    T* m_obj = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectId;
};

typedef AcDbObjectPointer<AcDbObject> AcDbObjectHolder;
