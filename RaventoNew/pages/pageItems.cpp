/*
 * Reads single record items for the settings pages and maps radio groups to stored numbers through
 * two parallel arrays, ids and values.
 */
#include "RaventoNew/pages/pageItems.h"

#include "RaventoNew/recordNames.h"
#include "RaventoNew/xrecordItems.h"
#include "mfc/cwnd.h"

int pageItemInt(const ACHAR* record, int item, int pageDefault)
{
    int value = 0;
    // Success of the read decides, not the value, so a stored 0 is shown as 0.
    return readXrecordInt(ZRN_DICT_NAME, record, item, value) ? value : pageDefault;
}

double pageItemReal(const ACHAR* record, int item, double pageDefault)
{
    double value = 0.0;
    return readXrecordReal(ZRN_DICT_NAME, record, item, value) ? value : pageDefault;
}

CString pageItemText(const ACHAR* record, int item, const CString& pageDefault)
{
    CString value;
    return readXrecordString(ZRN_DICT_NAME, record, item, value) ? value : pageDefault;
}

void showRadioValue(CWnd* page, const UINT* ids, const int* values, int count, int value)
{
    for (int i = 0; i < count; ++i)
        page->CheckDlgButton(static_cast<int>(ids[i]), values[i] == value ? 1 : 0);
}

int checkedRadioValue(const CWnd* page, const UINT* ids, const int* values, int count, int current)
{
    for (int i = 0; i < count; ++i) {
        // The first checked button in array order wins; with values {1, 2, 3} and the second
        // checked the answer is 2.
        if (page->IsDlgButtonChecked(static_cast<int>(ids[i])))
            return values[i];
    }
    return current;
}
