// The callbacks that connect the modeller's triangulation and save/restore
// to the body entity's drawing, explode, edge lookup and filing.
#pragma once
#include "db/dbentity.h"
#include "modeler/amcallbacks.h"

class AcGiWorldDraw;
class AcDbDwgFiler;

// Shared by the three triangle callbacks: the triangulation this module asks
// for never hands out strips.
class zarnTriangleCallbackBase : public AModeler::OutputTriangleCallback {
public:
    void outputTriStrip(const AModeler::Point3d points[], int numPoints) override;
};

// Collects the shell of one body drawing into the module's drawing buffers.
class ZarnBodyAModelerCallBack : public zarnTriangleCallbackBase {
public:
    explicit ZarnBodyAModelerCallBack(AcGiWorldDraw* wd) : m_wd(wd) {}
    ~ZarnBodyAModelerCallBack() override = default;
    void outputTriangle(AModeler::Edge* edges[], int numEdges) override;

private:
    AcGiWorldDraw* m_wd;
};

// Makes one 3D face per output polygon.
class ZarnBodyExplodeCallBack : public zarnTriangleCallbackBase {
public:
    explicit ZarnBodyExplodeCallBack(AcDbVoidPtrArray* result) : m_result(result) {}
    ~ZarnBodyExplodeCallBack() override = default;
    void outputTriangle(AModeler::Edge* edges[], int numEdges) override;

private:
    AcDbVoidPtrArray* m_result;
};

// Finds the end points of the edge with a given number (in output order).
class ZarnBodyGetEdgeCallBack : public zarnTriangleCallbackBase {
public:
    explicit ZarnBodyGetEdgeCallBack(int wanted) : m_wanted(wanted) {}
    ~ZarnBodyGetEdgeCallBack() override = default;
    void outputTriangle(AModeler::Edge* edges[], int numEdges) override;
    bool found() const { return m_position >= 0; }
    const AcGePoint3d& start() const { return m_start; }
    const AcGePoint3d& end() const { return m_end; }

private:
    Adesk::Int32 m_wanted;
    Adesk::Int32 m_counter = 0;
    Adesk::Int32 m_position = -1;
    AcGePoint3d m_start, m_end;
};

// Moves the modeller's byte stream through a DWG filer.
class DwgFilerCallBack : public AModeler::SaveRestoreCallback {
public:
    explicit DwgFilerCallBack(AcDbDwgFiler* filer) : m_filer(filer) {}
    ~DwgFilerCallBack() override = default;
    bool restoreBytes(void* buffer, int numBytes) override;
    bool saveBytes(const void* buffer, int numBytes) override;

private:
    AcDbDwgFiler* m_filer;
};

// The module's drawing buffers: filled by ZarnBodyAModelerCallBack during one
// body drawing and drawn as one shell at its end.
void zarnBodyBuffersReset();
void zarnBodyBuffersDraw(AcGiWorldDraw* wd);
