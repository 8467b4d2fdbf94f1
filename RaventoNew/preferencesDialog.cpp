#include "RaventoNew/preferencesDialog.h"

#include "RaventoNew/clNewSheet.h"
#include "mfc/afxconst.h"

bool showPreferencesDialog(ParameterValues& values)
{
    bool confirmed = false;
    {
        clNewSheet sheet(ACRX_T(""), nullptr);
        confirmed = sheet.DoModal() == IDOK;
        if (confirmed)
            readDialogValues(values);
    }  // the sheet goes away here and saves the data-file image
    return confirmed;
}
