// The system-variable table with the variables the suite reads and sets.
#include "ed/sysvar.h"

#include <climits>
#include <cwctype>
#include <map>
#include <string>

#include "ed/edreactor.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"

namespace {

// One typed value: type tells which field counts. integer serves both RTSHORT and RTLONG and is
// wider than either, so a range check can come before narrowing.
struct Value {
    int type = RTSHORT;
    long long integer = 0;
    double real = 0.0;
    double point[3] = {0, 0, 0};
    std::wstring text;
};

struct SysVar {
    std::wstring name;  // as first registered, for messages
    Value defaultValue, value;
    HostSysVarGetter getter;
    HostSysVarSetter setter;
    bool readOnly = false;
};

std::wstring key(const ACHAR* name) {
    std::wstring k = name ? name : L"";
    for (auto& c : k) c = static_cast<wchar_t>(std::towupper(c));
    return k;
}

// Declared ahead because the calls form a ring: table() fills itself through fillDefaults, which
// calls put, which calls table().
std::map<std::wstring, SysVar>& table();

// A text is copied with acutNewString, so whoever receives rb must free it. rbnext is left alone.
void toResbuf(const Value& v, resbuf* rb) {
    rb->restype = static_cast<short>(v.type);
    switch (v.type) {
    case RTSHORT: rb->resval.rint = static_cast<short>(v.integer); break;
    case RTLONG: rb->resval.rlong = static_cast<Adesk::Int32>(v.integer); break;
    case RTREAL: rb->resval.rreal = v.real; break;
    case RTPOINT: case RT3DPOINT:
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = v.point[i];
        break;
    case RTSTR: rb->resval.rstring = acutNewString(v.text.c_str()); break;
    default: break;
    }
}

// Converts what a caller passes to the variable's own type; false when the
// value does not fit.
bool convert(int type, const resbuf* in, Value& out) {
    out = Value();
    out.type = type;
    switch (type) {
    case RTSHORT: case RTLONG: {
        long long n;
        if (in->restype == RTSHORT) n = in->resval.rint;
        else if (in->restype == RTLONG) n = in->resval.rlong;
        else return false;
        // An RTLONG of 40000 is refused for an RTSHORT variable, while -32768 still fits.
        if (type == RTSHORT && (n < SHRT_MIN || n > SHRT_MAX)) return false;
        out.integer = n;
        return true;
    }
    case RTREAL:
        if (in->restype == RTREAL) out.real = in->resval.rreal;
        else if (in->restype == RTSHORT) out.real = in->resval.rint;
        else if (in->restype == RTLONG) out.real = in->resval.rlong;
        else return false;
        return true;
    case RTPOINT: case RT3DPOINT:
        if (in->restype != RTPOINT && in->restype != RT3DPOINT) return false;
        for (int i = 0; i < 3; ++i) out.point[i] = in->resval.rpoint[i];
        // z is zeroed when either side is 2D, so a 3D variable given the RTPOINT (3, 4) stores (3,
        // 4, 0) whatever the third slot held.
        if (type == RTPOINT || in->restype == RTPOINT) out.point[2] = 0.0;
        return true;
    case RTSTR:
        if (in->restype != RTSTR || !in->resval.rstring) return false;
        out.text = in->resval.rstring;
        return true;
    default: return false;
    }
}

// Creates the entry or overwrites an existing one, getter and setter included. Names differing
// only in case share one entry, and the first spelling is kept for messages.
void put(const ACHAR* name, const Value& def, HostSysVarGetter getter, HostSysVarSetter setter, bool readOnly) {
    SysVar& v = table()[key(name)];
    if (v.name.empty()) v.name = name;
    v.defaultValue = def;
    // Registering again also drops the current value, not just the default.
    v.value = def;
    v.getter = std::move(getter);
    v.setter = std::move(setter);
    v.readOnly = readOnly;
}

Value shortValue(short n) { Value v; v.type = RTSHORT; v.integer = n; return v; }
Value realValue(double d) { Value v; v.type = RTREAL; v.real = d; return v; }
Value textValue(const ACHAR* t) { Value v; v.type = RTSTR; v.text = t ? t : L""; return v; }
Value pointValue(int type, double x, double y, double z) {
    Value v;
    v.type = type;
    v.point[0] = x; v.point[1] = y; v.point[2] = type == RTPOINT ? 0.0 : z;
    return v;
}

// The host's own variables with the defaults of a metric installation. The
// drawing and view variables are registered again by the database and view
// families, bound to the working drawing and the current view.
void fillDefaults(std::map<std::wstring, SysVar>&) {
    put(L"lunits", shortValue(2), nullptr, nullptr, false);         // decimal
    put(L"insunits", shortValue(4), nullptr, nullptr, false);       // millimetres
    put(L"luprec", shortValue(4), nullptr, nullptr, false);
    put(L"aunits", shortValue(0), nullptr, nullptr, false);
    put(L"cvport", shortValue(2), nullptr, nullptr, false);
    put(L"SORTENTS", shortValue(127), nullptr, nullptr, false);
    put(L"UCSICON", shortValue(3), nullptr, nullptr, false);
    put(L"cmdecho", shortValue(1), nullptr, nullptr, false);
    put(L"FILEDIA", shortValue(0), nullptr, nullptr, false);        // no file dialogs in a headless host
    put(L"TILEMODE", shortValue(1), nullptr, nullptr, false);
    put(L"TEXTSTYLE", textValue(L"Standard"), nullptr, nullptr, false);
    put(L"TEXTSIZE", realValue(2.5), nullptr, nullptr, false);
    put(L"CLAYER", textValue(L"0"), nullptr, nullptr, false);
    put(L"DWGNAME", textValue(L"Drawing1.dwg"), nullptr, nullptr, true);
    put(L"DWGPREFIX", textValue(L""), nullptr, nullptr, true);
    put(L"VIEWDIR", pointValue(RT3DPOINT, 0, 0, 1), nullptr, nullptr, true);
    put(L"VIEWSIZE", realValue(297.0), nullptr, nullptr, true);
    put(L"VIEWCTR", pointValue(RT3DPOINT, 0, 0, 0), nullptr, nullptr, true);
    put(L"SCREENSIZE", pointValue(RTPOINT, 1280, 800, 0), nullptr, nullptr, true);
}

std::map<std::wstring, SysVar>& table() {
    // Built on first use, so static initialisers in other files can register variables before
    // main. It is never deleted and stays usable until the process ends.
    static std::map<std::wstring, SysVar>* t = nullptr;
    if (!t) {
        // t must be set before fillDefaults runs: put calls table() again, and a null t there
        // would start another table and recurse.
        t = new std::map<std::wstring, SysVar>;
        fillDefaults(*t);
    }
    return *t;
}

// Null for a null, empty or unknown name. The pointer leads into the map and survives the
// insertion of other variables.
SysVar* find(const ACHAR* name) {
    if (!name || !*name) return nullptr;
    auto it = table().find(key(name));
    return it == table().end() ? nullptr : &it->second;
}

}  // namespace

