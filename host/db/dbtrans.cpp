/*
 * Keeps a process-wide stack of transactions, each with a list of the objects it holds open.
 * Obtaining an object first searches the whole stack, then opens it and, for write, files its
 * state into memory. Ending a nested transaction hands its list to the enclosing one; ending the
 * outermost closes the objects. Aborting reads the kept states back, marks newly made objects
 * erased and closes what the aborted transaction held. Each operation on the top transaction needs
 * a started one and answers eNotApplicable otherwise.
 */
#include "db/dbtrans.h"

#include <memory>
#include <vector>

#include "db/dbimpl.h"
#include "db/dbopen.h"

namespace {
struct Held {
    AcDbObject* obj = nullptr;
    bool forWrite = false;
    bool isNew = false;
    bool wasErased = false;
    std::vector<unsigned char> before;  // the state when obtained for write
};
}  // namespace

struct AcTransaction::Impl {
    std::vector<Held> held;
};

namespace {
// The vector is allocated on first use and never deleted, so it can still be reached while other
// static objects are being destroyed.
std::vector<std::unique_ptr<AcTransaction>>& stack() {
    static auto* s = new std::vector<std::unique_ptr<AcTransaction>>;
    return *s;
}

Held* find(AcDbObject* obj) {
    for (auto& t : stack())
        for (Held& h : t->impl()->held)
            if (h.obj == obj) return &h;
    return nullptr;
}

// Files the object through an undo filer; abortTransaction reads the same bytes back with dwgIn.
// The erased flag is kept beside them and is put back separately.
void keepState(Held& h) {
    BinaryDwgFiler filer(AcDb::kUndoFiler, h.obj->database());
    h.obj->dwgOut(&filer);
    h.before = filer.bytes();
    h.wasErased = h.obj->isErased();
}

Acad::ErrorStatus obtain(AcTransaction* t, AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    obj = nullptr;
    AcDbStub* stub = id;
    if (id.isNull()) return Acad::eNullObjectId;
    if (!dbimpl::isKnownStub(stub) || !stub->db) return Acad::eInvalidInput;
    if (stub->obj) {
        // An object held by an enclosing transaction is answered from there and is not entered
        // again in t, so it is closed once.
        if (Held* h = find(stub->obj)) {
            if (h->obj->isErased() && !openErased) return Acad::eWasErased;
            if (mode == AcDb::kForWrite && !h->forWrite) {
                // The upgrade comes first: if it fails, the entry stays a read entry with no kept
                // state. The state is then filed before the caller gets the pointer, so it
                // precedes the caller's edits.
                Acad::ErrorStatus es = h->obj->upgradeOpen();
                if (es != Acad::eOk) return es;
                h->forWrite = true;
                keepState(*h);
            }
            obj = h->obj;
            return Acad::eOk;
        }
    }
    AcDbObject* opened = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased);
    if (es != Acad::eOk) return es;
    Held h;
    h.obj = opened;
    h.forWrite = mode == AcDb::kForWrite;
    if (h.forWrite) keepState(h);
    t->impl()->held.push_back(std::move(h));
    obj = opened;
    return Acad::eOk;
}
}  // namespace

namespace dbimpl {
// Drops the object from every list on the stack without closing or restoring it, so a later end or
// abort does not use the pointer.
void forgetHeldObject(AcDbObject* obj) {
    for (auto& t : stack()) {
        auto& held = t->impl()->held;
        for (auto it = held.begin(); it != held.end();)
            it = it->obj == obj ? held.erase(it) : it + 1;
    }
}

void forgetHeldObjectsOf(AcDbDatabase* db) {
    for (auto& t : stack()) {
        auto& held = t->impl()->held;
        // erase() answers the iterator after the removed entry, so the loop steps forward only
        // when nothing was removed.
        for (auto it = held.begin(); it != held.end();)
            it = it->obj->database() == db ? held.erase(it) : it + 1;
    }
}
}  // namespace dbimpl

AcTransaction::~AcTransaction() { delete m_impl; }

Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    return obtain(this, obj, id, mode, openErased);
}

AcTransaction* AcDbTransactionManager::startTransaction() {
    stack().push_back(std::make_unique<AcTransaction>(new AcTransaction::Impl));
    return stack().back().get();
}

int AcDbTransactionManager::numActiveTransactions() const { return static_cast<int>(stack().size()); }
AcTransaction* AcDbTransactionManager::topTransaction() const {
    return stack().empty() ? nullptr : stack().back().get();
}

Acad::ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased) {
    obj = nullptr;
    if (stack().empty()) return Acad::eNotApplicable;
    return obtain(stack().back().get(), obj, id, mode, openErased);
}

Acad::ErrorStatus AcDbTransactionManager::addNewlyCreatedDBRObject(AcDbObject* obj, bool add) {
    if (stack().empty()) return Acad::eNotApplicable;
    if (!obj) return Acad::eNullObjectPointer;
    if (obj->objectId().isNull()) return Acad::eNotInDatabase;
    auto& held = stack().back()->impl()->held;
    // With add false the object leaves the top transaction's list and stays open as it is.
    // Enclosing transactions are not searched; an object held there gives eKeyNotFound.
    if (!add) {
        for (auto it = held.begin(); it != held.end(); ++it)
            if (it->obj == obj) {
                held.erase(it);
                return Acad::eOk;
            }
        return Acad::eKeyNotFound;
    }
    // An object already held somewhere on the stack is not entered twice, since the outermost end
    // would then close it twice.
    if (find(obj)) return Acad::eOk;
    Held h;
    h.obj = obj;
    h.forWrite = true;
    h.isNew = true;
    held.push_back(std::move(h));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::endTransaction() {
    if (stack().empty()) return Acad::eNotApplicable;
    // The transaction leaves the stack before its objects are closed, so a forgetHeldObject call
    // made meanwhile cannot change the list being walked.
    std::unique_ptr<AcTransaction> top = std::move(stack().back());
    stack().pop_back();
    auto& held = top->impl()->held;
    if (!stack().empty()) {
        // The objects stay open with the enclosing transaction.
        auto& outer = stack().back()->impl()->held;
        for (Held& h : held) outer.push_back(std::move(h));
        return Acad::eOk;
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) it->obj->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::abortTransaction() {
    if (stack().empty()) return Acad::eNotApplicable;
    std::unique_ptr<AcTransaction> top = std::move(stack().back());
    stack().pop_back();
    auto& held = top->impl()->held;
    // Newest first. Each object gets its old state back and loses its session records before
    // close(), because closing is what ends the write session.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        AcDbObject* obj = it->obj;
        AcDbObject::State& s = dbimpl::state(obj);
        if (it->isNew) {
            s.erased = true;  // made in the transaction: it never was
        } else if (it->forWrite && !it->before.empty()) {
            BinaryDwgFiler filer(AcDb::kUndoFiler, obj->database());
            filer.setBytes(it->before);
            obj->dwgIn(&filer);
            s.erased = it->wasErased;
        }
        if (it->forWrite) {
            // Nothing happened: no undo record, no notice.
            if (AcDbObject::Extras* x = s.moreIfAny()) {
                x->sessionRecords.clear();
                x->partialFiler.reset();
                s.trimExtras();
            }
            s.modified = false;
        }
        obj->close();
    }
    return Acad::eOk;
}

AcDbTransactionManager* hostTransactionManager() {
    static AcDbTransactionManager manager;
    return &manager;
}
