/*
 * Keeps a colour's method byte, palette index and red, green and blue values consistent with one
 * another. By layer, by block and palette colours are set through setColorIndex, which derives the
 * method from the index, while setRGB switches the method to kByColor. color and setColor pack and
 * unpack that state as one number.
 */
#include "db/cmcolor.h"

Acad::ErrorStatus AcCmColor::setColorMethod(AcCm::ColorMethod method) {
    switch (method) {
    case AcCm::kByLayer: return setColorIndex(256);
    case AcCm::kByBlock: return setColorIndex(0);
    case AcCm::kByColor: case AcCm::kByACI: case AcCm::kForeground: case AcCm::kNone:
        m_method = static_cast<Adesk::UInt8>(method);
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

Adesk::UInt16 AcCmColor::colorIndex() const {
    switch (colorMethod()) {
    case AcCm::kByLayer: return 256;
    case AcCm::kByBlock: return 0;
    default: return m_index;
    }
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index) {
    if (index > 256) return Acad::eInvalidInput;
    m_index = index;
    m_method = static_cast<Adesk::UInt8>(index == 256 ? AcCm::kByLayer : (index == 0 ? AcCm::kByBlock : AcCm::kByACI));
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    m_method = static_cast<Adesk::UInt8>(AcCm::kByColor);
    m_red = red;
    m_green = green;
    m_blue = blue;
    // An RGB colour's index must not be one of the two with a special meaning, so 0 and 256 become
    // 7, while a palette index such as 30 stays.
    if (m_index == 0 || m_index == 256) m_index = 7;
    return Acad::eOk;
}

Adesk::UInt32 AcCmColor::color() const {
    Adesk::UInt32 v = static_cast<Adesk::UInt32>(m_method) << 24;
    if (m_method == AcCm::kByColor) v |= (Adesk::UInt32(m_red) << 16) | (Adesk::UInt32(m_green) << 8) | m_blue;
    else v |= m_index;
    return v;
}

Acad::ErrorStatus AcCmColor::setColor(Adesk::UInt32 packed) {
    Adesk::UInt32 method = packed >> 24;
    if (method == AcCm::kByColor)
        return setRGB(static_cast<Adesk::UInt8>(packed >> 16), static_cast<Adesk::UInt8>(packed >> 8),
                      static_cast<Adesk::UInt8>(packed));
    // The index has the last word on the method: 0xC3000100 says kByACI but carries index 256, so
    // the colour becomes by layer.
    if (method == AcCm::kByLayer || method == AcCm::kByBlock || method == AcCm::kByACI)
        return setColorIndex(static_cast<Adesk::UInt16>(packed & 0xFFFF));
    return Acad::eInvalidInput;
}

bool AcCmColor::operator==(const AcCmColor& o) const {
    if (m_method != o.m_method) return false;
    if (m_method == AcCm::kByColor) return m_red == o.m_red && m_green == o.m_green && m_blue == o.m_blue;
    return colorIndex() == o.colorIndex();
}
