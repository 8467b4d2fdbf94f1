/*
 * Recomputes a recess part's stored texts from its current geometry, then carries the result into
 * the drawing entities linked to it. updateAnnotations builds one RecessUpdate and calls it in a
 * fixed order: prepare fills the working texts and the dimension parameters, one step chosen by
 * the mode derives the level and composes the label lines, and updateLinkedEntities writes those
 * lines out and shifts the linked lines. The steps hand data on through m_texts and m_lines, so
 * the last one depends on a compose before it. Dimension texts are in drawing units and level
 * changes in millimetres, with m_unitCode as the factor between them.
 */
#include "graphic/recess/recessUpdate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbtext.h"
#include "db/dbxdata.h"
#include "ed/textbox.h"
#include "graphic/core/clCoordFrame.h"
#include "graphic/core/clUnit.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "ut/acutprint.h"

namespace {

namespace tp = recessTextParam;

// BeschT texts (0-based).
constexpr int kAreaText = 0;
constexpr int kVolumeText = 1;
constexpr int kLabelLine1 = 2;
constexpr int kLabelLine2 = 3;
constexpr int kLabelLine3 = 4;
constexpr int kDimensionsText = 6;

constexpr double kPi = 3.141592653589793;
// Both the number of grips computeRecessDistances looks at and the length updateLinkedEntities
// pads its grip list to; with a shorter list the search returns 0.
constexpr int kNearestPairGrips = 6;

// Which way a level's unit word counts: up from the floor ("RFB", "FFB") or
// down from the ceiling ("RD"). Tested in that order; the last that holds decides.
enum class LevelDirection { kUnknown, kUp, kDown };

LevelDirection directionOf(const std::wstring& unit) {
    LevelDirection direction = LevelDirection::kUnknown;
    if (unit.find(L"RFB") != std::wstring::npos) direction = LevelDirection::kUp;
    if (unit.find(L"FFB") != std::wstring::npos) direction = LevelDirection::kUp;
    if (unit.find(L"RD") != std::wstring::npos) direction = LevelDirection::kDown;
    return direction;
}

bool isEdgeName(const std::wstring& name) { return name == L"OK" || name == L"UK" || name == L"MA"; }

class RecessUpdate {
public:
    RecessUpdate(clZarnRootGraphic4* part, int unitCode) : m_part(part), m_unitCode(unitCode) {}

    void prepare();
    void afterTransformation();
    void afterGripStretch();
    void labelOnly();
    void updateLinkedEntities();

private:
    std::wstring textParam(int i) const {
        const std::wstring* text = m_part->keyedData().stringParam(i);
        return text ? *text : std::wstring();
    }
    void setTextParam(int i, const std::wstring& text) { m_part->setStringParam(i, text.c_str()); }
    // Working texts sit one place after their parameter, because slot 0 holds the selector:
    // parameter 4 goes to slot 5. A parameter past the end of the copied infos is dropped without
    // notice.
    void setSlot(int param, const std::wstring& text) {
        const std::size_t slot = static_cast<std::size_t>(param) + 1;
        if (slot < m_texts.size()) m_texts[slot] = text;
    }
    // Grows the list with empty texts until the index exists, so writing index 6 into an empty
    // list leaves seven entries, the first six empty.
    void setBeschT(int i, const std::wstring& text) {
        zarnTextList& list = m_part->keyedData().beschT;
        while (list.length() <= i) list.append(std::wstring());
        list[i] = text;
    }
    int unitKind() const { return leadingInt(textParam(tp::kUnitKind)); }
    double toMillimetres(double drawingUnits) const { return drawingUnits * m_unitCode; }
    void applyLevelChange(const RecessLevelText& level, double newValue);
    // Composes the label; line 2 shows the level text with the value.
    void compose(double shownValue);