int acedGetVar(const ACHAR* name, resbuf* value) {
    SysVar* v = find(name);
    if (!v || !value) return RTERROR;
    if (v->getter) {
        // The getter fills a temporary, so the caller's resbuf is untouched if it fails and its
        // rbnext is kept if it succeeds. The type is preset, and the getter may leave it.
        resbuf tmp{};
        tmp.restype = static_cast<short>(v->value.type);
        if (v->getter(&tmp) != RTNORM) return RTERROR;
        value->restype = tmp.restype;
        value->resval = tmp.resval;
        return RTNORM;
    }
    toResbuf(v->value, value);
    return RTNORM;
}

namespace {
// With a setter the value goes there and v.value is not updated; any answer but RTNORM becomes
// RTERROR.
int storeValue(SysVar& v, const Value& converted) {
    if (v.setter) {
        resbuf tmp{};
        toResbuf(converted, &tmp);
        int rc = v.setter(&tmp);
        // The text given to the setter is freed here, so a setter that keeps it must copy it.
        if (tmp.restype == RTSTR) acutDelString(tmp.resval.rstring);
        return rc == RTNORM ? RTNORM : RTERROR;
    }
    v.value = converted;
    return RTNORM;
}
}  // namespace

int acedSetVar(const ACHAR* name, const resbuf* value) {
    SysVar* v = find(name);
    if (!v || !value || v->readOnly) return RTERROR;
    // A variable with a getter but no setter cannot be written, even when its readOnly flag is
    // false.
    if (v->getter && !v->setter) return RTERROR;
    Value converted;
    // Converted before the reactors are told, so a value of the wrong type is refused without a
    // notification.
    if (!convert(v->value.type, value, converted)) return RTERROR;
    std::wstring shown = v->name;  // the table may change while reactors run
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->sysVarWillChange(shown.c_str()); });
    // Looked up again by name, since a reactor may have changed the entry in the meantime.
    v = find(shown.c_str());
    int rc = v ? storeValue(*v, converted) : RTERROR;
    // Sent after a failed store too, with false, so each sysVarWillChange has its counterpart.
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->sysVarChanged(shown.c_str(), rc == RTNORM); });
    return rc;
}

