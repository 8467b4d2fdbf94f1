// Stand-in of the user-database module. Configuration: "mrv_olddb01.file"
// and "mrv_olddb01.folder" (what the user "picks"; unset leaves the buffer),
// "mrv_olddb01.accept" (slot 15's answer, default 1). The path each slot
// received is kept in "mrv_olddb01.last_path".
#include <cwchar>

#include "outside/mrv_olddb01/oldDatabaseSlots.h"

namespace {

StandinRegistration g_registration{OLD_DB_MODULE, OLD_DB_SERVICE};
// Both ids can be served by one object because IOldDatabase2 extends IOldDatabase.
const IID* const kIids[] = {&IID_IOldDatabase, &IID_IOldDatabase2};

void keepPath(const WCHAR* path)
{
    // Reads at most kOldDbPathSize characters, so a buffer without a terminator is not read past
    // its end. Null is kept as empty text.
    standinSet(L"mrv_olddb01.last_path", path ? std::wstring(path, wcsnlen(path, kOldDbPathSize)).c_str() : L"");
}

// Writes the configured text into a 264-character buffer, as a picker would.
void pick(const ACHAR* key, WCHAR* path)
{
    // With no key set the buffer keeps the caller's text, as if nothing was picked. A key set to
    // empty text does write, and clears the path.
    if (!path || !standinHas(key))
        return;
    const std::wstring text = standinText(key);
    // Leaves room for the terminator: 263 characters fit whole, while 300 are cut to 263 with the
    // terminator at path[263].
    const size_t n = text.size() < static_cast<size_t>(kOldDbPathSize) ? text.size() : kOldDbPathSize - 1;
    std::wmemcpy(path, text.c_str(), n);
    path[n] = L'\0';
}

class OldDatabase : public StandinObject<IOldDatabase2> {
public:
    OldDatabase() : StandinObject(OLD_DB_MODULE, kIids, 2) {}
    STANDIN_RESERVED_IMPL(04) STANDIN_RESERVED_IMPL(05) STANDIN_RESERVED_IMPL(06)
    STANDIN_RESERVED_IMPL(07) STANDIN_RESERVED_IMPL(08) STANDIN_RESERVED_IMPL(09)
    STANDIN_RESERVED_IMPL(10) STANDIN_RESERVED_IMPL(11) STANDIN_RESERVED_IMPL(12)
    STANDIN_RESERVED_IMPL(13)
    void chooseUserDatabaseFile(WCHAR* path) override
    {
        standinBump(module(), L"slot14");
        // Must come before pick, which overwrites the buffer; last_path is to show what the caller
        // sent, not what was chosen.
        keepPath(path);
        pick(L"mrv_olddb01.file", path);
    }
    int acceptUserDatabaseFile(WCHAR* path) override
    {
        standinBump(module(), L"slot15");
        keepPath(path);
        // Only the setting decides the answer; the path is recorded but neither examined nor
        // changed.
        return static_cast<int>(standinInt(L"mrv_olddb01.accept", 1));
    }
    STANDIN_RESERVED_IMPL(16) STANDIN_RESERVED_IMPL(17) STANDIN_RESERVED_IMPL(18)
    STANDIN_RESERVED_IMPL(19) STANDIN_RESERVED_IMPL(20) STANDIN_RESERVED_IMPL(21)
    STANDIN_RESERVED_IMPL(22) STANDIN_RESERVED_IMPL(23) STANDIN_RESERVED_IMPL(24)
    STANDIN_RESERVED_IMPL(25) STANDIN_RESERVED_IMPL(26) STANDIN_RESERVED_IMPL(27)
    STANDIN_RESERVED_IMPL(28) STANDIN_RESERVED_IMPL(29) STANDIN_RESERVED_IMPL(30)
    STANDIN_RESERVED_IMPL(31) STANDIN_RESERVED_IMPL(32)
    void chooseUserDatabaseFolder(WCHAR* path) override
    {
        standinBump(module(), L"slot33");
        // Shares last_path with slots 14 and 15, so only the latest call's path can be read back.
        keepPath(path);
        pick(L"mrv_olddb01.folder", path);
    }
};

}  // namespace

ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance() { return standinCreate<OldDatabase>(OLD_DB_MODULE); }

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
