// AdsSysvar: saves a host system variable, optionally sets a new value, and
// writes the saved value back when it goes out of scope.
#pragma once
#include "ut/resbuf.h"

class AcDbDatabase;

class AdsSysvar {
public:
    // Only saves the current value.
    AdsSysvar(const ACHAR* name, bool restore);
    // Save, then set. "insunits" (any case) goes through the working
    // database's setInsunits; everything else through acedSetVar. The
    // host's answer to the set is not used.
    AdsSysvar(const ACHAR* name, short value, bool restore);
    AdsSysvar(const ACHAR* name, int value, bool restore);  // as the short
    AdsSysvar(const ACHAR* name, double value, bool restore);
    // Three doubles, set as a 2D or 3D point as the saved value was.
    AdsSysvar(const ACHAR* name, const double* point, bool restore);
    AdsSysvar(const ACHAR* name, const ACHAR* value, bool restore);
    // Writes the saved value back when the restore flag is set and the value
    // was read; frees a saved string.
    virtual ~AdsSysvar();

    // A copy would restore and free the same value twice.
    AdsSysvar(const AdsSysvar&) = delete;
    AdsSysvar& operator=(const AdsSysvar&) = delete;

    // Writes the saved value back now; true when the host accepted it. False
    // when nothing was read.
    bool restore();
    // Reads the current value again into the saved value.
    void refresh();

    const ACHAR* getName() const { return m_name; }
    int getResultType() const { return m_saved.restype; }
    resbuf* getResbuf() { return &m_saved; }
    short getShort() const { return m_saved.resval.rint; }
    double getReal() const { return m_saved.resval.rreal; }
    const double* getPoint() const { return m_saved.resval.rpoint; }
    // Still owned by the guard; null when no string was saved.
    const ACHAR* getString() const;
    // Whether the last read of the variable succeeded.
    bool wasRead() const { return m_read; }

private:
    // Captures the working database, copies the name and reads the value;
    // true when the host answered RTNORM.
    bool saveCurrent(const ACHAR* name);
    void releaseSaved();
    bool isInsunits() const;
    void setShort(short value);

    // 31 characters and the terminator; a longer name is refused whole
    // rather than cut to the name of some other variable.
    ACHAR m_name[32];
    resbuf m_saved;
    bool m_restore;
    AcDbDatabase* m_database = nullptr;
    bool m_read = false;
};
