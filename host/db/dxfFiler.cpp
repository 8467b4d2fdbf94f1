/*
 * Implements a filer that works one way for its whole life, as its constructor decides: into a
 * DxfTagWriter, or out of one record's tags through a DxfItemStream. Both directions share
 * m_status, which keeps the first failed read or write; after it, items are neither read nor
 * written until the status is reset. While reading, the filer notes which class asked for which
 * groups, so that keptGroups can afterwards tell what no class holds. While writing, setKeptGroups
 * has to come before the object's first item and finishKeptGroups after its last, because places
 * are found by counting the items and markers written in between.
 */
#include "db/dxfFiler.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbimpl.h"
#include "db/dbsymtb.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "ut/acutprint.h"

// The marks of which class took each tag, reused record after record.
namespace {
thread_local std::vector<uint8_t> t_marks;
// Set while a filer of this thread uses t_marks. A second filer alive at the same time then takes
// its own buffer; sharing one would let its markReads wipe the marks of the first.
thread_local bool t_marksTaken = false;
}  // namespace

// Only name[0] is looked at, as it alone carries the id; a null name and a zero first element both
// answer 0.
uint64_t dxfHandleOfName(const ads_name name) {
    if (!name || name[0] == 0) return 0;
    AcDbObjectId id;
    id.setFromOldId(name[0]);
    return id.isNull() ? 0 : id.handle().value();
}

const DxfKeptGroups* dxfKeptGroupsOf(const AcDbObject* obj) { return obj ? dbimpl::state(obj).keptGroups() : nullptr; }

// Replaces whatever the object held before; with a null object the groups are simply dropped.
void dxfSetKeptGroups(AcDbObject* obj, DxfKeptGroups kept) {
    if (obj) dbimpl::state(obj).setKeptGroups(dxfShareKeptGroups(std::move(kept)));
}

// Ownership is looked up here, once, and the hook carries the results by value, so it does not
// touch obj when it runs. A null object gives an empty function.
std::function<void(DxfTagWriter&)> dxfGroupsAfterHandle(const AcDbObject* obj) {
    AcDbObjectId owner = obj ? obj->ownerId() : AcDbObjectId();
    AcDbObjectId extDict = obj ? obj->extensionDictionary() : AcDbObjectId();
    // Most objects are entities owned by a block: no walk up the owner's classes.
    const AcRxClass* ownerClass = owner.isNull() ? nullptr : owner.objectClass();
    bool ownedByDictionary = ownerClass && ownerClass != AcDbBlockTableRecord::desc() &&
                             ownerClass->isDerivedFrom(AcDbDictionary::desc());
    // The root dictionary and the tables have no owner; readers expect to be told so.
    bool ownerless = obj && owner.isNull() && obj->database() &&
                     (obj->objectId() == obj->database()->namedObjectsDictionaryId() ||
                      obj->isKindOf(AcDbSymbolTable::desc()));
    // Nothing to add (the most common case): no hook to make and call.
    if (!ownerless && !ownedByDictionary && extDict.isNull()) return nullptr;
    return [=](DxfTagWriter& w) {
        if (ownerless) w.writeHex(DxfCode::kSoftPointer, 0);
        // A dictionary's entries tell readers their owner as a reactor too.
        if (ownedByDictionary) {
            w.writeText(DxfCode::kControl, L"{ACAD_REACTORS");
            w.writeHex(DxfCode::kSoftPointer, owner.handle().value());
            w.writeText(DxfCode::kControl, L"}");
        }
        // Asked when the hook runs, not when it is made: a dictionary erased in between is left
        // out, so a hook that exists may still write nothing.
        if (!extDict.isNull() && !extDict.isErased()) {
            w.writeText(DxfCode::kControl, L"{ACAD_XDICTIONARY");
            w.writeHex(DxfCode::kHardOwner, extDict.handle().value());
            w.writeText(DxfCode::kControl, L"}");
        }
    };
}

