/*
 * Walks linked resbuf chains to find the values behind a key, then reads, overwrites, counts,
 * copies or unlinks items. Getters, setters and the count go through itemAt, which uses findKey,
 * so they share one way of counting. Removal walks the chain itself in removeItem, because it
 * needs the preceding item, which a singly linked list does not store. Setters change an item in
 * place while removal frees it, so a pointer kept from countXdataItems can dangle after a removal.
 */
#include "common/keyedXdata.h"

#include <cwchar>
#include <cwctype>

#include "common/dbGroupHelpers.h"
#include "common/dbSpaceHelpers.h"
#include "db/dbdatabase.h"
#include "db/dbgroup.h"

namespace {

// A null text equals nothing, not even another null, so a null key or an item without text never
// matches.
bool sameText(const ACHAR* a, const ACHAR* b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (std::towupper(*a) != std::towupper(*b))
            return false;
    // The loop also ends when one text runs out, so both must stand at their terminator here:
    // "Wall" against "WALLS" leaves 0 against 'S' and fails.
    return *a == *b;
}

bool isBrace(const resbuf* rb, const wchar_t* brace)
{
    // The type is tested before the string because resval is a union, and rstring is meaningful
    // just for text-like types.
    return rb && rb->restype == 1002 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, brace) == 0;
}

// The key's item, or null; without a key the item before the chain's first.
const resbuf* findKey(const resbuf* chain, const ACHAR* key)
{
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // The chain's first item may itself be the 1001 that opens this application's data, so
        // only a later one ends the search.
        if (rb != chain && rb->restype == 1001)
            return nullptr;  // another application's data
        if (rb->restype == 1000 && sameText(rb->resval.rstring, key))
            return rb;
    }
    return nullptr;
}

// The index-th item after the key (or from the chain's start without a
// key), within the key's group; null when missing.
resbuf* itemAt(const resbuf* chain, const ACHAR* key, int index)
{
    // Indexes count from 1, so 0 and negative ones find nothing.
    if (!chain || index < 1)
        return nullptr;
    const resbuf* rb = nullptr;
    if (key) {
        const resbuf* at = findKey(chain, key);
        if (!at)
            return nullptr;
        rb = at->rbnext;
    } else {
        rb = chain;
    }
    // For 1001, "{", KEY, 5, 7, "}" index 1 gives 5, index 2 gives 7 and index 3 meets the brace
    // and gives null. An opening "{" after the key is counted like a value. Without a key, a chain
    // that starts with 1001 gives null at once.
    for (int i = 1; rb; rb = rb->rbnext, ++i) {
        if (isBrace(rb, L"}") || rb->restype == 1001)
            return nullptr;
        if (i == index)
            return const_cast<resbuf*>(rb);
    }
    return nullptr;
}

// The exact type test keeps callers from reading a union member that the item does not hold.
resbuf* typedItem(const resbuf* chain, const ACHAR* key, int index, short type)
{
    resbuf* rb = itemAt(chain, key, index);
    return rb && rb->restype == type ? rb : nullptr;
}

// Cuts the run first to last out of the chain and frees it; first must directly follow before.
void unlinkAfter(resbuf* before, resbuf* first, resbuf* last)
{
    before->rbnext = last->rbnext;
    // acutRelRb frees a whole chain, so the run is cut off behind last, after its successor has
    // been saved in before. Otherwise the items that stay in use would be freed too.
    last->rbnext = nullptr;
    acutRelRb(first);
}

