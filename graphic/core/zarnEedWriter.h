// madeed: puts the items of one key as extended data of an application onto
// an entity, inside the key's group (1002 "{", 1000 key, items, 1002 "}").
// Items come as texts with their group codes and are converted by the code.
#pragma once
#include "ut/resbuf.h"

// Group codes madeed can convert, grouped by what they become.
namespace zarnEedCodes {
inline bool isText(int code) { return code == 1000 || code == 1003 || code == 1004 || code == 1005 || code == 1009; }
inline bool isPoint(int code) { return code >= 1010 && code <= 1013; }
inline bool isReal(int code) { return code >= 1040 && code <= 1042; }
inline bool isShort(int code) { return code == 1070; }
inline bool isLong(int code) { return code == 1071; }
inline bool isKnown(int code) {
    return isText(code) || isPoint(code) || isReal(code) || isShort(code) || isLong(code);
}
}  // namespace zarnEedCodes

// The items go to positions startIndex, startIndex + 1, ... of the key's
// group, or into a new group at the end. A key is recognised only as the
// 1000 text right after a 1002 "{" of the application's data, so an item
// that happens to equal a key name never redirects later items. Items that
// no longer fit the room left on the entity are skipped. RTNIL when the
// entity's data cannot be read, RTERROR for a code outside the table
// (nothing written) or a failed write (after the alert), else RTNORM.
int madeed(const ads_name entity, const ACHAR* app, const ACHAR* key, int startIndex,
           const short* codes, const ACHAR* const* texts, int n);