// Where the writing of an object with kept groups stands.
struct DxfTagFiler::KeptOut {
    const DxfKeptGroups* kept = nullptr;
    // Points at the decoded runs that setKeptGroups holds for the thread, so it is good only until
    // groups with other bytes are set on the same thread.
    const std::vector<DxfKeptGroups::Run>* runsOf = nullptr;  // decoded once per thread and bytes
    // One flag for each run, by the same index. A set flag means written or deliberately dropped,
    // and keeps a run from coming out twice.
    std::vector<bool> done;
    bool before = true;        // no marker written yet
    const ACHAR* marker = L"";  // the class's text, which stays while it writes
    // Which occurrence of the same marker text this is, counted from 1 over the whole record; 0
    // until the first marker.
    int markerOcc = 0;
    std::vector<std::pair<const ACHAR*, int>> markerCounts;
    // How often each group code was written in the current subclass; cleared at every marker, so
    // anchors count from the subclass's start.
    std::vector<std::pair<int, int>> codeCounts;
    int lastCode = DxfKeptGroups::kAtStart, lastOcc = 0;  // the item written last

    // Before the first marker only the flag has to match; after it, both the marker text and its
    // occurrence. The count is capped at 255 to compare with the run's: a 300th marker of the same
    // text is compared as 255.
    bool inSubclass(const DxfKeptGroups::Run& r) const {
        return r.beforeMarkers == before &&
               (before || (r.markerOcc == std::min(markerOcc, 255) && r.marker.compare(marker) == 0));
    }
};

namespace {
// A run whose place has come: after the item just written (or at its subclass's start).
bool anchoredHere(const DxfTagFiler::KeptOut& k, const DxfKeptGroups::Run& r) {
    // A start run matches whatever was written last; its done flag keeps it from repeating. Before
    // the first marker nothing calls this until one item is out, so start runs there follow the
    // first item (normally the handle) and never precede it.
    return k.inSubclass(r) && r.anchorCode != DxfKeptGroups::kAtSubclassEnd &&
           (r.anchorCode == DxfKeptGroups::kAtStart ||
                               (r.anchorCode == k.lastCode && r.anchorOcc == std::min(k.lastOcc, 0xFFFF)));
}
// A run of the subclass that ends now, whose item the class did not write.
bool restOfSubclass(const DxfTagFiler::KeptOut& k, const DxfKeptGroups::Run& r) {
    // Takes the runs meant for the subclass's end and also those whose anchor item never came.
    // Runs meant for the record's end stay behind for anyLeft.
    return k.inSubclass(r) && r.anchorCode != DxfKeptGroups::kAtEnd;
}
// Used last: it picks up the runs for the record's end and those of subclasses the class never
// wrote. Runs already done are skipped by writeKeptRuns.
bool anyLeft(const DxfTagFiler::KeptOut&, const DxfKeptGroups::Run&) { return true; }
}  // namespace

DxfTagFiler::DxfTagFiler(DxfTagWriter& writer, AcDbDatabase* db) : m_writer(&writer), m_db(db) {}

// Without groups m_keptOut stays null, and the write methods then skip all placing. Setting new
// groups starts the counts afresh.
void DxfTagFiler::setKeptGroups(const DxfKeptGroups* kept) {
    m_keptOut.reset();
    if (!kept || kept->empty() || !m_writer) return;
    m_keptOut = std::make_unique<KeptOut>();
    m_keptOut->kept = kept;
    // Objects written one after another often share their kept groups: their
    // places are decoded once.
    static thread_local std::vector<uint8_t> lastBytes;
    static thread_local std::vector<DxfKeptGroups::Run> lastRuns;
    // Compared by content, not by address, so equal groups of two different objects reuse the
    // decoded runs too.
    if (kept->bytes() != lastBytes) {
        lastBytes = kept->bytes();
        lastRuns = kept->runs();
    }
    m_keptOut->runsOf = &lastRuns;
    m_keptOut->done.assign(lastRuns.size(), false);
}

