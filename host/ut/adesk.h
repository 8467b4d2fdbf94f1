// Base types of the host interface: fixed-size integers, the wide character
// type, the module export markers and the database status codes.
#pragma once
#include <cstdint>
#include <cstddef>

// Symbols of the platform library are visible to the modules that link it.
#define ARXHOST_API __attribute__((visibility("default")))
// A module's own exports (entry point, factory, exported functions).
#define ACRX_EXPORT_C extern "C" __attribute__((visibility("default")))

typedef wchar_t ACHAR;
#ifndef ACRX_T
#define ACRX_T(x) L##x
#endif

namespace Adesk {
typedef int8_t Int8;
typedef int16_t Int16;
typedef int32_t Int32;
typedef int64_t Int64;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef uint64_t UInt64;
typedef int64_t LongPtr;
typedef uint64_t ULongPtr;
typedef intptr_t IntPtr;
typedef bool Boolean;
constexpr bool kFalse = false;
constexpr bool kTrue = true;
}  // namespace Adesk

namespace Acad {
// Status of database, filer and registration calls. Only the values the
// modules and the host use are listed. Readers answer eInvalidDxfCode (50)
// and eMakeMeProxy (301) with the numbers callers of a real host see; the
// other numbers are this host's own.
enum ErrorStatus {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eAmbiguousInput = 4,
    eAmbiguousOutput = 5,
    eOutOfMemory = 6,
    eBufferTooSmall = 7,
    eInvalidOpenState = 8,
    eEntityInInactiveLayout = 9,
    eHandleExists = 10,
    eNullHandle = 11,
    eBrokenHandle = 12,
    eUnknownHandle = 13,
    eHandleInUse = 14,
    eNullObjectPointer = 15,
    eNullObjectId = 16,
    eNullBlockName = 17,
    eContainerNotEmpty = 18,
    eNullEntityPointer = 20,
    eIllegalEntityType = 22,
    eKeyNotFound = 23,
    eDuplicateKey = 24,
    eInvalidIndex = 25,
    eDuplicateIndex = 26,
    eAlreadyInDb = 27,
    eOutOfDisk = 28,
    eDeletedEntry = 29,
    eNegativeValueNotAllowed = 30,
    eInvalidExtents = 31,
    eInvalidAdsName = 32,
    eInvalidSymbolTableName = 33,
    eInvalidKey = 34,
    eWrongObjectType = 35,
    eWrongDatabase = 36,
    eObjectToBeDeleted = 37,
    eInvalidDwgVersion = 38,
    eFilerError = 44,
    eEndOfFile = 45,
    eNotInDatabase = 52,
    eNotOpenForRead = 60,
    eNotOpenForWrite = 61,
    eWasErased = 80,
    eWasNotErased = 81,
    eWasOpenForRead = 82,
    eWasOpenForWrite = 83,
    eWasOpenForUndo = 84,
    eWasOpenForNotify = 85,
    eAtMaxReaders = 88,
    eIsWriteProtected = 90,
    eBadDxfSequence = 100,
    eInvalidDxfCode = 50,
    eInvalidResBuf = 102,
    eEndOfObject = 103,
    eMakeMeProxy = 301,
    eNotThatKindOfClass = 110,
    eInvalidFileExtension = 111,
    eFileNotFound = 112,
    eDwgNeedsRecovery = 113,
    eGeneralModelingFailure = 120,
    eNoInputFiles = 130,
    eLoadFailed = 131,
    eUnloadFailed = 132,
    eLockViolation = 140,
    eNotAllowedForThisProxy = 150,
    eInvalidOffset = 157,  // a grip or stretch move by a zero-length offset
    eInvalidContext = 160,
};
}  // namespace Acad
