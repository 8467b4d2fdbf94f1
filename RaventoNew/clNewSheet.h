// clNewSheet: the settings sheet with its six pages in the order display,
// insulation, lengths, database, text, pressure. The database and the text
// page have their places here; a place without its page is left out of the
// sheet. The data-file image is saved whenever the sheet goes away.
#pragma once
#include "mfc/propsheet.h"

class clPreferPage;
class CPageNew1;
class CPageNew2;
class CPageNew4;
class CPageNew5;
class CPageNew6;
class CPageNew8;

#define PREFER_SHEET_TITLE ACRX_T("Voreinstellungen")

class clNewSheet : public CPropertySheet {
    DECLARE_DYNAMIC(clNewSheet)
public:
    explicit clNewSheet(LPCTSTR caption = ACRX_T(""), CWnd* parent = nullptr);
    ~clNewSheet() override;

    BOOL OnInitDialog() override;

    // The page at a position 1 to 6, null when that place is empty.
    clPreferPage* pageAt(int position) const;
    // The position (1 to 6) of a page of this sheet, 0 when it is none.
    int positionOf(const CPropertyPage* page) const;

    CPageNew1* m_pPage1;      // display
    CPageNew2* m_pPage2;      // insulation
    CPageNew4* m_pPage4;      // lengths
    CPageNew5* m_pPage5;      // database
    CPageNew6* m_pPage6;      // text
    CPageNew8* m_pPage8;      // pressure

protected:
    void OnClose();
    void OnHelpButton();

    DECLARE_MESSAGE_MAP()
};