// Writes the runs that are due, in their stored order. They go straight to the writer and not
// through this filer's write methods: otherwise they would be counted as items of the class and
// shift the anchors of later runs.
void DxfTagFiler::writeKeptRuns(bool (*due)(const KeptOut&, const DxfKeptGroups::Run&)) {
    KeptOut& k = *m_keptOut;
    const std::vector<DxfKeptGroups::Run>& runs = *k.runsOf;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (k.done[i] || !due(k, runs[i])) continue;
        // Set before writing, so a run that fails is not tried again.
        k.done[i] = true;
        if (!k.kept->writeRun(runs[i], *m_writer)) written(false);
    }
}

// Counts the item under its code and writes the runs anchored to exactly that occurrence. After a
// second item of code 10 in a subclass, lastCode is 10 and lastOcc is 2, so a run anchored to the
// first 10 no longer matches. A point counts as one item, under its first code.
void DxfTagFiler::keptAfterItem(int code) {
    KeptOut& k = *m_keptOut;
    int occ = 0;
    for (auto& c : k.codeCounts)
        if (c.first == code) occ = ++c.second;
    if (!occ) k.codeCounts.emplace_back(code, occ = 1);
    k.lastCode = code;
    k.lastOcc = occ;
    writeKeptRuns(anchoredHere);
}

// Has to run while k.marker still names the subclass that is ending, since restOfSubclass compares
// against it.
void DxfTagFiler::keptBeforeMarker(const ACHAR* marker) {
    // A subclass the class did not read but writes itself is its own, not another program's.
    KeptOut& k = *m_keptOut;
    // Runs opening this very marker are dropped first, wherever they are anchored; the write below
    // could otherwise put out the same subclass a second time.
    const std::vector<DxfKeptGroups::Run>& runs = *k.runsOf;
    for (size_t i = 0; i < runs.size(); ++i)
        if (!runs[i].opensSubclass.empty() && marker && runs[i].opensSubclass == marker) k.done[i] = true;
    writeKeptRuns(restOfSubclass);
}

// Moves the state into the new subclass, then writes the runs that stood directly after its
// marker. The item counts must be cleared before that, as anchors are relative to the subclass.
void DxfTagFiler::keptAfterMarker(const ACHAR* marker) {
    KeptOut& k = *m_keptOut;
    k.before = false;
    k.marker = marker ? marker : L"";
    k.markerOcc = 0;
    for (auto& m : k.markerCounts)
        if (std::wcscmp(m.first, k.marker) == 0) k.markerOcc = ++m.second;
    if (!k.markerOcc) k.markerCounts.emplace_back(k.marker, k.markerOcc = 1);
    k.codeCounts.clear();
    k.lastCode = DxfKeptGroups::kAtStart;
    k.lastOcc = 0;
    writeKeptRuns(anchoredHere);
}

// The last subclass has no marker after it to end it, so its rest is written here, before whatever
// is left. After a failure nothing more is written. The state is dropped either way, so extended
// data written later does not trigger placing.
Acad::ErrorStatus DxfTagFiler::finishKeptGroups() {
    if (m_keptOut && m_status == Acad::eOk) {
        writeKeptRuns(restOfSubclass);
        writeKeptRuns(anyLeft);
    }
    m_keptOut.reset();
    return m_status;
}

// Answers nothing for a writing filer. The quick way out needs all its signs together: markers
// present, no suspicious group, no marker read as a group, nothing skipped, and the stream read to
// its end.
DxfKeptGroups DxfTagFiler::keptGroups(const std::function<uint64_t(uint64_t)>& mapHandle, DxfNotKept* notKept) const {
    if (!m_tags || !m_stream) return DxfKeptGroups();
    // Every group was handed to a class that holds it: nothing to keep.
    if (!m_markerless && !m_maybeKept && m_markersTaken == 0 && m_stream->skipped().empty() &&
        m_stream->position() >= m_stream->end())
        return DxfKeptGroups();
    // The rules only borrow the filer's members and the local set below, so they must not outlive
    // this call.
    DxfKeepRules rules;
    rules.markerless = m_markerless;
    rules.takenEnd = m_stream->position();
    rules.skipped = &m_stream->skipped();
    rules.asked = m_asked;
    rules.askedCount = m_askedCount;

    // The marks are used only when there is exactly one for each tag up to the data's end.
    if (!m_markerless && m_readBy && m_readBy->size() == m_stream->end()) rules.readBy = m_readBy->data();
    DxfHeldCodes joined;
    if (m_markerless) {
        // Each class read every group: a group is kept when none holds its code.
        bool whole = m_askedCount == 0;
        // Joins the codes of the classes that asked. If one holds 10 and the other 40, a group 39
        // is kept. A class that registered no codes may hold anything, so a single such class
        // makes the joined set unusable and a null is passed instead.
        for (size_t i = 0; i < m_askedCount && !whole; ++i) {
            const DxfHeldCodes* held = dxfHeldCodesOfClass(m_asked[i]);
            if (held) joined.codes |= held->codes;
            else whole = true;
        }
        rules.markerlessHeld = whole ? nullptr : &joined;
    }
    return dxfKeepUnheldGroups(*m_tags, m_stream->end(), rules, mapHandle, notKept);
}

