// zrnSprGrid: data, accessors, copying, class registration and the layout
// of a grid from two corners.
#include "Dbx/zrnSprGrid.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "common/Mathutil.h"
#include "common/clDrawingSetup.h"
#include "common/geometryHelpers.h"
#include "db/dbucs.h"
#include "ut/acutgeom.h"
#include "ut/acutprint.h"

AcRxClass* zrnSprGrid::gpDesc = nullptr;
const Adesk::UInt32 zrnSprGrid::m_classVersion = kSprRecordVersion;

AcRxClass* zrnSprGrid::desc() {
    // A failed lookup leaves gpDesc null, so the next call searches again.
    if (gpDesc) return gpDesc;
    return gpDesc = acrxFindClass(kGridClassName);
}
AcRxClass* zrnSprGrid::isA() const { return zrnSprGrid::desc(); }
AcRxObject* zrnSprGrid::createOdObjectImp() { return new zrnSprGrid(); }
void zrnSprGrid::rxInit() {
    gpDesc = sprRegisterClass(kGridClassName, &zrnSprGrid::createOdObjectImp, kGridDxfName, kGridAppName);
}
void zrnSprGrid::rxInit(AppNameChangeFuncPtr) { rxInit(); }
void zrnSprGrid::rxUninit() { sprDeleteClass(gpDesc, kGridClassName); }

zrnSprGrid::zrnSprGrid() : m_lines(0, 8) {}

// The base is default-constructed, so only the grid's own members are copied. A new member has to
// be added here and in operator=.
zrnSprGrid::zrnSprGrid(const zrnSprGrid& other)
    : AcDbEntity(),
      m_textSize(other.m_textSize),
      m_visibleFlag(other.m_visibleFlag),
      m_lines(other.m_lines),
      m_direction(other.m_direction),
      m_layerId(other.m_layerId),
      m_textStyleId(other.m_textStyleId),
      m_filedVersion(other.m_filedVersion) {
    m_axisText[0] = other.m_axisText[0];
    m_axisText[1] = other.m_axisText[1];
}

zrnSprGrid& zrnSprGrid::operator=(const zrnSprGrid& other) {
    if (this == &other) return *this;
    m_textSize = other.m_textSize;
    m_visibleFlag = other.m_visibleFlag;
    m_axisText[0] = other.m_axisText[0];
    m_axisText[1] = other.m_axisText[1];
    m_lines = other.m_lines;
    m_direction = other.m_direction;
    m_layerId = other.m_layerId;
    m_textStyleId = other.m_textStyleId;
    m_filedVersion = other.m_filedVersion;
    return *this;
}

zrnSprGrid::~zrnSprGrid() = default;

// Kept as given, without normalising. setOf sorts the lines by this vector, so a new direction can
// move lines from one set to the other.
void zrnSprGrid::setDirection(const AcGeVector3d& direction) {
    assertWriteEnabled();
    m_direction = direction;
}
short zrnSprGrid::getVisibleFlag() const { assertReadEnabled(); return m_visibleFlag; }
void zrnSprGrid::setVisibleFlag(short flags) { assertWriteEnabled(); m_visibleFlag = flags; }
double zrnSprGrid::getTextSize() const { assertReadEnabled(); return m_textSize; }
void zrnSprGrid::setTextSize(double size) { assertWriteEnabled(); m_textSize = size; }
short zrnSprGrid::getAxisText(int set) const {
    assertReadEnabled();
    return set == 0 || set == 1 ? m_axisText[set] : -1;
}
void zrnSprGrid::setAxisText(int set, short value) {
    assertWriteEnabled();
    if (set == 0 || set == 1) m_axisText[set] = value;
}
void zrnSprGrid::getFiledVersion(Adesk::UInt32& version) const {
    assertReadEnabled();
    version = m_filedVersion;
}
CString zrnSprGrid::get16ByteHandle() const {
    assertReadEnabled();
    ACHAR buffer[17];
    return CString(sprHandleText(this, buffer));
}

CString zrnSprGrid::axisLabel(short axisText, int k) {
    CString label;
    if (axisText == 0) {
        label.Format(L"%ld", static_cast<long>(k) + 1);
    } else if (axisText == 1) {
        // A to Z, then AA, AB, ...: the letters count like digits without a zero.
        wchar_t letters[16];
        int n = 0;
        // With k = 27, v is 28: 27 % 26 gives B, then v becomes 1 and gives A, and the reversal
        // below makes AB. The limit of 15 letters leaves room for the terminator, and long long
        // keeps k + 1 from overflowing.
        for (long long v = static_cast<long long>(k) + 1; v > 0 && n < 15; v = (v - 1) / 26)
            letters[n++] = static_cast<wchar_t>(L'A' + (v - 1) % 26);
        wchar_t text[16];
        for (int i = 0; i < n; ++i) text[i] = letters[n - 1 - i];
        text[n] = 0;
        label = text;
    }
    return label;
}

