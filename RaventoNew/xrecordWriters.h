// The preferences module's item writers: the typed writers on top of the
// item helpers, with the padding of records that have a default table and the
// mirror of the four aliased records into the data-file image.
#pragma once
#include "RaventoNew/xrecordItems.h"

// Writes item N of the record (kind 1 text, otherwise number) and, for an
// aliased record, repeats the value text in the data-file image when the
// image lists that item. Padded items of a record with a default table get
// their own kind and default. Answers 1.
int writeXrecordItem(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value, int kind);
int writeXrecordText(const ACHAR* dictionary, const ACHAR* record, int item, const ACHAR* value);
int writeXrecordString(const ACHAR* dictionary, const ACHAR* record, int item, const CString& value);
int writeXrecordInt(const ACHAR* dictionary, const ACHAR* record, int item, int value);
int writeXrecordFloat(const ACHAR* dictionary, const ACHAR* record, int item, float value);
int writeXrecordReal(const ACHAR* dictionary, const ACHAR* record, int item, double value);

// The same without the data-file mirror: the default filling writes plain
// defaults this way, so a fresh drawing never replaces the installation's
// stored values.
int writeDefaultItem(const ACHAR* record, int item, const ACHAR* value, int kind);

// The padding of records with a default table (null for other records).
resbuf* defaultPaddingEntry(const ACHAR* record, int item);
