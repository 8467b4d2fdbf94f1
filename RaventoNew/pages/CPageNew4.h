// Lengths page of the settings sheet: maximum and minimum length, rotation
// angle, part length and surface tabulation (items 9, 28, 10, 11, 12).
#pragma once
#include "RaventoNew/pages/clPreferPage.h"

class CPageNew4 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew4)
public:
    CPageNew4();
    ~CPageNew4() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    virtual void showPageHelp() override;

    int m_MaxLength;   // item 9
    int m_MinLength;   // item 28
    int m_DrehWinkel;  // item 10
    int m_PartLength;  // item 11
    int m_SurfTab;     // item 12

protected:
    void OnEditChange();
    void OnHelpCommand();

    DECLARE_MESSAGE_MAP()
};
