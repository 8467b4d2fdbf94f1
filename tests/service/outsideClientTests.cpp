// The clients of the outside services against their stand-ins: configured
// answers, an absent module, a module without the interface, bounded copies
// of what comes back, refused keys, and that every object is released.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "RaventoNew/outsideClients.h"
#include "tests/service/serviceTestSupport.h"

namespace {

class OutsideClientTest : public ServiceFixture {
protected:
    // Every object a stand-in gave is released again, with its dependency.
    void expectAllReleased(const wchar_t* module, const wchar_t* service)
    {
        EXPECT_EQ(liveObjects(module), 0) << hostNarrow(module);
        const int deps = dependencyCountOf(service);
        // Both 0 and -1 pass, because this helper also runs after rounds in which the service was
        // withheld.
        EXPECT_TRUE(deps == 0 || deps == -1) << hostNarrow(service) << " " << deps;
        // The lock is only looked at for a loaded module; after a failed load there may be none to
        // ask about.
        if (hostIsModuleLoaded(module)) {
            EXPECT_FALSE(acrxApplicationIsLocked(module));
        }
    }
};

// How a stand-in is made unavailable.
enum class Absence { Present, InitFails, NoService, NoInterface, NoObject };

void makeAbsent(const std::wstring& module, Absence absence)
{
    switch (absence) {
    case Absence::Present:
        break;
    case Absence::InitFails:
        standinSet((module + L".init").c_str(), L"fail");
        break;
    case Absence::NoService:
        standinSet((module + L".service").c_str(), L"none");
        break;
    case Absence::NoInterface:
        standinSet((module + L".interface").c_str(), L"none");
        break;
    case Absence::NoObject:
        standinSet((module + L".factory").c_str(), L"null");
        break;
    }
}

// Present is left out, so a loop over this table expects the fallback in every round.
const Absence kAbsences[] = {Absence::InitFails, Absence::NoService, Absence::NoInterface, Absence::NoObject};

// ---- layer name by key

struct LayerCase {
    // The name serves both as the suffix of the test name and as the printed parameter, so it must
    // be unique and made of letters, digits or underscores.
    const char* name;
    const wchar_t* answer;  // null: the stand-in's default answer
    int status;
    bool noAnswer;
    const wchar_t* expectedText;
    // The result does not mirror the status: status 5 still expects 1, with an empty text. Only
    // the missing answer expects 0, with the text 0.
    int expectedResult;
};

// GoogleTest finds this overload by the parameter's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerNameTest : public OutsideClientTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerNameTest, CopiesTheAnswerOnlyForStatusZero)
{
    const LayerCase& c = GetParam();
    if (c.answer)
        standinSet(L"zrn_mhflm.answer", c.answer);
    standinSetInt(L"zrn_mhflm.status", c.status);
    if (c.noAnswer)
        standinSet(L"zrn_mhflm.noanswer", L"1");

    wchar_t out[64];
    // Every case expects some other text, so this start value reveals a client that leaves the
    // buffer alone.
    std::wcscpy(out, L"untouched");
    EXPECT_EQ(getLayerNameByKey(L"8.99.0.0.1", out, 64), c.expectedResult);
    EXPECT_STREQ(out, c.expectedText);
    // The key goes into a request of name=value fields ended by semicolons, which is why keys
    // containing either sign are refused in a later test.
    EXPECT_EQ(standinText(L"zrn_mhflm.last_request"), L"id=8.99.0.0.1;createonly=1;");
    EXPECT_EQ(standinInt(L"zrn_mhflm.last_mode"), 1);
    EXPECT_EQ(standinCalls(L"zrn_mhflm.slot4"), 1);
    expectAllReleased(L"zrn_mhflm", L"zrn_flm");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LayerNameTest,
    ::testing::Values(LayerCase{"Configured", L"ISO_LAYER", 0, false, L"ISO_LAYER", 1},
                      LayerCase{"Default", nullptr, 0, false, L"LAYER_8.99.0.0.1", 1},
                      LayerCase{"NonZeroStatus", L"ISO_LAYER", 5, false, L"", 1},
                      LayerCase{"NoAnswer", nullptr, 0, true, L"0", 0}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(OutsideClientTest, LayerNameWithoutTheServiceLeavesZero)
{
    for (Absence absence : kAbsences) {
        SCOPED_TRACE(static_cast<int>(absence));
        // Each round starts with unloaded modules and cleared settings, so that the absence of one
        // round does not carry over into the next.
        hostUnloadAllModules();
        standinReset();
        makeAbsent(L"zrn_mhflm", absence);
        wchar_t out[16] = L"untouched";
        EXPECT_EQ(getLayerNameByKey(L"8.99.0.0.2", out, 16), 0);
        EXPECT_STREQ(out, L"0");
        EXPECT_EQ(standinCalls(L"zrn_mhflm.slot4"), 0);
        expectAllReleased(L"zrn_mhflm", L"zrn_flm");
    }
}

TEST_F(OutsideClientTest, LayerKeysThatWouldAddRequestFieldsAreRefused)
{
    const wchar_t* keys[] = {L"8.99;createonly=0", L"id=1", L";", L"=", nullptr};
    for (const wchar_t* key : keys) {
        wchar_t out[16] = L"untouched";
        EXPECT_EQ(getLayerNameByKey(key, out, 16), 0);
        EXPECT_STREQ(out, L"0");
    }
    EXPECT_EQ(standinCalls(L"zrn_mhflm.slot4"), 0);
    // The refusal comes before any loading, so a bad key leaves the module untouched.
    EXPECT_FALSE(hostIsModuleLoaded(L"zrn_mhflm"));
}

TEST_F(OutsideClientTest, LongLayerAnswersAreCutToTheDestination)
{
    standinSet(L"zrn_mhflm.answer", std::wstring(2000, L'L').c_str());
    // The guard lies directly behind the text in memory, so a copy that ran past eight characters
    // would overwrite GRD.
    struct {
        wchar_t text[8];
        wchar_t guard[4];
    } out;
    std::wcscpy(out.guard, L"GRD");
    EXPECT_EQ(getLayerNameByKey(L"8.99.0.0.1", out.text, 8), 1);
    // Eight places hold seven characters and the terminator.
    EXPECT_EQ(std::wstring(out.text), std::wstring(7, L'L'));
    EXPECT_STREQ(out.guard, L"GRD");

    CString text;
    EXPECT_EQ(getLayerNameByKeyString(L"8.99.0.0.1", text), 1);
    EXPECT_EQ(text.GetLength(), 1023);  // the 1,024-character buffer
    expectAllReleased(L"zrn_mhflm", L"zrn_flm");
}

TEST_F(OutsideClientTest, LayerNameIntoATinyDestination)
{
    wchar_t one[1] = {L'x'};
    // With room for one character only the terminator fits, yet the call counts as answered and
    // returns 1. A null destination of size 0 is accepted in the same way.
    EXPECT_EQ(getLayerNameByKey(L"8.99.0.0.1", one, 1), 1);
    EXPECT_EQ(one[0], L'\0');
    EXPECT_EQ(getLayerNameByKey(L"8.99.0.0.1", nullptr, 0), 1);
}

// ---- scale and unit

TEST_F(OutsideClientTest, ScaleAndUnitComeFromTheSettingsModule)
{
    standinSet(L"Qbx_Set_read.scale", L"50");
    standinSetInt(L"Qbx_Set_read.unit", 10);
    int unit = 0;
    double scale = 0.0;
    EXPECT_EQ(readScaleAndUnit(&unit, &scale), 1);
    EXPECT_EQ(unit, 10);
    EXPECT_EQ(scale, 50.0);
    EXPECT_EQ(standinCalls(L"Qbx_Set_read.qbx_setread"), 1);
}

TEST_F(OutsideClientTest, ScaleAndUnitDefaultWithoutTheModule)
{
    for (Absence absence : {Absence::InitFails, Absence::NoService}) {
        hostUnloadAllModules();
        standinReset();
        makeAbsent(L"Qbx_Set_read", absence);
        standinSet(L"Qbx_Set_read.scale", L"50");
        // Starting from 7 shows that a failed read writes the default 1 to both outputs instead of
        // leaving them as they were.
        int unit = 7;
        double scale = 7.0;
        EXPECT_EQ(readScaleAndUnit(&unit, &scale), 0);
        EXPECT_EQ(unit, 1);
        EXPECT_EQ(scale, 1.0);
    }
    // Null outputs are accepted; the NoService setting of the last round still holds, so the
    // result is 0.
    EXPECT_EQ(readScaleAndUnit(nullptr, nullptr), 0);
}

// ---- user database

TEST_F(OutsideClientTest, UserDatabasePickersFillTheBuffer)
{
    standinSet(L"mrv_olddb01.file", L"Z:\\COM\\SMP\\blo-roh\\mine.cdb");
    standinSet(L"mrv_olddb01.folder", L"Z:\\COM\\SMP\\blo-roh\\DataBaseUser");
    // The buffer works in both directions: its old content is handed to the service as the
    // starting path and is then replaced by the choice.
    wchar_t path[kUserDatabasePathSize] = L"Z:\\old.cdb";

    pickUserDatabaseFile(path);
    EXPECT_STREQ(path, L"Z:\\COM\\SMP\\blo-roh\\mine.cdb");
    EXPECT_EQ(standinText(L"mrv_olddb01.last_path"), L"Z:\\old.cdb");
    EXPECT_EQ(confirmUserDatabaseFile(path), 1);
    EXPECT_EQ(standinText(L"mrv_olddb01.last_path"), L"Z:\\COM\\SMP\\blo-roh\\mine.cdb");
    pickUserDatabaseFolder(path);
    EXPECT_STREQ(path, L"Z:\\COM\\SMP\\blo-roh\\DataBaseUser");

    EXPECT_EQ(standinCalls(L"mrv_olddb01.slot14"), 1);
    EXPECT_EQ(standinCalls(L"mrv_olddb01.slot15"), 1);
    EXPECT_EQ(standinCalls(L"mrv_olddb01.slot33"), 1);
    expectAllReleased(L"mrv_olddb01", L"Zarn_Olddatabase_Service");

    // The same path is now declined by the service, so 0 here means a refusal and not a missing
    // module.
    standinSetInt(L"mrv_olddb01.accept", 0);
    EXPECT_EQ(confirmUserDatabaseFile(path), 0);
}

TEST_F(OutsideClientTest, UserDatabaseAnswersAreCutToTheCallersBuffer)
{
    standinSet(L"mrv_olddb01.file", std::wstring(400, L'f').c_str());
    // The picker gets the full size here and 20 below; in both cases the 400-character answer is
    // cut to one less than the size, leaving room for the terminator.
    std::vector<wchar_t> big(kUserDatabasePathSize, L'\0');
    pickUserDatabaseFile(big.data(), big.size());
    EXPECT_EQ(wcslen(big.data()), kUserDatabasePathSize - 1);

    struct {
        wchar_t text[20];
        wchar_t guard[4];
    } small;
    std::wcscpy(small.text, L"start");
    std::wcscpy(small.guard, L"GRD");
    pickUserDatabaseFile(small.text, 20);
    EXPECT_EQ(std::wstring(small.text), std::wstring(19, L'f'));
    EXPECT_STREQ(small.guard, L"GRD");
}

TEST_F(OutsideClientTest, UserDatabaseWithoutTheServiceKeepsTheBuffer)
{
    for (Absence absence : kAbsences) {
        SCOPED_TRACE(static_cast<int>(absence));
        hostUnloadAllModules();
        standinReset();
        makeAbsent(L"mrv_olddb01", absence);
        // These answers must never arrive: the buffer has to keep its text when the service cannot
        // be reached.
        standinSet(L"mrv_olddb01.file", L"picked");
        standinSet(L"mrv_olddb01.folder", L"picked");
        wchar_t path[kUserDatabasePathSize] = L"kept";
        pickUserDatabaseFile(path);
        EXPECT_STREQ(path, L"kept");
        EXPECT_EQ(confirmUserDatabaseFile(path), 0);
        pickUserDatabaseFolder(path);
        EXPECT_STREQ(path, L"kept");
        expectAllReleased(L"mrv_olddb01", L"Zarn_Olddatabase_Service");
    }
}

// ---- message texts

TEST_F(OutsideClientTest, MessageTextsAfterTheResourceModuleIsAccepted)
{
    standinSet(L"mrv_msg01.text.4711", L"Rohrleitung");
    EXPECT_EQ(getMessageText(4711, L"Z:\\ArxDll19_64\\txtpack_de.dll"), L"Rohrleitung");
    EXPECT_EQ(standinText(L"mrv_msg01.resource_path"), L"Z:\\ArxDll19_64\\txtpack_de.dll");
    EXPECT_EQ(getMessageText(12, L"x"), L"Message 12");

    CString& first = getMessageString(4711, L"x");
    CString& second = getMessageString(12, L"x");
    // The second call overwrites what the first reference shows, so a caller that needs both texts
    // must copy the first before asking again.
    EXPECT_EQ(&first, &second);  // one process-wide string
    EXPECT_EQ(first, L"Message 12");

    ACHAR* buffer = getMessageBuffer(4711, L"x");
    EXPECT_STREQ(buffer, L"Rohrleitung");
    // The character buffer is reused in the same way: after this call the earlier pointer reads
    // Message 12.
    EXPECT_EQ(getMessageBuffer(12, L"x"), buffer);
    expectAllReleased(L"mrv_msg01", L"Zarn_Message_Service");
}

TEST_F(OutsideClientTest, LongMessageTextsAreBounded)
{
    standinSet(L"mrv_msg01.text.1", std::wstring(5000, L'm').c_str());
    EXPECT_EQ(wcslen(getMessageBuffer(1, L"x")), kOutsideTextSize - 1);
    EXPECT_LE(static_cast<size_t>(getMessageText(1, L"x").GetLength()), kOutsideTextSize - 1);
}

TEST_F(OutsideClientTest, RefusedResourceModuleGivesNoText)
{
    standinSetInt(L"mrv_msg01.accept", 0);
    EXPECT_EQ(getMessageText(1, L"x"), L"");
    // Once the resource module is refused, the text itself is no longer requested.
    EXPECT_EQ(standinCalls(L"mrv_msg01.slot16"), 0);
    EXPECT_STREQ(getMessageBuffer(1, nullptr), L"");
    expectAllReleased(L"mrv_msg01", L"Zarn_Message_Service");
}

TEST_F(OutsideClientTest, MessageTextWithoutTheServiceIsEmpty)
{
    for (Absence absence : kAbsences) {
        SCOPED_TRACE(static_cast<int>(absence));
        hostUnloadAllModules();
        standinReset();
        makeAbsent(L"mrv_msg01", absence);
        EXPECT_EQ(getMessageText(1, L"x"), L"");
        EXPECT_EQ(getMessageString(1, L"x"), L"");
        expectAllReleased(L"mrv_msg01", L"Zarn_Message_Service");
    }
}

// ---- layer dialog

TEST_F(OutsideClientTest, LayerDialogSlotsReachTheirOwnSlots)
{
    standinSetInt(L"mrv_layer01.answer", 7);
    int first = 0, second = 0;
    EXPECT_EQ(callLayerDialog(1, &first, 99, &second, 3, 4), 7);
    EXPECT_EQ(standinInt(L"mrv_layer01.last_a"), 3);
    EXPECT_EQ(standinInt(L"mrv_layer01.last_b"), 4);
    // The text holds one digit for each of the two pointers, 1 for a pointer that arrived and 0
    // for null. The later call with a null first pointer therefore gives 01.
    EXPECT_EQ(standinText(L"mrv_layer01.last_pointers"), L"11");
    EXPECT_EQ(callLayerDialogAt(nullptr, 0, &second, 5, 6), 7);
    EXPECT_EQ(standinText(L"mrv_layer01.last_pointers"), L"01");
    showLayerDialog();
    // Both calling forms end in slot 5, while showing the dialog without arguments uses slot 6.
    EXPECT_EQ(standinCalls(L"mrv_layer01.slot5"), 2);
    EXPECT_EQ(standinCalls(L"mrv_layer01.slot6"), 1);
    expectAllReleased(L"mrv_layer01", L"mrv_Layer_DialogBox_Service");
}

TEST_F(OutsideClientTest, LayerDialogWithFlagZeroCallsNothing)
{
    // Flag zero answers 1 without loading the module, whereas a missing service answers 0, so the
    // two cases stay distinct.
    EXPECT_EQ(callLayerDialog(0, nullptr, 0, nullptr, 0, 0), 1);
    EXPECT_FALSE(hostIsModuleLoaded(L"mrv_layer01"));
    EXPECT_EQ(standinCalls(L"mrv_layer01.slot5"), 0);
}

TEST_F(OutsideClientTest, LayerDialogWithoutTheServiceAnswersZero)
{
    for (Absence absence : kAbsences) {
        SCOPED_TRACE(static_cast<int>(absence));
        hostUnloadAllModules();
        standinReset();
        makeAbsent(L"mrv_layer01", absence);
        EXPECT_EQ(callLayerDialog(1, nullptr, 0, nullptr, 1, 2), 0);
        EXPECT_EQ(callLayerDialogAt(nullptr, 0, nullptr, 1, 2), 0);
        showLayerDialog();
        EXPECT_EQ(standinCalls(L"mrv_layer01.slot5") + standinCalls(L"mrv_layer01.slot6"), 0);
        expectAllReleased(L"mrv_layer01", L"mrv_Layer_DialogBox_Service");
    }
}

// ---- version service

TEST_F(OutsideClientTest, VersionFunctionsPassTheirValues)
{
    int window = 0;
    callShowVersionInfo(&window);
    callShowVersionInfoInWnd(&window, 0x123456789LL);
    // The value needs more than 32 bits, so a parameter narrowed on the way would arrive changed.
    // The -5 below checks that the sign survives too.
    EXPECT_EQ(standinInt(L"qbx_version.last_value"), 0x123456789LL);
    callReadHistoryFile(&window, -5);
    EXPECT_EQ(standinInt(L"qbx_version.last_value"), -5);
    EXPECT_EQ(standinCalls(L"qbx_version.ShowVersionInfo"), 1);
    EXPECT_EQ(standinCalls(L"qbx_version.ShowVersionInfoInWnd"), 1);
    EXPECT_EQ(standinCalls(L"qbx_version.ReadHistoryFile"), 1);
    // Only the "acad" host unloads what the call loaded.
    EXPECT_TRUE(hostIsModuleLoaded(L"qbx_version"));
}

TEST_F(OutsideClientTest, VersionFunctionsWithoutTheModuleDoNothing)
{
    makeAbsent(L"qbx_version", Absence::InitFails);
    callShowVersionInfo(nullptr);
    callShowVersionInfoInWnd(nullptr, 1);
    callReadHistoryFile(nullptr, 1);
    EXPECT_EQ(standinCalls(L"qbx_version.ShowVersionInfo") + standinCalls(L"qbx_version.ReadHistoryFile"), 0);
    // The functions return nothing, so the line in the transcript is the visible sign that loading
    // failed.
    EXPECT_NE(transcript().find(L"Not loaded : qbx_version.arx.\n"), std::wstring::npos);
}

}  // namespace
