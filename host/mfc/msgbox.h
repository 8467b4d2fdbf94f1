// Message boxes answer without a screen: from answers a test or a script
// queued beforehand, else with the box's default button. Every box is
// recorded (text, caption, type, answer) and printed on the command line.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxconst.h"
#include "mfc/cstring.h"

struct HostMessageBoxCall {
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
    int answer = 0;
};

ARXHOST_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The prompt is a string of the current resource module.
ARXHOST_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = (UINT)-1);
ARXHOST_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The plain call (inside a window class write ::MessageBox).
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(owner, text, caption, type);
}

// What every box of the layer goes through.
ARXHOST_API int hostShowMessageBox(LPCTSTR text, LPCTSTR caption, UINT type);
// Queues the answer (IDOK, IDYES ...) for the next box; an answer that is
// not one of the box's buttons is refused and the default button taken.
ARXHOST_API void hostPushMessageBoxAnswer(int answer);
ARXHOST_API void hostClearMessageBoxAnswers();
ARXHOST_API const std::vector<HostMessageBoxCall>& hostMessageBoxCalls();
ARXHOST_API void hostClearMessageBoxCalls();