// Markers are looked for only up to the end of the object's own data, and the answer must be known
// before markReads, which does nothing for a record without them.
DxfTagFiler::DxfTagFiler(const std::vector<DxfTag>& tags, AcDbDatabase* db,
                         DxfItemStream::HandleResolver resolver, size_t dataEnd)
    : m_tags(&tags), m_db(db) {
    m_streamStore.emplace(tags, std::move(resolver), dataEnd);
    m_stream = &*m_streamStore;
    m_markerless = true;
    for (size_t i = 0; i < m_stream->end() && m_markerless; ++i)
        if (tags[i].code == DxfCode::kSubclass) m_markerless = false;
    markReads();
}

void DxfTagFiler::markReads() {
    // In a record without markers every class reads every group: what each
    // holds is told by the codes alone.
    if (m_markerless || !m_stream) return;
    // The buffer is chosen once; a rewind comes back here and only clears it.
    if (!m_readBy) {
        m_usesThreadMarks = !t_marksTaken;
        if (m_usesThreadMarks) t_marksTaken = true;
        m_readBy = m_usesThreadMarks ? &t_marks : &m_ownMarks;
    }
    m_readBy->assign(m_stream->end(), 0);
    m_stream->markReads(m_readBy);
    // Groups read before any class asks, such as the handle and owner, are marked as taken before
    // the classes.
    m_stream->setReader(DxfKeepRules::kBeforeClasses);
}

// Gives back the thread's buffer only if this filer took it. The flag belongs to a thread, so a
// reading filer must be destroyed on the thread that made it.
DxfTagFiler::~DxfTagFiler() {
    if (m_usesThreadMarks) t_marksTaken = false;
}

// Answers 0 for a writing filer. Status, message and noted repairs stay as they are. markReads
// comes last because restartAt has built a new stream that knows of no marks yet.
int DxfTagFiler::rewindFiler() {
    if (!m_stream) return 0;
    restartAt(0);
    m_classStart = -1;
    m_askedCount = 0;
    m_maybeKept = false;
    m_markersTaken = 0;
    m_readerHeld = nullptr;
    m_readerWhole = false;
    markReads();
    return 1;
}

void DxfTagFiler::restartAt(int items) {
    // Copied out first: emplace destroys the old stream, and the resolver with it, before the new
    // one is built.
    DxfItemStream::HandleResolver resolver = m_stream->resolver();
    const size_t end = m_stream->end();
    m_streamStore.emplace(*m_tags, std::move(resolver), end);
    m_stream = &*m_streamStore;
    m_itemsRead = 0;
    // The skipped items are read from the stream directly and not through readResBuf, so they do
    // not pass noteTaken a second time.
    resbuf skipped;
    while (m_itemsRead < items && m_stream->readItem(&skipped) == Acad::eOk) ++m_itemsRead;
}

void DxfTagFiler::resetFilerStatus() {
    m_status = Acad::eOk;
    m_message.clear();
}

