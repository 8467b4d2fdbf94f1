// mrv_olddb01: the user-database module. Service "Zarn_Olddatabase_Service";
// slot 14 picks a user database file, 15 confirms one, 33 picks the folder.
// Path buffers hold 264 wide characters.
#pragma once
#include "outside/outsideUnknown.h"
#include "outside/standinModule.h"

#define OLD_DB_MODULE ACRX_T("mrv_olddb01")
#define OLD_DB_SERVICE ACRX_T("Zarn_Olddatabase_Service")
// Includes the terminator, so a path has at most 263 characters. The slots receive a bare pointer
// and cannot check the size; the caller must supply a buffer this large.
constexpr int kOldDbPathSize = 264;

// 6D3C2C70-0051-11D2-B297-00A024341E6E
constexpr IID IID_IOldDatabase = {0x6D3C2C70, 0x0051, 0x11D2, {0xB2, 0x97, 0x00, 0xA0, 0x24, 0x34, 0x1E, 0x6E}};
// 8D3C2C70-0071-21D2-B384-04A127411E3E
constexpr IID IID_IOldDatabase2 = {0x8D3C2C70, 0x0071, 0x21D2, {0xB3, 0x84, 0x04, 0xA1, 0x27, 0x41, 0x1E, 0x3E}};

// Numbering starts at 4 because IUnknown fills slots 0 to 2 and getVersionString slot 3.
struct IOldDatabase : OutsideServiceUnknown {
    // These entries only hold places. Dropping one would move chooseUserDatabaseFile off slot 14,
    // and separately compiled callers would reach the wrong function.
    STANDIN_RESERVED_SLOT(04) STANDIN_RESERVED_SLOT(05) STANDIN_RESERVED_SLOT(06)
    STANDIN_RESERVED_SLOT(07) STANDIN_RESERVED_SLOT(08) STANDIN_RESERVED_SLOT(09)
    STANDIN_RESERVED_SLOT(10) STANDIN_RESERVED_SLOT(11) STANDIN_RESERVED_SLOT(12)
    STANDIN_RESERVED_SLOT(13)
    virtual void chooseUserDatabaseFile(WCHAR* path) = 0;   // 14
    virtual int acceptUserDatabaseFile(WCHAR* path) = 0;    // 15
};

// Its slots follow directly on those of the base, so adding a method to IOldDatabase would shift
// every slot from 16 on.
struct IOldDatabase2 : IOldDatabase {
    STANDIN_RESERVED_SLOT(16) STANDIN_RESERVED_SLOT(17) STANDIN_RESERVED_SLOT(18)
    STANDIN_RESERVED_SLOT(19) STANDIN_RESERVED_SLOT(20) STANDIN_RESERVED_SLOT(21)
    STANDIN_RESERVED_SLOT(22) STANDIN_RESERVED_SLOT(23) STANDIN_RESERVED_SLOT(24)
    STANDIN_RESERVED_SLOT(25) STANDIN_RESERVED_SLOT(26) STANDIN_RESERVED_SLOT(27)
    STANDIN_RESERVED_SLOT(28) STANDIN_RESERVED_SLOT(29) STANDIN_RESERVED_SLOT(30)
    STANDIN_RESERVED_SLOT(31) STANDIN_RESERVED_SLOT(32)
    virtual void chooseUserDatabaseFolder(WCHAR* path) = 0; // 33
};
