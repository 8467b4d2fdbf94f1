// zrnSprGrid: the line sets, cells, sprinkler positions, sizing corners,
// extents and directions, computed from the lines at every query.
#include <cmath>

#include "Dbx/zrnSprGrid.h"
#include "common/Mathutil.h"
#include "db/dbucs.h"
#include "ut/acutprint.h"

namespace {

// Parallel as the grid judges it: unit vectors up to about 52 degrees apart.
AcGeTol setTolerance() {
    // The threshold lies above 45 degrees on purpose of the set test: a skewed line still finds a
    // set, but a line near 45 degrees passes for both, so the order of the tests in setOfLine
    // decides.
    AcGeTol tol;
    tol.setEqualVector(kQuarterPi);
    return tol;
}

// The 1 passed to acdbInters limits the crossing to the two segments themselves; lines that would
// meet only when extended count as not crossing. On failure the point is left as it was.
bool cross(const t_RasterLine& a, const t_RasterLine& b, AcGePoint3d& at) {
    ads_point a1 = {a.m_start.x, a.m_start.y, a.m_start.z}, a2 = {a.m_end.x, a.m_end.y, a.m_end.z};
    ads_point b1 = {b.m_start.x, b.m_start.y, b.m_start.z}, b2 = {b.m_end.x, b.m_end.y, b.m_end.z};
    ads_point r;
    if (acdbInters(a1, a2, b1, b2, 1, r) != RTNORM) return false;
    at = asPnt3d(r);
    return true;
}

// Expects the corners in ring order, as cellCorners writes them; in row order 0-2 and 1-3 would be
// sides and not diagonals.
bool diagonalsMeet(const AcGePoint3d c[4], AcGePoint3d& centre) {
    return cross({c[0], c[2]}, {c[1], c[3]}, centre);
}

}  // namespace

namespace {
int setOfLine(const t_RasterLine& line, const AcGeVector3d& direction) {
    const AcGeVector3d dir = line.m_end - line.m_start;
    const AcGeTol tol = setTolerance();
    // With direction (1,0,0), a line along Y has the perpendicular (-1,0,0) and falls in set 0; a
    // line along X fails here and passes the next test. A line at 45 degrees passes both, and set
    // 0 wins because it is asked first.
    if (direction.isParallelTo(dir.perpVector(), tol)) return 0;
    if (direction.isParallelTo(dir, tol)) return 1;
    return -1;
}

// Parallel to the last bits, as the lines of one laid-out set are.
bool strictlyParallel(const t_RasterLine& a, const t_RasterLine& b) {
    const AcGeVector3d da = a.m_end - a.m_start, db = b.m_end - b.m_start;
    const double la = da.length(), lb = db.length();
    // The cross product's length is la * lb * sin(angle), so dividing out the lengths bounds the
    // sine by 1e-9 at any drawing size. Opposite directions pass too; a line of no length is
    // refused.
    return la > 0.0 && lb > 0.0 && da.crossProduct(db).length() <= 1e-9 * la * lb;
}

// Each line of the set, in order, parallel to the first, crossing the other
// set's first and last lines, and met along the other's first line at
// steadily increasing (or decreasing) places.
bool crossesInOrder(const t_RasterLineArray& lines, const AcArray<int>& set, const AcArray<int>& other) {
    // Both sets must hold a line, which allCellsComplete checks before it calls.
    const t_RasterLine& first = lines[other.first()];
    const t_RasterLine& last = lines[other.last()];
    const AcGeVector3d along = first.m_end - first.m_start;
    double previous = 0.0, sense = 0.0;
    for (int i = 0; i < set.length(); ++i) {
        const t_RasterLine& line = lines[set[i]];
        AcGePoint3d at, atLast;
        if (!strictlyParallel(line, lines[set.first()]) || !cross(line, first, at) || !cross(line, last, atLast))
            return false;
        // The projection is scaled by the length of the other line, which does not matter since
        // places are compared only with one another.
        const double place = (at - first.m_start).dotProduct(along);
        if (i == 1) sense = place > previous ? 1.0 : -1.0;
        // Places 0, 10, 20 pass with sense 1; 0, 20, 10 fails at the third line, as (10 - 20) * 1
        // is negative. Two lines at the same place give 0 and fail as well.
        if (i >= 1 && !((place - previous) * sense > 0.0)) return false;
        previous = place;
    }
    return true;
}
}  // namespace