// The removal on a chain whose head stays (head is the pointer's target).
int removeItem(resbuf** head, const ACHAR* key, int index)
{
    if (!head || !*head || !key)
        return kXdataInvalidInput;
    if (index < 0)
        return kXdataNotFound;
    resbuf* beforeKey = nullptr;
    resbuf* keyItem = nullptr;
    resbuf* beforeBrace = nullptr;  // the item before the last "{" passed
    resbuf* brace = nullptr;
    // prev trails rb by one item, so the predecessor of a brace is known when it is met. A later
    // "{" overwrites an earlier one, which leaves the nearest brace ahead of the key.
    for (resbuf *prev = nullptr, *rb = *head; rb; prev = rb, rb = rb->rbnext) {
        if (rb != *head && rb->restype == 1001)
            break;
        if (isBrace(rb, L"{")) {
            beforeBrace = prev;
            brace = rb;
        }
        if (rb->restype == 1000 && sameText(rb->resval.rstring, key)) {
            beforeKey = prev;
            keyItem = rb;
            break;
        }
    }
    (void)beforeKey;
    // Removing the group of an absent key counts as done, while a single item of an absent key is
    // reported as not found.
    if (!keyItem)
        return index == 0 ? kXdataOk : kXdataNotFound;
    if (index >= 1) {
        // prev and rb advance together: with KEY, 5, 7, "}" and index 2, prev ends on 5 and rb on
        // 7, so 5 gets linked to "}". The key item itself stays.
        resbuf* prev = keyItem;
        resbuf* rb = keyItem->rbnext;
        for (int i = 1; rb && i < index; ++i) {
            if (isBrace(rb, L"}"))
                return kXdataNotFound;
            prev = rb;
            rb = rb->rbnext;
        }
        if (!rb || isBrace(rb, L"}") || rb->restype == 1001)
            return kXdataNotFound;
        unlinkAfter(prev, rb, rb);
        return kXdataOk;
    }
    // The whole braced group that holds the key.
    if (!brace)
        return kXdataNotFound;
    // The group runs from the last "{" before the key to the first "}" after it, both braces
    // included. Without a closing brace nothing is changed.
    resbuf* close = keyItem->rbnext;
    while (close && !isBrace(close, L"}"))
        close = close->rbnext;
    if (!close)
        return kXdataNotFound;
    // With no item before the brace the group starts at the head, so the caller's pointer must
    // move: "{", KEY, 5, "}", X leaves X as the head, and null if nothing follows the brace.
    if (!beforeBrace) {
        *head = close->rbnext;
        close->rbnext = nullptr;
        acutRelRb(brace);
        return kXdataOk;
    }
    unlinkAfter(beforeBrace, brace, close);
    return kXdataOk;
}

// Type 1004 is not in the set, so copyXdataChain passes over such items.
bool copiedType(short t)
{
    return (t >= 1000 && t <= 1003) || t == 1005 || (t >= 1010 && t <= 1013) || (t >= 1040 && t <= 1042) ||
           t == 1070 || t == 1071;
}

}  // namespace

int getXdataShort(const resbuf* chain, const ACHAR* key, int index, short& value)
{
    resbuf* rb = typedItem(chain, key, index, 1070);
    if (!rb)
        return kXdataNotFound;
    value = rb->resval.rint;
    return kXdataOk;
}

// Reads through a short because a 1070 item keeps its number in rint; the caller's int is written
// only on success.
int getXdataInt(const resbuf* chain, const ACHAR* key, int index, int& value)
{
    short v = 0;
    int rc = getXdataShort(chain, key, index, v);
    if (rc == kXdataOk)
        value = v;
    return rc;
}

int getXdataInt64(const resbuf* chain, const ACHAR* key, int index, Adesk::Int64& value)
{
    short v = 0;
    int rc = getXdataShort(chain, key, index, v);
    if (rc == kXdataOk)
        value = v;
    return rc;
}

// A 1071 item keeps its number in rlong, so a 1070 item at the same index answers not found
// instead of being converted.
int getXdataLong(const resbuf* chain, const ACHAR* key, int index, int& value)
{
    resbuf* rb = typedItem(chain, key, index, 1071);
    if (!rb)
        return kXdataNotFound;
    value = rb->resval.rlong;
    return kXdataOk;
}

int getXdataReal(const resbuf* chain, const ACHAR* key, int index, double& value)
{
    resbuf* rb = typedItem(chain, key, index, 1040);
    if (!rb)
        return kXdataNotFound;
    value = rb->resval.rreal;
    return kXdataOk;
}

