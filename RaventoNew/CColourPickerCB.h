// CColourPickerCB: an owner-drawn colour combo box of ten named colours and
// "Custom...", which asks the colour dialog. Each entry's item data is its
// colour (a Windows RGB value).
#pragma once
#include "mfc/afxwin.h"
#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/gdi.h"

class CColourPickerCB : public CComboBox {
    DECLARE_DYNAMIC(CColourPickerCB)
public:
    CColourPickerCB();
    ~CColourPickerCB() override;

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The selected entry's colour; black when nothing is selected.
    COLORREF getSelectedColour() const;

protected:
    void OnSelChange();
    DECLARE_MESSAGE_MAP()
};

// When saving, the colour of the control's selected entry; loading does nothing.
void DDX_ColourPicker(CDataExchange* pDX, int controlId, COLORREF& colour);
