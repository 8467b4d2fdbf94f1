// The loader's command ZARNEnabler: loads every module its list file names
// and brings the listed block drawings of the symbol folder into the drawing.
#pragma once
#include "mfc/cstring.h"

// The loader folder (the value of ZARN_Enabler) into folder; false, with
// folder untouched, when the variable is not set.
bool getEnablerFolder(CString& folder);

void cmdEnabler();