int getXdataString(const resbuf* chain, const ACHAR* key, int index, CString& value)
{
    // Two types are accepted, so the item is fetched without typedItem. An item with a null string
    // still succeeds and gives an empty text.
    resbuf* rb = itemAt(chain, key, index);
    if (!rb || (rb->restype != 1000 && rb->restype != 1005))
        return kXdataNotFound;
    value = rb->resval.rstring ? rb->resval.rstring : L"";
    return kXdataOk;
}

int getXdataId(const resbuf* chain, const ACHAR* key, int index, AcDbObjectId& id)
{
    CString text;
    if (getXdataString(chain, key, index, text) != kXdataOk || text.IsEmpty())
        return kXdataNotFound;
    // The lookup fills a local id first, so the caller's id is left alone when the handle is
    // unknown.
    AcDbObjectId found;
    if (!getIdFromHandle(text, found))
        return kXdataNotFound;
    id = found;
    return kXdataOk;
}

int setXdataString(resbuf* chain, const ACHAR* key, int index, const ACHAR* value)
{
    if (!key)
        return kXdataInvalidInput;
    resbuf* rb = typedItem(chain, key, index, 1000);
    if (!rb)
        return kXdataNotFound;
    // The address of the item's own string pointer is passed, so the text can be replaced without
    // relinking the item.
    return acutUpdString(value, &rb->resval.rstring);
}

int setXdataReal(resbuf* chain, const ACHAR* key, int index, double value)
{
    if (!key)
        return kXdataInvalidInput;
    resbuf* rb = typedItem(chain, key, index, 1040);
    if (!rb)
        return kXdataNotFound;
    rb->resval.rreal = value;
    return kXdataOk;
}

int setXdataShort(resbuf* chain, const ACHAR* key, int index, short value)
{
    if (!key)
        return kXdataInvalidInput;
    resbuf* rb = typedItem(chain, key, index, 1070);
    if (!rb)
        return kXdataNotFound;
    rb->resval.rint = value;
    return kXdataOk;
}

int setXdataShort(resbuf* chain, const ACHAR* key, int index, int value)
{
    // The cast selects the short overload; without it this function would call itself without end.
    return setXdataShort(chain, key, index, static_cast<short>(value));
}

int setXdataLong(resbuf* chain, const ACHAR* key, int index, int value)
{
    if (!key)
        return kXdataInvalidInput;
    resbuf* rb = typedItem(chain, key, index, 1071);
    if (!rb)
        return kXdataNotFound;
    rb->resval.rlong = value;
    return kXdataOk;
}

int countXdataItems(resbuf* chain, const ACHAR* key, int& count, resbuf** first)
{
    // Both results are reset first, so a failed call leaves a count of 0 and a null first item.
    count = 0;
    if (first)
        *first = nullptr;
    // With KEY, 5, 7, "}" start is 5 and the count becomes 2. The first item points into the chain
    // and stays owned by it.
    resbuf* start = itemAt(chain, key, 1);
    for (resbuf* rb = start; rb && !isBrace(rb, L"}") && rb->restype != 1001; rb = rb->rbnext)
        ++count;
    if (count == 0)
        return kXdataNotFound;
    if (first)
        *first = start;
    return kXdataOk;
}

int removeXdataItem(resbuf* chain, const ACHAR* key, int index)
{
    if (!chain || !key)
        return kXdataInvalidInput;
    resbuf* head = chain;
    // A group braced from the chain's first item would move the head, which
    // this form cannot hand back.
    if (index == 0 && isBrace(chain, L"{") && findKey(chain, key))
        return kXdataInvalidInput;
    // The local head cannot have moved: an index of 1 or more unlinks an item behind the key, and
    // a group can start at the head only if the head is a "{", which is excluded above. With a
    // missing key and index 0 the call still gets here and answers 0.
    return removeItem(&head, key, index);
}

