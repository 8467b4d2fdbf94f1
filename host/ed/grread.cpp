/*
 * Turns the front line of the input queue into an input event, and highlights or unhighlights
 * single entities. acedGrRead peeks at the line, parses it, and pops it only once the whole event
 * is understood.
 */
#include "ed/grread.h"

#include <cwchar>
#include <string>

#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbxdata.h"
#include "ed/input.h"
#include "ut/numberText.h"

namespace {

// Succeeds at the last part, if that is the second or third: "1,2" gives (1, 2, 0), "5" fails
// because i is still 0, and "1,2,3,4" fails because a comma remains after three parts.
bool parsePoint(const std::wstring& text, ads_point p)
{
    p[0] = p[1] = p[2] = 0.0;
    std::string narrow;
    // Non-ASCII characters become '?', which cannot be part of a number, so they make the parse
    // fail.
    for (wchar_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    size_t at = 0;
    for (int i = 0; i < 3 && at <= narrow.size(); ++i) {
        size_t comma = narrow.find(',', at);
        std::string part = narrow.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        p[i] = hostStrToD(part.c_str(), &end);
        if (part.empty() || (end && *end != 0 && *end != ' '))
            return false;
        if (comma == std::string::npos)
            return i >= 1;
        at = comma + 1;
    }
    return false;
}

}  // namespace

int acedGrRead(int /*track*/, int* type, resbuf* result)
{
    std::wstring line;
    if (!type || !result || !hostPeekInput(line))
        return RTERROR;
    size_t blank = line.find(L' ');
    std::wstring word = line.substr(0, blank);
    // A word with no blank after it leaves rest empty, so a bare "button" or "key" ends in
    // RTERROR.
    std::wstring rest = blank == std::wstring::npos ? std::wstring() : line.substr(blank + 1);
    if (word == L"pick" || word == L"move") {
        if (!parsePoint(rest, result->resval.rpoint))
            return RTERROR;
        *type = word == L"pick" ? 3 : 5;
        result->restype = RT3DPOINT;
    } else if (word == L"button" && !rest.empty()) {
        *type = 6;
        result->restype = RTSHORT;
        result->resval.rint = static_cast<short>(std::wcstol(rest.c_str(), nullptr, 10));
    } else if (word == L"key" && rest.size() == 1) {
        *type = 2;
        result->restype = RTSHORT;
        result->resval.rint = static_cast<short>(rest[0]);
    } else {
        return RTERROR;
    }
    hostPopInput(line);
    return RTNORM;
}

int acedRedraw(const ads_name ent, int mode)
{
    if (!ent || (ent[0] == 0 && ent[1] == 0))
        return RTNORM;
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk)
        return RTERROR;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return RTERROR;
    if (mode == 3)
        entity->highlight();
    else if (mode == 4)
        entity->unhighlight();
    // An opened entity has to be closed again, whatever the mode was.
    entity->close();
    return RTNORM;
}
