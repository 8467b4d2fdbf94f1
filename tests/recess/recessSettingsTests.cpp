// The recess settings in the drawing: the load-time check, ZRN_AUS01 and
// ZRN_AUS02 typed as a user would, and the subdivision on the stored record.
#include <cmath>
#include <string>
#include <vector>

#include "ed/commands.h"
#include "graphic/recess/recessSubdivision.h"
#include "outside/standin.h"
#include "tests/recess/recessSettingsFixture.h"

namespace {

using Items = std::vector<double>;

// One run of a command. Each answer is typed at one prompt: an empty string is Enter, and when the
// answers run out while a prompt waits, the command is cancelled. So {L""} and {} are different
// cases.
struct CommandCase {
    const char* name;
    Items before;
    std::vector<std::wstring> answers;
    Items after;
    std::vector<std::wstring> shown;   // in the transcript
    std::vector<std::wstring> absent;  // not in it
};

// The commands read and write the settings record of the current drawing, so each check compares
// that record, and for the texts shown also the transcript.
class RecessSettings : public RecessSettingsModule {
protected:
    void runCase(const ACHAR* command, const CommandCase& c);
    // The module loaded again onto a drawing prepared by the test.
    void reloadOnto(const std::optional<Items>& record) {
        // The order matters: the check runs when the module loads, so the drawing has to be
        // replaced and filled while the module is out. A failed ASSERT here leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(unloadModule(L"mrv_gr04"));
        hostNewDrawing();
        // nullopt leaves the new drawing without dictionary and record, while an empty list still
        // goes through storeItems and yields a record that holds no items.
        if (record) storeItems(*record);
        ASSERT_TRUE(loadModule(L"mrv_gr04"));
    }
};

struct RepairCase {
    const char* name;
    std::optional<Items> before;
    Items after;
};

TEST_F(RecessSettings, LoadRepairsMissingAndNonPositiveItems) {
    // An item that is missing and one that is not positive get different values: a missing count
    // becomes 21 and a missing height 100, but a count of 0 or less becomes 11 and such a height
    // 1000. The distance becomes 10 in both situations. The count is judged by its integer part,
    // so 0.7 reads as 0 and becomes 11.
    const RepairCase cases[] = {
        {"no dictionary", std::nullopt, {10.0, 21.0, 100.0}},
        {"record without items", Items{}, {10.0, 21.0, 100.0}},
        {"non-positive values", Items{-5.0, 0.0, 0.0}, {10.0, 11.0, 1000.0}},
        {"negative count and height", Items{0.0, -3.0, -1.0}, {10.0, 11.0, 1000.0}},
        {"count below one reads as 0", Items{4.0, 0.7, 2.0}, {4.0, 11.0, 2.0}},
        {"only a distance", Items{5.0}, {5.0, 21.0, 100.0}},
        {"sound values stay", Items{7.0, 5.0, 300.0}, {7.0, 5.0, 300.0}},
    };
    for (const auto& c : cases) {
        reloadOnto(c.before);
        EXPECT_EQ(storedItems(), std::optional<Items>(c.after)) << c.name;
    }
    // The load goes on whatever the check met.
    EXPECT_NE(transcript().find(L"\n Load ZRN_MRV01\n"), std::wstring::npos);
}

TEST_F(RecessSettings, CommandsLiveInTheirGroupWhileLoaded) {
    EXPECT_TRUE(acedRegCmds()->hasGroup(L"ZRN_AUSPARUNG01"));
    for (const ACHAR* name : {L"ZRN_AUS01", L"ZRN_AUS02"}) {
        AcEdCommand* cmd = acedRegCmds()->lookupGlobalCmd(name);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(std::wstring(cmd->groupName()), L"ZRN_AUSPARUNG01");
        EXPECT_EQ(std::wstring(cmd->localName()), std::wstring(name));
        // ACRX_CMD_MODAL is 0 in ObjectARX, so a bit test would prove nothing; equality shows that
        // no other flag is set.
        EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_MODAL);
    }
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    EXPECT_FALSE(acedRegCmds()->hasGroup(L"ZRN_AUSPARUNG01"));
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"ZRN_AUS01"), nullptr);
}


// Types the answers into the command on the stored items.
void RecessSettings::runCase(const ACHAR* command, const CommandCase& c) {
    storeItems(c.before);
    // Cleared only after the record is stored, so that the shown and absent texts are looked for
    // in the output of this command alone.
    clearTranscript();
    runCommand(command, c.answers);
    EXPECT_EQ(storedItems(), std::optional<Items>(c.after)) << c.name;
    const std::wstring t = transcript();
    for (const auto& s : c.shown) EXPECT_NE(t.find(s), std::wstring::npos) << c.name << ": " << hostNarrow(s);
    for (const auto& s : c.absent) EXPECT_EQ(t.find(s), std::wstring::npos) << c.name << ": " << hostNarrow(s);
}