int removeXdataItem(resbuf** chain, const ACHAR* key, int index)
{
    return removeItem(chain, key, index);
}

int removeXdataNamedItem(resbuf** chain, const ACHAR* key, const ACHAR* name)
{
    if (!chain || !*chain || !key || !name)
        return kXdataInvalidInput;
    resbuf* keyItem = const_cast<resbuf*>(findKey(*chain, key));
    if (!keyItem)
        return kXdataNotFound;
    // Counts as removeItem does, so the index found here names the same item there.
    int index = 1;
    for (resbuf* rb = keyItem->rbnext; rb && !isBrace(rb, L"}") && rb->restype != 1001; rb = rb->rbnext, ++index) {
        if (rb->restype != 1000 || !sameText(rb->resval.rstring, name))
            continue;
        // For "{", KEY, NAME, "}" the name is item 1 and a brace follows, so index 0 drops the
        // whole group instead of leaving a key without values.
        bool only = index == 1 && isBrace(rb->rbnext, L"}");
        return removeItem(chain, key, only ? 0 : index);
    }
    return kXdataNotFound;
}

// The item *chain points to on entry is not examined. On return it is the last 1005 item of the
// run, resolved or not, so a caller can go on with its rbnext. New ids are appended to what ids
// already holds, without a test for duplicates.
int getIdsFromXdataHandles(resbuf** chain, bool groups, AcDbObjectIdArray& ids)
{
    if (!chain || !*chain)
        return 0;
    int added = 0;
    for (resbuf* rb = (*chain)->rbnext; rb && rb->restype == 1005; rb = rb->rbnext) {
        *chain = rb;
        AcDbObjectId id;
        if (!rb->resval.rstring || !getIdFromHandle(rb->resval.rstring, id))
            continue;
        AcDbObjectIdArray members;
        // Falls back to the object's own id when the group lookup answers false.
        if (groups && getGroupMembers(id, members)) {
            for (const AcDbObjectId& m : members) {
                ids.append(m);
                ++added;
            }
            continue;
        }
        ids.append(id);
        ++added;
    }
    return added;
}

// The copy is built as a separate chain for the caller to release; the source chain and the
// caller's pointer do not change.
resbuf* copyXdataChain(const resbuf* const* chain, int count)
{
    if (!chain)
        return nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    int n = 0;
    // n also counts skipped items: types 1000, 1004, 1070 with a count of 3 give two copies. A
    // count of 0 gives null.
    for (const resbuf* rb = *chain; rb && (count < 0 || n < count); rb = rb->rbnext, ++n) {
        if (!copiedType(rb->restype))
            continue;
        resbuf* copy = acutNewRb(rb->restype);
        // When an item cannot be allocated, the part copied so far is answered.
        if (!copy)
            break;
        switch (acutRbKind(rb->restype)) {
        // The text is duplicated, not shared, so that both chains can be released independently.
        case RbKind::Text: copy->resval.rstring = acutNewString(rb->resval.rstring); break;
        case RbKind::Point:
            for (int i = 0; i < 3; ++i)
                copy->resval.rpoint[i] = rb->resval.rpoint[i];
            break;
        case RbKind::Real: copy->resval.rreal = rb->resval.rreal; break;
        case RbKind::Short: copy->resval.rint = rb->resval.rint; break;
        case RbKind::Int32: copy->resval.rlong = rb->resval.rlong; break;
        default: copy->resval = rb->resval; break;
        }
        if (tail)
            tail->rbnext = copy;
        else
            head = copy;
        tail = copy;
    }
    return head;
}

// The items are relinked, not copied, so second then belongs to the joined chain and must not be
// released separately. The two must not already share items, or the links could form a loop.
resbuf* appendRbChain(resbuf* first, resbuf* second)
{
    if (!first)
        return second;
    resbuf* tail = first;
    while (tail->rbnext)
        tail = tail->rbnext;
    tail->rbnext = second;
    return first;
}
