// What stands behind a window handle in the headless layer: the window's
// kind, id, style, text, state and children in tab order. Only the dialog
// layer's own sources include this; modules see HWND as an opaque handle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mfc/afxconst.h"

class CWnd;

struct HWND__ {
    enum Kind { kWindow, kDialog, kButton, kEdit, kStatic, kComboBox, kListBox };
    struct Item {
        std::wstring text;
        DWORD_PTR data = 0;
    };

    Kind kind = kWindow;
    std::wstring className;
    UINT id = 0;
    DWORD style = 0;
    std::wstring text;
    bool enabled = true;
    bool visible = true;
    bool redraw = true;  // WM_SETREDRAW's state
    HWND__* parent = nullptr;
    std::vector<std::unique_ptr<HWND__>> children;  // tab order
    CWnd* owner = nullptr;                          // the object messages go to
    std::unique_ptr<CWnd> made;                     // the object the layer made for a template control

    int check = BST_UNCHECKED;  // buttons
    std::vector<Item> items;    // combo and list boxes
    int curSel = -1;
    int limitText = 0;  // edits and combo edits; 0 = no limit
    int selStart = 0;
    int selEnd = 0;
};

namespace afxwnd {

// Creates a window under a parent (appended to its tab order).
HWND__* create(HWND__::Kind kind, HWND__* parent, UINT id, DWORD style, const std::wstring& text,
               const std::wstring& className);
// A control window with its layer-made object of the class its template names.
HWND__* createControl(HWND__* parent, const std::wstring& className, UINT id, DWORD style,
                      const std::wstring& text);
// Destroys a window and its children; every attached object is detached.
void destroy(HWND__* wnd);
// The direct child with an id, in tab order, or null.
HWND__* findChild(const HWND__* parent, UINT id);
// Whether a window is alive (known to the layer).
bool isAlive(const HWND__* wnd);
// The live windows without a parent.
std::vector<HWND__*> topLevelWindows();
CWnd* ownerOf(const HWND__* wnd);

UINT buttonType(const HWND__* wnd);
bool isRadio(const HWND__* wnd);
bool isAutoRadio(const HWND__* wnd);
bool isDropList(const HWND__* wnd);
// The radio group a control belongs to: from the nearest WS_GROUP at or
// before it up to the next WS_GROUP, in tab order.
std::vector<HWND__*> groupOf(HWND__* wnd);
// The controls from this one up to the next WS_GROUP (DDX_Radio's group).
std::vector<HWND__*> groupFrom(HWND__* first);

// Sends a control notification to the control's parent (after offering it
// to the control itself as a reflected notification).
void notifyParent(HWND__* control, UINT code);

// The keyboard focus, with kill-focus and set-focus notifications.
HWND__* focus();
void setFocus(HWND__* wnd);

// Folding used by the case-insensitive searches of combo and list boxes.
std::wstring foldCase(const std::wstring& text);
// Combo and list boxes: case-insensitive prefix or exact search, beginning
// after the given index and wrapping around; -1 when nothing matches.
int findItem(const HWND__* box, int startAfter, const std::wstring& text, bool exact);
// Sets the selection and, for combo boxes, the edit text.
int setCurSel(HWND__* box, int index);

}  // namespace afxwnd
