// The property sheet driven headless: pages made when first shown, the
// order of OK, Apply, Cancel and Help, validation keeping the sheet open,
// the close box, scripted driving from the input queue, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ed/input.h"
#include "ut/acutprint.h"
#include "mfc/tests/mfcTestSupport.h"

namespace {

constexpr UINT kPageA = 7001;
constexpr UINT kPageB = 7002;
// Script lines spell control ids as digits, as in "dlg type 100 7.75", so an id changed here must
// be changed there too.
constexpr UINT kEditReal = 100;
constexpr UINT kEditInt = 101;
constexpr UINT kCheck = 102;
constexpr UINT kRadio0 = 110;
constexpr UINT kRadio1 = 111;
constexpr UINT kEditText = 200;

// One log for all pages, so the order of calls across pages can be compared. Several handlers
// empty it just before the step they check, to drop the entries made while the sheet opened.
std::vector<std::string> g_log;

// A page that logs each call the sheet makes, and stores what it pulled
// from its controls only when applied.
class LoggingPage : public CPropertyPage {
public:
    LoggingPage(UINT id, const char* name) : CPropertyPage(id), m_name(name) {}
    // The modified flag is cleared after the base call because filling the controls can raise
    // change notices, which PageA turns into SetModified(TRUE). The Apply test relies on a freshly
    // opened page being unmodified.
    BOOL OnInitDialog() override {
        log("init");
        BOOL r = CPropertyPage::OnInitDialog();
        SetModified(FALSE);
        return r;
    }
    BOOL OnSetActive() override {
        log("setactive");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        log("killactive");
        return CPropertyPage::OnKillActive();
    }
    // A refusal is logged but returns before stored is set and before the base call, so the log
    // shows "apply" without an "ok" for that page. stored therefore means that an apply was
    // accepted.
    BOOL OnApply() override {
        log("apply");
        if (refuseApply) return FALSE;
        stored = true;
        return CPropertyPage::OnApply();
    }
    void OnOK() override {
        log("ok");
        CPropertyPage::OnOK();
    }
    void OnReset() override {
        log("reset");
        CPropertyPage::OnReset();
    }
    void OnCancel() override {
        log("cancel");
        CPropertyPage::OnCancel();
    }
    bool stored = false;
    bool refuseApply = false;

protected:
    void log(const char* what) { g_log.push_back(m_name + ":" + what); }
    std::string m_name;
};

class PageA : public LoggingPage {
public:
    PageA() : LoggingPage(kPageA, "A") {}
    double m_real = 125.0;
    int m_int = 6;
    int m_check = 1;
    // An index into the radio group, not a control id: 1 is the second button, kRadio1.
    int m_radio = 1;

protected:
    // Runs in both directions, members to controls and back. A text that is no number fails the
    // exchange at its DDX_Text line, which is what keeps the sheet open in the bad number test.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditReal, m_real);
        DDX_Text(pDX, kEditInt, m_int);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kRadio0, m_radio);
    }
    afx_msg void OnChange() { SetModified(TRUE); }
    afx_msg void OnHelpCommand() { log("help"); }
    // Page B has no such handler, so the expected lists finish with "A:destroy" and hold no
    // destroy entry for B.
    afx_msg void OnDestroy() {
        log("destroy");
        LoggingPage::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// The two edits and the check box mark the page modified; the radios have no entry and so do not
// reach OnChange. The IDHELP entry lets page A answer Help when the sheet does not.
BEGIN_MESSAGE_MAP(PageA, LoggingPage)
ON_WM_DESTROY()
ON_EN_CHANGE(kEditReal, OnChange)
ON_EN_CHANGE(kEditInt, OnChange)
ON_BN_CLICKED(kCheck, OnChange)
ON_COMMAND(IDHELP, OnHelpCommand)
END_MESSAGE_MAP()

class PageB : public LoggingPage {
public:
    PageB() : LoggingPage(kPageB, "B") {}
    CString m_text = L"start";

protected:
    // Page B has no message map of its own, so typing here does not mark it modified and Help
    // finds no handler on it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditText, m_text); }
};

// The pages are members, so they exist before the constructor body adds them and outlive DoModal;
// tests read their fields afterwards. The order of AddPage gives the indexes: A is 0, B is 1.
class TestSheet : public CPropertySheet {
public:
    TestSheet() : CPropertySheet(L"") {
        AddPage(&a);
        AddPage(&b);
    }
    BOOL OnInitDialog() override {
        BOOL r = CPropertySheet::OnInitDialog();
        SetWindowText(L"Voreinstellungen");
        return r;
    }
    PageA a;
    PageB b;
};

// A sheet whose close box does nothing and whose Help button it handles.
class StrictSheet : public TestSheet {
public:
    int helps = 0;

protected:
    afx_msg void OnClose() {}
    afx_msg void OnSheetHelp() { ++helps; }
    DECLARE_MESSAGE_MAP()
};

// An IDHELP handled at the sheet does not go on to the active page, so OnHelpCommand of page A is
// not called.
BEGIN_MESSAGE_MAP(StrictSheet, TestSheet)
ON_WM_CLOSE()
ON_COMMAND(IDHELP, OnSheetHelp)
END_MESSAGE_MAP()

class PropertySheetTest : public HostFixture {
protected:
    // Making the module also makes it the current resource source, which the pages need to find
    // their templates. The pointer lets it start after HostFixture::SetUp and end before
    // HostFixture::TearDown.
    void SetUp() override {
        HostFixture::SetUp();
        g_log.clear();
        resourcesHolder = std::make_unique<MemoryResources>(L"sheettest");
        MemoryResources& resources = *resourcesHolder;
        // WS_GROUP on kRadio0 but not on kRadio1 makes the two one radio group. A control added
        // behind them needs WS_GROUP, or it joins that group.
        resources.add(dialogTemplate(kPageA, L"Page A",
                                     {control(IDC_STATIC, L"STATIC", 0, L"Real:"),
                                      control(kEditReal, L"EDIT", WS_TABSTOP | WS_GROUP),
                                      control(kEditInt, L"EDIT", WS_TABSTOP | WS_GROUP),
                                      control(kCheck, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP),
                                      control(kRadio0, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP),
                                      control(kRadio1, L"BUTTON", BS_AUTORADIOBUTTON)}));
        resources.add(dialogTemplate(kPageB, L"Page B", {control(kEditText, L"EDIT", WS_TABSTOP)}));
    }
    // The holder goes first: its destructor restores the previous handle and deletes the module
    // while the host fixture is still set up.
    void TearDown() override {
        resourcesHolder.reset();
        HostFixture::TearDown();
    }
    std::unique_ptr<MemoryResources> resourcesHolder;
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndOkAppliesThemInOrder) {
    TestSheet sheet;
    hostPushDialogHandler([&](CDialogDriver& d) {
        EXPECT_EQ(d.title(), L"Voreinstellungen");
        EXPECT_TRUE(sheet.a.IsCreated());
        EXPECT_FALSE(sheet.b.IsCreated());
        EXPECT_EQ(d.text(kEditReal), L"125");
        EXPECT_EQ(d.text(kEditInt), L"6");
        EXPECT_EQ(d.check(kCheck), BST_CHECKED);
        EXPECT_EQ(d.check(kRadio1), BST_CHECKED);
        EXPECT_TRUE(d.activatePage(1));
        EXPECT_TRUE(sheet.b.IsCreated());
        EXPECT_EQ(d.activePage(), 1);
        EXPECT_TRUE(d.type(kEditText, L"changed"));
        EXPECT_TRUE(d.activatePage(0));
        EXPECT_TRUE(d.type(kEditReal, L"2.5"));
        g_log.clear();
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Only page A is active at OK, so only it gets killactive; page B got its own when page 0 came
    // back, before the log was cleared. Then each shown page is applied completely, in index
    // order, before the next one.
    const std::vector<std::string> expected = {"A:killactive", "A:apply", "A:ok", "B:apply", "B:ok", "A:destroy"};
    EXPECT_EQ(g_log, expected);
    EXPECT_DOUBLE_EQ(sheet.a.m_real, 2.5);
    EXPECT_EQ(sheet.b.m_text, L"changed");
    EXPECT_FALSE(sheet.a.IsCreated()) << "the pages' windows end with the sheet";
}

TEST_F(PropertySheetTest, OkAppliesOnlyThePagesThatWereShown) {
    TestSheet sheet;
    hostPushDialogHandler([](CDialogDriver& d) { d.ok(); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(sheet.a.stored);
    EXPECT_FALSE(sheet.b.stored);
    for (const std::string& entry : g_log) EXPECT_NE(entry.rfind("B:", 0), 0u) << entry;
}

TEST_F(PropertySheetTest, CancelResetsTheShownPagesAndStoresNothing) {
    TestSheet sheet;
    hostPushDialogHandler([](CDialogDriver& d) {
        d.type(kEditReal, L"99");
        d.click(kCheck);
        d.activatePage(1);
        d.type(kEditText, L"typed");
        g_log.clear();
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancel sends no killactive, so nothing is pulled from the active page B. Page A was left
    // earlier and may already hold the typed 99 in its members, so the test asks for its stored
    // flag and not for m_real.
    const std::vector<std::string> expected = {"A:reset", "A:cancel", "B:reset", "B:cancel", "A:destroy"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(sheet.a.stored);
    EXPECT_FALSE(sheet.b.stored);
    // Page B's members were never pulled from its controls.
    EXPECT_EQ(sheet.b.m_text, L"start");
}

TEST_F(PropertySheetTest, ApplyNeedsAModifiedPageAndKeepsTheSheetOpen) {
    TestSheet sheet;
    hostPushDialogHandler([&](CDialogDriver& d) {
        EXPECT_FALSE(d.buttonEnabled(ID_APPLY_NOW));
        EXPECT_FALSE(d.apply()) << "Apply is disabled while no page is modified";
        d.type(kEditInt, L"42");
        EXPECT_TRUE(d.buttonEnabled(ID_APPLY_NOW));
        g_log.clear();
        EXPECT_TRUE(d.apply());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(sheet.a.m_int, 42);
        EXPECT_TRUE(sheet.a.stored);
        EXPECT_FALSE(d.buttonEnabled(ID_APPLY_NOW));
        d.ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0], "A:killactive");
    EXPECT_EQ(g_log[1], "A:apply");
}

TEST_F(PropertySheetTest, NoApplyButtonWithPshNoApplyNow) {
    TestSheet sheet;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    hostPushDialogHandler([](CDialogDriver& d) {
        // Marks the page modified, so a disabled button cannot be the reason that Apply is refused
        // below.
        d.type(kEditInt, L"1");
        EXPECT_FALSE(d.apply());
        d.cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, ABadNumberShowsTheMessageAndKeepsTheSheetOpen) {
    TestSheet sheet;
    hostPushDialogHandler([&](CDialogDriver& d) {
        d.type(kEditReal, L"zwölf");
        // ok() reports that the button could be pressed, not that the sheet closed; ended() tells
        // that.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_FALSE(sheet.a.stored);
        EXPECT_EQ(d.focusId(), kEditReal) << "the focus goes to the control that failed";
        // Changing the page is refused as well.
        EXPECT_FALSE(d.activatePage(1));
        d.type(kEditReal, L"12");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // One box comes from the refused OK and one from the refused page change; the OK after the
    // correction adds none.
    ASSERT_EQ(hostMessageBoxCalls().size(), 2u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text, L"Please enter a number.");
    EXPECT_DOUBLE_EQ(sheet.a.m_real, 12.0);
}

TEST_F(PropertySheetTest, APageRefusingToApplyKeepsTheSheetOpen) {
    TestSheet sheet;
    sheet.a.refuseApply = true;
    hostPushDialogHandler([&](CDialogDriver& d) {
        d.activatePage(1);
        g_log.clear();
        d.ok();
        EXPECT_FALSE(d.ended());
        // killactive goes to the active page B, but applying starts at page A. Its refusal ends
        // the run, so neither page logs ok.
        const std::vector<std::string> expected = {"B:killactive", "A:apply"};
        EXPECT_EQ(g_log, expected) << "the pages after the refusing one are not applied";
        d.cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, HelpGoesToTheSheetOrElseToTheActivePage) {
    {
        TestSheet sheet;
        hostPushDialogHandler([](CDialogDriver& d) {
            d.help();
            d.activatePage(1);
            d.help();  // page B has no help: nothing happens
            d.cancel();
        });
        sheet.DoModal();
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A:help"), 1);
    }
    g_log.clear();
    {
        StrictSheet sheet;
        hostPushDialogHandler([](CDialogDriver& d) {
            d.help();
            d.cancel();
        });
        sheet.DoModal();
        EXPECT_EQ(sheet.helps, 1);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A:help"), 0);
    }
}

TEST_F(PropertySheetTest, TheCloseBoxCancelsUnlessTheSheetTakesIt) {
    {
        TestSheet sheet;
        hostPushDialogHandler([](CDialogDriver& d) { d.close(); });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    {
        StrictSheet sheet;
        hostPushDialogHandler([](CDialogDriver& d) {
            d.close();
            EXPECT_FALSE(d.ended());
            d.ok();
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
}

TEST_F(PropertySheetTest, CancelToCloseDisablesCancel) {
    TestSheet sheet;
    hostPushDialogHandler([&](CDialogDriver& d) {
        sheet.a.CancelToClose();
        EXPECT_EQ(d.buttonText(IDOK), L"Close");
        EXPECT_FALSE(d.cancel());
        d.ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, TheInputQueueDrivesTheSheet) {
    TestSheet sheet;
    // No handler is pushed, so DoModal takes its steps from these lines. After the id the rest of
    // the line is the text, spaces included, and "dlg show 200" writes that text to the
    // transcript.
    for (const wchar_t* line : {L"dlg type 100 7.75", L"dlg page 1", L"dlg type 200 from a script",
                                L"dlg show 200", L"dlg ok"})
        hostPushInput(line);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(sheet.a.m_real, 7.75);
    EXPECT_EQ(sheet.b.m_text, L"from a script");
    EXPECT_TRUE(transcriptHas(transcript(), L"text \"from a script\""));
}

TEST_F(PropertySheetTest, ABrokenScriptOrTheEndOfInputCancels) {
    struct Case {
        std::vector<std::wstring> lines;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{L"dlg type 100 3", L"OK"}, L"is not a dialog line"},
        {{L"dlg type 100 3", L"dlg fly 3"}, L"is not a dialog line"},
        {{L"dlg type 100 3"}, L"no more input"},
    };
    for (const Case& c : cases) {
        clearTranscript();
        // SetUp runs once for the test, not per case, so the transcript and any unread lines of
        // the case before must go here.
        hostClearInput();
        TestSheet sheet;
        for (const auto& line : c.lines) hostPushInput(line);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_DOUBLE_EQ(sheet.a.m_real, 125.0);
        EXPECT_TRUE(transcriptHas(transcript(), c.message)) << hostNarrow(transcript());
    }
    // The line after the dialog's part of the script is left for what comes next.
    std::wstring next;
    ASSERT_FALSE(hostPopInput(next));
    hostPushInput(L"dlg cancel");
    hostPushInput(L"SAVEAS");
    TestSheet sheet;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_TRUE(hostPopInput(next));
    EXPECT_EQ(next, L"SAVEAS");
    // Here the script never ends the dialog. The foreign line cancels it but is not consumed, so
    // the next command still gets it.
    hostPushInput(L"dlg type 100 3");
    hostPushInput(L"NEXTCOMMAND");
    TestSheet another;
    EXPECT_EQ(another.DoModal(), IDCANCEL);
    ASSERT_TRUE(hostPopInput(next));
    EXPECT_EQ(next, L"NEXTCOMMAND");
}

TEST_F(PropertySheetTest, AHandlerThatLeavesTheSheetOpenCancelsIt) {
    TestSheet sheet;
    // The handler returns without OK or Cancel; DoModal then ends the sheet as cancelled and notes
    // it in the transcript.
    hostPushDialogHandler([](CDialogDriver& d) { d.type(kEditReal, L"1"); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(sheet.a.stored);
    EXPECT_TRUE(transcriptHas(transcript(), L"left open"));
}

TEST_F(PropertySheetTest, AMissingTemplateMeansNoSheet) {
    hostResourceRemoveTemplate(L"sheettest", kPageB);
    TestSheet sheet;
    // Page B would be shown only later, yet its missing template already stops the sheet here,
    // with -1 and page A not left created.
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_TRUE(transcriptHas(transcript(), L"7002"));
    EXPECT_FALSE(sheet.a.IsCreated());
    EXPECT_EQ(hostPendingDialogHandlers(), 0u);
}

TEST_F(PropertySheetTest, AnEmptySheetIsRefused) {
    CPropertySheet sheet(L"empty");
    EXPECT_EQ(sheet.DoModal(), -1);
}

TEST_F(PropertySheetTest, TheStartPageAndPageCaptionsComeFromTheSheetAndTemplates) {
    TestSheet sheet;
    // Chosen before DoModal, so page B is the first page made and page A is never made; OK then
    // applies B alone.
    sheet.SetActivePage(1);
    hostPushDialogHandler([&](CDialogDriver& d) {
        EXPECT_EQ(d.activePage(), 1);
        EXPECT_FALSE(sheet.a.IsCreated());
        EXPECT_EQ(sheet.b.GetCaption(), L"Page B");
        d.ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(sheet.a.stored);
    EXPECT_TRUE(sheet.b.stored);
}

}  // namespace
