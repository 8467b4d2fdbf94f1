// Database page of the settings sheet: the user database (file, folder, the
// global folder of the registry, the local/network switch), its colour and
// linetype, the choice of item 14 and a group of flags. When applied it
// tells the two outside graphics services the display flag and three flags.
#pragma once
#include "RaventoNew/pages/clPreferPage.h"
#include "mfc/acuicombo.h"

class CPageNew5 : public clPreferPage {
    DECLARE_DYNCREATE(CPageNew5)
public:
    CPageNew5();
    ~CPageNew5() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    virtual void showPageHelp() override;

    CString m_UserDataBaseFile;   // item 13
    CString m_UserDataBasePath;   // D4, or the registry's global folder
    int m_choice;                 // item 14: the entry of combo 4055
    int m_flag15;                 // item 15
    int m_flags[5];               // items 26, 29, 30, 31, 32
    int m_displayFlag;            // G1
    int m_databaseFlag;           // D1
    int m_graphicsFlag2;          // G2
    int m_graphicsFlag3;          // G3
    int m_LokalNetz_Flag;         // check 4858: N1 inverted
    int m_globalFlag;             // check 4859: registry UserDBglobflag
    CString m_colour;             // D2: a colour index as text
    CString m_linetype;           // D3
    CAcUiTrueColorComboBox m_colourCombo;

protected:
    void OnEditChange();
    void OnPickFile();
    void OnPickFolder();
    void OnInfo();
    void OnChoiceChange();
    void OnColourChange();
    void OnColourEditChange();
    void OnLinetypeChange();
    void OnFlagCheck();
    void OnLocalCheck();
    void OnGlobalCheck();
    void OnHelpCommand();

    bool hasGlobalControl() const;
    // Enables the folder edit and button and the local check as the network
    // mode and the local switch ask.
    void enableFolderControls(bool network, bool localChecked);

    DECLARE_MESSAGE_MAP()
};
