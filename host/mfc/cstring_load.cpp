// CString::LoadString lives with the resources it reads.
#include "mfc/cstring.h"
#include "mfc/resources.h"

BOOL CString::LoadString(UINT id) {
    std::wstring text;
    if (!hostFindString(id, text)) return FALSE;  // the string keeps its text
    *this = text.c_str();
    return TRUE;
}
