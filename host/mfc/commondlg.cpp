/*
 * Answers file and colour dialogs from queues instead of showing a window. The push functions
 * append answers, and DoModal takes the front one for its kind, fills in the dialog's result and
 * records the call. Queues and records live in one object shared by the whole process, so answers
 * are used in the order they were pushed, whichever dialog object asks. A queued cancel and an
 * empty queue both end in IDCANCEL. Answers and records are cleared separately.
 */
#include "mfc/commondlg.h"

#include <deque>
#include <optional>

#include "ut/acutprint.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {

// An entry without a value in either queue stands for a cancel.
struct CommonAnswers {
    std::deque<std::optional<std::wstring>> files;
    std::deque<std::optional<COLORREF>> colours;
    std::vector<HostFileDialogCall> fileCalls;
    std::vector<HostColorDialogCall> colourCalls;
};

CommonAnswers& answers() {
    static CommonAnswers a;
    return a;
}

// The extension a file dialog adds to a name that has none: "*.cfg",
// ".cfg" and "cfg" all mean "cfg".
std::wstring bareExtension(const std::wstring& defExt) {
    size_t at = defExt.find_last_of(L'.');
    std::wstring ext = at == std::wstring::npos ? defExt : defExt.substr(at + 1);
    // "*.*" leaves "*" after the dot, which is no usable extension, so DoModal then adds nothing.
    if (ext.find_first_of(L"*?") != std::wstring::npos) return std::wstring();
    return ext;
}

// Index of the first character after the last separator of either kind, or 0 when there is none: 5
// for "C:\a\b.dwg".
size_t nameStart(const std::wstring& path) {
    size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? 0 : at + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : CDialog(0u, parent), m_ofn(), m_open(openFileDialog), m_defExt(defExt), m_fileName(fileName),
      m_filter(filter) {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = m_defExt;
}

INT_PTR CFileDialog::DoModal() {
    HostFileDialogCall call;
    call.open = m_open != FALSE;
    call.defaultExtension = m_defExt.str();
    call.fileName = m_fileName.str();
    call.filter = m_filter.str();
    call.flags = m_ofn.Flags;
    // Emptied first, so a cancelled second run does not report the path of the first.
    m_path.Empty();
    auto& queue = answers().files;
    if (!queue.empty() && queue.front()) {
        std::wstring path = *queue.front();
        std::wstring ext = bareExtension(m_defExt.str());
        // The dot is looked for in the file name only: with "dwg", "C:\v1.2\plan" becomes
        // "C:\v1.2\plan.dwg" although its folder has a dot.
        if (!ext.empty() && path.find(L'.', nameStart(path)) == std::wstring::npos) path += L"." + ext;
        m_path = path.c_str();
        call.answer = path;
        call.result = IDOK;
    }
    // Removed only after the answer has been copied, as the code above reads it in place. A cancel
    // is used up as well.
    if (!queue.empty()) queue.pop_front();
    answers().fileCalls.push_back(call);
    return call.result;
}

CString CFileDialog::GetPathName() const { return m_path; }

CString CFileDialog::GetFileName() const { return m_path.Mid(static_cast<int>(nameStart(m_path.str()))); }

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    // The last dot counts: "a.b.dwg" has the extension "dwg" and the title "a.b".
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    size_t at = nameStart(m_path.str());
    // One less than the name's start drops the separator: in "C:\dwg\a.dwg" the name starts at 7,
    // and the first 6 characters are "C:\dwg".
    return at == 0 ? CString() : m_path.Left(static_cast<int>(at - 1));
}

CColorDialog::CColorDialog(COLORREF init, DWORD flags, CWnd* parent) : CDialog(0u, parent), m_cc() {
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.Flags = flags | (init ? CC_RGBINIT : 0);
    m_cc.rgbResult = init;
}

INT_PTR CColorDialog::DoModal() {
    HostColorDialogCall call;
    call.initial = m_cc.rgbResult;
    call.flags = m_cc.Flags;
    auto& queue = answers().colours;
    if (!queue.empty() && queue.front()) {
        // Written only on OK; after a cancel GetColor still gives the colour set before the run.
        m_cc.rgbResult = *queue.front();
        call.answer = m_cc.rgbResult;
        call.result = IDOK;
    }
    if (!queue.empty()) queue.pop_front();
    answers().colourCalls.push_back(call);
    return call.result;
}

COLORREF CColorDialog::GetColor() const { return m_cc.rgbResult; }

void CColorDialog::SetCurrentColor(COLORREF colour) { m_cc.rgbResult = colour; }

void hostPushFileDialogAnswer(const wchar_t* path) {
    answers().files.push_back(std::wstring(path ? path : L""));
}
void hostPushFileDialogCancel() { answers().files.push_back(std::nullopt); }
void hostPushColorDialogAnswer(COLORREF colour) { answers().colours.push_back(colour); }
void hostPushColorDialogCancel() { answers().colours.push_back(std::nullopt); }

void hostClearCommonDialogAnswers() {
    answers().files.clear();
    answers().colours.clear();
}

// These refer to the live lists, so a later dialog call adds to them and may move their entries.
const std::vector<HostFileDialogCall>& hostFileDialogCalls() { return answers().fileCalls; }
const std::vector<HostColorDialogCall>& hostColorDialogCalls() { return answers().colourCalls; }

void hostClearCommonDialogCalls() {
    answers().fileCalls.clear();
    answers().colourCalls.clear();
}