namespace {

bool sameLine(const t_RasterLine& a, const t_RasterLine& b, double tol) {
    return isEqualPoint(a.m_start, b.m_start, tol, true) && isEqualPoint(a.m_end, b.m_end, tol, true);
}

// The lines create lays out, with the duplicate test of addLine done through
// an index of their start points by cells as large as the tolerance, so
// that laying out a grid costs linear time.
class LayoutLines {
public:
    // A zero tolerance would make coord divide by zero.
    explicit LayoutLines(double tol) : m_tol(tol > 0.0 ? tol : 1e-9) {}
    void add(const t_RasterLine& line) {
        const long long cx = coord(line.m_start.x), cy = coord(line.m_start.y), cz = coord(line.m_start.z);
        // Starts within the tolerance can still fall into neighbouring cells: with tolerance 1,
        // 0.9 lies in cell 0 and 1.1 in cell 1. So the cells around are searched too, 27 in all.
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    auto range = m_byCell.equal_range(key(cx + dx, cy + dy, cz + dz));
                    // Different cells may share a key; that only adds candidates, as sameLine
                    // decides on the real coordinates.
                    for (auto it = range.first; it != range.second; ++it)
                        if (sameLine(m_lines[it->second], line, m_tol)) return;
                }
        m_byCell.emplace(key(cx, cy, cz), m_lines.append(line));
    }
    t_RasterLineArray& lines() { return m_lines; }

private:
    // Unsigned, so far-away cells wrap instead of overflowing.
    static unsigned long long key(long long x, long long y, long long z) {
        return (static_cast<unsigned long long>(x) * 73856093ULL) ^ (static_cast<unsigned long long>(y) * 19349663ULL) ^
               (static_cast<unsigned long long>(z) * 83492791ULL);
    }
    // The cell number, held within what a long long carries (a point a
    // billion kilometres out in a drawing of micrometres).
    long long coord(double v) const {
        const double q = std::floor(v / m_tol);
        // The negated comparisons catch NaN as well, which ends up in cell 0. The bound of 4e18
        // leaves room for the step of one cell either way in add.
        if (!(q > -4e18)) return q < 0 ? -4000000000000000000LL : 0;
        if (!(q < 4e18)) return 4000000000000000000LL;
        return static_cast<long long>(q);
    }
    double m_tol;
    t_RasterLineArray m_lines;
    std::unordered_multimap<unsigned long long, int> m_byCell;
};

AcGePoint3d toWorld(const AcGePoint3d& ucs) {
    ads_point p = {ucs.x, ucs.y, ucs.z};
    // False converts a point, with the UCS origin, and not a displacement.
    acdbUcs2Wcs(p, p, false);
    return asPnt3d(p);
}

// A ceiling that ignores the noise of the division (6000 / 3000 may give
// 2.0000000000000004, which is two cells, not three).
double ceilQuiet(double v) { return std::ceil(v - 1e-9); }

}  // namespace

void zrnSprGrid::addLine(const t_RasterLine& line) {
    assertWriteEnabled();
    const double tol = clDrawingSetup().getUnitTolerance();
    for (int i = 0; i < m_lines.length(); ++i)
        if (sameLine(m_lines[i], line, tol)) return;
    m_lines.append(line);
}

void zrnSprGrid::addLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    t_RasterLine line;
    line.m_start = start;
    line.m_end = end;
    addLine(line);
}

int zrnSprGrid::create(const AcGePoint3d& corner1, const AcGePoint3d& corner2, double maxCellArea) {
    assertWriteEnabled();
    // Emptied before the checks, so a refused layout leaves no old lines behind.
    m_direction = AcGeVector3d::kXAxis;
    m_lines.removeAll();
    if (!std::isfinite(maxCellArea) || maxCellArea <= 0.0) return 0;
    const double side = std::sqrt(maxCellArea);
    const double width = std::fabs(corner2.x - corner1.x);
    const double height = std::fabs(corner2.y - corner1.y);
    if (width < side || height < side) return 0;
    // Rounding the counts up keeps both spacings at or below side, but for the noise ceilQuiet
    // drops, and so the cell area within the maximum. For 10000 x 7000 and an area of 9000000,
    // side is 3000, the counts are 4 and 3, and the spacings 2500 and 2333.3.
    const double nx = ceilQuiet(width / side), ny = ceilQuiet(height / side);
    if (!(nx > 0.0) || !(ny > 0.0)) return 0;
    return create(corner1, corner2, width / nx, height / ny);
}

