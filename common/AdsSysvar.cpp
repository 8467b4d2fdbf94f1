/*
 * Saves a system variable, sets a new value if one is given and can put the old one back at the
 * end. Construction starts with saveCurrent, whose stored name, database and result buffer steer
 * what follows: an empty name blocks the setters, and a failed read blocks the restore. A saved
 * string belongs to the object and is freed before the buffer is reused or destroyed.
 */
#include "common/AdsSysvar.h"

#include <cwchar>
#include <cwctype>

#include "db/dbdatabase.h"
#include "ed/sysvar.h"

namespace {

// Must equal the size of m_name: 31 characters and the terminator fit, a name of 32 is refused.
constexpr size_t kNameCapacity = 32;

bool equalsNoCase(const ACHAR* a, const ACHAR* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b))
            return false;
    }
    // True only when both strings end together, so "insunit" does not match "insunits".
    return *a == *b;
}

}  // namespace

AdsSysvar::AdsSysvar(const ACHAR* name, bool restore) : m_restore(restore)
{
    saveCurrent(name);
}

AdsSysvar::AdsSysvar(const ACHAR* name, short value, bool restore) : m_restore(restore)
{
    saveCurrent(name);
    setShort(value);
}

AdsSysvar::AdsSysvar(const ACHAR* name, int value, bool restore)
    : AdsSysvar(name, static_cast<short>(value), restore)
{
}

AdsSysvar::AdsSysvar(const ACHAR* name, double value, bool restore) : m_restore(restore)
{
    saveCurrent(name);
    if (!m_name[0])
        return;
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    acedSetVar(m_name, &rb);
}

AdsSysvar::AdsSysvar(const ACHAR* name, const double* point, bool restore) : m_restore(restore)
{
    saveCurrent(name);
    if (!m_name[0] || !point)
        return;
    resbuf rb{};
    // A variable that could not be read is set as a 3D point. The caller's array needs three
    // values in either case, because the copy below takes all three.
    rb.restype = (m_read && m_saved.restype == RTPOINT) ? RTPOINT : RT3DPOINT;
    rb.resval.rpoint[0] = point[0];
    rb.resval.rpoint[1] = point[1];
    rb.resval.rpoint[2] = point[2];
    acedSetVar(m_name, &rb);
}

AdsSysvar::AdsSysvar(const ACHAR* name, const ACHAR* value, bool restore) : m_restore(restore)
{
    saveCurrent(name);
    if (!m_name[0] || !value)
        return;
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<ACHAR*>(value);
    acedSetVar(m_name, &rb);
}

AdsSysvar::~AdsSysvar()
{
    // The write-back may need the saved string, so it comes before the release.
    if (m_restore)
        restore();
    releaseSaved();
}

bool AdsSysvar::saveCurrent(const ACHAR* name)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    m_database = services ? services->workingDatabase() : nullptr;
    m_name[0] = L'\0';
    m_saved = resbuf{};
    m_saved.restype = RTNONE;
    m_read = false;
    if (!name || std::wcslen(name) >= kNameCapacity)
        return false;
    std::wcscpy(m_name, name);
    m_read = acedGetVar(m_name, &m_saved) == RTNORM;
    m_saved.rbnext = nullptr;
    if (!m_read) {
        // Whatever the host left there is not ours to free or write back.
        m_saved = resbuf{};
        m_saved.restype = RTNONE;
    }
    return m_read;
}

void AdsSysvar::releaseSaved()
{
    if (m_read && m_saved.restype == RTSTR && m_saved.resval.rstring)
        acutDelString(m_saved.resval.rstring);
    m_saved.resval.rstring = nullptr;
}

// Without a working database the answer is false and the variable goes through acedSetVar like the
// others. The database is the one captured at construction, so a restore reaches that drawing even
// when another has become current.
bool AdsSysvar::isInsunits() const { return m_database && equalsNoCase(m_name, L"insunits"); }

void AdsSysvar::setShort(short value)
{
    if (!m_name[0])
        return;
    if (isInsunits()) {
        m_database->setInsunits(static_cast<AcDb::UnitsValue>(value));
        return;
    }
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    acedSetVar(m_name, &rb);
}

bool AdsSysvar::restore()
{
    if (!m_read)
        return false;
    if (isInsunits())
        return m_database->setInsunits(static_cast<AcDb::UnitsValue>(m_saved.resval.rint)) == Acad::eOk;
    return acedSetVar(m_name, &m_saved) == RTNORM;
}

void AdsSysvar::refresh()
{
    if (!m_name[0])
        return;
    // releaseSaved decides by m_read and the old type, so it must run before both are overwritten.
    releaseSaved();
    m_saved = resbuf{};
    m_read = acedGetVar(m_name, &m_saved) == RTNORM;
    m_saved.rbnext = nullptr;
    if (!m_read) {
        m_saved = resbuf{};
        m_saved.restype = RTNONE;
    }
}

const ACHAR* AdsSysvar::getString() const
{
    return (m_read && m_saved.restype == RTSTR) ? m_saved.resval.rstring : nullptr;
}
