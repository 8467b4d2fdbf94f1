// Pressure page of the settings sheet: pressure stage, value and pressure
// class (items 23, 24, 25 of ZRN_MRVPARAMETER).
#pragma once
#include "RaventoNew/pages/clPreferPage.h"

class CPageNew8 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew8)
public:
    CPageNew8();
    ~CPageNew8() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    virtual void showPageHelp() override;

    int m_DruckPN;  // item 23: 1-5
    int m_ValuePN;  // item 24
    int m_DruckDB;  // item 25: 1-3

protected:
    void OnStageRadio();
    void OnClassRadio();
    void OnValueChange();
    void OnHelpCommand();

    DECLARE_MESSAGE_MAP()
};
