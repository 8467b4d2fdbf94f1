/*
 * Moves the value of one resbuf through a DWG filer, picking the C++ type from the group code by
 * acutRbKind. The group code itself is not filed here, so the reader must be given the same
 * restype the writer had. Both switches must make matching filer calls for each kind, or whatever
 * is filed after the value is read out of step.
 */
#include "db/dbfilerValue.h"

#include "db/dbid.h"

namespace dbimpl {

void writeRbValue(AcDbDwgFiler* filer, const resbuf* rb) {
    switch (acutRbKind(rb->restype)) {
    case RbKind::Text: filer->writeString(rb->resval.rstring); break;
    case RbKind::Real: filer->writeDouble(rb->resval.rreal); break;
    case RbKind::Point:
        for (double c : rb->resval.rpoint) filer->writeDouble(c);
        break;
    case RbKind::Short: filer->writeInt16(rb->resval.rint); break;
    case RbKind::Int32: filer->writeInt32(rb->resval.rlong); break;
    case RbKind::Int64: filer->writeInt64(rb->resval.mnInt64); break;
    case RbKind::Binary: filer->writeBChunk(rb->resval.rbinary); break;
    case RbKind::Name: {
        AcDbObjectId id;
        // Only rlname[0] carries the id. A number that is no known stub becomes the null id here
        // instead of being followed as a pointer.
        id.setFromOldId(rb->resval.rlname[0]);
        filer->writeSoftPointerId(id);
        break;
    }
    // Other kinds file nothing, on the read side as well, so the two stay in step.
    default: break;
    }
}

void readRbValue(AcDbDwgFiler* filer, resbuf* rb) {
    switch (acutRbKind(rb->restype)) {
    case RbKind::Text: {
        ACHAR* t = nullptr;
        filer->readString(&t);
        // A null t becomes an empty text. t is freed right after, so rb must not hold on to that
        // pointer.
        acutNewRbText(rb, t ? t : L"");
        acutDelString(t);
        break;
    }
    case RbKind::Real: filer->readDouble(&rb->resval.rreal); break;
    case RbKind::Point:
        for (double& c : rb->resval.rpoint) filer->readDouble(&c);
        break;
    case RbKind::Short: filer->readInt16(&rb->resval.rint); break;
    case RbKind::Int32: filer->readInt32(&rb->resval.rlong); break;
    case RbKind::Int64: filer->readInt64(&rb->resval.mnInt64); break;
    case RbKind::Binary: filer->readBChunk(&rb->resval.rbinary); break;
    case RbKind::Name: {
        AcDbObjectId id;
        filer->readSoftPointerId(&id);
        rb->resval.rlname[0] = id.asOldId();
        // The second half of the name is not filed; it is rebuilt from the id's database.
        rb->resval.rlname[1] = reinterpret_cast<Adesk::LongPtr>(id.database());
        break;
    }
    default: break;
    }
}

}  // namespace dbimpl
