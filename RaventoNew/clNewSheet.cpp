/*
 * Builds the settings sheet, owns its pages and passes the help button on to the active page.
 * pageAt is the one place that ties a position to a page member; adding, searching and deleting
 * all go through it and so share one order.
 */
#include "RaventoNew/clNewSheet.h"

#include "RaventoNew/clTempFileGen.h"
#include "RaventoNew/pages/CPageNew1.h"
#include "RaventoNew/pages/CPageNew2.h"
#include "RaventoNew/pages/CPageNew4.h"
#include "RaventoNew/pages/CPageNew5.h"
#include "RaventoNew/pages/CPageNew6.h"
#include "RaventoNew/pages/CPageNew8.h"
#include "RaventoNew/preferResourceIds.h"

IMPLEMENT_DYNAMIC(clNewSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(clNewSheet, CPropertySheet)
    ON_WM_CLOSE()
    ON_COMMAND(IDC_PREFER_HELP, OnHelpButton)
END_MESSAGE_MAP()

clNewSheet::clNewSheet(LPCTSTR caption, CWnd* parent)
    : CPropertySheet(caption, parent, 0), m_pPage1(new CPageNew1), m_pPage2(new CPageNew2),
      m_pPage4(new CPageNew4), m_pPage5(new CPageNew5), m_pPage6(new CPageNew6), m_pPage8(new CPageNew8)
{
    // AddPage fixes the tab order, so the pages go in by position. Each page knows its sheet
    // before it is added.
    for (int position = 1; position <= 6; ++position) {
        if (clPreferPage* page = pageAt(position)) {
            page->setParentSheet(this);
            AddPage(page);
        }
    }
}

clNewSheet::~clNewSheet()
{
    // Saved after OK and after Cancel alike.
    savePrefData();
    // CPropertySheet does not delete the pages added to it, so the sheet does it here.
    for (int position = 1; position <= 6; ++position)
        delete pageAt(position);
}

clPreferPage* clNewSheet::pageAt(int position) const
{
    // Positions run without gaps while the member names skip 3 and 7: position 3 is m_pPage4 and
    // position 6 is m_pPage8.
    switch (position) {
    case 1: return m_pPage1;
    case 2: return m_pPage2;
    case 3: return m_pPage4;
    case 4: return m_pPage5;
    case 5: return m_pPage6;
    case 6: return m_pPage8;
    default: return nullptr;
    }
}

int clNewSheet::positionOf(const CPropertyPage* page) const
{
    for (int position = 1; page && position <= 6; ++position) {
        if (pageAt(position) == page)
            return position;
    }
    return 0;
}

BOOL clNewSheet::OnInitDialog()
{
    BOOL result = CPropertySheet::OnInitDialog();
    // Replaces the caption given to the constructor.
    SetWindowText(PREFER_SHEET_TITLE);
    return result;
}

void clNewSheet::OnClose()
{
    // The sheet closes only through OK or Cancel.
}

void clNewSheet::OnHelpButton()
{
    // The text and the pressure page have no help from the sheet's button.
    int position = positionOf(GetActivePage());
    // The range also keeps out position 0, for which pageAt answers null.
    if (position >= 1 && position <= 4)
        pageAt(position)->showPageHelp();
}
