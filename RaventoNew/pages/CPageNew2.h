// Insulation page of the settings sheet: items 3 to 6 of ZRN_MRVPARAMETER
// and the graphics display mode (item 2 of ZRN_MRVDRAPHICSPARAMETER), which
// the outside graphics service mrv_gr01 hears about when it changed.
#pragma once
#include "RaventoNew/pages/clPreferPage.h"

class CPageNew2 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew2)
public:
    CPageNew2();
    ~CPageNew2() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    virtual void showPageHelp() override;

    int m_daem;          // item 3: insulation on
    double m_Wdaem;      // item 4: insulation thickness
    int m_autom;         // item 5: insulation kind 0-5
    int m_graphicsMode;  // graphics item 2: 0-2
    bool m_changed;      // a control was used since the page opened or applied
    CString m_layer;     // item 6: the insulation layer

protected:
    void OnInsulationCheck();
    void OnKindRadio();
    void OnThicknessKindRadio();
    void OnModeRadio();
    void OnThicknessChange();
    void OnAskLayer();
    void OnHelpCommand();
    void showRadios();
    void enableKinds();

    DECLARE_MESSAGE_MAP()
};
