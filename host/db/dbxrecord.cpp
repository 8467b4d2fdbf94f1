/*
 * Keeps an xrecord's data as one result-buffer chain that the object owns, and moves that chain
 * between callers, the binary filer and the DXF filer. Chains are copied on the way in and on the
 * way out, so callers never share elements with the record. The setter and both readers pass group
 * codes through the same acceptance test. Each reader builds a separate list and puts it in place
 * of the old chain only once the filer reports no error.
 */
#include "db/dbxrecord.h"

#include "db/dbfilerValue.h"
#include "db/dbimpl.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, 0, 0, 0, XRECORD, ObjectDBX Classes)

namespace {
// Process-wide rather than per record. Only setFromRbChain looks at it, so reading records from a
// file still works while it is on.
bool g_refuseChains = false;

// The constructor of the static object below registers the class while the module's statics are
// initialised, so no explicit call is needed.
struct RegisterXrecord {
    RegisterXrecord() { AcDbXrecord::rxInit(); }
} g_registerXrecord;

}  // namespace

void hostSetXrecordRefusal(bool refuse) { g_refuseChains = refuse; }
bool hostXrecordRefusal() { return g_refuseChains; }

// Codes from 1 to 1071 pass if they are not on the refused list and acutRbKind knows a value kind
// for them. 105 is refused like 5 because DXF uses it as the handle group of DIMSTYLE records.
bool hostXrecordAcceptsGroup(int code) {
    // An xrecord holds ordinary DXF groups; 0 and 5 (object start, handle),
    // 100 and 101 (subclass markers) and 1001 (extended data) would break
    // its record in a drawing file, and negative codes are not data.
    if (code < 1 || code == 5 || code == 100 || code == 101 || code == 105 || code == 1001) return false;
    if (code > 1071) return false;
    return acutRbKind(code) != RbKind::None;
}

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() { acutRelRb(m_chain); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const {
    if (!ppRb) return Acad::eNullObjectPointer;
    assertReadEnabled();
    *ppRb = acutDupRbChain(m_chain);
    return Acad::eOk;
}

// The whole chain is checked before anything changes, so one bad element at the end still leaves
// the old chain complete. Write access is tested first and reported as a status.
Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& pRb, AcDbDatabase*) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (g_refuseChains) return Acad::eInvalidResBuf;
    for (const resbuf* rb = &pRb; rb; rb = rb->rbnext) {
        if (!hostXrecordAcceptsGroup(rb->restype)) return Acad::eInvalidResBuf;
        RbKind kind = acutRbKind(rb->restype);
        if (kind == RbKind::Text && !rb->resval.rstring) return Acad::eInvalidResBuf;
        // An empty binary value may have a null buffer; a negative length, or a positive length
        // without a buffer, is refused.
        if (kind == RbKind::Binary &&
            (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && !rb->resval.rbinary.buf)))
            return Acad::eInvalidResBuf;
    }
    assertWriteEnabled();
    resbuf* copy = acutDupRbChain(&pRb);
    acutRelRb(m_chain);
    m_chain = copy;
    return Acad::eOk;
}

bool AcDbXrecord::isXlateReferences() const { return m_xlate; }
void AcDbXrecord::setXlateReferences(bool translate) {
    assertWriteEnabled();
    m_xlate = translate;
}
AcDb::XrecordMergeStyle AcDbXrecord::mergeStyle() const { return m_merge; }
void AcDbXrecord::setMergeStyle(AcDb::XrecordMergeStyle style) {
    assertWriteEnabled();
    m_merge = style;
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The count goes ahead of the elements because dwgInFields needs it to know where the record
    // ends. The order merge style, translate flag, count, then code and value pairs must match on
    // both sides.
    Adesk::Int32 n = 0;
    for (const resbuf* rb = m_chain; rb; rb = rb->rbnext) ++n;
    filer->writeInt16(static_cast<Adesk::Int16>(m_merge));
    filer->writeBool(m_xlate);
    filer->writeInt32(n);
    for (const resbuf* rb = m_chain; rb; rb = rb->rbnext) {
        filer->writeInt16(rb->restype);
        dbimpl::writeRbValue(filer, rb);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 merge = 1;
    bool xlate = false;
    Adesk::Int32 n = 0;
    filer->readInt16(&merge);
    filer->readBool(&xlate);
    filer->readInt32(&n);
    // Merge styles run from 1 to 3, so 0 or 4 fails the record here. The error set on the filer
    // also keeps the loop below from starting.
    if (filer->filerStatus() == Acad::eOk && (n < 0 || merge < 1 || merge > 3))
        filer->setFilerStatus(Acad::eInvalidInput);
    // Elements are read one at a time; a count larger than the stream ends
    // at the first failed read, and nothing of a damaged record is kept.
    resbuf* head = nullptr;
    // tail points at the link to fill next, first head itself and then the last element's rbnext,
    // so file order is kept without walking the list.
    resbuf** tail = &head;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 0;
        if (filer->readInt16(&code) != Acad::eOk) break;
        if (!hostXrecordAcceptsGroup(code)) {
            filer->setFilerStatus(Acad::eInvalidInput);
            break;
        }
        // The element is linked before its value is read, so if that read fails, releasing head
        // frees it too.
        resbuf* rb = acutNewRb(code);
        *tail = rb;
        tail = &rb->rbnext;
        dbimpl::readRbValue(filer, rb);
    }
    if (filer->filerStatus() != Acad::eOk) {
        acutRelRb(head);
        return filer->filerStatus();
    }
    // For an id translation pass the elements are read only to take the filer through them; the
    // record keeps its own chain, merge style and flag.
    if (filer->filerType() == AcDb::kIdXlateFiler) {
        acutRelRb(head);
        return Acad::eOk;
    }
    acutRelRb(m_chain);
    m_chain = head;
    m_merge = static_cast<AcDb::XrecordMergeStyle>(merge);
    m_xlate = xlate;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbXrecord");
    filer->writeInt16(static_cast<AcDb::DxfCode>(280), static_cast<Adesk::Int16>(m_merge));
    for (const resbuf* rb = m_chain; rb; rb = rb->rbnext) filer->writeResBuf(*rb);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Without the subclass marker nothing is read and the present chain stays.
    if (!filer->atSubclassData(L"AcDbXrecord")) return filer->filerStatus();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    bool first = true;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        // The merge style comes first; every later group is the record's data.
        if (first && rb.restype == 280) {
            first = false;
            if (rb.resval.rint >= 1 && rb.resval.rint <= 3) m_merge = static_cast<AcDb::XrecordMergeStyle>(rb.resval.rint);
            continue;
        }
        first = false;
        // An unacceptable group is skipped here and the rest of the record is kept, while the
        // binary reader gives up the whole record.
        if (!hostXrecordAcceptsGroup(rb.restype)) continue;
        // rb is reused for every item, so the chain needs its own copy. Clearing rbnext limits the
        // duplication to this one element.
        resbuf one = rb;
        one.rbnext = nullptr;
        resbuf* copy = acutDupRbChain(&one);
        *tail = copy;
        tail = &copy->rbnext;
    }
    if (filer->filerStatus() != Acad::eOk) {
        acutRelRb(head);
        return filer->filerStatus();
    }
    acutRelRb(m_chain);
    m_chain = head;
    return Acad::eOk;
}