    clZarnRootGraphic4* m_part;
    int m_unitCode;
    // Slot 0 is the selector, slot i + 1 a copy of infos[i]. compose hands these to
    // buildAnnotationTexts, so a level change has to go in through setSlot as well.
    RecessWorkingTexts m_texts;
    RecessLabelLines m_lines;
};

// Must run before the mode steps: it sizes m_texts, without which setSlot would drop every text,
// and refreshes the dimension parameters that afterGripStretch parses for area and volume.
void RecessUpdate::prepare() {
    const zarnKeyedData& data = m_part->keyedData();
    m_texts.assign(static_cast<std::size_t>(data.infos.length()) + 1, std::wstring());
    for (int i = 0; i < data.infos.length(); ++i) m_texts[static_cast<std::size_t>(i) + 1] = data.infos[i];
    m_texts[0] = textParam(tp::kSelector);

    const double a = m_part->getParam(3) / m_unitCode;
    const double b = m_part->getParam(4) / m_unitCode;
    const double l = m_part->getParam(5) / m_unitCode;
    const std::wstring& type = m_part->typeCode();
    auto write = [this](int param, double value) { setTextParam(param, hostFormat(L"%lf", value)); };
    // The type code decides which dimension each of the parameters 3, 4 and 5 feeds. With values
    // 300, 200 and 1000 and a unit code of 10, XRE stores 30, 100 and 20 as dimensions 1, 2 and 3,
    // while XRC stores 30, 20 and 100.
    if (type == L"XRC") {
        write(tp::kDimension1, a), write(tp::kDimension2, b), write(tp::kDimension3, l);
    } else if (type == L"XRW") {
        write(tp::kDimension1, b), write(tp::kDimension2, a), write(tp::kDimension3, l);
    } else if (type == L"XRE") {
        write(tp::kDimension1, a), write(tp::kDimension2, l), write(tp::kDimension3, b);
    } else if (type == L"XRY") {
        // Dimension 2 keeps its earlier text for this type.
        write(tp::kDimension1, b), write(tp::kDimension3, l);
    } else {
        write(tp::kDimension1, b), write(tp::kDimension2, l), write(tp::kDimension3, a);
    }
}

// Stores the level as a value padded to eight characters and as name, value and unit: OK, 1250 and
// RFB form "OK= 1250 RFB" before it passes through parseNameValueUnit. Parameters and working
// slots must change together, or the next compose would work from the old level.
void RecessUpdate::applyLevelChange(const RecessLevelText& level, double newValue) {
    const std::wstring value = hostFormat(L"%8.0lf", newValue);
    const std::wstring text = parseNameValueUnit(
        hostFormat(L"%s= %-.0lf %-s", level.name.c_str(), newValue, level.unit.c_str()), truncatedInt(newValue), 1);
    setTextParam(tp::kLevelValue, value);
    setTextParam(tp::kLevel, text);
    setSlot(tp::kLevel, text);
    setSlot(tp::kLevelValue, value);
}

void RecessUpdate::compose(double shownValue) {
    buildAnnotationTexts(m_part, m_unitCode, m_texts, m_lines);
    m_lines.line2 = parseNameValueUnit(m_lines.line2, truncatedInt(shownValue), unitKind());
}

void RecessUpdate::afterTransformation() {
    const RecessLevelText level = parseLevelText(textParam(tp::kLevel));
    const double dz = m_part->origin().z - m_part->referencePoint().z;
    const LevelDirection direction = directionOf(level.unit);
    // A level text that does not parse, or whose unit word says no direction,
    // stays as it is; line 2 then shows its own value.
    double shown = level.value;
    if (dz != 0.0 && level.complete() && direction != LevelDirection::kUnknown) {
        const double d = toMillimetres(dz);
        // A level counted from the floor grows as the part rises, one counted from the ceiling
        // shrinks: with 1000 stored and a rise of 250 mm, "RFB" gives 1250 and "RD" gives 750.
        shown = direction == LevelDirection::kUp ? level.value + d : level.value - d;
        applyLevelChange(level, shown);
        setBeschT(kLabelLine2, textParam(tp::kLevel));
    }
    compose(shown);
}

// Both passes start from the level parsed here at the top, so a result of the second replaces that
// of the first instead of adding to it. The area, volume and label texts are written on every
// call, even when the level did not change.
void RecessUpdate::afterGripStretch() {
    const RecessLevelText level = parseLevelText(textParam(tp::kLevel));
    const zarnPointList& grips = m_part->gripPointArray();
    const AcGePoint3d last = m_part->lastGripPoint();
    const LevelDirection direction = directionOf(level.unit);
    // Change of the level for one grip, in drawing units and signed for the counting direction: a
    // grip that rises by 50 gives 50 for an up level and -50 for a down level. An index past the
    // grips or an unknown direction gives 0, which means no change.
    auto gripRise = [&](int g) {
        if (g >= grips.length()) return 0.0;
        if (direction == LevelDirection::kUp) return grips[g].z - last.z;
        if (direction == LevelDirection::kDown) return last.z - grips[g].z;
        return 0.0;
    };

    // First pass: the grip of the upper or the lower edge.
    double d1 = 0.0;
    const int grip1 = m_part->lastGrip(0), grip2 = m_part->lastGrip(1), grip3 = m_part->lastGrip(2);
    // The second grip is looked at only when the first is negative. An "OK" level ignores the
    // second grip and a "UK" level the first, while "MA" follows either.
    if (grip1 >= 0) {
        if (level.name == L"OK" || level.name == L"MA") d1 = gripRise(grip1);
    } else if (grip2 >= 0) {
        if (level.name == L"UK" || level.name == L"MA") d1 = gripRise(grip2);
    }
    // The middle moves by half an edge's move.
    if (level.name == L"MA") d1 *= 0.5;
    acutPrintf(L"\n %lf", d1);
    if (d1 != 0.0) {
        d1 = toMillimetres(d1);
        applyLevelChange(level, level.value + d1);
    }
    compose(level.value + d1);

    // Second pass: the grip that moves the whole part.
    if (grip3 >= 0 && grip3 < grips.length()) {
        double d2 = grips[grip3].z - last.z;
        // The z difference is unsigned for direction here, so a down level needs its sign turned.
        // Unlike in gripRise, an unknown unit word does not stop the change.
        if (isEdgeName(level.name) && level.unit.find(L"RD") != std::wstring::npos) d2 = -d2;
        if (d2 != 0.0 && level.complete()) {
            d2 = toMillimetres(d2);
            applyLevelChange(level, level.value + d2);
            compose(level.value + d2);
        }
    }

    // Area and volume from the dimension texts, in millimetres.
    double d7 = 0.0, d8 = 0.0, d9 = 0.0;
    leadingReal(textParam(tp::kDimension1), d7);
    leadingReal(textParam(tp::kDimension2), d8);
    leadingReal(textParam(tp::kDimension3), d9);
    std::wstring area, volume;
    recessAreaAndVolume(m_texts.empty() ? std::wstring() : m_texts[0], toMillimetres(d7), toMillimetres(d8),
                        toMillimetres(d9), area, volume);
    setBeschT(kAreaText, area);
    setBeschT(kVolumeText, volume);
    setBeschT(kLabelLine1, m_lines.line1);
    setBeschT(kLabelLine2, m_lines.line2);
    setBeschT(kLabelLine3, m_lines.line3);
    setBeschT(kDimensionsText, hostFormat(L"%8.0lf, %8.0lf, %8.0lf", d7, d8, d9));
}

void RecessUpdate::labelOnly() {
    const RecessLevelText level = parseLevelText(textParam(tp::kLevel));
    compose(level.value);
}

// ---- linked entities ----

// The places of the linked lines; the two roles of a pair share one place.
enum LinePlace { kLines27, kLines38, kLines611, kLines510, kLines49, kLineA, kLineB, kLineC, kLineL, kLinePlaces };

int linePlaceOf(const std::wstring& role) {
    static const struct {
        const ACHAR* role;
        LinePlace place;
    } kRoles[] = {
        {L"L2", kLines27}, {L"L7", kLines27},   {L"L3", kLines38},  {L"L8", kLines38},  {L"L6", kLines611},
        {L"L11", kLines611}, {L"L5", kLines510}, {L"L10", kLines510}, {L"L4", kLines49}, {L"L9", kLines49},
        {L"LA", kLineA},     {L"LB", kLineB},    {L"LC", kLineC},     {L"LL", kLineL},
    };
    for (const auto& r : kRoles)
        if (role == r.role) return r.place;
    return -1;
}

bool isMTextRole(const std::wstring& role) {
    return role == L"M1M2M3" || role == L"M2M3" || role == L"M1M3" || role == L"M1M2" || role == L"M1" ||
           role == L"M2" || role == L"M3";
}

std::wstring mtextContents(const std::wstring& role, const RecessLabelLines& lines) {
    const std::wstring sep = L"\r\n";
    if (role == L"M1M2M3") return lines.line1 + sep + lines.line2 + sep + lines.line3;
    if (role == L"M2M3") return sep + lines.line2 + sep + lines.line3;
    if (role == L"M1M3") return lines.line1 + sep + lines.line3;
    if (role == L"M1M2") return lines.line1 + sep + lines.line2 + sep;
    if (role == L"M1") return lines.line1 + sep;
    if (role == L"M2") return lines.line2 + sep;
    return lines.line3;
}

bool isOfClass(AcDbObjectId id, AcRxClass* cls) {
    AcRxClass* own = id.objectClass();
    return own != nullptr && own->isDerivedFrom(cls);
}

// The width of a text's box from its entity data; 0 when it cannot be had.
double textBoxWidth(const ads_name name) {
    resbuf* data = acdbEntGet(name);
    if (data == nullptr) return 0.0;
    ads_point lower = {0, 0, 0}, upper = {0, 0, 0};
    const int rc = acedTextBox(data, lower, upper);
    // The list from acdbEntGet belongs to the caller and is released before the result is tested,
    // so a failed measurement leaks nothing.
    acutRelRb(data);
    return rc == RTNORM ? std::fabs(upper[0] - lower[0]) : 0.0;
}

void RecessUpdate::updateLinkedEntities() {
    // Grip points, the first repeated up to six.
    std::vector<AcGePoint3d> grips;
    const zarnPointList& own = m_part->gripPointArray();
    for (int i = 0; i < own.length(); ++i) grips.push_back(own[i]);
    if (!grips.empty())
        while (grips.size() < static_cast<std::size_t>(kNearestPairGrips)) grips.push_back(grips.front());

    const std::wstring line2 = m_lines.line2;
    const std::wstring* textLines[3] = {&m_lines.line1, &m_lines.line2, &m_lines.line3};
    double widestBefore = 0.0, widestAfter = 0.0;
    bool mtextMet = false;
    double mtextShift = 0.0;
    AcDbObjectId lines[kLinePlaces];

    const zarnTextList besch = m_part->keyedData().besch;
    // The list alternates handle and role, so a trailing handle without a role is left out. A
    // handle that cannot be resolved skips only its own pair.
    for (int i = 0; i + 1 < besch.length(); i += 2) {
        const std::wstring& handle = besch[i];
        const std::wstring& role = besch[i + 1];
        ads_name name;
        AcDbObjectId id;
        if (acdbHandEnt(handle.c_str(), name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        if (role == L"T1" || role == L"T2" || role == L"T3") {
            if (!isOfClass(id, AcDbText::desc())) continue;
            widestBefore = std::max(widestBefore, textBoxWidth(name));
            AcDbText* text = nullptr;
            if (acdbOpenObject(text, id, AcDb::kForWrite) == Acad::eOk) {
                text->setTextString(textLines[role[1] - L'1']->c_str());
                setBeschT(kLabelLine2, line2);
                text->setPosition(text->position());
                text->close();
            }
            // Measured after the close, so that acdbEntGet reads the finished text.
            widestAfter = std::max(widestAfter, textBoxWidth(name));
        } else if (isMTextRole(role)) {
            const std::wstring contents = mtextContents(role, m_lines);
            setBeschT(kLabelLine2, line2);
            if (!isOfClass(id, AcDbMText::desc())) continue;
            AcDbMText* mtext = nullptr;
            if (acdbOpenObject(mtext, id, AcDb::kForWrite) != Acad::eOk) continue;
            const double before = mtext->actualWidth();
            mtext->setContents(contents.c_str());
            mtext->setLocation(mtext->location());
            mtextShift = mtext->actualWidth() - before;
            mtextMet = true;
            mtext->close();
        } else {
            const int place = linePlaceOf(role);
            // Lines are only noted here, since their move depends on text widths that are known
            // after the loop. If two pairs name one place, the later one wins.
            if (place >= 0 && isOfClass(id, AcDbLine::desc())) lines[place] = id;
        }
    }
    const double shift = mtextMet ? mtextShift : widestBefore - widestAfter;

    // The lines' points.
    AcGePoint3d start[kLinePlaces], end[kLinePlaces];
    bool have[kLinePlaces] = {};
    // All points are read before any line is written, so the frame and the moves rest on the old
    // positions throughout.
    for (int place = 0; place < kLinePlaces; ++place) {
        if (lines[place].isNull()) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, lines[place], AcDb::kForRead) != Acad::eOk) continue;
        start[place] = line->startPoint();
        end[place] = line->endPoint();
        have[place] = true;
        line->close();
    }
    if (have[kLineB] && have[kLineA] && !grips.empty()) {
        AcGePoint3d a, b;
        computeRecessDistances(grips.data(), static_cast<int>(grips.size()), start[kLineB], end[kLineA], a, b);
    }

    // The moves run along the label's direction: the frame of the LB line
    // (from its end to its start) in the plane through the LC line's end.
    // Without both lines, or when they make no frame, the lines stay.
    clCoordFrame frame;
    frame.setIdentity();
    const bool canMove = have[kLineB] && have[kLineC] &&
                         frame.setFromThreePoints(end[kLineB], start[kLineB], end[kLineC]) == 1;
    // Shifts a point along the frame's x axis only, by way of local coordinates; its y and z in
    // the frame are kept. Without a frame, or when the conversion to it fails, the point comes
    // back unchanged.
    auto moved = [&](const AcGePoint3d& p) {
        if (!canMove) return p;
        AcGePoint3d local;
        if (frame.toLocal(p, local, 0) != 1) return p;
        local.x -= shift;
        AcGePoint3d world;
        frame.toWorld(local, world, 0);
        return world;
    };
    for (int place = 0; place < kLinePlaces; ++place) {
        if (!have[place] || place == kLineL) continue;
        AcGePoint3d s = start[place], e = end[place];
        // For these places only the end point is shifted while the start stays; for kLines510 the
        // whole line moves. The other places are written back with the points they had, and kLineL
        // is left out above.
        if (place == kLines27 || place == kLines38 || place == kLines611) e = moved(e);
        if (place == kLines510) {
            s = moved(s);
            e = moved(e);
        }
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, lines[place], AcDb::kForWrite) != Acad::eOk) continue;
        line->setStartPoint(s);
        line->setEndPoint(e);
        line->close();
    }
}

}  // namespace

