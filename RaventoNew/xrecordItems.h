// Typed items of the parameter records under ZRN_DICT: item N of a record is
// the N-th entry of its xrecord chain, texts as group 1, numbers as reals of
// group 40. Every reader goes through text, as the records have always been
// read: a number reads as "%-8.2lf", so reals come back rounded to two
// decimals and whole numbers through a decimal integer.
//
// This file stands on the platform library alone: the graphic module
// compiles it too, for its recess settings. The preferences module's writers
// with the data-file mirror are in xrecordWriters.h.
#pragma once
#include <cstddef>
#include "mfc/cstring.h"
#include "ut/adesk.h"
#include "ut/resbuf.h"

// Group codes of the items.
constexpr short kItemTextGroup = 1;
constexpr short kItemNumberGroup = 40;
// The readers' buffer: a text item passes through it with at most 255 characters.
constexpr std::size_t kItemTextSize = 256;
// Item kinds of the item writer.
constexpr int kItemKindText = 1;
constexpr int kItemKindNumber = 0;

// A copy of the record's chain (the caller frees it) when the dictionary and
// the record exist; a missing dictionary is reported on the command line.
bool readXrecord(const ACHAR* dictionary, const ACHAR* record, resbuf*& chain);
// Replaces the record's chain, creating the dictionary and the record when
// missing. 1 when stored, 0 when the host refused the chain. The caller keeps
// the chain.
int createXrecord(const ACHAR* dictionary, const ACHAR* record, const resbuf* chain);

// While a read pass lives, the readers below read each record once and take
// its items from that reading: a parameter set reads some forty items of a
// few records, and each reader by itself opens the dictionaries and copies
// the record's chain. Every record written through these helpers is read
// again afterwards, so the readers see what was written. Passes may nest;
// the readings go when the outermost pass ends.
class XrecordReadPass {
public:
    XrecordReadPass();
    ~XrecordReadPass();
    XrecordReadPass(const XrecordReadPass&) = delete;
    XrecordReadPass& operator=(const XrecordReadPass&) = delete;
};

// The entry a padded item gets: a new single entry, or null for the plain
// padding ("" for a text write, 0.0 for a number write).
typedef resbuf* (*XrecordPadding)(const ACHAR* record, int item);

// Puts the value as entry N of the record (kind 1 text, otherwise the text
// read as a real), padding a shorter chain up to N entries, and stores the
// record under ZRN_DICT. Answers createXrecord's result; 0 for an item below 1.
int storeXrecordItem(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value,
                     int kind, XrecordPadding padding = nullptr);

// The formats the number writers use on their way to the record (and the data file).
CString formatItemInt(int value);      // "%d"
CString formatItemFloat(float value);  // "%f"
CString formatItemReal(double value);  // "%lf"

// Readers. Each writes its out value also when it answers false ("" or 0).
// Texts are copied bounded: at most outSize - 1 characters and a terminator.
bool readXrecordText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out,
                     std::size_t outSize = kItemTextSize);
bool readXrecordString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out);
bool readXrecordInt(const ACHAR* dictionary, const ACHAR* record, int item, int& out);
bool readXrecordFloat(const ACHAR* dictionary, const ACHAR* record, int item, float& out);
bool readXrecordReal(const ACHAR* dictionary, const ACHAR* record, int item, double& out);

// Copies at most size - 1 characters of text and a terminator (nothing for size 0).
void copyTextBounded(ACHAR* out, std::size_t size, const ACHAR* text);