// Membership is not stored, so a change of the grid direction can move lines from one set to the
// other.
int zrnSprGrid::setOf(const t_RasterLine& line) const { return setOfLine(line, m_direction); }

bool zrnSprGrid::withinCreateBounds(const t_RasterLineArray& lines, const AcGeVector3d& direction) {
    long long count[2] = {0, 0};
    for (int i = 0; i < lines.length(); ++i) {
        const int set = setOfLine(lines[i], direction);
        if (set >= 0) ++count[set];
    }
    // A set with fewer than two lines encloses no cell. 1001 x 1001 lines make 1000 * 1000 cells,
    // just the limit; one line more in either set is refused.
    const long long cells = count[0] > 1 && count[1] > 1 ? (count[0] - 1) * (count[1] - 1) : 0;
    if (count[0] <= kGridMaxLinesPerSet && count[1] <= kGridMaxLinesPerSet && cells <= kGridMaxCells) return true;
    acutPrintf(L"\nA sprinkler grid of %lld x %lld lines (%lld cells) is refused: a grid holds at most %d lines "
               L"per set and %lld cells.\n",
               count[0], count[1], cells, kGridMaxLinesPerSet, kGridMaxCells);
    return false;
}

bool zrnSprGrid::allCellsComplete(const AcArray<int>& set0, const AcArray<int>& set1) const {
    // The length tests come first because crossesInOrder reads the first and last lines. Both
    // calls are needed: a segment that meets the outer two lines of the other set surely meets
    // those between only if that set is itself parallel and in order.
    return set0.length() >= 2 && set1.length() >= 2 && crossesInOrder(m_lines, set0, set1) &&
           crossesInOrder(m_lines, set1, set0);
}

void zrnSprGrid::indicesOf(int set, AcArray<int>& indices) const {
    for (int i = 0; i < m_lines.length(); ++i)
        if (setOf(m_lines[i]) == set) indices.append(i);
}

int zrnSprGrid::getLinesAt(int set, t_RasterLineArray& lines) const {
    assertReadEnabled();
    // Without this check, -1 would match the lines that belong to neither set.
    if (set != 0 && set != 1) return 0;
    for (int i = 0; i < m_lines.length(); ++i)
        if (setOf(m_lines[i]) == set) lines.append(m_lines[i]);
    return lines.length();
}

int zrnSprGrid::getLineCount() const {
    assertReadEnabled();
    return m_lines.length();
}

bool zrnSprGrid::cellCorners(const t_RasterLine& a0, const t_RasterLine& b0, const t_RasterLine& a1,
                             const t_RasterLine& b1, AcGePoint3d corners[4]) const {
    // The corners run round the cell: along a0, over to b0 and back. On false, some of them may
    // already be overwritten.
    return cross(a0, a1, corners[0]) && cross(a0, b1, corners[1]) && cross(b0, b1, corners[2]) &&
           cross(b0, a1, corners[3]);
}

template <typename Fn>
void zrnSprGrid::forEachCell(Fn fn) const {
    AcArray<int> set0, set1;
    indicesOf(0, set0);
    indicesOf(1, set1);
    AcGePoint3d corners[4];
    // Neighbours are neighbours in array order, not by position. Cells with a missing corner are
    // skipped and take no index, so an index counts complete cells. The corner buffer is reused,
    // so fn must copy what it keeps.
    for (int i = 1; i < set0.length(); ++i)
        for (int j = 1; j < set1.length(); ++j) {
            if (!cellCorners(m_lines[set0[i - 1]], m_lines[set0[i]], m_lines[set1[j - 1]], m_lines[set1[j]], corners))
                continue;
            if (!fn(corners)) return;
        }
}