int zrnSprGrid::create(const AcGePoint3d& corner1, const AcGePoint3d& corner2, double sx, double sy) {
    assertWriteEnabled();
    m_direction = AcGeVector3d::kXAxis;
    m_lines.removeAll();
    const double tol = clDrawingSetup().getUnitTolerance();
    if (isEqualPoint(corner1, corner2, tol, true)) return 0;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0.0 || sy <= 0.0) return 0;
    // One NaN or infinity among the six coordinates makes the whole sum non-finite.
    if (!std::isfinite(corner1.x + corner1.y + corner1.z + corner2.x + corner2.y + corner2.z)) return 0;
    const double width = std::fabs(corner2.x - corner1.x);
    const double height = std::fabs(corner2.y - corner1.y);
    // Whole cells only, counted from corner1: a width of 7000 at a spacing of 3000 gives two cells
    // and leaves 1000 uncovered. The tolerance saves the last cell when the width falls just
    // short, as 5999.9995 would with a tolerance of 0.001.
    const double fx = std::floor((width + tol) / sx), fy = std::floor((height + tol) / sy);
    if (!(fx > 0.0) || !(fy > 0.0)) return 0;
    // Refused before anything is allocated: the line and cell counts
    // follow from the spacings alone.
    if (fx + 1.0 > kGridMaxLinesPerSet || fy + 1.0 > kGridMaxLinesPerSet || fx * fy > double(kGridMaxCells)) {
        acutPrintf(L"\nA grid of %.0f x %.0f cells is too large (at most %d lines per set and %lld cells).\n", fx, fy,
                   kGridMaxLinesPerSet, kGridMaxCells);
        return 0;
    }
    // The limits above were checked on doubles, so these casts cannot overflow.
    const int nx = static_cast<int>(fx), ny = static_cast<int>(fy);
    const double W = nx * sx, H = ny * sy;
    // The lines are laid out along the UCS axes but stored in world coordinates, and setOf
    // compares them with this direction.
    getUcsXAxis(m_direction);

    ads_point c1 = {corner1.x, corner1.y, corner1.z}, c2 = {corner2.x, corner2.y, corner2.z};
    const double b = NormalizeAngle(acutAngle(c1, c2));
    // The signs point from corner1 to corner2 by quadrant: at 225 degrees both are -1, so the grid
    // grows to the left and down.
    const double ex = b < kHalfPi ? 1.0 : b < kPi ? -1.0 : b < 3.0 * kHalfPi ? -1.0 : 1.0;
    const double ey = b < kPi ? 1.0 : -1.0;

    LayoutLines layout(tol);
    layout.lines().setPhysicalLength(nx + ny + 2);
    const double l0 = m_axisText[0] >= 0 ? 1.0 : 0.0;
    // A labelled set's lines run half a spacing past the grid at both ends. With sy = 3000, H =
    // 6000, corner1.y = 0 and ey = 1 they reach from -1500 to 7500.
    const AcGePoint3d base0(corner1.x, corner1.y - l0 * sy / 2.0 * ey, corner1.z);
    // nx cells need nx + 1 lines. They are appended in order of position, because forEachCell
    // pairs lines that follow each other in the array.
    for (int k = 0; k <= nx; ++k) {
        const AcGePoint3d start(base0.x + k * sx * ex, base0.y, base0.z);
        const AcGePoint3d end(start.x, start.y + (H + sy * l0) * ey, start.z);
        layout.add({toWorld(start), toWorld(end)});
    }
    const double l1 = m_axisText[1] >= 0 ? 1.0 : 0.0;
    const AcGePoint3d base1(corner1.x - l1 * sx / 2.0 * ex, corner1.y, corner1.z);
    for (int k = 0; k <= ny; ++k) {
        const AcGePoint3d start(base1.x, base1.y + k * sy * ey, base1.z);
        const AcGePoint3d end(start.x + (W + sx * l1) * ex, start.y, start.z);
        layout.add({toWorld(start), toWorld(end)});
    }
    m_lines = layout.lines();
    // Can be less than nx + ny + 2, since add drops a line that matches one already held within
    // the tolerance.
    return m_lines.length();
}
