// AcCmColor: an entity's or layer's colour, by index (0 by block, 256 by
// layer, 1-255 the palette) or by red, green and blue.
#pragma once
#include "ut/adesk.h"

namespace AcCm {
enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kForeground = 0xC5, kNone = 0xC8 };
}

class ARXHOST_API AcCmColor {
public:
    AcCmColor() = default;
    AcCm::ColorMethod colorMethod() const { return static_cast<AcCm::ColorMethod>(m_method); }
    Acad::ErrorStatus setColorMethod(AcCm::ColorMethod method);
    bool isByLayer() const { return m_method == AcCm::kByLayer; }
    bool isByBlock() const { return m_method == AcCm::kByBlock; }
    bool isByACI() const { return m_method == AcCm::kByACI; }
    bool isByColor() const { return m_method == AcCm::kByColor; }
    // 256 by layer, 0 by block, 1-255 the palette index; for an RGB colour
    // the palette index set with it (7 when none).
    Adesk::UInt16 colorIndex() const;
    // Indexes above 256 are refused with eInvalidInput.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Acad::ErrorStatus setByLayer() { return setColorIndex(256); }
    Acad::ErrorStatus setByBlock() { return setColorIndex(0); }
    Adesk::UInt8 red() const { return m_red; }
    Adesk::UInt8 green() const { return m_green; }
    Adesk::UInt8 blue() const { return m_blue; }
    // The colour as one number (method in the top byte, then r, g, b or the index).
    Adesk::UInt32 color() const;
    Acad::ErrorStatus setColor(Adesk::UInt32 packed);
    bool operator==(const AcCmColor& o) const;
    bool operator!=(const AcCmColor& o) const { return !(*this == o); }

private:
    // Six bytes: every entity holds one.
    Adesk::UInt16 m_index = 256;
    Adesk::UInt8 m_method = AcCm::kByLayer;
    Adesk::UInt8 m_red = 0, m_green = 0, m_blue = 0;
};
