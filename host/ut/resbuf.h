// Result buffers: the host's linked list of typed values, with the ADS result
// codes and the value kinds of DXF group codes.
#pragma once
#include <cstddef>

#include "ut/adesk.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef Adesk::LongPtr ads_name[2];
typedef ads_real ads_matrix[4][4];

enum { X = 0, Y = 1, Z = 2, T = 3 };

// Result codes of ADS-style functions.
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Value types of result buffers.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTLONG_PTR 5030
#define RTINT64 5031

struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    Adesk::LongPtr rlname[2];
    Adesk::LongPtr mnLongPtr;
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// What a result buffer of a given type or DXF group code holds; decides which
// union member is live and what acutRelRb frees.
enum class RbKind { None, Real, Point, Short, Int32, Int64, Text, Name, Binary };
ARXHOST_API RbKind acutRbKind(int restype);

ARXHOST_API resbuf* acutNewRb(int restype);
// Frees the whole chain with the texts and binary chunks it owns.
ARXHOST_API int acutRelRb(resbuf* rb);
// Builds a chain from (type, value) pairs ended by 0. Texts are copied.
// Reals and points are passed as double and const double*, shorts and
// 32-bit integers as int, texts as const ACHAR*, names as const Adesk::LongPtr*.
ARXHOST_API resbuf* acutBuildList(int restype, ...);
// A deep copy of the chain (the host's own helper for xrecords and entity data).
ARXHOST_API resbuf* acutDupRbChain(const resbuf* rb);
// Strings inside result buffers are allocated with this and freed by acutRelRb.
ARXHOST_API ACHAR* acutNewString(const ACHAR* text);
ARXHOST_API void acutDelString(ACHAR*& text);

ARXHOST_API int acutNewRbText(resbuf* rb, const ACHAR* text);  // replaces the text of rb

// Bytes of result-buffer nodes the calling thread's pool holds ready (freed
// or not yet handed out); 0 where nodes are plain heap blocks. What a
// measure of heap growth must add back when chains reuse freed nodes.
ARXHOST_API size_t hostResultBufferSpareBytes();
// Replaces the text *output (made with acutNewString, or null) by a copy of
// input; RTNORM, RTERROR for a null output pointer.
ARXHOST_API int acutUpdString(const ACHAR* input, ACHAR** output);