int zrnSprGrid::getCellCount(int kind) const {
    assertReadEnabled();
    if (kind == 0 || kind == 1) {
        AcArray<int> set;
        indicesOf(kind, set);
        return set.length() < 2 ? 0 : set.length() - 1;
    }
    AcArray<int> set0, set1;
    indicesOf(0, set0);
    indicesOf(1, set1);
    // Four set-0 and three set-1 lines give 3 * 2 = 6 cells without computing the crossings of
    // each cell.
    if (allCellsComplete(set0, set1)) return (set0.length() - 1) * (set1.length() - 1);
    int count = 0;
    forEachCell([&](const AcGePoint3d*) { return ++count, true; });
    return count;
}

int zrnSprGrid::getCellArray(t_CellArray& cells) const {
    assertReadEnabled();
    cells.removeAll();
    forEachCell([&](const AcGePoint3d* c) {
        AcGePoint3dArray cell(4);
        for (int k = 0; k < 4; ++k) cell.append(c[k]);
        cells.append(cell);
        return true;
    });
    return cells.length();
}

bool zrnSprGrid::cornersOfCell(int index, AcGePoint3d corners[4]) const {
    if (index < 0) return false;
    AcArray<int> set0, set1;
    indicesOf(0, set0);
    indicesOf(1, set1);
    if (allCellsComplete(set0, set1)) {
        const int across = set1.length() - 1;
        // Must match the order of forEachCell, set 1 running fastest. With three set-1 lines
        // across is 2, so index 5 gives i = 2, j = 1. The completeness test guarantees two lines
        // per set, so across is at least 1.
        const int i = index / across, j = index % across;
        if (i >= set0.length() - 1) return false;
        if (cellCorners(m_lines[set0[i]], m_lines[set0[i + 1]], m_lines[set1[j]], m_lines[set1[j + 1]], corners))
            return true;
        // Complete by the test but not by the crossing: count them instead.
    }
    int at = 0;
    bool found = false;
    forEachCell([&](const AcGePoint3d* c) {
        // Counts complete cells up to the wanted one, then stops the walk; an index past the end
        // leaves found false.
        if (at++ != index) return true;
        for (int k = 0; k < 4; ++k) corners[k] = c[k];
        found = true;
        return false;
    });
    return found;
}

int zrnSprGrid::getCellAt(int index, AcGePoint3dArray& corners) const {
    assertReadEnabled();
    AcGePoint3d c[4];
    // With no such cell the caller's array keeps its contents.
    if (!cornersOfCell(index, c)) return 0;
    corners.removeAll();
    for (const AcGePoint3d& p : c) corners.append(p);
    return 4;
}

bool zrnSprGrid::getCellAt(int index, AcGePoint3d& centre) const {
    assertReadEnabled();
    AcGePoint3d c[4];
    return cornersOfCell(index, c) && diagonalsMeet(c, centre);
}

bool zrnSprGrid::getCellAt(int index, AcGeVector3d& size) const {
    assertReadEnabled();
    AcGePoint3d c[4];
    if (!cornersOfCell(index, c)) return false;
    // x is the side along the set-0 line, between two set-1 lines; y is the side along the set-1
    // line. Both are measured from corner 0, so in a cell that is not a parallelogram the opposite
    // sides may differ.
    size.set(c[0].distanceTo(c[1]), c[0].distanceTo(c[3]), 0.0);
    return true;
}

int zrnSprGrid::getSprPosArray(AcGePoint3dArray& positions) const {
    assertReadEnabled();
    positions.removeAll();
    forEachCell([&](const AcGePoint3d* c) {
        AcGePoint3d centre;
        // A cell whose diagonals do not meet adds no position, so the array can be shorter than
        // the cell count.
        if (diagonalsMeet(c, centre)) positions.append(centre);
        return true;
    });
    return positions.length();
}

