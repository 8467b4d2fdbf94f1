#include "RaventoNew/xrecordItems.h"

#include <climits>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "db/db.h"
#include "ut/acutprint.h"
#include "ut/numberText.h"

namespace {

#define ZRN_DICT_TEXT ACRX_T("ZRN_DICT")

// Closes an opened object on every path.
template <class T>
class OpenedObject {
public:
    OpenedObject() = default;
    ~OpenedObject() { close(); }
    OpenedObject(const OpenedObject&) = delete;
    OpenedObject& operator=(const OpenedObject&) = delete;
    // For calls that open an object into the pointer. It does not close an object already held, so
    // use it on an empty holder.
    T*& ref() { return m_object; }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset(T* object)
    {
        close();
        m_object = object;
    }
    // Clearing the pointer keeps the destructor from closing the same object again after an early
    // close.
    void close()
    {
        if (m_object)
            m_object->close();
        m_object = nullptr;
    }

private:
    T* m_object = nullptr;
};

AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Opens ZRN_DICT (or the given dictionary) of the working drawing for reading.
Acad::ErrorStatus openDictionaryForRead(const ACHAR* dictionary, OpenedObject<AcDbDictionary>& dict)
{
    AcDbDatabase* db = workingDatabase();
    if (!db)
        return Acad::eNullObjectPointer;
    OpenedObject<AcDbDictionary> named;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(named.ref(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbObject* object = nullptr;
    es = named->getAt(dictionary, object, AcDb::kForRead);
    // The parent is needed for the lookup only and is closed whether or not the entry was found.
    named.close();
    if (es != Acad::eOk)
        return es;
    AcDbDictionary* asDictionary = AcDbDictionary::cast(object);
    // The cast gives null for another kind of object, which is open all the same and has to be
    // closed through the uncast pointer.
    if (!asDictionary) {
        object->close();
        return Acad::eNotThatKindOfClass;
    }
    dict.reset(asDictionary);
    return Acad::eOk;
}

// The chain of the record, quietly: false when the dictionary or the record is missing.
bool readChain(const ACHAR* dictionary, const ACHAR* record, resbuf*& chain, Acad::ErrorStatus* dictStatus)
{
    chain = nullptr;
    if (!dictionary || !record)
        return false;
    OpenedObject<AcDbDictionary> dict;
    Acad::ErrorStatus es = openDictionaryForRead(dictionary, dict);
    // A missing record leaves eOk here, so callers can tell it from a dictionary that could not be
    // opened.
    if (dictStatus)
        *dictStatus = es;
    if (es != Acad::eOk)
        return false;
    AcDbObject* object = nullptr;
    if (dict->getAt(record, object, AcDb::kForRead) != Acad::eOk)
        return false;
    dict.close();
    // The holder takes the object before the cast is tested, so the early returns below close it
    // too.
    OpenedObject<AcDbObject> opened;
    opened.reset(object);
    AcDbXrecord* xrecord = AcDbXrecord::cast(object);
    if (!xrecord)
        return false;
    resbuf* copy = nullptr;
    if (xrecord->rbChain(&copy) != Acad::eOk) {
        acutRelRb(copy);
        return false;
    }
    // The chain is a copy that now belongs to the caller, who releases it with acutRelRb.
    chain = copy;
    return true;
}

// Entry N (1-based) of the chain, or null.
resbuf* entryAt(resbuf* chain, int item)
{
    if (item < 1)
        return nullptr;
    resbuf* rb = chain;
    for (int i = 1; rb && i < item; ++i)
        rb = rb->rbnext;
    return rb;
}

double textToReal(const ACHAR* text)
{
    if (!text)
        return 0.0;
    return hostWcsToD(text, nullptr);  // a point, whatever the process locale
}

int textToInt(const ACHAR* text)
{
    if (!text)
        return 0;
    // wcstol stops at the first character that is no digit, so a number entry seen as "2.75" gives
    // 2, cut and not rounded. The limits below matter where long is wider than int.
    long value = std::wcstol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A filler entry of the kind being stored: an empty text or 0.0.
resbuf* plainPad(int kind)
{
    if (kind == kItemKindText) {
        resbuf* rb = acutNewRb(kItemTextGroup);
        acutNewRbText(rb, ACRX_T(""));
        return rb;
    }
    resbuf* rb = acutNewRb(kItemNumberGroup);
    rb->resval.rreal = 0.0;
    return rb;
}

// One reading of a record: whether it was found, the dictionary's status,
// and its entries by position.
struct RecordReading {
    bool found = false;
    Acad::ErrorStatus dictStatus = Acad::eOk;
    resbuf* chain = nullptr;
    std::vector<const resbuf*> entries;

    RecordReading() = default;
    RecordReading(const RecordReading&) = delete;
    RecordReading& operator=(const RecordReading&) = delete;
    // The pointers in entries lead into this chain and end with it, which is why a reading cannot
    // be copied.
    ~RecordReading() { acutRelRb(chain); }

    // Call it once per object: a second call would append to entries and lose hold of the first
    // chain.
    void read(const ACHAR* dictionary, const ACHAR* record)
    {
        found = readChain(dictionary, record, chain, &dictStatus);
        for (const resbuf* rb = chain; rb; rb = rb->rbnext)
            entries.push_back(rb);
    }
    const resbuf* entry(int item) const
    {
        return item >= 1 && static_cast<std::size_t>(item) <= entries.size() ? entries[item - 1] : nullptr;
    }
};

// The readings of the running read pass, by dictionary and record.
struct ReadPass {
    // Counts the passes alive, as they may be nested; readings are kept only while it is above 0.
    int depth = 0;
    std::map<std::pair<std::wstring, std::wstring>, std::unique_ptr<RecordReading>> readings;
};
ReadPass& readPass()
{
    static ReadPass pass;
    return pass;
}

// A write may add the dictionary or pad a record: every reading is taken again.
void forgetReadings()
{
    readPass().readings.clear();
}

// The item's text as the readers see it; false when the item is missing.
bool itemText(const ACHAR* dictionary, const ACHAR* record, int item, std::wstring& text)
{
    text.clear();
    if (!dictionary || !record)
        return false;
    // Outside a pass this local reading serves the one call and releases its chain on return.
    RecordReading once;
    RecordReading* reading = &once;
    ReadPass& pass = readPass();
    if (pass.depth > 0) {
        // The key is entered even when the record is missing, so a failed lookup is also kept and
        // not repeated during the pass.
        std::unique_ptr<RecordReading>& kept = pass.readings[{dictionary, record}];
        if (!kept) {
            kept = std::make_unique<RecordReading>();
            kept->read(dictionary, record);
        }
        reading = kept.get();
    } else {
        once.read(dictionary, record);
    }
    if (!reading->found) {
        if (reading->dictStatus != Acad::eOk)
            acutPrintf(ACRX_T("readXrecord: cannot get dictionary %s, %d\n"), ZRN_DICT_TEXT,
                       static_cast<int>(reading->dictStatus));
        return false;
    }
    const resbuf* rb = reading->entry(item);
    if (!rb)
        return false;
    // An entry of any other group counts as found but leaves the text empty, which the number
    // readers turn into 0.
    if (rb->restype == kItemTextGroup) {
        text = rb->resval.rstring ? rb->resval.rstring : ACRX_T("");
    } else if (rb->restype == kItemNumberGroup) {
        // Number entries reach every typed reader with two decimals: a stored 1.239 is seen as
        // 1.24.
        text = hostFormat(ACRX_T("%-8.2lf"), rb->resval.rreal);
    }
    // The readers' buffer holds 255 characters and the terminator.
    if (text.size() > kItemTextSize - 1)
        text.resize(kItemTextSize - 1);
    return true;
}

}  // namespace

void copyTextBounded(ACHAR* out, std::size_t size, const ACHAR* text)
{
    if (!out || size == 0)
        return;
    const std::size_t n = text ? ::wcsnlen(text, size - 1) : 0;
    if (n)
        std::wmemcpy(out, text, n);
    out[n] = 0;
}

// On success the caller owns the chain and releases it. A missing record answers false without a
// message; only a dictionary that cannot be opened prints one.
bool readXrecord(const ACHAR* dictionary, const ACHAR* record, resbuf*& chain)
{
    Acad::ErrorStatus dictStatus = Acad::eOk;
    bool found = readChain(dictionary, record, chain, &dictStatus);
    if (!found && dictStatus != Acad::eOk)
        acutPrintf(ACRX_T("readXrecord: cannot get dictionary %s, %d\n"), ZRN_DICT_TEXT,
                   static_cast<int>(dictStatus));
    return found;
}

namespace {

// The entry `key` of `owner` opened for write as a T, added when missing.
// Another kind of object under the key is refused with a message.
template <class T>
bool openOrAddEntry(AcDbDictionary* owner, const ACHAR* key, OpenedObject<T>& entry, const ACHAR* kindName)
{
    AcDbObject* object = nullptr;
    if (owner->getAt(key, object, AcDb::kForWrite) == Acad::eOk) {
        entry.reset(T::cast(object));
        if (!entry) {
            object->close();
            acutPrintf(ACRX_T("createXrecord: %s is no %s\n"), key, kindName);
            return false;
        }
        return true;
    }
    T* created = new T;
    AcDbObjectId id;
    // Once setAt succeeds the object belongs to the drawing and is closed, not deleted. After a
    // failure it is still owned here.
    if (owner->setAt(key, created, id) != Acad::eOk) {
        delete created;
        return false;
    }
    entry.reset(created);
    return true;
}

}  // namespace

XrecordReadPass::XrecordReadPass()
{
    ++readPass().depth;
}

// Only the end of the outermost pass drops the readings, so an inner pass can end without costing
// the outer one its map.
XrecordReadPass::~XrecordReadPass()
{
    if (--readPass().depth == 0)
        forgetReadings();
}

int createXrecord(const ACHAR* dictionary, const ACHAR* record, const resbuf* chain)
{
    // This comes before any check, so even a failed call leaves no old reading behind. During a
    // pass the next reader fetches the record anew.
    forgetReadings();
    AcDbDatabase* db = workingDatabase();
    if (!db || !dictionary || !record)
        return 0;
    OpenedObject<AcDbDictionary> named;
    if (db->getNamedObjectsDictionary(named.ref(), AcDb::kForWrite) != Acad::eOk)
        return 0;

    OpenedObject<AcDbDictionary> dict;
    if (!openOrAddEntry(named.get(), dictionary, dict, ACRX_T("dictionary")))
        return 0;
    named.close();

    OpenedObject<AcDbXrecord> xrecord;
    if (!openOrAddEntry(dict.get(), record, xrecord, ACRX_T("xrecord")))
        return 0;
    dict.close();

    // The chain is only read here and stays the caller's, whatever the answer.
    if (!chain || xrecord->setFromRbChain(*chain) != Acad::eOk) {
        acutPrintf(ACRX_T("createXrecord: cannot setFromRbChain\n"));
        return 0;
    }
    return 1;
}

// Sets one entry, counted from 1, and keeps the others. A null value is stored as an empty text or
// as 0, depending on kind.
int storeXrecordItem(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value,
                     int kind, XrecordPadding padding)
{
    if (item < 1 || !record)
        return 0;
    resbuf* chain = nullptr;
    readChain(dictionary, record, chain, nullptr);

    // Pad to exactly N entries; earlier entries keep their kind and value.
    resbuf* last = chain;
    // After the loop, last is the final entry and count the length of the chain; both are 0 or
    // null for a missing record, which is then built from nothing.
    int count = chain ? 1 : 0;
    while (last && last->rbnext) {
        last = last->rbnext;
        ++count;
    }
    while (count < item) {
        // The padding callback is asked only for the gap before the item. With 2 entries and item
        // 5 it is offered 3 and 4, while entry 5 is a plain pad that gets its value below. A null
        // answer also falls back to a plain pad.
        resbuf* pad = (padding && count + 1 < item) ? padding(record, count + 1) : nullptr;
        if (!pad)
            pad = plainPad(kind);
        // Each pad must be a single entry, or count would no longer match the chain.
        pad->rbnext = nullptr;
        if (last)
            last->rbnext = pad;
        else
            chain = pad;
        last = pad;
        ++count;
    }

    // Never null: the loop above has brought the chain to at least item entries.
    resbuf* rb = entryAt(chain, item);
    // The old text has to go before restype changes, since restype is what tells that the entry
    // holds a string.
    if (acutRbKind(rb->restype) == RbKind::Text && rb->resval.rstring)
        acutDelString(rb->resval.rstring);
    rb->resval.rstring = nullptr;
    if (kind == kItemKindText) {
        rb->restype = kItemTextGroup;
        rb->resval.rstring = acutNewString(value ? value : ACRX_T(""));
    } else {
        rb->restype = kItemNumberGroup;
        rb->resval.rreal = textToReal(value);
    }

    int stored = createXrecord(ZRN_DICT_TEXT, record, chain);
    // The chain is this function's own copy, so it is released whether or not the record was
    // written.
    acutRelRb(chain);
    return stored;
}

CString formatItemInt(int value)
{
    CString text;
    text.Format(ACRX_T("%d"), value);
    return text;
}

// Six decimals: 2.5 becomes "2.500000".
CString formatItemFloat(float value)
{
    CString text;
    text.Format(ACRX_T("%f"), static_cast<double>(value));
    return text;
}

CString formatItemReal(double value)
{
    CString text;
    text.Format(ACRX_T("%lf"), value);
    return text;
}

// A missing item still writes an empty text to out, so the buffer never keeps its former content.
bool readXrecordText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out, std::size_t outSize)
{
    std::wstring text;
    bool found = itemText(dictionary, record, item, text);
    copyTextBounded(out, outSize, text.c_str());
    return found;
}

bool readXrecordString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out)
{
    std::wstring text;
    bool found = itemText(dictionary, record, item, text);
    out = text.c_str();
    return found;
}

// A missing item sets out to 0, so only the return value tells it from a stored 0. A caller's
// default has to be set after the call.
bool readXrecordInt(const ACHAR* dictionary, const ACHAR* record, int item, int& out)
{
    std::wstring text;
    bool found = itemText(dictionary, record, item, text);
    out = textToInt(text.c_str());
    return found;
}

bool readXrecordFloat(const ACHAR* dictionary, const ACHAR* record, int item, float& out)
{
    std::wstring text;
    bool found = itemText(dictionary, record, item, text);
    out = static_cast<float>(textToReal(text.c_str()));
    return found;
}

// A text entry keeps its digits, so "1.23456" gives 1.23456, while a number entry has already been
// rounded to two decimals by itemText.
bool readXrecordReal(const ACHAR* dictionary, const ACHAR* record, int item, double& out)
{
    std::wstring text;
    bool found = itemText(dictionary, record, item, text);
    out = textToReal(text.c_str());
    return found;
}