TEST_F(RecessSettings, DistanceAndCountAsTyped) {
    // A distance from 1 to 50 is taken; 0 or 51 keeps the integer part of the current one. The
    // prompt rounds where the stored value is cut: 12.6 is offered as 13 but kept as 12. A count
    // from 1 to 100 is taken and an even one raised by one, so 100 is stored as 101 although a
    // typed 101 is refused. A kept count is made odd too: 20 becomes 21. The distance is stored
    // before the count is asked, so a cancel there does not undo it.
    const CommandCase cases[] = {
        {"Enter at the distance ends", {10, 21, 100}, {L""}, {10, 21, 100},
         {L"Abstand in mm<      10>: "}, {L"Anzahl<", L"Abstand in mm ="}},
        {"cancel at the distance ends", {10, 21, 100}, {}, {10, 21, 100}, {}, {L"Anzahl<"}},
        {"distance and odd count", {10, 21, 100}, {L"20", L"21"}, {20, 21, 100},
         {L"\nAbstand in mm = 20\n", L"Anzahl<21>: ", L"\nAnzahl = 21\n"}, {}},
        {"even count made odd", {10, 21, 100}, {L"5", L"20"}, {5, 21, 100}, {L"\nAnzahl = 21\n"}, {}},
        {"distance 0 keeps the integer part", {12.6, 21, 100}, {L"0", L""}, {12, 21, 100},
         {L"Abstand in mm<      13>: ", L"\nAbstand in mm = 12\n"}, {L"Anzahl ="}},
        {"distance 51 keeps the current", {30, 21, 100}, {L"51", L""}, {30, 21, 100},
         {L"\nAbstand in mm = 30\n"}, {}},
        {"edges of the ranges", {10, 21, 100}, {L"50", L"100"}, {50, 101, 100},
         {L"\nAnzahl = 101\n"}, {}},
        {"count 101 keeps the current", {10, 21, 100}, {L"1", L"101"}, {1, 21, 100},
         {L"\nAnzahl = 21\n"}, {}},
        {"count 0 keeps the current, made odd", {10, 20, 100}, {L"8", L"0"}, {8, 21, 100},
         {L"\nAnzahl = 21\n"}, {}},
        {"cancel at the count keeps the distance", {10, 21, 100}, {L"6"}, {6, 21, 100},
         {L"Anzahl<21>: "}, {L"Anzahl ="}},
        {"a word is asked again", {10, 21, 100}, {L"abc", L"7", L"9"}, {7, 9, 100},
         {L"\nAnzahl = 9\n"}, {}},
    };
    for (const auto& c : cases) runCase(L"ZRN_AUS01", c);
}

TEST_F(RecessSettings, HeightAsTyped) {
    // Unlike distance and count, the height has no range and keeps its decimals. The prompt shows
    // it without decimals in a field of eight, the echo with six decimals.
    const CommandCase cases[] = {
        {"a height", {10, 21, 100}, {L"250.5"}, {10, 21, 250.5},
         {L"Hoehe<     100>: ", L"\nHoehe = 250.500000\n"}, {}},
        {"zero and negative are taken", {10, 21, 100}, {L"-3"}, {10, 21, -3}, {L"\nHoehe = -3.000000\n"}, {}},
        {"Enter writes nothing", {10, 21, 100}, {L""}, {10, 21, 100}, {}, {L"Hoehe ="}},
        {"cancel writes nothing", {10, 21, 100}, {}, {10, 21, 100}, {}, {L"Hoehe ="}},
    };
    for (const auto& c : cases) runCase(L"ZRN_AUS02", c);
}

TEST_F(RecessSettings, CommandsFromAHostScript) {
    storeItems({10, 21, 100});
    // Enter at the height, then 25 and 8 (made 9), then Enter at the distance.
    EXPECT_EQ(runScript(L"ZRN_AUS02\n\nZRN_AUS01\n25\n8\nZRN_AUS01\n\n"), 0);
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{25, 9, 100}));
    EXPECT_EQ(countInTranscript(L"Command: ZRN_AUS01"), 2);
    // Two runs but one echo: the second ZRN_AUS01 ends at the distance and never reaches the
    // count.
    EXPECT_EQ(countInTranscript(L"\nAnzahl = 9\n"), 1);
    // A script that ends at a prompt cancels the command and fails.
    EXPECT_EQ(runScript(L"ZRN_AUS02\n"), 1);
    EXPECT_NE(transcript().find(L"*Cancel*"), std::wstring::npos);
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{25, 9, 100}));
}

