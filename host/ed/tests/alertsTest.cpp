// Alerts and help calls are printed or recorded; support files are found
// only on the configured support path.
#include <filesystem>
#include <fstream>

#include "ed/alerts.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

class Alerts : public HostFixture {};

TEST_F(Alerts, AlertIsPrintedAndRecorded) {
    EXPECT_EQ(acedAlert(L"entmod in madeed failed "), RTNORM);
    // A null message still counts as an alert and is recorded as an empty text.
    EXPECT_EQ(acedAlert(nullptr), RTNORM);
    ASSERT_EQ(hostAlerts().size(), 2u);
    EXPECT_EQ(hostAlerts()[0], L"entmod in madeed failed ");
    EXPECT_EQ(hostAlerts()[1], L"");
    EXPECT_NE(transcript().find(L"entmod in madeed failed "), std::wstring::npos);
}

TEST_F(Alerts, HelpCallsAreRecordedInOrder) {
    EXPECT_EQ(acedHelp(L"Z:\\WIN\\SMP\\mrv_v3x.hlp", L"Daemmung", 0), RTNORM);
    EXPECT_EQ(acedHelp(L"other.hlp", nullptr, 3), RTNORM);
    // A null or empty help file is refused and not recorded, so four calls leave two records.
    EXPECT_EQ(acedHelp(nullptr, L"x", 0), RTERROR);
    EXPECT_EQ(acedHelp(L"", L"x", 0), RTERROR);
    ASSERT_EQ(hostHelpCalls().size(), 2u);
    EXPECT_EQ(hostHelpCalls()[0].file, L"Z:\\WIN\\SMP\\mrv_v3x.hlp");
    EXPECT_EQ(hostHelpCalls()[0].topic, L"Daemmung");
    EXPECT_EQ(hostHelpCalls()[1].topic, L"");
    EXPECT_EQ(hostHelpCalls()[1].cmd, 3);
}

TEST_F(Alerts, RecordingsAreClearedBetweenTests) {
    // The fixture's set-up ran the reset hooks.
    EXPECT_TRUE(hostAlerts().empty());
    EXPECT_TRUE(hostHelpCalls().empty());
}

TEST_F(Alerts, FindFileSearchesTheSupportPathOnly) {
    namespace fs = std::filesystem;
    // The folder and file are created in other letter case than they are asked for below, so the
    // search must ignore case.
    fs::create_directories(installRoot() + "/Support");
    std::ofstream(installRoot() + "/Support/AUSSPVORVALS.VAL") << "1\n";
    std::ofstream(scratchDir() + "/here.val") << "1\n";
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // search path is tested.
    fs::path cwd = fs::current_path();
    fs::current_path(scratchDir());
    ACHAR found[516];
    EXPECT_EQ(acedFindFile(L"here.val", found, 516), RTERROR);  // not the current folder
    fs::current_path(cwd);

    // A missing folder and an empty entry come before the right one; neither may end the search.
    setEnv("ZARN_HOST_SUPPORT_PATH", "Q:\\nowhere;;Z:\\support");
    ASSERT_EQ(acedFindFile(L"ausspvorvals.val", found, 516), RTNORM);
    // The answer joins the path entry and the name as asked for, not the spelling on disk.
    EXPECT_STREQ(found, L"Z:\\support\\ausspvorvals.val");
    // The path has 27 characters and needs 28 with its terminator; the call is told 10.
    EXPECT_EQ(acedFindFile(L"ausspvorvals.val", found, 10), RTERROR);  // does not fit
    EXPECT_EQ(acedFindFile(L"missing.val", found, 516), RTERROR);
    EXPECT_EQ(acedFindFile(nullptr, found, 516), RTERROR);
    // A name with a folder is tested as given.
    EXPECT_EQ(acedFindFile(L"Z:\\SUPPORT\\AUSSPVORVALS.VAL", found, 516), RTNORM);
}

}  // namespace
