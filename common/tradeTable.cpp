/*
 * Holds the fixed trade table and translates between a trade's key and its index, which is simply
 * the row number.
 */
#include "common/tradeTable.h"

#include <cwchar>

namespace {

// Row order is the index callers use, so moving a row changes what their numbers mean.
const TradeEntry kTrades[kTradeCount] = {
    {L"QBX_HEIZ", L"Heating", L"BLO-HEI", L"TRADEONE.his"},
    {L"QBX_RLT", L"Ventilation", L"BLO-LUF", L"TRADETWO.his"},
    {L"QBX_MRV", L"PipeHeat", L"BLO-ROH", L"TRADETRI.his"},
    {L"QBX_FEU", L"Sprinkler", L"BLO-FEU", L"TRADEFIV.his"},
    {L"QBX_SAN", L"Sanitary", L"BLO-SAN", L"TRADESIX.his"},
};

}  // namespace

const TradeEntry* tradeEntry(int tradeIndex)
{
    if (tradeIndex < 0 || tradeIndex >= kTradeCount)
        return nullptr;
    return &kTrades[tradeIndex];
}

int qbxFindGewerkTyp(const ACHAR* tradeKey)
{
    if (!tradeKey)
        return kUnknownTrade;
    for (int i = 0; i < kTradeCount; ++i) {
        if (std::wcscmp(tradeKey, kTrades[i].key) == 0)
            return i;
    }
    // "QBX_SAN" gives 4, while "qbx_san" ends here with 5, which tradeEntry answers with null.
    return kUnknownTrade;
}

int qbxCheckGewerkTyp(int tradeIndex)
{
    return (tradeIndex >= 0 && tradeIndex < kTradeCount) ? 4 : 0;
}