int zrnSprGrid::getSizingGrips(AcGePoint3dArray& corners) const {
    assertReadEnabled();
    corners.removeAll();
    AcArray<int> set0, set1;
    indicesOf(0, set0);
    indicesOf(1, set1);
    if (set0.length() < 2 || set1.length() < 2) return 0;
    const t_RasterLine& f0 = m_lines[set0.first()];
    const t_RasterLine& l0 = m_lines[set0.last()];
    const t_RasterLine& f1 = m_lines[set1.first()];
    const t_RasterLine& l1 = m_lines[set1.last()];
    AcGePoint3d p[4];
    // The outer corners come in row order, not round the grid as cell corners do. They are
    // gathered in p first, so a missing crossing leaves the result empty and not half filled.
    if (!cross(f0, f1, p[0]) || !cross(f0, l1, p[1]) || !cross(l0, f1, p[2]) || !cross(l0, l1, p[3])) return 0;
    for (const AcGePoint3d& q : p) corners.append(q);
    return 4;
}

namespace {
// The smallest (or, with largest, the greatest) x and y over the line ends, z 0.
AcGePoint3d cornerOf(const t_RasterLineArray& lines, bool largest) {
    if (lines.isEmpty()) return AcGePoint3d::kOrigin;
    // Starts from a real line end, since starting from the origin would pull it into the bounds of
    // a grid lying far away.
    AcGePoint3d at = lines[0].m_start;
    for (int i = 0; i < lines.length(); ++i)
        for (const AcGePoint3d* p : {&lines[i].m_start, &lines[i].m_end}) {
            at.x = largest ? std::max(at.x, p->x) : std::min(at.x, p->x);
            at.y = largest ? std::max(at.y, p->y) : std::min(at.y, p->y);
        }
    return AcGePoint3d(at.x, at.y, 0.0);
}
}  // namespace

AcGePoint3d zrnSprGrid::getMinPoint() const {
    assertReadEnabled();
    return cornerOf(m_lines, false);
}

AcGePoint3d zrnSprGrid::getMaxPoint() const {
    assertReadEnabled();
    return cornerOf(m_lines, true);
}

AcGeVector3d zrnSprGrid::getDirection(int set) const {
    assertReadEnabled();
    if (set == 0 || set == 1) {
        AcArray<int> lines;
        indicesOf(set, lines);
        if (lines.length() >= 2) {
            // Runs from the first line's start to the last one's, so it tells how the lines follow
            // one another, not how they run, and its sign depends on array order. With fewer than
            // two lines, or coinciding starts, the stored direction is answered for either set.
            const AcGeVector3d d = m_lines[lines.last()].m_start - m_lines[lines.first()].m_start;
            if (!d.isZeroLength()) return d.normal();
        }
    }
    return m_direction;
}

AcGeVector3d zrnSprGrid::getNormal() const {
    assertReadEnabled();
    // For the direction (1,0,0) the perpendicular is (0,1,0) and the normal (0,0,1).
    return m_direction.crossProduct(m_direction.perpVector());
}

double zrnSprGrid::getAngle(int set) const {
    const AcGeVector3d d = getDirection(set);
    // A direction without a part in the XY plane has no angle there, and 0 is answered.
    if (d.x == 0.0 && d.y == 0.0) return 0.0;
    return NormalizeAngle(std::atan2(d.y, d.x));
}

double zrnSprGrid::getLength() const {
    assertReadEnabled();
    return longestOf(1);
}

double zrnSprGrid::getHeight() const {
    assertReadEnabled();
    return longestOf(0);
}

double zrnSprGrid::longestOf(int set) const {
    // Stays 0 when the set has no lines.
    double longest = 0.0;
    for (int i = 0; i < m_lines.length(); ++i)
        if (setOf(m_lines[i]) == set) longest = std::max(longest, m_lines[i].m_start.distanceTo(m_lines[i].m_end));
    return longest;
}
