#include "db/dxfRawRecord.h"

#include "db/dxfDrawingNames.h"
#include "db/dxfFiler.h"
#include "db/dxfItemStream.h"
#include "db/dxfTagReader.h"
#include "db/dxfTagWriter.h"
#include "ut/acutprint.h"

ACRX_CONS_DEFINE_MEMBERS(DxfRawObject, AcDbObject, 0)
ACRX_CONS_DEFINE_MEMBERS(DxfRawEntity, AcDbEntity, 0)

namespace {
// The constructor of the one global registers both classes while static objects are set up, so
// that desc() and cast() work without a call from elsewhere.
struct RegisterRawRecords {
    RegisterRawRecords() {
        DxfRawObject::rxInit();
        DxfRawEntity::rxInit();
    }
} g_registerRawRecords;

// A copy or undo stream is this process's own, but it is still checked: a
// count is never trusted beyond what the filer can deliver.
constexpr Adesk::Int32 kMaxRawTags = 1 << 24;
}  // namespace

const DxfTag* DxfRawData::find(int code) const {
    for (const DxfTag& t : tags)
        if (t.code == code) return &t;
    return nullptr;
}

// Gives tags.size() for no owner. In 5, 102 {ACAD_REACTORS, 330, 102 }, 330 the inner loop stops
// on the closing 102 at index 3, the outer step passes it, and the answer is 4. end must not
// exceed tags.size(), as the inner loop tests end alone.
size_t dxfOwnerTagIndex(const std::vector<DxfTag>& tags, size_t end) {
    for (size_t i = 0; i < tags.size() && i < end; ++i) {
        // 330 groups inside "{ACAD_REACTORS ... }" name reactors, not the owner.
        if (tags[i].code == DxfCode::kControl && tags[i].text.rfind(L"{", 0) == 0) {
            while (i < end && !(tags[i].code == DxfCode::kControl && tags[i].text == L"}")) ++i;
            continue;
        }
        if (tags[i].code == DxfCode::kSoftPointer) return i;
        // The owner stands before the first subclass marker.
        if (tags[i].code == DxfCode::kSubclass) break;
    }
    return tags.size();
}

uint64_t DxfRawData::ownerHandle() const {
    size_t i = dxfOwnerTagIndex(tags, dxfObjectDataEnd(tags));
    return i < tags.size() ? tags[i].handle : 0;
}

namespace {
// Whether the record's own data (before its extended data) hold a group of the code.
bool hasOwnGroup(const std::vector<DxfTag>& tags, size_t end, int code) {
    for (size_t i = 0; i < end; ++i)
        if (tags[i].code == code) return true;
    return false;
}
}  // namespace

int dxfHandleCode(const std::wstring& recordType) {
    return dxfIsName(recordType, L"DIMSTYLE") ? DxfCode::kDimStyleHandle : DxfCode::kHandle;
}

bool DxfRawData::write(DxfTagWriter& w, const AcDbHandle& handle, const AcDbHandle& owner, bool inModelSpace) const {
    w.writeText(DxfCode::kStart, type);
    // Groups 5 and 330 among extended data the record keeps are data, not
    // its handle and owner: a reader looks for those before the first 1001.
    const size_t end = dxfObjectDataEnd(tags);
    const int handleCode = dxfHandleCode(type);
    // A record read without a handle gets the one it has now, or the next
    // reading would give it another.
    if (!handle.isNull() && !hasOwnGroup(tags, end, handleCode)) w.writeHex(handleCode, handle.value());
    size_t ownerAt = dxfOwnerTagIndex(tags, end);
    bool handleDone = false;
    for (size_t i = 0; i < tags.size(); ++i) {
        const DxfTag& t = tags[i];
        if (t.code == handleCode && !handleDone && i < end) {
            w.writeHex(handleCode, handle.value());
            handleDone = true;
        } else if (i == ownerAt) {
            w.writeHex(DxfCode::kSoftPointer, owner.value());
        } else if (inModelSpace && t.code == 67 && i < end && t.integer != 0) {
            w.writeInteger(67, 0);
        } else {
            w.writeTag(t);
        }
    }
    return !w.failed();
}

