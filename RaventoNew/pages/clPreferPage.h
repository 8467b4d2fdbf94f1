// What the settings sheet's pages share: a pointer to their sheet and the
// page's own help.
#pragma once
#include "mfc/propsheet.h"

class clNewSheet;

class clPreferPage : public CPropertyPage {
public:
    explicit clPreferPage(UINT templateId) : CPropertyPage(templateId) {}
    // The page's help: the help file with the page's topic.
    virtual void showPageHelp() = 0;

    void setParentSheet(clNewSheet* sheet) { m_pParentSheet = sheet; }
    clNewSheet* parentSheet() const { return m_pParentSheet; }

protected:
    clNewSheet* m_pParentSheet = nullptr;
};
