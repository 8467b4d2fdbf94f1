#include "graphic/parts/zarnRecessBuilders.h"

#include <utility>

#include "graphic/parts/zarnPartBuild.h"
#include "graphic/recess/recessPresets.h"

namespace {

// The preset entry (0-based) that chooses the form, and its closed value.
constexpr int kFormPreset = 5;
constexpr int kClosedForm = 1;

// The end mark of the closed circular forms: a square of half side h.
void addEndMark(zarnPartMesh& mesh, const clCoordFrame& f, double h, double z) {
    mesh.add(f, h, h, z);
    mesh.add(f, h, -h, z);
    mesh.add(f, -h, -h, z);
    mesh.add(f, -h, h, z);
}

// The closed circular form: per section the centre of the end z = +l/2, the
// outer ring point on both ends and the inner ring point on the end z = -l/2.
// The outer point on one of the ends goes into the profile.
void addClosedRings(zarnPartMesh& mesh, const clCoordFrame& f, const zarnSections& sec, double r,
                    double inner, double l, bool profileOnTopEnd, zarnPointList& prof) {
    const AcGePoint3d centre = f.worldPoint(0, 0, l / 2);
    for (int i = 0; i <= sec.m; ++i) {
        const double c = sec.cosines[i], s = sec.sines[i];
        mesh.add(centre);
        const int top = mesh.add(f, r * c, r * s, l / 2);
        const int bottom = mesh.add(f, r * c, r * s, -l / 2);
        mesh.add(f, inner * c, inner * s, -l / 2);
        prof.append(mesh.vertex(profileOnTopEnd ? top : bottom));
    }
}

// The faces of the closed circular form: the end z = +l/2 as a fan of quads,
// the mantle and the ring on the end z = -l/2, then the end mark.
void addClosedFaces(zarnPartMesh& mesh, int m) {
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < 3; ++j) {
            const int a = 4 * k + 1 + j;
            mesh.quad(a, a + 1, a + 5, a + 4);
        }
    const int p = 4 * (m + 1);
    mesh.quad(p + 1, p + 2, p + 3, p + 4);
}

void writeGrips(clZarnRootGraphic4& part, const zarnPointList& grips, int from, int count) {
    zarnPointList items(count);
    for (int i = from; i < from + count && i < grips.length(); ++i) items.append(grips[i]);
    zarnWritePointKey(part, zarnKeys::kGrip, items);
}

}  // namespace

bool zarnRecessClosedForm() {
    CWordArray presets;
    if (readRecessPresets(presets) != 1) return false;
    return presets.GetSize() > kFormPreset && presets[kFormPreset] == kClosedForm;
}

int zarnBuildRecessXRC(clZarnRootGraphic4& part, zarnPointList& grips, zarnPointList& prof) {
    if (!zarnCheckBuildInputs(part, L"XRC", true)) return 0;
    const bool closed = zarnRecessClosedForm();
    zarnBuildStart start;
    start.saysDimensions = false;
    start.profRoom = 2 * part.getSegmentCount() + 2;
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    const int m = 2 * part.getSegmentCount();
    const bool pending = zarnListStaysPending(part);
    const double vertices = closed ? 4.0 * (m + 1) + 4 : 5.0 * (m + 1);
    if (!zarnMeshFits(L"XRC", vertices, pending)) return 0;

    const double r = b.a / 2, q = b.a / 2 - b.t, l = b.l;
    const clCoordFrame f1 = zarnRingFrame(b.f0, b.t);
    const zarnSections sec(m);
    zarnPartMesh mesh;
    mesh.reserve(static_cast<int>(vertices), 4 * m + 1);
    if (closed) {
        addClosedRings(mesh, f1, sec, r, r / 8, l, false, prof);
        addEndMark(mesh, f1, b.a / 8, -l / 2);
        addClosedFaces(mesh, m);
    } else {
        // The same wall as the tube XTT.
        zarnAddTubeWall(mesh, f1, sec, r, q, l, prof);
    }
    if (!zarnHandOver(part, mesh, pending)) return 0;
    // Its grips are the two end points alone.
    writeGrips(part, grips, 0, 2);
    zarnWritePointKey(part, zarnKeys::kProf, prof);
    return 1;
}

