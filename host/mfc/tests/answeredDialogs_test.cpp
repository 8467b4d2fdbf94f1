// Message boxes and the common dialogs answer from what a test or a script
// queued, fall back to the default button or a cancel, and record what
// they were asked.
#include <gtest/gtest.h>

#include "ed/input.h"
#include "mfc/tests/mfcTestSupport.h"

namespace {

// A dialog whose button asks for a file, a confirmation and a colour.
struct ExportDialog : CDialog {
    // Needs a template 7300 with a button 10, the id its message map listens to.
    ExportDialog() : CDialog(7300u) {}
    CString picked;
    int confirmed = 0;
    COLORREF colour = 0;
    // The three questions run one after another whatever the earlier ones answer, so a cancelled
    // file dialog still leads to the message box. Cancelled dialogs leave their member at its
    // initial value.
    afx_msg void OnExport() {
        CFileDialog dlg(FALSE, L"*.cfg");
        if (dlg.DoModal() == IDOK) picked = dlg.GetPathName();
        confirmed = AfxMessageBox(L"Sure?", MB_YESNO);
        CColorDialog colours;
        if (colours.DoModal() == IDOK) colour = colours.GetColor();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExportDialog, CDialog)
ON_BN_CLICKED(10, OnExport)
END_MESSAGE_MAP()

class AnsweredDialogsTest : public HostFixture {};

// Nothing is queued here, so the style alone decides. MB_DEFBUTTON3 on a Yes/No/Cancel box picks
// Cancel, but a Yes/No box has only two buttons and goes back to Yes.
TEST_F(AnsweredDialogsTest, MessageBoxesTakeTheDefaultButtonWithoutAnAnswer) {
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
    };
    for (const Case& c : cases) EXPECT_EQ(AfxMessageBox(L"?", c.type), c.answer) << c.type;
}

// The first box takes the queued No. The second is offered Retry, which it cannot give, so it
// answers its default Yes and the transcript notes the refused value 4, which is IDRETRY.
TEST_F(AnsweredDialogsTest, MessageBoxesTakeQueuedAnswersTheyOffer) {
    hostPushMessageBoxAnswer(IDNO);
    hostPushMessageBoxAnswer(IDRETRY);  // a yes/no box has no Retry
    EXPECT_EQ(AfxMessageBox(L"Overwrite?", MB_YESNO), IDNO);
    // Goes through the global function instead of AfxMessageBox, to show that both share one
    // answer queue and one record of calls.
    EXPECT_EQ(::MessageBox(nullptr, L"Again?", L"Caption", MB_YESNO), IDYES);
    ASSERT_EQ(hostMessageBoxCalls().size(), 2u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text, L"Overwrite?");
    EXPECT_EQ(hostMessageBoxCalls()[0].answer, IDNO);
    EXPECT_EQ(hostMessageBoxCalls()[1].caption, L"Caption");
    EXPECT_EQ(hostMessageBoxCalls()[1].type, MB_YESNO);
    EXPECT_TRUE(transcriptHas(transcript(), L"[Caption] Again?"));
    EXPECT_TRUE(transcriptHas(transcript(), L"no button for the answer 4"));
}

// String 300 is in the module and becomes the box's text. String 301 is not, so the box shows a
// placeholder with the number and is still recorded.
TEST_F(AnsweredDialogsTest, AMessageBoxByStringIdReadsTheResourceModule) {
    HINSTANCE res = hostCreateResourceModule(L"boxes");
    hostAddString(res, 300, L"Aus dem Modul");
    AfxSetResourceHandle(res);
    AfxMessageBox(300u);
    AfxMessageBox(301u);
    AfxSetResourceHandle(nullptr);
    hostDeleteResourceModule(res);
    ASSERT_EQ(hostMessageBoxCalls().size(), 2u);
    EXPECT_EQ(hostMessageBoxCalls()[0].text, L"Aus dem Modul");
    EXPECT_EQ(hostMessageBoxCalls()[1].text, L"(message 301)");
}

// The default extension may be written "*.cfg" or "cfg", and is added only when the file name has
// none. In "/tmp/v1.2/texte" the dot belongs to a folder, so ".cfg" is still appended.
TEST_F(AnsweredDialogsTest, FileDialogsAnswerFromTheQueueAndAddTheDefaultExtension) {
    struct Case {
        const wchar_t* answer;  // null: cancel; "" pushes nothing
        const wchar_t* defExt;
        INT_PTR result;
        const wchar_t* path;
    };
    const Case cases[] = {
        {L"C:\\Daten\\texte", L"*.cfg", IDOK, L"C:\\Daten\\texte.cfg"},
        {L"/tmp/texte.txt", L"*.cfg", IDOK, L"/tmp/texte.txt"},
        {L"/tmp/v1.2/texte", L"cfg", IDOK, L"/tmp/v1.2/texte.cfg"},
        {L"texte", nullptr, IDOK, L"texte"},
        {nullptr, L"*.cfg", IDCANCEL, L""},
        {L"", L"*.cfg", IDCANCEL, L""},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty queue, so the "" row, which pushes nothing, really tests
        // the unanswered dialog.
        hostClearCommonDialogAnswers();
        if (!c.answer) hostPushFileDialogCancel();
        else if (*c.answer) hostPushFileDialogAnswer(c.answer);
        CFileDialog dlg(FALSE, c.defExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        L"CFG Files (*.cfg)|*.cfg|All Files (*.*)|*.*||");
        EXPECT_EQ(dlg.DoModal(), c.result) << hostNarrow(c.answer ? c.answer : L"(cancel)");
        EXPECT_EQ(dlg.GetPathName(), c.path);
    }
    // Every case passes the same mode, filter and flags, so these checks hold for whichever call
    // is read. The count of six shows that clearing the answers keeps the recorded calls.
    const HostFileDialogCall& last = hostFileDialogCalls().front();
    EXPECT_FALSE(last.open);
    EXPECT_EQ(last.filter, L"CFG Files (*.cfg)|*.cfg|All Files (*.*)|*.*||");
    EXPECT_EQ(last.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(hostFileDialogCalls().size(), 6u);
}

// The name splits at its last dot: "Texte.Export.cfg" has the title "Texte.Export" and the
// extension "cfg" without a dot. The folder comes back without its trailing backslash.
TEST_F(AnsweredDialogsTest, FileDialogNameParts) {
    hostPushFileDialogAnswer(L"C:\\Daten\\Texte.Export.cfg");
    CFileDialog dlg(TRUE);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFileName(), L"Texte.Export.cfg");
    EXPECT_EQ(dlg.GetFileExt(), L"cfg");
    EXPECT_EQ(dlg.GetFileTitle(), L"Texte.Export");
    EXPECT_EQ(dlg.GetFolderPath(), L"C:\\Daten");
}

// Answers are used in the order they were pushed: the first dialog gets the cancel and keeps its
// white, the second gets the colour, and the third finds the queue empty.
TEST_F(AnsweredDialogsTest, ColourDialogsKeepTheirColourWhenCancelled) {
    hostPushColorDialogCancel();
    hostPushColorDialogAnswer(RGB(10, 20, 30));
    CColorDialog first(RGB(255, 255, 255));
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_EQ(first.GetColor(), RGB(255, 255, 255));
    CColorDialog second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetColor(), RGB(10, 20, 30));
    CColorDialog third;
    EXPECT_EQ(third.DoModal(), IDCANCEL) << "nothing queued: cancelled";
    EXPECT_EQ(hostColorDialogCalls().size(), 3u);
}

// The answer lines come before the click, so they are already queued when button 10 runs OnExport
// and opens the three dialogs. The last line then closes the page with OK.
TEST_F(AnsweredDialogsTest, ScriptLinesQueueAnswersForTheDialogsAPageOpens) {
    HINSTANCE res = hostCreateResourceModule(L"scripted");
    // The ids must match ExportDialog: 7300 from its constructor and 10 from its message map.
    hostAddDialogTemplate(res, dialogTemplate(7300, L"Export", {control(10, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP)}));
    AfxSetResourceHandle(res);
    for (const wchar_t* line : {L"dlg file C:\\Daten\\export", L"dlg answer no", L"dlg color 1 2 3",
                                L"dlg click 10", L"dlg ok"})
        hostPushInput(line);
    ExportDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The script gives no extension; ".cfg" comes from the "*.cfg" that OnExport passes.
    EXPECT_EQ(dialog.picked, L"C:\\Daten\\export.cfg");
    EXPECT_EQ(dialog.confirmed, IDNO);
    EXPECT_EQ(dialog.colour, RGB(1, 2, 3));
    AfxSetResourceHandle(nullptr);
    hostDeleteResourceModule(res);
}

}  // namespace