void hostRegisterSysVar(const ACHAR* name, int type, const resbuf* defaultValue, HostSysVarGetter getter,
                        HostSysVarSetter setter, bool readOnly) {
    if (!name || !*name) return;
    if (type != RTSHORT && type != RTLONG && type != RTREAL && type != RTPOINT && type != RT3DPOINT &&
        type != RTSTR)
        return;
    Value def;
    def.type = type;
    // A default that does not fit is not an error: the variable gets the zero of its type. A text
    // default for an RTSHORT variable gives 0.
    if (defaultValue && !convert(type, defaultValue, def)) def = Value(), def.type = type;
    put(name, def, std::move(getter), std::move(setter), readOnly);
}

// Passes no getter or setter, so using a shorthand on a bound variable turns it back into a stored
// one.
void hostRegisterSysVarShort(const ACHAR* name, short value, bool readOnly) {
    if (name && *name) put(name, shortValue(value), nullptr, nullptr, readOnly);
}
void hostRegisterSysVarReal(const ACHAR* name, double value, bool readOnly) {
    if (name && *name) put(name, realValue(value), nullptr, nullptr, readOnly);
}
void hostRegisterSysVarText(const ACHAR* name, const ACHAR* value, bool readOnly) {
    if (name && *name) put(name, textValue(value), nullptr, nullptr, readOnly);
}
void hostRegisterSysVarPoint(const ACHAR* name, int type, double x, double y, double z, bool readOnly) {
    if (name && *name && (type == RTPOINT || type == RT3DPOINT))
        put(name, pointValue(type, x, y, z), nullptr, nullptr, readOnly);
}

bool hostSysVarExists(const ACHAR* name) { return find(name) != nullptr; }
int hostSysVarType(const ACHAR* name) {
    SysVar* v = find(name);
    return v ? v->value.type : 0;
}

// Writes the defaults straight into the table: no setter runs and no reactor hears of it, and
// values reached through a getter stay as they are.
void hostResetSysVars() {
    for (auto& entry : table()) entry.second.value = entry.second.defaultValue;
}

short hostSysVarShort(const ACHAR* name, short fallback) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTLONG) return static_cast<short>(rb.resval.rlong);
    // acedGetVar allocated this text, so it must be freed before the fallback is returned.
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    return fallback;
}
double hostSysVarReal(const ACHAR* name, double fallback) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype == RTREAL) return rb.resval.rreal;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    return fallback;
}
std::wstring hostSysVarText(const ACHAR* name, const std::wstring& fallback) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype != RTSTR) return fallback;
    std::wstring out = rb.resval.rstring ? rb.resval.rstring : L"";
    // The text is already copied into out, so the allocated one can go.
    acutDelString(rb.resval.rstring);
    return out;
}

namespace {
// Registers the reset hook while the globals are initialised, so a reset restores the variables
// without any call from the editor.
struct SysVarStartup {
    SysVarStartup() { hostAddResetHook(L"sysvars", [] { hostResetSysVars(); }); }
} g_sysVarStartup;
}  // namespace
