// The drawing family's enumerations and the per-edge, per-face and
// per-vertex data that shells and meshes carry.
#pragma once
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"

// Why the host asks for graphics. Entities draw for 2 to 6.
enum AcGiRegenType {
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiShadedDisplay = kAcGiHideOrShadeCommand,
    kAcGiRenderCommand = 4,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
};

enum AcGiFillType { kAcGiFillAlways = 1, kAcGiFillNever = 2 };

// Closure of a circular arc: open, closed through the centre (a sector) or
// by its chord.
enum AcGiArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };

// Edge and face visibility values.
enum AcGiVisibility { kAcGiInvisible = 0, kAcGiVisible = 1, kAcGiSilhouette = 2 };

enum AcGiOrientationType { kAcGiCounterClockwise = -1, kAcGiNoOrientation = 0, kAcGiClockwise = 1 };

// Per-edge attributes of a shell or mesh. Each array, when set, holds one
// value per edge in face-list order; the caller keeps the arrays alive for
// the drawing call.
class ARXHOST_API AcGiEdgeData {
public:
    void setColors(const short* colors) { m_colors = colors; }
    void setTrueColors(const AcCmColor* colors) { m_trueColors = colors; }
    void setLayers(const AcDbObjectId* layers) { m_layers = layers; }
    void setLineTypes(const AcDbObjectId* linetypes) { m_linetypes = linetypes; }
    void setSelectionMarkers(const Adesk::GsMarker* markers) { m_markers = markers; }
    void setVisibility(const Adesk::UInt8* visibility) { m_visibility = visibility; }
    const short* colors() const { return m_colors; }
    const AcCmColor* trueColors() const { return m_trueColors; }
    const AcDbObjectId* layerIds() const { return m_layers; }
    const AcDbObjectId* linetypeIds() const { return m_linetypes; }
    const Adesk::GsMarker* selectionMarkers() const { return m_markers; }
    const Adesk::UInt8* visibility() const { return m_visibility; }

private:
    const short* m_colors = nullptr;
    const AcCmColor* m_trueColors = nullptr;
    const AcDbObjectId* m_layers = nullptr;
    const AcDbObjectId* m_linetypes = nullptr;
    const Adesk::GsMarker* m_markers = nullptr;
    const Adesk::UInt8* m_visibility = nullptr;
};

// Per-face attributes, one value per face in face-list order.
class ARXHOST_API AcGiFaceData {
public:
    void setColors(const short* colors) { m_colors = colors; }
    void setTrueColors(const AcCmColor* colors) { m_trueColors = colors; }
    void setLayers(const AcDbObjectId* layers) { m_layers = layers; }
    void setSelectionMarkers(const Adesk::GsMarker* markers) { m_markers = markers; }
    void setNormals(const AcGeVector3d* normals) { m_normals = normals; }
    void setVisibility(const Adesk::UInt8* visibility) { m_visibility = visibility; }
    const short* colors() const { return m_colors; }
    const AcCmColor* trueColors() const { return m_trueColors; }
    const AcDbObjectId* layerIds() const { return m_layers; }
    const Adesk::GsMarker* selectionMarkers() const { return m_markers; }
    const AcGeVector3d* normals() const { return m_normals; }
    const Adesk::UInt8* visibility() const { return m_visibility; }

private:
    const short* m_colors = nullptr;
    const AcCmColor* m_trueColors = nullptr;
    const AcDbObjectId* m_layers = nullptr;
    const Adesk::GsMarker* m_markers = nullptr;
    const AcGeVector3d* m_normals = nullptr;
    const Adesk::UInt8* m_visibility = nullptr;
};

// Per-vertex attributes, one value per vertex.
class ARXHOST_API AcGiVertexData {
public:
    void setNormals(const AcGeVector3d* normals) { m_normals = normals; }
    void setTrueColors(const AcCmColor* colors) { m_trueColors = colors; }
    void setOrientationFlag(AcGiOrientationType flag) { m_orientation = flag; }
    const AcGeVector3d* normals() const { return m_normals; }
    const AcCmColor* trueColors() const { return m_trueColors; }
    AcGiOrientationType orientationFlag() const { return m_orientation; }

private:
    const AcGeVector3d* m_normals = nullptr;
    const AcCmColor* m_trueColors = nullptr;
    AcGiOrientationType m_orientation = kAcGiNoOrientation;
};