int DxfTagFiler::line() const { return m_stream ? m_stream->line() : 0; }
// Takes the line of the item read last, so it has to be called before the object reads on.
void DxfTagFiler::noteRepair(const std::wstring& what) { m_repairs.emplace_back(line(), what); }
size_t DxfTagFiler::dataEnd() const { return m_stream ? m_stream->end() : 0; }

// Only the first failure is stored, with its message; the caller still gets the status of its own
// failure.
Acad::ErrorStatus DxfTagFiler::failRead(Acad::ErrorStatus es, const std::wstring& message) {
    if (m_status == Acad::eOk) {
        m_status = es;
        m_message = message;
    }
    return es;
}

// Asked at every item read: made part of the reading of one.
inline void DxfTagFiler::noteTaken(const resbuf& item) {
    // Whether the record may hold groups to keep: a group its class does
    // not hold, a marker read as a group, an application's 102 group, a
    // reactor. Most records have none, and need no walk over their groups.
    const int code = item.restype;
    // Remembered so that pushBackItem can take the marker off the count again.
    m_lastTakenMarker = code == DxfCode::kSubclass;
    if (m_lastTakenMarker) {
        ++m_markersTaken;
    } else if (m_markerless || m_maybeKept) {
    } else if (m_askedCount == 0) {
        if (code == DxfCode::kControl) {
            const ACHAR* text = item.resval.rstring ? item.resval.rstring : L"";
            // A closing brace and the extension dictionary's opening do not count as something to
            // keep; another opening, such as that of the reactors, does.
            m_maybeKept = std::wcscmp(text, L"}") != 0 && std::wcscmp(text, L"{ACAD_XDICTIONARY") != 0;
        } else {
            m_maybeKept = code != DxfCode::kHandle && code != DxfCode::kDimStyleHandle &&
                          code != DxfCode::kSoftPointer && code != DxfCode::kHardOwner;
        }
    } else {
        // Once true it stays true until a rewind, even if the item is pushed back. A needless true
        // costs only a walk over the groups, while a wrong false would make keptGroups lose some.
        m_maybeKept = !m_readerWhole && !(m_readerHeld && m_readerHeld->holds(code));
    }
}

// Reaching the end of the data is answered but not stored, so the filer stays usable. Other
// failures are stored and repeated by each later call until the status is reset.
Acad::ErrorStatus DxfTagFiler::readResBuf(resbuf* item) {
    if (!item) return Acad::eNullObjectPointer;
    if (!m_stream) {
        item->restype = RTNONE;
        return failRead(Acad::eNotApplicable, L"\nError: the filer is writing, not reading");
    }
    if (m_status != Acad::eOk) {
        item->restype = RTNONE;
        item->rbnext = nullptr;
        return m_status;
    }
    Acad::ErrorStatus es = m_stream->readItem(item);
    switch (es) {
    case Acad::eOk:
        ++m_itemsRead;
        noteTaken(*item);
        return es;
    case Acad::eEndOfObject: return es;  // the end of the data is no failure
    case Acad::eInvalidDxfCode: {
        // The stream leaves the code it expected in restype; it is saved for the message before
        // restype is overwritten.
        int missing = item->restype;
        item->restype = RTNONE;
        return failRead(es, hostFormat(L"\nError: expected group code %d", missing));
    }
    default:
        item->restype = RTNONE;
        return failRead(es, L"\nError: a group without a value type");
    }
}

Acad::ErrorStatus DxfTagFiler::pushBackItem() {
    if (!m_stream) return Acad::eNotApplicable;
    Acad::ErrorStatus es = m_stream->pushBackItem();
    if (es == Acad::eOk) {
        --m_itemsRead;
        // Undoes what noteTaken counted; clearing the flag afterwards keeps a further push back
        // from lowering the count twice for one marker.
        if (m_lastTakenMarker) --m_markersTaken;
        m_lastTakenMarker = false;
    }
    return es;
}

