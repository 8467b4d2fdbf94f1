// AcGiTextStyle: the style texts are drawn with (size, width factor,
// obliquing, font), taken from a text-style record by fromAcDbTextStyle, and
// the text measure the host uses for it.
#pragma once
#include <string>

#include "db/dbid.h"
#include "ge/gevec2d.h"

class ARXHOST_API AcGiTextStyle {
public:
    AcGiTextStyle() = default;
    double textSize() const { return m_size; }
    void setTextSize(double size) { m_size = size; }
    double xScale() const { return m_xScale; }
    void setXScale(double scale) { m_xScale = scale; }
    double obliquingAngle() const { return m_oblique; }
    void setObliquingAngle(double angle) { m_oblique = angle; }
    const ACHAR* styleName() const { return m_name.c_str(); }
    void setStyleName(const ACHAR* name) { m_name = name ? name : L""; }
    const ACHAR* fileName() const { return m_font.c_str(); }
    void setFileName(const ACHAR* name) { m_font = name ? name : L""; }
    // The box of the text drawn with this style, by the host's text-width
    // model (db/dbtextwidth.h), the text size high. length -1 measures up
    // to the terminator.
    AcGePoint2d extents(const ACHAR* text, bool raw = false, int length = -1) const;

private:
    double m_size = 1.0;
    double m_xScale = 1.0;
    double m_oblique = 0.0;
    std::wstring m_name;
    std::wstring m_font;
};

// Fills the style from the text-style record: name, font, width factor,
// obliquing and (when the record has one) its fixed size. eInvalidInput for
// an id that is not a text style (the style is left as it was).
ARXHOST_API Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId);
