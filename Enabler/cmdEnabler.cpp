#include "Enabler/cmdEnabler.h"

#include <cstdlib>

#include "Enabler/enablerList.h"
#include "db/dbblkref.h"
#include "db/dbopen.h"
#include "db/dbxdata.h"
#include "ed/aced.h"
#include "mfc/msgbox.h"
#include "win/environment.h"
#include "rx/rx.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

const wchar_t* const kModuleFolder = L"ArxFiles64_22\\";
const wchar_t* const kListFile = L"ListABC.ini";
const wchar_t* const kSymbolFolder = L"Symbole\\";
// The list path is held in a buffer of 520 characters.
constexpr int kMaxListPath = 519;

// Only the ends of the full path are trimmed. Spaces before a module name sit behind the folder
// part, so they stay.
CString trimmedPath(const CString& path) {
    CString out = path;
    out.Trim();
    return out;
}

// An ads_name is a pair of values, and both must match for the same entity.
bool sameEntity(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// Inserts the block drawing and erases the reference the insert made, so
// that only the block definition stays. When the insert made nothing, the
// last entity is another one and stays.
void preloadBlock(const CString& path) {
    ads_name before = {0, 0};
    // In an empty drawing there is no last entity; hadLast is then false and whatever is last
    // after the insert counts as new.
    bool hadLast = acdbEntLast(before) == RTNORM;
    ads_point origin = {0.0, 0.0, 0.0};
    int rc = acedCommandS(RTSTR, L"._INSERT", RTSTR, (const wchar_t*)path, RT3DPOINT, origin, RTSTR, L"",
                          RTSTR, L"", RTSTR, L"", RTNONE);
    ads_name after = {0, 0};
    bool inserted = false;
    if (rc == RTNORM && acdbEntLast(after) == RTNORM && !(hadLast && sameEntity(before, after))) {
        AcDbObjectId id;
        // Even a new last entity is erased only if it is a block reference.
        if (acdbGetObjectId(id, after) == Acad::eOk && id.objectClass() &&
            id.objectClass()->isDerivedFrom(AcDbBlockReference::desc()))
            inserted = acdbEntDel(after) == RTNORM;
    }
    if (inserted)
        acutPrintf(L"\nInsert Block: %s.", (const wchar_t*)path);
    else
        acutPrintf(L"\nBlock not inserted: %s.", (const wchar_t*)path);
}

void loadListedModule(const CString& path) {
    if (acrxLoadModule(path, true, false))
        acutPrintf(L"\nLoaded : %s.", (const wchar_t*)path);
    else
        acutPrintf(L"\nNot loaded : %s.", (const wchar_t*)path);
}

}  // namespace

bool getEnablerFolder(CString& folder) {
    // Set but empty counts as unset: an empty folder would put the list at
    // the root of the drive.
    const wchar_t* value = _wgetenv(L"ZARN_Enabler");
    if (!value || !*value) return false;
    folder = value;
    return true;
}

void cmdEnabler() {
    resbuf echo;
    echo.restype = RTSHORT;
    echo.resval.rint = 0;
    acedSetVar(L"cmdecho", &echo);

    CString folder;
    if (!getEnablerFolder(folder)) {
        AfxMessageBox(L"Bitte booten Sie Ihren Rechner nach der Installation von ZARN-Enabler neu!", MB_OK);
        return;
    }
    folder += L"\\";
    CString listPath = folder + kModuleFolder + kListFile;
    CString message;
    message.Format(L"Can't open file %s.", (const wchar_t*)listPath);
    if (listPath.GetLength() > kMaxListPath) {
        acutPrintf(L"\nThe list path is longer than %d characters.", kMaxListPath);
        AfxMessageBox(message, MB_OK);
        return;
    }
    std::vector<EnablerListLine> lines;
    std::wstring why;
    if (!readEnablerListFile(listPath, lines, &why)) {
        acutPrintf(L"\n%s.", why.c_str());
        AfxMessageBox(message, MB_OK);
        return;
    }
    for (const EnablerListLine& line : lines) {
        switch (line.kind) {
        case EnablerListLine::kBlock:
            preloadBlock(folder + kSymbolFolder + line.text.c_str());
            break;
        case EnablerListLine::kModule:
            loadListedModule(trimmedPath(folder + kModuleFolder + line.text.c_str()));
            break;
        case EnablerListLine::kSkipped:
            if (line.text.empty())
                acutPrintf(L"\nSkipped line %d of %s: %s.", line.lineNumber, (const wchar_t*)listPath,
                           line.reason.c_str());
            else
                acutPrintf(L"\nSkipped line %d of %s: %s: \"%s\".", line.lineNumber, (const wchar_t*)listPath,
                           line.reason.c_str(), line.text.c_str());
            break;
        }
    }
}