Adesk::Boolean DxfTagFiler::atEOF() { return !m_stream || m_stream->atEOF(); }
// Besides answering, this notes who reads from now on. Names are compared by text but stored as
// pointers, so the text must live as long as the filer.
Adesk::Boolean DxfTagFiler::atSubclassData(const ACHAR* name) {
    if (!m_stream) return false;
    if (name) {
        // The groups read from here on are this class's.
        size_t at = 0;
        while (at < m_askedCount && std::wcscmp(m_asked[at], name) != 0) ++at;
        if (at == m_askedCount && m_askedCount < kMaxAsked) m_asked[m_askedCount++] = name;
        if (at < m_askedCount) {
            // Marks are numbered from 1, since 0 stands for a tag nobody took: the first class to
            // ask marks with 1, the second with 2. At most kMaxAsked names are stored; a new name
            // beyond that leaves the reader unchanged.
            m_stream->setReader(static_cast<uint8_t>(at + 1));
            m_readerHeld = dxfHeldCodesOfClass(name);
            // A class without registered codes is taken to hold everything it reads.
            m_readerWhole = !m_readerHeld;
        }
    }
    // With markers the stream decides. Without them each name gets true: if a handle and an owner
    // were read first, m_classStart becomes 2, and every later class starts again after those two
    // items.
    if (!m_markerless) return m_stream->atSubclassData(name);
    if (!name) return false;
    // The first class to ask starts where the handle and owner groups end;
    // each class after it reads the same groups again and takes its own.
    if (m_classStart < 0) m_classStart = m_itemsRead;
    else restartAt(m_classStart);
    return true;
}
Adesk::Boolean DxfTagFiler::atExtendedData() { return m_stream && m_stream->atExtendedData(); }
Adesk::Boolean DxfTagFiler::atEndOfObject() { return !m_stream || m_stream->atEOF(); }
Adesk::Boolean DxfTagFiler::atEmbeddedObjectStart() {
    return m_stream && m_stream->nextCode() == AcDb::kDxfEmbeddedObjectStart;
}

// Turns the writer's yes or no into a status. The first failure is stored with the writer's
// message; later ones answer that same status.
Acad::ErrorStatus DxfTagFiler::written(bool ok) {
    if (ok) return Acad::eOk;
    if (m_status == Acad::eOk) {
        m_status = Acad::eFilerError;
        m_message = m_writer ? m_writer->error() : std::wstring(L"the filer is reading, not writing");
    }
    return m_status;
}

// Returns from the method that uses it, so it must stand before anything is written. It also stops
// a write on a reading filer, where m_writer is null.
#define DXF_WRITER_OR_FAIL() \
    if (!m_writer) return written(false); \
    if (m_status != Acad::eOk) return m_status

// An item the class wrote: kept groups that stood after it follow it.
#define DXF_PLACED(code, es)                                             \
    do {                                                                 \
        Acad::ErrorStatus placedStatus = (es);                           \
        if (placedStatus == Acad::eOk && m_keptOut) keptAfterItem(code); \
        return m_status != Acad::eOk ? m_status : placedStatus;          \
    } while (0)

Acad::ErrorStatus DxfTagFiler::writeResBuf(const resbuf& item) {
    DXF_WRITER_OR_FAIL();
    // The macro returns from the method. It looks at m_status once more at the end, because a kept
    // run following the item can fail although the item itself was written.
    DXF_PLACED(item.restype,
               written(dxfWriteResBuf(*m_writer, item, [](const ads_name n) { return dxfHandleOfName(n); })));
}

// A null id is still written, as handle 0, so the group does not go missing from the record.
Acad::ErrorStatus DxfTagFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeHex(code, id.isNull() ? 0 : id.handle().value())));
}

Acad::ErrorStatus DxfTagFiler::writeString(AcDb::DxfCode code, const ACHAR* text) {
    DXF_WRITER_OR_FAIL();
    // The macro returns here, so only a subclass marker in an object with kept groups goes on
    // below.
    if (code != AcDb::kDxfSubclass || !m_keptOut) DXF_PLACED(code, written(m_writer->writeText(code, text)));
    // A subclass ends: what stood in it and found no place goes before the next marker.
    keptBeforeMarker(text);
    Acad::ErrorStatus es = written(m_writer->writeText(code, text));
    if (es == Acad::eOk && m_keptOut) keptAfterMarker(text);
    // m_status goes first, as kept runs before or after the marker may have failed even when the
    // marker was written.
    return m_status != Acad::eOk ? m_status : es;
}