int zarnBuildRecessXRE(clZarnRootGraphic4& part, zarnPointList& grips, zarnPointList& prof) {
    if (!zarnCheckBuildInputs(part, L"XRE", true)) return 0;
    const bool closed = zarnRecessClosedForm();
    zarnBuildStart start;
    start.saysDimensions = false;
    start.extraLengthMm = 0.0;
    start.gripRoom = 6;
    start.profRoom = 2 * part.getSegmentCount() + 2;
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    const int m = 2 * part.getSegmentCount();
    const bool pending = zarnListStaysPending(part);
    const double vertices = closed ? 4.0 * (m + 1) + 4 : 2.0 * (m + 1);
    if (!zarnMeshFits(L"XRE", vertices, pending)) return 0;

    const double d = b.a, r = d / 2, l = b.l;
    // The ring frame: x0, -z0, y0 at the part origin.
    const clCoordFrame f1 =
        zarnFrameThrough(b.f0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 0, -100));
    const zarnSections sec(m);
    zarnPartMesh mesh;
    mesh.reserve(static_cast<int>(vertices), 3 * m + 1);
    if (closed) {
        addClosedRings(mesh, f1, sec, r, d / 8, l, true, prof);
        // The 2.0 is in drawing units.
        addEndMark(mesh, f1, d / 8 + 2.0, -l / 2);
        addClosedFaces(mesh, m);
    } else {
        // The mantle alone; both ends stay open.
        for (int i = 0; i <= m; ++i) {
            const double c = sec.cosines[i], s = sec.sines[i];
            prof.append(mesh.vertex(mesh.add(f1, r * c, r * s, l / 2)));
            mesh.add(f1, r * c, r * s, -l / 2);
        }
        for (int k = 0; k < m; ++k) mesh.quad(2 * k + 1, 2 * k + 2, 2 * k + 4, 2 * k + 3);
    }
    // The quadrant points of the middle section: the grips that change D.
    zarnAppendQuadrants(f1, r, grips);
    if (!zarnHandOver(part, mesh, pending)) return 0;
    part.deleteKey(kZarnKeyedApp, zarnKeys::kGrip);
    if (grips.length() > 2) writeGrips(part, grips, 2, grips.length() - 2);
    zarnWritePointKey(part, zarnKeys::kProf, prof);
    return 1;
}

