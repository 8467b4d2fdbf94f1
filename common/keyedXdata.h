// Keyed extended-data chains: a group-1000 text names a key, the items after
// it (counted from 1) hold the key's values, 1002 "{" and "}" brace a group,
// and a 1001 item begins another application's data. Keys are found without
// regard to case; an operation given no key (where allowed) counts from the
// chain's first item.
//
// Status answers use the numbers of the host's error status: 0 done, 3 a
// null argument, 22 the item was not found (or is of another kind).
#pragma once
#include "db/dbid.h"
#include "mfc/cstring.h"
#include "ut/resbuf.h"

constexpr int kXdataOk = 0;
constexpr int kXdataInvalidInput = 3;
constexpr int kXdataNotFound = 22;

// Getters: the value at the index after the key; 0, or 22 when the item is
// missing or of another type (the value is then left alone).
int getXdataShort(const resbuf* chain, const ACHAR* key, int index, short& value);     // 1070
int getXdataInt(const resbuf* chain, const ACHAR* key, int index, int& value);         // 1070
int getXdataInt64(const resbuf* chain, const ACHAR* key, int index, Adesk::Int64& value);  // 1070
int getXdataLong(const resbuf* chain, const ACHAR* key, int index, int& value);        // 1071
int getXdataReal(const resbuf* chain, const ACHAR* key, int index, double& value);     // 1040
int getXdataString(const resbuf* chain, const ACHAR* key, int index, CString& value);  // 1000 or 1005
// The object of the handle text (1000 or 1005) in the working drawing; an
// empty text or an unknown handle answers 22.
int getXdataId(const resbuf* chain, const ACHAR* key, int index, AcDbObjectId& id);

// Setters replace the value of the item at the index (a key is required:
// a null key answers 3).
int setXdataString(resbuf* chain, const ACHAR* key, int index, const ACHAR* value);  // 1000, acutUpdString's answer
int setXdataReal(resbuf* chain, const ACHAR* key, int index, double value);         // 1040
int setXdataShort(resbuf* chain, const ACHAR* key, int index, short value);         // 1070
int setXdataShort(resbuf* chain, const ACHAR* key, int index, int value);           // forwards
int setXdataLong(resbuf* chain, const ACHAR* key, int index, int value);            // 1071

// The number of items after the key up to its closing "}" (or the chain's
// end) and the first of them; 22 when there are none.
int countXdataItems(resbuf* chain, const ACHAR* key, int& count, resbuf** first = nullptr);

// index >= 1: the index-th item after the key is unlinked and freed (22 when
// the index reaches the closing "}"); index 0: the whole braced group that
// holds the key; index 0 without the key: nothing, 0; a negative index, or
// no key with an index >= 1: 22. The chain's own first item is never a
// group's brace in the first form; the second form may move the head.
int removeXdataItem(resbuf* chain, const ACHAR* key, int index);
int removeXdataItem(resbuf** chain, const ACHAR* key, int index);
// Removes the first text after the key equal to the name (without regard to
// case) before the closing "}"; when it is the key's only item the whole
// braced group goes. 3 for null arguments, 22 when the key or name is missing.
int removeXdataNamedItem(resbuf** chain, const ACHAR* key, const ACHAR* name);

// Moves *chain over the run of handle items (1005) after the current item;
// each handle the working drawing knows adds its id or, with groups set and
// the object in a group, every member of that group. Answers the number of
// ids added.
int getIdsFromXdataHandles(resbuf** chain, bool groups, AcDbObjectIdArray& ids);
// A new chain of the first count items (-1: all) of the types 1000-1003,
// 1005, 1010-1013, 1040-1042, 1070 and 1071; others are skipped.
resbuf* copyXdataChain(const resbuf* const* chain, int count);
// Appends second to the end of first; answers the joined chain (second when first is null).
resbuf* appendRbChain(resbuf* first, resbuf* second);
