// clZarnRootGraphic4: the keyed interface over the part's lists, and the
// writing of those lists as extended data onto another entity (the mesh a
// part with a pending PFACE list becomes).
#include <algorithm>
#include <string>
#include <vector>

#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnEedWriter.h"
#include "ut/acutprint.h"

int clZarnRootGraphic4::getDataItem(const ACHAR* app, const ACHAR* key, int index, short* code,
                                    double** value, void* /*unused*/, ACHAR** text) {
    assertReadEnabled();
    return m_data.getDataItem(app, key, index, code, value, text);
}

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

    void write(const ads_name entity, const ACHAR* app, const ACHAR* key, int startIndex) {
        std::vector<const ACHAR*> ptrs;
        for (const std::wstring& t : m_texts) ptrs.push_back(t.c_str());
        madeed(entity, app, key, startIndex, m_codes.data(), ptrs.data(),
               static_cast<int>(m_codes.size()));
    }

private:
    void add(short code, const std::wstring& text) {
        if (m_codes.size() >= kMaxItems) return;
        m_codes.push_back(code);
        m_texts.push_back(text.substr(0, kMaxText));
    }
    std::vector<short> m_codes;
    std::vector<std::wstring> m_texts;
};

}  // namespace

void clZarnRootGraphic4::add_eeds(const ads_name entity) {
    assertWriteEnabled();
    if (entity == nullptr) return;
    const ACHAR* app = m_data.appName.c_str();
    {
        EedItems items;
        items.addPoints(m_data.geo);
        items.write(entity, app, zarnKeys::kGeo, 1);
    }
    {
        EedItems items;
        items.addText(m_data.typeCode);
        for (int i = 0; i < m_data.paramCount(); ++i) items.addReal(m_data.getParam(i));
        items.write(entity, app, zarnKeys::kMrv, 1);
    }
    {
        EedItems items;
        items.addTexts(m_data.infos);
        items.write(entity, app, zarnKeys::kInfos, 1);
    }
    {
        EedItems items;
        items.addPoints(m_data.myPoints);
        items.write(entity, app, zarnKeys::kMyPoints, 1);
    }
    {
        EedItems items;
        items.addPoints(m_data.myPoints);
        items.addPoints(m_data.insertPoints);
        items.write(entity, app, zarnKeys::kInsertPoints, 1);
    }
    {
        EedItems items;
        items.addPoint(m_origin);
        items.addPoint(m_xAxisPoint);
        items.addPoint(m_planePoint);
        items.write(entity, app, zarnKeys::kInsertPoints, 1);
    }
    {
        EedItems items;
        items.addPoint(m_secondOrigin);
        items.addPoint(m_secondXAxisPoint);
        items.addPoint(m_secondPlanePoint);
        items.write(entity, app, zarnKeys::kInsertPoints, 2);
    }
    {
        EedItems items;
        items.addTexts(m_data.besch);
        items.write(entity, app, zarnKeys::kBesch, 1);
    }
    {
        EedItems items;
        items.addPoints(m_data.grip);
        items.write(entity, app, zarnKeys::kGrip, 1);
    }
    {
        EedItems items;
        items.addPoints(m_data.beschP);
        items.write(entity, app, zarnKeys::kBeschP, 1);
    }
    {
        EedItems items;
        items.addTexts(m_data.beschT);
        items.write(entity, app, zarnKeys::kBeschT, 1);
    }
    {
        EedItems items;
        items.addTexts(m_data.infoVals1);
        items.write(entity, app, zarnKeys::kInfoVals1, 1);
    }
}
