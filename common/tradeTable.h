// The five trades of the product line: their keys, report folders, block
// folders and history files, indexed 0 to 4 (5 stands for an unknown trade).
#pragma once
#include "ut/adesk.h"

constexpr int kTradeCount = 5;
constexpr int kUnknownTrade = 5;

struct TradeEntry {
    const ACHAR* key;           // "QBX_HEIZ" ...
    const ACHAR* reportFolder;  // below root\WIN\REPORTS
    const ACHAR* blockFolder;   // "BLO-HEI" ...
    const ACHAR* historyFile;   // "TRADEONE.his" ...
};

// The entry of a trade index, or null outside 0 to 4.
const TradeEntry* tradeEntry(int tradeIndex);

// The trade index of a key by exact, case-sensitive comparison; 5 when the
// key is none of the five (also for null).
int qbxFindGewerkTyp(const ACHAR* tradeKey);
// 4 when the index lies in 0 to 4, otherwise 0.
int qbxCheckGewerkTyp(int tradeIndex);
