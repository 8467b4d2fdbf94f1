// What the pages read when they open: an item of a record, or the page's own
// default when it is missing (shown, not written).
#pragma once
#include "mfc/cwnd.h"
#include "ut/adesk.h"

int pageItemInt(const ACHAR* record, int item, int pageDefault);
double pageItemReal(const ACHAR* record, int item, double pageDefault);
CString pageItemText(const ACHAR* record, int item, const CString& pageDefault);

// Checks the radio of the value among ids (ids[i] stands for values[i]) and
// unchecks the others; a value none of them stands for leaves all unchecked.
void showRadioValue(CWnd* page, const UINT* ids, const int* values, int count, int value);
// The value of the checked radio, or current when none is checked.
int checkedRadioValue(const CWnd* page, const UINT* ids, const int* values, int count, int current);
