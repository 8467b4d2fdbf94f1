// CAcUiTrueColorComboBox: the host UI library's colour combo box. Its
// entries are ByBlock, ByLayer, the seven standard colours, the recently
// used colours and "Select Colour..." at the end; each entry's item data is
// its colour (AcCmColor::color()). Choosing "Select Colour..." asks the
// colour dialog (answered like every common dialog here) and adds the
// picked colour to the recently used ones; a cancel puts the previous
// selection back. The parent still gets the selection change.
#pragma once
#include "db/cmcolor.h"
#include "mfc/controls.h"

class ARXHOST_API CAcUiTrueColorComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAcUiTrueColorComboBox)
public:
    CAcUiTrueColorComboBox();

    // The entry of a colour, -1 when it has none.
    int FindItemByColor(const AcCmColor& color) const;
    // Adds a colour to the recently used ones (once); answers its entry.
    int AddColorToMRU(const AcCmColor& color);
    // Selects the colour's entry, adding it to the recently used ones first
    // when it has none.
    void SetColor(const AcCmColor& color);
    // The selected entry's colour; the last colour set when none is selected.
    AcCmColor GetColor() const;
    Acad::ErrorStatus GetCurrentItemColor(AcCmColor& color) const;

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT code) override;

private:
    void fill();
    int pickerIndex() const;
    AcCmColor m_color;
    int m_lastSel;
};
