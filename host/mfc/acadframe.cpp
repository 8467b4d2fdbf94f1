#include "mfc/acadframe.h"

#include "mfc/windowstate.h"
#include "rx/hostreset.h"

namespace {

CWnd& frame() {
    static CWnd* wnd = new CWnd();  // lives as long as the process, like the host's frame
    return *wnd;
}

}  // namespace

CWnd* acedGetAcadFrame() {
    static const bool hooked = (hostAddResetHook(L"acadFrame", [] {
                                    // Every test starts with an enabled, visible main window.
                                    if (frame().m_hWnd && afxwnd::isAlive(frame().m_hWnd)) {
                                        frame().m_hWnd->enabled = true;
                                        frame().m_hWnd->visible = true;
                                    }
                                }),
                                true);
    (void)hooked;
    CWnd& main = frame();
    if (!main.m_hWnd || !afxwnd::isAlive(main.m_hWnd)) {
        main.Detach();
        main.Attach(afxwnd::create(HWND__::kWindow, nullptr, 0, WS_VISIBLE, L"zarnhost", L"AcadFrame"));
    }
    return &main;
}
