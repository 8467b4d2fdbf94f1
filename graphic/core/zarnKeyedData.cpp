/*
 * Keeps a part's data in memory as lists of points, texts and numbers, and answers reads, inserts,
 * replacements and deletions by application name, key and index. Each of these four first checks
 * the application, then treats kMrv apart, then picks the list through pointList or textList. Item
 * indexes count from 1. Points and texts are read through module-wide buffers shared by all
 * instances, so a caller must copy a result before its next read.
 */
#include "graphic/core/zarnKeyedData.h"

#include <cstring>
#include <memory>
#include <cwchar>

namespace {

// Module-wide results: callers read them through the pointers they receive,
// so each stays put until the next result of its kind replaces it.
// The text goes with the module when it is unloaded.
double g_resultPoint[3] = {0.0, 0.0, 0.0};
std::unique_ptr<ACHAR[]> g_resultText;

// The result is a copy because callers get a non-const pointer to it: writing through that pointer
// leaves the stored text alone. The + 1 carries the terminating null.
const ACHAR* newResultText(const std::wstring& text) {
    g_resultText.reset(new ACHAR[text.size() + 1]);
    std::wmemcpy(g_resultText.get(), text.c_str(), text.size() + 1);
    return g_resultText.get();
}

bool sameText(const ACHAR* a, const ACHAR* b) { return a && b && std::wcscmp(a, b) == 0; }

}  // namespace

const double* zarnKeyedResultPoint() { return g_resultPoint; }
const ACHAR* zarnKeyedResultText() { return g_resultText.get(); }

zarnKeyedData::zarnKeyedData() = default;

zarnKeyedData::~zarnKeyedData() { clearLists(); }

bool zarnKeyedData::isOwnApp(const ACHAR* app) const { return sameText(app, appName.c_str()); }

// A null or unlisted key gives null, which is how callers tell a point key from a text key; the
// comparison is case-sensitive.
zarnPointList* zarnKeyedData::pointList(const ACHAR* key) {
    if (sameText(key, zarnKeys::kGeo)) return &geo;
    if (sameText(key, zarnKeys::kGrip)) return &grip;
    if (sameText(key, zarnKeys::kMyPoints)) return &myPoints;
    if (sameText(key, zarnKeys::kProf)) return &prof;
    if (sameText(key, zarnKeys::kBeschP)) return &beschP;
    if (sameText(key, zarnKeys::kInsertPoints)) return &insertPoints;
    return nullptr;
}

zarnTextList* zarnKeyedData::textList(const ACHAR* key) {
    if (sameText(key, zarnKeys::kInfos)) return &infos;
    if (sameText(key, zarnKeys::kBesch)) return &besch;
    if (sameText(key, zarnKeys::kBeschT)) return &beschT;
    if (sameText(key, zarnKeys::kInfoVals1)) return &infoVals1;
    return nullptr;
}

// The array holds bare pointers, so the numbers must be deleted here before it is emptied.
void zarnKeyedData::clearParams() {
    for (double* p : m_params) delete p;
    m_params.removeAll();
}

// The type code and the application name stay as they are; only the parameters and the lists go.
void zarnKeyedData::clearLists() {
    clearParams();
    infos.removeAll();
    besch.removeAll();
    beschT.removeAll();
    infoVals1.removeAll();
    geo.removeAll();
    grip.removeAll();
    prof.removeAll();
    beschP.removeAll();
    myPoints.removeAll();
    insertPoints.removeAll();
}

double zarnKeyedData::getParam(int i) const {
    return (i >= 0 && i < m_params.length()) ? *m_params[i] : 0.0;
}

void zarnKeyedData::setParam(int i, double value) {
    if (i >= 0 && i < m_params.length()) *m_params[i] = value;
}

// Each number has its own allocation, so a pointer handed out by getDataItem stays valid when the
// array grows or shifts, until clearParams deletes the number.
void zarnKeyedData::addParam(double value) { m_params.append(new double(value)); }

const std::wstring* zarnKeyedData::stringParam(int i) const {
    return (i >= 0 && i < infos.length()) ? &infos[i] : nullptr;
}

void zarnKeyedData::setStringParam(int i, const ACHAR* text) {
    if (i >= 0 && i < infos.length()) infos[i] = text ? text : L"";
}

