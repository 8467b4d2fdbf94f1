// What the marker and the grid draw, snap and size alike: segment snaps by
// mode, the text style of a reference, and the traits they put back.
#pragma once
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/gemat3d.h"
#include "gi/gi.h"

// End (both ends), middle, perpendicular (the infinite line's point closest
// to last) and nearest (the segment's point closest to the pick ray along
// the view direction, the third row of viewXform) of the segment a-b;
// other modes add nothing.
void sprSegmentSnaps(int mode, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& pick,
                     const AcGePoint3d& last, const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints);
// The style of the referenced text style, or the drawing's current one
// ("Standard" when that fails too), at the given size.
AcGiTextStyle sprTextStyle(AcDbObjectId styleId, double size);

// Keeps the traits' colour and linetype and gives them back when it ends.
class SprTraitsKeeper {
public:
    explicit SprTraitsKeeper(AcGiSubEntityTraits& traits)
        : m_traits(traits), m_color(traits.color()), m_linetype(traits.lineTypeId()) {}
    ~SprTraitsKeeper() {
        m_traits.setColor(m_color);
        m_traits.setLineType(m_linetype);
    }
    SprTraitsKeeper(const SprTraitsKeeper&) = delete;
    SprTraitsKeeper& operator=(const SprTraitsKeeper&) = delete;

private:
    AcGiSubEntityTraits& m_traits;
    Adesk::UInt16 m_color;
    AcDbObjectId m_linetype;
};
