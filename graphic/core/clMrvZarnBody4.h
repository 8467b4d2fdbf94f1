// clMrvZarnBody4: an entity that holds one solid body of the modeller. Every
// part embeds one as its solid representation; the polyface keeps one for
// its convex hulls. The builders wrap the modeller's primitives; angles come
// in degrees.
//
// The own virtual operations below are called through their slots by the
// part entity and other code: their order is part of the class layout.
#pragma once
#include "db/dbentity.h"
#include "modeler/amodeler.h"

// Makes one modeller body a drawing entity by keeping it in a single member that the other
// operations read or replace. Drawing, exploding and edge lookup each triangulate that body afresh
// with the same settings, so their edge order agrees. Filing writes either the body's byte stream
// or a pointer to the source body, depending on the filer; the dwg overrides and
// readBody/writeBody end in the same two private functions, so the reading and writing branches
// must stay matched. A transformation changes the body in place and is undone by applying the
// inverse matrix.
class clMrvZarnBody4 : public AcDbEntity {
public:
    // The class descriptor declared here also tags the partial-undo record and limits which source
    // object a copy may be read from.
    ACRX_DECLARE_MEMBERS(clMrvZarnBody4);
    static void rxUninit();
    clMrvZarnBody4();
    ~clMrvZarnBody4() override;

    // Partial-undo opcode of a transformation.
    static constexpr Adesk::Int16 kTransformUndoOpcode = 555;