// The selector decides which dimensions form the base and which one the height. "allasp1" with
// 1000, 300 and 200 mm gives 0.30 square metres and 0.06 cubic metres; the divisors 1e6 and 1e9
// convert from square and cubic millimetres.
void recessAreaAndVolume(const std::wstring& selector, double d7, double d8, double d9, std::wstring& area,
                         std::wstring& volume) {
    area.clear();
    volume.clear();
    double a = 0.0, v = 0.0;
    if (selector == L"allasp1" || selector == L"allasp3") {
        a = d8 * d7 / 1e6;
        v = d8 * d7 * d9 / 1e9;
    } else if (selector == L"allasp4") {
        a = d9 * d7 / 1e6;
        v = d8 * d7 * d9 / 1e9;
    } else if (selector == L"allasp2") {
        // A round base: d9 is the diameter, halved for the radius, and d8 the height. 200 and 300
        // mm give 0.0314 and 0.0094, shown as 0.03 and 0.01.
        a = kPi * (d9 / 2) * (d9 / 2) / 1e6;
        v = kPi * (d9 / 2) * (d9 / 2) * d8 / 1e9;
    } else if (selector == L"allasp5") {
        a = kPi * (d7 / 2) * (d7 / 2) / 1e6;
        v = kPi * (d7 / 2) * (d7 / 2) * d8 / 1e9;
    } else {
        return;
    }
    area = hostFormat(L"Area   = %8.2lf m\u00b2", a);
    volume = hostFormat(L"Volume = %8.2lf m\u00b3", v);
}

