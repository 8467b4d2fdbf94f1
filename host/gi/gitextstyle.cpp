/*
 * Measures text for a style and fills a style from a database record. fromAcDbTextStyle supplies
 * the width factor and size that extents later uses.
 */
#include "gi/gitextstyle.h"

#include <cwchar>
#include <string>

#include "db/dbopen.h"
#include "db/dbtextwidth.h"
#include "db/dbsymtb.h"

// A null text measures as empty. A length of 0 or more must not exceed the characters available.
AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, bool, int length) const {
    const std::wstring shown = text == nullptr ? std::wstring() : length < 0 ? std::wstring(text)
                                                                              : std::wstring(text, static_cast<size_t>(length));
    return AcGePoint2d(hostTextWidth(shown.c_str(), m_size, m_xScale), m_size);
}

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId) {
    AcDbTextStyleTableRecord* rec = nullptr;
    if (styleId.isNull() || acdbOpenObject(rec, styleId, AcDb::kForRead) != Acad::eOk) return Acad::eInvalidInput;
    const ACHAR* name = nullptr;
    // The setter copies the string, so the style does not depend on the record after close.
    if (rec->getName(name) == Acad::eOk) style.setStyleName(name);
    const ACHAR* font = nullptr;
    if (rec->fileName(font) == Acad::eOk) style.setFileName(font);
    style.setXScale(rec->xScale() > 0.0 ? rec->xScale() : 1.0);
    style.setObliquingAngle(rec->obliquingAngle());
    // Without a fixed size the style keeps the one it had.
    if (rec->textSize() > 0.0) style.setTextSize(rec->textSize());
    rec->close();
    return Acad::eOk;
}
