/*
 * Holds one table that ties a part's type code to its class name and to the functions that
 * register and delete the class at run time. Lookup, registration and deletion all walk it, so the
 * row order is the order of registration and, run backwards, of deletion.
 */
#include "graphic/parts/zarnPartClasses.h"

#include <cwchar>

#include "graphic/parts/clMrvSanmrvPRC.h"
#include "graphic/parts/clMrvSanmrvPRE.h"
#include "graphic/parts/clMrvSanmrvPRW.h"
#include "graphic/parts/clMrvSanmrvPRX.h"
#include "graphic/parts/clMrvSanmrvPRY.h"
#include "graphic/parts/clMrvSanmrvXRC.h"
#include "graphic/parts/clMrvSanmrvXRE.h"
#include "graphic/parts/clMrvSanmrvXRW.h"
#include "graphic/parts/clMrvSanmrvXRX.h"
#include "graphic/parts/clMrvSanmrvXRY.h"
#include "graphic/parts/clMrvSanmrvXTT.h"

// Takes the name text and both function pointers from one token, so a row cannot name one class
// and register another.
#define ZARN_PART_CLASS(CODE, CLASS_NAME) {CODE, ACRX_T(#CLASS_NAME), &CLASS_NAME::rxInit, &CLASS_NAME::rxUninit}

const zarnPartClassName kZarnPartClasses[11] = {
    ZARN_PART_CLASS(L"XRC", clMrvSanmrvXRC),
    ZARN_PART_CLASS(L"XRX", clMrvSanmrvXRX),
    ZARN_PART_CLASS(L"XRY", clMrvSanmrvXRY),
    ZARN_PART_CLASS(L"XRW", clMrvSanmrvXRW),
    ZARN_PART_CLASS(L"XRE", clMrvSanmrvXRE),
    ZARN_PART_CLASS(L"XTT", clMrvSanmrvXTT),
    ZARN_PART_CLASS(L"PRC", clMrvSanmrvPRC),
    ZARN_PART_CLASS(L"PRX", clMrvSanmrvPRX),
    ZARN_PART_CLASS(L"PRY", clMrvSanmrvPRY),
    ZARN_PART_CLASS(L"PRW", clMrvSanmrvPRW),
    ZARN_PART_CLASS(L"PRE", clMrvSanmrvPRE),
};

#undef ZARN_PART_CLASS

// The comparison is exact: L"XRC" is found, L"xrc" gives null. The result points into the table
// and is not the caller's to free.
const ACHAR* zarnPartClassOf(const ACHAR* typeCode) {
    if (typeCode == nullptr) return nullptr;
    for (const zarnPartClassName& c : kZarnPartClasses)
        if (std::wcscmp(c.typeCode, typeCode) == 0) return c.className;
    return nullptr;
}

void registerPartClasses() {
    for (const zarnPartClassName& c : kZarnPartClasses) c.rxInit();
}

// The start index 10 is the last of the eleven rows and has to change with the table size.
void deletePartClasses() {
    // Derived classes go before the classes registered ahead of them.
    for (int i = 10; i >= 0; --i) kZarnPartClasses[i].rxUninit();
}