    virtual AModeler::Body& body();                                                       // 1
    virtual AModeler::Body& bodyCopy();                                                   // 2
    virtual int makeBox(const AModeler::Point3d& corner, const AModeler::Vector3d& size); // 3
    virtual int makeSphere(const AModeler::Point3d& center, double radius, int approx);   // 4
    virtual int makeCylinder(const double axisStart[3], const double axisEnd[3],
                             const AModeler::Vector3d& startVector, double radius, int approx);  // 5
    virtual int makeCone(const double axisStart[3], const double axisEnd[3],
                         const AModeler::Vector3d& startVector, double startRadius,
                         double endRadius, int approx);                                   // 6
    virtual int makePipe(const double axisStart[3], const double axisEnd[3],
                         const AModeler::Vector3d& startVector, double outerRadius,
                         double innerRadius, int approx);                                 // 7
    // The four radii run start outer, start inner, end outer, end inner. All are plain doubles, so
    // the compiler accepts them in a wrong order.
    virtual int makePipeConic(const double axisStart[3], const double axisEnd[3],
                              const AModeler::Vector3d& startVector, double startOuter,
                              double startInner, double endOuter, double endInner,
                              int approx);                                                // 8
    virtual int makeTetrahedron(const AModeler::Point3d& p1, const AModeler::Point3d& p2,
                                const AModeler::Point3d& p3, const AModeler::Point3d& p4); // 9
    virtual int makeTorus(const double axisStart[3], const double axisEnd[3], double majorRadius,
                          double minorRadius, int majorApprox, int minorApprox);          // 10
    virtual int makeReducingElbow(const AModeler::Point3d& bendCenter,
                                  const AModeler::Point3d& startPoint,
                                  const AModeler::Point3d& endPoint, double startRadius,
                                  double endRadius, int approx, int bendApprox);          // 11
    virtual int makeRectangleToCircleReducer(const AModeler::Point3d& rectCenter,
                                             const AModeler::Vector2d& size,
                                             const double circlePoint[3],
                                             const double circleDirection[3], double radius,
                                             int approx);                                 // 12
    virtual int makeConvexHull(const AcGePoint3d* points, int count);                     // 13
    virtual void addFace(const AModeler::Point3d* points, int count);                     // 14
    virtual void addFace(const AModeler::Point3d* points,
                         AModeler::PolygonVertexData* const* vertexData, int count,
                         const AModeler::Vector3d& normal);                               // 15
    virtual int makePyramid(const AModeler::Point3d* profile,
                            AModeler::PolygonVertexData* const* vertexData, int count,
                            const AModeler::Vector3d& normal, const AModeler::Point3d& apex);  // 16
    virtual int makeExtrusion(const AModeler::Point3d* profile,
                              AModeler::PolygonVertexData* const* vertexData, int count,
                              const AModeler::Vector3d& normal, const AModeler::Vector3d& extrusion,
                              const AModeler::Point3d& fixedPoint, double scale,
                              double twistDegrees);                                       // 17
    virtual int makeAxisRevolution(const AModeler::Point3d* profile,
                                   AModeler::PolygonVertexData* const* vertexData, int count,
                                   const AModeler::Vector3d& normal, const AcGePoint3d& axisStart,
                                   const AcGePoint3d& axisEnd, double angleDegrees, int approx,
                                   const AModeler::Point3d& fixedPoint, double scale,
                                   double twistDegrees);                                  // 18
    virtual int makeEndpointRevolution(const AModeler::Point3d* profile,
                                       AModeler::PolygonVertexData* const* vertexData, int count,
                                       const AModeler::Vector3d& normal, double angleDegrees,
                                       int approx);                                       // 19
    virtual int makeSkin(clMrvZarnBody4* const* profiles, int count, bool closed,
                         AModeler::MorphingMap* const* morphingMaps);                     // 20
    virtual int makeExtrusionAlongPath(const AModeler::Body& startProfile,
                                       const AModeler::Body& endProfile,
                                       const AModeler::Point3d* path,
                                       AModeler::PolygonVertexData* const* vertexData, int count,
                                       bool closedPath, bool smooth,
                                       const AModeler::Point3d& fixedPoint, double scale,
                                       double twistDegrees,
                                       const AModeler::MorphingMap& morphingMap);         // 21
    virtual int checkValidity();                                                          // 22
    // Reads the body alone, without the entity fields and without the write-enabled check of
    // dwgInFields; the filer must stand exactly where writeBody began. A null filer gives
    // eNullObjectPointer.
    virtual Acad::ErrorStatus readBody(AcDbDwgFiler* filer);                              // 23
    // Writes nothing for a filer type that is neither file, undo, page nor copy, and still returns
    // the filer's status.
    virtual Acad::ErrorStatus writeBody(AcDbDwgFiler* filer);                             // 24
    // Answers 1 when the edge is found; for a negative or unmatched index it answers 0 and leaves
    // both points untouched. Each call triangulates the whole body, so a walk over 100 edges costs
    // 100 triangulations.
    virtual int getEdge(int index, AcGePoint3d& start, AcGePoint3d& end);                 // 25

    // The body's vertices as host points (extents of parts).
    void vertexList(AcGePoint3dArray& points) const;
    // Refers to the member itself, not a copy, and does not check that the entity is open for
    // read.
    const AModeler::Body& heldBody() const { return m_body; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Takes only records tagged with this class and passes the rest to the base. Values are read
    // in the order subTransformBy wrote them: opcode, origin, then three axes. A move by (5,0,0)
    // is recorded as origin (5,0,0) with unit axes and undone by a move of (-5,0,0).
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;

protected:
    // Returns kTrue on every path, even when it draws nothing. The buffers must be reset before
    // the triangulation and drawn after it.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    // The undo record is written before the body changes, and automatic undo is switched off so
    // that the body is not also saved whole.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Returns eOk even when the triangulation adds nothing, so callers must look at the set
    // itself.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    // The builders' common end: validity switch and check.
    int finishBuild();
    Acad::ErrorStatus fileBodyOut(AcDbDwgFiler* filer) const;
    // A stream is restored into a local body first and then assigned. For a copy, the source's id
    // comes before its address, and the address is used only when the id is null.
    Acad::ErrorStatus fileBodyIn(AcDbDwgFiler* filer);

    // Held by value, so it goes with the entity; reading from a filer replaces it as a whole.
    AModeler::Body m_body;
};
