// The keyed entity data of a part: named lists of points, numbers and texts
// under one application name, addressed by key and a 1-based item number.
// The part entity holds one of these and guards access to it; the store
// itself knows nothing of the database.
#pragma once
#include <array>
#include <string>
#include "ge/gepnt3d.h"
#include "ut/acarray.h"
#include "ut/resbuf.h"

// Group codes that the items of a key carry.
namespace zarnKeyCodes {
constexpr short kText = 1000;
constexpr short kReal = 1040;
constexpr short kPoint = 1011;
}  // namespace zarnKeyCodes

// The application name of every part's keyed data.
constexpr const ACHAR* kZarnKeyedApp = L"QBX_TMP";

// The keys, spelled exactly as stored (compared case-sensitively).
namespace zarnKeys {
constexpr const ACHAR* kMrv = L"mrv";
constexpr const ACHAR* kGeo = L"geo";
constexpr const ACHAR* kInfos = L"Infos";
constexpr const ACHAR* kBesch = L"Besch";
constexpr const ACHAR* kGrip = L"grip";
constexpr const ACHAR* kMyPoints = L"MyPoints";
constexpr const ACHAR* kProf = L"prof";
constexpr const ACHAR* kBeschP = L"BeschP";
constexpr const ACHAR* kBeschT = L"BeschT";
constexpr const ACHAR* kInsertPoints = L"InsertPoints";
constexpr const ACHAR* kInfoVals1 = L"InfoVals1";
}  // namespace zarnKeys

typedef AcArray<AcGePoint3d> zarnPointList;
typedef AcArray<std::wstring> zarnTextList;

class zarnKeyedData {
public:
    zarnKeyedData();
    ~zarnKeyedData();
    zarnKeyedData(const zarnKeyedData&) = delete;
    zarnKeyedData& operator=(const zarnKeyedData&) = delete;

    // Reads one item. Index -1 only tests the application name. A point
    // answers the address of the module's result point, a parameter the
    // address of the part's own double, a text the address of the module's
    // result text (valid until the next text result). Out-parameters are
    // written only for RTNORM; null out-parameters are left alone.
    int getDataItem(const ACHAR* app, const ACHAR* key, int index, short* code, double** value,
                    ACHAR** text);
    // Inserts one item in front of item index (0 appends).
    int insertDataItem(const ACHAR* app, const ACHAR* key, int index, short code,
                       const double* values, const ACHAR* text);
    // Replaces one item.
    int subEed(const ACHAR* app, const ACHAR* key, int index, short code, double value,
               const ACHAR* text);
    // Empties a key ("mrv": the parameters; the type code stays).
    int deleteKey(const ACHAR* app, const ACHAR* key);

    // Every list emptied, every parameter freed (the record readers start so).
    void clearLists();

    // Numeric parameters by 0-based index.
    int paramCount() const { return m_params.length(); }
    double getParam(int i) const;
    void setParam(int i, double value);
    void addParam(double value);
    void clearParams();
    AcArray<double*>& paramArray() { return m_params; }
    const AcArray<double*>& paramArray() const { return m_params; }

    // Text parameters ("Infos") by 0-based index.
    const std::wstring* stringParam(int i) const;
    void setStringParam(int i, const ACHAR* text);

    std::wstring typeCode = L"XXX";
    std::wstring appName = kZarnKeyedApp;

    zarnPointList geo;           // "geo": the custom transform points
    zarnPointList grip;          // "grip"
    zarnPointList prof;          // "prof"
    zarnPointList myPoints;      // "MyPoints"
    zarnPointList beschP;        // "BeschP"
    zarnPointList insertPoints;  // "InsertPoints"
    zarnTextList infos;          // "Infos": the text parameters
    zarnTextList besch;          // "Besch": handle and role pairs of linked entities
    zarnTextList beschT;         // "BeschT"
    zarnTextList infoVals1;      // "InfoVals1"

    // Every point list: geo, grip, prof, MyPoints, BeschP, InsertPoints.
    std::array<zarnPointList*, 6> pointLists() {
        return {&geo, &grip, &prof, &myPoints, &beschP, &insertPoints};
    }

    // The point list or text list of a key, null for other keys.
    zarnPointList* pointList(const ACHAR* key);
    zarnTextList* textList(const ACHAR* key);

private:
    bool isOwnApp(const ACHAR* app) const;
    AcArray<double*> m_params;  // "mrv" items 2, 3, ...; each double owned here
};

// The module's keyed result point and text (the last answers of getDataItem).
const double* zarnKeyedResultPoint();
const ACHAR* zarnKeyedResultText();
