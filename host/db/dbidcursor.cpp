/*
 * Walks an id list by index in either direction. An index outside the list means done, so an empty
 * list is done at once.
 */
#include "db/dbidcursor.h"

void IdListCursor::skip(bool forward, bool skipDeleted) {
    if (!skipDeleted) return;
    while (!done() && m_ids[m_pos].isErased()) m_pos += forward ? 1 : -1;
}

void IdListCursor::start(bool atBeginning, bool skipDeleted) {
    // Starting at the end of an empty list gives -1, which also counts as done.
    m_pos = atBeginning ? 0 : m_ids.length() - 1;
    skip(atBeginning, skipDeleted);
}

void IdListCursor::step(bool forward, bool skipDeleted) {
    // A cursor that ran off an end stays there; only start or seek brings it back.
    if (done()) return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Acad::ErrorStatus IdListCursor::current(AcDbObjectId& id) const {
    id = done() ? AcDbObjectId() : m_ids[m_pos];
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus IdListCursor::seek(AcDbObjectId id) {
    int i = m_ids.find(id);
    if (i < 0) return Acad::eKeyNotFound;
    // Erased ids are not skipped here.
    m_pos = i;
    return Acad::eOk;
}