// Writes the followers with this record's handle as their owner and a handle from newHandle for
// each. It works on copies, since groups may have to be inserted and the method is const.
bool DxfRawData::writeFollowers(DxfTagWriter& w, const AcDbHandle& handle,
                                const std::function<AcDbHandle()>& newHandle) const {
    for (const DxfRawData& f : followers) {
        DxfRawData one = f;
        // A follower without its own groups 5 and 330 gets them, as readers expect.
        if (!hasOwnGroup(one.tags, dxfObjectDataEnd(one.tags), DxfCode::kHandle)) {
            // The tag needs just its code: write puts the real handle in its place.
            DxfTag h;
            h.code = DxfCode::kHandle;
            one.tags.insert(one.tags.begin(), h);
        }
        if (dxfOwnerTagIndex(one.tags, dxfObjectDataEnd(one.tags)) == one.tags.size()) {
            DxfTag o;
            o.code = DxfCode::kSoftPointer;
            // At least the handle group is there by now, so begin() + 1 is a valid place.
            one.tags.insert(one.tags.begin() + 1, o);
        }
        if (!one.write(w, newHandle ? newHandle() : AcDbHandle(), handle)) return false;
    }
    return !w.failed();
}

// dwgIn reads these fields back in the same order, each list behind its count. Of a tag the code
// and text are filed, not its line.
Acad::ErrorStatus DxfRawData::dwgOut(AcDbDwgFiler* f) const {
    f->writeString(type.c_str());
    f->writeString(classInfo.dxfName.c_str());
    f->writeString(classInfo.className.c_str());
    f->writeString(classInfo.appName.c_str());
    f->writeInt32(classInfo.proxyFlags);
    f->writeBool(classInfo.wasAProxy);
    f->writeBool(classInfo.isEntity);
    f->writeInt32(static_cast<Adesk::Int32>(tags.size()));
    for (const DxfTag& t : tags) {
        f->writeInt16(static_cast<Adesk::Int16>(t.code));
        // A number that kept its own spelling is filed with it; one with an empty text gets the
        // canonical one, from which dwgIn recovers the value.
        if (dxfValueKind(t.code) == DxfValueKind::Text || !t.text.empty()) f->writeString(t.text.c_str());
        else f->writeString(hostWiden(dxfCanonicalText(t)).c_str());
    }
    f->writeInt32(static_cast<Adesk::Int32>(followers.size()));
    for (const DxfRawData& one : followers) one.dwgOut(f);
    return f->filerStatus();
}

// The string is freed on both paths, and out changes only on success.
static bool readText(AcDbDwgFiler* f, std::wstring& out) {
    ACHAR* s = nullptr;
    if (f->readString(&s) != Acad::eOk) {
        if (s) acutDelString(s);
        return false;
    }
    out = s ? s : L"";
    if (s) acutDelString(s);
    return true;
}

// A tag filed as code and text gets its typed value back from the text.
static bool retype(DxfTag& t) {
    std::string v = hostNarrow(t.text);
    bool ok = false;
    switch (dxfValueKind(t.code)) {
    case DxfValueKind::Text: return true;
    case DxfValueKind::Binary: return v.size() % 2 == 0;
    case DxfValueKind::Real: ok = dxfParseReal(v, t.real); break;
    // The range covers signed and unsigned 16-bit values, so -1 and 65535 both pass; 65536 does
    // not.
    case DxfValueKind::Int16: ok = dxfParseInteger(v, -32768, 65535, t.integer); break;
    case DxfValueKind::Int32: ok = dxfParseInteger(v, INT32_MIN, UINT32_MAX, t.integer); break;
    case DxfValueKind::Int64: ok = dxfParseInteger(v, INT64_MIN, INT64_MAX, t.integer); break;
    case DxfValueKind::Handle: ok = dxfParseHex(v, 16, t.handle); break;
    }
    // A number keeps its text only where the writer would write it otherwise.
    if (ok && v == dxfCanonicalText(t)) t.text.clear();
    return ok;
}

// Fills a local record and moves it over at the end, so a failed read leaves the old data as they
// were.
Acad::ErrorStatus DxfRawData::dwgIn(AcDbDwgFiler* f) {
    DxfRawData in;
    if (!readText(f, in.type) || !readText(f, in.classInfo.dxfName) || !readText(f, in.classInfo.className) ||
        !readText(f, in.classInfo.appName))
        return f->filerStatus() != Acad::eOk ? f->filerStatus() : Acad::eFilerError;
    bool wasProxy = false, isEntity = false;
    Adesk::Int32 count = 0;
    f->readInt32(&in.classInfo.proxyFlags);
    f->readBool(&wasProxy);
    f->readBool(&isEntity);
    f->readInt32(&count);
    // One test covers the four reads above and must come before count is used.
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    if (count < 0 || count > kMaxRawTags) return Acad::eFilerError;
    in.classInfo.wasAProxy = wasProxy;
    in.classInfo.isEntity = isEntity;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        DxfTag t;
        Adesk::Int16 code = 0;
        if (f->readInt16(&code) != Acad::eOk || !readText(f, t.text)) return f->filerStatus();
        t.code = code;
        if (!retype(t)) return Acad::eFilerError;
        in.tags.push_back(std::move(t));  // grows with what was actually read
    }
    Adesk::Int32 followers = 0;
    f->readInt32(&followers);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    if (followers < 0 || followers > kMaxRawTags) return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < followers; ++i) {
        DxfRawData one;
        Acad::ErrorStatus es = one.dwgIn(f);
        if (es != Acad::eOk) return es;
        in.followers.push_back(std::move(one));
    }
    *this = std::move(in);
    return Acad::eOk;
}