int zarnBuildRecessBox(clZarnRootGraphic4& part, zarnRecessBox kind, zarnPointList& grips,
                       zarnPointList& prof) {
    const ACHAR* code = kind == zarnRecessBox::kXRW ? L"XRW" : kind == zarnRecessBox::kXRX ? L"XRX" : L"XRY";
    if (!zarnCheckBuildInputs(part, code, false)) return 0;
    const bool closed = zarnRecessClosedForm();
    zarnBuildStart start;
    start.saysDimensions = false;
    start.extraLengthMm = 0.0;
    start.wallMm = 0.0;
    if (kind == zarnRecessBox::kXRX) start.collinearMessage = L"\n Punkte sind kolinear.";
    start.gripRoom = 6;
    start.profRoom = 5;
    zarnBuildFrame b;
    if (!zarnStartBuild(part, start, grips, prof, b)) return 0;
    const bool pending = zarnListStaysPending(part);
    const double A = b.a, B = b.b, L = b.l;
    const clCoordFrame& f0 = b.f0;
    zarnPartMesh mesh;
    mesh.reserve(40, 19);

    // The ten corners of one pass around the faces y = -B/2, y = B/2, z = 0
    // and z = -L.
    const double pass[10][3] = {{0, -B / 2, 0},  {A, -B / 2, 0},  {0, B / 2, 0},  {A, B / 2, 0},
                                {0, B / 2, -L},  {A, B / 2, -L},  {0, -B / 2, -L}, {A, -B / 2, -L},
                                {0, -B / 2, 0},  {A, -B / 2, 0}};
    if (kind == zarnRecessBox::kXRY && closed) {
        // Twenty vertex pairs; each quad joins a pair to the next.
        const double pairs[8][2][3] = {
            {{0, B / 2, 0}, {A, B / 2, 0}},    {{0, B / 2, -L}, {A, B / 2, -L}},
            {{0, -B / 2, 0}, {0, B / 2, 0}},   {{0, -B / 2, -L}, {0, B / 2, -L}},
            {{A, -B / 2, -L}, {A, B / 2, -L}}, {{A, -B / 2, 0}, {A, B / 2, 0}},
            {{0, -B / 2, 0}, {A, -B / 2, 0}},  {{0, -B / 2, -L}, {A, -B / 2, -L}},
        };
        const int order[20] = {0, 0, 1, 1, 0, 2, 3, 4, 5, 5, 6, 6, 7, 7, 6, 6, 0, 1, 7, 6};
        for (int j : order)
            for (const auto& p : pairs[j]) mesh.add(f0, p[0], p[1], p[2]);
        for (int j = 0; j <= 18; ++j) mesh.quad(2 * j + 1, 2 * j + 2, 2 * j + 4, 2 * j + 3);
    } else if (kind == zarnRecessBox::kXRY) {
        // The face z = 0 through the origin stays open.
        for (const auto& p : pass) mesh.add(f0, p[0], p[1], p[2]);
        const int faces[5][4] = {{7, 8, 10, 9}, {3, 4, 6, 5}, {5, 6, 8, 7}, {3, 5, 7, 9}, {4, 6, 8, 10}};
        for (const auto& f : faces) mesh.quad(f[0], f[1], f[2], f[3]);
    } else {
        for (int twice = 0; twice < 2; ++twice)
            for (const auto& p : pass) mesh.add(f0, p[0], p[1], p[2]);
        for (int i = 1; i <= 17; i += 2) mesh.quad(i, i + 1, i + 3, i + 2);
        if (closed) {
            mesh.quad(1, 3, 5, 7);
            mesh.quad(2, 4, 6, 8);
        }
    }

    // Grip points: the centres of the faces y = -B/2 and y = B/2, then of the
    // faces the third and fourth grips move.
    double gripLocal[4][3] = {{A / 2, -B / 2, -L / 2}, {A / 2, B / 2, -L / 2}, {A / 2, 0, 0}, {A / 2, 0, -L}};
    double profLocal[4][3] = {{0, -B / 2, 0}, {0, B / 2, 0}, {0, -B / 2, -L}, {0, B / 2, -L}};
    if (kind == zarnRecessBox::kXRX) {
        std::swap(gripLocal[2], gripLocal[3]);
        std::swap(profLocal[2], profLocal[3]);
    } else if (kind == zarnRecessBox::kXRY) {
        const double sides[2][3] = {{0, 0, -L / 2}, {A, 0, -L / 2}};
        for (int k = 0; k < 3; ++k) {
            gripLocal[2][k] = sides[0][k];
            gripLocal[3][k] = sides[1][k];
        }
    }
    for (const auto& p : gripLocal) {
        AcGePoint3d w;
        f0.toWorld(AcGePoint3d(p[0], p[1], p[2]), w, 0);
        grips.append(w);
    }
    for (const auto& p : profLocal) {
        AcGePoint3d w;
        f0.toWorld(AcGePoint3d(p[0], p[1], p[2]), w, 0);
        prof.append(w);
    }
    if (!zarnHandOver(part, mesh, pending)) return 0;
    zarnWritePointKey(part, zarnKeys::kGrip, grips);
    zarnWritePointKey(part, zarnKeys::kProf, prof);
    return 1;
}
