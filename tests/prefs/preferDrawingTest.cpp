// The main job's preferences step in the host: an outside client module
// fills a new drawing's preferences through the service, the host saves the
// drawing, and the records come back unchanged when it is opened again.
#include <gtest/gtest.h>

#include "ed/script.h"
#include "prefsTestSupport.h"
#include "ut/acutprint.h"

namespace {

class PreferDrawing : public PrefsDrawingFixture {};

TEST_F(PreferDrawing, FilledRecordsSurviveSaveAndOpen)
{
    const std::string file = scratchDir() + "/filled.dxf";
    const std::wstring fill = L"NEW\nARX\nLoad\nzrn_prefsclient\nZRNPREFSFILL\nSAVEAS\n" + hostWiden(file) + L"\n";
    hostRunScriptText(fill);
    ASSERT_NE(printed().find("Preferences: body 1, max length 6000, min length 250"), std::string::npos) << printed();

    const wchar_t* records[] = {L"ZRN_MRVPARAMETER",         L"ZRN_MRVDRAPHICSPARAMETER",
                                L"ZRN_MRVPARAMETERDATABASE", L"ZRN_TEXTSETTINGS2002",
                                L"ZRN_TEXTLAYERCLASSIC2002", L"ZRN_TEXTLAYERPROF2002"};
    std::vector<std::vector<Entry>> before;
    for (const wchar_t* name : records) {
        before.push_back(record(name));
        EXPECT_FALSE(before.back().empty()) << hostNarrow(name);
    }
    EXPECT_EQ(before[0].size(), 34u) << "items 1-33 and the import mark";

    hostRunScriptText(L"NEW\n");
    EXPECT_FALSE(hasRecord(L"ZRN_MRVPARAMETER")) << "a new drawing holds none";
    hostRunScriptText(L"OPEN\n" + hostWiden(file) + L"\n");
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(record(records[i]), before[i]) << hostNarrow(records[i]);
}

}  // namespace
