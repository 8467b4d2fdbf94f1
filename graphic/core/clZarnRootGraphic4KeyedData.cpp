// clZarnRootGraphic4: the keyed interface over the part's lists, and the
// writing of those lists as extended data onto another entity (the mesh a
// part with a pending PFACE list becomes).
#include <algorithm>
#include <string>
#include <vector>

#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnEedWriter.h"
#include "ut/acutprint.h"

// Read access is enough here, while the calls below that can change the lists assert write access
// before they reach m_data.
int clZarnRootGraphic4::getDataItem(const ACHAR* app, const ACHAR* key, int index, short* code,
                                    double** value, void* /*unused*/, ACHAR** text) {
    assertReadEnabled();
    return m_data.getDataItem(app, key, index, code, value, text);
}

// This overload and the next do the same work and differ only in the type of the unused argument:
// nullptr selects this one, a plain int such as 0 the next.
int clZarnRootGraphic4::SubEed(const ACHAR* app, const ACHAR* key, int index, short code,
                               double value, void* /*unused*/, const ACHAR* text) {
    assertWriteEnabled();
    return m_data.subEed(app, key, index, code, value, text);
}

int clZarnRootGraphic4::SubEed(const ACHAR* app, const ACHAR* key, int index, short code,
                               double value, int /*unused*/, const ACHAR* text) {
    assertWriteEnabled();
    return m_data.subEed(app, key, index, code, value, text);
}

int clZarnRootGraphic4::deleteKey(const ACHAR* app, const ACHAR* key) {
    assertWriteEnabled();
    return m_data.deleteKey(app, key);
}

// The values come as a pointer here, not as one double as in SubEed, and are handed to m_data
// without being read.
int clZarnRootGraphic4::insertDataItem(const ACHAR* app, const ACHAR* key, int index, short code,
                                       const double* values, short /*unused*/, const ACHAR* text) {
    assertWriteEnabled();
    return m_data.insertDataItem(app, key, index, code, values, text);
}

namespace {

// One key's items as madeed takes them: texts with their group codes.
class EedItems {
public:
    // At most this many items per key, each text at most this long.
    static constexpr size_t kMaxItems = 128;
    static constexpr size_t kMaxText = 2023;

    void addText(const std::wstring& text) { add(zarnKeyCodes::kText, text); }
    // Reals travel as text, and %lf prints six decimals: 0.12345678 is stored as 0.123457, so
    // finer digits are lost to whoever reads the data back.
    void addReal(double v) { add(zarnKeyCodes::kReal, hostFormat(L"%lf", v)); }
    void addPoint(const AcGePoint3d& p) {
        add(zarnKeyCodes::kPoint, hostFormat(L"%lf %lf %lf", p.x, p.y, p.z));
    }
    void addPoints(const zarnPointList& points) {
        for (const AcGePoint3d& p : points) addPoint(p);
    }
    void addTexts(const zarnTextList& texts) {
        for (const std::wstring& t : texts) addText(t);
    }

    // The text pointers are gathered only now, after the last add, because growing m_texts can
    // move its strings and leave earlier pointers dangling. Codes and pointers run in parallel,
    // one pair per item, and the item count is taken from the codes.
    void write(const ads_name entity, const ACHAR* app, const ACHAR* key, int startIndex) {
        std::vector<const ACHAR*> ptrs;
        for (const std::wstring& t : m_texts) ptrs.push_back(t.c_str());
        madeed(entity, app, key, startIndex, m_codes.data(), ptrs.data(),
               static_cast<int>(m_codes.size()));
    }

private:
    // Once 128 items are held, further ones are dropped without a message, and a text over the
    // limit loses its tail. Both vectors grow together, so code i always belongs to text i.
    void add(short code, const std::wstring& text) {
        if (m_codes.size() >= kMaxItems) return;
        m_codes.push_back(code);
        m_texts.push_back(text.substr(0, kMaxText));
    }
    std::vector<short> m_codes;
    std::vector<std::wstring> m_texts;
};

// A key whose items are one list.
void writePoints(const ads_name entity, const ACHAR* app, const ACHAR* key, const zarnPointList& points) {
    EedItems items;
    items.addPoints(points);
    items.write(entity, app, key, 1);
}

void writeTexts(const ads_name entity, const ACHAR* app, const ACHAR* key, const zarnTextList& texts) {
    EedItems items;
    items.addTexts(texts);
    items.write(entity, app, key, 1);
}

// An insertion frame (origin, point on the x axis, point in the plane),
// written over the insertion points from startIndex on.
void writeFrame(const ads_name entity, const ACHAR* app, int startIndex, const AcGePoint3d& origin,
                const AcGePoint3d& xAxisPoint, const AcGePoint3d& planePoint) {
    EedItems items;
    items.addPoint(origin);
    items.addPoint(xAxisPoint);
    items.addPoint(planePoint);
    items.write(entity, app, zarnKeys::kInsertPoints, startIndex);
}

}  // namespace

// Copies the part's lists onto the entity key by key; the part's own data is only read. The app
// pointer refers to the string inside m_data, so appName must not change before the last write. A
// null entity leaves everything unwritten.
void clZarnRootGraphic4::add_eeds(const ads_name entity) {
    assertWriteEnabled();
    if (entity == nullptr) return;
    const ACHAR* app = m_data.appName.c_str();
    writePoints(entity, app, zarnKeys::kGeo, m_data.geo);
    {
        // The type code takes the first place and the parameters follow in order: with three
        // parameters the key gets four items, parameter 0 being the second. The type code also
        // counts towards the limit, leaving room for 127 parameters.
        EedItems items;
        items.addText(m_data.typeCode);
        for (int i = 0; i < m_data.paramCount(); ++i) items.addReal(m_data.getParam(i));
        items.write(entity, app, zarnKeys::kMrv, 1);
    }
    writeTexts(entity, app, zarnKeys::kInfos, m_data.infos);
    writePoints(entity, app, zarnKeys::kMyPoints, m_data.myPoints);
    {
        // This write must come before the two writeFrame calls, which go to the same key and are
        // laid over its items. Both lists share one limit: with 50 entries in myPoints and 100 in
        // insertPoints, only the first 78 of the latter are kept.
        EedItems items;
        items.addPoints(m_data.myPoints);
        items.addPoints(m_data.insertPoints);
        items.write(entity, app, zarnKeys::kInsertPoints, 1);
    }
    writeFrame(entity, app, 1, m_origin, m_xAxisPoint, m_planePoint);
    writeFrame(entity, app, 2, m_secondOrigin, m_secondXAxisPoint, m_secondPlanePoint);
    writeTexts(entity, app, zarnKeys::kBesch, m_data.besch);
    writePoints(entity, app, zarnKeys::kGrip, m_data.grip);
    writePoints(entity, app, zarnKeys::kBeschP, m_data.beschP);
    writeTexts(entity, app, zarnKeys::kBeschT, m_data.beschT);
    writeTexts(entity, app, zarnKeys::kInfoVals1, m_data.infoVals1);
}
