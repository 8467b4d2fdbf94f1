// Text page of the settings sheet: the text settings record
// ZRN_TEXTSETTINGS2002 with the resulting text height in drawing units, and
// the export and import of configuration files.
#pragma once
#include "RaventoNew/pages/clPreferPage.h"

class CPageNew6 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew6)
public:
    CPageNew6();
    ~CPageNew6() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    virtual void showPageHelp() override;

    CString m_items[7];     // items 1-7 of the text settings, as the page shows them
    int m_item16;           // item 16 of ZRN_MRVPARAMETER, written back unchanged
    int m_item27;           // item 27 of ZRN_MRVPARAMETER (check 4850)
    double m_scaledHeight;  // item 3 x scale / unit code (control 3084)
    double m_scale;
    int m_unit;

protected:
    void OnChanged();
    void OnHeightSelect();
    void OnHeightKillFocus();
    void OnSecondHeightKillFocus();
    void OnFactorKillFocus();
    void OnSecondFactorKillFocus();
    void OnImport();
    void OnExport();
    void OnHelpCommand();

    void recomputeScaledHeight();
    void writePage();
    // Takes the control's text as the item; a text that reads as 0 becomes
    // "0.0" and the control keeps the focus.
    void takeNumberText(int controlId, int item);

    DECLARE_MESSAGE_MAP()
};
