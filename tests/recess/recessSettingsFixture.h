// The graphic module loaded into the host, with helpers that read and write
// the drawing's recess settings record as plain items.
#pragma once
#include <optional>
#include <vector>

#include "RaventoNew/xrecordItems.h"
#include "db/dbdatabase.h"
#include "tests/graphic/graphicModuleFixture.h"

class RecessSettingsModule : public GraphicModule {
protected:
    static constexpr const ACHAR* kDict = L"ZRN_DICT";
    static constexpr const ACHAR* kRecord = L"ZRN_MRVAUSSPARUNG";

    // The record's items as stored (reals of group 40); nullopt without a record.
    static std::optional<std::vector<double>> storedItems() {
        resbuf* chain = nullptr;
        if (!readXrecord(kDict, kRecord, chain)) return std::nullopt;
        std::vector<double> items;
        for (resbuf* rb = chain; rb; rb = rb->rbnext)
            items.push_back(rb->restype == kItemNumberGroup ? rb->resval.rreal : -12345.0);
        acutRelRb(chain);
        return items;
    }
    static void storeItems(const std::vector<double>& items) {
        resbuf* head = nullptr;
        resbuf* tail = nullptr;
        for (double v : items) {
            resbuf* rb = acutBuildList(kItemNumberGroup, v, 0);
            if (!head) head = rb;
            else tail->rbnext = rb;
            tail = rb;
        }
        // No items: the record is made and its (absent) chain refused.
        const int stored = createXrecord(kDict, kRecord, head);
        if (head) {
            EXPECT_EQ(stored, 1);
        }
        acutRelRb(head);
    }
};
