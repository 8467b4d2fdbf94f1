// The drawing variables: system variables whose values live in the working
// database. With no working database they cannot be read or set.
#include <functional>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ed/sysvar.h"

namespace {
// Asked again on each read or set, so a variable follows whichever database is working at that
// moment. The result may be null, and the callers test it first.
AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// The braces zero the whole resbuf, so its link pointer is null and the record stands alone.
resbuf shortValue(short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return rb;
}

// The string is copied because callers pass locals or temporaries that are gone once the getter
// returns.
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
    // A drawing without a file name reports the fixed name Drawing1.dwg and an empty prefix, so
    // DWGNAME is not empty in that case.
    if (full.empty()) {
        prefix.clear();
        name = L"Drawing1.dwg";
        return;
    }
    size_t cut = full.find_last_of(L"\\/");
    prefix = cut == std::wstring::npos ? L"" : full.substr(0, cut + 1);
    name = cut == std::wstring::npos ? full : full.substr(cut + 1);
}

// The name of the record an id names, "" when it cannot be opened.
template <class RECORD>
std::wstring recordName(AcDbObjectId id) {
    RECORD* rec = nullptr;
    std::wstring name;
    if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
        // The name is copied before the close, after which the record must no longer be used
        // through this pointer.
        name = rec->name();
        rec->close();
    }
    return name;
}

// The id starts null and is returned so for a null name or a table that cannot be opened. The
// result of getAt is not passed on, so callers judge by isNull().
template <class TABLE>
AcDbObjectId recordByName(AcDbObjectId tableId, const ACHAR* name) {
    AcDbObjectId id;
    TABLE* table = nullptr;
    if (!name || acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// A short variable read and set through the working database; the setter
// answers eOk or refuses the value.
void registerShort(const ACHAR* name, short def, std::function<short(AcDbDatabase*)> get,
                   std::function<Acad::ErrorStatus(AcDbDatabase*, short)> set) {
    // The default goes only into the registration call; the getter reads the database and does not
    // look at it.
    resbuf rb = shortValue(def);
    hostRegisterSysVar(
        name, RTSHORT, &rb,
        [get](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            *out = shortValue(get(db));
            return RTNORM;
        },
        [set](const resbuf* in) {
            AcDbDatabase* db = working();
            // The order of the && keeps the setter from being called with a null database. Any
            // status but eOk becomes RTERROR, so the caller learns that the value was refused but
            // not why.
            return db && set(db, in->resval.rint) == Acad::eOk ? RTNORM : RTERROR;
        });
}

// Works as registerShort does, with the value carried in rreal. No range is checked here; the
// setter's status decides.
void registerReal(const ACHAR* name, double def, std::function<double(AcDbDatabase*)> get,
                  std::function<Acad::ErrorStatus(AcDbDatabase*, double)> set) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = def;
    hostRegisterSysVar(
        name, RTREAL, &rb,
        [get](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            out->restype = RTREAL;
            out->resval.rreal = get(db);
            return RTNORM;
        },
        [set](const resbuf* in) {
            AcDbDatabase* db = working();
            return db && set(db, in->resval.rreal) == Acad::eOk ? RTNORM : RTERROR;
        });
}

// A variable that names the current record of a table (TEXTSTYLE, CLAYER).
template <class TABLE, class RECORD>
void registerCurrentRecord(const ACHAR* name, AcDbObjectId (AcDbDatabase::*tableId)() const,
                           AcDbObjectId (AcDbDatabase::*current)() const,
                           Acad::ErrorStatus (AcDbDatabase::*setCurrent)(AcDbObjectId)) {
    // The member pointers let one template serve several tables: they are applied to the working
    // database at call time, not bound to one database at registration.
    hostRegisterSysVar(
        name, RTSTR, nullptr,
        [current](resbuf* out) {
            AcDbDatabase* db = working();
            return db ? putText(out, recordName<RECORD>((db->*current)())) : RTERROR;
        },
        [tableId, setCurrent](const resbuf* in) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            // A name is turned into an id first, and only a non-null id reaches the setter.
            // Setting CLAYER to a layer the table lacks should therefore end in RTERROR with the
            // current layer unchanged.
            AcDbObjectId id = recordByName<TABLE>((db->*tableId)(), in->resval.rstring);
            return !id.isNull() && (db->*setCurrent)(id) == Acad::eOk ? RTNORM : RTERROR;
        });
}

// DWGNAME and DWGPREFIX: the two halves of the drawing's file name, read only.
void registerFilenamePart(const ACHAR* name, bool wantPrefix) {
    hostRegisterSysVar(
        name, RTSTR, nullptr,
        [wantPrefix](resbuf* out) {
            AcDbDatabase* db = working();
            if (!db) return RTERROR;
            std::wstring prefix, file;
            splitFilename(db, prefix, file);
            return putText(out, wantPrefix ? prefix : file);
        },
        nullptr, true);
}

void registerDrawingVariables() {
    registerShort(
        L"INSUNITS", AcDb::kUnitsMillimeters, [](AcDbDatabase* db) { return static_cast<short>(db->insunits()); },
        [](AcDbDatabase* db, short v) {
            // The value is checked as a plain short before the cast, so only accepted numbers
            // become a UnitsValue.
            return hostIsUnitsValue(v) ? db->setInsunits(static_cast<AcDb::UnitsValue>(v)) : Acad::eInvalidInput;
        });
    registerShort(
        L"LUNITS", 2, [](AcDbDatabase* db) { return static_cast<short>(db->lunits()); },
        [](AcDbDatabase* db, short v) { return db->setLunits(v); });
    registerShort(
        L"SORTENTS", 127, [](AcDbDatabase* db) { return static_cast<short>(db->sortEnts()); },
        [](AcDbDatabase* db, short v) {
            // The check must come before the cast to UInt8: 256 would otherwise wrap to 0 and be
            // taken as a valid value.
            if (v < 0 || v > 127) return Acad::eInvalidInput;
            db->setSortEnts(static_cast<Adesk::UInt8>(v));
            return Acad::eOk;
        });
    registerReal(
        L"TEXTSIZE", 2.5, [](AcDbDatabase* db) { return db->textsize(); },
        [](AcDbDatabase* db, double v) { return db->setTextsize(v); });
    registerReal(
        L"LTSCALE", 1.0, [](AcDbDatabase* db) { return db->ltscale(); },
        [](AcDbDatabase* db, double v) { return db->setLtscale(v); });
    registerCurrentRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(
        L"TEXTSTYLE", &AcDbDatabase::textStyleTableId, &AcDbDatabase::textstyle, &AcDbDatabase::setTextstyle);
    registerCurrentRecord<AcDbLayerTable, AcDbLayerTableRecord>(
        L"CLAYER", &AcDbDatabase::layerTableId, &AcDbDatabase::clayer, &AcDbDatabase::setClayer);
    registerFilenamePart(L"DWGNAME", false);
    registerFilenamePart(L"DWGPREFIX", true);
}

// The constructor of the static object does the registration while the module loads.
// hostRegisterSysVar must therefore work during static initialization; the lambdas touch a
// database only when they are called later.
struct RegisterDrawingVariables {
    RegisterDrawingVariables() { registerDrawingVariables(); }
} g_registerDrawingVariables;
}  // namespace