DxfRawObject::DxfRawObject() = default;

Acad::ErrorStatus DxfRawObject::dwgOutFields(AcDbDwgFiler* f) const {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(f);
    if (es != Acad::eOk) return es;
    return m_raw.dwgOut(f);
}

Acad::ErrorStatus DxfRawObject::dwgInFields(AcDbDwgFiler* f) {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(f);
    if (es != Acad::eOk) return es;
    return m_raw.dwgIn(f);
}

DxfRawEntity::DxfRawEntity() = default;

Acad::ErrorStatus DxfRawEntity::dwgOutFields(AcDbDwgFiler* f) const {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(f);
    if (es != Acad::eOk) return es;
    return m_raw.dwgOut(f);
}

Acad::ErrorStatus DxfRawEntity::dwgInFields(AcDbDwgFiler* f) {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(f);
    if (es != Acad::eOk) return es;
    return m_raw.dwgIn(f);
}

// Answers null for an object of another class. The pointer leads into the object, so it must not
// be kept beyond it.
const DxfRawData* dxfRawDataOf(const AcDbObject* obj) {
    if (!obj) return nullptr;
    // Asked of every object a save writes: the two classes have no
    // subclasses, so the object's own class answers without a walk up.
    const AcRxClass* cls = obj->isA();
    if (cls == DxfRawObject::desc()) return &static_cast<const DxfRawObject*>(obj)->raw();
    if (cls == DxfRawEntity::desc()) return &static_cast<const DxfRawEntity*>(obj)->raw();
    return nullptr;
}

AcDbObject* dxfRawCopyOf(const AcDbObject* obj) {
    if (!obj) return nullptr;
    if (const DxfRawData* raw = dxfRawDataOf(obj)) {
        AcDbObject* copy = obj->isKindOf(AcDbEntity::desc()) ? static_cast<AcDbObject*>(new DxfRawEntity())
                                                              : static_cast<AcDbObject*>(new DxfRawObject());
        if (DxfRawEntity* e = DxfRawEntity::cast(copy)) e->setRaw(*raw);
        else DxfRawObject::cast(copy)->setRaw(*raw);
        return copy;
    }
    DxfTagWriter w;
    DxfTagFiler filer(w, obj->database());
    filer.setAfterHandle(dxfGroupsAfterHandle(obj));
    filer.setKeptGroups(dxfKeptGroupsOf(obj));
    Acad::ErrorStatus es = obj->dxfOutFields(&filer);
    if (es == Acad::eOk) es = filer.finishKeptGroups();
    if (es != Acad::eOk || filer.filerStatus() != Acad::eOk) return nullptr;
    DxfRawData raw;
    DxfTagReader reader(w.content());
    DxfTag t;
    while (reader.next(t)) raw.tags.push_back(t);
    if (reader.failed()) return nullptr;
    const AcRxClass* cls = obj->isA();
    const ACHAR* hostType = dxfHostRecordType(cls);
    raw.type = hostType ? hostType : (cls->dxfName() && *cls->dxfName() ? cls->dxfName() : cls->name());
    bool entity = obj->isKindOf(AcDbEntity::desc());
    if (dxfIsCustomClass(cls)) {
        raw.classInfo.dxfName = raw.type;
        raw.classInfo.className = cls->name();
        raw.classInfo.appName = cls->appName() ? cls->appName() : L"";
        raw.classInfo.proxyFlags = cls->proxyFlags();
        raw.classInfo.isEntity = entity;
    }
    if (entity) {
        DxfRawEntity* e = new DxfRawEntity();
        e->setRaw(std::move(raw));
        return e;
    }
    DxfRawObject* o = new DxfRawObject();
    o->setRaw(std::move(raw));
    return o;
}
