// The drawing variables: system variables whose values live in the working
// database. With no working database they cannot be read or set.
#include <string>

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ed/sysvar.h"

namespace {
AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

resbuf shortValue(short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return rb;
}

int putText(resbuf* out, const std::wstring& text) {
    out->restype = RTSTR;
    out->resval.rstring = acutNewString(text.c_str());
    return RTNORM;
}

// The drawing's file name split at its last folder separator (either slash).
void splitFilename(AcDbDatabase* db, std::wstring& prefix, std::wstring& name) {
    const ACHAR* file = nullptr;
    db->getFilename(file);
    std::wstring full = file ? file : L"";
    if (full.empty()) {
        prefix.clear();
        name = L"Drawing1.dwg";
        return;
    }
    size_t cut = full.find_last_of(L"\\/");
    prefix = cut == std::wstring::npos ? L"" : full.substr(0, cut + 1);
    name = cut == std::wstring::npos ? full : full.substr(cut + 1);
}

std::wstring styleName(AcDbDatabase* db) {
    AcDbTextStyleTableRecord* rec = nullptr;
    std::wstring name;
    if (acdbOpenObject(rec, db->textstyle(), AcDb::kForRead) == Acad::eOk) {
        name = rec->name();
        rec->close();
    }
    return name;
}

template <class TABLE>
AcDbObjectId recordByName(AcDbObjectId tableId, const ACHAR* name) {
    AcDbObjectId id;
    TABLE* table = nullptr;
    if (!name || acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

void registerDrawingVariables() {
    resbuf def = shortValue(AcDb::kUnitsMillimeters);
    hostRegisterSysVar(
        L"INSUNITS", RTSHORT, &def,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            *out = shortValue(static_cast<short>(db->insunits()));
            return RTNORM;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            return db && db->setInsunits(static_cast<AcDb::UnitsValue>(in->resval.rint)) == Acad::eOk ? RTNORM : RTERROR;
        });
    def = shortValue(2);
    hostRegisterSysVar(
        L"LUNITS", RTSHORT, &def,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            *out = shortValue(db->lunits());
            return RTNORM;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            return db && db->setLunits(in->resval.rint) == Acad::eOk ? RTNORM : RTERROR;
        });
    def = shortValue(127);
    hostRegisterSysVar(
        L"SORTENTS", RTSHORT, &def,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            *out = shortValue(db->sortEnts());
            return RTNORM;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            if (!db || in->resval.rint < 0 || in->resval.rint > 127) return RTERROR;
            db->setSortEnts(static_cast<Adesk::UInt8>(in->resval.rint));
            return RTNORM;
        });
    resbuf real{};
    real.restype = RTREAL;
    real.resval.rreal = 2.5;
    hostRegisterSysVar(
        L"TEXTSIZE", RTREAL, &real,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            out->restype = RTREAL;
            out->resval.rreal = db->textsize();
            return RTNORM;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            return db && db->setTextsize(in->resval.rreal) == Acad::eOk ? RTNORM : RTERROR;
        });
    real.resval.rreal = 1.0;
    hostRegisterSysVar(
        L"LTSCALE", RTREAL, &real,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            out->restype = RTREAL;
            out->resval.rreal = db->ltscale();
            return RTNORM;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            return db && db->setLtscale(in->resval.rreal) == Acad::eOk ? RTNORM : RTERROR;
        });
    hostRegisterSysVar(
        L"TEXTSTYLE", RTSTR, nullptr,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            return db ? putText(out, styleName(db)) : RTERROR;
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            AcDbObjectId id = recordByName<AcDbTextStyleTable>(db->textStyleTableId(), in->resval.rstring);
            return !id.isNull() && db->setTextstyle(id) == Acad::eOk ? RTNORM : RTERROR;
        });
    hostRegisterSysVar(
        L"CLAYER", RTSTR, nullptr,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            AcDbLayerTableRecord* rec = nullptr;
            std::wstring name;
            if (acdbOpenObject(rec, db->clayer(), AcDb::kForRead) == Acad::eOk) {
                name = rec->name();
                rec->close();
            }
            return putText(out, name);
        },
        [](const resbuf* in) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            AcDbObjectId id = recordByName<AcDbLayerTable>(db->layerTableId(), in->resval.rstring);
            return !id.isNull() && db->setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
        });
    hostRegisterSysVar(
        L"DWGNAME", RTSTR, nullptr,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            std::wstring prefix, name;
            splitFilename(db, prefix, name);
            return putText(out, name);
        },
        nullptr, true);
    hostRegisterSysVar(
        L"DWGPREFIX", RTSTR, nullptr,
        [](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            std::wstring prefix, name;
            splitFilename(db, prefix, name);
            return putText(out, prefix);
        },
        nullptr, true);
}

struct RegisterDrawingVariables {
    RegisterDrawingVariables() { registerDrawingVariables(); }
} g_registerDrawingVariables;
}  // namespace
