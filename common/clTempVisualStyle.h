// clTempVisualStyle: keeps the current viewport's visual style while a
// command changes it, and puts it back when asked.
#pragma once
#include "db/dbid.h"
#include "mfc/cstring.h"

class clTempVisualStyle {
public:
    // Saves the current viewport's visual style and its name.
    explicit clTempVisualStyle(bool restore);
    // With restore set and a style saved, sets the viewport's style back
    // when it differs from the current one.
    ~clTempVisualStyle();

    clTempVisualStyle(const clTempVisualStyle&) = delete;
    clTempVisualStyle& operator=(const clTempVisualStyle&) = delete;

    // The saved style's name equals the name, without regard to case; a null name: false.
    bool isVisualStyle(const ACHAR* name) const;
    // The name of a style of the drawing's visual-style dictionary, "" when it is none.
    static CString getVisualStyleName(AcDbObjectId id);
    // 3 for an empty name, 22 for a name the dictionary lacks, otherwise the host's answer.
    Acad::ErrorStatus setVisualStyle(const ACHAR* name);

private:
    bool m_restore;
    AcDbObjectId m_saved;
    CString m_savedName;
};