int computeRecessDistances(const AcGePoint3d* grips, int gripCount, const AcGePoint3d& first,
                           const AcGePoint3d& second, AcGePoint3d& a, AcGePoint3d& b) {
    if (grips == nullptr || gripCount < kNearestPairGrips) return 0;
    const AcGePoint3d given[2] = {first, second};
    double best = 0.0;
    int bestGiven = -1, bestGrip = -1;
    for (int g = 0; g < 2; ++g) {
        const AcGePoint3d p(given[g].x, given[g].y, 0.0);
        for (int k = 0; k < kNearestPairGrips; ++k) {
            const AcGePoint3d q(grips[k].x, grips[k].y, 0.0);
            const double d = p.distanceTo(q);
            // The first pair is taken without comparing, because best starts at 0 and no positive
            // distance would get below it.
            if (bestGiven < 0 || d <= best) {
                best = d;
                bestGiven = g;
                bestGrip = k;
            }
        }
    }
    a = given[bestGiven];
    b = grips[bestGrip];
    return 1;
}

void updateAnnotations(clZarnRootGraphic4* part, int mode) {
    if (part == nullptr) return;
    // Other modes leave before assertWriteEnabled, so the part is not even marked as changed.
    if (mode != kRecessUpdateGrip && mode != kRecessUpdateLabel && mode != kRecessUpdateTransform) return;
    part->assertWriteEnabled();
    clUnit* unit = getUnitInstance();
    refreshUnit(unit);
    // The code conversions use stands for the whole update, the label
    // composition included: the dimension texts are written with it, so the
    // label must read them back with it.
    RecessUpdate update(part, convertingUnitCode(unit->m_unitCode));
    update.prepare();
    if (mode == kRecessUpdateTransform) update.afterTransformation();
    else if (mode == kRecessUpdateGrip) update.afterGripStretch();
    else update.labelOnly();
    update.updateLinkedEntities();
}
