// Display page of the settings sheet: the body representation (item 1) and
// the block type (item 2) of ZRN_MRVPARAMETER.
#pragma once
#include "RaventoNew/pages/clPreferPage.h"

class CPageNew1 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew1)
public:
    CPageNew1();
    ~CPageNew1() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    virtual void showPageHelp() override;

    int m_Body;       // item 1: 1 body, 0 none
    int m_BlockType;  // item 2

protected:
    void OnBodyOn();
    void OnBodyOff();
    void OnBlockOn();
    void OnBlockOff();
    void OnHelpCommand();
    // Radios from the members; the block controls only while the body is off.
    void showState();

    DECLARE_MESSAGE_MAP()
};