TEST_F(RecessSettings, CommandsOnAFreshDrawingWriteTheirDefaults) {
    // The module is already loaded, so its load-time check does not fill this drawing and the
    // commands meet no record at all.
    hostNewDrawing();
    clearTranscript();
    // ZRN_AUS02 makes the dictionary and the record; items 1 and 2 are padding.
    runCommand(L"ZRN_AUS02", {L""});
    // Enter alone writes here, because the record was missing; with a record present it writes
    // nothing. The default height depends on who writes it: 10 from ZRN_AUS02, 1000 from ZRN_AUS01
    // below, 100 from the load-time check.
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{0.0, 0.0, 10.0}));
    EXPECT_NE(transcript().find(L"Hoehe<      10>: "), std::wstring::npos);

    // Another new drawing, since the record just written would otherwise supply its zeros and its
    // height instead of the defaults.
    hostNewDrawing();
    runCommand(L"ZRN_AUS01", {L""});
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{10.0, 21.0, 1000.0}));
}

TEST_F(RecessSettings, ItemsReadThroughTheirTextForm) {
    // Two decimals for the distance, the integer part of the count.
    storeItems({7.1234, 21.7, 100});
    // Both answers are out of range, so the current values are written back as they were read:
    // 7.1234 as 7 and 21.7 as 21.
    runCommand(L"ZRN_AUS01", {L"0", L"500"});
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{7, 21, 100}));
    storeItems({7.1234, 21.7, 100});
    clearTranscript();
    runCommand(L"ZRN_AUS01", {L""});
    EXPECT_NE(transcript().find(L"Abstand in mm<       7>: "), std::wstring::npos);
}

// One division: the stored distance and count act as wanted step and least number of steps, and
// the unit code says how many millimetres a drawing unit has.
struct DivisionCase {
    const char* name;
    std::optional<Items> record;
    long long unitCode;
    double length, step, count;
    Items after;  // the record after the division
};

TEST_F(RecessSettings, DivisionOnTheStoredRecord) {
    // 105 with distance 10 gives 10 steps of 10.5; that is below the minimum of 21, so the steps
    // are halved twice, to 40 of 2.625. With unit code 10 the distance of 10 mm is 1 drawing unit,
    // hence 100 steps in a length of 100. A stored distance of 0 or less counts as 10 but stays in
    // the record as it is; only missing items are written, and then just the first two.
    const DivisionCase cases[] = {
        {"millimetres", Items{10, 21, 100}, 1, 105.0, 2.625, 40.0, {10, 21, 100}},
        {"centimetre drawing", Items{10, 21, 100}, 10, 100.0, 1.0, 100.0, {10, 21, 100}},
        {"distance read with two decimals", Items{7.1234, 1, 100}, 1, 71.2, 7.12, 10.0, {7.1234, 1, 100}},
        {"missing items written", std::nullopt, 1, 1000.0, 10.0, 100.0, {10, 21}},
        {"stored distance 0 counts as 10", Items{0, 21, 100}, 1, 1000.0, 10.0, 100.0, {0, 21, 100}},
        {"stored distance below 0 counts as 10", Items{-4, 3, 100}, 1, 40.0, 10.0, 4.0, {-4, 3, 100}},
    };
    for (const auto& c : cases) {
        hostNewDrawing();
        if (c.record) storeItems(*c.record);
        standinSetInt(L"Qbx_Set_read.unit", c.unitCode);
        // No valid result is negative, so an output the division left unset shows up as -1.
        double length = c.length, step = -1.0, count = -1.0;
        divideRecessLength(length, step, count);
        EXPECT_EQ(length, c.length) << c.name;
        EXPECT_NEAR(step, c.step, 1e-12) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(storedItems(), std::optional<Items>(c.after)) << c.name;
    }
}

// Divisions in a row keep the items they read only while the drawing's
// records stand: a changed record, or another drawing, is read again.
TEST_F(RecessSettings, DivisionFollowsTheRecordItReads) {
    // The step equals the stored distance only if nothing is widened or halved. 1000 divides
    // evenly by 10, 20 and 25, and the counts 100, 50 and 40 all reach the minimum of 21, so the
    // step tells which record was read.
    const auto stepFor = [](double length) {
        double step = -1.0, count = -1.0;
        divideRecessLength(length, step, count);
        return step;
    };
    hostNewDrawing();
    storeItems({10, 21, 100});
    EXPECT_NEAR(stepFor(1000.0), 10.0, 1e-12);
    EXPECT_NEAR(stepFor(1000.0), 10.0, 1e-12);
    storeItems({20, 21, 100});
    EXPECT_NEAR(stepFor(1000.0), 20.0, 1e-12);
    hostNewDrawing();
    // The distance differs from the 20 before, so items kept from the previous drawing would show
    // as a step of 20.
    storeItems({25, 21, 100});
    EXPECT_NEAR(stepFor(1000.0), 25.0, 1e-12);
    // Missing items are written as defaults and read as such.
    hostNewDrawing();
    EXPECT_NEAR(stepFor(1000.0), 10.0, 1e-12);
    EXPECT_EQ(storedItems(), std::optional<Items>(Items{10, 21}));
}

}  // namespace
