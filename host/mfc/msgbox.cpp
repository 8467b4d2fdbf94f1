/*
 * Answers message boxes at once from a queue or from the default button. The AfxMessageBox and
 * MessageBoxW forms all end in hostShowMessageBox, which picks the answer, logs the call and
 * prints it. The queue and the log are shared by the whole process and stay filled until they are
 * used up or cleared.
 */
#include "mfc/msgbox.h"

#include <deque>

#include "ut/acutprint.h"

namespace {

std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}

std::vector<HostMessageBoxCall>& calls() {
    static std::vector<HostMessageBoxCall> list;
    return list;
}

// The order matters, because the default button is chosen by its position in this list.
std::vector<int> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

}  // namespace

int hostShowMessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    std::vector<int> buttons = buttonsOf(type);
    // The default-button bits become an index from 0: MB_YESNO with MB_DEFBUTTON2 (0x100) gives 1,
    // so IDNO. An index past the last button falls back to the first.
    size_t def = (type & MB_DEFMASK) >> 8;
    int answer = buttons[def < buttons.size() ? def : 0];
    if (!answers().empty()) {
        int queued = answers().front();
        // The queued answer is used up even when this box refuses it, so it cannot reach a later
        // box.
        answers().pop_front();
        bool offered = false;
        for (int b : buttons) offered = offered || b == queued;
        if (offered) answer = queued;
        else acutPrintf(L"\nThe message box has no button for the answer %d.\n", queued);
    }
    HostMessageBoxCall call;
    call.text = text ? text : L"";
    call.caption = caption ? caption : L"";
    call.type = type;
    call.answer = answer;
    calls().push_back(call);
    acutPrintf(L"\n[%s] %s\n", call.caption.empty() ? L"Message" : call.caption.c_str(), call.text.c_str());
    return answer;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return hostShowMessageBox(text, nullptr, type); }

int AfxMessageBox(UINT promptId, UINT type, UINT) {
    CString text;
    if (!text.LoadString(promptId)) text.Format(L"(message %u)", promptId);
    return hostShowMessageBox(text, nullptr, type);
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return hostShowMessageBox(text, caption, type);
}

void hostPushMessageBoxAnswer(int answer) { answers().push_back(answer); }
void hostClearMessageBoxAnswers() { answers().clear(); }
const std::vector<HostMessageBoxCall>& hostMessageBoxCalls() { return calls(); }
void hostClearMessageBoxCalls() { calls().clear(); }