Acad::ErrorStatus DxfTagFiler::writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) {
    DXF_WRITER_OR_FAIL();
    // Checked before the cast to size_t below, which would turn a negative length into a huge one.
    // An empty chunk may have a null buffer.
    if (chunk.clen < 0 || (chunk.clen > 0 && !chunk.buf)) {
        m_writer->fail(hostFormat(L"binary chunk of group code %d is damaged", static_cast<int>(code)));
        return written(false);
    }
    DXF_PLACED(code, written(m_writer->writeBinary(code, reinterpret_cast<const unsigned char*>(chunk.buf),
                                                   static_cast<size_t>(chunk.clen))));
}

Acad::ErrorStatus DxfTagFiler::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) {
    DXF_WRITER_OR_FAIL();
    Acad::ErrorStatus es = written(m_writer->writeHex(code, handle.value()));
    if (es == Acad::eOk && code == AcDb::kDxfHandle && m_afterHandle) {
        // Moved out and cleared before the call, so the hook runs for one handle only. The
        // explicit null is needed because a moved-from std::function is not certain to be empty.
        auto hook = std::move(m_afterHandle);
        m_afterHandle = nullptr;
        hook(*m_writer);
        // The hook writes to the writer directly and returns nothing, so its failure shows only in
        // the writer's state.
        es = written(!m_writer->failed());
    }
    DXF_PLACED(code, es);
}

Acad::ErrorStatus DxfTagFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
Acad::ErrorStatus DxfTagFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
Acad::ErrorStatus DxfTagFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
Acad::ErrorStatus DxfTagFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
Acad::ErrorStatus DxfTagFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
Acad::ErrorStatus DxfTagFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v)));
}
// Written as exactly 1 or 0, whatever nonzero value came in.
Acad::ErrorStatus DxfTagFiler::writeBoolean(AcDb::DxfCode code, Adesk::Boolean v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v ? 1 : 0)));
}
Acad::ErrorStatus DxfTagFiler::writeBool(AcDb::DxfCode code, bool v) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeInteger(code, v ? 1 : 0)));
}

Acad::ErrorStatus DxfTagFiler::writeDouble(AcDb::DxfCode code, double v, int) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeReal(code, v)));
}

Acad::ErrorStatus DxfTagFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& p, int) {
    DXF_WRITER_OR_FAIL();
    // The y value takes the code ten higher: a point of code 10 gives groups 10 and 20. If x
    // fails, y is not tried.
    DXF_PLACED(code, written(m_writer->writeReal(code, p.x) && m_writer->writeReal(code + 10, p.y)));
}

Acad::ErrorStatus DxfTagFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& p, int) {
    DXF_WRITER_OR_FAIL();
    const double xyz[3] = {p.x, p.y, p.z};
    DXF_PLACED(code, written(m_writer->writePoint(code, xyz)));
}

Acad::ErrorStatus DxfTagFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& v, int) {
    DXF_WRITER_OR_FAIL();
    const double xyz[3] = {v.x, v.y, v.z};
    DXF_PLACED(code, written(m_writer->writePoint(code, xyz)));
}

Acad::ErrorStatus DxfTagFiler::writeAngle(AcDb::DxfCode code, double angle, int) {
    DXF_WRITER_OR_FAIL();
    DXF_PLACED(code, written(m_writer->writeReal(code, angle)));
}

// Replaces status and message even when an earlier failure is stored, unlike the overload without
// a status. A null format clears the message.
void DxfTagFiler::setError(Acad::ErrorStatus es, const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    m_message = format ? hostFormatV(format, ap) : std::wstring();
    va_end(ap);
    m_status = es;
}

void DxfTagFiler::setError(const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    m_message = format ? hostFormatV(format, ap) : std::wstring();
    va_end(ap);
    // An earlier status is kept, though its message has just been replaced.
    if (m_status == Acad::eOk) m_status = Acad::eFilerError;
}
