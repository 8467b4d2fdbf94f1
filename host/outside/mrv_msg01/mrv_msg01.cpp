// Stand-in of the message-text module. Configuration: "mrv_msg01.accept"
// (slot 14's answer, default 1), "mrv_msg01.text.<number>" (the text;
// default "Message <number>"). The path slot 14 received is kept in
// "mrv_msg01.resource_path".
#include <string>

#include "outside/mrv_msg01/messageSlots.h"

namespace {

StandinRegistration g_registration{MESSAGE_MODULE_NAME, MESSAGE_SERVICE_NAME};
// The count in the constructor must equal the number of ids listed.
const IID* const kIids[] = {&IID_IZarnMessage};

class ZarnMessage : public StandinObject<IZarnMessage> {
public:
    ZarnMessage() : StandinObject(MESSAGE_MODULE_NAME, kIids, 1) {}
    STANDIN_RESERVED_IMPL(04) STANDIN_RESERVED_IMPL(05) STANDIN_RESERVED_IMPL(06)
    STANDIN_RESERVED_IMPL(07) STANDIN_RESERVED_IMPL(08) STANDIN_RESERVED_IMPL(09)
    STANDIN_RESERVED_IMPL(10) STANDIN_RESERVED_IMPL(11) STANDIN_RESERVED_IMPL(12)
    STANDIN_RESERVED_IMPL(13)
    BOOL useResourceModule(const WCHAR* path) override
    {
        standinBump(module(), L"slot14");
        // A null path is stored as empty text, so the setting alone does not tell null from an
        // empty path.
        standinSet(L"mrv_msg01.resource_path", path ? path : L"");
        // Any number but 0 gives TRUE. Text that is not a number counts as the default 1 and so
        // accepts too.
        return standinInt(L"mrv_msg01.accept", 1) != 0 ? TRUE : FALSE;
    }
    STANDIN_RESERVED_IMPL(15)
    const WCHAR* textOfMessage(unsigned int number) override
    {
        standinBump(module(), L"slot16");
        const std::wstring key = L"mrv_msg01.text." + std::to_wstring(number);
        // Message 12 reads "mrv_msg01.text.12" and falls back to "Message 12". The fallback
        // applies only when the key is missing; a key set to empty text gives an empty message.
        m_text = standinText(key.c_str(), (L"Message " + std::to_wstring(number)).c_str());
        return m_text.c_str();
    }

private:
    // Keeps the last text alive after textOfMessage returns. The next call on the same object
    // replaces it, and releasing the object for good ends it, so callers must copy what they want
    // to keep.
    std::wstring m_text;
};

}  // namespace

ACRX_EXPORT_C OutsideServiceUnknown* CreateInstance()
{
    return standinCreate<ZarnMessage>(MESSAGE_MODULE_NAME);
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
