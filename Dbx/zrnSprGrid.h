// zrnSprGrid: the raster of a sprinkler layout. Two sets of straight raster
// lines crossing each other, the cells between neighbouring lines, one
// sprinkler position in the middle of every complete cell, and axis labels.
// Set 0 runs across the grid direction and follows it, set 1 runs along it;
// cells, positions and sets are computed from the lines at every query.
#pragma once
#include "Dbx/lutavexClasses.h"
#include "db/dbentity.h"
#include "mfc/cstring.h"

constexpr const ACHAR* kGridClassName = L"zrnSprGrid";
constexpr const ACHAR* kGridDxfName = L"ZARN_SPR_GRID";
constexpr const ACHAR* kGridAppName = L"Lutavex|Z.A.R.N.Software GmbH";

// Size bounds of a grid laid out by create: more lines per set or more cells
// are refused before anything is allocated; a filed record of more lines
// than two full sets is refused while it is read.
constexpr int kGridMaxLinesPerSet = 10001;
constexpr long long kGridMaxCells = 1000000;
constexpr int kGridMaxLines = 2 * kGridMaxLinesPerSet;

struct LUTAVEX_EXPORT t_RasterLine {
    AcGePoint3d m_start;  // world coordinates
    AcGePoint3d m_end;
};
typedef AcArray<t_RasterLine> t_RasterLineArray;
typedef AcArray<AcGePoint3dArray> t_CellArray;

class LUTAVEX_EXPORT zrnSprGrid : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(zrnSprGrid);
    static void rxInit(AppNameChangeFuncPtr appNameChange);
    static AcRxObject* createOdObjectImp();
    static void rxUninit();
    static const Adesk::UInt32 m_classVersion;

    zrnSprGrid();
    zrnSprGrid(const zrnSprGrid& other);
    zrnSprGrid& operator=(const zrnSprGrid& other);
    ~zrnSprGrid() override;

    // Layout from two corners in UCS coordinates: by a maximum cell area,
    // or by the spacings along and across the grid direction. The number of
    // lines, 0 (and an empty grid) when no grid can be laid out.
    int create(const AcGePoint3d& corner1, const AcGePoint3d& corner2, double maxCellArea);
    int create(const AcGePoint3d& corner1, const AcGePoint3d& corner2, double spacingAlong, double spacingAcross);
    // Appends the line unless a line with both ends within the drawing's
    // tolerance (same orientation) is held already.
    void addLine(const t_RasterLine& line);
    void addLine(const AcGePoint3d& start, const AcGePoint3d& end);
    void setDirection(const AcGeVector3d& direction);

    // Appends the set's lines (0 or 1) in array order; answers the array's length.
    int getLinesAt(int set, t_RasterLineArray& lines) const;
    int getLineCount() const;
    // Kind 0 and 1: the set's lines less one; any other kind the complete cells.
    int getCellCount(int kind) const;
    int getCellArray(t_CellArray& cells) const;
    int getCellAt(int index, AcGePoint3dArray& corners) const;
    bool getCellAt(int index, AcGePoint3d& centre) const;
    bool getCellAt(int index, AcGeVector3d& size) const;
    int getSprPosArray(AcGePoint3dArray& positions) const;
    int getSizingGrips(AcGePoint3dArray& corners) const;
    AcGePoint3d getMinPoint() const;
    AcGePoint3d getMaxPoint() const;
    AcGeVector3d getDirection(int set) const;  // -1: the stored direction
    AcGeVector3d getNormal() const;
    double getAngle(int set) const;
    double getLength() const;  // the longest set-1 line
    double getHeight() const;  // the longest set-0 line
    short getVisibleFlag() const;
    void setVisibleFlag(short flags);
    double getTextSize() const;
    void setTextSize(double size);
    short getAxisText(int set) const;
    void setAxisText(int set, short value);
    void getFiledVersion(Adesk::UInt32& version) const;
    CString get16ByteHandle() const;
    // The label of line k of a set: "1", "2", ... or "A" ... "Z", "AA", "AB", ...
    static CString axisLabel(short axisText, int k);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    // Which set a line belongs to: 0, 1, or -1 for neither.
    int setOf(const t_RasterLine& line) const;
    // False, with the reason on the command line, for lines read from a file
    // that make more lines per set or more cells than create lays out.
    static bool withinCreateBounds(const t_RasterLineArray& lines, const AcGeVector3d& direction);
    // Whether every line of set 0 crosses every line of set 1, so that cell
    // k is (k / (n1 - 1), k % (n1 - 1)) of the sets' neighbours; tested in
    // time linear in the lines (parallel sets in order, each line crossing
    // the other set's first and last), as laid-out grids are.
    bool allCellsComplete(const AcArray<int>& set0, const AcArray<int>& set1) const;
    double longestOf(int set) const;
    // The indices of the set's lines in array order.
    void indicesOf(int set, AcArray<int>& indices) const;
    // The corners of cell (i, j) of the set-0 and set-1 lines given; false
    // when an intersection is missing.
    bool cellCorners(const t_RasterLine& a0, const t_RasterLine& b0, const t_RasterLine& a1,
                     const t_RasterLine& b1, AcGePoint3d corners[4]) const;
    // The corners of the complete cell of that index; false when there is none.
    bool cornersOfCell(int index, AcGePoint3d corners[4]) const;
    // Walks the complete cells in cell order until fn answers false.
    template <typename Fn>
    void forEachCell(Fn fn) const;
    // The lines of another entity's crossings with line i.
    Acad::ErrorStatus crossOwnLines(Adesk::GsMarker marker, AcGePoint3dArray& points) const;

    double m_textSize = 2.5;
    short m_visibleFlag = 6;
    short m_axisText[2] = {0, 0};
    t_RasterLineArray m_lines;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    AcDbObjectId m_layerId;
    AcDbObjectId m_textStyleId;
    Adesk::UInt32 m_filedVersion = 1;
};