int zarnKeyedData::getDataItem(const ACHAR* app, const ACHAR* key, int index, short* code,
                               double** value, ACHAR** text) {
    if (!isOwnApp(app)) return RTERROR;
    // The probe: does the part carry keyed data of this application at all.
    if (index == -1) return RTNORM;
    if (sameText(key, zarnKeys::kMrv)) {
        if (index == 1) {
            const ACHAR* t = newResultText(typeCode);
            if (code) *code = zarnKeyCodes::kText;
            if (text) *text = const_cast<ACHAR*>(t);
            return RTNORM;
        }
        // Parameters start at index 2, which is m_params[0]. Unlike a point, the answer points at
        // the live number, so a write through it changes the part.
        if (index >= 2 && index - 2 < m_params.length()) {
            if (value) *value = m_params[index - 2];
            if (code) *code = zarnKeyCodes::kReal;
            return RTNORM;
        }
        return RTERROR;
    }
    if (zarnPointList* points = pointList(key)) {
        if (index < 1 || index > points->length()) return RTERROR;
        const AcGePoint3d& p = (*points)[index - 1];
        g_resultPoint[0] = p.x;
        g_resultPoint[1] = p.y;
        g_resultPoint[2] = p.z;
        if (value) *value = g_resultPoint;
        if (code) *code = zarnKeyCodes::kPoint;
        return RTNORM;
    }
    if (zarnTextList* texts = textList(key)) {
        if (index < 1 || index > texts->length()) return RTERROR;
        const ACHAR* t = newResultText((*texts)[index - 1]);
        if (text) *text = const_cast<ACHAR*>(t);
        if (code) *code = zarnKeyCodes::kText;
        return RTNORM;
    }
    return RTERROR;
}

int zarnKeyedData::insertDataItem(const ACHAR* app, const ACHAR* key, int index, short code,
                                  const double* values, const ACHAR* text) {
    if (!isOwnApp(app)) return RTERROR;
    if (sameText(key, zarnKeys::kMrv)) {
        // Index 0 means append and is resolved by the code: a real with three parameters present
        // gets index 5, which the insert below turns into position 3, the end. Any other code
        // leaves 0, which both checks below refuse.
        if (index == 0) {
            if (code == zarnKeyCodes::kText) index = 1;
            else if (code == zarnKeyCodes::kReal) index = m_params.length() + 2;
        }
        if (index == 1 && code == zarnKeyCodes::kText) {
            // The type code is replaced, yet the answer is RTERROR: callers
            // have always seen it so and test for it.
            if (text) typeCode = text;
            return RTERROR;
        }
        // One past the last parameter is allowed as the append position; a smaller index shifts
        // the later parameters up.
        if (index >= 2 && index <= m_params.length() + 2 && code == zarnKeyCodes::kReal && values) {
            m_params.insertAt(index - 2, new double(values[0]));
            return RTNORM;
        }
        return RTERROR;
    }
    if (zarnPointList* points = pointList(key)) {
        if (index == 0) index = points->length() + 1;
        // The check runs after 0 has become length + 1, so appending to an empty list gives index
        // 1 and position 0.
        if (index < 1 || index > points->length() + 1 || code != zarnKeyCodes::kPoint || !values)
            return RTERROR;
        points->insertAt(index - 1, AcGePoint3d(values[0], values[1], values[2]));
        return RTNORM;
    }
    if (zarnTextList* texts = textList(key)) {
        if (index == 0) index = texts->length() + 1;
        if (index < 1 || index > texts->length() + 1 || code != zarnKeyCodes::kText || !text)
            return RTERROR;
        texts->insertAt(index - 1, std::wstring(text));
        return RTNORM;
    }
    return RTERROR;
}

// Replaces in place and never changes a count: index 0 is no append here and is refused, as is an
// index past the end.
int zarnKeyedData::subEed(const ACHAR* app, const ACHAR* key, int index, short code, double value,
                          const ACHAR* text) {
    if (!isOwnApp(app)) return RTERROR;
    if (sameText(key, zarnKeys::kMrv)) {
        if (index == 1) {
            if (!text) return RTERROR;
            typeCode = text;
            return RTNORM;
        }
        if (index >= 2 && code == zarnKeyCodes::kReal && index - 2 < m_params.length()) {
            *m_params[index - 2] = value;
            return RTNORM;
        }
        return RTERROR;
    }
    // Only the text keys take replacements; points are rewritten by their owners.
    if (zarnTextList* texts = textList(key)) {
        if (index < 1 || index > texts->length() || code != zarnKeyCodes::kText || !text)
            return RTERROR;
        (*texts)[index - 1] = text;
        return RTNORM;
    }
    return RTERROR;
}

// Empties the key's list and leaves the key usable. For kMrv only the parameters go and the type
// code stays; an unknown key changes nothing and still answers RTNORM.
int zarnKeyedData::deleteKey(const ACHAR* app, const ACHAR* key) {
    if (!isOwnApp(app)) return RTERROR;
    if (sameText(key, zarnKeys::kMrv)) {
        clearParams();
        return RTNORM;
    }
    if (zarnPointList* points = pointList(key)) points->removeAll();
    else if (zarnTextList* texts = textList(key)) texts->removeAll();
    return RTNORM;
}
